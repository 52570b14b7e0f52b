// The catch dialog: the player's power, three candidates of other players that a fight may take, the candid beauty
// offered for gold, and a new set of candidates for silver.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/Items.h"
#include "views/components/Screen.h"

/// One card: the candid beauty (kind 0, the card tagged 1) or a candidate (kind 1).
class BeatyCatchNode : public Screen<engine::Node> {
public:
    static constexpr int kCandidCard = 1;
    static constexpr int kTouchPriority = -130;
    /// What the catch screens leave their buttons at when they go.
    static constexpr int kLeftPriority = 1;
    static constexpr uint16_t kCatchCode = 1012;
    static constexpr uint32_t kTipCandid = 68;
    static constexpr int kFightType = 4;

    static engine::Ref<BeatyCatchNode> createSelf(engine::Node* parent, bool add);
    void initTemplate(int kind);
    void initData(const playerBeautyInfo& candidate);
    void select(engine::Node* sender);
    void send147(engine::Node* sender);
    const playerBeautyInfo& candidate() const { return mCandidate; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mBeatyNameLabelTTF;
    engine::Ref<engine::Label> mFunXiaoLvLabelTTF;
    engine::Ref<engine::Label> mWorkXiaoLvLabelTTF;
    engine::Ref<engine::Label> mGoldBuyNeedLabelTTF;
    engine::Ref<engine::Label> mPlayerNameLabelTTF;
    engine::Ref<engine::Label> mPlayerLevelLabelTTF;
    engine::Ref<engine::Label> mZhanliLabelTTF;
    engine::Ref<engine::Node> mPlayerBeatyNode;
    engine::Ref<engine::Node> mSystemBeatyNode;
    engine::Ref<engine::Sprite> mBeatyIconSprite;
    engine::Ref<engine::Sprite> mTouPaiIconSprite;
    playerBeautyInfo mCandidate;
};

class BeatyCatchLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kZOrder = 2;
    static constexpr int kCards = 4;

    static engine::Ref<BeatyCatchLayer> createSelf(engine::Node* parent, bool add);
    void initData(const std::vector<playerBeautyInfo>& candidates);
    BeatyCatchNode* card(int tag) const;

    void back(engine::Node* sender);
    void change(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack513(const SCmd513& message);
    void onBack147(const SCmd147&);

    engine::Ref<engine::Label> mZhanliLabelTTF;
    engine::Ref<engine::Label> mNeedSilverLabelTTF;
    engine::Ref<engine::Node> mBeatyNode;
    engine::Ref<engine::ControlButton> mChangeControlButton;
    engine::Ref<engine::Menu> mMenu;
    std::vector<playerBeautyInfo> mCandidates;
};

// The catch choice: up to eight beauties of other players that the player may try to catch, with the player's own
// power; a chosen one starts the catch fight, or asks first when no catch is left today.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/BeautyRelation.h"
#include "views/components/Screen.h"

/// The grid of cards, which fills itself from every list of catchable beauties while it is on the stage.
class CatchBeatyNode : public Screen<engine::Node> {
public:
    static constexpr int kCards = 8;
    static constexpr int kPowerTag = 500;
    enum CardChild { kIcon = 1, kName = 2, kRate = 3, kOwner = 4, kLevel = 5, kNumber = 6, kChoose = 7 };
    static constexpr uint16_t kCatchCode = 1012;
    static constexpr int kCatchFight = 4;
    static constexpr int kOwnerNameLength = 4;

    static engine::Ref<CatchBeatyNode> createSelf(engine::Node* parent, bool add);
    void initData(const std::vector<playerBeautyInfo>& list);
    void changeTouchPriority(int priority);
    void choose(engine::Node* sender);
    const std::vector<playerBeautyInfo>& list() const { return mList; }
    engine::Node* card(int tag) const { return childByTag(tag); }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void onBack513(const SCmd513& message);

    std::vector<playerBeautyInfo> mList;
};

class CatchHelperLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kLeftPriority = 0;
    static constexpr int kZOrder = 3;

    static engine::Ref<CatchHelperLayer> createSelf(engine::Node* parent, bool add);
    void initData(const std::vector<playerBeautyInfo>& list);
    CatchBeatyNode* grid() const { return mCatchBeatyNode; }
    void close(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<CatchBeatyNode> mCatchBeatyNode;
    engine::Ref<engine::Menu> mMenu;
};

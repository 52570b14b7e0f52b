// The dance hall, the hub's first tab: four slots for the beauties the player holds, the catches left today, the
// catch props and the dance's cooldown; a held beauty opens the dance dialog, an empty slot the catch dialog.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "views/components/HelpLayer.h"
#include "views/components/Screen.h"

namespace beauty {
/// The dance hall's constants, as "config/constants.json" gives them.
int constant(const char* key);
}  // namespace beauty

/// One slot: locked (face 0), a held beauty (face 1) or empty and open (face 2).
class BeatyDanceInfoNode : public Screen<engine::Node> {
public:
    enum Face { kLocked = 0, kHeld = 1, kEmpty = 2 };

    static engine::Ref<BeatyDanceInfoNode> createSelf(engine::Node* parent, bool add);
    void initTemplate(int face);
    void initNotOpenTemplate(int level);
    void initData(const playerBeautyRelation& relation);
    void initToupaiData(const playerBeautyRelation& relation);
    void select(engine::Node* sender);

    int face() const { return mFace; }
    const playerBeautyRelation& relation() const { return mRelation; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mCondOpenLabelTTF;
    engine::Ref<engine::Label> mShouYiLabelTTF;
    engine::Ref<engine::Node> mBeatyNode;
    engine::Ref<engine::Node> mNoBeatyNode;
    engine::Ref<engine::Node> mNoOpenNode;
    engine::Ref<engine::Sprite> mPaiSprite;
    engine::Ref<engine::Sprite> mSprite;
    playerBeautyRelation mRelation;
    int mFace = kEmpty;
};

class BeatyDanceLayer : public Screen<engine::Layer> {
public:
    static constexpr int kSlots = 4;
    static engine::Ref<BeatyDanceLayer> createSelf(engine::Node* parent, bool add);

    /// Every slot empty and open, or locked until its level.
    void clearBeatyNode();
    BeatyDanceInfoNode* slot(int index) const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack510();
    void onBack250(const SCmd250&);
    void onBack260(const SCmd260&);
    void showCounts();
    void startCooldown();
    void tick();

    engine::Ref<engine::Label> mCatchTimesLabelTTF;
    engine::Ref<engine::Label> mCdLabelTTF;
    engine::Ref<engine::Label> mPropCountLabelTTF;
    engine::Ref<engine::Node> mBeatyNode;
    engine::Ref<HelpLayer> mHelpLayer;
};

/// The dance dialog of one held beauty: what a dance brings, the dances left and the cooldown; the candid beauty
/// cannot be released.
class BeatyDanceFunLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kZOrder = 2;
    static constexpr uint32_t kTipRelease = 71;

    static engine::Ref<BeatyDanceFunLayer> createSelf(engine::Node* parent, bool add);
    void initData(const playerBeautyRelation& relation);

    void back(engine::Node* sender);
    void fun(engine::Node* sender);
    void shifang(engine::Node* sender);
    bool danced() const { return mDanced; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack146(const SCmd146&);
    void onBack250(const SCmd250&);
    void onBack511(const SCmd511&);
    void tick();
    void guide(const char* step);

    engine::Ref<engine::ControlButton> mShiFangButton;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Sprite> mBeatySprite;
    engine::Ref<engine::Label> mNameBMFont;
    engine::Ref<engine::Label> mBeatyNameLabelTTF;
    engine::Ref<engine::Label> mPlayerRoleNameLabelTTF;
    engine::Ref<engine::Label> mTipLabelTTF;
    engine::Ref<engine::Label> mWordsLabelTTF;
    engine::Ref<engine::Label> mXiaoLvLabelTTF;
    engine::Ref<engine::Label> mExpLabelTTF;
    engine::Ref<engine::Label> mSilverLabelTTF;
    engine::Ref<engine::Label> mYueliLabelTTF;
    engine::Ref<engine::Label> mFunTimesLabelTTF;
    engine::Ref<engine::Label> mFunOkLabelTTF;
    engine::Ref<engine::Label> mFunOkTimeLabelTTF;
    engine::Ref<engine::Label> mFunOkTipLabelTTF;
    playerBeautyRelation mRelation;
    bool mDanced = false;
};

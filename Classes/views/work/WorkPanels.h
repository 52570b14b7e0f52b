// The small beauty panels of the work: the card of a held beauty with its release, the work protection's
// confirmation, and the card of one of the player's own beauties with its rescue and buy-back.
#pragma once

#include <cstdint>

#include "data/tables/Records.h"
#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/BeautyRelation.h"
#include "views/components/Screen.h"

/// A held beauty: who owns her and what she adds; she can be released, or her holder's card looked at.
class WorkReleaseBeatyLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kLeftPriority = 1;
    static constexpr int kBodyTag = 1;
    static constexpr int kZOrder = 3;

    static engine::Ref<WorkReleaseBeatyLayer> createSelf(engine::Node* parent, bool add);
    void initData(const playerBeautyRelation& relation);
    const playerBeautyRelation& relation() const { return mRelation; }

    void close(engine::Node* sender);
    void releaseBeaty(engine::Node* sender);
    void look(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::ControlButton> mLookButton;
    engine::Ref<engine::Menu> mCloseButton;
    engine::Ref<engine::Menu> mReleaseButton;
    engine::Ref<engine::Sprite> mBeatySprite;
    engine::Ref<engine::Label> mBeatyNameLabelTTF;
    engine::Ref<engine::Label> mOwenLabelTTF;
    engine::Ref<engine::Label> mXiaoLvLabelTTF;
    playerBeautyRelation mRelation;
};

/// Turns the beauty-work protection on, at the price the panel shows.
class WorkBaoHuOrNotLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kZOrder = 3;

    static engine::Ref<WorkBaoHuOrNotLayer> createSelf(engine::Node* parent, bool add);
    void close(engine::Node* sender);
    void doit(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Label> mGoldLabelTTF;
};

/// One of the player's own beauties: free (state 0), held by the player (1) or by another player (2), when she can
/// be fought for or bought back.
class WorkMySelfBeatyInfoNode : public Screen<engine::Node> {
public:
    enum State { kFree = 0, kAtHome = 1, kTaken = 2 };
    static constexpr int kNameTag = 1;
    static constexpr int kEfficiencyTag = 2;
    static constexpr int kRescueFight = 5;

    static engine::Ref<WorkMySelfBeatyInfoNode> createSelf(engine::Node* parent, bool add);
    void initData(const tables::baseBeauty& row, int state);
    /// The card whose panel is the current one; -1 when none.
    static int currentIndex() { return sCurrentIndex; }
    static void setCurrentIndex(int index) { sCurrentIndex = index; }
    /// The player beauty id of the card's beauty, of the player's own.
    uint64_t playerBeautyId() const;

    void fight(engine::Node* sender);
    void buy(engine::Node* sender);
    void save(engine::Node* sender);
    void onShow();
    void onHide();

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    static inline int sCurrentIndex = -1;
    engine::Ref<engine::ControlButton> mBuyButton;
    engine::Ref<engine::ControlButton> mFightButton;
    engine::Ref<engine::ControlButton> mSaveButton;
    tables::baseBeauty mRow;
};

/*
 * Hosts the war panels and keeps the war data behind them fresh. The hold panel opens once the
 * layout is bound, and the panels that follow it are children of this screen too, found by tag. A
 * 680 reply starts both the notice check and a short delayed round of requests, a clear event
 * starts over from a new hold panel, and the ranking hides the panels until its back event
 * arrives.
 */
#include "views/alliancewar/AllianceWarLayer.h"

#include "data/model/AllianceWarData.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Timers.h"
#include "net/protocol/requests/War.h"
#include "views/alliancewar/AllianceWarMsgsTipLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"

namespace {

constexpr float kDriftSeconds = 50;
constexpr float kDrift = -400;
constexpr const char* kScoreRankBack = "SCORE_RANK_BACK";

}  // namespace

engine::Ref<AllianceWarLayer> AllianceWarLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceWarLayer>("AllianceWarLayer.ccbi", parent, add);
}

void AllianceWarLayer::parts(LayoutParts& parts) {
    parts.member("mBackMenu", mBackMenu);
    parts.member("mMenu", mMenu);
    parts.member("mBgSprite", mBgSprite);
    parts.handler("return", &AllianceWarLayer::returnfun);
    parts.handler("scoreRank", &AllianceWarLayer::scoreRank);
}

void AllianceWarLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (mBgSprite) {
        using namespace engine;
        // The background moves 400 to the left in 50 seconds and returns in another 50, so one
        // cycle takes 100. The way back aims at a fixed point, which keeps small errors from
        // adding up over many cycles.
        mBgSprite->runAction(
            forever(sequence({moveBy(kDriftSeconds, {kDrift, 0}), moveTo(kDriftSeconds, Vec2{0, 0})})));
    }
    addHoldPanel();
}

void AllianceWarLayer::onEnter() {
    Screen::onEnter();
    // What is given back on leaving runs last first: both menus end at priority 0, after the holds below.
    stage().onLeave([back = engine::Weak<engine::Menu>(mBackMenu), menu = engine::Weak<engine::Menu>(mMenu)] {
        if (back) back->setTouchPriority(0);
        if (menu) menu->setTouchPriority(0);
    });
    stage().modal(kTouchPriority, {});
    holdPriority(stage(), mBackMenu, kBackMenuPriority);
    holdPriority(stage(), mMenu, kMenuPriority);
    stage().observe(&AllianceWarLayer::onBack680, this);
    stage().observe(kAllianceWarClear, [this] { onBackAllianceWarClear(); });
    stage().observe(kScoreRankBack, [this] { scoreRankBack(); });
}

void AllianceWarLayer::addHoldPanel() {
    screens().open("allianceWarHold", {.id = kHoldTag, .parent = this});
}

void AllianceWarLayer::onBack680(const SCmd680&) {
    // Only the requests wait for the delay; the notice check below runs at once on the list that
    // has just arrived.
    timers().once("sendCmd", kRefreshDelay, [this] { sendCmd(0); });
    AllianceWarMsgsTipLayer::test();
}

void AllianceWarLayer::sendCmd(float) {
    CCmd700{}.execute();
    const int camp = AllianceWarData::getIntance()->getCampId();
    // Records exist per camp, so they are asked for only when the player's camp is 1 or 2. The
    // other two requests go out in either case.
    if (camp == 1 || camp == 2) {
        CCmd710 records;
        records.campId = static_cast<uint8_t>(camp);
        records.execute();
    }
    CCmd690{}.execute();
}

void AllianceWarLayer::onBackAllianceWarClear() {
    // Everything goes, the background and both menus too; the fresh hold panel's own close button is the way back.
    removeAllChildren();
    addHoldPanel();
}

void AllianceWarLayer::showPanels(bool visible) {
    // Tags with no panel are skipped. Panels are hidden, not removed, so they keep their state
    // while the ranking is open.
    for (int tag = kFirstPanelTag; tag <= kLastPanelTag; ++tag) {
        if (engine::Node* panel = childByTag(tag)) panel->setVisible(visible);
    }
}

void AllianceWarLayer::scoreRank(engine::Node*) {
    // Hiding comes before opening, so the sweep over the tags cannot reach the ranking itself.
    showPanels(false);
    screens().open("allianceWarScoreRank", {.parent = this});
}

void AllianceWarLayer::scoreRankBack() {
    showPanels(true);
}

void AllianceWarLayer::returnfun(engine::Node*) {
    removeFromParent();
}

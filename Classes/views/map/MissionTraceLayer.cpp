/*
 * Shows the main mission as a small tracker and as a panel that opens from it. initMissionData
 * fills the tracker from the player's missions, and changeMissionPanel toggles the panel, which
 * initData loads with its own copy of the mission. Each tap then runs onNextStep, which turns the
 * talk pages and at the end sends a request, opens a function or closes. Replies 201 and 202
 * refresh the tracker and lift the sending lock. Touch capture, the hint and the tracker's place
 * follow the open panel, the forced guide and the menu strip, so these flags must change together.
 */
#include "views/map/MissionTraceLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/alert/Alert.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/ScreenRegistry.h"
#include "views/map/MissionRules.h"
#include "views/menu/CircleMenuNode.h"

namespace {

constexpr int kChapterMapScene = 60;
// These step types decide where an accepted mission leads: a fight goes to the chapter map instead
// of the panel, talk and fight show the target NPC's head, and a function shows its menu icon.
constexpr uint8_t kStepFight = 1;
constexpr uint8_t kStepTalk = 3;
constexpr uint8_t kStepFunction = 6;
constexpr uint8_t kDimmed = 170;
// The longest a request may block the next one when no reply comes.
constexpr float kSendingLock = 3;
constexpr char kMissingMission[] = "MissionTraceLayer::onNextStep()";
/// How long the collapsed tracker takes to move to its new place: as long as the ring takes to fold.
constexpr float kGlide = 0.2f;
constexpr int kGlideTag = 0x7ace;
/// The pointer's way, right of the collapsed tracker and level with its middle: it starts this far from the
/// tracker's right edge and stops nearer.
constexpr float kPointerFrom = 36;
constexpr float kPointerTo = 24;

const char* stateText(uint8_t state) {
    switch (state) {
        case 1:
            return " 可接 ";
        case 2:
            return " 已接 ";
        case 3:
            return " 可交 ";
        default:
            return " 完成 ";
    }
}

bool isMain(const playerMission& mission) {
    return tables::BaseMission::sharedBaseMission().getBaseMissionById(mission.missionId).missionType == "main";
}

}  // namespace

engine::Ref<MissionTraceLayer> MissionTraceLayer::createSelf(engine::Node* owner, bool add) {
    return loadScreen<MissionTraceLayer>("MissionTraceLayer.ccbi", owner, add);
}

// The names here tie the layout to the code. The five timelines are the names that
// changeMissionPanel and setGuilder pass to run(), so a renamed one has to change in both places.
void MissionTraceLayer::parts(LayoutParts& parts) {
    parts.member("mTipsNode", mTipsNode);
    parts.member("mMissionTipsNode", mMissionTipsNode);
    parts.member("mMissionBtn", mMissionBtn);
    parts.member("mMissionNameLabel", mMissionNameLabel);
    parts.member("mMissionStateLabel", mMissionStateLabel);
    parts.member("mMissionNameIconLabel", mMissionNameIconLabel);
    parts.member("mMissionNpcNameLabel", mMissionNpcNameLabel);
    parts.member("mMissionNpcTalkLabel", mMissionNpcTalkLabel);
    parts.member("mMissionPanelCloseMenu", mMissionPanelCloseMenu);
    parts.member("mMissionTraceMenu", mMissionTraceMenu);
    parts.member("mMainMissionMenuItemImage", mMainMissionMenuItemImage);
    parts.member("mMissionNpcSprite", mMissionNpcSprite);
    parts.member("mMissionStateIconSprite", mMissionStateIconSprite);
    parts.member("mHeadBgSprite", mHeadBgSprite);
    parts.member("mIconLightSprite", mIconLightSprite);
    parts.member("mPanelNode", mPanelNode);
    parts.member("mBgLayer", mBgLayer);
    parts.handler("onMission", &MissionTraceLayer::onMission);
    parts.handler("onMainMissionMenu", &MissionTraceLayer::onMainMissionMenu);
    parts.handler("onMissionPanelClose", &MissionTraceLayer::onMissionPanelClose);
    parts.handler("onShowMissionDone", &MissionTraceLayer::onShowMissionDone);
    parts.handler("onHideMissionDone", &MissionTraceLayer::onHideMissionDone);
    parts.timeline("showMissionPanel");
    parts.timeline("hideMissionPanel");
    parts.timeline("forceGuilder");
    parts.timeline("forceGuilderMove");
    parts.timeline("normal");
}

void MissionTraceLayer::onLayoutLoaded() {
    if (engine::Node* pointer = childByTag(kPointerTag)) pointer->setZOrder(kPointerZ);
    // Read before placeTracker moves the node: later placements start again from this spot, so
    // lifts don't add up.
    if (engine::Node* tracker = childByTag(kTrackerTag)) mTrackerPlace = tracker->position();
    placeTracker(false);
    // Comes after the placing, because an accepted mission starts the pointer here and pointAt
    // reads the two end nodes that placeTracker has just set.
    initMissionData();
}

// Works out the place afresh from the layout's own spot, lifts it over whatever is open, then
// moves the tracker and the pointer's two end nodes to match. With glide false everything jumps
// there at once.
void MissionTraceLayer::placeTracker(bool glide) {
    engine::Node* tracker = childByTag(kTrackerTag);
    if (!tracker) return;
    const engine::Size size = tracker->contentSize();
    engine::Vec2 place = mTrackerPlace;
    const auto standOn = [&](bool open, int tag) {
        const engine::Node* corner = childByTag(tag);
        // place is the top-left corner, so place.y minus the height is the tracker's bottom edge.
        // With height 80 and place.y 200 the bottom is 120: a corner at 150 lifts place.y to 230,
        // while a corner at 120 or lower changes nothing.
        if (!open || !corner || place.y - size.height >= corner->position().y) return false;
        place = {corner->position().x, corner->position().y + size.height};
        return true;
    };
    // Lifted onto the strip's panel under the ring's rows, which stay open below the folding level, the tracker may
    // leave its hint no room on a short phone: the hint steps aside then, until the panel closes.
    const bool ringStaysOpen = Player::sharedPlayer()->getPlayerRole().roleLevel < CircleMenuNode::kFoldingLevel;
    const bool lifted = standOn(mStripPanelOpen, kOverStripPanelTag);
    const engine::Node* ceiling = childByTag(kHintCeilingTag);
    // Room is in doubt only when the strip has lifted the tracker, the ring stays open and the
    // layout has a ceiling node. Then the hint's top, which is the tracker's top plus hintAbove,
    // may reach the ceiling but not pass it.
    mHintRoom = !lifted || !ringStaysOpen || !ceiling || place.y + hintAbove(*tracker) <= ceiling->position().y;
    // Works on the place the strip may already have raised, so the higher of the two corners wins.
    // It comes after the hint check because the hint is hidden anyway while the mission panel is
    // open.
    standOn(mPanelOpen, kOverMissionPanelTag);
    showHint();

    const float middle = place.y - size.height / 2;
    // For a tracker 100 wide and 80 high at (10, 230), the pointer starts at (146, 190) and stops
    // at (134, 190).
    const engine::Vec2 from{place.x + size.width + kPointerFrom, middle};
    const engine::Vec2 to{place.x + size.width + kPointerTo, middle};
    if (engine::Node* start = childByTag(kPointerFromTag)) start->setPosition(from);
    if (engine::Node* end = childByTag(kPointerToTag)) end->setPosition(to);
    engine::Node* pointer = childByTag(kPointerTag);
    const bool pointing = pointer && pointer->isVisible();
    if (pointer) {
        // A move still running would carry the pointer to the old end point. A hidden pointer
        // waits at the start; a visible one goes along to the new end.
        pointer->stopAllActions();
        if (!pointing) pointer->setPosition(from);
    }
    // Stops the earlier glide by its tag and leaves other actions on the tracker running.
    tracker->stopActionByTag(kGlideTag);
    if (!glide) {
        tracker->setPosition(place);
        if (pointing) pointer->setPosition(to);
        return;
    }
    tracker->runAction(engine::eased(engine::moveTo(kGlide, place), engine::easing::sineInOut), kGlideTag);
    if (pointing) pointer->runAction(engine::eased(engine::moveTo(kGlide, to), engine::easing::sineInOut));
}

void MissionTraceLayer::onEnter() {
    // The hint stands above the tracker, right of its head: its arrow points down at the head.
    if (mTipsNode && mTipsNode->getAnimationManager()) mTipsNode->run("right");
    stage().observe(kMissionCubCome, [this] { onMissionCubComeEvent(); });
    // The item is held weakly and may be gone by the time the event is handled; onMainMissionMenu
    // copes with a null sender.
    stage().observe(kMainMissionClose,
                    [this](const engine::Weak<engine::Node>& item) { onMainMissionMenuEvent(item.get()); });
    stage().observe(&MissionTraceLayer::onBack201, this);
    stage().observe(&MissionTraceLayer::onBack202, this);
    // The home's answers that are the tracker's to carry out: the missions message checks the forced guide again,
    // and the menu strip opening or closing ends it.
    stage().observe(SCmd200::kNotification, [this] { checkGuilder(); });
    // The strip says whether its panel is open as the screen comes in too: the tracker is put there at once then,
    // and glides only when the player opens or closes the panel.
    mStripHeard = false;
    stage().observe("HIDE_OTHER_NODE", [this](int open) {
        mStripPanelOpen = open == 1;
        placeTracker(mStripHeard);
        mStripHeard = true;
        setGuilder(false, false);
    });
    // Gives the touches back when the screen goes, whether the panel or the guide had taken them.
    stage().onLeave([this] { takeTouches(false); });
}

void MissionTraceLayer::onEnterFinished() {
    // Runs first because it may set the auto-show flag that is read just below.
    checkGuilder();
    Player& player = *Player::sharedPlayer();
    if (!player.getMissionAutoShow()) return;
    // Cleared before the panel opens, so one request to show opens it once.
    player.setMissionAutoShow(false);
    const uint32_t id = player.getMissionMainPlayerMissionIdSelected();
    const playerMission* tracked = mission(id);
    if (!tracked) {
        engine::alert(kMissingMission, "onEnterTransitionDidFinish");
        return;
    }
    // For an accepted fight changeMissionPanel would switch to the chapter map, which must not
    // happen merely because the player came to this screen.
    if (tracked->missionState == 2 && step(tracked->missionId).stepType == kStepFight) return;
    changeMissionPanel(id);
}

// Looks up by the player's own mission id, the key of the player's map, not by the id of the
// mission's table row. Gives null when the player has no such mission, which callers have to
// check.
const playerMission* MissionTraceLayer::mission(uint32_t playerMissionId) const {
    const auto& missions = Player::sharedPlayer()->getPlayerMissionMap();
    const auto found = missions.find(playerMissionId);
    return found == missions.end() ? nullptr : &found->second;
}

// Takes the table's mission id, unlike mission() above; passing a player mission id here would
// find the wrong step.
tables::baseMissionStep MissionTraceLayer::step(uint32_t missionId) const {
    return tables::BaseMissionStep::sharedBaseMissionStep().getBaseMissionStepById(missionId);
}

// Sends the pointer from its start to its end beside the tracker and makes it visible. Does
// nothing unless the layout has all three nodes, and restarts cleanly when called again during a
// move.
void MissionTraceLayer::pointAt() {
    engine::Node* pointer = childByTag(kPointerTag);
    engine::Node* from = childByTag(kPointerFromTag);
    engine::Node* to = childByTag(kPointerToTag);
    if (!pointer || !from || !to) return;
    pointer->stopAllActions();
    pointer->setPosition(from->position());
    pointer->setVisible(true);
    pointer->runAction(engine::moveTo(0.05f, to->position()));
}

// Redraws the collapsed tracker from the player's present missions. It runs when the layout is
// loaded and again after each 201 or 202 reply, since either may change the mission or its state.
void MissionTraceLayer::initMissionData() {
    Player& player = *Player::sharedPlayer();
    // Starts from no function; the loop sets it again when an accepted main mission has a function
    // step.
    player.setFuncId(0);
    if (mTipsNode && mTipsNode->getGuilderLabelTTF()) mTipsNode->getGuilderLabelTTF()->setString(_("点击任务追踪"));
    if (mMissionTipsNode && mMissionTipsNode->getGuilderLabelTTF()) {
        mMissionTipsNode->getGuilderLabelTTF()->setString(_("点击交接任务"));
    }
    const bool closable =
        missionrules::panelClosable(player.getPlayerRole().roleLevel, player.getMissionIdMainSelected(),
                                    GameConfig::sharedGameConfig().getMissionGuilderRow());
    // One of the two shows: the tip to tap on when the panel can't be closed, or the close button
    // when it can.
    if (mMissionTipsNode) mMissionTipsNode->setVisible(!closable);
    if (mMissionPanelCloseMenu) mMissionPanelCloseMenu->setVisible(closable);

    auto& npcs = tables::BaseNpc::sharedBaseNpc();
    // With more than one main mission, the last in the map's order is the one left on show.
    for (const auto& [playerMissionId, entry] : player.getPlayerMissionMap()) {
        if (!isMain(entry)) continue;
        const tables::baseMission& row = tables::BaseMission::sharedBaseMission().getBaseMissionById(entry.missionId);
        if (mMissionNameIconLabel) mMissionNameIconLabel->setString(row.name);
        std::string icon;
        // An accepted mission shows the head or icon of its goal; in other states it shows the NPC
        // named by the mission row.
        if (entry.missionState == 2) {
            const tables::baseMissionStep goal = step(entry.missionId);
            if (goal.stepType == kStepFight || goal.stepType == kStepTalk) {
                icon =
                    BaseDataUtils::getNpcIconByNo(npcs.getBaseNpcById(static_cast<uint32_t>(goal.targetId)).figureNo);
            } else if (goal.stepType == kStepFunction) {
                icon = tables::BaseMenu::sharedBaseMenu().getBaseMenuById(static_cast<uint32_t>(goal.targetId)).icon;
                // Remembered so that other screens can tell which function the current step is
                // about.
                player.setFuncId(row.openFuncId);
            }
            if (mMissionStateIconSprite) mMissionStateIconSprite->initWithSpriteFrameName("icon/attack3.png");
            pointAt();
        } else {
            if (mMissionStateIconSprite && entry.missionState == 1) {
                mMissionStateIconSprite->initWithSpriteFrameName("icon/exclamation_mark_icion.png");
            } else if (mMissionStateIconSprite && entry.missionState == 3) {
                mMissionStateIconSprite->initWithSpriteFrameName("icon/question_mark_icon.png");
            }
            icon = BaseDataUtils::getNpcIconByNo(npcs.getBaseNpcById(static_cast<uint32_t>(row.value5)).figureNo);
        }
        if (mMissionStateIconSprite) mMissionStateIconSprite->setVisible(true);
        if (mMainMissionMenuItemImage) {
            // A step of another type leaves the icon empty, and the button then keeps its former
            // picture.
            if (!icon.empty()) mMainMissionMenuItemImage->setNormalSpriteFrame(icon);
            // Carries the mission's id to onMainMissionMenu, which reads it back from the tapped
            // item.
            mMainMissionMenuItemImage->setUserValue(playerMissionId);
        }
    }
}

// The three arguments are the z-orders of the children tagged 0, 1 and 2. The open panel's (2, 3,
// 1) puts tag 1, the tracker, in front; the closed state's (1, 2, 3) puts tag 2 in front.
void MissionTraceLayer::stackPanels(int first, int second, int third) {
    const int orders[] = {first, second, third};
    for (int tag = 0; tag < 3; ++tag) {
        if (engine::Node* panel = childByTag(tag)) panel->setZOrder(orders[tag]);
    }
}

// Toggles the panel: the same call opens a closed one and closes an open one, so a caller that
// wants one of the two must check mPanelOpen first. An id that finds no mission still toggles, but
// loads nothing.
void MissionTraceLayer::changeMissionPanel(uint32_t playerMissionId) {
    mPanelOpen = !mPanelOpen;
    setTouchEnabled(mPanelOpen);
    Player& player = *Player::sharedPlayer();
    const playerMission* entry = mission(playerMissionId);
    // An accepted fight leaves for the chapter map whichever way the toggle goes. This is how the
    // last tap on such a mission, whose action is Close, takes the player to the fight.
    if (entry && entry->missionState == 2) {
        const tables::baseMissionStep goal = step(entry->missionId);
        if (goal.stepType == kStepFight) {
            const tables::baseMap& section = tables::BaseMap::sharedBaseMap().getBaseMapById(goal.mapId);
            // The chapter and section are chosen before the scene changes, so that the map can
            // open at the mission's goal.
            player.setChapterIdSelected(section.chapterId);
            player.setMissionIdMapIdSelected(section.mapId);
            screens().runScene(kChapterMapScene, true);
            return;
        }
    }
    if (mPanelOpen) {
        if (entry) initData(playerMissionId);
        run("showMissionPanel");
        // Taps on the tracker are ignored while the panel is open; closing goes through the close
        // event or closePanel.
        mEnabled = false;
        stackPanels(2, 3, 1);
    } else {
        mEnabled = true;
        stackPanels(1, 2, 3);
        run("hideMissionPanel");
    }
    // Comes after run(), which has by then settled whether the hint is wanted.
    placeTracker(true);
}

// The check keeps the toggle from opening a panel that is already closed, for instance when the
// sending timer runs out late.
void MissionTraceLayer::closePanel() {
    if (mPanelOpen) changeMissionPanel(mPlayerMissionId);
}

// Takes or gives back the touches for the whole layer. Both run() and setGuilder call it, so a
// repeated call with the same value returns at once.
void MissionTraceLayer::takeTouches(bool on) {
    if (on == mTakingTouches) return;
    mTakingTouches = on;
    setSwallowsTouches(true);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(on);
    // Its own controls stay usable above the veil it lays down.
    const int controls = on ? kTouchPriority - 1 : -2;
    if (mMissionBtn) mMissionBtn->setTouchPriority(controls);
    if (mMissionPanelCloseMenu) mMissionPanelCloseMenu->setTouchPriority(controls);
    if (mMissionTraceMenu) mMissionTraceMenu->setTouchPriority(controls);
}

// Claims a touch only while the panel or the forced guide holds the screen; otherwise it passes on
// to what lies beneath.
bool MissionTraceLayer::onTouchBegan(const engine::Touch&) {
    return mTakingTouches;
}

// Wraps the base class's run() so that the panel's timelines also switch touches and the hint. The
// guide's timelines leave both as they are, which is why setGuilder sets the touches itself.
void MissionTraceLayer::run(std::string_view name) {
    Screen<engine::Layer>::run(name);
    if (name == "showMissionPanel") {
        takeTouches(true);
        mHintWanted = false;
    } else if (name == "hideMissionPanel") {
        takeTouches(false);
        mHintWanted = true;
    }
    showHint();
}

// Expects the hint to sit in a node that is a direct child of the tracker; with any other nesting
// it gives 0. It adds the inner node's bottom edge to the hint's top. With the inner node at y 40,
// anchor 0.5 and height 80, its bottom is 0; a hint reaching 130 in a tracker 80 high stands 50
// above.
float MissionTraceLayer::hintAbove(const engine::Node& tracker) const {
    const engine::Node* inner = mTipsNode ? mTipsNode->parent() : nullptr;
    if (!inner || inner->parent() != &tracker) return 0;
    const float top =
        inner->position().y - inner->anchor().y * inner->contentSize().height + mTipsNode->boundingBox().maxY();
    return top - tracker.contentSize().height;
}

// The wish and the room change at different times, so each has its own flag and the hint needs
// both.
void MissionTraceLayer::showHint() {
    if (mTipsNode) mTipsNode->setVisible(mHintWanted && mHintRoom);
}

// Loads the panel's copy of a mission and shows its first view, the NPC's own description. The
// talk and the rewards come with the taps. An unknown id leaves the former copy in place.
void MissionTraceLayer::initData(uint32_t playerMissionId) {
    // Hidden first; an accepted mission brings the pointer back a few lines below.
    if (engine::Node* pointer = childByTag(kPointerTag)) pointer->setVisible(false);
    const playerMission* entry = mission(playerMissionId);
    if (!entry) return;
    mMission = tables::BaseMission::sharedBaseMission().getBaseMissionById(entry->missionId);
    mPlayerMissionId = playerMissionId;
    mMissionId = entry->missionId;
    mState = entry->missionState;
    // Page 1 is the next to be shown, not the one on view.
    mPage = 1;
    // States up to 2 show the NPC in value5, later ones the NPC in value6.
    const int npcId = mState <= 2 ? mMission.value5 : mMission.value6;
    if (mState == 2) pointAt();
    const auto& talks = tables::BaseMissionTalk::sharedBaseMissionTalk().getBaseMissionTalkById(mMissionId);
    const auto talk = talks.find(mState);
    // The talks are keyed by mission state. A state without one gives a single blank page, so the
    // first tap still shows the rewards.
    mPages = missionrules::talkPages(talk == talks.end() ? std::string() : talk->second.talkText);
    const tables::baseNpc& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(static_cast<uint32_t>(npcId));
    if (mMissionNpcSprite) {
        mMissionNpcSprite->initWithFile(BaseDataUtils::getNpcHalfByNo(npc.figureNo));
        mMissionNpcSprite->setAnchor({0.5, 0});
    }
    if (mMissionNpcNameLabel) mMissionNpcNameLabel->setString(npc.name);
    if (mMissionNameLabel) mMissionNameLabel->setString(fmt::format("[{}] {}  ", _("main"), mMission.name));
    if (mMissionStateLabel) mMissionStateLabel->setString(fmt::format("({})", stateText(mState)));
    if (mMissionNpcTalkLabel) mMissionNpcTalkLabel->setString(_("　　") + npc.description);
    if (mPanelNode) {
        // Hides the reward heading, the names (1 to 3) and the values (11 to 13), so nothing of
        // the last mission stays until the first page fills them.
        for (const int tag : {kRewardHeadingTag, 1, 2, 3, 11, 12, 13}) {
            if (engine::Node* node = mPanelNode->childByTag(tag)) node->setVisible(false);
        }
    }
}

void MissionTraceLayer::onMission(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    onNextStep();
}

// Shows the next page or, past the last one, carries out the mission's step. With two pages, taps
// one and two show them and tap three acts.
void MissionTraceLayer::onNextStep() {
    const auto page = mPages.find(mPage);
    if (page != mPages.end()) {
        if (mMissionNpcTalkLabel) mMissionNpcTalkLabel->setString(_("　　") + page->second.first);
        // The page's heading takes the place of the mission name set by initData.
        if (mMissionNameLabel) mMissionNameLabel->setString(page->second.second);
        if (mPanelNode) {
            if (auto* heading = mPanelNode->childByTag<engine::Label>(kRewardHeadingTag)) {
                heading->setString(_(mState == 3 ? "fetch" : "prize"));
                heading->setVisible(true);
            }
            const auto rows = missionrules::rewardRows(mMission.missionConfig, [](uint32_t propId) {
                return tables::BaseProp::sharedBaseProp().getBasePropById(propId).name;
            });
            // Row k uses the labels tagged k and 10 + k, so row 2 fills 2 and 12. With two rows
            // the third pair is hidden.
            for (int k = 1; k <= 3; ++k) {
                auto* name = mPanelNode->childByTag<engine::Label>(k);
                auto* value = mPanelNode->childByTag<engine::Label>(10 + k);
                const bool shown = k <= static_cast<int>(rows.size());
                if (name) name->setVisible(shown);
                if (value) value->setVisible(shown);
                if (!shown) continue;
                const auto& [key, amount] = rows[static_cast<size_t>(k - 1)];
                // A prop has no label of its own: the name stays blank and the prop's name stands
                // in the value label.
                if (name) name->setString(missionrules::isAmount(key) ? _(key) : std::string());
                if (value) value->setString(amount);
            }
        }
        ++mPage;
        return;
    }
    // Asked for again because the player's missions may have changed since the panel was loaded.
    const playerMission* entry = mission(mPlayerMissionId);
    if (!entry) {
        engine::alert(kMissingMission, "fdaf");
        return;
    }
    // Goes by the state copied in initData, the one whose talk the player has just read.
    switch (missionrules::lastTapAction(mState, step(mMissionId).stepType)) {
        case missionrules::Action::Accept:
            // A second tap before the reply neither sends again nor posts another close event.
            if (mSending) return;
            send(true);
            // Accepting closes the panel at once, without waiting for the reply. The event is used
            // because its handler sets mEnabled again, which is off while the panel is open.
            engine::post(kMainMissionClose, engine::Weak<engine::Node>(this));
            break;
        case missionrules::Action::UseFunction: {
            // Stored before the event goes out, so that a listener finds it already set on the
            // player.
            Player::sharedPlayer()->setFuncId(mMission.openFuncId);
            engine::post(kMissionFuncId, int{mMission.openFuncId});
            break;
        }
        case missionrules::Action::HandIn:
            // The panel stays open until reply 202 or the end of the lock closes it.
            if (!mSending) send(false);
            break;
        case missionrules::Action::Close:
            // Nothing left to do here: the panel closes, also for a player who has no close button.
            closePanel();
            break;
    }
}

// Locks further requests, then sends 201 to accept or 202 to hand in. After accepting, the timer
// has nothing to close, as the panel was asked to close when the request went out.
void MissionTraceLayer::send(bool accept) {
    mSending = true;
    // A reply stops this lock. A hand-in that stays unanswered (refused, or lost with the connection) lets the player
    // go: below level 20 the panel has no close button, and the tracker is given back to open it again.
    timers().once("sending", kSendingLock, [this, accept] {
        mSending = false;
        if (!accept) closePanel();
    });
    if (accept) {
        CCmd201 request;
        request.playerMissionId = mPlayerMissionId;
        request.execute();
    } else {
        CCmd202 request;
        request.playerMissionId = mPlayerMissionId;
        request.execute();
    }
}

// Clears the chosen chapter and section, redraws the tracker and loads the panel's copy afresh, so
// the next opening starts at page 1 in the new state.
void MissionTraceLayer::onBack201(const SCmd201& reply) {
    Player& player = *Player::sharedPlayer();
    player.setChapterIdSelected(0);
    player.setMissionIdMapIdSelected(0);
    initMissionData();
    initData(reply.playerMissionId);
    // Codes 2 and 5 each have a seal; any other code refreshes the data without one.
    const char* picture = reply.code == 2   ? "mission/mission_accept/2.png"
                          : reply.code == 5 ? "mission/mission_complete/2.png"
                                            : nullptr;
    if (picture) {
        auto seal = engine::Sprite::create(picture);
        const engine::Size window = engine::winSize();
        seal->setPosition(window.width * 0.5, window.height * 2 / 3);
        seal->setScale(0.5);
        addChild(seal, kPointerZ);
        // Grows for 0.3 seconds, stays for 1 and shrinks for 0.2, then removes itself, so nothing
        // else has to keep track of it.
        seal->runAction(engine::sequence(
            {engine::eased(engine::scaleTo(0.3f, 1.0f), engine::easing::backIn), engine::delay(1),
             engine::eased(engine::scaleTo(0.2f, 0.5f), engine::easing::backIn), engine::removeSelf()}));
    }
    // Stops the timer together with the lock, so the timeout doesn't act after the reply has come.
    timers().stop("sending");
    mSending = false;
}

void MissionTraceLayer::onBack202(const SCmd202& reply) {
    // The tracker is redrawn first, so it already shows the present mission when the panel folds
    // away.
    initMissionData();
    // It closes the open panel; a late reply, after the panel was let go, doesn't open it again.
    if (mPanelOpen) changeMissionPanel(reply.playerMissionId);
    Player& player = *Player::sharedPlayer();
    player.setChapterIdSelected(0);
    player.setMissionIdMapIdSelected(0);
    // Made without a picture, since the animation supplies the frames; it removes itself at the
    // end.
    auto done = engine::Sprite::create();
    done->setPosition(engine::winSize().width / 2, engine::winSize().height / 2);
    addChild(done, kPointerZ);
    done->runAction(engine::sequence(
        {AnimationManager::sharedAnimationManager().getAni("missionmission_accept", false), engine::removeSelf()}));
    timers().stop("sending");
    mSending = false;
}

// Handles a tap on the tracker and is also the last stop of the close event. Without a sender it
// falls back on the mission last loaded, which is 0 before any was.
void MissionTraceLayer::onMainMissionMenu(engine::Node* sender) {
    if (!mEnabled) return;
    AudioManager::sharedAudioManager().buttonEffect();
    changeMissionPanel(static_cast<uint32_t>(sender ? sender->userValue() : mPlayerMissionId));
}

// Sets mEnabled first, or the check in onMainMissionMenu would ignore the event while the panel is
// open. In spite of the event's name, it opens the panel when that is closed.
void MissionTraceLayer::onMainMissionMenuEvent(engine::Node* item) {
    mEnabled = true;
    onMainMissionMenu(item);
}

void MissionTraceLayer::onMissionCubComeEvent() {
    // Passes the tracker's button along, so the id stored on it by initMissionData chooses the
    // mission.
    engine::post(kMainMissionClose, engine::Weak<engine::Node>(mMainMissionMenuItemImage.get()));
}

void MissionTraceLayer::onMissionPanelClose(engine::Node* sender) {
    engine::post(kMainMissionClose, engine::Weak<engine::Node>(sender));
}

// Starts the forced guide when the main mission is a guided one that has been accepted. For a
// guided mission in any state it also asks for the panel to open, which onEnterFinished acts on.
void MissionTraceLayer::checkGuilder() {
    Player& player = *Player::sharedPlayer();
    const auto& guided = GameConfig::sharedGameConfig().getMissionGuilderRow();
    const uint32_t main = player.getMissionIdMainSelected();
    if (std::ranges::find(guided, main) == guided.end()) return;
    const playerMission* tracked = mission(player.getMissionMainPlayerMissionIdSelected());
    // Mission 1020 gets the timeline with the moving pointer, other guided missions the plain one.
    if (tracked && tracked->missionState == 2) setGuilder(true, main == kMovingGuideMission);
    player.setMissionAutoShow(true);
}

// Turns the guide on or off: the touches, the dimmed background and the timeline change together.
// Turning it off when it wasn't on is allowed, as the menu strip's event does so each time.
void MissionTraceLayer::setGuilder(bool on, bool moving) {
    if (on) {
        takeTouches(true);
        if (mBgLayer) mBgLayer->setOpacity(kDimmed);
        run(moving ? "forceGuilderMove" : "forceGuilder");
    } else {
        takeTouches(false);
        if (mBgLayer) mBgLayer->setOpacity(0);
        run("normal");
    }
}

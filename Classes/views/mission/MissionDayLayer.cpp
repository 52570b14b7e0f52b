/*
 * Shows the player's daily missions as rows with a detail panel, and sends what the player does
 * with them to the server. Entering asks for the list with 590; the answer handlers take nothing
 * from the message itself but read the shared player, then fill the rows, the detail, the day's
 * counter and the refresh countdown. A row keeps its own mission and sends its requests with that
 * mission's id, while the panel decides which row is open. Until the first answer to 590,
 * refreshing and choosing a row do nothing. During the guide for function 172, a tip follows the
 * first row.
 */
#include "views/mission/MissionDayLayer.h"

#include <cstdlib>

#include "data/model/Player.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GuilderNode.h"
#include "views/common/PropNode.h"
#include "views/components/SceneManager.h"
#include "views/mission/Missions.h"

namespace {

constexpr char kUpdateNotify[] = "UPDATE_NOTIFY_MSG";
// The same function twice: the text is its key in the guide's configuration, the number is
// compared with the player's current function.
constexpr char kGuideFunction[] = "172";
constexpr uint16_t kGuideFunctionId = 172;
constexpr uint16_t kGuideNpc = 3009;
constexpr uint8_t kCounter = 29;
constexpr uint8_t kRefreshCooldown = 1;
// A process with this id sends the player to the arena; for other ids zhixing reads processParam
// as a map.
constexpr uint16_t kArenaTarget = 10000;
constexpr engine::Color kCounterFull{255, 0, 0};
constexpr engine::Color kCounterLeft{0, 255, 0};
constexpr engine::Vec2 kGuideBeside{50, 30};
constexpr engine::Vec2 kGuideLevel{50, 0};
constexpr uint8_t kLightOpacity = 125;
// The blinking carries a tag so that it can be stopped by itself, leaving other actions of the
// light alone.
constexpr int kBlinkTag = 7;

namespace state {
constexpr uint8_t kCanAccept = 1;
constexpr uint8_t kAccepted = 2;
constexpr uint8_t kCanClaim = 3;
constexpr uint8_t kCompleted = 5;
}  // namespace state

/// Kinds of a daily mission.
namespace kind {
constexpr uint8_t kFight = 1;
constexpr uint8_t kCount = 2;
constexpr uint8_t kProp = 4;
}  // namespace kind

Player& player() {
    return *Player::sharedPlayer();
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

std::string guideText(const char* step) {
    return GameConfig::sharedGameConfig().getFuncGuilderRow()[kGuideFunction][step]["content"].asString();
}

// Null when the player has no record of the counter. The pointer leads into the player's own map,
// so it should be used at once and not kept across a change of the records.
const playerCdNum* counter() {
    const auto& counters = player().getPlayerCdNumMap();
    const auto found = counters.find(kCounter);
    return found == counters.end() ? nullptr : &found->second;
}

}  // namespace

// ---- row ----

engine::Ref<MissionDayItemNode> MissionDayItemNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MissionDayItemNode>("MissionDayItemNode.ccbi", parent, add);
}

void MissionDayItemNode::parts(LayoutParts& parts) {
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mProLabelTTF", mProLabelTTF);
    parts.member("mStateLabelTTF", mStateLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mFangQiMenuItem", mFangQiMenuItem);
    parts.member("mJieShouMenuItem", mJieShouMenuItem);
    parts.member("mQuXiaoMenuItem", mQuXiaoMenuItem);
    parts.member("mZhiXingMenuItem", mZhiXingMenuItem);
    parts.member("mIconLightSprite", mIconLightSprite);
    parts.member("mIconSprite", mIconSprite);
    parts.handler("jieshou", &MissionDayItemNode::jieshou);
    parts.handler("fangqi", &MissionDayItemNode::fangqi);
    parts.handler("lingjiang", &MissionDayItemNode::lingjiang);
    parts.handler("quxiao", &MissionDayItemNode::quxiao);
    parts.handler("zhixing", &MissionDayItemNode::zhixing);
    // "1", "2" and "3" are the mission states that have buttons to show: moreInfo turns the state
    // into the timeline's name, so the names have to stay equal to the numbers.
    for (const char* name : {"1", "2", "3", "hide"}) parts.timeline(name);
}

void MissionDayItemNode::initWithPlayerMissionDay(const playerMissionDay& mission) {
    // The buttons act on this mission long after the call: its playerMissionDayId goes into their
    // requests, and its state picks the timeline.
    mMission = mission;
    const auto& row = tables::BaseMission::sharedBaseMission().getBaseMissionById(mission.missionId);
    const missionProcess process = missions::firstProcess(mission);
    const engine::Color stateColor = missions::stateColor(mission.missionState);
    if (mNameLabelTTF) {
        const engine::Color color = missions::qualityColor(mission.missionQuality);
        mNameLabelTTF->setString(formatText(_("[%s]"), row.name));
        mNameLabelTTF->setColor(color);
        if (engine::Node* plate = childByTag(kNamePlateTag)) {
            plate->setVisible(missions::needsLightPlate(color));
            // Measured after the name is set, because the plate follows the label's new width. The
            // gap between the two positions is kept on both sides: with the name at 50, the plate
            // at 45 and a name 80 wide, the plate becomes 80 + 2 * 5 = 90 wide.
            const float margin = mNameLabelTTF->position().x - plate->position().x;
            plate->setContentSize({mNameLabelTTF->contentSize().width + 2 * margin, plate->contentSize().height});
        }
    }
    if (mIconSprite) props::showPicture(mIconSprite, formatText("mission_day/%d.png", int{row.icon}));
    if (mStateLabelTTF) {
        const Json::Value& texts = GameConfig::sharedGameConfig().getRelationRow()["mission_state"];
        mStateLabelTTF->setString(texts[formatText("%d", int{mission.missionState})].asString());
        mStateLabelTTF->setColor(stateColor);
    }
    if (mProLabelTTF) {
        // A mission not yet accepted reads 0 whatever its process holds: with 5 needed it shows
        // [0/5], and once accepted with 2 done, [2/5].
        mProLabelTTF->setString(mission.missionState == state::kCanAccept
                                    ? formatText("[0/%d]", process.processNumNeed)
                                    : formatText("[%d/%d]", process.processNum, process.processNumNeed));
        mProLabelTTF->setColor(stateColor);
    }
}

void MissionDayItemNode::moreInfo() {
    buttonSound();
    // The visible button menu is the sign that the row is open, so a second call closes it again.
    if (mMenu && mMenu->isVisible()) {
        run("hide");
        return;
    }
    const uint8_t shown = mMission.missionState;
    // States outside 1 to 3, such as 5 for a completed mission, have no timeline, and the row
    // stays closed.
    if (shown >= state::kCanAccept && shown <= state::kCanClaim) run(formatText("%d", int{shown}));
}

void MissionDayItemNode::onTimelineFinished(const std::string& name) {
    if (!mIconLightSprite) return;
    // Stopped after every timeline, so that "hide" ends the blinking and opening a row again
    // doesn't set a second one going on top of the first.
    mIconLightSprite->stopActionByTag(kBlinkTag);
    if (name == "1" || name == "2" || name == "3") {
        // One round takes two seconds: one to dim to 125, half a second back to 255, and half a
        // second held there, since the last fade starts at its own target.
        mIconLightSprite->runAction(
            engine::forever(engine::sequence(
                {engine::fadeTo(1.0f, kLightOpacity), engine::fadeTo(0.5f, 255), engine::fadeTo(0.5f, 255)})),
            kBlinkTag);
    }
}

void MissionDayItemNode::setTouchPriority(int priority) {
    mTouchPriority = priority;
    if (mMenu) mMenu->setTouchPriority(priority);
}

void MissionDayItemNode::jieshou(engine::Node*) {
    buttonSound();
    CCmd592 request;
    request.playerMissionDayId = mMission.playerMissionDayId;
    // Only the request goes out here. The row's mission keeps its old state until
    // initWithPlayerMissionDay is called with a new one.
    request.execute();
    run("hide");
}

void MissionDayItemNode::fangqi(engine::Node*) {
    buttonSound();
    CCmd594 request;
    request.playerMissionDayId = mMission.playerMissionDayId;
    request.execute();
    run("hide");
}

void MissionDayItemNode::lingjiang(engine::Node*) {
    buttonSound();
    CCmd593 request;
    request.playerMissionDayId = mMission.playerMissionDayId;
    request.execute();
    run("hide");
    const std::string guided = GameConfig::sharedGameConfig().constantForKey("MISSIONDAY_MISSION_ID");
    // Removing the parent comes last, after the request is sent and the row hidden, because it may
    // take this row with it.
    if (player().getMissionIdMainSelected() == std::strtoul(guided.c_str(), nullptr, 10) && parent())
        parent()->removeFromParent();
}

void MissionDayItemNode::quxiao(engine::Node*) {
    buttonSound();
    run("hide");
}

void MissionDayItemNode::zhixing(engine::Node*) {
    buttonSound();
    const missionProcess process = missions::firstProcess(mMission);
    SceneManager& scenes = SceneManager::sharedSceneManager();
    // Tested before the map is looked up, since for the arena processParam is not used as a map
    // id.
    if (process.processId == kArenaTarget) {
        scenes.pushScene(scene_id::kArena, true);
        return;
    }
    // The table gives the chapter that the target map belongs to. Chapter and map are both
    // selected before the scene is pushed, so that they are in place when it opens.
    player().setChapterIdSelected(tables::BaseMap::sharedBaseMap().getBaseMapById(process.processParam).chapterId);
    player().setMissionIdMapIdSelected(process.processParam);
    scenes.pushScene(scene_id::kMap, true);
}

// ---- panel ----

engine::Ref<MissionDayLayer> MissionDayLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MissionDayLayer>("MissionDayLayer.ccbi", parent, add);
}

void MissionDayLayer::parts(LayoutParts& parts) {
    parts.member("mMissionBtnRefresh", mMissionBtnRefresh);
    parts.member("mNpcSprite", mNpcSprite);
    parts.member("mMissionDescLabelTTF", mMissionDescLabelTTF);
    parts.member("mMissionLeftLabelTTF", mMissionLeftLabelTTF);
    parts.member("mMissionNameLabelTTF", mMissionNameLabelTTF);
    parts.member("mMissionNameLabelTTF1", mMissionNameLabelTTF1);
    parts.member("mMissionTimeLeft", mMissionTimeLeft);
    parts.member("mPrizeNameLabelTTF", mPrizeNameLabelTTF);
    parts.member("mPrizeValueLabelTTF", mPrizeValueLabelTTF);
    parts.member("mMissionContainerLayer", mMissionContainerLayer);
    parts.member("mMissionPanelCloseMenu", mMissionPanelCloseMenu);
    parts.member("mMenuItemImageClose", mMenuItemImageClose);
    parts.handler("onRefresh", &MissionDayLayer::onRefresh);
    parts.handler("onMoreInfo", &MissionDayLayer::onMoreInfo);
    parts.handler("onPanelClose", &MissionDayLayer::onPanelClose);
}

void MissionDayLayer::onLayoutLoaded() {
    // The tip is made only while the player is being guided through function 172. Its tag is how
    // moreInfo finds it later; without the tip, that part of moreInfo is skipped.
    if (player().getFuncId() == kGuideFunctionId) {
        if (auto tips = TipsNode::create(this, true)) {
            tips->setTag(kGuideTag);
            if (engine::Node* first = row(1)) tips->setPosition(first->position());
            if (tips->getGuilderLabelTTF()) tips->getGuilderLabelTTF()->setString(guideText("1"));
        }
    }
    if (mNpcSprite) {
        const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(kGuideNpc);
        props::showPicture(mNpcSprite, BaseDataUtils::getNpcHalfByNo(npc.figureNo));
    }
}

void MissionDayLayer::onEnter() {
    std::vector<engine::TouchNode*> controls;
    for (int k = 1; k <= kRows; ++k) {
        // A layout may lack some of these nodes, so only those found are collected, to be given
        // their priority after the blocker is up.
        if (auto* more = childByTag<engine::TouchNode>(kMoreTagBase + k)) controls.push_back(more);
    }
    stage().modal(kTouchPriority, {mMissionPanelCloseMenu.get(), mMissionBtnRefresh.get()}, kReleasedPriority);
    // Given the blocker's priority after it, so that they are asked before it: the rows' actions too.
    for (engine::TouchNode* control : controls) control->setTouchPriority(kTouchPriority);
    for (int k = 1; k <= kRows; ++k) {
        if (MissionDayItemNode* each = row(k)) each->setTouchPriority(kTouchPriority);
    }
    // Undoes what onEnter did to the rows and their buttons, and stops the countdown, whose
    // callback uses this panel.
    stage().onLeave([this] {
        for (int k = 1; k <= kRows; ++k) {
            if (auto* more = childByTag<engine::TouchNode>(kMoreTagBase + k)) more->setTouchPriority(kReleasedPriority);
            if (MissionDayItemNode* each = row(k)) each->setTouchPriority(kReleasedPriority);
        }
        timers().stop("countdown");
    });
    stage().observe(&MissionDayLayer::onBack590, this);
    stage().observe(&MissionDayLayer::onBack250, this);
    stage().observe(&MissionDayLayer::onBack240, this);
}

void MissionDayLayer::onEnterFinished() {
    // Sent only now, when the observers from onEnter are in place to receive the answer.
    CCmd590{}.execute();
}

void MissionDayLayer::onBack590(const SCmd590&) {
    // Every mission under way is detailed in id order, the last one shown: what a later state leaves as it was
    // stays an earlier one's.
    int remembered = 0;
    int k = 0;
    for (const auto& [id, mission] : player().getPlayerMissionDayMap()) {
        ++k;
        // Rows are numbered from 1 in the order of the map's ids. When there are more missions
        // than rows, row(k) gives null and the surplus is not shown in a row.
        if (MissionDayItemNode* each = row(k)) each->initWithPlayerMissionDay(mission);
        if (missions::underWay(mission.missionState)) {
            moreInfo(mission);
            // With missions under way in rows 2 and 4, the detail ends on the fourth and row 4 is
            // the one opened below. 0 means that none is under way.
            remembered = k;
        }
    }
    showCounter(true);
    // All rows are closed before one is opened, so that a row left open by an earlier answer
    // doesn't stay open beside it.
    for (int r = 1; r <= kRows; ++r)
        if (MissionDayItemNode* each = row(r)) each->run("hide");
    if (MissionDayItemNode* open = remembered ? row(remembered) : nullptr) open->moreInfo();
    mLoaded = true;
}

void MissionDayLayer::onBack240(const SCmd240&) {
    // This answer changes only the numbers; the colour stays as the last 590 set it.
    showCounter(false);
}

void MissionDayLayer::showCounter(bool recolour) {
    if (!mMissionLeftLabelTTF) return;
    const playerCdNum* day = counter();
    const int used = day ? day->usedNum : 0;
    const int limit = day ? day->maxNum : 0;
    mMissionLeftLabelTTF->setString(formatText("%d/%d", used, limit));
    // 3 of 20 used is green, 20 of 20 red. Without a record both numbers are 0, which also counts
    // as full.
    if (recolour) mMissionLeftLabelTTF->setColor(used == limit ? kCounterFull : kCounterLeft);
}

void MissionDayLayer::onBack250(const SCmd250&) {
    // An earlier countdown is stopped first, so that a new answer doesn't leave the old callback
    // running, not even when the new time is already up and the function returns early.
    timers().stop("countdown");
    const auto& cooldowns = player().getPlayerCdMap();
    const auto found = cooldowns.find(kRefreshCooldown);
    // No cooldown record is taken as no time left.
    mCountdown = Countdown(found == cooldowns.end() ? 0 : found->second.timeRest);
    showCountdown();
    if (mCountdown.ready()) return;
    timers().everyFrame("countdown", [this](float seconds) {
        const bool ready = mCountdown.tick(seconds);
        // Drawn before the timer stops, so that the final reading reaches the label too.
        showCountdown();
        if (ready) timers().stop("countdown");
    });
}

void MissionDayLayer::showCountdown() {
    if (mMissionTimeLeft) mMissionTimeLeft->setString(mCountdown.text());
}

void MissionDayLayer::onRefresh(engine::Node*) {
    buttonSound();
    if (!mLoaded) return;
    CCmd591 request;
    // The flag is worked out from the time still left on the countdown at the moment of the press.
    request.goldFlag = missions::refreshGoldFlag(mCountdown.left());
    request.execute();
}

void MissionDayLayer::onMoreInfo(engine::Node* sender) {
    if (!mLoaded || !sender) return;
    // The button's tag carries the row: base + 3 means row 3. A tag that leads to no row is
    // ignored.
    const int k = sender->tag() - kMoreTagBase;
    MissionDayItemNode* chosen = row(k);
    if (!chosen) return;
    for (int r = 1; r <= kRows; ++r)
        if (r != k)
            if (MissionDayItemNode* other = row(r)) other->run("hide");
    chosen->moreInfo();
    moreInfo(chosen->mission());
}

void MissionDayLayer::onPanelClose(engine::Node*) {
    buttonSound();
    removeFromParent();
    // The panel may be gone by now, so nothing of it is used here; the message's name is a
    // constant.
    engine::post(kUpdateNotify);
}

void MissionDayLayer::moreInfo(const playerMissionDay& mission) {
    const auto& entry = tables::BaseMission::sharedBaseMission().getBaseMissionById(mission.missionId);
    const missionProcess process = missions::firstProcess(mission);
    if (mMissionNameLabelTTF) {
        mMissionNameLabelTTF->setString(formatText(_("[%s]"), entry.name));
        mMissionNameLabelTTF->setColor(missions::qualityColor(mission.missionQuality));
    }
    if (mMissionDescLabelTTF) {
        std::string mapName;
        std::string target;
        // The mission's icon number doubles as its kind. For kinds 1 and 4 processParam is the
        // map, and processId is an npc for 1 and a prop for 4. Other kinds pass an empty map name
        // and target to taskText.
        if (entry.icon == kind::kFight || entry.icon == kind::kProp) {
            mapName = tables::BaseMap::sharedBaseMap().getBaseMapById(process.processParam).mapName;
            target = entry.icon == kind::kFight
                         ? tables::BaseNpc::sharedBaseNpc().getBaseNpcById(process.processId).name
                         : tables::BaseProp::sharedBaseProp().getBasePropById(process.processId).name;
        }
        mMissionDescLabelTTF->setString(
            missions::taskText(entry.icon, entry.description, mapName, process.processNumNeed, target));
    }
    if (mMissionNameLabelTTF1) {
        switch (mission.missionState) {
            case state::kCanAccept:
                mMissionNameLabelTTF1->setString(_("KeJie"));
                break;
            case state::kAccepted:
                mMissionNameLabelTTF1->setString(formatText("[%d/%d]", process.processNum, process.processNumNeed));
                break;
            case state::kCanClaim:
                mMissionNameLabelTTF1->setString(_("KeYiLingJiang"));
                break;
            case state::kCompleted:
                mMissionNameLabelTTF1->setString(_("RenWuWanCheng"));
                break;
            default:
                break;
        }
    }
    std::string letter;
    uint32_t base = 0;
    // The reward is an object whose member name is the kind of prize and whose value is the base
    // amount: {"s": 20} gives the letter s and the base 20. Only the first member is read. An
    // empty or missing object leaves the letter empty and the base 0.
    if (const Json::Value& reward = entry.missionConfig; reward.isObject() && !reward.empty()) {
        letter = reward.getMemberNames().front();
        base = tables::jsonUInt(reward[letter], "base_mission_day mission_config");
    }
    const uint32_t level = player().getPlayerRole().roleLevel;
    const uint32_t quality = mission.missionQuality;
    const uint32_t multiple =
        GameConfig::sharedGameConfig().getResourceFormulaMultiple()["mission_day_resource_multiple"];
    int32_t amount = 0;
    // The letter picks the formula; all three take the same level, quality and multiple. With any
    // other letter the amount stays 0, and the value label reads 0.
    if (letter == "s") amount = FormulaUtils::getMissionDayPrestige(base, level, quality, multiple);
    if (letter == "y") amount = FormulaUtils::getMissionDayYueli(base, level, quality, multiple);
    if (letter == "m") amount = FormulaUtils::getMissionDaySilver(base, level, quality, multiple);
    if (mPrizeNameLabelTTF && !letter.empty()) mPrizeNameLabelTTF->setString(_(letter));
    if (mPrizeValueLabelTTF) mPrizeValueLabelTTF->setString(formatText("%d", amount));

    if (engine::Node* guide = childByTag(kGuideTag)) {
        const uint8_t shown = mission.missionState;
        if (engine::Node* first = row(1)) {
            // With the first row at (100, 400), the tip moves to (150, 430) for states 1 and 2 and
            // to (150, 400) for state 3. In other states it stays where it was.
            if (shown == state::kCanAccept || shown == state::kAccepted)
                guide->setPosition(first->position() + kGuideBeside);
            else if (shown == state::kCanClaim)
                guide->setPosition(first->position() + kGuideLevel);
        }
        // The tag lookup gives a plain node, so the cast makes sure it is a tip before its label
        // is used. Step 3 is the text for a mission whose prize can be claimed, step 2 the text
        // for the rest.
        if (auto* tips = dynamic_cast<TipsNode*>(guide); tips && tips->getGuilderLabelTTF())
            tips->getGuilderLabelTTF()->setString(guideText(shown == state::kCanClaim ? "3" : "2"));
    }
}

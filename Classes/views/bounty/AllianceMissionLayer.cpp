/*
 * Shows the missions of an alliance: a hall with three tabs, a list of rows, and a popup for one
 * mission. The missions themselves live in the player's map, and rows and popup keep only an id,
 * which they look up again whenever they draw or act. Buttons send numbered requests; the replies
 * arrive as observed messages and cause a refill from the map, so a press seldom changes the view
 * by itself. The list also posts a notification that makes the hall recount its badges.
 */
#include "views/bounty/AllianceMissionLayer.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/lists/ScrollView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/requests/Alliance.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/TimeUtils.h"
#include "views/alliance/AllianceBuilderTopNode.h"
#include "views/bounty/BountyRules.h"
#include "views/common/DotNumSprite.h"
#include "views/common/RichLabel.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/TouchPriority.h"

namespace {

// One name for the popup's timer, so that closeSelf and initData stop exactly the one countDown
// started.
constexpr const char* kCountdown = "missionCountdown";
constexpr const char* kPunishingFrame = "alliance/mission/faeicon.png";
constexpr const char* kKindlyFrame = "alliance/mission/shangshanicon.png";
constexpr const char* kCheckCount = "CHECK_COUNT";
constexpr const char* kMarkerAnimation = "lightblue";
constexpr uint16_t kShownProp = 4016;
constexpr uint8_t kPublishCounter = 48;
constexpr char kAccepterPrize[] = "accepter_prize";
constexpr int kListTag = 2;
constexpr int kHistoryTag = 3;
constexpr int kBadgeTag = 10;
constexpr float kRowHeight = 100;
constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kRed{255, 0, 0, 255};
constexpr engine::Color kGreen{0, 255, 0, 255};

Player& player() {
    return *Player::sharedPlayer();
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

// A text that does not begin with a number gives 0, as atoi does; callers get no other sign of a
// bad entry.
int constant(const char* key) {
    return std::atoi(GameConfig::sharedGameConfig().constantForKey(key).c_str());
}

const tables::baseMission& missionRow(uint32_t missionId) {
    return tables::BaseMission::sharedBaseMission().getBaseMissionById(missionId);
}

/// The accepter's prize of a mission row on sprites tagged 10, 20 ... and labels tagged 11, 21 ... of `holder`.
void showPrize(engine::Node* holder, uint32_t missionId) {
    if (!holder) return;
    const Json::Value& config = missionRow(missionId).missionConfig;
    // A row without a prize object leaves the holder as it was. The check also keeps
    // getMemberNames, which accepts only objects or null, from being called on another kind of
    // value.
    if (!config.isObject() || !config[kAccepterPrize].isObject()) return;
    int k = 10;
    for (const std::string& letter : config[kAccepterPrize].getMemberNames()) {
        if (auto* icon = holder->childByTag<engine::Sprite>(k))
            icon->initWithSpriteFrameName(BaseDataUtils::getIconNameByLetter(letter));
        if (auto* amount = holder->childByTag<engine::Label>(k + 1))
            amount->setString(formatText("%d", bounty::configAmount(config, kAccepterPrize, letter)));
        // The step is taken even if the layout has no sprite or label for this pair, so later
        // prizes keep their places. Two letters use 10 and 11, then 20 and 21.
        k += 10;
    }
}

int publicationsLeft() {
    return player().getCdRestTimes(kPublishCounter);
}

/// Sends a request that names one mission.
template <class Request>
void send(uint32_t id) {
    // Fits any request type with a playerMissionAllianceId field; the popup uses it for taking,
    // cancelling, claiming and asking for progress.
    Request request;
    request.playerMissionAllianceId = id;
    request.execute();
}

engine::Node* runningScene() {
    return engine::director().runningScene();
}

void messageBox(uint32_t tipId) {
    if (auto box = MessageBoxLayer::createSelf(runningScene(), true)) box->initWithTipId(tipId);
}

void removeBox(engine::Node* button) {
    engine::post(kRemoveMessageBox, MessageBoxItem{button});
}

}  // namespace

// ---- the detail ----

engine::Ref<AllianceMissionTipLayer> AllianceMissionTipLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceMissionTipLayer>("AllianceMissionTipLayer.ccbi", parent, add);
}

void AllianceMissionTipLayer::openFor(uint32_t id) {
    engine::Node* scene = runningScene();
    // One popup at a time: while one with this tag is on the scene, a second call does nothing,
    // even for another mission. The list relies on this, as it calls here again on every refresh
    // while the player holds a mission.
    if (!scene || scene->childByTag(bounty::kTipTag)) return;
    auto tip = createSelf(nullptr, false);
    if (!tip) return;
    // The popup joins the scene before it is filled, because initData may end in closeSelf, which
    // takes it off its parent. Filled first, an expired mission's popup would be added after it
    // had already closed.
    scene->addChild(tip, 0, bounty::kTipTag);
    tip->initData(id);
}

void AllianceMissionTipLayer::parts(LayoutParts& parts) {
    parts.member("mMoneyLabelTTF", mMoneyLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mProcessLabelTTF", mProcessLabelTTF);
    parts.member("mRestTimeLabelTTF", mRestTimeLabelTTF);
    parts.member("mTimeTypeLabelTTF", mTimeTypeLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mCancelMenuItem", mCancelMenuItem);
    parts.member("mCloseMenuItem", mCloseMenuItem);
    parts.member("mGetMissionMenuItem", mGetMissionMenuItem);
    parts.member("mGetPrizeMenuItem", mGetPrizeMenuItem);
    parts.member("mQianWangMenuItem", mQianWangMenuItem);
    parts.member("mMissionDescNode", mMissionDescNode);
    parts.member("mMissionNode", mMissionNode);
    parts.member("mMissonIconSprite", mMissonIconSprite);
    parts.handler("close", &AllianceMissionTipLayer::close);
    parts.handler("getMission", &AllianceMissionTipLayer::getMission);
    parts.handler("getPrize", &AllianceMissionTipLayer::getPrize);
    parts.handler("cancelMission", &AllianceMissionTipLayer::cancelMission);
    parts.handler("qianwang", &AllianceMissionTipLayer::qianwang);
    // Tags 10 and 11 are the first icon and amount that showPrize fills under this node.
    parts.child<engine::Sprite>("mMissionNode", {10});
    parts.child<engine::Label>("mMissionNode", {11});
}

void AllianceMissionTipLayer::onEnter() {
    Screen::onEnter();
    stage().modal(kTouchPriority, {mMenu}, kLeftPriority);
    // Three of these replies refill the popup and 664 closes it. Claiming a prize has no observer
    // here, since getPrize closes the popup before it sends.
    stage().observe(&AllianceMissionTipLayer::onBack660, this);
    stage().observe(&AllianceMissionTipLayer::onBack662, this);
    stage().observe(&AllianceMissionTipLayer::onBack664, this);
    stage().observe(&AllianceMissionTipLayer::onBack666, this);
}

void AllianceMissionTipLayer::onEnterFinished() {
    Screen::onEnterFinished();
    // An id of 0 means initData has not been called yet, so there is nothing to fill; openFor does
    // it after adding the popup.
    if (mId != 0) initData(mId);
}

void AllianceMissionTipLayer::closeSelf() {
    // The timer's callback captures this popup, so it is stopped before the popup leaves its
    // parent. Callers return straight after closeSelf and touch no member, as the removal may drop
    // the last reference.
    timers().stop(kCountdown);
    removeFromParent();
}

double AllianceMissionTipLayer::timeLeft() const {
    const auto& missions = player().getPlayerMissionAllianceMap();
    const auto found = missions.find(mId);
    // A mission that has gone from the map counts as having no time left, so callers treat it like
    // one that ran out.
    if (found == missions.end()) return 0;
    return bounty::secondsLeft(found->second.restTime, player().getMyMissionAllianceGotTime(), model::nowSeconds());
}

void AllianceMissionTipLayer::countDown() {
    // Each frame reads the map and the clock afresh instead of subtracting frame time, so a slow
    // frame causes no drift and a refreshed map entry takes effect at once. When the mission
    // disappears or its time reaches 0, the popup closes itself, and nothing may follow that call.
    timers().everyFrame(kCountdown, [this](float) {
        const double left = timeLeft();
        if (player().getPlayerMissionAllianceMap().contains(mId) && left > 0) {
            if (mRestTimeLabelTTF) mRestTimeLabelTTF->setString(TimeUtils::getRestCountTimeString(left));
            return;
        }
        if (mRestTimeLabelTTF) mRestTimeLabelTTF->setString(_("missionTimeOut"));
        closeSelf();
    });
}

void AllianceMissionTipLayer::initData(uint32_t id) {
    // Replies call this method again on a popup that is already counting. Stopping first means
    // that a refill ending in a state without a countdown, or in the early return below, leaves no
    // old timer writing to the label.
    timers().stop(kCountdown);
    mId = id;
    const auto& missions = player().getPlayerMissionAllianceMap();
    const auto found = missions.find(id);
    if (found == missions.end()) return closeSelf();
    const playerMissionAlliance& mission = found->second;
    if (mProcessLabelTTF) mProcessLabelTTF->setString(" ");
    if (mission.missionProcessRow.empty()) {
        // One ask for each mission: a reply that still brings no progress leaves the popup blank.
        if (std::ranges::find(mAsked, id) == mAsked.end()) {
            mAsked.push_back(id);
            // The reply reaches onBack666, which calls initData with the same id; once the map
            // holds a progress entry, the fill goes on past this block.
            send<CCmd666>(id);
        }
        return;
    }
    // Hidden first, then shown again by the states that allow leaving. State 3 does not show it,
    // so there the popup goes by claiming the prize or when the time runs out.
    if (mCloseMenuItem) mCloseMenuItem->setVisible(false);
    if (mMissonIconSprite)
        mMissonIconSprite->initWithSpriteFrameName(bounty::isPunishing(mission.missionId) ? kKindlyFrame
                                                                                          : kPunishingFrame);
    if (mNameLabelTTF) mNameLabelTTF->setString(mission.publisherName);
    // Only the first progress entry is shown, and the check for an empty row above is what makes
    // front() valid. With 3 done of 10 the label reads (3/10).
    const missionProcess& process = mission.missionProcessRow.front();
    if (mProcessLabelTTF)
        mProcessLabelTTF->setString(formatText("(%d/%d)", process.processNum, process.processNumNeed));
    const tables::baseMission& row = missionRow(mission.missionId);
    if (mMissionDescNode) {
        // One description at a time: a refill replaces it.
        constexpr int kDescTag = 1;
        mMissionDescNode->removeChildByTag(kDescTag);
        auto desc = RichLabel::createWithSize(mMissionDescNode->contentSize().width, 9, kWhite, 14);
        std::string mapName;
        std::string target;
        // Only icons 1 and 4 name a map and a target: 1 looks processId up among the npcs, 4 among
        // the props. For other icons both texts stay empty and taskText gets the description and
        // the number needed.
        if (row.icon == 1 || row.icon == 4) {
            mapName = tables::BaseMap::sharedBaseMap().getBaseMapById(process.processParam).mapName;
            target = row.icon == 1 ? tables::BaseNpc::sharedBaseNpc().getBaseNpcById(process.processId).name
                                   : tables::BaseProp::sharedBaseProp().getBasePropById(process.processId).name;
        }
        // The names are escaped because the label reads its text as markup; a special character in
        // a name would otherwise be taken for a tag.
        desc->appendChild(bounty::taskText(row.icon, row.description, escapeMarkup(mapName), process.processNumNeed,
                                           escapeMarkup(target)));
        desc->setPosition(0, mMissionDescNode->contentSize().height);
        mMissionDescNode->addChild(desc, 0, kDescTag);
    }
    // Red is the starting colour on every fill, since the label may still be green from an earlier
    // state. State 2 keeps the red; states 1 and 3 turn it green.
    if (mRestTimeLabelTTF) mRestTimeLabelTTF->setColor(kRed);
    const auto show = [](engine::MenuItem* item, bool visible) {
        if (item) item->setVisible(visible);
    };
    const auto enable = [](engine::MenuItem* item, bool enabled) {
        if (item) item->setEnabled(enabled);
    };
    switch (mission.missionState) {
        // A mission that can still be taken. The time shown is the limit from the table row, a
        // fixed figure, so no countdown starts.
        case 1:
            show(mCloseMenuItem, true);
            if (mRestTimeLabelTTF) {
                mRestTimeLabelTTF->setColor(kGreen);
                mRestTimeLabelTTF->setString(TimeUtils::getRestCountTimeString(row.value10));
            }
            if (mTimeTypeLabelTTF) mTimeTypeLabelTTF->setString(_("missionLimTime"));
            show(mCancelMenuItem, false);
            show(mGetPrizeMenuItem, false);
            show(mQianWangMenuItem, false);
            show(mGetMissionMenuItem, true);
            break;
        // A mission under way, which can be cancelled or travelled to. The remaining time is
        // checked before the timer starts, so one that has already run out closes at once without
        // waiting for a frame.
        case 2: {
            show(mCloseMenuItem, true);
            show(mCancelMenuItem, true);
            show(mGetPrizeMenuItem, false);
            show(mQianWangMenuItem, true);
            show(mGetMissionMenuItem, false);
            if (mTimeTypeLabelTTF) mTimeTypeLabelTTF->setString(_("missionRestTime"));
            const double left = timeLeft();
            if (left <= 0) {
                if (mRestTimeLabelTTF) mRestTimeLabelTTF->setString(_("missionTimeOut"));
                enable(mQianWangMenuItem, false);
                enable(mCancelMenuItem, false);
                return closeSelf();
            }
            if (mRestTimeLabelTTF) mRestTimeLabelTTF->setString(TimeUtils::getRestCountTimeString(left));
            countDown();
            // Set again on each fill, so that the two items do not depend on what an earlier fill
            // left behind.
            enable(mQianWangMenuItem, true);
            enable(mCancelMenuItem, true);
            break;
        }
        // A finished mission whose prize waits. No time is written here: the first frame of
        // countDown fills the label, and at 0 the popup closes although the prize was not claimed.
        case 3:
            show(mCancelMenuItem, false);
            show(mGetPrizeMenuItem, true);
            show(mQianWangMenuItem, false);
            show(mGetMissionMenuItem, false);
            if (timeLeft() <= 0) return closeSelf();
            if (mRestTimeLabelTTF) mRestTimeLabelTTF->setColor(kGreen);
            countDown();
            break;
        default:
            // A state the popup has no buttons for keeps its close: the popup swallows every touch, and with no
            // button shown the player could never leave it.
            show(mCloseMenuItem, true);
            break;
    }
    // Reached only by a popup that stays open, since the branches that close it return before this
    // point.
    showPrize(mMissionNode, mission.missionId);
}

void AllianceMissionTipLayer::close(engine::Node*) {
    closeSelf();
}

void AllianceMissionTipLayer::getMission(engine::Node*) {
    // The popup stays as it is until a reply comes; onBack662 then refills it, and the state in
    // the map decides which buttons appear.
    send<CCmd662>(mId);
}

void AllianceMissionTipLayer::getPrize(engine::Node*) {
    // The id is copied because closeSelf may destroy the popup, after which mId must not be read.
    const uint32_t id = mId;
    closeSelf();
    send<CCmd663>(id);
}

void AllianceMissionTipLayer::cancelMission(engine::Node*) {
    // The box is this popup's: it goes with it, and its confirm asks only while the popup is there.
    pointConfirm(::confirm(*this, kCancelTip, {}, {}).get(), *this,
                 [this](engine::Node* button) { onCancelMission(button); });
}

void AllianceMissionTipLayer::onCancelMission(engine::Node* button) {
    // Only the box goes now. The popup itself waits for onBack664, so it stays open if that reply
    // never comes.
    removeBox(button);
    send<CCmd664>(mId);
}

void AllianceMissionTipLayer::qianwang(engine::Node*) {
    const auto& missions = player().getPlayerMissionAllianceMap();
    const auto found = missions.find(mId);
    // The destination depends on the first progress entry, so before that has arrived the button
    // does nothing.
    if (found == missions.end() || found->second.missionProcessRow.empty()) return;
    const tables::baseMission& row = missionRow(found->second.missionId);
    if (row.icon == 2) {
        SceneManager::sharedSceneManager().pushScene(90, true);
        return;
    }
    const auto& map =
        tables::BaseMap::sharedBaseMap().getBaseMapById(found->second.missionProcessRow.front().processParam);
    // The chapter and map are stored on the player before the scene is pushed, so that they are
    // already in place when it starts.
    player().setChapterIdSelected(static_cast<uint16_t>(map.chapterId));
    player().setMissionIdMapIdSelected(static_cast<uint16_t>(map.mapId));
    SceneManager::sharedSceneManager().pushScene(60, true);
}

void AllianceMissionTipLayer::onBack660(const SCmd660&) {
    // The mission may be missing from the new list; initData then finds no entry and closes the
    // popup.
    initData(mId);
}
void AllianceMissionTipLayer::onBack662(const SCmd662&) {
    initData(mId);
}
void AllianceMissionTipLayer::onBack664(const SCmd664&) {
    closeSelf();
}
void AllianceMissionTipLayer::onBack666(const SCmd666&) {
    initData(mId);
}

// ---- a row ----

engine::Ref<AllianceMissionNode> AllianceMissionNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceMissionNode>("AllianceMissionNode.ccbi", parent, add);
}

void AllianceMissionNode::parts(LayoutParts& parts) {
    parts.member("mAllianceMoney", mAllianceMoney);
    parts.member("mPlayerName", mPlayerName);
    parts.member("mPrize", mPrize);
    parts.member("mMissionSprite", mMissionSprite);
    parts.timeline("left");
    parts.timeline("right");
    // Tags 10 and 11 sit under the child tagged 1, which initData hands to showPrize as the
    // holder.
    parts.child<engine::Sprite>("", {1, 10});
    parts.child<engine::Label>("", {1, 11});
}

void AllianceMissionNode::initData(uint32_t id) {
    mId = id;
    const auto& missions = player().getPlayerMissionAllianceMap();
    const auto found = missions.find(id);
    // A mission that left the map after the ids were gathered leaves the row as its layout made
    // it.
    if (found == missions.end()) return;
    const uint32_t missionId = found->second.missionId;
    const bool punishing = bounty::isPunishing(missionId);
    if (mMissionSprite) mMissionSprite->initWithSpriteFrameName(punishing ? kPunishingFrame : kKindlyFrame);
    run(punishing ? "left" : "right");
    showPrize(childByTag(1), missionId);
    if (mPlayerName) mPlayerName->setString(found->second.publisherName);
}

// ---- the list ----

engine::Ref<AllianceMissionTableViewDelegate> AllianceMissionTableViewDelegate::create() {
    return engine::make<AllianceMissionTableViewDelegate>();
}

AllianceMissionTableViewDelegate::AllianceMissionTableViewDelegate() {
    // Gathers the ids before any table exists, so the first reload already has its rows. The empty
    // label is not made yet either, which is why initTableViewData tests it. Creating the list can
    // also open the popup, if the player holds a mission.
    initTableViewData();
}

void AllianceMissionTableViewDelegate::initTableViewData() {
    Player& p = player();
    const uint32_t own = p.getMissionAllianceId();
    // The held id is kept only while the map still has that mission; otherwise it is reset to 0.
    // The id passed to listedMissions below is therefore either 0 or one found in the map.
    if (own != 0 && p.getPlayerMissionAllianceMap().contains(own)) {
        AllianceMissionTipLayer::openFor(own);
    } else {
        p.setMissionAllianceId(0);
    }
    mIds = bounty::listedMissions(p.getMissionAllianceId(), p.getPlayerRole().playerId);
    if (mEmptyLabel) mEmptyLabel->setVisible(mIds.empty());
}

void AllianceMissionTableViewDelegate::initTableView(engine::Size size) {
    mSize = size;
    setContentSize(size);
    mTable = makeList(*this, {.count = [this] { return static_cast<int>(mIds.size()); },
                              .cellSize = {size.width, kRowHeight},
                              .fill =
                                  [this](engine::TableViewCell& cell, int row) {
                                      // Cells are used again for other rows while scrolling, so
                                      // the old node goes first; without this, rows would pile up
                                      // in one cell.
                                      cell.removeAllChildren();
                                      if (auto node = AllianceMissionNode::createSelf(&cell, true))
                                          node->initData(mIds[static_cast<size_t>(row)]);
                                  },
                              .tapped = [this](int row) { tapped(row); },
                              .newCell = [] { return AllianceMissionTableViewCell::create(); },
                              .touchPriority = kListPriority});
    mTable->reload();
    // Made only once, even if the table is built again. The line after it sets the visibility for
    // the first time, because the constructor ran before there was a label.
    if (!mEmptyLabel) {
        mEmptyLabel = engine::Label::create("  大侠，当前宗派暂无悬赏任务，快去通知宗派的成员来此发布吧！   ", "", 16,
                                            {size.width * 0.8f, size.height * 0.2f});
        mEmptyLabel->setPosition(size.width / 2, size.height / 2);
        addChild(mEmptyLabel, 1);
    }
    mEmptyLabel->setVisible(mIds.empty());
}

void AllianceMissionTableViewDelegate::tapped(int row) {
    buttonSound();
    // The row is checked against the present ids, and the mission is then looked up again, since
    // the map can change without the list being rebuilt.
    if (row < 0 || static_cast<size_t>(row) >= mIds.size()) return;
    const uint32_t id = mIds[static_cast<size_t>(row)];
    const auto& missions = player().getPlayerMissionAllianceMap();
    const auto found = missions.find(id);
    if (found == missions.end()) return;
    // A player's own publication brings up a tip instead of the popup, so it cannot be taken from
    // here.
    if (found->second.publisherId == player().getPlayerRole().playerId) {
        messageBox(AllianceMissionLayer::kOwnMissionTip);
        return;
    }
    AllianceMissionTipLayer::openFor(id);
}

void AllianceMissionTableViewDelegate::onEnter() {
    Staged::onEnter();
    // The table must already exist here, which is why the hall calls initTableView before it adds
    // the list.
    holdPriority(stage(), mTable.get(), kListPriority, 1);
    stage().observe(&AllianceMissionTableViewDelegate::onBack660, this);
    stage().observe(&AllianceMissionTableViewDelegate::onBack665, this);
}

void AllianceMissionTableViewDelegate::onBack660(const SCmd660&) {
    // The ids are rebuilt before the reload, because the table's count and fill read them. The
    // notification comes last and lets the hall bring its badges up to date.
    initTableViewData();
    if (mTable) mTable->reload();
    engine::post(kCheckCount);
}

void AllianceMissionTableViewDelegate::onBack665(const SCmd665&) {
    // onBack660 does not read its message, so an empty one is enough to run the same refresh.
    onBack660(SCmd660{});
}

// ---- the hall ----

engine::Ref<AllianceMissionLayer> AllianceMissionLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceMissionLayer>("AllianceMissionLayer.ccbi", parent, add);
}

void AllianceMissionLayer::parts(LayoutParts& parts) {
    parts.member("mTopNode", mTopNode);
    parts.member("mAllianceMoneyLabelTTF", mAllianceMoneyLabelTTF);
    parts.member("mMoneyLabelTTF", mMoneyLabelTTF);
    parts.member("mNeedMoneyLabelTTF", mNeedMoneyLabelTTF);
    parts.member("mNumLeft", mNumLeft);
    parts.member("mPropNum", mPropNum);
    parts.member("mMenu", mMenu);
    parts.member("mPublishMenu", mPublishMenu);
    parts.member("mPublishMenuItem", mPublishMenuItem);
    parts.member("mContextNode", mContextNode);
    parts.member("mPublishNode", mPublishNode);
    parts.handler("back", &AllianceMissionLayer::back);
    parts.handler("publish", &AllianceMissionLayer::publish);
    parts.handler("missions", &AllianceMissionLayer::missions);
    parts.handler("history", &AllianceMissionLayer::history);
    parts.handler("publishMission", &AllianceMissionLayer::publishMission);
    parts.handler("onPublishBtn", &AllianceMissionLayer::onPublishBtn);
    for (const int tag : {1, 2, 3}) parts.child("mMenu", {tag});
    for (const int s : {1, 2}) {
        parts.child<engine::TouchNode>("mPublishNode", {s, kSlotControl});
        parts.child("mPublishNode", {s, kSlotMark});
        parts.child<engine::Label>("mPublishNode", {s, kSlotPrize});
    }
}

engine::Node* AllianceMissionLayer::slot(int tag) const {
    return mPublishNode ? mPublishNode->childByTag(tag) : nullptr;
}

engine::Node* AllianceMissionLayer::tab(int tag) const {
    return mMenu ? mMenu->childByTag(tag) : nullptr;
}

uint32_t AllianceMissionLayer::slotMission(int tag) const {
    // Slot 1 has its own constant and any other tag falls to the second, so tag 2 gives
    // ALLIANCE_YANGSHAN_MISSION_ID.
    return static_cast<uint32_t>(constant(tag == 1 ? "ALLIANCE_CHENGE_MISSION_ID" : "ALLIANCE_YANGSHAN_MISSION_ID"));
}

void AllianceMissionLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (mTopNode) mTopNode->initData(static_cast<uint16_t>(constant("ALLIANCE_ZHISHITANG_BUILDER_ID")));
    // Without the first tab there are no badges and no marker at all, so checkCount, moveMarker
    // and onBack667 test these members before using them.
    engine::Node* first = tab(kPublishTab);
    if (first) {
        const engine::Size size = first->contentSize();
        mPublishBadge = DotNumSprite::create(publicationsLeft(), "icon/bubble.png");
        // Four fifths along and up puts the badge near the upper right corner: on an item 100 by
        // 50 it sits at 80, 40. The second tab's badge uses the first tab's size too.
        mPublishBadge->setPosition(size.width * 0.8f, size.height * 0.8f);
        first->addChild(mPublishBadge, 0, kBadgeTag);
        if (engine::Node* second = tab(kMissionsTab)) {
            mMissionsBadge = DotNumSprite::create(0, "icon/bubble.png");
            mMissionsBadge->setVisible(false);
            mMissionsBadge->setPosition(size.width * 0.8f, size.height * 0.8f);
            second->addChild(mMissionsBadge, 0, kBadgeTag);
        }
        mMarker = engine::Sprite::create();
        mMarker->setAnchor({0.5f, 0.5f});
        mMarker->setScale(1.5f);
        mMarker->runAction(AnimationManager::sharedAnimationManager().getAni(kMarkerAnimation, true));
        mMarker->setPosition(size.width / 2, size.height / 2);
        // The marker starts on the publish tab. Its parent serves as the record of the chosen tab,
        // which onBack667 reads later.
        first->addChild(mMarker);
    }
    onFreshResouce();
}

void AllianceMissionLayer::onFreshResouce() {
    const auto& resources = player().getPlayerResource();
    if (mMoneyLabelTTF)
        mMoneyLabelTTF->setString(formatText("%llu", static_cast<unsigned long long>(resources.silver)));
    if (mAllianceMoneyLabelTTF)
        mAllianceMoneyLabelTTF->setString(formatText("%lu", static_cast<unsigned long>(resources.allianceMoney)));
}

void AllianceMissionLayer::onEnter() {
    Screen::onEnter();
    stage().modal(kTouchPriority, {mMenu, mPublishMenu}, kLeftPriority);
    // Slot 2's control rests at 1 when the hall leaves; slot 1's keeps the hall's priority.
    if (engine::Node* first = slot(1)) {
        if (auto* control = first->childByTag<engine::TouchNode>(kSlotControl))
            control->setTouchPriority(kTouchPriority - 1);
    }
    if (engine::Node* second = slot(2))
        holdPriority(stage(), second->childByTag<engine::TouchNode>(kSlotControl), kTouchPriority - 1, 1);
    stage().observe(&AllianceMissionLayer::onBack667, this);
    stage().observe("-240", [this] { initNum(); });
    stage().observe("-260", [this] { initNum(); });
    stage().observe(&AllianceMissionLayer::onBack661, this);
    stage().observe(kCheckCount, [this] { checkCount(); });
    stage().observe("-120", [this] { onFreshResouce(); });
    // The missions are asked for only when the player has none stored; otherwise the hall opens
    // with what is in the map.
    if (player().getPlayerMissionAllianceMap().empty()) CCmd660{}.execute();
    initPublishNode();
}

void AllianceMissionLayer::onEnterFinished() {
    Screen::onEnterFinished();
    if (EnterHelper::getArgForNodeName(bounty::kHallArg) == kMissionsTab) {
        // The tab item is passed as sender, as a press would do, so the marker moves along. The
        // argument is then reset so that a later entry does not jump to this tab again.
        missions(tab(kMissionsTab));
        EnterHelper::resetArgName(bounty::kHallArg);
    }
    checkCount();
}

void AllianceMissionLayer::initPublishNode() {
    // Runs on each entry, so a choice made earlier falls back to slot 1. Marks and price follow
    // from that: only slot 1 is marked, and the price is read after mSlot is set.
    mSlot = 1;
    for (const int s : {1, 2}) {
        engine::Node* panel = slot(s);
        if (!panel) continue;
        if (auto* prize = panel->childByTag<engine::Label>(kSlotPrize))
            prize->setString(formatText(
                "%d", bounty::configAmount(missionRow(slotMission(s)).missionConfig, "publisher_prize", "am")));
        if (engine::Node* mark = panel->childByTag(kSlotMark)) mark->setVisible(s == 1);
    }
    if (mNeedMoneyLabelTTF)
        mNeedMoneyLabelTTF->setString(formatText(
            "%d", bounty::configAmount(missionRow(slotMission(mSlot)).missionConfig, "publisher_need", "m")));
    initNum();
}

void AllianceMissionLayer::initNum() {
    if (mNumLeft) mNumLeft->setString(formatText("%d", publicationsLeft()));
    if (mPropNum) mPropNum->setString(formatText("%d", player().getPlayerPropNum(kShownProp)));
}

void AllianceMissionLayer::checkCount() {
    if (mPublishBadge) mPublishBadge->setNum(publicationsLeft());
    if (mMissionsBadge) mMissionsBadge->setNum(bounty::openMissions(player().getPlayerRole().playerId));
}

void AllianceMissionLayer::onPublishBtn(engine::Node* sender) {
    buttonSound();
    // Both marks go off before the new one comes on, so at most one slot looks chosen.
    for (const int s : {1, 2}) {
        if (engine::Node* panel = slot(s))
            if (engine::Node* mark = panel->childByTag(kSlotMark)) mark->setVisible(false);
    }
    if (!sender || !sender->parent()) return;
    // The control lies directly inside its slot's panel, so the parent's tag is the slot number: a
    // press on the control in panel 2 sets mSlot to 2, and price and mark follow it.
    mSlot = static_cast<uint8_t>(sender->parent()->tag());
    if (mNeedMoneyLabelTTF)
        mNeedMoneyLabelTTF->setString(formatText(
            "%d", bounty::configAmount(missionRow(slotMission(mSlot)).missionConfig, "publisher_need", "m")));
    if (engine::Node* panel = slot(mSlot))
        if (engine::Node* mark = panel->childByTag(kSlotMark)) mark->setVisible(true);
}

void AllianceMissionLayer::publishMission(engine::Node*) {
    buttonSound();
    const tables::baseMission& row = missionRow(slotMission(mSlot));
    // Kept from the moment the box opens, so the confirmation sends the quality the player was
    // asked about and does not look at the slot again.
    mQuality = row.value16;
    // With none left the box still sends: the server is the one to refuse.
    const auto box =
        publicationsLeft() < 1
            ? ::confirm(*this, kNoneLeftTip, {}, {})
            : ::confirm(*this, kPublishTip, {bounty::configAmount(row.missionConfig, "publisher_need", "m")}, {});
    pointConfirm(box.get(), *this, [this](engine::Node* button) { publishCallBack(button); });
}

void AllianceMissionLayer::publishCallBack(engine::Node* button) {
    buttonSound();
    CCmd661 request;
    request.missionQuality = mQuality;
    // Goes through sendRequest where the other requests here call execute; onBack661 then asks
    // refusedSinceRequest before it reports success.
    sendRequest(request);
    removeBox(button);
}

void AllianceMissionLayer::onBack661(const SCmd661&) {
    // A publication the server turned down has had its own error box: no word of success after it.
    if (refusedSinceRequest()) return;
    messageBox(kPublishedTip);
}

void AllianceMissionLayer::moveMarker(engine::Node* item) {
    // With no item to go to, the marker stays where it is. Otherwise it leaves its old parent
    // first and is centred anew, since the items may differ in size.
    if (!mMarker || !item) return;
    mMarker->removeFromParent(false);
    item->addChild(mMarker);
    mMarker->setPosition(item->contentSize().width / 2, item->contentSize().height / 2);
}

void AllianceMissionLayer::publish(engine::Node* sender) {
    buttonSound();
    // The publish panel is only hidden and shown, so its labels and chosen slot survive a change
    // of tab. The other two tabs build their content under mContextNode and throw it away.
    if (mPublishNode) mPublishNode->setVisible(true);
    if (mContextNode && !mContextNode->childByTag(kPublishTab)) {
        mContextNode->removeAllChildren();
        moveMarker(sender);
    }
}

void AllianceMissionLayer::missions(engine::Node* sender) {
    buttonSound();
    if (mPublishNode) mPublishNode->setVisible(false);
    // Pressing the tab again while the list is there keeps it, along with its scroll position,
    // instead of building a new one.
    if (!mContextNode || mContextNode->childByTag(kListTag)) return;
    mContextNode->removeAllChildren();
    auto list = AllianceMissionTableViewDelegate::create();
    list->initTableView(mContextNode->contentSize());
    mContextNode->addChild(list, 0, kListTag);
    moveMarker(sender);
}

void AllianceMissionLayer::history(engine::Node* sender) {
    buttonSound();
    if (mPublishNode) mPublishNode->setVisible(false);
    if (mContextNode) mContextNode->removeAllChildren();
    // The marker moves before the request goes out, because onBack667 drops a reply unless the
    // marker sits on the history tab. Each press clears the old content and asks again.
    moveMarker(sender);
    CCmd667{}.execute();
}

void AllianceMissionLayer::back(engine::Node*) {
    removeFromParent();
}

void AllianceMissionLayer::onBack667(const SCmd667& message) {
    // The history belongs to its own tab: a reply that comes after the player moved on shows nothing.
    if (!mContextNode || !mMarker || mMarker->parent() != tab(kHistoryTab)) return;
    // Two quick presses can bring two replies; the earlier scroll view is removed so that they do
    // not lie on top of each other.
    mContextNode->removeChildByTag(kHistoryTag);
    const engine::Size win = engine::winSize();
    auto container = engine::make<engine::Layer>();
    float y = 0;
    // Rows are stacked from the bottom up, so the walk runs backwards and the first notice ends on
    // top. With heights 30 for the first and 20 for the last, the last is placed at 20 and the
    // first at 50, each hanging down from its position, and y ends at 50 as the content height.
    for (auto notice = message.noticeTplRow.rbegin(); notice != message.noticeTplRow.rend(); ++notice) {
        std::vector<std::string> params;
        for (const std::string& param : notice->noticeParamRow) params.push_back(escapeMarkup(param));
        auto label = RichLabel::createWithSize(250, 10, kWhite, 14);
        label->appendChild(notice->prefixText + Player::getNoticeMsg(notice->noticeTplId, params));
        const float height = label->getRealHeight();
        label->setPosition(5, y + height);
        container->addChild(label);
        y += height;
    }
    const engine::Size view{win.width * 0.8f, win.height * 0.63f};
    container->setContentSize({view.width, y});
    auto scroll = engine::ScrollView::create(view, container);
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setTouchPriority(-1000);
    // Opens the view at the top of the content. At a content height of 500 and a view of 300 the
    // offset is -200; content of only 100 gives +200, which lifts the short text to the upper
    // edge.
    scroll->setContentOffset({0, -(y - view.height)}, false);
    scroll->setPosition(win.width * 0.1f, 0);
    mContextNode->addChild(scroll, 0, kHistoryTag);
}

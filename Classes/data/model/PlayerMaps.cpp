// Maps and missions: the opened maps, the map selection, main-line, daily and alliance-task missions, goals and the
// fight report.
#include "data/model/Player.h"
#include "data/tables/Tables.h"

namespace {

/// Maps from this id on are of other kinds; they are kept but never become the opened map.
constexpr uint16_t kFirstOtherMap = 5000;
/// An elite map: its opening lights the elite-prize badge.
constexpr uint8_t kEliteMapType = 4;
// The type and id of the notice that mapOpen adds for an elite map.
constexpr uint16_t kEliteNotice = 12;
constexpr uint32_t kEliteFunc = 65;
/// While this main-line mission is selected the story shows the new scene itself.
constexpr uint32_t kSceneStoryMission = 1170;
// The missionState that counts as done, both for the completion event and for the flag of a newly
// opened map.
constexpr uint8_t kMissionDone = 3;
/// A full set of daily missions; any other count updates the known ones.
constexpr size_t kDailyMissionSet = 3;

}  // namespace

void Player::observeMaps() {
    mObservers.add(this, &Player::mapOpen);
    mObservers.add(this, &Player::mission);
    mObservers.add(this, &Player::goal);
    mObservers.add(this, &Player::fightReport);
    mObservers.add(this, &Player::missionDay);
}

// Starts from defaults and copies back what has to survive. The opened map and its chapter are not
// among it, so they return to the first ones and the next map message raises them again.
void Player::resetMaps() {
    PlayerMapState fresh;
    fresh.mPlayerCurMissionDay = mPlayerCurMissionDay;
    // Zero stands for no current daily mission; the record's other fields are kept.
    fresh.mPlayerCurMissionDay.missionId = 0;
    fresh.mMapIdOpenPassFlag = mMapIdOpenPassFlag;
    fresh.mSectionIdSelected = mSectionIdSelected;
    fresh.mMapItemOrderSelected = mMapItemOrderSelected;
    fresh.mFightReportInfo = mFightReportInfo;
    fresh.mCurFightStepInfo = mCurFightStepInfo;
    fresh.mFightStepState = mFightStepState;
    fresh.mRoundWinGroup = mRoundWinGroup;
    fresh.mCurFightEffectSoundName = mCurFightEffectSoundName;
    fresh.mNewMainMissionDone = mNewMainMissionDone;
    static_cast<PlayerMapState&>(*this) = std::move(fresh);
}

void Player::mapOpen(const SCmd190* message) {
    if (!message || message->playerMapRow.empty()) return;
    auto& maps = tables::BaseMap::sharedBaseMap();
    // Read before the loop fills the map, so the first list after a reset lights no badge for
    // elite maps the player already had.
    const bool hadMaps = !mPlayerMapMap.empty();
    for (const playerMap& row : message->playerMapRow) {
        mPlayerMapMap.insert_or_assign(row.mapId, row);
        if (hadMaps && maps.getBaseMapById(row.mapId).mapTypeId == kEliteMapType) {
            addPlayerNotifyMessage({kEliteNotice, kEliteFunc, "", 10});
            engine::post(playerevent::kUpdateNotifyMsg);
        }
        // The opened map only moves forward. Starting at 1110, rows 1120, 5010 and 1115 leave it
        // at 1120: 5010 is of another kind and 1115 is lower, yet all three are stored.
        if (mMapIdOpen < row.mapId && row.mapId < kFirstOtherMap) {
            mMapIdOpen = row.mapId;
            mSectionIdSelected = row.mapId;
            mMapItemOrderSelected = row.mapItemOrder;
        }
    }
    const tables::baseMap& opened = maps.getBaseMapById(mMapIdOpen);
    if (opened.newSceneFlag == 1 && mMissionIdMainSelected != kSceneStoryMission)
        engine::post(playerevent::kNewMapSceneOpen, int(opened.chapterId));
    mChapterIdSelected = opened.chapterId;
    const auto own = mPlayerMapMap.find(mMapIdOpen);
    const size_t items = tables::BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(mMapIdOpen).size();
    // Passed means the stored item order has reached the number of the map's items: with 8 items,
    // order 8 passes and order 7 does not. A map the player has no row for is not passed.
    mMapIdOpenPassFlag = own != mPlayerMapMap.end() && own->second.mapItemOrder == items;
}

void Player::mission(const SCmd200* message) {
    if (!message) return;
    // Cleared for each message, so the flag speaks only of the latest one.
    mNewMainMissionDone = false;
    auto& missions = tables::BaseMission::sharedBaseMission();
    for (const playerMission& row : message->playerMissionRow) {
        const auto known = mPlayerMissionMap.find(row.playerMissionId);
        // The old state has to be read before the insert overwrites it. An unknown mission counts
        // as state 0, so one that arrives already done is reported as well.
        const uint8_t before = known == mPlayerMissionMap.end() ? 0 : known->second.missionState;
        mPlayerMissionMap.insert_or_assign(row.playerMissionId, row);
        // Fires on the change alone: 2 to 3 posts the event, 3 sent again does not.
        if (row.missionState != before && row.missionState == kMissionDone) {
            engine::post(playerevent::kMissionOk);
            mMissionAutoShow = true;
        }
        const tables::baseMission& base = missions.getBaseMissionById(row.missionId);
        if (base.missionType == "main") {
            // With several main-line rows in one message, the last becomes the selected one.
            mMissionIdMainSelected = row.missionId;
            mMissionMainPlayerMissionIdSelected = row.playerMissionId;
            // Tests the state and not a change, so a done mission sent again sets the flag again.
            if (base.mapIdOpenOther != 0 && row.missionState == kMissionDone) {
                mNewMainMissionDone = true;
                engine::post(playerevent::kUpdateNotifyMsg);
            }
        }
        if (base.missionType == "alliacne") mMissionAllianceId = row.playerMissionId;
    }
}

void Player::goal(const SCmd400* message) {
    if (!message) return;
    // A goal with a known goalId is replaced where it stands, a new one goes to the end, and goals
    // not named stay.
    for (const playerGoal& row : message->playerGoalRow)
        model::replaceOrAppend(mPlayerGoalRow, row,
                               [](const playerGoal& a, const playerGoal& b) { return a.goalId == b.goalId; });
}

void Player::fightReport(const SCmd500* message) {
    if (!message) return;
    mFightReportInfo = *message;
    // Both indexes are rebuilt, so no fighter of an earlier report remains. Within a group the
    // fighters keep the order of the message.
    mFighterMap.clear();
    mFighterGroupMap.clear();
    for (const fighter& one : message->fighterRow) {
        mFighterMap.insert_or_assign(one.fighterId, one);
        mFighterGroupMap[one.groupId].push_back(one);
    }
}

void Player::missionDay(const SCmd590* message) {
    if (!message) return;
    // Three rows start a new set, so the old one goes first. A single row updates its entry and
    // leaves the other two alone.
    if (message->playerMissionDayRow.size() == kDailyMissionSet) mPlayerMissionDayMap.clear();
    model::storeEach(mPlayerMissionDayMap, message->playerMissionDayRow,
                     [](const playerMissionDay& m) { return m.playerMissionDayId; });
    // Reset first, so that no mission is current when the loop finds none in a fitting state.
    mPlayerCurMissionDay.missionId = 0;
    for (const auto& [id, day] : mPlayerMissionDayMap) {
        // The map runs by ascending id and the last match wins: id 4 in state 3 and id 9 in state
        // 2 make 9 the current one.
        if (day.missionState >= 2 && day.missionState <= 4) mPlayerCurMissionDay = day;
    }
}

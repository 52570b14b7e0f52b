/*
 * Keeps the player's alliance war state by copying each server message into member fields that
 * screens read through the getters. The war list from message 680 is the base: its first row gives
 * the state and tells whether the player's alliance declared, and that decides which side counts
 * as self and which camp is view 1. Members are sorted into camps only while a war is held, so the
 * war list has to arrive before them. An empty war list wipes the war's data. Handlers ignore a
 * null message.
 */
#include "data/model/AllianceWarData.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "engine/base/Shared.h"
#include "net/protocol/requests/War.h"
#include "services/queue/MTNotificationQueue.h"

namespace {

const playerRole& role() {
    return Player::sharedPlayer()->getPlayerRole();
}

}  // namespace

AllianceWarData* AllianceWarData::getIntance() {
    return &engine::shared<AllianceWarData>();
}

void AllianceWarData::purge() {
    engine::purgeShared<AllianceWarData>();
}

void AllianceWarData::init() {
    mObservers.add(this, &AllianceWarData::onWars);
    mObservers.add(this, &AllianceWarData::onChallengeable);
    mObservers.add(this, &AllianceWarData::onEnemies);
    mObservers.add(this, &AllianceWarData::onMembers);
    mObservers.add(this, &AllianceWarData::onScoreRank);
    mObservers.add(this, &AllianceWarData::onDoors);
    mObservers.add(this, &AllianceWarData::onRecordDetail);
    mObservers.add(kAllianceWarSendCmd, this, &AllianceWarData::sendCmd);
}

int AllianceWarData::getWarState() const {
    return mAllianceBattleRow.empty() ? kNoWar : mAllianceBattleRow.front().allianceBattleState;
}

bool AllianceWarData::playerDeclared() const {
    return !mAllianceBattleRow.empty() && role().allianceId == mAllianceBattleRow.front().allianceId;
}

// Camp ids are 1 and 2, so 3 - view swaps them: for the challenged alliance, view 1 gives camp 2
// and view 2 gives camp 1. onMembers sorts by the same rule, so keep the two in step.
int AllianceWarData::getWarCampId(int view) const {
    if (mAllianceBattleRow.empty() || (view != 1 && view != 2)) return 0;
    if (playerDeclared()) return view;
    return 3 - view;
}

// Durability lost over the listed doors: full values from the table less what remains. Doors of
// 100 and 80 that now hold 60 and 80 give 180 - 140 = 40.
int AllianceWarData::breakValue(const DoorMap& doors) {
    int64_t full = 0;
    for (const auto& [doorId, door] : doors)
        full += tables::BaseAllianceDoor::sharedBaseAllianceDoor().getBaseAllianceDoorById(doorId).durability;
    return static_cast<int>(full - durability(doors));
}

int AllianceWarData::durability(const DoorMap& doors) {
    int sum = 0;
    for (const auto& [doorId, door] : doors) sum += door.doorDurability;
    return sum;
}

// The map is ordered by door id, so this is the lowest-numbered door still standing. 0 means that
// no doors are known or that all are down.
int AllianceWarData::fightingDoor(const DoorMap& doors) {
    for (const auto& [doorId, door] : doors) {
        if (door.doorDurability != 0) return doorId;
    }
    return 0;
}

int AllianceWarData::playerSocer() const {
    const auto found = mAllianceBattleMemberMap.find(role().playerId);
    return found == mAllianceBattleMemberMap.end() ? 0 : static_cast<int>(found->second.score);
}

// Indexing adds an empty record when the current id has none, as with id 0 after a reset, so the
// reference is always usable.
allianceBattleRecordDetail& AllianceWarData::getCurAllianceBattleRecordDetail() {
    return mAllianceBattleRecordDetailMap[mCurAllianceBattleRecordDetailId];
}

// Score ranking lists and record details are left alone; the former have their own reset, and the
// latter are static and outlive the model.
void AllianceWarData::resetAllianceWarData() {
    mCampId = 0;
    mCurAllianceBattleRecordDetailId = 0;
    mPlayerAllianceScoreRank.playerId = 0;
    mRestTimeHelperMap.clear();
    mAllianceBattleRow.clear();
    mAllianceInfoBattleRow.clear();
    mAllianceIdEnemyRow.clear();
    mAllianceBattleDoorRow.clear();
    mAllianceBattleDoorSelfMap.clear();
    mAllianceBattleDoorOtherMap.clear();
    mAllianceBattleMemberMap.clear();
    mAllianceBattleMemberCampSelfMap.clear();
    mAllianceBattleMemberCampOtherMap.clear();
    mAllianceInfoBattleSelf = {};
    mAllianceInfoBattleOther = {};
}

void AllianceWarData::resetAllianceWarScoreData() {
    mAllianceScoreRankRow.clear();
    mAllianceScoreRankMap.clear();
}

void AllianceWarData::onWars(const SCmd680* message) {
    if (!message) return;
    // Read before the list is replaced, since the notifications below depend on the change of
    // state. A repeated empty list announces nothing, and the end is announced only on a step from
    // fighting to over.
    const int before = getWarState();
    mAllianceBattleRow = message->allianceBattleRow;
    auto& queue = MTNotificationQueue::sharedNotificationQueue();
    if (mAllianceBattleRow.empty()) {
        resetAllianceWarData();
        if (before != kNoWar) queue.postNotification(kAllianceWarClear);
        return;
    }
    const allianceBattle& war = mAllianceBattleRow.front();
    const uint32_t now = model::nowSeconds();
    mRestTimeHelperMap["protect"] = now;
    mRestTimeHelperMap["start"] = now;
    const bool declared = playerDeclared();
    mAllianceInfoBattleSelf = declared ? war.declarerInfo : war.challengedInfo;
    mAllianceInfoBattleOther = declared ? war.challengedInfo : war.declarerInfo;
    if (before == kFighting && war.allianceBattleState == kOver) queue.postNotification(kAllianceWarOver);
}

void AllianceWarData::onChallengeable(const SCmd681* message) {
    if (message) mAllianceInfoBattleRow = message->allianceInfoBattleRow;
}

void AllianceWarData::onEnemies(const SCmd682* message) {
    if (message) mAllianceIdEnemyRow = message->allianceIdEnemyRow;
}

void AllianceWarData::onMembers(const SCmd690* message) {
    if (!message) return;
    const playerRole& own = role();
    const bool war = !mAllianceBattleRow.empty();
    const bool declared = playerDeclared();
    for (const allianceBattleMember& member : message->allianceBattleMemberRow) {
        mAllianceBattleMemberMap.insert_or_assign(member.playerId, member);
        if (member.playerId == own.playerId) mCampId = member.campId;
        if (!war) continue;
        const std::string side = member.allianceId == own.allianceId ? "self" : "other";
        // True when the member's camp is the one shown as view 1. With a challenged alliance,
        // declared is false, so a member of camp 2 gives false == false and goes to the first map.
        const bool viewOne = (member.campId == 1) == declared;
        CampMap& joined = viewOne ? mAllianceBattleMemberCampSelfMap : mAllianceBattleMemberCampOtherMap;
        CampMap& left = viewOne ? mAllianceBattleMemberCampOtherMap : mAllianceBattleMemberCampSelfMap;
        joined[side].insert(member.playerId);
        // A member who changed camp must leave the old set, or both views would list the player.
        if (auto found = left.find(side); found != left.end()) found->second.erase(member.playerId);
    }
}

void AllianceWarData::onScoreRank(const SCmd694* message) {
    if (!message) return;
    mAllianceScoreRankRow = message->allianceScoreRankRow;
    mAllianceScoreRankMap.clear();
    const uint32_t own = role().playerId;
    for (const allianceScoreRank& rank : mAllianceScoreRankRow) {
        mAllianceScoreRankMap.insert_or_assign(rank.playerId, rank);
        if (rank.playerId == own) mPlayerAllianceScoreRank = rank;
    }
}

void AllianceWarData::onDoors(const SCmd700* message) {
    if (!message) return;
    mAllianceBattleDoorRow = message->allianceBattleDoorRow;
    const uint32_t own = role().allianceId;
    // Entries are merged by door id, so a door absent from this message keeps its last known
    // values until the war data is reset.
    for (const allianceBattleDoor& door : mAllianceBattleDoorRow)
        (door.allianceId == own ? mAllianceBattleDoorSelfMap : mAllianceBattleDoorOtherMap)
            .insert_or_assign(door.doorId, door);
}

void AllianceWarData::onRecordDetail(const SCmd711* message) {
    // The fight screens may announce this number with nothing to show.
    if (!message) return;
    // The cast stores only the record part of the message, under its own id, so earlier records
    // stay available.
    mAllianceBattleRecordDetailMap.insert_or_assign(message->allianceBattleRecordId,
                                                    static_cast<const allianceBattleRecordDetail&>(*message));
    mCurAllianceBattleRecordDetailId = message->allianceBattleRecordId;
}

void AllianceWarData::sendCmd() {
    CCmd700().execute();
    CCmd694().execute();
}

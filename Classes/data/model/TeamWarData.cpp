/*
 * Turns the team-war messages into one shared model that the rest of the program reads. `onBattle`
 * stores the battle id that `sendCmds` puts into its request for the dungeons. `onDungeons` then
 * settles which dungeon is being fought, and `onTeamsOffered` relies on that both to filter new
 * teams and to recognise the player's own, so dungeons should be handled before offers. Leaving or
 * losing the team goes through `leaveOwnTeam`.
 */
#include "data/model/TeamWarData.h"

#include <algorithm>

#include "engine/base/Shared.h"
#include "net/protocol/requests/War.h"
#include "services/queue/MTNotificationQueue.h"

namespace {

/// Dungeon states: 0 not yet open (the list stops after it), 3 done; any other is the one being fought.
constexpr uint8_t kFubenClosed = 0;
constexpr uint8_t kFubenDone = 3;

}  // namespace

TeamWarData* TeamWarData::getIntance() {
    return &engine::shared<TeamWarData>();
}

// Pointers obtained earlier from `getIntance` must not be used after this.
void TeamWarData::purge() {
    engine::purgeShared<TeamWarData>();
}

// The constructor only resets the data, so messages reach the model only once this has run.
void TeamWarData::init() {
    mObservers.add(this, &TeamWarData::onBattle);
    mObservers.add(this, &TeamWarData::onDungeons);
    mObservers.add(this, &TeamWarData::onOwnTeam);
    mObservers.add(this, &TeamWarData::onTeamsOffered);
    mObservers.add(this, &TeamWarData::onTeamsRemoved);
    mObservers.add(this, &TeamWarData::onMembers);
    mObservers.add(this, &TeamWarData::onMembersLeft);
    mObservers.add(kTeamWarSendCmd, this, &TeamWarData::sendCmds);
}

// The observers are not touched, so the model goes on receiving messages after a reset.
void TeamWarData::resetTeamWarData() {
    mTeamBattle.clear();
    mTeamFuben.teamFubenId = 0;
    mTeamFuben.fubenState = 0;
    mTeamFuben.teamId = 0;
    mTeamFubenIdRow.clear();
    mTeamFubenMap.clear();
    mTeamMemberRow.clear();
    mTeamInfoRow.clear();
    mTeamMemberMap.clear();
    mTeamInfoMap.clear();
    mTeamInfo.teamId = 0;
    mTeamInfo.leaderId = 0;
    mTeamInfo.extraValue = 0;
    mTeamInfo.teamFubenId = 0;
}

// `teamFubenId` and `extraValue` keep their values, as do the teams offered; a zero `teamId` is
// what says there is no team.
void TeamWarData::leaveOwnTeam() {
    mTeamInfo.teamId = 0;
    mTeamInfo.leaderId = 0;
    mTeamMemberRow.clear();
}

void TeamWarData::onBattle(const SCmd720* message) {
    if (!message) return;
    mTeamBattle = {message->teamBattleId, message->startTimeRest, message->endTimeRest, model::nowSeconds()};
}

void TeamWarData::onDungeons(const SCmd725* message) {
    if (!message) return;
    mTeamFubenIdRow.clear();
    for (const teamFuben& fuben : message->teamFubenRow) {
        mTeamFubenMap.insert_or_assign(fuben.teamFubenId, fuben);
        // If no dungeon in the message is being fought, the previous `mTeamFuben` stays; if
        // several are, the last one wins.
        if (fuben.fubenState != kFubenClosed && fuben.fubenState != kFubenDone) mTeamFuben = fuben;
    }
    // The row is rebuilt from the whole map, in id order, so a partial message still gives a full
    // list. The first closed dungeon is included before stopping: states 3, 1, 0, 0 for ids 1 to 4
    // give {1, 2, 3}.
    for (const auto& [id, fuben] : mTeamFubenMap) {
        mTeamFubenIdRow.push_back(id);
        if (fuben.fubenState == kFubenClosed) break;
    }
}

void TeamWarData::onOwnTeam(const SCmd730* message) {
    if (!message) return;
    if (message->teamInfoRow.empty())
        leaveOwnTeam();
    else
        mTeamInfo = message->teamInfoRow.front();
}

void TeamWarData::onTeamsOffered(const SCmd733* message) {
    if (!message) return;
    if (message->replaceFlag == 1) {
        mTeamInfoRow = message->teamInfoRecommendRow;
    } else {
        // Without the replace flag, a listed team is updated in place, while an unknown one is
        // added only if it belongs to the current dungeon.
        for (const teamInfo& team : message->teamInfoRecommendRow) {
            auto listed = std::find_if(mTeamInfoRow.begin(), mTeamInfoRow.end(),
                                       [&](const teamInfo& known) { return known.teamId == team.teamId; });
            if (listed != mTeamInfoRow.end())
                *listed = team;
            else if (team.teamFubenId == mTeamFuben.teamFubenId)
                mTeamInfoRow.push_back(team);
        }
    }
    // The player's own team is the listed one whose id its dungeon's record carries. Without a
    // match `mTeamInfo` is left alone.
    for (const teamInfo& team : mTeamInfoRow) {
        const auto fuben = mTeamFubenMap.find(team.teamFubenId);
        if (fuben != mTeamFubenMap.end() && fuben->second.teamId == team.teamId) {
            mTeamInfo = team;
            break;
        }
    }
}

void TeamWarData::onTeamsRemoved(const SCmd734* message) {
    if (!message) return;
    // Only noted here, so that the remaining ids are still removed from the list before the team
    // is dropped.
    bool ownRemoved = false;
    for (const uint32_t teamId : message->teamIdRemoveRow) {
        model::eraseFirst(mTeamInfoRow, [&](const teamInfo& team) { return team.teamId == teamId; });
        // Only a message that names the player's own team dissolves it; others leave it shown.
        if (teamId != 0 && teamId == mTeamInfo.teamId) ownRemoved = true;
    }
    if (!ownRemoved) return;
    leaveOwnTeam();
    // Scheduled after `leaveOwnTeam`, so listeners already find no team.
    mTimers.once(kTeamWarTeamJiesan, 0,
                 [] { MTNotificationQueue::sharedNotificationQueue().postNotification(kTeamWarTeamJiesan); });
}

void TeamWarData::onMembers(const SCmd740* message) {
    if (!message) return;
    if (message->replaceFlag == 1) {
        mTeamMemberRow = message->teamMemberRow;
        return;
    }
    // Members are matched by player id: with 5 and 8 stored, a message with 8 and 9 updates 8 and
    // appends 9.
    for (const teamMember& member : message->teamMemberRow)
        model::replaceOrAppend(mTeamMemberRow, member,
                               [](const teamMember& a, const teamMember& b) { return a.playerId == b.playerId; });
}

void TeamWarData::onMembersLeft(const SCmd741* message) {
    if (!message) return;
    for (const uint32_t playerId : message->playerIdRow)
        model::eraseFirst(mTeamMemberRow, [&](const teamMember& member) { return member.playerId == playerId; });
}

// Until `onBattle` has stored a battle, the id sent is 0.
void TeamWarData::sendCmds() {
    CCmd725 request;
    request.teamBattleId = mTeamBattle.teamBattleId;
    request.execute();
}

// The running copy of the team wars: the current battle, its dungeons, the player's own team and the teams offered.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/model/ModelStore.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Timers.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/TeamWar.h"

/// The current team battle; the screens subtract the seconds since `receiveTime` from the two countdowns.
struct teamBattle {
    uint8_t teamBattleId{};
    uint32_t startTimeRest{};
    uint32_t endTimeRest{};
    uint32_t receiveTime{};

    void clear() { *this = {}; }
    /// The battle has started.
    bool doing() const { return startTimeRest == 0; }
};

/// Announced, through the cross-thread queue one frame later, when the player's own team was dissolved.
inline constexpr const char* kTeamWarTeamJiesan = "TEAM_WAR_TEAM_JIESAN";
/// Asks the model to fetch the dungeons of the current battle.
inline constexpr const char* kTeamWarSendCmd = "TEAM_WAR_SEND_CMD";

class TeamWarData {
public:
    using FubenIdRow = std::vector<uint8_t>;
    using FubenMap = std::map<uint8_t, teamFuben>;
    using MemberRow = std::vector<teamMember>;
    using InfoRow = std::vector<teamInfo>;
    using MemberMap = std::map<uint32_t, teamMember>;
    using InfoMap = std::map<uint32_t, teamInfo>;

    TeamWarData() { resetTeamWarData(); }
    static TeamWarData* getIntance();
    /// Deletes the model with its observers; the next `getIntance` makes an empty one.
    static void purge();

    void init();
    uint8_t getTeamBattleId() const { return mTeamBattle.teamBattleId; }
    void resetTeamWarData();
    /// Asks for the dungeons of the current battle; it also runs on "TEAM_WAR_SEND_CMD".
    void sendCmds();
    void removeEventLister() { mObservers.clear(); }

    YAV_MODEL_FIELD(teamBattle, TeamBattle)
    YAV_MODEL_FIELD(FubenIdRow, TeamFubenIdRow)
    YAV_MODEL_FIELD(teamFuben, TeamFuben)
    YAV_MODEL_FIELD(FubenMap, TeamFubenMap)
    YAV_MODEL_FIELD(teamInfo, TeamInfo)
    YAV_MODEL_FIELD(MemberRow, TeamMemberRow)
    YAV_MODEL_FIELD(InfoRow, TeamInfoRow)
    YAV_MODEL_FIELD(MemberMap, TeamMemberMap)
    YAV_MODEL_FIELD(InfoMap, TeamInfoMap)

private:
    void onBattle(const SCmd720* message);
    void onDungeons(const SCmd725* message);
    void onOwnTeam(const SCmd730* message);
    void onTeamsOffered(const SCmd733* message);
    void onTeamsRemoved(const SCmd734* message);
    void onMembers(const SCmd740* message);
    void onMembersLeft(const SCmd741* message);
    /// The player has no team: no id, no leader, no members.
    void leaveOwnTeam();

    engine::Observers mObservers;
    engine::Timers mTimers;
};

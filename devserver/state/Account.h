// What the stand-in server keeps for one account: plain data, changed by the feature handlers under the world's lock.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Elite.h"
#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Friend.h"
#include "net/protocol/messages/Function.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Mail.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/TeamWar.h"
#include "net/protocol/messages/Town.h"
#include "net/protocol/messages/Travel.h"
#include "net/protocol/messages/Work.h"
#include "net/protocol/records/Rob.h"

namespace devserver {

/// A role's place in the arena: its rank (0 before its first visit), the made-up players it is offered, the fights
/// it was in, newest first, and the server time at which the next ranking prize is paid.
struct ArenaStanding {
    uint32_t rank = 0;
    std::vector<playerArena> rivals;
    std::vector<arenaRecord> history;
    int64_t prizeAt = 0;
};

/// The beauties' side of a role that no message carries whole: the catch candidates on offer and the server time at
/// which the next dance may begin.
struct BeautyStanding {
    std::vector<playerBeautyInfo> candidates;
    int64_t danceReadyAt = 0;
};

/// One activity as a role stands in it: the prize steps that message 411 lists (state 1 claimable, 2 claimed), the
/// server time from which the activity's own countdown runs, and whatever more the activity's feature keeps.
struct ActivityState {
    std::vector<activityPrize> steps;
    int64_t since = 0;

    /// The feature's own record of type `T`, made empty on first use; one type per activity.
    template <class T>
    T& more() {
        if (!mMore.has_value()) mMore = T{};
        return std::any_cast<T&>(mMore);
    }

private:
    std::any mMore;
};

// Robbing materials.
/// The players offered to rob of one material, made at a server time, and whether their chance was raised.
struct RobOffer {
    uint32_t propId = 0;
    std::vector<playerRecommend> targets;
    bool raised = false;
    int64_t madeAt = 0;
    uint32_t round = 0;  ///< the sets made so far, each the next three players
};

/// A role's state, held as the messages that carry it to the client, so that each part is said once.
struct Role {
    SCmd110 role;
    SCmd120 resources;
    SCmd150 attributes;
    SCmd130 skills;
    SCmd134 skillsInUse;
    SCmd140 beauties;
    SCmd145 beautiesOut;
    SCmd160 buffs;
    SCmd170 items;
    SCmd200 missions;
    SCmd210 tech;
    SCmd240 counters;
    SCmd250 cooldowns;
    SCmd260 props;
    SCmd390 functions;
    SCmd400 goals;
    SCmd410 activities;
    /// Each activity's own state, by activity id; see `activity`.
    std::map<uint16_t, ActivityState> activityStates;
    SCmd116 meditation;
    SCmd450 rewards;
    SCmd460 onlinePrize;
    SCmd470 travel;
    SCmd490 works;
    SCmd510 beautyRelations;
    SCmd590 dailyMissions;
    SCmd190 maps;
    SCmd610 mails;
    SCmd520 friends;
    SCmd524 enemies;
    /// The prizes of the mails with an attachment, by mail id.
    std::map<uint32_t, prizeInfo> mailPrizes;
    bool hasWeapon = false;
    /// Server time at which the online prize's countdown began.
    int64_t onlinePrizeSince = 0;
    /// Server time at which each running buff (by its type) ends.
    std::map<uint16_t, int64_t> buffEnds;
    /// Where the role stands on the town map; `mapId` 0 while it is on none.
    roleShortInfo town;
    /// The prize cards of the elite maps whose last monster is beaten, until they are collected.
    SCmd480 elitePrizes;
    /// Server time from which the daily missions can be refreshed for free.
    int64_t missionDayRefreshAt = 0;
    ArenaStanding arena;
    /// The reports of the role's fights, by report id, for watching them again.
    std::map<std::string, fightReportInfo> fightReports;
    /// The secret shop's offers (made at the first look), and how many selections it has made.
    SCmd310 secrets;
    uint32_t secretRounds = 0;
    /// The server day (`serverDay`) whose uses the daily counters hold; 0 before the clock first looked.
    int64_t countersDay = 0;

    /// The state of activity `activityId`, made empty on first use.
    ActivityState& activity(uint16_t activityId) { return activityStates[activityId]; }
    // Beauties.
    BeautyStanding beauty;
    // Robbing materials.
    RobOffer rob;
    // The work hall.
    /// Server time at which each work under way (by work id) is done.
    std::map<uint16_t, int64_t> workEnds;
    /// Server time until which the beauties' work is protected; 0 when it never was.
    int64_t workProtectedUntil = 0;
};

struct Account {
    std::string name;
    uint32_t playerId = 0;
    /// The key of the last login, as the server gave it (not URL-encoded); empty before the first.
    std::string key;
    std::optional<Role> role;
};

}  // namespace devserver

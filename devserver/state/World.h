// Every account the stand-in server knows, with the look-ups the handlers need. Not locked itself: the server runs
// one handler at a time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/state/Account.h"
#include "devserver/state/AllianceWars.h"
#include "devserver/state/TeamWar.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/records/Country.h"

namespace devserver {

/// The functions a veteran has open: every function of the sample pack.
inline constexpr uint16_t kAllFunctions[] = {1,  2,  3,  4,   12,  30,  31,  52,  60,  64,  65,  71,  74,  80,  81, 82,
                                             83, 84, 91, 135, 136, 139, 140, 151, 172, 201, 210, 232, 235, 240, 245};

/// The weapons a new role may choose from.
inline constexpr uint16_t kFirstWeapons[] = {1001, 1101, 1201};

/// An id made of a table id's digits followed by the player id's, as every per-player row is numbered.
uint64_t composedId(uint64_t tableId, uint32_t playerId);
/// A day as the activity screens show it, in the server's time zone (China's): "2026-12-29".
std::string dateText(int64_t seconds);

/// The countries a veteran may belong to, given in turn; a new role has none (0), and chooses.
inline constexpr uint8_t kVeteranCountries[] = {2, 3, 4, 5, 6, 7};

/// A role as role creation leaves it: the figure, the name, level 1, no weapon yet, no country.
Role newRole(uint32_t playerId, uint16_t figure, std::string name);
/// A role that has played for a long time: every function open and something in every list. Its activity runs
/// for a week from `now` (the server's seconds).
Role veteranRole(uint32_t playerId, std::string name, int64_t now);

/// The alliance every veteran belongs to.
inline constexpr uint32_t kVeteranAlliance = 1;

/// The made-up players: on the town map, in the veterans' friend and enemy lists, and partners of private chat.
/// None of them has an account or a connection.
inline constexpr uint32_t kFirstRival = 90001;

/// The message template whose title and content are "%s": its parameters are the mail's own texts. The client
/// fills every mail's texts from its template.
inline constexpr uint16_t kPlainMailTemplate = 1;

// ---- country ----
/// A country's building and who has donated to it: the players with an account by player id, and the made-up
/// donors by name.
struct CountryState {
    countryBuild building;
    std::map<uint32_t, uint32_t> donated;
    std::map<std::string, uint32_t> madeUpDonated;
};
// ---- end country ----
// ---- alliance ----
/// A made-up member of an alliance: no account, no connection.
struct MadeUpMember {
    uint32_t playerId = 0;
    std::string roleName;
    uint16_t level = 0;
    uint16_t npcId = 0;
    uint8_t post = 4;
    uint32_t contribution = 0;
    uint32_t today = 0;
    uint32_t offlineSeconds = 0;
};

/// The party an alliance holds: its kind (0: none), host, end, and who has eaten.
struct AllianceParty {
    uint8_t kind = 0;
    uint32_t hostId = 0;
    std::string hostName;
    int64_t endsAt = 0;
    std::set<uint32_t> tasted;
};

// ---- bounty ----
/// A bounty mission of an alliance: its record and when an accepted one runs out (server time; 0: not accepted).
struct Bounty {
    playerMissionAlliance record;
    int64_t endsAt = 0;
};
// ---- end bounty ----

struct Alliance {
    allianceInfo info;
    allianceResource resources;
    std::vector<MadeUpMember> madeUp;
    /// The posts of the members with accounts; one not listed is an ordinary member.
    std::map<uint32_t, uint8_t> posts;
    /// What each member with an account has donated, in all and today.
    std::map<uint32_t, uint32_t> donated;
    std::map<uint32_t, uint32_t> donatedToday;
    std::vector<allianceBuild> buildings;
    /// The alliances this one is at war with.
    std::vector<uint32_t> enemies;
    /// Who has applied to join, and when (server time); a made-up leader answers after a while.
    std::map<uint32_t, int64_t> applications;
    AllianceParty party;
    /// When the made-up members next donate and next hold a party (server time; 0: never).
    int64_t nextDonation = 0;
    int64_t nextParty = 0;
    /// When a dissolution takes effect (server time; 0: none asked).
    int64_t dissolveAt = 0;
    // ---- bounty ----
    std::map<uint32_t, Bounty> bounties;
    std::vector<noticeTpl> bountyNotices;
    uint32_t nextBounty = 1;
    // ---- end bounty ----
};
// ---- end alliance ----

class World {
public:
    explicit World(uint32_t seed = 1);

    /// The account of `name`, made on first use at `now`: a name that starts with "veteran" comes with a veteran's
    /// role, any other with none.
    Account& account(const std::string& name, int64_t now);
    /// The account whose last login gave `key`, or null.
    Account* byKey(std::string_view key);
    Account* byName(std::string_view name);
    /// Every account, in the order of their names.
    std::vector<Account*> accounts();
    /// The account whose role has `playerId`, or null.
    Account* byPlayerId(uint32_t playerId);
    /// The accounts with a role in alliance `allianceId`.
    std::vector<Account*> members(uint32_t allianceId);
    Alliance* alliance(uint32_t allianceId);
    // ---- alliance ----
    std::map<uint32_t, Alliance>& alliances() { return mAlliances; }
    /// An id that no alliance has yet.
    uint32_t freeAllianceId() const { return mAlliances.empty() ? 1 : mAlliances.rbegin()->first + 1; }
    /// The account whose role bears `roleName`, or null.
    Account* byRoleName(std::string_view roleName);
    // ---- end alliance ----
    // ---- alliance war ----
    /// The wars by battle id, and how they run.
    std::map<uint32_t, AllianceWar>& allianceWars() { return mAllianceWars; }
    AllianceWarRules& allianceWarRules() { return mAllianceWarRules; }
    uint32_t nextBattleId() { return mNextBattleId++; }
    /// Where each alliance's list of alliances to challenge begins; "another" moves it on.
    std::map<uint32_t, size_t>& warCandidateOffsets() { return mWarCandidateOffsets; }
    /// The fights of the alliance wars' rounds, by report id, which request 501 shows again.
    std::map<std::string, fightReportInfo>& warFightReports() { return mWarFightReports; }
    // ---- end alliance war ----
    // ---- team war ----
    TeamWarState& teamWar() { return mTeamWar; }
    // ---- end team war ----
    // ---- escort ----
    /// The caravans on the escort road, by their owners' player ids: the players' own and the made-up players'.
    std::map<uint32_t, playerBiaoQueue>& caravans() { return mCaravans; }
    /// Whether the made-up players have set out on the road yet.
    bool& caravansStarted() { return mCaravansStarted; }
    /// The players who have looked at the road, and so hear of the caravans that come and go.
    std::set<uint32_t>& roadWatchers() { return mRoadWatchers; }
    // ---- end escort ----
    // ---- country ----
    /// The country buildings and their donors, by country id; filled at the first look.
    std::map<uint8_t, CountryState>& countries() { return mCountries; }
    // ---- end country ----

    /// The made-up players as they stand on the town map.
    std::vector<roleShortInfo>& rivals() { return mRivals; }
    const roleShortInfo* rival(uint32_t playerId) const;
    /// Counts the moves made on the town map, which set the made-up players walking.
    uint32_t nextTownMove() { return mTownMoves++; }
    /// The server time at which the made-up players next walk of themselves; 0 before the clock first looked.
    int64_t& rivalsWalkAt() { return mRivalsWalkAt; }
    const SCmd230& announcements() const { return mAnnouncements; }
    std::mt19937& random() { return mRandom; }

    /// Files `mail` under a new id as the first of the account's mails, with `attached` as its attachment when it
    /// holds anything; a mail without a template gets the plain one. The stored mail.
    const playerMsg& addMail(Account& account, playerMsg mail, const prizeInfo& attached = {});

    /// A new login key for `account`, which replaces the one before.
    const std::string& issueKey(Account& account);
    /// A role name that no role has yet.
    std::string freeRoleName(uint8_t gender);
    bool nameTaken(std::string_view roleName) const;

private:
    std::map<std::string, std::unique_ptr<Account>, std::less<>> mAccounts;
    std::map<std::string, Account*, std::less<>> mByKey;
    uint32_t mNextPlayerId = 10001;
    uint32_t mNextMailId = 800'000'001;
    uint32_t mTownMoves = 0;
    int64_t mRivalsWalkAt = 0;
    uint32_t mVeterans = 0;
    std::map<uint32_t, Alliance> mAlliances;
    // ---- alliance war ----
    std::map<uint32_t, AllianceWar> mAllianceWars;
    AllianceWarRules mAllianceWarRules;
    std::map<std::string, fightReportInfo> mWarFightReports;
    uint32_t mNextBattleId = 1;
    std::map<uint32_t, size_t> mWarCandidateOffsets;
    // ---- end alliance war ----
    // ---- team war ----
    TeamWarState mTeamWar;
    // ---- end team war ----
    // ---- escort ----
    std::map<uint32_t, playerBiaoQueue> mCaravans;
    bool mCaravansStarted = false;
    std::set<uint32_t> mRoadWatchers;
    // ---- end escort ----
    // ---- country ----
    std::map<uint8_t, CountryState> mCountries;
    // ---- end country ----
    std::vector<roleShortInfo> mRivals;
    SCmd230 mAnnouncements;
    std::mt19937 mRandom;
};

}  // namespace devserver

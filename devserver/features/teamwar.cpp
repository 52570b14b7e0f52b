// The team war as the server runs it: two battles a day in their windows (Rules.h), three dungeons to each, opened one
// after the other as a player's teams win them. Each window starts with made-up teams in every dungeon, some full;
// the made-up leader of a team with a free seat fights once a player has joined, and a player's own team is joined
// by made-up players while it waits. Changes are pushed to the members (740, 741) and to everyone online (733, 734).
// The two shops that the war's goods share are here too: their purchases have no reply, only the props (260).
#include "net/protocol/messages/TeamWar.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "devserver/features/Audience.h"
#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "devserver/state/World.h"
#include "net/protocol/requests/War.h"

namespace devserver {
namespace {

constexpr uint8_t kNotOpen = 0;
constexpr uint8_t kOpen = 1;
constexpr uint8_t kDone = 3;
constexpr uint8_t kOpenAfter = 4;
/// The team size of dungeons 1 to 6, as the dungeon table has it; battle b holds dungeons 3b-2 to 3b.
constexpr std::array<uint8_t, 7> kTeamSizes = {0, 3, 3, 4, 3, 4, 5};
constexpr uint16_t kChestProp = 4016;
/// The chests that dungeons 1 to 6 give, as the dungeon table's prize has them.
constexpr std::array<uint32_t, 7> kChests = {0, 1, 2, 3, 1, 2, 3};
/// The silver that a won dungeon gives each member, by the dungeon's place in its battle.
constexpr std::array<uint32_t, kTeamWarDungeons> kSilverOfWin = {1000, 2000, 3000};
constexpr uint16_t kAllianceScoreProp = 4018;
constexpr uint16_t kTeamScoreProp = 4019;
/// The score a won dungeon gives each member.
constexpr uint32_t kScoreOfWin = 30;
/// Seconds between made-up players joining a player's team, and before a made-up leader fights.
constexpr int64_t kJoinEvery = 12;
constexpr int64_t kLeaderFightsAfter = 10;
constexpr std::array<const char*, 10> kMadeUpNames = {"赵云", "貂蝉",   "吕布", "柳如烟", "铁木",
                                                      "秦风", "醉清风", "霸王", "孙尚香", "马超"};

/// What each good of the two shops costs (in its shop's score prop) and gives.
struct ShopGood {
    uint16_t id;
    uint32_t price;
    uint16_t propId;
    uint32_t count;
};
constexpr std::array<ShopGood, 6> kTeamShop = {
    {{1, 20, 1300, 5}, {2, 30, 3001, 2}, {3, 40, 4001, 1}, {4, 40, 4002, 1}, {5, 60, 2001, 1}, {6, 100, 4016, 1}}};
constexpr std::array<ShopGood, 8> kAllianceShop = {{{1, 10, 1300, 3},
                                                    {2, 15, 1200, 2},
                                                    {3, 20, 3001, 1},
                                                    {4, 30, 4001, 1},
                                                    {5, 30, 4002, 1},
                                                    {6, 30, 4003, 1},
                                                    {7, 50, 2001, 1},
                                                    {8, 80, 2002, 1}}};

uint8_t firstDungeon(uint8_t battleId) {
    return static_cast<uint8_t>(battleId * kTeamWarDungeons - (kTeamWarDungeons - 1));
}

uint8_t sizeOf(uint8_t dungeonId) {
    return dungeonId < kTeamSizes.size() ? kTeamSizes[dungeonId] : 0;
}

bool isOpen(uint8_t state) {
    return state == kOpen || state == kOpenAfter;
}

uint32_t valueOf(const Role& role) {
    return role.role.roleLevel * 130u + 500u;
}

teamMember memberOf(const Account& account, uint32_t teamId) {
    const Role& role = *account.role;
    return {account.playerId, role.role.roleName, role.role.roleLevel, 0, valueOf(role), teamId, 0};
}

/// The window on at `now`, with its teams and progress started afresh when it is a new one; none between windows.
std::optional<TeamWarWindow> battleOn(World& world, int64_t now) {
    const TeamWarWindow window = teamWarWindow(now);
    TeamWarState& war = world.teamWar();
    if (now < window.start) {
        if (war.windowStart != 0) {
            war.teams.clear();
            war.progress.clear();
            war.windowStart = 0;
        }
        return std::nullopt;
    }
    if (war.windowStart == window.start) return window;
    war.windowStart = window.start;
    war.teams.clear();
    war.progress.clear();
    // Made-up teams in every dungeon: one full, one with seats free whose leader fights once someone joins.
    size_t name = 0;
    for (uint8_t d = firstDungeon(window.battleId); d < firstDungeon(window.battleId) + kTeamWarDungeons; ++d) {
        for (const bool full : {true, false}) {
            TeamWarTeam team;
            team.battleId = window.battleId;
            team.madeUpLeader = true;
            const uint32_t teamId = war.nextTeamId++;
            const uint8_t members = full ? sizeOf(d) : static_cast<uint8_t>(sizeOf(d) - 2);
            for (uint8_t m = 0; m < members; ++m) {
                const uint16_t level = static_cast<uint16_t>(20 + (name * 7) % 30);
                team.members.push_back({war.nextMadeUpId++, kMadeUpNames[name++ % kMadeUpNames.size()], level, 0,
                                        level * 130u + 500u, teamId, 0});
            }
            uint32_t value = 0;
            for (const teamMember& member : team.members) value += member.memberValue;
            const teamMember& leader = team.members.front();
            team.info = {teamId, "", leader.playerId, leader.roleName, value, 0, d, members};
            war.teams.emplace(teamId, std::move(team));
        }
    }
    return window;
}

std::array<uint8_t, kTeamWarDungeons>& progressOf(World& world, uint32_t playerId) {
    auto [at, added] = world.teamWar().progress.try_emplace(playerId);
    if (added) at->second = {kOpen, kNotOpen, kNotOpen};
    return at->second;
}

TeamWarTeam* teamOf(World& world, uint32_t playerId) {
    for (auto& [id, team] : world.teamWar().teams) {
        if (std::ranges::find(team.members, playerId, &teamMember::playerId) != team.members.end()) return &team;
    }
    return nullptr;
}

SCmd725 dungeonsOf(World& world, uint8_t battleId, uint32_t playerId) {
    SCmd725 message;
    const auto& progress = progressOf(world, playerId);
    const TeamWarTeam* own = teamOf(world, playerId);
    for (size_t i = 0; i < kTeamWarDungeons; ++i) {
        const auto d = static_cast<uint8_t>(firstDungeon(battleId) + i);
        const uint32_t teamId = own && own->info.teamFubenId == d ? own->info.teamId : 0;
        message.teamFubenRow.push_back({d, progress[i], teamId});
    }
    return message;
}

uint8_t stateOf(World& world, uint32_t playerId, uint8_t battleId, uint8_t dungeonId) {
    const int i = dungeonId - firstDungeon(battleId);
    if (i < 0 || i >= static_cast<int>(kTeamWarDungeons)) return kNotOpen;
    return progressOf(world, playerId)[static_cast<size_t>(i)];
}

/// The real players of a team, but `except`.
std::vector<Account*> playersOf(World& world, const TeamWarTeam& team, const Account* except = nullptr) {
    std::vector<Account*> players;
    for (const teamMember& member : team.members) {
        Account* account = world.byPlayerId(member.playerId);
        if (account && account != except && account->role) players.push_back(account);
    }
    return players;
}

/// A message to everyone online but `except`, for the lists of teams.
template <class Audience, class T>
void broadcast(Audience& audience, const T& message, const Account* except = nullptr) {
    for (Account* account : audience.online()) {
        if (account != except && account->role) deliverIfHeard(audience, *account, message);
    }
}

SCmd733 changedTeam(const TeamWarTeam& team) {
    SCmd733 message;
    message.teamInfoRecommendRow = {team.info};
    return message;
}

/// The team's own record and members, to a player who has just come into it.
template <class Audience>
void sendOwnTeam(Audience& audience, Account& to, const TeamWarTeam& team) {
    SCmd730 own;
    own.teamInfoRow = {team.info};
    deliverIfHeard(audience, to, own);
    SCmd740 members;
    members.teamMemberRow = team.members;
    members.replaceFlag = 1;
    deliverIfHeard(audience, to, members);
    deliverIfHeard(audience, to, dungeonsOf(audience.world(), team.battleId, to.playerId));
}

void removeMember(TeamWarTeam& team, uint32_t playerId) {
    std::erase_if(team.members, [&](const teamMember& member) { return member.playerId == playerId; });
    team.info.memberNum = static_cast<uint8_t>(team.members.size());
    team.info.teamValue = 0;
    for (const teamMember& member : team.members) team.info.teamValue += member.memberValue;
}

void addMember(TeamWarTeam& team, const teamMember& member) {
    team.members.push_back(member);
    team.info.memberNum = static_cast<uint8_t>(team.members.size());
    team.info.teamValue += member.memberValue;
}

/// The dungeon's place in its battle, 0 to 2; outside them for a dungeon of another battle.
int placeOf(const TeamWarTeam& team) {
    return team.info.teamFubenId - firstDungeon(team.battleId);
}

/// What each player of a team takes for its fight, as the fight's reports carry it: for a won dungeon its chests,
/// the war's score and silver; nothing for a lost one.
std::vector<fightPrize> teamPrizes(World& world, const TeamWarTeam& team, bool won) {
    const int i = placeOf(team);
    if (!won || i < 0 || i >= static_cast<int>(kTeamWarDungeons) || team.info.teamFubenId >= kChests.size()) return {};
    std::vector<fightPrize> prizes;
    for (const Account* player : playersOf(world, team)) {
        prizes.push_back({player->playerId,
                          makePrize(0, kSilverOfWin[static_cast<size_t>(i)], 0,
                                    {{kChestProp, kChests[team.info.teamFubenId]}, {kTeamScoreProp, kScoreOfWin}})});
    }
    return prizes;
}

/// A team has fought its dungeon: the players who won move on and take their prizes (120 and 260), the team is gone
/// (734 to all), and each player hears his dungeons (725).
template <class Audience>
void fought(Audience& audience, uint32_t teamId, bool won, const std::vector<fightPrize>& prizes) {
    World& world = audience.world();
    TeamWarState& war = world.teamWar();
    const auto found = war.teams.find(teamId);
    if (found == war.teams.end()) return;
    const TeamWarTeam team = found->second;
    war.teams.erase(found);
    const std::vector<Account*> players = playersOf(world, team);
    const int i = placeOf(team);
    for (Account* player : players) {
        if (!won || i < 0 || i >= static_cast<int>(kTeamWarDungeons)) continue;
        auto& progress = progressOf(world, player->playerId);
        progress[static_cast<size_t>(i)] = kDone;
        if (static_cast<size_t>(i + 1) < kTeamWarDungeons && progress[static_cast<size_t>(i + 1)] == kNotOpen)
            progress[static_cast<size_t>(i + 1)] = kOpenAfter;
        const auto prize = std::ranges::find(prizes, player->playerId, &fightPrize::playerId);
        if (prize == prizes.end()) continue;
        const Granted granted = grant(*player->role, player->playerId, prize->prizeInfo);
        deliverIfHeard(audience, *player, player->role->resources);
        deliverIfHeard(audience, *player, granted.props);
    }
    SCmd734 removed;
    removed.teamIdRemoveRow = {teamId};
    broadcast(audience, removed);
    for (Account* player : players)
        deliverIfHeard(audience, *player, dungeonsOf(world, team.battleId, player->playerId));
}

/// The battle on, or the request refused.
bool battleFor(Exchange& exchange, uint8_t battleId) {
    const std::optional<TeamWarWindow> window = battleOn(exchange.world(), exchange.clock().now());
    if (!window) {
        exchange.refuse(kRefusedRequest, "组队战尚未开始");
        return false;
    }
    if (battleId != window->battleId) {
        exchange.refuse(kRefusedRequest, "这场组队战不在进行中", battleId);
        return false;
    }
    return true;
}

/// Request 720: the battle on, or the next.
void battle(Exchange& exchange, const CCmd720&) {
    if (playing(exchange)) exchange.send(teamWarAt(exchange.clock().now()));
}

/// Request 725: the dungeons of the battle, as far as the player has come.
void dungeons(Exchange& exchange, const CCmd725& request) {
    Account* account = playing(exchange);
    if (!account || !battleFor(exchange, request.teamBattleId)) return;
    exchange.send(dungeonsOf(exchange.world(), request.teamBattleId, account->playerId));
}

/// Request 733: the teams of a dungeon, replacing the list the client had.
void teams(Exchange& exchange, const CCmd733& request) {
    if (!playing(exchange) || !battleFor(exchange, request.teamBattleId)) return;
    SCmd733 message;
    message.replaceFlag = 1;
    for (const auto& [id, team] : exchange.world().teamWar().teams) {
        if (team.info.teamFubenId == request.teamFubenId) message.teamInfoRecommendRow.push_back(team.info);
    }
    exchange.send(message);
}

/// Whether the player may come into a team of the dungeon: the dungeon open to him, and no team of his yet.
bool mayTeamUp(Exchange& exchange, const Account& account, uint8_t battleId, uint8_t dungeonId) {
    if (!isOpen(stateOf(exchange.world(), account.playerId, battleId, dungeonId))) {
        exchange.refuse(kRefusedRequest, "这个副本还没有开启", dungeonId);
        return false;
    }
    if (teamOf(exchange.world(), account.playerId)) {
        exchange.refuse(kRefusedRequest, "你已经在一支队伍中了");
        return false;
    }
    return true;
}

/// Request 731: a team of one's own, which made-up players join while it waits.
void createTeam(Exchange& exchange, const CCmd731& request) {
    Account* account = playing(exchange);
    if (!account || !battleFor(exchange, request.teamBattleId)) return;
    if (!mayTeamUp(exchange, *account, request.teamBattleId, request.teamFubenId)) return;
    TeamWarState& war = exchange.world().teamWar();
    TeamWarTeam team;
    team.battleId = request.teamBattleId;
    team.nextAt = exchange.clock().now() + kJoinEvery;
    const uint32_t teamId = war.nextTeamId++;
    addMember(team, memberOf(*account, teamId));
    team.info = {
        teamId, "", account->playerId, account->role->role.roleName, team.info.teamValue, 0, request.teamFubenId, 1};
    const TeamWarTeam& made = war.teams.emplace(teamId, std::move(team)).first->second;
    broadcast(exchange, changedTeam(made), account);
    sendOwnTeam(exchange, *account, made);
    succeed<SCmd731>(exchange);
}

/// Request 742: joining a team that has a seat free.
void joinTeam(Exchange& exchange, const CCmd742& request) {
    Account* account = playing(exchange);
    if (!account || !battleFor(exchange, request.teamBattleId)) return;
    TeamWarState& war = exchange.world().teamWar();
    const auto found = war.teams.find(request.teamId);
    if (found == war.teams.end()) return exchange.refuse(kRefusedRequest, "队伍已经解散了", request.teamId);
    TeamWarTeam& team = found->second;
    if (!mayTeamUp(exchange, *account, request.teamBattleId, team.info.teamFubenId)) return;
    if (team.members.size() >= sizeOf(team.info.teamFubenId))
        return exchange.refuse(kRefusedRequest, "队伍已满", request.teamId);
    const teamMember joined = memberOf(*account, team.info.teamId);
    addMember(team, joined);
    if (team.madeUpLeader && team.nextAt == 0) team.nextAt = exchange.clock().now() + kLeaderFightsAfter;
    SCmd740 added;
    added.teamMemberRow = {joined};
    for (Account* other : playersOf(exchange.world(), team, account)) deliverIfHeard(exchange, *other, added);
    broadcast(exchange, changedTeam(team), account);
    sendOwnTeam(exchange, *account, team);
    succeed<SCmd742>(exchange);
}

/// One member out of a team: an empty own team to him, his id (741) to the rest and, where it was a kick, to him
/// first; the changed team to everyone else.
void leaveTeam(Exchange& exchange, TeamWarTeam& team, uint32_t playerId, bool kicked) {
    World& world = exchange.world();
    Account* leaving = world.byPlayerId(playerId);
    const std::vector<Account*> rest = playersOf(world, team, leaving);
    removeMember(team, playerId);
    SCmd741 left;
    left.playerIdRow = {playerId};
    if (leaving && leaving->role) {
        if (kicked) deliverIfHeard(exchange, *leaving, left);
        deliverIfHeard(exchange, *leaving, SCmd730{});
    }
    for (Account* other : rest) deliverIfHeard(exchange, *other, left);
    broadcast(exchange, changedTeam(team));
    if (leaving && leaving->role) deliverIfHeard(exchange, *leaving, dungeonsOf(world, team.battleId, playerId));
}

/// The requester's team, when he leads team `teamId`; otherwise the request is refused.
TeamWarTeam* ledTeam(Exchange& exchange, const Account& account, uint32_t teamId) {
    auto& teams = exchange.world().teamWar().teams;
    const auto found = teams.find(teamId);
    if (found == teams.end()) {
        exchange.refuse(kRefusedRequest, "队伍已经解散了", teamId);
        return nullptr;
    }
    if (found->second.info.leaderId != account.playerId) {
        exchange.refuse(kRefusedRequest, "只有队长才能这样做", teamId);
        return nullptr;
    }
    return &found->second;
}

/// Request 743: a member leaves; the leader dissolves instead.
void leave(Exchange& exchange, const CCmd743& request) {
    Account* account = playing(exchange);
    if (!account || !battleFor(exchange, request.teamBattleId)) return;
    TeamWarTeam* team = teamOf(exchange.world(), account->playerId);
    if (!team || team->info.teamId != request.teamId)
        return exchange.refuse(kRefusedRequest, "你不在这支队伍中", request.teamId);
    if (team->info.leaderId == account->playerId) return exchange.refuse(kRefusedRequest, "队长只能解散队伍");
    leaveTeam(exchange, *team, account->playerId, false);
    succeed<SCmd743>(exchange);
}

/// Request 744: the leader puts a member out.
void kick(Exchange& exchange, const CCmd744& request) {
    Account* account = playing(exchange);
    if (!account || !battleFor(exchange, request.teamBattleId)) return;
    TeamWarTeam* team = ledTeam(exchange, *account, request.teamId);
    if (!team) return;
    if (request.playerId == account->playerId ||
        std::ranges::find(team->members, request.playerId, &teamMember::playerId) == team->members.end())
        return exchange.refuse(kRefusedRequest, "队伍中没有这个人", request.playerId);
    leaveTeam(exchange, *team, request.playerId, true);
    succeed<SCmd744>(exchange);
}

/// Request 732: the leader dissolves his team; everyone hears it gone (734), its members first among them.
void dissolve(Exchange& exchange, const CCmd732& request) {
    Account* account = playing(exchange);
    if (!account || !battleFor(exchange, request.teamBattleId)) return;
    TeamWarTeam* team = ledTeam(exchange, *account, request.teamId);
    if (!team) return;
    const std::vector<Account*> players = playersOf(exchange.world(), *team);
    const uint8_t battleId = team->battleId;
    exchange.world().teamWar().teams.erase(request.teamId);
    SCmd734 removed;
    removed.teamIdRemoveRow = {request.teamId};
    broadcast(exchange, removed);
    // The requester hears it too where the request came by no socket of the online list.
    const std::vector<Account*> online = exchange.online();
    if (std::ranges::find(online, account) == online.end()) exchange.send(removed);
    for (Account* player : players)
        deliverIfHeard(exchange, *player, dungeonsOf(exchange.world(), battleId, player->playerId));
    succeed<SCmd732>(exchange);
}

/// The leader's own fight of his team (type 9, the team's id as the target): the report carries every member's prize,
/// and the others are told it (502) before the team is gone.
void teamFought(Exchange& exchange, const FightOutcome& outcome) {
    Account* account = exchange.account();
    auto& teams = exchange.world().teamWar().teams;
    const auto found = teams.find(outcome.targetId);
    if (!account || found == teams.end() || found->second.info.leaderId != account->playerId) return;
    const std::vector<fightPrize> prizes = teamPrizes(exchange.world(), found->second, outcome.won);
    if (outcome.prizes) outcome.prizes->insert(outcome.prizes->end(), prizes.begin(), prizes.end());
    SCmd502 report;
    report.fightReportId = outcome.reportId;
    for (Account* other : playersOf(exchange.world(), found->second, account)) deliverIfHeard(exchange, *other, report);
    fought(exchange, outcome.targetId, outcome.won, prizes);
}

/// Buys good `id` of a shop with its score prop: the props changed (260) and nothing more.
template <size_t N>
void buy(Exchange& exchange, Account& account, const std::array<ShopGood, N>& shop, uint16_t id, uint16_t scoreProp) {
    const auto good = std::ranges::find(shop, id, &ShopGood::id);
    if (good == shop.end()) return exchange.refuse(kRefusedRequest, "没有这件商品", id);
    Role& role = *account.role;
    const std::optional<playerProp> left = takeProps(role, composedId(scoreProp, account.playerId), good->price);
    if (!left) return exchange.refuseFor(Lack::Prop, scoreProp);
    Granted granted = grant(role, account.playerId, makePrize(0, 0, 0, {{good->propId, good->count}}));
    SCmd260 changed;
    changed.playerPropRow.push_back(*left);
    for (const playerProp& stack : granted.props.playerPropRow) changed.playerPropRow.push_back(stack);
    exchange.send(changed);
}

/// Request 721: a good of the team-war shop, for the war's score.
void buyTeamGood(Exchange& exchange, const CCmd721& request) {
    if (Account* account = playing(exchange)) buy(exchange, *account, kTeamShop, request.teamShopId, kTeamScoreProp);
}

/// Request 695: a good of the alliance shop, for the shop score; only members of an alliance buy there.
void buyAllianceGood(Exchange& exchange, const CCmd695& request) {
    Account* account = playing(exchange);
    if (!account) return;
    if (account->role->role.allianceId == 0) return exchange.refuse(kRefusedRequest, "你还没有加入任何联盟");
    buy(exchange, *account, kAllianceShop, request.allianceShopId, kAllianceScoreProp);
}

/// The clock: made-up players join the players' teams that wait, and made-up leaders with a player aboard fight.
void onClock(Tick& tick) {
    World& world = tick.world();
    if (!battleOn(world, tick.now())) return;
    std::vector<uint32_t> fighting;
    for (auto& [id, team] : world.teamWar().teams) {
        if (team.nextAt == 0 || tick.now() < team.nextAt) continue;
        if (team.madeUpLeader) {
            fighting.push_back(id);
            continue;
        }
        if (team.members.size() >= sizeOf(team.info.teamFubenId)) {
            team.nextAt = 0;
            continue;
        }
        TeamWarState& war = world.teamWar();
        const size_t name = war.nextMadeUpId % kMadeUpNames.size();
        const uint16_t level = static_cast<uint16_t>(18 + war.nextMadeUpId % 25);
        const teamMember joiner{war.nextMadeUpId++, kMadeUpNames[name], level, 0, level * 130u + 500u, id, 0};
        addMember(team, joiner);
        team.nextAt = tick.now() + kJoinEvery;
        SCmd740 added;
        added.teamMemberRow = {joiner};
        for (Account* player : playersOf(world, team)) deliverIfHeard(tick, *player, added);
        broadcast(tick, changedTeam(team));
    }
    for (const uint32_t id : fighting) {
        // Each player fights the made-up leader's fight on his own; the team wins with any of them, and every report
        // carries the team's prizes.
        const TeamWarTeam& team = world.teamWar().teams.at(id);
        const std::vector<Account*> players = playersOf(world, team);
        std::vector<fightReportInfo*> reports;
        bool won = false;
        for (Account* player : players) {
            reports.push_back(&fightForTeam(world, *player));
            won = won || reports.back()->winnerGroup == 1;
        }
        const std::vector<fightPrize> prizes = teamPrizes(world, team, won);
        for (size_t k = 0; k < players.size(); ++k) {
            reports[k]->fightPrize = prizes;
            SCmd502 told;
            told.fightReportId = reports[k]->fightReportId;
            deliverIfHeard(tick, *players[k], told);
        }
        fought(tick, id, won, prizes);
    }
}

}  // namespace

void addTeamWar(Handlers& handlers) {
    handlers.on<CCmd720>(battle);
    handlers.on<CCmd725>(dungeons);
    handlers.on<CCmd733>(teams);
    handlers.on<CCmd731>(createTeam);
    handlers.on<CCmd742>(joinTeam);
    handlers.on<CCmd743>(leave);
    handlers.on<CCmd744>(kick);
    handlers.on<CCmd732>(dissolve);
    handlers.on<CCmd721>(buyTeamGood);
    handlers.on<CCmd695>(buyAllianceGood);
    handlers.afterFight(9, teamFought);
    handlers.every(onClock);
}

}  // namespace devserver

// Main missions (accepting and handing in) and the daily missions (the list, refreshing, accepting, claiming and
// giving up).
#include "net/protocol/requests/Missions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "devserver/state/Rules.h"
#include "net/protocol/requests/Alliance.h"

namespace devserver {
namespace {

// ---- main missions ----

/// What the sample pack's main missions ask and give.
struct MainMission {
    uint32_t missionId;
    bool talk;  ///< a talk is done the moment it is accepted
    prizeInfo prize;
    /// The fight it asks for: the leader to beat and the section it stands in, counted by the fights' follow-up.
    std::vector<missionProcess> conditions;
};

const MainMission* mainMission(uint32_t missionId) {
    static const MainMission kMissions[] = {{1, true, makePrize(0, 200, 60), {}},
                                            {2, false, makePrize(0, 500, 60, {{1300, 2}}), {{1001, 0, 1110, 1}}},
                                            {3, false, makePrize(0, 1000, 120, {{3001, 1}}), {{1004, 0, 1111, 1}}}};
    const auto found = std::ranges::find(kMissions, missionId, &MainMission::missionId);
    return found == std::end(kMissions) ? nullptr : found;
}

/// Result codes of 201.
constexpr int8_t kAccepted = 2;
constexpr int8_t kCompletedAtOnce = 5;

namespace state {
constexpr uint8_t kCanAccept = 1;
constexpr uint8_t kAccepted = 2;
constexpr uint8_t kCanHandIn = 3;
constexpr uint8_t kDone = 5;
}  // namespace state

playerMission* ownMission(Role& role, uint32_t playerMissionId) {
    auto& rows = role.missions.playerMissionRow;
    const auto found = std::ranges::find(rows, playerMissionId, &playerMission::playerMissionId);
    return found == rows.end() ? nullptr : &*found;
}

void sendMission(Exchange& exchange, const playerMission& mission) {
    SCmd200 changed;
    changed.playerMissionRow = {mission};
    exchange.send(changed);
}

/// Request 201: a mission that can be accepted is, and a talk is done with at once.
void accept(Exchange& exchange, const CCmd201& request) {
    Account* account = playing(exchange);
    if (!account) return;
    playerMission* mission = ownMission(*account->role, request.playerMissionId);
    if (!mission || mission->missionState != state::kCanAccept)
        return exchange.refuse(kRefusedRequest, "任务不可接受", request.playerMissionId);
    const MainMission* known = mainMission(mission->missionId);
    const bool atOnce = known && known->talk;
    mission->missionState = atOnce ? state::kCanHandIn : state::kAccepted;
    if (known && !atOnce) mission->missionProcessRow = known->conditions;
    sendMission(exchange, *mission);
    SCmd201 reply;
    reply.playerMissionId = request.playerMissionId;
    reply.code = atOnce ? kCompletedAtOnce : kAccepted;
    exchange.send(reply);
}

/// Request 202: a finished mission is handed in for its prize, and the next one of the line can be accepted.
void handIn(Exchange& exchange, const CCmd202& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerMission* mission = ownMission(role, request.playerMissionId);
    if (!mission || mission->missionState != state::kCanHandIn)
        return exchange.refuse(kRefusedRequest, "任务尚未完成", request.playerMissionId);
    mission->missionState = state::kDone;
    const uint32_t next = mission->missionId + 1;
    SCmd200 changed;
    changed.playerMissionRow = {*mission};
    if (const MainMission* known = mainMission(mission->missionId)) givePrize(exchange, *account, known->prize);
    if (mainMission(next) && std::ranges::find(role.missions.playerMissionRow, next, &playerMission::missionId) ==
                                 role.missions.playerMissionRow.end()) {
        playerMission opened{
            static_cast<uint32_t>(composedId(next, account->playerId)), 0, next, state::kCanAccept, {}};
        role.missions.playerMissionRow.push_back(opened);
        changed.playerMissionRow.push_back(opened);
    }
    exchange.send(changed);
    SCmd202 reply;
    reply.playerMissionId = request.playerMissionId;
    reply.code = 1;
    exchange.send(reply);
}

// ---- daily missions ----

constexpr uint8_t kDayCounter = 29;
constexpr uint8_t kRefreshCooldown = 1;
constexpr int64_t kRefreshPause = 3600;
constexpr uint32_t kPaidRefreshGold = 10;
constexpr uint8_t kTopQuality = 5;

/// A daily mission of the sample pack: its kind's condition and its reward.
struct DayKind {
    uint32_t missionId;
    missionProcess process;
    char letter;  ///< 'm' silver, 'y' yueli, 's' prestige
    uint32_t base;
};
constexpr DayKind kDayKinds[] = {
    {101, {1001, 0, 1110, 5}, 'm', 800}, {102, {10000, 0, 0, 3}, 's', 10}, {103, {3001, 0, 1111, 2}, 'y', 60}};

const DayKind* dayKind(uint32_t missionId) {
    const auto found = std::ranges::find(kDayKinds, missionId, &DayKind::missionId);
    return found == std::end(kDayKinds) ? nullptr : found;
}

/// The reward of a daily mission, as the scripts' daily-mission formulas reckon it for the client.
prizeInfo dayPrize(const DayKind& kind, uint16_t level, uint8_t quality) {
    const double growth = kind.letter == 'm' ? 10 : kind.letter == 'y' ? 20 : 30;
    const auto amount = static_cast<uint32_t>(std::floor(kind.base * (1 + level / growth) * (1 + quality / 2.0)));
    prizeInfo prize;
    if (kind.letter == 'm') prize.resourceInfo.silver = amount;
    if (kind.letter == 'y') prize.resourceInfo.yueli = amount;
    if (kind.letter == 's') prize.resourceInfo.prestige = amount;
    return prize;
}

playerCdNum& dayCounter(Role& role) {
    auto& rows = role.counters.playerCdNumRow;
    auto found = std::ranges::find(rows, kDayCounter, &playerCdNum::cdNumId);
    if (found == rows.end()) {
        rows.push_back({kDayCounter, 0, 0, 10, 0});
        found = rows.end() - 1;
    }
    return *found;
}

/// Seconds until the free refresh.
uint32_t refreshWait(const Role& role, int64_t now) {
    return static_cast<uint32_t>(std::max<int64_t>(0, role.missionDayRefreshAt - now));
}

/// What every daily-mission answer starts with: the counters, the refresh countdown, the list.
void sendDayState(Exchange& exchange, Role& role) {
    dayCounter(role);
    exchange.send(role.counters);
    SCmd250 cooldowns;
    cooldowns.playerCdRow = {{kRefreshCooldown, refreshWait(role, exchange.clock().now())}};
    exchange.send(cooldowns);
    exchange.send(role.dailyMissions);
}

/// A new set of three, one of each kind, of random quality; the ids follow on from the last set's.
void newDaySet(Exchange& exchange, Role& role) {
    auto& rows = role.dailyMissions.playerMissionDayRow;
    uint32_t next = 1;
    for (const playerMissionDay& row : rows) next = std::max(next, row.playerMissionDayId + 1);
    rows.clear();
    std::uniform_int_distribution<int> quality(1, kTopQuality);
    for (const DayKind& kind : kDayKinds) {
        rows.push_back(
            {next++, kind.missionId, 1, static_cast<uint8_t>(quality(exchange.world().random())), {kind.process}});
    }
}

playerMissionDay* ownDay(Role& role, uint32_t id) {
    auto& rows = role.dailyMissions.playerMissionDayRow;
    const auto found = std::ranges::find(rows, id, &playerMissionDay::playerMissionDayId);
    return found == rows.end() ? nullptr : &*found;
}

/// The role's daily mission `id` when it stands in one of `states`; otherwise the request is refused with `why`, and
/// the result is null.
playerMissionDay* dayIn(Exchange& exchange, Role& role, uint32_t id, std::initializer_list<uint8_t> states,
                        const char* why) {
    playerMissionDay* mission = ownDay(role, id);
    if (mission && std::ranges::find(states, mission->missionState) != states.end()) return mission;
    exchange.refuse(kRefusedRequest, why, id);
    return nullptr;
}

void dayList(Exchange& exchange, const CCmd590&) {
    if (Account* account = playing(exchange)) sendDayState(exchange, *account->role);
}

/// Request 591: free once the countdown has run out, for gold while it runs.
void refresh(Exchange& exchange, const CCmd591& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const int64_t now = exchange.clock().now();
    if (refreshWait(role, now) > 0) {
        if (request.goldFlag == 0) return exchange.refuse(kRefusedRequest, "免费刷新尚未冷却");
        if (!payGold(exchange, role, kPaidRefreshGold)) return;
        exchange.send(role.resources);
    } else {
        role.missionDayRefreshAt = now + kRefreshPause;
    }
    newDaySet(exchange, role);
    sendDayState(exchange, role);
    succeed<SCmd591>(exchange);
}

void acceptDay(Exchange& exchange, const CCmd592& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerMissionDay* mission = dayIn(exchange, role, request.playerMissionDayId, {state::kCanAccept}, "任务不可接受");
    if (!mission) return;
    const bool busy = std::ranges::any_of(role.dailyMissions.playerMissionDayRow, [](const playerMissionDay& row) {
        return row.missionState == state::kAccepted || row.missionState == state::kCanHandIn;
    });
    if (busy) return exchange.refuse(kRefusedRequest, "每次只能接一个日常任务", request.playerMissionDayId);
    if (dayCounter(role).usedNum >= dayCounter(role).maxNum) return exchange.refuseFor(Lack::Times);
    mission->missionState = state::kAccepted;
    sendDayState(exchange, role);
    succeed<SCmd592>(exchange);
}

void claimDay(Exchange& exchange, const CCmd593& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerMissionDay* mission = dayIn(exchange, role, request.playerMissionDayId, {state::kCanHandIn}, "任务尚未完成");
    if (!mission) return;
    mission->missionState = state::kDone;
    ++dayCounter(role).usedNum;
    if (const DayKind* kind = dayKind(mission->missionId))
        givePrize(exchange, *account, dayPrize(*kind, role.role.roleLevel, mission->missionQuality));
    sendDayState(exchange, role);
    succeed<SCmd593>(exchange);
}

void giveUpDay(Exchange& exchange, const CCmd594& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerMissionDay* mission =
        dayIn(exchange, role, request.playerMissionDayId, {state::kAccepted, state::kCanHandIn}, "任务未接受");
    if (!mission) return;
    mission->missionState = state::kCanAccept;
    for (missionProcess& process : mission->missionProcessRow) process.processNum = 0;
    sendDayState(exchange, role);
    succeed<SCmd594>(exchange);
}

}  // namespace

void addMissions(Handlers& handlers) {
    handlers.on<CCmd201>(accept);
    handlers.on<CCmd202>(handIn);
    handlers.on<CCmd590>(dayList);
    handlers.on<CCmd591>(refresh);
    handlers.on<CCmd592>(acceptDay);
    handlers.on<CCmd593>(claimDay);
    handlers.on<CCmd594>(giveUpDay);
}

}  // namespace devserver

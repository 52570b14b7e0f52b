// The activity hall: which activities run (request 410), and the answers of each activity's panel.
#include <algorithm>
#include <array>

#include "devserver/Clock.h"
#include "devserver/features/Activities.h"
#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "devserver/state/World.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

constexpr int64_t kDay = 86400;
constexpr uint16_t kLoginActivity = 101;
constexpr uint16_t kOpeningActivity = 107;
constexpr uint8_t kClaimable = 1;

/// The activities that run, and how long the limited ones run from the role's first look at the hall.
struct Running {
    uint16_t id;
    int64_t lasts;  ///< seconds; 0 for one without an end
};
constexpr Running kRunning[] = {{101, 7 * kDay}, {102, 0},        {103, 0},        {104, 0},        {105, 3 * kDay},
                                {106, 0},        {107, 0},        {108, 0},        {109, 0},        {110, 0},
                                {111, 0},        {112, 2 * kDay}, {113, 2 * kDay}, {114, 2 * kDay}, {115, 2 * kDay},
                                {116, 2 * kDay}, {117, 5 * kDay}, {118, 0}};

/// The login prizes of activity 101, day by day, as its content row writes them.
prizeInfo loginPrize(uint32_t day) {
    switch (day) {
        case 1:
            return makePrize(0, 5000);
        case 2:
            return makePrize(0, 8000, 0, {{1300, 2}});
        case 3:
            return makePrize(20, 10000);
        case 4:
            return makePrize(0, 12000, 0, {{1200, 3}});
        case 5:
            return makePrize(30, 15000, 0, {{1300, 5}});
        case 6:
            return makePrize(0, 20000);
        default:
            return makePrize(100, 30000, 0, {{1200, 5}});
    }
}

/// The hall's start for the role: when it first asked, the limited activities began.
int64_t hallSince(Role& role, int64_t now) {
    ActivityState& hall = role.activity(0);
    if (hall.since == 0) hall.since = now;
    return hall.since;
}

/// The login steps reached by `now`: one a server day from the first, each claimable until it is claimed.
void reachLoginDays(ActivityState& state, int64_t now, uint32_t days) {
    if (state.since == 0) state.since = now;
    const int64_t reached = std::min<int64_t>(days, serverDay(now) - serverDay(state.since) + 1);
    for (int64_t day = 1; day <= reached; ++day) {
        const auto id = static_cast<uint16_t>(day);
        if (std::ranges::find(state.steps, id, &activityPrize::prizeId) == state.steps.end())
            state.steps.push_back({id, kClaimable});
    }
}

SCmd410 runningAt(Role& role, int64_t now) {
    const int64_t since = hallSince(role, now);
    SCmd410 list;
    for (const Running& running : kRunning) {
        playerActivity entry;
        entry.activityId = running.id;
        if (running.lasts > 0) {
            entry.timeRest = static_cast<uint32_t>(std::max<int64_t>(0, since + running.lasts - now));
            entry.timeBegin = dateText(since);
            entry.timeEnd = dateText(since + running.lasts);
        }
        list.playerActivityRow.push_back(entry);
    }
    return list;
}

/// The login activity's badge: its steps waiting to be claimed.
void countBadges(Role& role, SCmd410& list) {
    for (playerActivity& entry : list.playerActivityRow) {
        if (entry.activityId != kLoginActivity) continue;
        const auto& steps = role.activity(kLoginActivity).steps;
        entry.badgeCount = static_cast<uint32_t>(std::ranges::count(steps, kClaimable, &activityPrize::prizeState));
    }
}

void activities(Exchange& exchange, const CCmd410&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const int64_t now = exchange.clock().now();
    reachLoginDays(role.activity(kLoginActivity), now, 7);
    role.activities = runningAt(role, now);
    countBadges(role, role.activities);
    exchange.send(role.activities);
}

}  // namespace

void addActivity(Handlers& handlers) {
    handlers.on<CCmd410>(activities);
    handlers.activity(kLoginActivity, {.show =
                                           [](Exchange& exchange, Account&, ActivityState& state) {
                                               reachLoginDays(state, exchange.clock().now(), 7);
                                               exchange.send(activitySteps(kLoginActivity, state));
                                           },
                                       .claim =
                                           [](Exchange& exchange, Account& account, ActivityState& state, uint32_t id) {
                                               reachLoginDays(state, exchange.clock().now(), 7);
                                               const std::optional<prizeInfo> prize =
                                                   id >= 1 && id <= 7 ? std::optional(loginPrize(id)) : std::nullopt;
                                               claimStep(exchange, account, kLoginActivity, state, id, prize);
                                           }});
    // The opening gifts: both days open at once.
    handlers.activity(kOpeningActivity,
                      {.show =
                           [](Exchange& exchange, Account&, ActivityState& state) {
                               if (state.steps.empty()) state.steps = {{1, kClaimable}, {2, kClaimable}};
                               exchange.send(activitySteps(kOpeningActivity, state));
                           },
                       .claim =
                           [](Exchange& exchange, Account& account, ActivityState& state, uint32_t id) {
                               const std::optional<prizeInfo> prize =
                                   id == 1   ? std::optional(makePrize(0, 10000, 0, {{1300, 2}}))
                                   : id == 2 ? std::optional(makePrize(20, 0))
                                             : std::nullopt;
                               claimStep(exchange, account, kOpeningActivity, state, id, prize);
                           }});
}

}  // namespace devserver

// Requests 411 and 418 of every activity, each answered as its feature registered it.
#include "devserver/features/Activities.h"

#include <algorithm>

#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

// claimStep moves a step from the first value to the second, so a second claim is refused.
enum StepState : uint8_t { kClaimable = 1, kClaimed = 2 };

/// Request 411: the activity's own answer; without one, its steps.
void show(const Handlers& handlers, Exchange& exchange, const CCmd411& request) {
    Account* account = playing(exchange);
    if (!account) return;
    ActivityState& state = account->role->activity(request.activityId);
    const Activity* activity = handlers.activity(request.activityId);
    // An id without a registered activity is not refused here, unlike in claim: it falls through
    // to its steps.
    if (activity && activity->show) return activity->show(exchange, *account, state);
    exchange.send(activitySteps(request.activityId, state));
}

/// Request 418: a claim, which only an activity that has something to claim answers.
void claim(const Handlers& handlers, Exchange& exchange, const CCmd418& request) {
    Account* account = playing(exchange);
    if (!account) return;
    const Activity* activity = handlers.activity(request.activityId);
    // Activity 108, for instance, registers only a show, so a claim on it is refused like an
    // unknown id.
    if (!activity || !activity->claim) return exchange.refuse(kRefusedRequest, "活动不存在", request.activityId);
    activity->claim(exchange, *account, account->role->activity(request.activityId), request.id);
}

}  // namespace

SCmd411 activitySteps(uint16_t activityId, const ActivityState& state) {
    SCmd411 steps;
    steps.activityId = activityId;
    steps.activityPrizeRow = state.steps;
    return steps;
}

void claimStep(Exchange& exchange, Account& account, uint16_t activityId, ActivityState& state, uint32_t id,
               const std::optional<prizeInfo>& prize) {
    // The id is compared in its full 32 bits: 65537 does not pass for step 1.
    const auto step =
        std::ranges::find(state.steps, id, [](const activityPrize& row) { return static_cast<uint32_t>(row.prizeId); });
    // The end test comes first because the next one dereferences step; a missing prize is refused
    // before the step changes.
    if (step == state.steps.end() || step->prizeState != kClaimable || !prize)
        return exchange.refuse(kRefusedRequest, "不能领取该奖励", id);
    // Set before the steps go out below, so they show this one as claimed.
    step->prizeState = kClaimed;
    givePrize(exchange, account, *prize);
    exchange.send(activitySteps(activityId, state));
    succeed<SCmd418>(exchange);
}

// The lambdas keep a reference to handlers, which must outlive them; lookup happens per request,
// so activities registered later are found too.
void addActivities(Handlers& handlers) {
    handlers.on<CCmd411>(
        [&handlers](Exchange& exchange, const CCmd411& request) { show(handlers, exchange, request); });
    handlers.on<CCmd418>(
        [&handlers](Exchange& exchange, const CCmd418& request) { claim(handlers, exchange, request); });
}

}  // namespace devserver

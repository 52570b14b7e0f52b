// The activities' common road: request 411 shows an activity, request 418 claims one of its steps. Each activity says
// its own answers with `Handlers::activity`; these are the pieces they share.
#pragma once

#include <cstdint>
#include <optional>

#include "devserver/Handlers.h"
#include "devserver/state/Rules.h"

namespace devserver {

/// Message 411 of an activity: its steps as the role stands in them.
SCmd411 activitySteps(uint16_t activityId, const ActivityState& state);

/// Claims step `id` of an activity, which brings `prize`: a step listed as claimable becomes claimed, and the prize
/// (as `givePrize` sends it), the steps (411) and the reply (418) follow in that order. A step that is not listed
/// claimable, or has no prize, is refused.
void claimStep(Exchange& exchange, Account& account, uint16_t activityId, ActivityState& state, uint32_t id,
               const std::optional<prizeInfo>& prize);

/// Message 414 of the role's feast at `now`: the seconds left until it opens (0: open) and its id.
SCmd414 feastAt(Role& role, int64_t now);

}  // namespace devserver

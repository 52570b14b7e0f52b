// The arena's ranking prize, which the rewards waiting hold beside the home screen's prizes.
#pragma once

#include <cstdint>
#include <optional>

#include "devserver/Handlers.h"

namespace devserver {

/// The prize of an arena ranking reward, or none for a reward of another kind.
std::optional<prizeInfo> arenaPrize(uint32_t rewardId);

/// What a challenge itself brings, won or lost: silver and prestige, shown on its report and granted with it.
prizeInfo challengePrize(bool won);

/// Hands over a claimed arena prize, which has left the rewards waiting: the resources, the rewards left, the reply,
/// the prize box of the arena (600 of type 9, after the reply, which names the rank) and the next prize's countdown.
void giveArenaPrize(Exchange& exchange, Account& account, const prizeInfo& prize);

}  // namespace devserver

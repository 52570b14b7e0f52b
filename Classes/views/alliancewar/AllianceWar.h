// The alliance war: the war screen that hosts the war panels, and the war notice that announces a challenge, the
// start of the fight and the result.
#pragma once

#include <initializer_list>

#include "net/protocol/records/AllianceWar.h"

class ScreenRegistry;

void registerAllianceWar(ScreenRegistry& registry);

namespace alliancewar {
/// Fills the model with a war of the player's alliance against another in `state`, for the samples and the tests.
void sampleWar(int state, bool playerChallenged);
/// Gives both sides of the sample war their gates 11 to 13 at the durabilities given, own side first.
/// Puts three members of the own alliance and two of the other in the camps, the player among the defenders.
void sampleCamps();
/// A record of gate 12 with two duels, a gate line and a report to replay.
allianceBattleRecord sampleRecord();
/// A score ranking of `rows` players, the player second.
void sampleRanking(int rows);
void sampleGates(std::initializer_list<int> own, std::initializer_list<int> other);
}  // namespace alliancewar

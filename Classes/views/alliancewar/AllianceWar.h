// The alliance war: the war screen that hosts the war panels, and the war notice that announces a challenge, the
// start of the fight and the result.
#pragma once

class ScreenRegistry;

void registerAllianceWar(ScreenRegistry& registry);

namespace alliancewar {
/// Fills the model with a war of the player's alliance against another in `state`, for the samples and the tests.
void sampleWar(int state, bool playerChallenged);
}  // namespace alliancewar

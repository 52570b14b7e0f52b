// The alliance feature: joining and founding, the base scene and its building screens, and the building header that
// every building's screen carries.
#pragma once

class ScreenRegistry;

void registerAlliance(ScreenRegistry& registry);

namespace alliance {
/// Fills the model with an alliance of the veterans' kind as a leader meets it: figures, members, buildings, a party
/// running. For the registry's samples and the tests.
void sampleAlliance();
}  // namespace alliance

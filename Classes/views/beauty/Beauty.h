// The beauty feature: the hall, the charm popup, the line-up change, the beauty hub with its dance hall and rescue
// tab, and the catch dialog that other screens open by name.
#pragma once

class ScreenRegistry;

void registerBeauty(ScreenRegistry& registry);

namespace beauty {
/// Puts a player with a few beauties, a line-up and relations into the model, as the screens' samples show them.
void sampleBeauties();
}  // namespace beauty

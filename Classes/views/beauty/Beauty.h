// The beauty feature: the hall, the charm popup, the line-up change, the beauty hub with its dance hall and rescue
// tab, and the catch dialog that other screens open by name.
#pragma once

#include <vector>

#include "net/protocol/records/BeautyRelation.h"

class ScreenRegistry;

void registerBeauty(ScreenRegistry& registry);

namespace beauty {
/// Puts a player with a few beauties, a line-up and relations into the model, as the screens' samples show them.
void sampleBeauties();
/// Three beauties of other players on offer to catch.
std::vector<playerBeautyInfo> sampleCandidates();
}  // namespace beauty

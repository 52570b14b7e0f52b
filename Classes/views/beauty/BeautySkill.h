// The line that tells what a beauty's battle skill does at her charm now and at the next step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/tables/Records.h"

namespace beauty {

/// The skill's effect text filled with the values of its last effect, which is the one the screens show; none for a
/// skill without effects.
std::optional<std::string> lastEffectText(const tables::baseSkill& skill, int64_t charm, int64_t nextCharm);

}  // namespace beauty

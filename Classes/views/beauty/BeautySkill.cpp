/*
 * Fills a skill's text13 with two figures, now and next, worked out by skillEffects at the present
 * and the next charm. An effect whose value5 is 1 counts as a whole number.
 */
#include "views/beauty/BeautySkill.h"

#include "data/tables/CommonTables.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Format.h"
#include "views/beauty/BeautyRules.h"

namespace beauty {

std::optional<std::string> lastEffectText(const tables::baseSkill& skill, int64_t charm, int64_t nextCharm) {
    const auto wholeNumber = [](uint32_t effectId) {
        return tables::BaseEffect::sharedBaseEffect().getBaseEffectById(effectId).value5 == 1;
    };
    const auto value = [](int64_t amount, int64_t at) {
        return int64_t{FormulaUtils::beautySkillValue(static_cast<uint32_t>(amount), static_cast<uint32_t>(at))};
    };
    const std::vector<EffectValues> effects = skillEffects(skill.effects, wholeNumber, value, charm, nextCharm);
    // Leaving here on an empty list is what allows back() below, which is undefined on an empty
    // vector.
    if (effects.empty()) return std::nullopt;
    return formatText(skill.text13, effects.back().now, effects.back().next);
}

}  // namespace beauty

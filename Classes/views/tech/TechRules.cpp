/*
 * Works out a player's place in the tech chain and what follows from it, without touching any
 * node. standing() settles the stored pair first; totals() builds on it, and nodeLook() expects
 * its result.
 */
#include "views/tech/TechRules.h"

#include <algorithm>

#include "data/tables/Tables.h"

namespace tech {

namespace {
constexpr float kDesignWidth = 320;
}

Standing standing(uint16_t storedTech, int32_t storedLevel) {
    if (storedLevel == kAllComplete) return {static_cast<uint16_t>(storedTech + 1), 0};
    return {storedTech, storedLevel};
}

int attributeId(std::string_view key) {
    for (const Attribute& attribute : kAttributes)
        if (attribute.key == key) return attribute.id;
    return 0;
}

// Negative or fractional entries are skipped.
void addBonus(std::map<std::string, uint32_t>& totals, const Json::Value& bonus) {
    if (!bonus.isObject() || !bonus["1"].isObject()) return;
    const Json::Value& entries = bonus["1"];
    for (const std::string& key : entries.getMemberNames())
        if (entries[key].isUInt()) totals[key] += entries[key].asUInt();
}

std::map<std::string, uint32_t> totals(uint16_t storedTech, int32_t storedLevel) {
    const Standing now = standing(storedTech, storedLevel);
    auto& techs = tables::BaseTech::sharedBaseTech();
    techs.getBaseTech();
    // Ids are bytes: without the cap, 256 would wrap to 0.
    const std::vector<uint8_t> opened = techs.getTechIdOpenRowById(static_cast<uint8_t>(std::min<int>(now.tech, 255)));
    std::map<std::string, uint32_t> sums;
    for (const uint8_t id : opened) {
        for (const auto& [level, row] : tables::BaseTechLevel::sharedBaseTechLevel().getBaseTechLevelByTechId(id)) {
            // Relies on rows in rising level order.
            if (id == now.tech && level > now.level) break;
            addBonus(sums, row.addition);
        }
    }
    // Written as i + 1 because size() - 1 would wrap on an empty list.
    for (size_t i = 0; i + 1 < opened.size(); ++i) addBonus(sums, techs.getBaseTechById(opened[i]).addition);
    return sums;
}

std::string_view totemFrame(uint16_t tech) {
    static constexpr std::array<std::string_view, 4> kTotems = {"tech/qinglong.png", "tech/zhuque.png",
                                                                "tech/baihu.png", "tech/xuanwu.png"};
    if (tech < 1) return {};
    // Seven techs share a totem: 7 gives 0, 8 gives 1, and 29 gives 4, which has no frame.
    const size_t totem = (tech - 1u) / 7u;
    return totem < kTotems.size() ? kTotems[totem] : std::string_view{};
}

float parallaxX(float halfWidth, float contentWidth, float offsetX) {
    const float spare = 2 * halfWidth - kDesignWidth;
    float range = contentWidth - kDesignWidth;
    if (range == 0) range = kDesignWidth;
    // With halfWidth 200 spare is 80; contentWidth 960 and offsetX -320 then give -40. A negative
    // spare yields 0.
    return std::clamp(spare * (offsetX / range), -std::max(spare, 0.f), 0.f);
}

Look nodeLook(uint16_t pageTech, int level, Standing now) {
    if (pageTech < now.tech) return Look::Learned;
    if (pageTech > now.tech) return Look::Closed;
    if (level <= now.level) return Look::Learned;
    // At level 3, node 4 is Current and node 5 Closed.
    return level == now.level + 1 ? Look::Current : Look::Closed;
}

}  // namespace tech

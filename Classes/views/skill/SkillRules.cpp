/*
 * Works out by plain arithmetic what the tree shows and how it moves, without touching a node.
 * current() reduces the player's skill map to the skill being learned, and most of the other
 * functions take that result or the number of skills. Node tags are the skill id times 100 plus
 * the level, and segment tags the row times 100 plus the point, so the low part has to stay below
 * 100.
 */
#include "views/skill/SkillRules.h"

#include <algorithm>
#include <string>

namespace skill {

namespace {
/// The top of a row that the position table lacks: its first point read as (0, 0), and the room above it.
constexpr float kNoRowTop = 100;
}  // namespace

uint64_t composedId(uint32_t skillId, uint32_t playerId) {
    return std::stoull(std::to_string(skillId) + std::to_string(playerId));
}

Current current(const std::map<uint64_t, playerSkill>& skills, uint64_t selected) {
    Current now;
    const auto found = skills.find(selected);
    if (found == skills.end()) return now;
    now.playerSkillId = selected;
    now.skillId = found->second.skillId;
    now.level = found->second.skillLevel;
    // The neighbour before the selected entry in key order, left empty when the selected entry is
    // the first of the map.
    if (found != skills.begin()) now.previous = std::prev(found)->second;
    return now;
}

// With 3 skills and level 2, rows 0 and 1 are gold throughout and row 2 at points 0 and 1. With no
// skills `last` is -1 and nothing is gold.
bool segmentIsGold(int row, int point, size_t skills, uint8_t level) {
    const int last = static_cast<int>(skills) - 1;
    return row < last || (row == last && point < level);
}

Look nodeLook(uint16_t skillId, int level, const Current& current) {
    if (current.skillId == 0) return Look::Closed;
    if (skillId < current.skillId || (skillId == current.skillId && level <= current.level)) return Look::Learned;
    if (skillId == current.skillId && level == current.level + 1) return Look::Next;
    return Look::Closed;
}

bool tapUpgrades(int tag, const Current& current) {
    return current.skillId != 0 && tag / 100 == current.skillId && tag % 100 == current.level + 1;
}

float initialOffsetY(const std::vector<float>& rowTops, size_t skills, float pageHeight, float windowHeight) {
    const float lowest = std::min(0.0f, windowHeight - pageHeight);
    if (rowTops.empty() || skills <= 1) return lowest;
    // With every row open there is no row after the current one: the table reads its first point as (0, 0).
    const float top = skills < rowTops.size() ? rowTops[skills] : kNoRowTop;
    // A page of 1500 in a window of 960 allows offsets from -540 to 0: a row top of 400 gives
    // -400, one of 700 is held at -540.
    return std::clamp(-top, lowest, 0.0f);
}

std::optional<FlyTargets> flyTargets(const Current& current, size_t skills) {
    if (current.skillId == 0 || skills == 0) return std::nullopt;
    if (current.level >= 1) return FlyTargets{nodeTag(current.skillId, current.level), 0, static_cast<int>(skills) - 1};
    if (!current.previous) return std::nullopt;
    return FlyTargets{nodeTag(current.previous->skillId, current.previous->skillLevel),
                      panelTag(current.previous->skillId), 0};
}

std::optional<Completed> completedSegment(const Current& current, size_t skills) {
    const int k = static_cast<int>(skills);
    if (current.skillId == 0) return std::nullopt;
    // The tag equals segmentTag(k - 1, level - 1): 3 skills and level 2 give 300 + 2 - 101 = 201,
    // row 2, point 1.
    if (current.level >= 1)
        return Completed{nodeTag(current.skillId, current.level), nodeTag(current.skillId, current.level + 1),
                         k * 100 + current.level - 101};
    if (!current.previous) return std::nullopt;
    // Here it is segmentTag(k - 2, previous level - 1): 3 skills and a previous level of 5 give
    // 104, the link from the previous row to the new one.
    return Completed{nodeTag(current.skillId, 1), nodeTag(current.previous->skillId, current.previous->skillLevel),
                     k * 100 + current.previous->skillLevel - 201};
}

PanelSlots panelSlots(bool levelRowShown, bool costRowShown) {
    if (!levelRowShown && costRowShown) return {0, 21, 22};
    if (!levelRowShown && !costRowShown) return {0, 0, 21};
    if (levelRowShown && costRowShown) return {21, 22, 23};
    return {};
}

}  // namespace skill

// The rules of the skill tree that are not about nodes: which skill is learned next and how far, which segments are
// gold, where the page starts, which nodes the upgrade's feedback flies to and how the large panel stacks its rows.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "net/protocol/records/Items.h"

namespace skill {

/// The player's skill id of a skill: the digits of the skill id followed by those of the player id.
uint64_t composedId(uint32_t skillId, uint32_t playerId);

/// The skill the next upgrade names, as the tree reads it from the player's skills.
struct Current {
    uint64_t playerSkillId = 0;  ///< what request 132 carries, whole
    uint16_t skillId = 0;        ///< S: the base skill id, which the tree's tags hold; 0 with no skill at all
    uint8_t level = 0;           ///< L
    /// The skill before it (the second-greatest entry of the map), when there is one.
    std::optional<playerSkill> previous;
};
Current current(const std::map<uint64_t, playerSkill>& skills, uint64_t selected);

/// The tag of level node `level` of a skill (its icon at level 1) and of its large panel.
constexpr int nodeTag(uint32_t skillId, int level) {
    return static_cast<int>(skillId) * 100 + level;
}
constexpr int panelTag(uint32_t skillId) {
    return static_cast<int>(skillId) * 100;
}
/// The segment from point `point` of row `row` to the next point.
constexpr int segmentTag(int row, int point) {
    return row * 100 + point;
}

/// Whether the segment that leaves point `point` of row `row` is gold: every row before the current skill's, and the
/// current row up to the level reached. `skills` is the number of player skills.
bool segmentIsGold(int row, int point, size_t skills, uint8_t level);

/// The look of level node `level` of skill `skillId`.
enum class Look { Closed, Learned, Next };
Look nodeLook(uint16_t skillId, int level, const Current& current);
/// Whether tapping the node tagged `tag` asks for the next level of the current skill.
bool tapUpgrades(int tag, const Current& current);

/// The row whose top the page starts at: the one after the current skill's (the page's foot when every row is open);
/// with one skill or none the page starts at its top. The vertical content offset, within the page's range.
float initialOffsetY(const std::vector<float>& rowTops, size_t skills, float pageHeight, float windowHeight);

/// Where the yueli of an upgrade flies: to the node just learned (or the previous skill's last node, when the
/// upgrade opened a new skill), then on towards the panel. Empty when that node does not exist: after a refused first
/// level there is no previous skill.
struct FlyTargets {
    int node = 0;   ///< the tag of P's node
    int panel = 0;  ///< the tag of the panel that Q is beside, or 0 for the row point of Q
    int row = 0;    ///< the row whose first point Q is beside
};
std::optional<FlyTargets> flyTargets(const Current& current, size_t skills);

/// The gold segment that the upgrade completes, from node `from` to node `to` with its tag.
struct Completed {
    int from = 0;
    int to = 0;
    int tag = 0;
};
std::optional<Completed> completedSegment(const Current& current, size_t skills);

/// Where the rows of the large panel go: each shown row to a slot, by the slot's number (21, 22, 23), 0 where it
/// stays.
struct PanelSlots {
    int levelRow = 0;
    int costRow = 0;
    int description = 0;
};
PanelSlots panelSlots(bool levelRowShown, bool costRowShown);

}  // namespace skill

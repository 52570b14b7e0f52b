// What the equipment workshops decide from plain data: the pager's first page, the tab bar, the strengthen
// preview's starred values and its shown level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace workshop {

/// The tabs of the workshops' bar by tag: strengthen 4, enchase 5, upgrade star 6, compose 7, and their functions.
inline constexpr int kStrengthenTab = 4;
inline constexpr int kEnchaseTab = 5;
inline constexpr int kStarTab = 6;
inline constexpr int kComposeTab = 7;
/// The scene and the function of a tab: tab 4 is scene and function 81, and so on.
int sceneOfTab(int tab);

struct Tabs {
    bool shown[4] = {};  ///< tabs 4 to 7
    bool starEnabled = true;
};
/// Each tab shows while its function is unlocked. The star tab is set for the item on show: enabled unless the item
/// takes no stars; the compose workshop has no item and leaves it enabled.
Tabs tabs(const std::vector<uint16_t>& openedFunctions, std::optional<int> maxStarOfItem);

/// The page (from 1) that a pager opens on: page 1 with no selection, the selection's page when it is among the
/// items, none (the pager stays) when it is not, or when there are no items.
std::optional<int> firstPage(const std::vector<uint32_t>& items, uint32_t selected);

/// The level an item shows in the strengthen workshop: its strengthen level, plus the item's own unless that is 1.
int shownLevel(int itemLevel, int strengthenLevel);
/// The level argument of the strengthen formulas: the item's level, 0 for level 1.
int formulaLevel(int itemLevel);
/// A value raised by the item's stars: ceil(x × (1 + percentPerStar / 100 × stars)) in single precision.
uint32_t starred(uint32_t value, int percentPerStar, int stars);

/// One scaling of a star page's progress mark.
struct ProgressStep {
    float scale;
    float seconds;
    bool operator==(const ProgressStep&) const = default;
};
/// The progress mark of an item at star `star` towards its next soul colour: full (3) at star 50; a share of the
/// five stars of a colour otherwise, where a colour just completed fills and then empties.
std::vector<ProgressStep> starProgress(int star);

}  // namespace workshop

namespace workshop {

/// The words of a star level: its soul colour's key in the catalogue ("whitesoul" for stars 1 to 5 and for 0,
/// "greensoul" for 6 to 10 ... "orangesoul" to 35, "goldsoul" to 50, none above) and its number within the colour
/// (from 36 on, the stars past 35).
struct StarWords {
    std::string colourKey;
    int number = 0;
    bool operator==(const StarWords&) const = default;
};
StarWords starWords(int star);

}  // namespace workshop

namespace workshop {

/// A gem the player holds that fits the item on show, for the enchase panel's ranking.
struct FittingGem {
    uint64_t playerPropId = 0;
    int grade = 0;
    /// Whether the role's level reaches the gem's use level.
    bool usable = true;
};
/// The gems of the panel's eight slots, in the order they fill them: each grade's usable gems, highest player prop
/// id first, then its gems of too high a level; the grades taken in turn, ascending, one position at a time, three
/// grades in a row without a gem at the position passed over, the list ending at a fourth.
std::vector<uint64_t> rankGems(const std::vector<FittingGem>& gems, size_t slots = 8);

}  // namespace workshop

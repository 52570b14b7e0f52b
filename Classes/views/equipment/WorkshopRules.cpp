/*
 * Works out what the equipment panels show from plain arguments alone, reading no player, table or
 * node, so the same input gives the same answer. The functions fall into three groups: tab numbers
 * and tab states, levels and starred values, and the ranking of gems for the enchase slots.
 * Callers pass in the player's data and apply the results to their nodes themselves.
 */
#include "views/equipment/WorkshopRules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>

namespace workshop {

int sceneOfTab(int tab) {
    return 77 + tab;
}

Tabs tabs(const std::vector<uint16_t>& opened, std::optional<int> maxStarOfItem) {
    Tabs result;
    for (int tab = kStrengthenTab; tab <= kComposeTab; ++tab)
        result.shown[tab - kStrengthenTab] =
            std::ranges::find(opened, static_cast<uint16_t>(sceneOfTab(tab))) != opened.end();
    // An item with a maximum of 0 stars disables the tab; no value at all means no item is
    // involved and leaves it enabled.
    result.starEnabled = !maxStarOfItem || *maxStarOfItem != 0;
    return result;
}

std::optional<int> firstPage(const std::vector<uint32_t>& items, uint32_t selected) {
    // Tested before the selection, so an empty list gives no page even when nothing is selected.
    if (items.empty()) return std::nullopt;
    if (selected == 0) return 1;
    const auto found = std::ranges::find(items, selected);
    if (found == items.end()) return std::nullopt;
    return static_cast<int>(found - items.begin()) + 1;
}

int shownLevel(int itemLevel, int strengthenLevel) {
    return itemLevel == 1 ? strengthenLevel : itemLevel + strengthenLevel;
}

int formulaLevel(int itemLevel) {
    return itemLevel == 1 ? 0 : itemLevel;
}

// The result rounds up: 41 at 25 percent and 2 stars is 41 × 1.5 = 61.5, giving 62.
uint32_t starred(uint32_t value, int percentPerStar, int stars) {
    const float factor = 1.0f + static_cast<float>(percentPerStar) / 100.0f * static_cast<float>(stars);
    return static_cast<uint32_t>(std::ceil(static_cast<float>(value) * factor));
}

std::vector<ProgressStep> starProgress(int star) {
    constexpr float kFull = 3.0f;
    // Star 50 is also a multiple of five, so without this test its mark would fill and then empty.
    if (star == 50) return {{kFull, 1.0f}};
    const int percent = (star % 5) * 100 / 5;
    if (percent == 0) return {{kFull, 1.0f}, {0.0f, 0.1f}};
    // Star 7 is 2 stars into its colour: 40 percent, a scale of 1.2 reached in one second.
    return {{percent * kFull / 100.0f, 1.0f}};
}

}  // namespace workshop

namespace workshop {

StarWords starWords(int star) {
    static constexpr const char* kColours[] = {"whitesoul",  "greensoul",  "cyansoul", "bluesoul", "blacksoul",
                                               "purplesoul", "orangesoul", "goldsoul", "goldsoul", "goldsoul"};
    // Integer division truncates towards zero, so star 0 gives -1 / 5 = 0 and shares the first
    // colour. Star 51 gives tier 10, past the table, and leaves the key empty.
    const int tier = (star - 1) / 5;
    StarWords words;
    if (tier >= 0 && tier < static_cast<int>(std::size(kColours))) words.colourKey = kColours[tier];
    if (star < 36) {
        words.number = star == 0 ? 0 : (star % 5 == 0 ? 5 : star % 5);
    } else {
        // The last three tiers share one key, so the number runs on from 1 at star 36 to 15 at
        // star 50.
        words.number = star - 35;
    }
    return words;
}

}  // namespace workshop

namespace workshop {

// Grade 1 holding ids 9 and 4 and grade 2 holding 7, all usable, rank as 9, 7, 4.
std::vector<uint64_t> rankGems(const std::vector<FittingGem>& gems, size_t slots) {
    std::map<int, std::vector<uint64_t>> usable, tooHigh;
    for (const FittingGem& gem : gems) (gem.usable ? usable : tooHigh)[gem.grade].push_back(gem.playerPropId);
    std::map<int, std::vector<uint64_t>> groups;
    // The usable gems must be appended first, as this order puts them ahead of the others within a
    // grade.
    for (auto* source : {&usable, &tooHigh}) {
        for (auto& [grade, ids] : *source) {
            std::ranges::sort(ids, std::greater<>());
            auto& group = groups[grade];
            group.insert(group.end(), ids.begin(), ids.end());
        }
    }
    std::vector<std::vector<uint64_t>> order;
    for (auto& [grade, ids] : groups) order.push_back(std::move(ids));
    std::vector<uint64_t> ranked;
    if (order.empty()) return ranked;
    size_t group = 0;
    size_t position = 0;
    // Counts misses in a row, also across the wrap to the next position; a placed gem resets it.
    int skipped = 0;
    while (ranked.size() < slots) {
        if (position < order[group].size()) {
            ranked.push_back(order[group][position]);
            skipped = 0;
        } else if (++skipped > 3) {
            break;
        }
        if (++group == order.size()) {
            group = 0;
            ++position;
        }
        // Once every group is passed its end, nothing is left to place.
        bool more = false;
        for (const auto& ids : order) more = more || position < ids.size();
        if (!more && group == 0) break;
    }
    return ranked;
}

}  // namespace workshop

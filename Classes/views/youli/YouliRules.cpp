/*
 * Works out the board's numbers from its arguments alone, with no state of its own. A position may
 * run past the end of the track during a move: rowOf reduces it to a row, and cellOf maps that row
 * to one of the 22 cells. planThrow and continueHops split a move at a border, the second taking
 * up the stop that the first reports.
 */
#include "views/youli/YouliRules.h"

#include <algorithm>

namespace youli {

int cellOf(int64_t position) {
    // Adding kCells before the second remainder keeps negative positions in range: -1 gives 21,
    // while 22 gives 0 and so cell 22.
    const auto cell = static_cast<int>(((position % kCells) + kCells) % kCells);
    return cell == 0 ? kCells : cell;
}

int rowOf(int64_t position, int positions) {
    if (positions <= 0) return 0;
    const auto row = static_cast<int>(((position % positions) + positions) % positions);
    return row == 0 ? positions : row;
}

namespace {

int countryAt(const Track& track, int64_t position) {
    const auto found = track.find(static_cast<uint16_t>(rowOf(position, static_cast<int>(track.size()))));
    return found == track.end() ? 0 : found->second;
}

}  // namespace

std::optional<Stretch> stretchOf(const Track& track, int position) {
    const auto at = track.find(static_cast<uint16_t>(position));
    if (at == track.end()) return std::nullopt;
    Stretch stretch{.country = at->second};
    // Positions are numbered in order, so a country's positions follow one another.
    int index = 0, size = 0;
    for (const auto& [id, country] : track) {
        if (country != at->second) continue;
        ++size;
        if (id <= position) ++index;
    }
    // With country 1 on positions 1 to 11, position 2 has index 2 and size 11, so first is 1 and
    // end is 12.
    stretch.first = position - index + 1;
    stretch.end = stretch.first + size;
    return stretch;
}

int fadeStep(const Stretch& stretch) {
    // A stretch from 1 to 12 leaves 1 + 22 - 12 = 11 cells, a step of 9; the test below also
    // avoids dividing by zero.
    const int cells = stretch.first + kCells - stretch.end;
    return cells > 0 ? 100 / cells : 0;
}

int nextCountry(int country) {
    return country < kCountries ? country + 1 : 1;
}

ThrowPlan planThrow(const Track& track, int shown, int target) {
    ThrowPlan plan;
    const int positions = static_cast<int>(track.size());
    if (positions == 0) return plan;
    // A target behind the token lies on the next lap: from 78 to 2 on 80 positions the loop runs
    // to 82. Position 81 becomes row 1 before its cell is taken, giving cell 1 and not 15. The
    // first hop is the cell where the token already stands.
    const int64_t to = shown > target ? int64_t{target} + positions : target;
    const int from = countryAt(track, shown);
    for (int64_t i = shown; i <= to; ++i) {
        const int row = rowOf(i, positions);
        plan.hops.push_back({i, cellOf(row)});
        if (countryAt(track, row) != from) {
            plan.border = true;
            plan.stop = i;
            break;
        }
    }
    return plan;
}

std::vector<Hop> continueHops(const Track& track, int64_t stop, int target) {
    std::vector<Hop> hops;
    const int positions = static_cast<int>(track.size());
    if (positions == 0) return hops;
    // The stop may already be past the end: 81 with target 2 gives hops 81 and 82.
    const int64_t to = stop > target ? int64_t{target} + positions : target;
    for (int64_t i = stop; i <= to; ++i) hops.push_back({i, cellOf(rowOf(i, positions))});
    return hops;
}

std::optional<Border> borderInto(int country, int lap) {
    if (country < 1 || country > kCountries + 1) return std::nullopt;
    if (country == 1 && lap != 2) return std::nullopt;
    // The box belongs to the country just left: entering 3 gives box 2, entering 1 or 8 gives box
    // 7.
    const int box = country == 1 ? kCountries : country - 1;
    return Border{.box = box, .message = lap == 0 || lap == 1 || (box == kCountries && lap == 2)};
}

std::optional<int> throwsLeft(const std::map<uint8_t, playerCdNum>& counters) {
    const auto found = counters.find(kThrowCounter);
    if (found == counters.end()) return std::nullopt;
    return std::max(0, int{found->second.maxNum} - int{found->second.usedNum});
}

float progressOf(int64_t position) {
    return std::min(1.0f, static_cast<float>(position) / static_cast<float>(kBarPositions));
}

Spin spinOf(int value) {
    // A throw of 4 makes 3 steps: 180 degrees in 0.3 s and a wait of 2.3 s. Values of 1 or less
    // make no turn and wait 2 s.
    const int steps = std::max(0, value - 1);
    return {.lastTurnDegrees = steps * 60.0f, .lastTurnSeconds = steps * 0.1f, .waitSeconds = steps * 0.1f + 2.0f};
}

}  // namespace youli

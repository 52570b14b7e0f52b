// The elite maps: the rules of the list, the boss row and the prize cards, apart from any node, and the feature's
// registration.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/records/Missions.h"
#include "net/protocol/records/Prize.h"

class ScreenRegistry;

void registerElite(ScreenRegistry& registry);

namespace elite {

/// The chapter that holds every elite map.
inline constexpr uint32_t kEliteChapter = 4;
/// The counter of the day's elite entries.
inline constexpr uint8_t kEntryCounter = 23;
/// Maps on one page of the list.
inline constexpr int kMapsPerPage = 3;
/// The boss screen shows at most this many monsters.
inline constexpr int kMarkers = 5;
/// The cards of one prize set.
inline constexpr int kCards = 6;

/// The entries left that the list shows: the day's limit less what the counter used, never below 0; no counter yet
/// means none used.
int entriesShown(int dailyLimit, const playerCdNum* counter);
/// Whether a tap may spend an entry without asking: true without a counter, else while entries are left.
bool hasEntries(const playerCdNum* counter);

/// Pages of a list of `maps` maps, three to a page.
int pageCount(int maps);
/// The page (from 1) that shows the map at `position` (from 1).
int pageOf(int position);

/// What a marker of the boss screen shows.
enum class Marker { Hidden, Beaten, Next, ToCome };
/// The markers by tag 1 to 5 for a map of `monsters` monsters whose next monster is `stage`. The first monster is
/// the marker with the highest tag in use.
std::array<Marker, kMarkers> markers(int monsters, int stage);

/// What a prize card shows of one prize: a picture, the count and the name under it.
struct CardFace {
    /// A resource letter, or empty for a prop.
    std::string letter;
    uint16_t propId = 0;
    std::string count;
};
/// A prize without props shows its first resource of "j", "e", "g", "s", "m", "y" that is not 0 ("y" when all are);
/// otherwise its first prop.
CardFace cardFace(const prizeInfo& prize);

/// Cards of a set already taken.
int cardsTaken(const playerMapPrize& set);

/// What the line under the cards says after `taken` cards of at most `allowed`.
enum class CostLine { Hidden, NextCost, VipLimit };
CostLine costLine(int taken, int allowed);

}  // namespace elite

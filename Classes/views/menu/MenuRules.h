// The rules of the home menus that are not about nodes: which function buttons are locked, the counts on their
// badges, which ring icons show and where, and what the ring's countdowns read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Player;

namespace menus {

/// The function buttons of the menu strip that stay locked until the server opens them, in the order they are set.
inline constexpr uint16_t kLockableFunctions[] = {12, 30, 31, 52, 60, 65,  71,  74,  80,
                                                  81, 82, 83, 84, 91, 135, 136, 140, 201};
/// The counters whose uses left show on the buttons they name, in this order.
inline constexpr uint8_t kBadgeCounters[] = {21, 7, 2, 23};
inline constexpr uint16_t kAllianceFunction = 201;
/// The alliance's two counters, added together on its button.
inline constexpr uint8_t kAllianceCounters[] = {25, 48};

/// The functions that can be used whatever is open: role, package, robbing, the map; strengthening once 81 is open.
std::vector<uint16_t> alwaysAvailable(const std::vector<uint16_t>& opened);
/// Whether a button of the strip shows locked.
bool isLocked(uint16_t function, const std::vector<uint16_t>& opened);

/// The uses left of a counter as a badge counts them: none without a record, never fewer than none.
int usesLeft(const Player& player, uint8_t counter);

/// One count badge of the strip: the counter, the button's tag and the number on it.
struct CounterBadge {
    uint8_t counter = 0;
    uint16_t button = 0;
    int count = 0;
};
/// The badges of the counters 21, 7, 2 and 23 whose function is open and which have uses left.
std::vector<CounterBadge> counterBadges(const Player& player);
/// The count on the alliance button: the uses left of its two counters, when the alliance function is open and the
/// role belongs to an alliance; 0 otherwise.
int allianceBadge(const Player& player);

/// The button that a newly opened function lights up: its strengthening, role and work screens share one.
uint16_t buttonOfFunction(uint16_t function);

/// The functions whose new icon flies to the home ring rather than the menu strip.
bool isRingFunction(uint16_t function);
/// The ring's key of such a function; empty for any other.
std::string_view ringKey(uint16_t function);

/// Whether the ring may show the icon of `key` now.
bool showOrNot(const Player& player, std::string_view key);

/// What the ring knows of a key: 0 hidden, 1 shown, 2 its slot kept but the icon not yet shown.
enum Visibility : int { kHidden = 0, kShown = 1, kReserved = 2 };
inline constexpr int kSlots = 14;
/// The slot (1 to 14) of each key that takes one, in the order of the key list; keys beyond the fourteenth slot get
/// none.
std::map<std::string, int> layOutSlots(const std::vector<std::string>& keys,
                                       const std::map<std::string, int, std::less<>>& visibility);

/// The counters that the assistant could fetch now: used up and not yet fetched, or of type 3 with uses left.
int claimableCounters(const Player& player);
/// The goals waiting to be collected.
int goalsToCollect(const Player& player);

/// The current goal, as the goal screen finds it: the first of the table, by id, that the player has not finished
/// (state 3). Nothing when every goal is finished.
struct CurrentGoal {
    uint32_t goalId = 0;
    uint32_t state = 0;  ///< the player's state of it, 0 without a record
};
std::optional<CurrentGoal> currentGoal(const Player& player);

/// The daily missions still to be done (their state below 5).
int dailyMissionsLeft(const Player& player);

}  // namespace menus

// The reward texts that mails and popups carry: a JSON object of resource letters with their amounts, and "p" with
// prop ids (as text) and their counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

class RubyNode;

/// One thing of a reward: a resource by its letter, or a prop by its id.
struct RewardEntry {
    std::string letter;  ///< empty for a prop
    uint32_t propId = 0;
    uint32_t count = 0;

    bool isProp() const { return letter.empty(); }
    bool operator==(const RewardEntry&) const = default;
};

/// What a reward text holds.
struct Rewards {
    /// The text was JSON, of whatever kind.
    bool parsed = false;
    /// The text was a JSON object with at least one member.
    bool any = false;
    /// In ascending key order, the props of "p" in ascending order of their id texts; at most the limit asked for.
    std::vector<RewardEntry> entries;
};

/// A prop id written as a JSON member name, read whole; none for a name that is no such number ("x", "2b", "-1", "",
/// one past 32 bits). Content is read as it comes: a bad key is passed over, never thrown on.
std::optional<uint32_t> propIdOf(std::string_view key);

/// Reads a reward text. Text that is not JSON, or not an object, holds nothing; an amount that is not a whole number
/// of at least 0 counts 0, and a prop id that is not a number is left out.
Rewards readRewards(std::string_view text, size_t limit);

/// Shows one entry in a slot: its name, count and icon, and the slot's "normal_add_bg" look.
void showReward(RubyNode& slot, const RewardEntry& entry);

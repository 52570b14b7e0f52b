// The rules of the travel board as plain data: which cell a position is drawn on, the stretch of track of a country,
// the hops of a throw, the box a border gives, and what the labels and the progress bar show.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "net/protocol/records/Missions.h"

namespace youli {

/// The cells of the board, tagged 1 to 22 below the track node.
inline constexpr int kCells = 22;
/// The positions that the progress bar spans.
inline constexpr int kBarPositions = 80;
inline constexpr int kCountries = 7;
/// The daily counter of throws.
inline constexpr uint8_t kThrowCounter = 21;
/// Event pictures are "youli/%03d.png" of the icon number; country emblems take 100 + the country.
inline constexpr int kEmblemBase = 100;

/// The cell (1 to 22) that a position is drawn on.
int cellOf(int64_t position);
/// The row of the track that a position index reads once past the end: p mod N, 0 becoming N; 0 for an empty track.
int rowOf(int64_t position, int positions);

/// For each position its country, by position id: the track table as the board reads it.
using Track = std::map<uint16_t, uint8_t>;

/// The stretch of a country on the track: its first position and one past its last.
struct Stretch {
    int country = 0;
    int first = 0;
    int end = 0;
};
/// The stretch of the country of `position`; none when the position is not on the track.
std::optional<Stretch> stretchOf(const Track& track, int position);

/// How much fainter each cell of the next country's stretch is drawn than the one before: 100 / the cells it fills,
/// 0 when the country fills the board on its own.
int fadeStep(const Stretch& stretch);

/// The country after `country`: 7 is followed by 1.
int nextCountry(int country);

/// One hop of the token: the position it counts and the cell it lands on.
struct Hop {
    int64_t position = 0;
    int cell = 0;
};
/// The hops of a throw from `shown` to `target`, stopping at the first position of another country.
struct ThrowPlan {
    std::vector<Hop> hops;
    /// Whether the hops stopped at a border, and the position (not reduced) where they stopped.
    bool border = false;
    int64_t stop = 0;
};
ThrowPlan planThrow(const Track& track, int shown, int target);
/// The hops that go on from `stop` to `target` after a border.
std::vector<Hop> continueHops(const Track& track, int64_t stop, int target);

/// What a border gives: the box of country `box`, shown in a message when `message` is set.
struct Border {
    int box = 0;
    bool message = false;
};
/// The border into `country` on lap `lap`; none where no box belongs to it (country 1 on a lap other than 2, a
/// country past the seventh), where the move goes on without one.
std::optional<Border> borderInto(int country, int lap);

/// Throws left: the limit minus the uses, never below 0 (a paid throw counts beyond the limit); none without the
/// counter.
std::optional<int> throwsLeft(const std::map<uint8_t, playerCdNum>& counters);

/// The share of the progress bar that `position` fills, 0 to 1.
float progressOf(int64_t position);

/// Spinner and token timings of a throw of `value`: the arrow's last turn and the wait before the first hop.
struct Spin {
    float lastTurnDegrees = 0;
    float lastTurnSeconds = 0;
    float waitSeconds = 0;
};
Spin spinOf(int value);

}  // namespace youli

// The numbers of the caravan escort that are not about nodes: the day's uses left, how far a caravan has come, where
// its marker stands on the road, what a rob can take and the colour of a caravan kind's name.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace escort {

/// The daily counters: escorts started and caravans robbed.
inline constexpr uint8_t kEscortCounter = 2;
inline constexpr uint8_t kRobCounter = 3;
/// The road's length in map points; a caravan that has arrived stands at its end or beyond.
inline constexpr float kRoadLength = 1280;
/// The encouragement bonus stops growing here.
inline constexpr uint8_t kEncourageCap = 10;

/// What is left of a day's uses: the limit minus the used count, never below 0.
int usesLeft(int limit, int used);

/// How far a caravan of a kind that takes `duration` seconds and arrives at `arriveTime` has come at `now`, in per
/// cent: below 0 when the clock lags is 0, and a kind of no duration has arrived. Past the arrival it goes on beyond
/// 100.
double progressPercent(int64_t duration, int64_t arriveTime, int64_t now);
/// The marker's place along the road for that progress.
float roadX(double percent);
/// The marker's height: a quarter of the window's width, and up to 35 % more by `step` (0 to 10) tenths.
float roadY(float windowWidth, int step);

/// Element `index` of a list of amounts, 0 when the list is shorter.
uint32_t amountAt(const std::vector<uint32_t>& amounts, size_t index);
/// What a rob takes: what the formula gives, but never more than what is carried beyond what the owner keeps.
uint32_t robbable(uint32_t robbed, uint32_t carried, uint32_t kept);

/// The colour of a caravan kind's name by its grade: 0 white, 1 green, 2 blue, 3 purple, 4 orange; white for a grade
/// the table has no colour for.
engine::Color gradeColour(int grade);

}  // namespace escort

// The mission book and the daily missions: what they show, worked out apart from any node, and the feature's
// registration.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "net/protocol/records/DailyMission.h"

class ScreenRegistry;

void registerMissions(ScreenRegistry& registry);

namespace missions {

// ---- the mission book ----

/// The cards of a section: its missions in ascending order, up to and including the tracked one.
std::vector<uint32_t> bookCards(const std::set<uint32_t>& section, uint32_t tracked);
/// Where the strip of `cards` cards, each a 3.5th of `width`, opens: at its start when they fit, else at its end.
float stripOffset(float width, int cards);

/// The word and colour of a card.
struct CardState {
    std::string_view key;
    engine::Color color;
};
CardState cardState(bool tracked, uint8_t missionState);

// ---- the daily missions ----

/// Whether a name in this colour reads poorly on the rows' dark card, and so stands on a light plate: black, blue and
/// purple do, the light colours don't.
bool needsLightPlate(engine::Color color);
/// The first condition of a mission, or an empty one when the server sent none.
missionProcess firstProcess(const playerMissionDay& mission);
/// Whether a mission in this state is accepted or ready, so that its details show when the list arrives.
bool underWay(uint8_t missionState);
engine::Color qualityColor(uint8_t quality);
engine::Color stateColor(uint8_t state);
/// The task line: the mission's own template filled, by kind, with the map, the count and the target.
std::string taskText(uint8_t kind, std::string_view pattern, std::string_view mapName, int needed,
                     std::string_view targetName);
/// The refresh is paid while the free one is cooling down.
uint8_t refreshGoldFlag(double countdown);

}  // namespace missions

// The bounty missions' rules over plain data and the model: which missions the list shows, their kinds, times and
// task texts, and the amounts of a mission row's configuration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

namespace bounty {

/// Whether a mission id is of the punishing kind, drawn on the left with its own picture.
bool isPunishing(uint32_t missionId);
/// Seconds left of an accepted or fulfilled mission, counted from the arrival of the player's own mission.
double secondsLeft(uint32_t restTime, uint32_t gotTime, int64_t now);
/// The mission's task, its row's description filled by its type: 1 an NPC to beat on a map, 2 a count only, 4 a
/// prop to gather on a map; any other type has no text.
std::string taskText(uint8_t type, std::string_view pattern, std::string_view mapName, int needed,
                     std::string_view targetName);
/// The ids the mission list shows: the player's own accepted mission first (when the model still holds it), then in
/// ascending id every mission not accepted by the player.
std::vector<uint32_t> listedMissions(uint32_t ownId, uint32_t playerId);
/// Missions open for the player to take: published, not by the player.
int openMissions(uint32_t playerId);
/// A whole number of a mission row's configuration, `config[member][key]` (the publisher's silver, `publisher_need`
/// "m"; a prize, `accepter_prize` "g" ...): 0 where the row has none or no object holds it, and 0 with a complaint
/// where it is below 0 or past 32 bits, so that a bad row shows as that row's fault and the screen goes on.
uint32_t configAmount(const Json::Value& config, const std::string& member, const std::string& key);

}  // namespace bounty

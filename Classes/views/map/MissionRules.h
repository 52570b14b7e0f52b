// What the main-mission tracker works out from plain data: the pages of a mission's talk, what the last tap does,
// the reward lines and whether the panel may be closed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

namespace missionrules {

/// Page number (from 1) -> (talk, heading): the talk is cut at "|" into talk, heading, talk, heading ...
std::map<int, std::pair<std::string, std::string>> talkPages(const std::string& talk);

/// What the tap after the last page does.
enum class Action {
    Accept,       ///< state 1: request 201
    UseFunction,  ///< state 2 with a step that uses a game function: open it
    HandIn,       ///< state 3: request 202
    Close,        ///< nothing to do: the panel closes, also where it shows no close button
};
Action lastTapAction(uint8_t state, uint8_t stepType);

/// The first three members of a reward, by name, one row each: the member's name with the amount of silver,
/// experience or yueli, or the first prop's name ("..." after it when there are more); any other member's row is
/// blank.
std::vector<std::pair<std::string, std::string>> rewardRows(
    const Json::Value& reward, const std::function<std::string(uint32_t propId)>& propName);
/// Whether a reward member is an amount shown under its own label ("m", "e", "y").
bool isAmount(const std::string& name);

/// Below level 20, and on a guided mission, the player cannot close the panel.
bool panelClosable(uint16_t roleLevel, uint32_t missionId, const std::vector<uint32_t>& guided);

}  // namespace missionrules

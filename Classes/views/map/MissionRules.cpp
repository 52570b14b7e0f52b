/*
 * Works from its arguments alone, with no nodes, requests or player state touched here.
 * MissionTraceLayer has the talk cut into pages when it loads a mission, asks for the reward rows
 * on each page it shows, and asks for the last action once the pages have run out.
 */
#include "views/map/MissionRules.h"

#include <algorithm>

#include "views/map/MapRules.h"

namespace missionrules {
namespace {

constexpr uint8_t kStepFunction = 6;
constexpr uint16_t kClosableLevel = 20;

}  // namespace

// Even an empty talk gives one part, so page 1 exists with two blank strings. "a|b|c" gives page 1
// as (a, b) and page 2 as (c, blank).
std::map<int, std::pair<std::string, std::string>> talkPages(const std::string& talk) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t bar = talk.find('|', from);
        parts.push_back(talk.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    std::map<int, std::pair<std::string, std::string>> pages;
    for (size_t at = 0; at < parts.size(); at += 2) {
        pages[static_cast<int>(at / 2) + 1] = {parts[at], at + 1 < parts.size() ? parts[at + 1] : std::string()};
    }
    return pages;
}

Action lastTapAction(uint8_t state, uint8_t stepType) {
    switch (state) {
        case 1:
            return Action::Accept;
        case 2:
            // The step type matters in this state alone; an accepted mission with another kind of
            // step just closes the panel.
            return stepType == kStepFunction ? Action::UseFunction : Action::Close;
        case 3:
            return Action::HandIn;
        default:
            return Action::Close;
    }
}

std::vector<std::pair<std::string, std::string>> rewardRows(
    const Json::Value& reward, const std::function<std::string(uint32_t propId)>& propName) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (!reward.isObject()) return rows;
    for (const std::string& name : reward.getMemberNames()) {
        // The panel has three pairs of reward labels, so further members are dropped.
        if (rows.size() == 3) break;
        const Json::Value& value = reward[name];
        std::string shown;
        if (name == "p") {
            const std::vector<uint32_t> ids = maprules::propIds(value);
            if (!ids.empty()) shown = propName(ids.front());
            if (ids.size() >= 2) shown += "...";
        } else if (isAmount(name)) {
            shown = std::to_string(value.isNumeric() ? value.asInt64() : 0);
        }
        rows.emplace_back(name, shown);
    }
    return rows;
}

bool isAmount(const std::string& name) {
    return name == "m" || name == "e" || name == "y";
}

bool panelClosable(uint16_t roleLevel, uint32_t missionId, const std::vector<uint32_t>& guided) {
    // Level 20 itself may close the panel; a guided mission keeps it shut to closing at any level.
    return roleLevel >= kClosableLevel && std::ranges::find(guided, missionId) == guided.end();
}

}  // namespace missionrules

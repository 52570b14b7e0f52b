/*
 * Answers questions about bounty missions without keeping any state of its own. The list and count
 * functions read the shared Player's mission map at each call, while the others work from their
 * arguments alone, so callers must ask again after the model changes.
 */
#include "views/bounty/BountyRules.h"

#include "data/model/Player.h"
#include "data/tables/JsonNumber.h"
#include "services/text/Format.h"

namespace bounty {
namespace {

/// The punishing missions' ids: four from 9940.
constexpr uint32_t kFirstPunishing = 9940;
constexpr uint32_t kPunishingKinds = 4;

}  // namespace

// Both levels are checked first because jsoncpp allows a lookup by name on an object or null value
// only; a row that is text or a number gives 0.
uint32_t configAmount(const Json::Value& config, const std::string& member, const std::string& key) {
    if (!config.isObject() || !config[member].isObject()) return 0;
    return tables::jsonUInt(config[member][key], "base_mission mission_config");
}

bool isPunishing(uint32_t missionId) {
    // One unsigned comparison covers both ends: 9943 gives 3 and passes, 9944 gives 4 and fails,
    // and 9939 wraps round to 4294967295 and fails too.
    return missionId - kFirstPunishing < kPunishingKinds;
}

double secondsLeft(uint32_t restTime, uint32_t gotTime, int64_t now) {
    // Worked in double so that a time already run out comes out negative instead of wrapping: rest
    // 3600, got 1000, now 5000 gives -400.
    return static_cast<double>(restTime) - (static_cast<double>(now) - static_cast<double>(gotTime));
}

std::string taskText(uint8_t type, std::string_view pattern, std::string_view mapName, int needed,
                     std::string_view targetName) {
    switch (type) {
        case 1:
        case 4:
            return formatText(pattern, mapName, needed, targetName);
        case 2:
            return formatText(pattern, needed);
        default:
            return {};
    }
}

std::vector<uint32_t> listedMissions(uint32_t ownId, uint32_t playerId) {
    const auto& missions = Player::sharedPlayer()->getPlayerMissionAllianceMap();
    std::vector<uint32_t> ids;
    // An own id that the map no longer holds is skipped, so callers can look up each id returned.
    if (ownId != 0 && missions.contains(ownId)) ids.push_back(ownId);
    for (const auto& [id, mission] : missions) {
        // Leaves out the player's accepted mission, which would otherwise stand in the list twice.
        if (mission.accepterId != playerId) ids.push_back(id);
    }
    return ids;
}

int openMissions(uint32_t playerId) {
    int count = 0;
    for (const auto& [id, mission] : Player::sharedPlayer()->getPlayerMissionAllianceMap()) {
        if (mission.missionState == 1 && mission.publisherId != playerId) ++count;
    }
    return count;
}

}  // namespace bounty

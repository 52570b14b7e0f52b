/*
 * Answers the map screens' questions from the arguments alone, without reading Player or touching
 * a node, so the results depend only on what the caller passes in. The mission lookups share one
 * filter and differ in whether they return both matches or the winning one. Reward and drop
 * objects may lack keys or not be objects at all, which counts as zero or as nothing.
 */
#include "views/map/MapRules.h"

#include <algorithm>
#include <charconv>

#include "data/tables/JsonNumber.h"

namespace maprules {

// With chapters 1, 2, 3, selecting 2 finds index 1 and gives page 2; selecting 9 finds nothing and
// gives 3, the last page.
int startPage(const std::vector<uint16_t>& chapters, uint16_t selected) {
    const auto found = std::ranges::find(chapters, selected);
    if (found == chapters.end()) return static_cast<int>(chapters.size());
    return static_cast<int>(found - chapters.begin()) + 1;
}

// For a background of 1000, a content of 1280, an offset of -480 and a window of 320, travel is
// 680 and span 960, so x is -340, within the limits -680 and 0. A content of exactly 320 would
// divide by zero, hence the replaced span.
float parallaxX(float backgroundWidth, float contentWidth, float offsetX, float windowWidth) {
    const float travel = backgroundWidth - 320;
    float span = contentWidth - 320;
    if (span == 0) span = 320;
    float x = travel * offsetX / span;
    x = std::min(x, 0.0f);
    x = std::max(x, windowWidth - backgroundWidth);
    return x;
}

int shownStars(uint8_t star) {
    return std::min<int>(star, 3);
}

namespace {

template <class Mission>
std::optional<Progress> onSection(const Mission& mission, uint16_t section, bool alliance) {
    // The empty check has to come before front(), which needs at least one row.
    if (mission.missionState == 1 || mission.missionProcessRow.empty()) return std::nullopt;
    const missionProcess& first = mission.missionProcessRow.front();
    if (first.processParam != section) return std::nullopt;
    return Progress{alliance, first.processNum, first.processNumNeed};
}

uint32_t amount(const Json::Value& reward, const char* key) {
    if (!reward.isObject() || !reward.isMember(key)) return 0;
    return tables::jsonUInt(reward[key], "sweep reward");
}

}  // namespace

std::vector<Progress> missionsOnSection(const playerMissionDay& daily, uint32_t allianceMissionId,
                                        const std::map<uint32_t, playerMissionAlliance>& alliance, uint16_t section) {
    std::vector<Progress> found;
    if (daily.missionId != 0) {
        if (auto progress = onSection(daily, section, false)) found.push_back(*progress);
    }
    if (allianceMissionId != 0) {
        const auto mission = alliance.find(allianceMissionId);
        if (mission != alliance.end()) {
            if (auto progress = onSection(mission->second, section, true)) found.push_back(*progress);
        }
    }
    return found;
}

std::optional<Progress> missionOnSection(const playerMissionDay& daily, uint32_t allianceMissionId,
                                         const std::map<uint32_t, playerMissionAlliance>& alliance, uint16_t section) {
    const std::vector<Progress> found = missionsOnSection(daily, allianceMissionId, alliance, section);
    if (found.empty()) return std::nullopt;
    // The alliance mission is pushed last, so back() is what makes it win; changing the order in
    // missionsOnSection would change the winner.
    return found.back();
}

Rewards perSweep(const std::map<uint8_t, uint16_t>& monsters, const std::function<Json::Value(uint16_t)>& npcReward,
                 const Json::Value& sectionReward) {
    // Counting by kind first asks for each NPC's reward once. Monsters 7, 7 and 9 with exp 10 for
    // NPC 7 and 5 for NPC 9, plus 20 from the section, give 2 * 10 + 5 + 20 = 45.
    std::map<uint16_t, uint32_t> counts;
    for (const auto& [position, npcId] : monsters) ++counts[npcId];
    Rewards rewards;
    for (const auto& [npcId, count] : counts) {
        const Json::Value reward = npcReward(npcId);
        rewards.exp += count * amount(reward, "e");
        rewards.silver += count * amount(reward, "m");
        rewards.yueli += count * amount(reward, "y");
    }
    rewards.exp += amount(sectionReward, "e");
    rewards.silver += amount(sectionReward, "m");
    rewards.yueli += amount(sectionReward, "y");
    return rewards;
}

std::vector<uint32_t> propIds(const Json::Value& props) {
    std::vector<uint32_t> ids;
    if (!props.isObject()) return ids;
    for (const std::string& key : props.getMemberNames()) {
        uint32_t id = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key must be consumed: "12a" parses as 12 but stops early and is dropped, as
        // are an empty key and a number too large for 32 bits.
        if (error == std::errc() && end == key.data() + key.size()) ids.push_back(id);
    }
    return ids;
}

}  // namespace maprules

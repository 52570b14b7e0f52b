// What the chapter map and the sweep work out from plain data: the page a chapter opens on, the background's
// parallax, the stars a section shows, the mission that targets a section and the rewards of one sweep.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <json/value.h>

#include "net/protocol/records/AllianceMission.h"
#include "net/protocol/records/DailyMission.h"

namespace maprules {

/// The page (from 1) that shows `selected`; the last page when it is not among the chapters, 0 when there are none.
int startPage(const std::vector<uint16_t>& chapters, uint16_t selected);

/// The background's x for a table scrolled to `offsetX`: it moves across its own width as the table moves across its
/// content, and never leaves a gap at either edge.
float parallaxX(float backgroundWidth, float contentWidth, float offsetX, float windowWidth);

/// The stars a section shows: its record's count, three at most.
int shownStars(uint8_t star);

/// How far a mission that fights on a section has come.
struct Progress {
    bool alliance = false;
    uint16_t done = 0;
    uint16_t need = 0;
};
/// The daily mission, or the alliance mission (which wins), that is under way on `section`: it exists, it has been
/// accepted (state other than 1), and its first condition is fought there. A mission with no conditions is about no
/// section.
std::optional<Progress> missionOnSection(const playerMissionDay& daily, uint32_t allianceMissionId,
                                         const std::map<uint32_t, playerMissionAlliance>& alliance, uint16_t section);
/// Each of the two that is under way on `section`: the daily mission first, then the alliance mission.
std::vector<Progress> missionsOnSection(const playerMissionDay& daily, uint32_t allianceMissionId,
                                        const std::map<uint32_t, playerMissionAlliance>& alliance, uint16_t section);

/// The exp, silver and yueli of one sweep.
struct Rewards {
    uint32_t exp = 0;
    uint32_t silver = 0;
    uint32_t yueli = 0;
};
/// Each monster's reward counts once per monster of its kind, and the section's own once: `monsters` maps a position
/// to an NPC id, `npcReward` gives an NPC's reward object.
Rewards perSweep(const std::map<uint8_t, uint16_t>& monsters, const std::function<Json::Value(uint16_t)>& npcReward,
                 const Json::Value& sectionReward);

/// The prop ids of a drop object (prop id as text -> count), in the order of their texts. A key that is not a whole
/// number names no prop and is left out; anything but an object holds none.
std::vector<uint32_t> propIds(const Json::Value& props);

}  // namespace maprules

/*
 * Works out what the mission screens show and ties those screens to the registry. The functions in
 * the missions namespace depend on their arguments alone and touch no node or player, so they can
 * be called in any order. The layout samples do the opposite: they write made-up records into the
 * shared Player, or post them as messages, and the screens then read them from there. The openers
 * build the real screens on a given parent or on the running scene.
 */
#include "views/mission/Missions.h"

#include <cmath>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Missions.h"
#include "services/text/Format.h"
#include "views/components/ScreenRegistry.h"
#include "views/mission/MissionDayLayer.h"
#include "views/mission/MissionsCubLayer.h"

namespace missions {

// The tracked id is pushed before the loop breaks, so it ends up as the last card: {1, 2, 3, 4}
// with 3 tracked gives 1, 2, 3. A section that doesn't hold the tracked id is returned whole.
std::vector<uint32_t> bookCards(const std::set<uint32_t>& section, uint32_t tracked) {
    std::vector<uint32_t> cards;
    for (uint32_t id : section) {
        cards.push_back(id);
        if (id == tracked) break;
    }
    return cards;
}

// With a width of 700 a card takes 200: three cards need 600 and give 0, while five need 1000 and
// give -300, which shifts the strip left until its last card meets the right edge.
float stripOffset(float width, int cards) {
    const float whole = width / 3.5f * static_cast<float>(cards);
    return whole <= width ? 0 : width - whole;
}

// The state counts only for the tracked mission; any other card reads as done, and so does a
// tracked one whose state is outside 1 to 3. The keys are literals, so the returned view stays
// valid.
CardState cardState(bool tracked, uint8_t missionState) {
    constexpr CardState kDone{"done", {0, 172, 255}};
    if (!tracked) return kDone;
    switch (missionState) {
        case 1:
            return {"mission_noaccept", {255, 255, 255}};
        case 2:
            return {"mission_accepted", {255, 127, 0}};
        case 3:
            return {"mission_can_commit", {0, 255, 0}};
        default:
            return kDone;
    }
}

missionProcess firstProcess(const playerMissionDay& mission) {
    return mission.missionProcessRow.empty() ? missionProcess{} : mission.missionProcessRow.front();
}

bool underWay(uint8_t missionState) {
    return missionState >= 2 && missionState <= 4;
}

// Qualities 0 to 5 index the table, and from 6 up the name is white.
engine::Color qualityColor(uint8_t quality) {
    constexpr engine::Color kColors[] = {{0, 0, 0},   {255, 255, 255}, {0, 255, 0},
                                         {0, 0, 255}, {128, 0, 128},   {255, 127, 0}};
    return quality < std::size(kColors) ? kColors[quality] : engine::Color{255, 255, 255};
}

bool needsLightPlate(engine::Color color) {
    // The colour's brightness as the eye weighs the three lights, out of 255 000.
    const int brightness = 299 * color.r + 587 * color.g + 114 * color.b;
    // Red scores 76 245 and purple 52 864, so both get the plate; green at 149 685 and orange at
    // 150 794 don't.
    return brightness < 100'000;
}

engine::Color stateColor(uint8_t state) {
    constexpr engine::Color kColors[] = {{0, 0, 0},     {0, 255, 0}, {255, 255, 0},
                                         {255, 127, 0}, {0, 0, 255}, {166, 166, 166}};
    return state < std::size(kColors) ? kColors[state] : engine::Color{255, 0, 0};
}

// The order of the arguments is part of the contract with the templates: map, count, target for
// kinds 1 and 4, the count alone for kind 2. "Win %d times" with kind 2 and 3 needed gives "Win 3
// times". Other kinds are returned unformatted.
std::string taskText(uint8_t kind, std::string_view pattern, std::string_view mapName, int needed,
                     std::string_view targetName) {
    // The template is the table's: the checked formatter fills it, whatever conversions it holds.
    switch (kind) {
        case 1:
        case 4:
            return formatText(pattern, mapName, needed, targetName);
        case 2:
            return formatText(pattern, needed);
        default:
            return std::string(pattern);
    }
}

uint8_t refreshGoldFlag(double countdown) {
    return countdown > 0 ? 1 : 0;
}

}  // namespace missions

namespace {

constexpr uint32_t kSamplePlayer = 9000;

// The selected id, 9003, has to be a key of the mission map and its record has to be for mission
// 3, or the card of mission 3 would be shown as done.
void sampleMissions() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().roleLevel = 10;
    player.setMissionIdMainSelected(3);
    player.setMissionMainPlayerMissionIdSelected(kSamplePlayer + 3);
    player.getPlayerMissionMap()[kSamplePlayer + 3] = {kSamplePlayer + 3, 0, 3, 2, {{1004, 0, 1111, 1}}};
}

/// Three daily missions, one in each state a player meets, as message 590 brings them.
SCmd590 sampleDailyMissions() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().roleLevel = 10;
    player.getPlayerCdNumMap()[29] = {29, 2, 0, 10, 0};
    SCmd590 list;
    list.playerMissionDayRow = {
        {1, 101, 1, 0, {{1001, 0, 1110, 5}}}, {2, 102, 2, 3, {{0, 1, 0, 3}}}, {3, 103, 3, 4, {{3001, 2, 1111, 2}}}};
    return list;
}

}  // namespace

void registerMissions(ScreenRegistry& registry) {
    // The player is filled first, because initSection reads the tracked mission to decide where
    // the cards stop.
    registry.layout<MissionsCubLayer>("MissionsCubLayer", {.sample = [](MissionsCubLayer& book) {
                                          sampleMissions();
                                          book.initSection(2);
                                      }});
    registry.layout<MissionInCubNode>("MissionInCubNode", {.sample = [](MissionInCubNode& card) {
                                          sampleMissions();
                                          card.initData(3);
                                      }});
    registry.layout<MissionDayLayer>("MissionDayLayer", {.sample = [](MissionDayLayer&) {
                                         engine::post(SCmd590::kNotification, sampleDailyMissions());
                                         SCmd250 cooldowns;
                                         cooldowns.playerCdRow = {{1, 3725}};
                                         engine::post(SCmd250::kNotification, cooldowns);
                                     }});
    registry.layout<MissionDayItemNode>("MissionDayItemNode", {.sample = [](MissionDayItemNode& row) {
                                            // Index 1 is the second of the three sample missions,
                                            // so the sample list must keep at least two.
                                            row.initWithPlayerMissionDay(sampleDailyMissions().playerMissionDayRow[1]);
                                            row.moreInfo();
                                        }});
    registry.opener("missionsCub", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        MissionsCubLayer::createSelf(parent, true);
    });
    registry.opener("missionDay", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        // A zOrder of 0 counts as not given and becomes 1000. The panel is created unattached so
        // that this order can be applied when it is added.
        if (auto panel = MissionDayLayer::createSelf(parent, false))
            parent->addChild(panel, args.zOrder ? args.zOrder : 1000);
    });
}

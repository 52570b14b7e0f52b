/*
 * Works out what the elite screens show and registers those screens. The rules in the elite
 * namespace depend on their arguments alone, so a screen looks up the player's records first and
 * passes them in. The sample functions write made-up records into the shared Player, and each
 * layout's sample calls them before it fills its screen, because the screens read from there.
 */
#include "views/elite/Elite.h"

#include <algorithm>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "services/text/Format.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/elite/DrawPrizeLayer.h"
#include "views/elite/EliteBossLayer.h"
#include "views/elite/EliteLayer.h"

namespace elite {

// The subtraction is done in int, so an overdrawn counter gives a negative number that max lifts
// to 0: limit 5 with 2 used gives 3, limit 1 with 2 used gives 0.
int entriesShown(int dailyLimit, const playerCdNum* counter) {
    const int used = counter ? counter->usedNum : 0;
    return std::max(0, dailyLimit - used);
}

// Compares with the counter's own maxNum, not with the daily limit that entriesShown is given.
bool hasEntries(const playerCdNum* counter) {
    return !counter || counter->maxNum > counter->usedNum;
}

// Rounds up: 6 maps give (6 + 2) / 3 = 2 pages, 7 give 9 / 3 = 3.
int pageCount(int maps) {
    return maps <= 0 ? 0 : (maps + kMapsPerPage - 1) / kMapsPerPage;
}

// Position 3 gives 2 / 3 + 1 = 1 and position 4 gives 3 / 3 + 1 = 2. A position of 0 or less lands
// on page 1.
int pageOf(int position) {
    return std::max(position - 1, 0) / kMapsPerPage + 1;
}

std::array<Marker, kMarkers> markers(int monsters, int stage) {
    std::array<Marker, kMarkers> marks{};
    marks.fill(Marker::Hidden);
    const int shown = std::clamp(monsters, 0, kMarkers);
    for (int k = 1; k <= shown; ++k) {
        // Fills from the highest tag in use downwards. With 3 monsters and stage 2, tag 3 is
        // Beaten, tag 2 is Next, tag 1 is ToCome, and tags 4 and 5 stay Hidden. Stage 0 makes all
        // three ToCome; a stage past the last makes them all Beaten.
        marks[shown - k] = k < stage ? Marker::Beaten : k == stage ? Marker::Next : Marker::ToCome;
    }
    return marks;
}

CardFace cardFace(const prizeInfo& prize) {
    if (!prize.propInfoRow.empty()) {
        const propInfo& prop = prize.propInfoRow.front();
        return {"", prop.propId, formatText("%d", prop.propNum)};
    }
    const resourceInfo& r = prize.resourceInfo;
    // The order is the priority: a prize with 50 gold and 100 silver shows "g" with 50, and the
    // silver does not appear on the card.
    const std::pair<const char*, uint32_t> order[] = {{"j", r.energy},   {"e", r.exp},    {"g", r.gold},
                                                      {"s", r.prestige}, {"m", r.silver}, {"y", r.yueli}};
    for (const auto& [letter, amount] : order) {
        if (amount != 0) return {letter, 0, formatText("%d", amount)};
    }
    return {"y", 0, "0"};
}

int cardsTaken(const playerMapPrize& set) {
    return static_cast<int>(std::ranges::count(set.openedRow, uint8_t{1}));
}

CostLine costLine(int taken, int allowed) {
    // Tested first, since with all six taken there is no next card to price, however many draws
    // are allowed. Of 4 allowed, 2 taken gives NextCost and 4 taken gives VipLimit.
    if (taken >= kCards) return CostLine::Hidden;
    return taken < allowed ? CostLine::NextCost : CostLine::VipLimit;
}

}  // namespace elite

namespace {

constexpr uint64_t kSampleSet = 50011;

/// A veteran's elite maps: the first beaten with three stars, the second under way, the third not entered.
void sampleMaps() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().roleLevel = 10;
    player.getPlayerRole().vipLevel = 2;
    player.getPlayerResource().gold = 8888;
    auto& maps = player.getPlayerMapMap();
    // Carries kSampleSet, the key under which samplePrizeSet stores its cards, so that this map
    // and its set belong together.
    maps[5001] = {kSampleSet, 0, 5001, 3, 4};
    maps[5002] = {50021, 0, 5002, 1, 2};
    maps[5003] = {50031, 0, 5003, 0, 0};
    player.getPlayerCdNumMap()[elite::kEntryCounter] = {elite::kEntryCounter, 2, 0, 5, 0};
}

// Opens every other card: 1 opens the first, 2 the first and third. `taken` may be at most 3, as a
// fourth would index past the six entries.
void samplePrizeSet(int taken) {
    playerMapPrize set;
    set.playerMapId = kSampleSet;
    const auto resource = [](auto field, uint32_t amount) {
        prizeInfo prize;
        prize.resourceInfo.*field = amount;
        return prize;
    };
    // Resources and props are mixed so that both branches of cardFace come into view.
    set.prizeInfoRow = {resource(&resourceInfo::silver, 20000), resource(&resourceInfo::gold, 50),
                        prizeInfo{{}, {{2001, 2}}, {}},         resource(&resourceInfo::exp, 3000),
                        prizeInfo{{}, {{3001, 1}}, {}},         resource(&resourceInfo::energy, 20)};
    set.openedRow.assign(elite::kCards, 0);
    for (int i = 0; i < taken; ++i) set.openedRow[static_cast<size_t>(i * 2)] = 1;
    Player::sharedPlayer()->getPlayerMapPrizeMap()[kSampleSet] = set;
}

}  // namespace

void registerElite(ScreenRegistry& registry) {
    registry.layout<EliteLayer>("EliteLayer", {.sample = [](EliteLayer& layer) {
                                    sampleMaps();
                                    layer.refresh();
                                }});
    registry.layout<EliteTableViewCell>("EliteTableViewCell", {.sample = [](EliteTableViewCell& cell) {
                                            sampleMaps();
                                            cell.set(1);
                                            cell.run("right");
                                        }});
    registry.layout<EliteNode>("EliteNode", {.sample = [](EliteNode& node) {
                                   sampleMaps();
                                   node.set(1);
                               }});
    registry.layout<EliteBossLayer>("EliteBossLayer", {.sample = [](EliteBossLayer& boss) {
                                        sampleMaps();
                                        boss.set(1);
                                        // Shows the name and the talk, which onEnter hides until
                                        // this callback.
                                        boss.onBackEnter(nullptr);
                                    }});
    registry.layout<DrawPrizeLayer>("DrawPrizeLayer", {.sample = [](DrawPrizeLayer& popup) {
                                        sampleMaps();
                                        // One card taken puts initLayer in its resumed view, with
                                        // one card open and five face down.
                                        samplePrizeSet(1);
                                        popup.setPlayerMapId(kSampleSet);
                                        popup.initLayer();
                                    }});
    registry.opener("elite",
                    [](const OpenArgs&) { SceneManager::sharedSceneManager().runScene(EliteScene::kSceneId, true); });
    registry.scene(EliteScene::kSceneId, [] { return engine::Ref<BaseScene>(EliteScene::create()); });
}

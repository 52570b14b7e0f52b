/*
 * Registers the work hall, its panels and their parts by name, most of them with a function that
 * fills them with sample data. Samples that draw from the player's model call `sampleHall` first,
 * which overwrites the shared `Player`; the others pass table rows or made-up candidates straight
 * to the screen. The "workHall" opener uses no sample: it builds the hall in the node it is given.
 */
#include "views/work/Work.h"

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "views/beauty/BeautyRules.h"
#include "views/components/ScreenRegistry.h"
#include "views/work/CatchHelperLayer.h"
#include "views/work/WorkLayer.h"
#include "views/work/WorkPanels.h"
#include "views/work/WorkPropLayer.h"

namespace {

// These ids are part of the keys in the relation map, so the lookups in `registerWork` must use
// the same ones as `sampleHall`.
constexpr uint32_t kSamplePlayer = 10001;
constexpr uint32_t kSampleRival = 90002;
constexpr uint32_t kSampleOther = 90003;
// The hall takes the candid beauty's id from the game's constants, so this number has to agree
// with `BEATY_FUN_TOUPAI_BEATY_ID` for the sample to show her as candid.
constexpr uint8_t kCandid = 3;

/// A player of level 40 who holds two beauties of others and his own candid beauty, and whose other own beauty a
/// rival took, with the first work under way.
void sampleHall() {
    Player& player = *Player::sharedPlayer();
    auto& role = player.getPlayerRole();
    role.playerId = kSamplePlayer;
    role.roleName = "青云客";
    role.roleLevel = 40;
    auto& relations = player.getPlayerBeautyRelationMap();
    // Cleared first, as several samples call this one after another and each must find the same
    // four relations.
    relations.clear();
    const auto relate = [&](uint8_t beautyId, uint32_t owner, const char* ownerName, uint32_t holder,
                            const char* holderName) {
        // The composed id is both the map's key and the relation's first field. Owner and holder
        // are separate: beauty 14 belongs to 90002 but is held by 10001, which makes her a caught
        // one.
        const uint64_t id = beauty::composeId(beautyId, owner);
        relations[id] = {id, beautyId, owner, ownerName, holder, holderName, 31, 9000, 40, 12000};
    };
    // Two samples below look this relation up with `at`, by beauty 14 and `kSampleRival`; changing
    // either here breaks them.
    relate(14, kSampleRival, "貂蝉", kSamplePlayer, "青云客");
    relate(15, kSampleOther, "吕奉先", kSamplePlayer, "青云客");
    relate(kCandid, kSamplePlayer, "青云客", kSamplePlayer, "青云客");
    relate(12, kSamplePlayer, "青云客", kSampleRival, "貂蝉");
    auto& works = player.getPlayerWorkInfo();
    works.clear();
    // Stamped with the present time, because the hall's countdown is worked out against
    // `model::nowSeconds()`; a fixed time would soon have run out.
    works[1] = {1, 1, 5400, 0, model::nowSeconds()};
}

// Five entries for eight cards, so the sample also shows the last three cards hidden. The id in
// each entry is composed with that entry's own player id, since the grid needs the same id to get
// the beauty's number back out: 14 composed with 90001 is read as 14 again.
std::vector<playerBeautyInfo> sampleCandidates() {
    return {{90001, "赵子龙将军", 0, 45, beauty::composeId(14, 90001), 36000, 28},
            {90002, "貂蝉", 0, 30, beauty::composeId(11, 90002), 39000, 31},
            {90003, "吕布", 0, 60, beauty::composeId(15, 90003), 43000, 35},
            {90004, "孙尚香", 0, 25, beauty::composeId(13, 90004), 52000, 40},
            {90005, "周公瑾", 0, 50, beauty::composeId(12, 90005), 31000, 26}};
}

const tables::baseBeauty& sampleBeauty(uint8_t beautyId) {
    return tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(beautyId);
}

}  // namespace

void registerWork(ScreenRegistry& registry) {
    registry.layout<WorkLayer>("WorkLayer", {.sample = [](WorkLayer& hall) {
                                   // The sample player must be in place before the resets, which
                                   // read the shared model and redraw the slots, the efficiency
                                   // and the work from it.
                                   sampleHall();
                                   hall.resetXiaolv();
                                   hall.resetBeatyNode();
                                   hall.resetCreateNode();
                               }});
    registry.layout<WorkPlayerBeatyInfoNode>(
        "WorkPlayerBeatyInfoNode", {.sample = [](WorkPlayerBeatyInfoNode& card) {
            sampleHall();
            // `at` needs the relation to exist, hence `sampleHall` in the line before.
            card.initData(Player::sharedPlayer()->getPlayerBeautyRelationMap().at(beauty::composeId(14, kSampleRival)));
        }});
    registry.layout<WorkPropLayer>("WorkPropLayer", {.sample = [](WorkPropLayer& panel) {
                                       panel.setEfficiency(180);
                                       // Rows are matched by position and not by work id: the
                                       // table's first row goes to tag 1, the second to tag 2. The
                                       // tag moves on even when the panel has no such row.
                                       int tag = 1;
                                       for (const auto& [id, row] : tables::BaseWork::sharedBaseWork().getBaseWork())
                                           if (WorkPropNode* shown = panel.row(tag++)) shown->initData(row, 180);
                                   }});
    registry.layout<WorkPropNode>("WorkPropNode", {.sample = [](WorkPropNode& row) {
                                      row.initData(tables::BaseWork::sharedBaseWork().getBaseWorkById(1), 180);
                                  }});
    registry.layout<WorkReleaseBeatyLayer>("WorkReleaseBeatyLayer", {.sample = [](WorkReleaseBeatyLayer& panel) {
                                               sampleHall();
                                               panel.initData(Player::sharedPlayer()->getPlayerBeautyRelationMap().at(
                                                   beauty::composeId(14, kSampleRival)));
                                           }});
    registry.layout<WorkBaoHuOrNotLayer>("WorkBaoHuOrNotLayer");
    registry.layout<WorkMySelfBeatyInfoNode>("WorkMySelfBeatyInfoNode", {.sample = [](WorkMySelfBeatyInfoNode& card) {
                                                 // State and table row are given directly, so this
                                                 // card does not need the sample player.
                                                 card.initData(sampleBeauty(12), WorkMySelfBeatyInfoNode::kTaken);
                                             }});
    registry.layout<CatchHelperLayer>("CatchHelperLayer",
                                      {.sample = [](CatchHelperLayer& panel) { panel.initData(sampleCandidates()); }});
    registry.layout<CatchBeatyNode>("CatchBeatyNode",
                                    {.sample = [](CatchBeatyNode& grid) { grid.initData(sampleCandidates()); }});
    // The hub's third tab fills itself through this: the hall goes into the tab's node.
    registry.opener("workHall", [](const OpenArgs& args) {
        // Without a parent the hall goes onto the running scene; with no scene either, nothing is
        // opened.
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (parent) WorkLayer::createSelf(parent, true);
    });
}

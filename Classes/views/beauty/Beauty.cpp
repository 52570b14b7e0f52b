/*
 * Registers the beauty feature's layouts, scenes and named openers with the screen registry, and
 * fills the shared player model with sample data for them. Most sample callbacks first put a fixed
 * state into the model, then fill the screen directly or post the server reply it listens for.
 * Some add to that state for their own case, so the order inside a callback matters: data first,
 * then the call or notification that reads it. The openers let a caller raise the catch dialog or
 * the charm popup by name.
 */
#include "views/beauty/Beauty.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/Items.h"
#include "views/beauty/BeatyCatchLayer.h"
#include "views/beauty/BeatyDanceLayer.h"
#include "views/beauty/BeautyChangeLayer.h"
#include "views/beauty/BeautyLayer.h"
#include "views/beauty/BeautyMood.h"
#include "views/beauty/BeautyRules.h"
#include "views/beauty/BeautySaveLayer.h"
#include "views/beauty/WorkScene.h"
#include "views/components/ScreenRegistry.h"

namespace {
constexpr uint32_t kSamplePlayer = 10001;
constexpr uint32_t kSampleRival = 90002;
}  // namespace

namespace beauty {

// Changes the shared player in place. The beauties, their row, the line-up and the relations are
// replaced, so each sample starts from the same ones whatever ran before. The prop map is not
// cleared: the two props are assigned under their own keys, so a repeated call overwrites them and
// does not add up.
void sampleBeauties() {
    Player& player = *Player::sharedPlayer();
    auto& role = player.getPlayerRole();
    role.playerId = kSamplePlayer;
    role.roleName = "青云客";
    role.roleLevel = 30;
    auto& beauties = player.getPlayerBeautyMap();
    beauties.clear();
    player.getPlayerBeautyRow().clear();
    // Map and row are filled from one list, so each id in the row has its entry in the map. The
    // hall walks the row and looks the ids up in the map, and it cannot fill a page for an id
    // without an entry.
    for (const playerBeauty& owned : {playerBeauty{composeId(11, kSamplePlayer), kSamplePlayer, 11, 130, 10, 0},
                                      playerBeauty{composeId(12, kSamplePlayer), kSamplePlayer, 12, 70, 3, 0},
                                      playerBeauty{composeId(13, kSamplePlayer), kSamplePlayer, 13, 90, 0, 0}}) {
        beauties[owned.playerBeautyId] = owned;
        player.getPlayerBeautyRow().push_back(owned.playerBeautyId);
    }
    player.getPlayerBeautyFight() = {composeId(11, kSamplePlayer)};
    auto& relations = player.getPlayerBeautyRelationMap();
    relations.clear();
    // Beauty 11 names the sample player in both places, 12 names the player first and the rival
    // second, and 13 the other way round. The rival's 13 has another key than the player's own 13,
    // since the player id is part of the composed key; the player's own 13 therefore has no
    // relation here.
    relations[composeId(11, kSamplePlayer)] = {composeId(11, kSamplePlayer),
                                               11,
                                               kSamplePlayer,
                                               role.roleName,
                                               kSamplePlayer,
                                               role.roleName,
                                               30,
                                               5000,
                                               30,
                                               5000};
    relations[composeId(12, kSamplePlayer)] = {
        composeId(12, kSamplePlayer), 12, kSamplePlayer, role.roleName, kSampleRival, "貂蝉", 30, 5000, 31, 18000};
    relations[composeId(13, kSampleRival)] = {
        composeId(13, kSampleRival), 13, kSampleRival, "貂蝉", kSamplePlayer, role.roleName, 31, 18000, 30, 5000};
    // Beauty 3 has a relation but is not among the owned beauties above. The dance card's sample
    // reads this entry with at(), which throws when the key is missing.
    relations[composeId(3, kSamplePlayer)] = {
        composeId(3, kSamplePlayer), 3, kSamplePlayer, role.roleName, kSamplePlayer, role.roleName, 30, 5000, 30, 5000};
    for (const uint16_t prop : {kFlowerProp, kTouchProp}) {
        const uint64_t key = composeId(prop, kSamplePlayer);
        player.getPlayerPropMap()[key] = {key, prop, 5};
    }
}

// Each beauty id is composed with the player id that opens its record, so the three come from
// three different players. The catch card's sample takes front() of this list, which therefore
// must not be empty.
std::vector<playerBeautyInfo> sampleCandidates() {
    return {{90001, "赵云", 0, 30, composeId(14, 90001), 36000, 28},
            {90002, "貂蝉", 0, 30, composeId(11, 90002), 39000, 31},
            {90003, "吕布", 0, 30, composeId(15, 90003), 43000, 35}};
}

}  // namespace beauty

void registerBeauty(ScreenRegistry& registry) {
    registry.layout<BeautyLayer>("BeautyLayer", {.sample = [](BeautyLayer&) {
                                     beauty::sampleBeauties();
                                     // If the hall entered while the model held no beauties, this
                                     // reply makes it build its list. If the list already stands,
                                     // the hall ignores the reply.
                                     engine::post(SCmd140::kNotification, SCmd140{});
                                 }});
    registry.layout<BeautyTableViewCell>("BeautyTableViewCell", {.sample = [](BeautyTableViewCell& cell) {
                                             // The portrait takes the plain table id, 11, whereas
                                             // the popup and the change dialog below take an id
                                             // composed with the player's.
                                             cell.showBeauty(11);
                                             cell.say("公子今日可好?");
                                         }});
    registry.layout<BeautyMood>("BeautyMood", {.sample = [](BeautyMood& popup) {
                                    beauty::sampleBeauties();
                                    popup.initData(beauty::composeId(12, kSamplePlayer));
                                }});
    registry.layout<BeautyChangeLayer>("BeautyChangeLayer", {.sample = [](BeautyChangeLayer& dialog) {
                                           beauty::sampleBeauties();
                                           Player& player = *Player::sharedPlayer();
                                           // Two entries for three slots, so the dialog also shows
                                           // how an unfilled slot looks. The line-up has to be set
                                           // before setPlayerBeautyId, which reads it at once.
                                           player.getPlayerBeautyFight() = {beauty::composeId(11, kSamplePlayer),
                                                                            beauty::composeId(12, kSamplePlayer)};
                                           dialog.setPlayerBeautyId(beauty::composeId(13, kSamplePlayer));
                                       }});
    registry.layout<BeatyDanceLayer>(
        "BeatyDanceLayer", {.sample = [](BeatyDanceLayer&) {
            beauty::sampleBeauties();
            // Two catches of three left today, and two catch orders in the bag.
            Player& player = *Player::sharedPlayer();
            // The counter's id is narrowed to eight bits because it is both the key and the first
            // field of the entry, so the constant must not exceed 255.
            const auto catches = static_cast<uint8_t>(beauty::constant("BEATY_CATCH_CDNUM_ID"));
            player.getPlayerCdNumMap()[catches] = {catches, 1, 0, 3, 0};
            const auto order = static_cast<uint32_t>(beauty::constant("BEATY_CATCH_PROP_ID"));
            const uint64_t key = beauty::composeId(order, kSamplePlayer);
            player.getPlayerPropMap()[key] = {key, order, 2};
            engine::post(SCmd510::kNotification, SCmd510{});
        }});
    registry.layout<BeatyDanceInfoNode>("BeatyDanceInfoNode", {.sample = [](BeatyDanceInfoNode& card) {
                                            beauty::sampleBeauties();
                                            card.initToupaiData(Player::sharedPlayer()->getPlayerBeautyRelationMap().at(
                                                beauty::composeId(3, kSamplePlayer)));
                                        }});
    registry.layout<BeatyDanceFunLayer>("BeatyDanceFunLayer", {.sample = [](BeatyDanceFunLayer& dialog) {
                                            beauty::sampleBeauties();
                                            // This is the rival's beauty 13, the one relation here
                                            // that names the rival first and the player second.
                                            // The player's own 13 would make at() throw.
                                            dialog.initData(Player::sharedPlayer()->getPlayerBeautyRelationMap().at(
                                                beauty::composeId(13, kSampleRival)));
                                        }});
    registry.layout<BeatyCatchLayer>("BeatyCatchLayer", {.sample = [](BeatyCatchLayer& dialog) {
                                         beauty::sampleBeauties();
                                         dialog.initData(beauty::sampleCandidates());
                                     }});
    registry.layout<BeatyCatchNode>("BeatyCatchNode", {.sample = [](BeatyCatchNode& card) {
                                        beauty::sampleBeauties();
                                        card.initData(beauty::sampleCandidates().front());
                                    }});
    registry.layout<BeautySaveLayer>("BeautySaveLayer", {.sample = [](BeautySaveLayer&) {
                                         beauty::sampleBeauties();
                                         // A second beauty held away, by another player: two pages and their dots.
                                         const uint64_t held = beauty::composeId(13, kSamplePlayer);
                                         Player::sharedPlayer()->getPlayerBeautyRelationMap()[held] = {
                                             held, 13, kSamplePlayer, "青云客", 90003, "吕布", 30, 5000, 35, 43000};
                                         engine::post(SCmd510::kNotification, SCmd510{});
                                     }});
    // The registry is given a factory, so the scene is created when the callback runs and not at
    // registration.
    registry.scene(BeautyScene::kSceneId, [] { return engine::Ref<BaseScene>(BeautyScene::create()); });
    // The hub: the scene manager stores the tab of each id under the hand-over name before it builds the scene.
    for (const int sceneId : {31, 32, 33})
        registry.scene(sceneId, [] { return engine::Ref<BaseScene>(WorkScene::create()); });
    // The catch dialog, from the work hall's empty slots.
    registry.opener("beautyCatch", [](const OpenArgs& args) {
        // A caller that names no parent gets the dialog on the running scene; with no running
        // scene either, nothing opens.
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (parent) BeatyCatchLayer::createSelf(parent, true);
    });
    // The charm popup of one beauty, from the role screen: the full player beauty id in `id`.
    registry.opener("beautyMood", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (!parent) return;
        // The popup is filled only if its layout could be created.
        if (engine::Ref<BeautyMood> popup = BeautyMood::createSelf(parent, true))
            popup->initData(static_cast<uint64_t>(args.id));
    });
}

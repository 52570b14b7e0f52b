/*
 * Registers the activity hall and its panels, giving most layouts a sample function that fills
 * them with made-up data. A sample first writes to the shared player and to static fields of the
 * screens, then calls the fill methods of the object it was handed. That order matters wherever a
 * fill method reads this shared state. Since the player is one object, samples overwrite each
 * other's data, and each one sets up again what it needs.
 */
#include "views/activity/Activity.h"

#include "data/model/Player.h"
#include "views/activity/ActivityBaguaLayer.h"
#include "views/activity/ActivityCanbaiLayer.h"
#include "views/activity/ActivityLayer.h"
#include "views/activity/ActivityMutiplePrizeLayer.h"
#include "views/activity/FlashSaleLayer.h"
#include "views/activity/FundLayer.h"
#include "views/activity/LoginPrizeLayer.h"
#include "views/activity/StoneToGold.h"
#include "views/common/NumberCounter.h"
#include "views/components/ScreenRegistry.h"

namespace {

// Used both as the login panel's activity id and as the tag of that panel inside the hall, so the
// two stay equal.
constexpr uint32_t kSampleLoginActivity = 101;
constexpr uint32_t kSampleFlashSale = 105;

// Short enough for a reel to look settled almost at once, while still going through its normal
// rolling call.
constexpr float kSettleSeconds = 0.01f;

/// Stops the reels under `node` on the digit they are rolling to, as the panel stands a moment after it opened.
void settleReels(engine::Node& node) {
    // Walks the tree depth first. A reel is handled as a unit and its own children are not
    // visited; other nodes are searched further down, so reels at any depth are reached.
    for (const auto& child : node.children()) {
        if (auto* reel = dynamic_cast<ScrollNumberNode*>(child.get())) {
            // The target digit is read from the reel itself, so the roll that sets it must have
            // been started before this runs.
            reel->scrollToValue(reel->targetDigit(), 0, kSettleSeconds);
            continue;
        }
        settleReels(*child);
    }
}

/// A player some days into the login activity: two days claimed, the third waiting, the rest still to come.
void sampleActivities() {
    Player& player = *Player::sharedPlayer();
    // Every activity of the hall, the login days counting one to claim and the bagua one for today.
    std::vector<playerActivity> running;
    // Ids run without gaps from 101, so the entry for an id sits at index id - 101. The indexed
    // changes below rely on this.
    for (uint16_t id = 101; id <= 118; ++id) running.push_back({id, 0, 0, "", ""});
    // Index 0 is activity 101, with 6 days and 2 hours left (525600 seconds).
    running[0] = {101, 1, 6 * 86400 + 7200, "2026-12-24", "2027-01-01"};
    // Index 4 is 101 + 4 = 105, the same activity as kSampleFlashSale.
    running[4].timeRest = 2 * 86400;
    running[7].badgeCount = 1;
    // Index 11 is activity 112, the one the multiple-prize sample selects. Unlike 101, its start
    // and end texts carry a time of day.
    running[11] = {112, 0, 86400, "2026-12-28 00:00", "2027-01-03 23:59"};
    player.setPlayerActivity(std::move(running));
    // Each pair is a day and its state: 2 for claimed, 1 for waiting. Days without a pair are the
    // ones still to come.
    player.setLoginPrize({{1, 2}, {2, 2}, {3, 1}});
    ActivityScene::mReveivedTime = static_cast<uint32_t>(model::nowSeconds());
    // These ids are static, so they are set here before a panel or cell is filled, not passed to
    // it.
    LoginPrizeLayer::activityId = kSampleLoginActivity;
    FlashSaleLayer::ActivityId = kSampleFlashSale;
    // The purchases are keyed by activity id first, so this key must match the flash sale id set
    // just above.
    player.getPlayerActivityExchangeMap()[kSampleFlashSale] = {{1, 5}, {3, 1}};
    player.getPlayerResource().silver = 20000;
    player.getPlayerResource().gold = 10;
}

/// Three worships left, the incense cooling down, two friends of whom one can assist.
void sampleWorship() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().roleLevel = 12;
    // The map key is repeated inside the record, so both must change together. The 3 is the number
    // of worships left.
    player.getPlayerCdNumMap()[16] = {16, 0, 0, 3, 0};
    // Only the first entry has a non-zero second number. The cell and friend picker samples use
    // 2091, whose number is 0.
    player.setCanbaiPrize({{2046, 90061}, {2091, 0}, {2130, 0}});
    player.setCanbaiQueue({});
    // Assigning by key replaces an earlier entry, so running several samples in a row does not
    // pile up duplicates of this friend.
    player.getPlayerFriendList()[90001] = {90001, "赵云", 28, 2, "桃园结义", 0};
    player.getPlayerFriendList()[90002] = {90002, "貂蝉", 3, 3, "", 7200};
    // The second friend is left out on purpose of this list, which gives the screen one friend who
    // can assist and one who cannot.
    player.setCanbaiFriendList({90001});
}

}  // namespace

void registerActivity(ScreenRegistry& registry) {
    registry.layout<ActivityLayer>("ActivityLayer", {.sample = [](ActivityLayer& layer) {
                                       sampleActivities();
                                       // The selection is static and is reset before the strip is
                                       // created, so a choice left by an earlier screen does not
                                       // carry over.
                                       ActivityTableViewDelegate::mSelectedCellTag = 0;
                                       if (layer.table())
                                           layer.table()->addChild(ActivityTableViewDelegate::create(), 0,
                                                                   ActivityLayer::kStripTag);
                                       // The panel is tagged with its activity id rather than a
                                       // fixed number, which ties it to the activity it shows.
                                       // Nothing is tagged when the area or the panel is absent.
                                       if (layer.panelArea())
                                           if (auto panel = LoginPrizeLayer::createSelf(layer.panelArea(), true))
                                               panel->setTag(kSampleLoginActivity);
                                   }});
    registry.layout<ActivityTableViewCell>("ActivityTableViewCell", {.sample = [](ActivityTableViewCell& cell) {
                                               sampleActivities();
                                               cell.set(0);
                                               cell.onClick(true);
                                           }});
    registry.layout<LoginPrizeLayer>("LoginPrizeLayer", {.sample = [](LoginPrizeLayer& panel) {
                                         sampleActivities();
                                         panel.initList();
                                     }});
    registry.layout<ActivityLoginCell>("ActivityLoginCell", {.sample = [](ActivityLoginCell& cell) {
                                           sampleActivities();
                                           // Day 3 is the day waiting to be claimed in the sample
                                           // data.
                                           cell.initWithId(3);
                                       }});
    registry.layout<ActivityLoginTopCell>("ActivityLoginTopCell", {.sample = [](ActivityLoginTopCell& cell) {
                                              sampleActivities();
                                              cell.fill();
                                          }});
    registry.layout<FlashSaleLayer>("FlashSaleLayer", {.sample = [](FlashSaleLayer& panel) {
                                        sampleActivities();
                                        panel.initList();
                                    }});
    registry.layout<FlashSaleTopCell>("FlashSaleTopCell", {.sample = [](FlashSaleTopCell& cell) {
                                          sampleActivities();
                                          cell.fill();
                                      }});
    registry.layout<FlashSaleCell>("FlashSaleCell", {.sample = [](FlashSaleCell& cell) {
                                       sampleActivities();
                                       // Item 3 has an entry in the sample purchases for activity
                                       // 105, so the cell is filled for goods already bought once.
                                       cell.set(3);
                                   }});
    registry.layout<FundLayer>(
        "FundLayer", {.sample = [](FundLayer& panel) {
            sampleActivities();
            Player& player = *Player::sharedPlayer();
            player.getPlayerCdNumMap()[FundLayer::kSpinCounter] = {FundLayer::kSpinCounter, 5, 0, 8, 0};
            // Each record repeats its key. Prop 4012 gets three pieces, the other two get one
            // each.
            for (uint32_t prop : {4008u, 4012u, 4013u})
                player.getPlayerPropMap()[prop] = {prop, prop, prop == 4012 ? 3u : 1u};
            // The pool is set before the refresh calls, so that they run with all the sample
            // values in place.
            panel.setPool(254);
            panel.refreshWords();
            panel.refreshSilver();
        }});
    registry.layout<StoneToGold>("StoneToGold", {.sample = [](StoneToGold& panel) {
                                     sampleActivities();
                                     Player::sharedPlayer()->setStoneToGoldNum(1);
                                     // The refresh comes before settleReels, which sends every
                                     // reel to the digit it is already heading for.
                                     panel.refresh();
                                     settleReels(panel);
                                 }});
    registry.layout<ActivityBaguaLayer>("ActivityBaguaLayer", {.sample = [](ActivityBaguaLayer& panel) {
                                            // The draws are handed straight to the panel, so the
                                            // shared activity list is not needed. Prizes 2 and 5
                                            // come up marked, and their days decide the tip
                                            // together with today's date.
                                            panel.setPrize({{2, 20261201}, {5, 20261202}});
                                            panel.initLayer();
                                        }});
    registry.layout<ActivityMutiplePrizeLayer>("ActivityMutiplePrizeLayer",
                                               {.sample = [](ActivityMutiplePrizeLayer& panel) {
                                                   sampleActivities();
                                                   // The id must be set before initLayer; 112 is the
                                                   // sample activity with its own start and end times.
                                                   panel.setActivityId(112);
                                                   panel.initLayer();
                                               }});
    registry.layout<ActivityExchange>("ActivityExchange");
    registry.layout<ActivityCanbaiLayer>("ActivityCanbaiLayer", {.sample = [](ActivityCanbaiLayer& panel) {
                                             sampleWorship();
                                             panel.initLayer();
                                         }});
    registry.layout<ActivityCanbaiTopCell>("ActivityCanbaiTopCell");
    registry.layout<ActivityCanbaiCell>("ActivityCanbaiCell", {.sample = [](ActivityCanbaiCell& cell) {
                                            sampleWorship();
                                            cell.set(2091);
                                        }});
    registry.layout<ActivityCanbaiFriendLayer>(
        "ActivityCanbaiFriendLayer", {.sample = [](ActivityCanbaiFriendLayer& picker) {
            // Worshipping a prop that friends of level 20 may assist: five friends, two of them too low to help.
            sampleWorship();
            // sampleWorship has just added two friends, so the map is emptied to leave exactly the
            // five listed below.
            auto& friends = Player::sharedPlayer()->getPlayerFriendList();
            friends.clear();
            for (const playerFriend& mate :
                 {playerFriend{90001, "赵云", 28, 2, "桃园结义", 0}, playerFriend{90002, "貂蝉", 3, 3, "", 7200},
                  playerFriend{90003, "柳如烟", 32, 3, "青云盟", 0},
                  playerFriend{90004, "秦风", 41, 1, "赤焰军", 86400}, playerFriend{90005, "铁木", 15, 1, "", 1800}})
                friends[mate.playerId] = mate;
            // With the limit at 20, the levels 28, 32 and 41 qualify while 3 and 15 fall short.
            // The limit and the prop are set before the list collects its rows.
            ActivityCanbaiFriendLayer::RoleLevelFriend = 20;
            picker.setPropId(2091);
            if (ActivityCanbaiFriendDelegate* list = picker.list(); list && list->getTableView()) {
                // The rows are collected first and the table is reloaded after, so that it draws
                // the new rows.
                list->initTableViewData();
                list->getTableView()->reloadData();
            }
        }});
    registry.layout<ActivityCanbaiFriendCell>("ActivityCanbaiFriendCell",
                                              {.sample = [](ActivityCanbaiFriendCell& cell) {
                                                  sampleWorship();
                                                  cell.set(90001, 5);
                                              }});
    // The registry gets a function rather than a scene, so a scene is created when that function
    // is called, not at registration.
    registry.scene(ActivityScene::kSceneId, [] { return engine::Ref<BaseScene>(ActivityScene::create()); });
}

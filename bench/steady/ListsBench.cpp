// What paging and scrolling the game's long lists cost against short ones: a bag of 1000 props against one of 10
// (and of 100), a beauty hall of 100 against one of 5, the equipment pager over 200 items against 5, the alliance's
// member list of 200 against 10, the country's donation ranking and the arena's ranking of 1,000 against a short one,
// a mailbox of 500 against one of 10, scrolled and refilled after a reply, and the friend list of 200 against 10. Only
// the rows or pages in view exist, so the long list must cost no more than a little over the short one.
//
// The sides of each pair take turns and are timed in processor time with every frame drawn on the game's thread (see
// bench/Interleaved.h), which keeps the ratios still on a busy machine.
//
// ratio: paging and scrolling a bag of 1000 props against one of 10 = BagPaging:props1000 / BagPaging:props10 <= 1.2
// ratio: the same against a bag of 100 = BagPaging:props1000 / BagPaging:props100 <= 1.2
// ratio: paging a hall of 100 beauties against one of 5 = HallPaging:beauties100 / HallPaging:beauties5 <= 1.2
// ratio: turning the pages of 200 items against 5 = PagerScroll:items200 / PagerScroll:items5 <= 1.2
// ratio: the member list of 200 scrolling against one of 10 = AllianceMembers:rows200 / AllianceMembers:rows10 <= 1.2
// ratio: the donation ranking of 1,000 scrolling against 10 = CountryRanking:rows1000 / CountryRanking:rows10 <= 1.2
// ratio: the arena ranking of 1,000 scrolling against 20 = ArenaRanking:rows1000 / ArenaRanking:rows20 <= 1.2
// ratio: a mailbox of 500 scrolling against one of 10 = MailList:rows500 / MailList:rows10 <= 1.2
// ratio: a mailbox of 500 refilled against one of 10 = MailRefill:rows500 / MailRefill:rows10 <= 1.2
// ratio: the friend list of 200 scrolling against one of 10 = FriendList:rows200 / FriendList:rows10 <= 1.2
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/Interleaved.h"
#include "bench/screens/Stage.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "views/alliance/Alliance.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/arena/ArenaRankListLayer.h"
#include "views/beauty/BeautyLayer.h"
#include "views/beauty/BeautyRules.h"
#include "views/components/BaseScene.h"
#include "views/country/CountryDonateRankLayer.h"
#include "views/equipment/EquipmentPager.h"
#include "views/friend/FriendListLayer.h"
#include "views/mail/MailListLayer.h"
#include "views/package/PackageLayer.h"

namespace {

/// Every frame of this program is drawn on the thread that asks for it.
const bench::DrawingOnOneThread kDrawing;

constexpr uint32_t kPlayer = 10001;
/// Props of the sample pack, given in turn.
constexpr uint32_t kKinds[] = {1200, 1300, 1301, 2001, 3001, 4001, 4002, 4003, 5001, 5002};
/// Frames for a page dragged a little to glide back to its place.
constexpr int kGlideFrames = 4;

/// What closes the screen that `shown` holds, for a side's `leave`: it leaves the stage, and a frame passes.
template <class Screen>
std::function<void()> closing(bench::Stage& stage, engine::Ref<Screen>& shown) {
    return [&stage, &shown] {
        shown->removeFromParent();
        shown = nullptr;
        stage.app.step();
    };
}

// ---- the bag ----
/// A player holding `count` stacks of props.
void holding(int count) {
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    player.getPlayerRole().playerId = kPlayer;
    player.getPlayerRole().roleLevel = 30;
    auto& props = player.getPlayerPropMap();
    for (int i = 0; i < count; ++i) {
        const uint64_t key = player.appendFuckIdBeforePlayerId(kKinds[i % std::size(kKinds)]) * 10000 + i;
        props[key] = {key, kKinds[i % std::size(kKinds)], static_cast<uint32_t>(1 + i % 9)};
    }
}

/// One unit of what a player does in the bag, the same whatever it holds: a tap on a page's dot turns to one of the
/// pages after the first (a bag of one page stays on it), what shows is refilled as a prop used or sold there does,
/// a dot turns back to the first page, and a finger drags it a little towards the side where no page lies and lets it
/// glide back. So every bag shows one page at a time, and only what grows with the props held tells them apart.
void useTheBag(bench::Stage& stage, PackageTableViewDelegate& list, int unit) {
    CallbackList& table = *list.getTableView();
    const int pages = std::max(1, package::pageCount(list.stacks().size()));
    table.moveToPage(static_cast<uint16_t>(std::min(pages, 2 + unit % 4)), table.viewSize(), 0);
    stage.app.step();
    list.initTableViewData();
    table.reload();
    stage.app.step();
    table.moveToPage(1, table.viewSize(), 0);
    stage.app.step();
    const engine::Vec2 middle{engine::winSize().width * 0.5f, engine::winSize().height * 0.5f};
    stage.app.drag(middle, middle + engine::Vec2(30, 0), 3);
    stage.app.step(kGlideFrames);
}

/// A bag of 1000, one of 100 and one of 10 props, used in turns: whatever grows with the props held shows in the
/// ratios, since all three do the same and draw one page at a time.
void BagPaging(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    engine::Ref<PackageLayer> bag;
    int unit = 0;
    std::vector<bench::Side> sides;
    for (const int props : {1000, 100, 10}) {
        sides.push_back({.name = "props" + std::to_string(props),
                         .enter =
                             [&stage, &scene, &bag, props] {
                                 holding(props);
                                 bag = PackageLayer::createSelf(scene, true);
                                 stage.app.step(2);
                             },
                         .act = [&stage, &bag, &unit] { useTheBag(stage, *bag->list(), unit++); },
                         .leave =
                             [&stage, &bag] {
                                 bag->removeFromParent();
                                 bag = nullptr;
                                 stage.app.step();
                             }});
    }
    // The dots must turn the pages of a bag that has them, and the drag must bring its first page back.
    sides.front().enter();
    useTheBag(stage, *bag->list(), 0);
    const bool back =
        bag->list()->getTableView()->getPageIndex() == 1 && bag->list()->getTableView()->contentOffset().x == 0;
    sides.front().leave();
    if (!back) return state.SkipWithError("the bag did not come back to its first page");
    bench::interleave(state, sides, {.rounds = 30, .batch = 4});
}
BENCHMARK(BagPaging)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the beauty hall ----
/// A player who owns `count` beauties, all of the chain's first kind, one of them fighting.
void owning(int count) {
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    player.getPlayerRole().playerId = kPlayer;
    player.getPlayerRole().roleLevel = 30;
    for (int i = 0; i < count; ++i) {
        const auto beautyId = static_cast<uint8_t>(11 + i % 5);
        // Distinct ids: a made-up owner id for each copy past the first five.
        const uint64_t id = beauty::composeId(beautyId, kPlayer) * 1000 + static_cast<uint64_t>(i);
        player.getPlayerBeautyMap()[id] = {id, kPlayer, beautyId, 90, 3, 0};
        player.getPlayerBeautyRow().push_back(id);
    }
    player.getPlayerBeautyFight() = {player.getPlayerBeautyRow().front()};
}

/// Halls of 100 and of 5 beauties paged in turns, one page on a unit, the whole way round the first five, as a finger
/// turns them.
void HallPaging(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    engine::Ref<BeautyLayer> hall;
    int page = 1;
    std::vector<bench::Side> sides;
    for (const int beauties : {100, 5}) {
        sides.push_back({.name = "beauties" + std::to_string(beauties),
                         .enter =
                             [&, beauties] {
                                 owning(beauties);
                                 hall = BeautyLayer::createSelf(scene, true);
                                 stage.app.step();
                             },
                         .act =
                             [&] {
                                 page = page % 5 + 1;
                                 hall->list()->moveTo(page, 0);
                                 stage.app.step();
                             },
                         .leave = closing(stage, hall)});
    }
    bench::interleave(state, sides, {.rounds = 30, .batch = 10});
}
BENCHMARK(HallPaging)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the equipment pager ----
/// Pagers over 200 items and over 5 turned in turns, one page on a unit and a whole frame: the same five pages are
/// turned through whatever the length, so both pay for the same cells.
void PagerScroll(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    Player& player = *Player::sharedPlayer();
    engine::Ref<EquipmentPager> pager;
    uint16_t page = 1;
    std::vector<bench::Side> sides;
    for (const uint32_t items : {200u, 5u}) {
        sides.push_back({.name = "items" + std::to_string(items),
                         .enter =
                             [&, items] {
                                 player.getPlayerItemMap().clear();
                                 for (uint32_t id = 1; id <= items; ++id) {
                                     playerItem item{};
                                     item.playerItemId = id;
                                     item.itemId = 101;
                                     player.getPlayerItemMap()[id] = item;
                                 }
                                 player.setEquipmentSelected(0);
                                 pager = StrengthenTableViewDelegate::create();
                                 scene->addChild(pager);
                                 stage.app.step();
                             },
                         .act =
                             [&] {
                                 page = page >= 5 ? 1 : page + 1;
                                 pager->list()->moveToPage(page, engine::winSize(), 0);
                                 stage.app.step();
                             },
                         .leave = closing(stage, pager)});
    }
    bench::interleave(state, sides, {.rounds = 30, .batch = 10});
    player.getPlayerItemMap().clear();
}
BENCHMARK(PagerScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the member list ----
/// The member list of 200 and one of 10, scrolled in turns over the same travel.
void AllianceMembers(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    alliance::sampleAlliance();
    stage.compareScrolling(state, {200, 10}, [&](int members) -> bench::Stage::OpenList {
        auto& map = Player::sharedPlayer()->getAllianceMemberMap();
        map.clear();
        for (uint32_t n = 0; n < static_cast<uint32_t>(members); ++n) {
            map[90000 + n] = {90000 + n, "成员" + std::to_string(n),      20,     static_cast<uint16_t>(1 + n % 3),
                              0,         static_cast<uint8_t>(2 + n % 3), n * 10, 600,
                              n};
        }
        auto list = AllianceMemberList::createSelf(scene.get(), true);
        if (!list) return {};
        stage.app.step();
        return {list, list->list()->getTableView()};
    });
}
BENCHMARK(AllianceMembers)->Iterations(1)->Unit(benchmark::kMillisecond);
// ---- the donation ranking ----
/// The donation ranking of 1,000 rows and one of 10, scrolled in turns over the same travel.
void CountryRanking(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    Player::sharedPlayer()->resetPlayer();
    Player::sharedPlayer()->getPlayerRole().playerId = kPlayer;
    Player::sharedPlayer()->getPlayerRole().countryId = 2;
    stage.compareScrolling(state, {1000, 10}, [&](int rows) -> bench::Stage::OpenList {
        Player& player = *Player::sharedPlayer();
        auto& ranking = player.getPlayerRankDonateRow();
        ranking.clear();
        player.getPlayerRankDonateMap().clear();
        for (uint32_t rank = 1; rank <= static_cast<uint32_t>(rows); ++rank)
            ranking.push_back(
                {rank, "捐献者" + std::to_string(rank), static_cast<uint16_t>(20 + rank % 30), 100000 - rank});
        for (const auto& row : ranking) player.getPlayerRankDonateMap()[row.rank] = row;
        auto popup = CountryDonateRankLayer::createSelf(scene.get(), true);
        if (!popup) return {};
        stage.app.step(20);  // past the popup's opening
        return {popup, popup->list()->getTableView()};
    });
}
BENCHMARK(CountryRanking)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the arena ranking ----
/// The arena's ranking of 1,000 rows and one of 20, scrolled in turns over the same travel.
void ArenaRanking(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    stage.compareScrolling(state, {1000, 20}, [&](int rows) -> bench::Stage::OpenList {
        std::vector<playerRankArena> ranking;
        for (uint32_t rank = 1; rank <= static_cast<uint32_t>(rows); ++rank)
            ranking.push_back({rank, "擂主" + std::to_string(rank), static_cast<uint16_t>(20 + rank % 30),
                               100000 - rank, "府邸" + std::to_string(rank % 7)});
        auto popup = ArenaRankListLayer::createSelf(scene.get(), std::move(ranking), true);
        if (!popup) return {};
        stage.app.step(20);  // past the popup's opening
        return {popup, popup->list() ? popup->list()->getTableView() : nullptr};
    });
}
BENCHMARK(ArenaRanking)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the mail ----
/// A mailbox of 500 mails and one of 10, half of them read, scrolled in turns over the same travel.
/// A mailbox of `rows` mails, half of them read, open past its opening.
engine::Ref<MailListLayer> openMailbox(bench::Stage& stage, BaseScene& scene, int rows) {
    auto& mails = Player::sharedPlayer()->getPlayerMsgMap();
    mails.clear();
    for (uint32_t n = 0; n < static_cast<uint32_t>(rows); ++n) {
        playerMsg mail;
        mail.playerMsgId = 8000 + n;
        mail.msgType = n % 2 == 0 ? 9 : 5;
        mail.msgTitle = "邮件" + std::to_string(n);
        mail.msgContent = "吕布抢夺了你的 <font color=\"#FF0000\">" + std::to_string(n) + "</font> 银两。";
        mail.readFlag = n % 2;
        mail.sendTime = 1'700'000'000 - n * 60;
        mails[mail.playerMsgId] = mail;
    }
    auto box = MailListLayer::createSelf(&scene, true);
    if (!box || !box->list()) return nullptr;
    stage.app.step(20);  // past the box's opening
    return box;
}

/// A mailbox of 500 mails and one of 10, half of them read, scrolled in turns over the same travel.
void MailList(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    Player::sharedPlayer()->resetPlayer();
    Player::sharedPlayer()->getPlayerRole().playerId = kPlayer;
    stage.compareScrolling(state, {500, 10}, [&](int rows) -> bench::Stage::OpenList {
        auto box = openMailbox(stage, *scene, rows);
        if (!box) return {};
        return {box, box->list()->getTableView()};
    });
}
BENCHMARK(MailList)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A mailbox of 500 and one of 10 refilled in turns, as a reply that changed the mails refills it, one refill and a
/// frame a unit.
void MailRefill(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    Player::sharedPlayer()->resetPlayer();
    Player::sharedPlayer()->getPlayerRole().playerId = kPlayer;
    engine::Ref<MailListLayer> box;
    std::vector<bench::Side> sides;
    for (const int rows : {500, 10}) {
        sides.push_back({.name = "rows" + std::to_string(rows),
                         .enter = [&, rows] { box = openMailbox(stage, *scene, rows); },
                         .act =
                             [&] {
                                 engine::post(kRefreshMailList);
                                 stage.app.step();
                             },
                         .leave = closing(stage, box)});
    }
    bench::interleave(state, sides, {.rounds = 30, .batch = 20});
}
BENCHMARK(MailRefill)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the friends ----
/// The friend list of 200 and one of 10, scrolled in turns over the same travel.
void FriendList(benchmark::State& state) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    player.getPlayerRole().playerId = kPlayer;
    stage.compareScrolling(state, {200, 10}, [&](int rows) -> bench::Stage::OpenList {
        auto& friends = player.getPlayerFriendList();
        friends.clear();
        // An enemy held, so that opening the panel asks the server for neither list.
        player.getPlayerEnemyList()[70000] = {70000, "仇人", 30, 1, "", 600};
        for (uint32_t n = 0; n < static_cast<uint32_t>(rows); ++n) {
            friends[60000 + n] = {60000 + n, "好友" + std::to_string(n),     static_cast<uint16_t>(20 + n % 30),
                                  1,         "联盟" + std::to_string(n % 5), 600 + n * 60};
        }
        auto panel = FriendListLayer::createSelf(scene.get(), true);
        if (!panel || !panel->friendList()) return {};
        stage.app.step(20);  // past the panel's opening
        return {panel, panel->friendList()->getTableView()};
    });
}
BENCHMARK(FriendList)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

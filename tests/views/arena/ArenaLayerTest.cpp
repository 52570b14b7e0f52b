#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/requests/Activities.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Support.h"
#include "views/arena/ArenaHistoryLayer.h"
#include "views/arena/ArenaLayer.h"
#include "views/arena/ArenaPlayerNode.h"
#include "views/arena/ArenaRankListLayer.h"
#include "views/arena/ArenaRules.h"
#include "views/arena/GuanZhiLayer.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

// Declared by hand with C linkage, for the last test, which opens the keyed database itself.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace {

// This id marks the player's own row in a ladder; rows with other ids are opponents.
constexpr uint32_t kSelf = 10001;

// The starting values decide many expected texts: level 10, VIP level 2, official rank 1, prestige
// 900 and 4 of 10 challenges used. The Player is shared, so it is reset before these are set and
// again at the end; a test that needs other values changes them before it opens its screen.
class ArenaLayerTest : public testing::Test {
protected:
    ArenaLayerTest() {
        player().resetPlayer();
        auto& role = player().getPlayerRole();
        role.playerId = kSelf;
        role.roleName = "青云客";
        role.roleLevel = 10;
        role.vipLevel = 2;
        role.honorId = 1;
        player().getPlayerResource().prestige = 900;
        counters()[arena::kChallengeCounter] = {arena::kChallengeCounter, 4, 0, 10, 0};
        // Done in the constructor body, when opened already exists although it is declared after
        // standIns. Openings of these four screens are appended there instead of showing anything.
        standIns = test::recordOpenings({"fight", "fightHelper", "goldBuy", "playerRoleInfo"}, opened);
    }
    ~ArenaLayerTest() override { player().resetPlayer(); }

    static Player& player() { return *Player::sharedPlayer(); }
    static std::map<uint8_t, playerCdNum>& counters() { return player().getPlayerCdNumMap(); }

    // The step lets the entry request go out. Tests that look at a later request call clearSent()
    // first, or the 270 sent here would be among the results.
    ArenaLayer& enter() {
        layer = ArenaLayer::createSelf(&scene, true);
        driver.step();
        return *layer;
    }
    /// The opponents from the top, with the player among them.
    static SCmd270 ladder(std::vector<playerArena> rows) {
        SCmd270 reply;
        reply.playerArenaRow = std::move(rows);
        return reply;
    }
    static playerArena rival(uint32_t rank, uint32_t id, std::string name) { return {rank, id, name, 30, 2, 0}; }
    static playerArena self(uint32_t rank) { return {rank, kSelf, "青云客", 10, 1, 0}; }

    // The opponents' places carry the tags 1001 to 1003 from the top, inside a container node of
    // the arena layer.
    ArenaPlayerNode* opponent(int tag) const {
        return layer->childByTag(ArenaLayer::kOpponentsTag)->childByTag<ArenaPlayerNode>(tag);
    }
    engine::Node* prizePanel() const { return layer->childByTag(ArenaLayer::kPrizePanelTag); }
    // A missing label and an invisible one both read as "(hidden)", so a test can compare text and
    // visibility in one step. Odd tags hold a prize's name, the even tag after it the amount.
    std::string prizeText(int tag) const {
        auto* label = prizePanel()->childByTag<engine::Label>(tag);
        return label && label->isVisible() ? label->string() : std::string("(hidden)");
    }

    test::Driver driver;
    /// Other features' screens, stood in for while the test runs.
    std::vector<test::ScopedOpener> standIns;
    BaseScene& scene = driver.newScene();
    engine::Ref<ArenaLayer> layer;
    std::vector<test::Opened> opened;
};

TEST_F(ArenaLayerTest, EnteringAsksForTheLadderAndShowsTheFirstThreeOpponentsAndThePlayersRank) {
    ArenaLayer& arena = enter();
    // Entering sends one request, for the ladder; the rank stays unknown until its reply arrives.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{270});
    EXPECT_TRUE(driver.shows("从九品下"));
    EXPECT_TRUE(driver.shows("900"));
    // Challenges left: 10 allowed less the 4 used.
    EXPECT_TRUE(driver.shows("6"));
    auto* prize = dynamic_cast<engine::MenuItem*>(arena.boundMember("mGetPrizeMenuItem"));
    ASSERT_NE(prize, nullptr);
    EXPECT_FALSE(prize->isEnabled()) << "no rank known yet";

    // The walk stops at the fourth entry, the player's own, whose rank still shows; the fifth is never read.
    engine::post(SCmd270::kNotification, ladder({rival(9, 90001, "赵云"), rival(10, 90002, "貂蝉"),
                                                 rival(11, 90003, "吕布"), self(12), rival(13, 90004, "韩信")}));
    driver.step();
    for (const char* name : {"赵云", "貂蝉", "吕布"}) EXPECT_TRUE(driver.shows(name)) << name;
    EXPECT_FALSE(driver.shows("韩信"));
    EXPECT_EQ(arena.arenaRank(), 12u);
    EXPECT_EQ(dynamic_cast<engine::Label*>(arena.boundMember("mCurRankLabelTTF"))->string(), "12");
    EXPECT_EQ(prizeText(ArenaLayer::kPrizeRankTag), "12");
    EXPECT_TRUE(prize->isEnabled());

    // A shorter ladder hides the places it leaves empty.
    engine::post(SCmd270::kNotification, ladder({rival(3, 90001, "赵云")}));
    driver.step();
    // A hidden place keeps its node, so opponent() still finds 1002 and 1003, and a longer ladder
    // can fill them again.
    EXPECT_TRUE(opponent(1001)->isVisible());
    EXPECT_FALSE(opponent(1002)->isVisible());
    EXPECT_FALSE(opponent(1003)->isVisible());
    EXPECT_FALSE(driver.shows("貂蝉"));
}

TEST_F(ArenaLayerTest, NewPrestigeShowsAndTheUpperButtonsOpenThePromotionAndThePurchase) {
    ArenaLayer& arena = enter();
    SCmd120 resources;
    // The prestige label follows the resource message itself, without a step in between.
    resources.playerPrestige = 950;
    engine::post(SCmd120::kNotification, resources);
    EXPECT_TRUE(driver.shows("950"));

    // Called directly instead of tapped, so the handler must cope with a null sender.
    arena.addArenaTimes(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "goldBuy");
    EXPECT_EQ(opened[0].args.id, ArenaLayer::kChallengeProp);
    EXPECT_EQ(opened[0].args.parent, &arena);
    EXPECT_EQ(opened[0].args.point, engine::Vec2(160, 240)) << "the dialog zooms from there";

    ASSERT_TRUE(driver.tap("晋升"));
    driver.wait(0.3f);
    EXPECT_TRUE(driver.shows("官职晋升"));
    // Official rank 1 of the fixture, with rank 2 as the next.
    EXPECT_TRUE(driver.shows("从九品下 → 从九品上"));
}

TEST_F(ArenaLayerTest, ThePrizeCountdownRunsDownToReadyAndAWaitingPrizeIsClaimedAtOnce) {
    enter();
    auto* label = dynamic_cast<engine::Label*>(layer->boundMember("mGetPrizeTimeLabelTTF"));
    SCmd281 countdown;
    // 3725 seconds are one hour, two minutes and five seconds: 3600 + 120 + 5.
    countdown.prizeRestTime = 3725;
    engine::post(SCmd281::kNotification, countdown);
    EXPECT_EQ(label->string(), "01:02:05");
    // 3725 less 1.9 leaves 3723.1 seconds, and the fraction is dropped, which gives 01:02:03.
    driver.wait(1.9f);
    EXPECT_EQ(label->string(), "01:02:03") << "whole seconds left";
    // The largest value the field can hold: 4294967295 seconds are 1193046 hours with 1695 seconds
    // over, that is 28 minutes and 15 seconds. Hours are neither wrapped into days nor turned
    // negative.
    countdown.prizeRestTime = UINT32_MAX;
    engine::post(SCmd281::kNotification, countdown);
    EXPECT_EQ(label->string(), "1193046:28:15");
    countdown.prizeRestTime = 1;
    engine::post(SCmd281::kNotification, countdown);
    // Longer than the one second left, so the countdown passes zero and must end on the ready
    // text, not below it.
    driver.wait(1.2f);
    EXPECT_EQ(label->string(), "可领取");
    EXPECT_EQ(label->color(), (engine::Color{0, 255, 0}));

    // A ranking prize waiting (reward kind 1) is ready whatever the countdown, and the button claims it.
    player().setPlayerReward({{71, 1}, {555, 11}});
    engine::post(SCmd270::kNotification, ladder({self(12)}));
    countdown.prizeRestTime = 3725;
    engine::post(SCmd281::kNotification, countdown);
    driver.step(3);
    EXPECT_EQ(label->string(), "可领取");
    // Drops the requests sent so far, so the claim is the one message left to compare.
    driver.clearSent();
    ASSERT_TRUE(driver.tap("奖励"));
    CCmd451 claim;
    claim.playerRewardId = 555;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, claim.pack());
    // With a prize waiting, the button claims it and leaves the prize panel closed; without one,
    // the same button opens the panel.
    EXPECT_FALSE(prizePanel()->isVisible());
}

TEST_F(ArenaLayerTest, ThePrizePanelShowsTheRanksPrizeInNoMoreThanItsThreePairs) {
    ArenaLayer& arena = enter();
    engine::post(SCmd270::kNotification, ladder({self(12)}));
    driver.step();
    ASSERT_TRUE(driver.tap("奖励"));
    driver.wait(0.3f);
    EXPECT_TRUE(prizePanel()->isVisible());
    // The arena layer takes touches while the prize panel is open and stops once the second tap on
    // the button has closed it.
    EXPECT_TRUE(arena.takesTouches());
    // Rank 12 earns 2000 silver and 30 prestige, raised by level 10 and the VIP factor of 20 per cent.
    EXPECT_EQ(prizeText(1), "银两");
    // 2000 × 1.1 for level 10 × 1.2 for the VIP factor is 2640. The prestige goes the same way: 30
    // × 1.1 × 1.2 is 39.6, cut to 39 rather than rounded up.
    EXPECT_EQ(prizeText(2), "2640");
    EXPECT_EQ(prizeText(3), "声望");
    EXPECT_EQ(prizeText(4), "39");
    // A prize of two kinds fills tags 1 to 4, so the third pair has to be hidden.
    EXPECT_EQ(prizeText(5), "(hidden)");
    EXPECT_EQ(prizeText(6), "(hidden)");
    ASSERT_TRUE(driver.tap("奖励"));
    driver.wait(0.3f);
    EXPECT_FALSE(prizePanel()->isVisible());
    EXPECT_FALSE(arena.takesTouches());

    // A prize of four kinds shows its first three and leaves the rank label beside them alone.
    engine::post(SCmd270::kNotification, ladder({self(500)}));
    driver.step();
    ASSERT_TRUE(driver.tap("奖励"));
    driver.wait(0.3f);
    EXPECT_EQ(prizeText(1), "经验");
    EXPECT_EQ(prizeText(3), "银两");
    EXPECT_EQ(prizeText(5), "声望");
    // The rank label sits in the same panel under its own tag; a fourth pair written past tag 6
    // must not end up in it.
    EXPECT_EQ(prizeText(ArenaLayer::kPrizeRankTag), "500");
    EXPECT_FALSE(driver.shows("贵宾经验"));

    // A rank that no prize row holds shows no pair at all.
    engine::post(SCmd270::kNotification, ladder({self(5000)}));
    // Refills the panel at once for the new rank. The three pairs of rank 500 were showing before,
    // so this also proves that old pairs are cleared.
    arena.initTip();
    for (int tag = 1; tag <= 6; ++tag) EXPECT_EQ(prizeText(tag), "(hidden)") << tag;
}

TEST_F(ArenaLayerTest, AChallengeStartsAtOnceUnlessNoneIsLeftThenTheBoxAsksFirst) {
    enter();
    engine::post(SCmd270::kNotification, ladder({rival(11, 90003, "吕布")}));
    driver.step();
    // 4 of 10 challenges are used, so no question comes first and the fight opens within the tap.
    ASSERT_TRUE(driver.tap("挑战"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "fight");
    EXPECT_EQ(opened[0].args.id, 0);
    // The fight gets the opponent's player id, not the rank or the place in the list, and kind 2
    // marks it as an arena challenge.
    EXPECT_EQ(opened[0].args.value, 90003);
    EXPECT_EQ(opened[0].args.kind, 2);

    // Used beyond the limit: the server decides, as without a counter.
    opened.clear();
    counters()[arena::kChallengeCounter].usedNum = 12;
    ASSERT_TRUE(driver.tap("挑战"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "fight");

    // Used up: the paid challenge is asked for.
    {
        // Exactly the limit. Of the counts tried here, 4 and 12 go straight to the fight and 10
        // brings the box, so the question depends on used and limit being equal, not on used being
        // at least the limit.
        const uint16_t used = 10;
        opened.clear();
        counters()[arena::kChallengeCounter].usedNum = used;
        ASSERT_TRUE(driver.tap("挑战"));
        driver.step();
        // Nothing may open before the box is confirmed.
        EXPECT_TRUE(opened.empty()) << used;
        EXPECT_TRUE(driver.shows("今日挑战次数已用完,是否花费元宝再挑战一次?"));
        ASSERT_TRUE(driver.tap("确定"));
        driver.wait(0.5f);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].name, "fight");
        // The paid challenge carries the same opponent and kind as the free one.
        EXPECT_EQ(opened[0].args.value, 90003);
        EXPECT_EQ(opened[0].args.kind, 2);
    }

    // Without a counter at all the server decides.
    opened.clear();
    counters().erase(arena::kChallengeCounter);
    ASSERT_TRUE(driver.tap("挑战"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "fight");
}

TEST_F(ArenaLayerTest, TheHistoryFillsEachHalfWithItsFirstTwoFightsAndReplaysOne) {
    enter();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("战报"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{271});
    SCmd271 reply;
    // All three records name the player first, as the challenger, so they belong to the half of
    // fights the player started. That half shows R1 and R2, and the other keeps its empty text.
    reply.arenaRecordRow = {{"R1", kSelf, 1, "青云客", 90003, 4, "吕布", 1, 1},
                            {"R2", kSelf, 1, "青云客", 90002, 3, "貂蝉", 0, 1},
                            {"R3", kSelf, 1, "青云客", 90001, 2, "赵云", 1, 1}};
    engine::post(SCmd271::kNotification, reply);
    driver.step(3);
    EXPECT_TRUE(driver.shows("吕布"));
    EXPECT_TRUE(driver.shows("貂蝉"));
    EXPECT_FALSE(driver.shows("赵云")) << "the first half holds two";
    EXPECT_FALSE(driver.shows("还没有挑战过别人"));
    EXPECT_TRUE(driver.shows("还没有人挑战过你"));

    ArenaHistoryLayer* history = nullptr;
    // The popup carries no tag known here, so it is found by its type among the arena's children.
    for (const auto& child : layer->children())
        if (auto* found = dynamic_cast<ArenaHistoryLayer*>(child.get())) history = found;
    ASSERT_NE(history, nullptr);
    engine::Node* read = history->childByTag<ArenaHistoryNode>(1)->boundMember("mReadButton");
    // Tapped by position, at the middle of the first row's own button, because two rows are
    // showing and both have one.
    driver.tapAt(read->convertToWorldSpace({read->contentSize().width / 2, read->contentSize().height / 2}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "fight");
    // Kind 0 with the record's id as text is a replay, in contrast to kind 2 with a player id for
    // a new challenge.
    EXPECT_EQ(opened[0].args.kind, 0);
    EXPECT_EQ(opened[0].args.text, "R1");

    // Filling an open popup again with nothing removes the old rows and brings back the empty
    // texts of both halves.
    history->initData({});
    EXPECT_TRUE(driver.shows("还没有挑战过别人"));
    EXPECT_TRUE(driver.shows("还没有人挑战过你"));
    EXPECT_FALSE(driver.shows("吕布"));

    // The popup's menu sits with its modal handler, and rests at 0 once the popup is closed.
    engine::Ref<engine::TouchNode> menu = dynamic_cast<engine::TouchNode*>(history->boundMember("mMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), -192);
    history->close(nullptr);
    driver.step();
    EXPECT_EQ(menu->touchPriority(), 0);
}

TEST_F(ArenaLayerTest, TheRankListPutsTheFirstEntryAtTheTop) {
    enter();
    driver.clearSent();
    ASSERT_TRUE(driver.tap("排行"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{380});
    SCmd380 reply;
    reply.playerRankArenaRow = {
        {1, "霸王", 58, 98000, "洛阳"}, {2, "醉清风", 55, 91200, "长安"}, {3, "柳如烟", 52, 86050, "金陵"}};
    engine::post(SCmd380::kNotification, reply);
    driver.step(3);
    ArenaRankListLayer* list = nullptr;
    for (const auto& child : layer->children())
        if (auto* found = dynamic_cast<ArenaRankListLayer*>(child.get())) list = found;
    ASSERT_NE(list, nullptr);
    // Table rows count from the bottom: with three entries, row 0 holds the third and row 2 the
    // first. The heights compared below confirm it on screen.
    EXPECT_EQ(list->list()->entryOfRow(0).roleName, "柳如烟");
    const engine::Node* top = driver.findText("霸王");
    const engine::Node* bottom = driver.findText("柳如烟");
    ASSERT_TRUE(top && bottom);
    EXPECT_GT(top->convertToWorldSpace({}).y, bottom->convertToWorldSpace({}).y);
    EXPECT_TRUE(driver.shows("98000"));
    EXPECT_TRUE(driver.shows("长安"));
}

TEST_F(ArenaLayerTest, ALadderLongerThanItsWindowOpensAtItsHead) {
    enter();
    std::vector<playerRankArena> ladder;
    for (uint32_t rank = 1; rank <= 12; ++rank)
        ladder.push_back({rank, "选手" + std::to_string(rank), 40, 1000, "洛阳"});
    // The popup is given its entries directly, without the request and reply of the ranking
    // button.
    auto popup = ArenaRankListLayer::createSelf(layer.get(), ladder, true);
    driver.wait(0.3f);
    engine::TableView* table = popup->list()->getTableView();
    const engine::Rect window{table->convertToWorldSpace({}), table->viewSize()};
    // True when the label exists and its origin lies inside the table's window. A row the table
    // has not built has no label and counts as not shown.
    const auto shown = [&](const char* name) {
        const engine::Node* label = driver.findText(name);
        return label && window.contains(label->convertToWorldSpace({}));
    };
    EXPECT_TRUE(shown("选手1"));
    EXPECT_TRUE(shown("选手2"));
    EXPECT_FALSE(shown("选手12"));
    // The list hears its drags above the popup's own claim of every touch.
    const engine::Vec2 middle = window.center();
    // Dragging the content up by 150 brings the lower rows into view; the wait lets the scrolling
    // settle before the names are looked for.
    driver.drag(middle, middle + engine::Vec2{0, 150});
    driver.wait(1);
    EXPECT_TRUE(shown("选手12"));
    EXPECT_FALSE(shown("选手1"));
}

TEST_F(ArenaLayerTest, LadderRowsAre320By18AndStayInPlaceAcrossTheNarrowerWindow) {
    enter();
    auto popup = ArenaRankListLayer::createSelf(layer.get(), {{1, "霸王", 58, 98000, "洛阳"}}, true);
    driver.wait(0.3f);
    engine::TableView* table = popup->list()->getTableView();
    ASSERT_NE(table, nullptr);
    engine::TableViewCell* row = table->cellAtIndex(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->contentSize(), (engine::Size{320, 18}));
    // The rows are wider than the window: the list opens at its left edge, where the rank stands.
    EXPECT_EQ(table->contentOffset().x, 0);
    const engine::Node* rank = driver.findText("霸王");
    ASSERT_NE(rank, nullptr);
    // Both the window and the label are taken in world coordinates, so the result does not depend
    // on where the popup sits.
    const engine::Rect window{table->convertToWorldSpace({}), table->viewSize()};
    EXPECT_TRUE(window.contains(rank->convertToWorldSpace({})));
}

TEST_F(ArenaLayerTest, AnEmptyLadderShowsNoRowAndStillCloses) {
    enter();
    auto popup = ArenaRankListLayer::createSelf(layer.get(), {}, true);
    driver.wait(0.3f);
    // A table without entries answers null for row 0, not an empty cell.
    EXPECT_EQ(popup->list()->getTableView()->cellAtIndex(0), nullptr);
    auto* menu = dynamic_cast<engine::Menu*>(popup->boundMember("mMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), ArenaRankListLayer::kMenuPriority);
    popup->close(nullptr);
    driver.step();
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(menu->touchPriority(), ArenaRankListLayer::kLeftPriority);
}

// Inherits the player's starting values but never enters the arena, so the layer of the base
// fixture stays null here and its helpers for opponents and prizes must not be used.
class GuanZhiLayerTest : public ArenaLayerTest {
protected:
    // A second call replaces the popup held before, so a reference returned earlier may no longer
    // be valid after it.
    GuanZhiLayer& open() {
        popup = GuanZhiLayer::createSelf(&scene, true);
        driver.step();
        return *popup;
    }
    std::string text(const char* member) const {
        auto* label = dynamic_cast<engine::Label*>(driver.findMember(member));
        return label && label->isVisible() ? label->string() : std::string("(hidden)");
    }
    engine::Ref<GuanZhiLayer> popup;
};

TEST_F(GuanZhiLayerTest, ItComparesTheRankWithTheNextAndPromotesWhenBothAreMet) {
    GuanZhiLayer& guanZhi = open();
    EXPECT_EQ(text("mNameLabelTTF"), "从九品下 → 从九品上");
    // The promotion asks prestige 150 and level 9; the fixture's 900 and 10 meet both. The two
    // labels for what is lacking then hold a single space and stay visible, which text() tells
    // apart from "(hidden)".
    EXPECT_EQ(text("mShengWangLabelTTF"), "150");
    EXPECT_EQ(text("mShengWangLessLabelTTF"), " ");
    EXPECT_EQ(text("mLevelLabelTTF"), "9");
    EXPECT_EQ(text("mLevelLessLabelTTF"), " ");
    EXPECT_EQ(text("mYinLiangLabelTTF"), "200 → 400");
    EXPECT_EQ(text("mGongJiLabelTTF"), "12 → 24");
    ASSERT_TRUE(guanZhi.promoteButton()->isEnabled());
    driver.clearSent();
    ASSERT_TRUE(driver.tap("晋升"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{111});

    // Message 110 has raised the rank before the reply; the next asks a level the player lacks.
    player().getPlayerRole().honorId = 2;
    int noticed = 0;
    engine::Observers observers;
    observers.add("UPDATE_NOTIFY_MSG", [&] { ++noticed; });
    engine::post(SCmd111::kNotification, SCmd111{});
    driver.step();
    EXPECT_EQ(text("mNameLabelTTF"), "从九品上 → 正九品下");
    EXPECT_EQ(text("mLevelLessLabelTTF"), "(当前10级)");
    EXPECT_FALSE(guanZhi.promoteButton()->isEnabled());
    EXPECT_TRUE(driver.shows("正九品下") || driver.shows("从九品上")) << "the promotion panel shows the new rank";
    EXPECT_EQ(noticed, 0) << "home is not on top";
    // Over the home scene, a promotion that leaves nothing more to promote lets home refresh its badges.
    scene.setSceneID(scene_id::kHome);
    engine::post(SCmd111::kNotification, SCmd111{});
    driver.step();
    EXPECT_EQ(noticed, 1);
}

TEST_F(GuanZhiLayerTest, ARankRowPromotesWithItsOwnButtonAboveThePopups) {
    // The rank row stands on the scene by itself, without the popup, and sends the same request
    // 111 with its own button.
    auto node = GuanZhiNode::createSelf(&scene, true);
    ASSERT_NE(node, nullptr);
    driver.step();
    auto* button = dynamic_cast<engine::TouchNode*>(node->boundMember("mUpButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->touchPriority(), GuanZhiNode::kReadyPriority);
    ASSERT_TRUE(driver.tap("晋升"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{111});
    node->removeFromParent();
    driver.step();
    EXPECT_EQ(button->touchPriority(), 0);
}

TEST_F(GuanZhiLayerTest, TheTopRankAndARankWithoutAdditionsShowWhatTheyHave) {
    // Rank 36 has no next one. Level and prestige are set high, so that neither of them can be the
    // reason for the disabled button.
    player().getPlayerRole().honorId = 36;
    player().getPlayerRole().roleLevel = 99;
    player().getPlayerResource().prestige = 100000;
    GuanZhiLayer& top = open();
    EXPECT_EQ(text("mNameLabelTTF"), "正一品上 (已是最高官职)");
    // Without a next rank the labels show the current value alone, with no arrow: 36 × 200 silver
    // is 7200 and 36 × 60 hit points are 2160.
    EXPECT_EQ(text("mYinLiangLabelTTF"), "7200");
    EXPECT_EQ(text("mShengMingLabelTTF"), "2160");
    EXPECT_FALSE(top.promoteButton()->isEnabled());
    // A reply at the top leaves nothing to promote to; closing tells the role's panel after the popup has gone.
    engine::post(SCmd111::kNotification, SCmd111{});
    driver.step();
    EXPECT_FALSE(top.promoteButton()->isEnabled());
    EXPECT_EQ(text("mNameLabelTTF"), "正一品上 (已是最高官职)");
    bool goneWhenTold = false;
    engine::Observers observers;
    // Reads the parent inside the callback, at the moment of the event, because a look after
    // close() could not tell which of the two came first.
    observers.add("CLOSEGUANZHI", [&] { goneWhenTold = popup->parent() == nullptr; });
    popup->close(nullptr);
    EXPECT_TRUE(goneWhenTold);
    driver.step();

    // Rank 0 has no additions to show, while the income labels start from zero.
    player().getPlayerRole().honorId = 0;
    player().getPlayerResource().prestige = 10;
    open();
    EXPECT_EQ(text("mFangYuLabelTTF"), "(hidden)");
    EXPECT_EQ(text("mGongJiLabelTTF"), "(hidden)");
    EXPECT_EQ(text("mShengMingLabelTTF"), "(hidden)");
    // The next rank asks 50 prestige and the player has 10, so 40 are lacking.
    EXPECT_EQ(text("mShengWangLessLabelTTF"), "(还差40)");
    EXPECT_EQ(text("mYueLiLabelTTF"), "0 → 20");
}

TEST_F(GuanZhiLayerTest, OnlyAnArrayOfAdditionsHidesThemAndLeavingGivesTheMenuPriorityZero) {
    {
        // Ranks 3 and 9 of the pack become a rank without additions and one whose object lacks its member "1".
        SQLite::Database db((test::scratchDir() / GameConfig::sharedGameConfig().getDbName()).string(),
                            SQLite::OPEN_READWRITE);
        // The key has to be given right after opening and before the first statement, otherwise
        // the encrypted file cannot be read.
        sqlite3_key(db.getHandle(), buildSettings().databaseKey.data(),
                    static_cast<int>(buildSettings().databaseKey.size()));
        db.exec(R"(UPDATE base_honor SET json4 = '[]' WHERE honor_id = 3)");
        db.exec(R"(UPDATE base_honor SET json4 = '{"2": {"defence": 5, "attack": 5, "hp": 5}}' WHERE honor_id = 9)");
    }
    struct Case {
        uint8_t rank;
        const char* what;
        std::vector<std::string> additions;  // defence, attack, hp
    };
    // Rank 3 hides its additions although the next rank has some. Rank 9 keeps its labels and
    // counts its missing values as 0, with rank 10 supplying the right side: 100, 120 and 600.
    // Rank 6 is the untouched row for comparison.
    const Case cases[] = {
        {3, "an array", {"(hidden)", "(hidden)", "(hidden)"}},
        {6, "an object with member 1", {"60 → 70", "72 → 84", "360 → 420"}},
        {9, "an object without member 1", {"0 → 100", "0 → 120", "0 → 600"}},
    };
    for (const Case& each : cases) {
        // Set before open(), as the popup compares this rank with the next when it is created.
        player().getPlayerRole().honorId = each.rank;
        GuanZhiLayer& guanZhi = open();
        EXPECT_EQ(
            (std::vector<std::string>{text("mFangYuLabelTTF"), text("mGongJiLabelTTF"), text("mShengMingLabelTTF")}),
            each.additions)
            << each.what;
        auto* menu = dynamic_cast<engine::TouchNode*>(guanZhi.boundMember("mMenu"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->touchPriority(), GuanZhiLayer::kTouchPriority);
        // Removed directly, not through close(). The fixture still holds the popup, so its menu
        // can be read once more after the step.
        popup->removeFromParent();
        driver.step();
        EXPECT_EQ(menu->touchPriority(), 0) << each.what;
    }
}

}  // namespace

/*
 * Drives the elite map list, its boss screen and its prize cards through a real scene, checking
 * what is shown and which requests are sent. The fixture seeds the shared player with three map
 * records, and a test then taps cards or posts server notifications by hand. Nothing answers a
 * request by itself: a test first checks the sent number, changes the player's data where the
 * reply would have, then posts the notification. Screens need driver steps or waits after each
 * action before their state can be read. The card popup's tests reuse the same seeded player but
 * put the popup straight on the scene.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Control.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Elite.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/requests/Activities.h"
#include "services/config/GameConfig.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/ScreenRegistry.h"
#include "views/elite/DrawPrizeLayer.h"
#include "views/elite/EliteBossLayer.h"
#include "views/elite/EliteLayer.h"

namespace {

// These are ids of the player's own map records, not map ids. Prize sets and the card requests use
// them, while the entry request and the fight use the map id: map 5001 is record 50019 here.
constexpr uint64_t kBeaten = 50019;
constexpr uint64_t kUnderWay = 50029;
constexpr uint64_t kToEnter = 50039;

// The members depend on their order: scene is made from driver, so driver must be declared first.
// Being first it is also destroyed last, after the layer reference has been let go.
class EliteLayerTest : public testing::Test {
protected:
    // The scene already exists when this body runs, since member initialisers come first. The
    // elite layer is made later, in open(), so it finds the tables loaded and the player filled.
    EliteLayerTest() {
        GameConfig& config = GameConfig::sharedGameConfig();
        config.initFuncGuilderRow();
        config.initElitePrizeRow();
        config.initRelationRow();
        config.initConstantsMap();
        player->resetPlayer();
        // At level 10 the list holds four maps. Only three get a record below, and the fourth,
        // index 3, is the one the tests expect to be locked. VIP level 2 is what limits the card
        // tests to two draws.
        player->getPlayerRole().roleLevel = 10;
        player->getPlayerRole().vipLevel = 2;
        auto& maps = player->getPlayerMapMap();
        // The third number repeats the map id used as the key. Map 5001 is finished, 5002 is part
        // way through, and 5003 ends in zeros because it is open but not yet entered.
        maps[5001] = {kBeaten, 0, 5001, 3, 4};
        maps[5002] = {kUnderWay, 0, 5002, 1, 2};
        maps[5003] = {kToEnter, 0, 5003, 0, 0};
        // This is static, so a value left by one test would still be there in the next. It is also
        // -1 again once a grant has been used.
        EliteLayer::which = -1;
        // What the boss's challenge opens, as the fight feature will.
        standIns.emplace_back("fight", [this](const OpenArgs& args) { fights.push_back(args); });
    }
    // The player is a singleton, so its data must not leak into the next test. This runs before
    // the members are destroyed.
    ~EliteLayerTest() override { player->resetPlayer(); }

    // createSelf puts the layer on the scene itself, and assigning the reference does not take an
    // earlier layer off. A test that opens twice removes the first layer in between.
    EliteLayer& open() {
        layer = EliteLayer::createSelf(&scene, true);
        driver.step(20);
        return *layer;
    }
    // Searches two pages of three slots, where slot k holds its card under tag 1, and matches on
    // the card's own index. Index 3 is found on page 2 in slot 1. The result is null when that
    // page has no cell yet, so a test moves to page 2 before it asks for card 3. The layer must be
    // open.
    EliteNode* card(int index) {
        for (int page = 1; page <= 2; ++page) {
            EliteTableViewCell* cell = layer->list()->pageCell(page);
            for (int k = 1; cell && k <= 3; ++k) {
                auto* node = cell->childByTag(k) ? cell->childByTag(k)->childByTag<EliteNode>(1) : nullptr;
                if (node && node->index() == index) return node;
            }
        }
        return nullptr;
    }
    // Builds a set whose prizes are 1000, 2000, 3000 silver and so on, with the first `taken`
    // flags set to 1. Six prizes with one taken give the flags 1,0,0,0,0,0. `taken` must not
    // exceed `prizes`, as the flags are indexed without a check.
    static playerMapPrize prizeSet(uint64_t id, size_t prizes, int taken) {
        playerMapPrize set;
        set.playerMapId = id;
        for (size_t i = 0; i < prizes; ++i) {
            prizeInfo prize;
            prize.resourceInfo.silver = 1000 * static_cast<uint32_t>(i + 1);
            set.prizeInfoRow.push_back(prize);
        }
        set.openedRow.assign(prizes, 0);
        for (int i = 0; i < taken; ++i) set.openedRow[static_cast<size_t>(i)] = 1;
        return set;
    }
    // Writes the record the entry count is read from, without a notification, so a test sets it
    // before the screen or card reads it. With 2 used an entry is still free, with 5 a fresh map
    // asks for gold, and with 7 the count shown stays at 0.
    void counter(uint16_t used) { player->getPlayerCdNumMap()[23] = {23, used, 0, 5, 0}; }

    test::Driver driver;
    /// Other features' screens, stood in for while the test runs.
    std::vector<test::ScopedOpener> standIns;
    BaseScene& scene = driver.newScene();
    Player* player = Player::sharedPlayer();
    // Holding a reference keeps the layer alive after it is taken off the scene.
    engine::Ref<EliteLayer> layer;
    std::vector<OpenArgs> fights;
};

TEST_F(EliteLayerTest, TheListShowsEveryOpenMapAndLocksTheRest) {
    counter(7);
    open();
    EXPECT_EQ(layer->list()->getTableViewData(), (std::vector<uint32_t>{1, 2})) << "four maps on two pages";
    EXPECT_TRUE(driver.shows("黑风寨·夜袭"));
    auto* entries = dynamic_cast<engine::Label*>(layer->boundMember("mNum"));
    ASSERT_NE(entries, nullptr);
    // Seven used would give a negative number if the difference were shown as it is.
    EXPECT_EQ(entries->string(), "0") << "more used than allowed shows none left";
    EXPECT_EQ(entries->color(), (engine::Color{255, 113, 69}));
    EXPECT_TRUE(layer->getNumOverOrNot());

    EliteNode* beaten = card(0);
    ASSERT_NE(beaten, nullptr);
    EXPECT_FALSE(beaten->locked());
    // A card has two faces, under tags 1 and 2, and its index picks one: index 0 and index 2 use
    // the first, index 3 the second. That is why the locked card below is read through tag 2.
    engine::Node* face = beaten->childByTag(1);
    for (int star = 1; star <= 3; ++star) EXPECT_TRUE(face->childByTag(star)->isVisible());
    EXPECT_TRUE(face->childByTag(9)->isVisible()) << "past its first monster";
    EXPECT_FALSE(beaten->childByTag(2)->isVisible()) << "an even row uses the first face";

    // The third map's preview lists four prizes; the card has three slots and its other marks keep their places.
    EliteNode* third = card(2);
    ASSERT_NE(third, nullptr);
    engine::Node* thirdFace = third->childByTag(1);
    // The slots have tags 4 to 6. A fourth prize placed by the same counting would land on tag 7,
    // which is the label checked next.
    for (int slot = 4; slot <= 6; ++slot) EXPECT_TRUE(thirdFace->childByTag(slot)->isVisible());
    EXPECT_EQ(thirdFace->childByTag<engine::Label>(7)->string(), "10-13");
    EXPECT_FALSE(thirdFace->childByTag(9)->isVisible()) << "not entered";

    // The fourth is not open: its tap tells which mission opens it.
    layer->list()->getTableView()->moveToPage(2, engine::winSize(), 0);
    driver.step(20);
    EliteNode* locked = card(3);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->locked());
    EXPECT_TRUE(locked->childByTag(2)->childByTag(10)->isVisible());
    locked->onEnterBtn(nullptr);
    driver.step(5);
    // A locked card explains itself on the client; no entry request may go out.
    EXPECT_TRUE(driver.sent().empty());
}

TEST_F(EliteLayerTest, TheDotsStandLowEvenForOnePageAndTheLastPageHidesItsEmptyCards) {
    // Level 5 opens two maps (one page), level 10 four (two pages); the last page of four holds one card.
    const struct {
        uint8_t level;
        int pages;
    } cases[] = {{5, 1}, {10, 2}};
    for (const auto& c : cases) {
        player->getPlayerRole().roleLevel = c.level;
        open();
        // The bar is looked up even for the single page, since it must exist there too.
        auto* bar = layer->list()->childByTag<TableViewBar>(666);
        ASSERT_NE(bar, nullptr) << int{c.level};
        EXPECT_EQ(bar->pageCount(), c.pages);
        EXPECT_EQ(bar->width(), 10 * c.pages);
        const engine::Size window = engine::winSize();
        EXPECT_EQ(bar->position(), (engine::Vec2{window.width * 0.5f, window.height * 0.08f}));
        EXPECT_EQ(bar->zOrder(), 1000);
        // Without this the next open() would put a second list on the same scene.
        layer->removeFromParent();
        driver.step();
    }
    // The loop's last case left the level at 10, so this list has two pages again.
    open();
    layer->list()->getTableView()->moveToPage(2, engine::winSize(), 0);
    driver.step(20);
    EliteTableViewCell* last = layer->list()->pageCell(2);
    ASSERT_NE(last, nullptr);
    std::vector<int> indices;
    std::vector<bool> shown;
    for (int k = 1; k <= 3; ++k) {
        auto* node = last->childByTag(k)->childByTag<EliteNode>(1);
        ASSERT_NE(node, nullptr);
        indices.push_back(node->index());
        shown.push_back(node->isVisible());
    }
    // Page 2 starts at index 3, the last of the four maps. Its other two slots would be indices 4
    // and 5, which do not exist, so they carry -1 and stay hidden.
    EXPECT_EQ(indices, (std::vector<int>{3, -1, -1}));
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
}

TEST_F(EliteLayerTest, EachSnapRevealsItsPageAfterItsOwnDelay) {
    open();
    EliteTableViewDelegate& list = *layer->list();
    list.getTableView()->moveToPage(2, engine::winSize(), 0);
    driver.step(2);
    // Moving the table does not change the current page by itself; that waits for the delay
    // announced by a snap.
    ASSERT_EQ(list.getPageCurrent(), 1);
    const std::string snapped = std::string(EliteTableViewDelegate::kTableName) + "|adjustAnimDelay";
    engine::post(snapped, 0.3f);
    driver.wait(0.1f);
    // A second snap, longer, does not put off the first one's reveal.
    engine::post(snapped, 0.5f);
    // The clock now stands at about 0.35 seconds. The first snap was due at 0.3 and the second is
    // due at 0.1 + 0.5 = 0.6, so page 2 can only come from the first. A timer restarted by the
    // second snap would still show page 1.
    driver.wait(0.25f);
    EXPECT_EQ(list.getPageCurrent(), 2);
}

// Follows one map through request, grant, boss, fight and return, then repeats the entry with no
// free entries left. A grant counts only while a request is waiting for it.
TEST_F(EliteLayerTest, ATapEntersSpendsOrAsksAndOnlyAnAskedEntryOpensTheBoss) {
    counter(2);
    open();
    // A stray grant opens nothing.
    engine::post(SCmd481::kNotification, SCmd481{});
    driver.step();
    EXPECT_TRUE(layer->inListMode());

    card(2)->onEnterBtn(nullptr);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{481});
    CCmd481 expected;
    expected.mapId = 5003;
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
    // The posted reply is empty, so the test moves the map on to its first monster itself, before
    // the layer hears of the grant.
    player->getPlayerMapMap()[5003].mapItemOrder = 1;
    engine::post(SCmd481::kNotification, SCmd481{});
    driver.step(20);
    EXPECT_FALSE(layer->inListMode());
    // The boss screen is stored under its card's index: tag 2 for map 5003, and tag 1 for map 5002
    // further down.
    auto* boss = layer->childByTag<EliteBossLayer>(2);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->targetNpcId(), 1001);
    EXPECT_TRUE(driver.shows("山贼头目"));
    // The same grant again opens nothing more.
    engine::post(SCmd481::kNotification, SCmd481{});
    driver.step();
    EXPECT_EQ(EliteLayer::which, -1);

    ASSERT_TRUE(driver.tap("挑战"));
    ASSERT_EQ(fights.size(), 1u);
    // The fight is told the map id, not the record id, together with the monster the boss screen
    // is aiming at.
    EXPECT_EQ(fights[0].id, 5003);
    EXPECT_EQ(fights[0].value, 1001);
    EXPECT_EQ(fights[0].kind, EliteBossLayer::kFightType);
    // The button goes dead with the tap, so a second tap cannot ask for the same fight again. The
    // resources notification below brings it back.
    EXPECT_FALSE(dynamic_cast<engine::MenuItem*>(boss->boundMember("mChellengeMenu"))->isEnabled());
    SCmd120 resources;
    resources.playerEnergy = 10;
    // The energy is put in the player's data as well as in the message, so both agree when the
    // boss is told.
    player->getPlayerResource().energy = 10;
    engine::post(SCmd120::kNotification, resources);
    driver.step();
    EXPECT_TRUE(dynamic_cast<engine::MenuItem*>(boss->boundMember("mChellengeMenu"))->isEnabled());

    layer->onReturnMenu(nullptr);
    driver.step(20);
    EXPECT_TRUE(layer->inListMode());
    EXPECT_EQ(layer->childByTag<EliteBossLayer>(2), nullptr);
    EXPECT_TRUE(card(2)->childByTag(1)->childByTag(11)->isVisible());

    // With no entry left a fresh map asks before a paid entry; a map under way opens at once.
    counter(5);
    driver.clearSent();
    player->getPlayerMapMap()[5003].mapItemOrder = 0;
    // Setting the order back to 0 makes the map fresh again, but nothing announces the change, so
    // the card is refilled by hand.
    card(2)->set(2);
    card(2)->onEnterBtn(nullptr);
    driver.step(5);
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_TRUE(driver.shows("今日精英挑战次数已用完,是否花费金币再挑战一次?"));
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{481});
    // Map 5002 is already under way, so it needs no entry and no grant, even with the count used
    // up and the paid request for 5003 unanswered.
    card(1)->onEnterBtn(nullptr);
    driver.step(20);
    EXPECT_NE(layer->childByTag<EliteBossLayer>(1), nullptr);
}

// The boss has to read the map again when its scene returns, because the fight changes the data
// while the boss is off the stage.
TEST_F(EliteLayerTest, BackFromAFightTheBossShowsTheStageTheFightLeft) {
    open();
    card(1)->onEnterBtn(nullptr);
    driver.step(20);
    auto* boss = layer->childByTag<EliteBossLayer>(1);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(driver.tap("挑战"));
    auto* challenge = dynamic_cast<engine::MenuItem*>(boss->boundMember("mChellengeMenu"));
    EXPECT_FALSE(challenge->isEnabled());
    // The fight covers the scene; its win moves the map on to its last monster.
    engine::director().pushScene(createScene<BaseScene>());
    driver.step(5);
    // Written while the other scene is on top and without a notification, so coming back is the
    // only thing that can refresh the boss.
    player->getPlayerMapMap()[5002].mapItemOrder = 3;
    engine::director().popScene();
    driver.step(20);
    // Here the button recovers through the return alone; no resources message was posted.
    EXPECT_TRUE(challenge->isEnabled());
    EXPECT_FALSE(layer->inListMode());
    EXPECT_TRUE(boss->boundMember("mBossCome")->isVisible()) << "the last monster is next";
    EXPECT_EQ(boss->childByTag<engine::Sprite>(1)->scaleX(), 1.4f) << "the first marker is the current one";
    EXPECT_FALSE(layer->list()->isVisible());
}

// Three things must agree before the cards open: a set is held, it belongs to the map that was
// tapped, and the list is no longer showing. Each part of the test takes one of them away.
TEST_F(EliteLayerTest, TheCardsOpenOnlyForTheSetOfTheMapThatIsOpen) {
    open();
    card(0)->onEnterBtn(nullptr);
    driver.step(5);
    // Tapping a finished map asks for its prize set when none is held.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{480}) << "no set held yet";
    EXPECT_EQ(layer->childByTag(EliteLayer::kDrawPrizeTag), nullptr);
    // Another map's set arrives: not this one's.
    SCmd480 other;
    other.playerMapPrizeRow = {prizeSet(kUnderWay, 6, 0)};
    engine::post(SCmd480::kNotification, other);
    driver.step(5);
    EXPECT_EQ(layer->childByTag(EliteLayer::kDrawPrizeTag), nullptr);
    SCmd480 own;
    own.playerMapPrizeRow = {prizeSet(kBeaten, 6, 0)};
    engine::post(SCmd480::kNotification, own);
    driver.step(5);
    auto* popup = layer->childByTag<DrawPrizeLayer>(EliteLayer::kDrawPrizeTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPlayerMapId(), kBeaten);

    // Back to the list; the held set now opens at once.
    layer->onReturnMenu(nullptr);
    driver.step(5);
    driver.clearSent();
    card(0)->onEnterBtn(nullptr);
    driver.step(5);
    // The set that arrived by notification was kept, so the second visit sends no request.
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_NE(layer->childByTag(EliteLayer::kDrawPrizeTag), nullptr);
    // A set arriving while the list shows opens nothing.
    layer->onReturnMenu(nullptr);
    driver.step(5);
    engine::post(SCmd480::kNotification, own);
    driver.step(5);
    EXPECT_EQ(layer->childByTag(EliteLayer::kDrawPrizeTag), nullptr);
}

TEST_F(EliteLayerTest, TheBossGivesWayOnlyToTheCardsOfItsOwnMap) {
    open();
    card(1)->onEnterBtn(nullptr);
    driver.step(20);
    ASSERT_NE(layer->childByTag<EliteBossLayer>(1), nullptr);
    // Another map's set: the boss stays, rather than leave an empty screen.
    SCmd480 other;
    other.playerMapPrizeRow = {prizeSet(kBeaten, 6, 0)};
    engine::post(SCmd480::kNotification, other);
    driver.step(5);
    EXPECT_NE(layer->childByTag<EliteBossLayer>(1), nullptr);
    EXPECT_EQ(layer->childByTag(EliteLayer::kDrawPrizeTag), nullptr);
    // Its own set, once its last monster is beaten: the cards take its place.
    SCmd480 own;
    // Both sets arrive together, with the other map's first. The popup has to choose by the map of
    // the open boss, not take the first row.
    own.playerMapPrizeRow = {prizeSet(kBeaten, 6, 0), prizeSet(kUnderWay, 6, 0)};
    engine::post(SCmd480::kNotification, own);
    driver.step(5);
    EXPECT_EQ(layer->childByTag<EliteBossLayer>(1), nullptr);
    auto* popup = layer->childByTag<DrawPrizeLayer>(EliteLayer::kDrawPrizeTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPlayerMapId(), kUnderWay);
}

TEST_F(EliteLayerTest, TheHomeNoticesHandOverTheLastPageAndTheWaitingCards) {
    // 10 lies beyond a list of four maps on two pages, and the list settles on page 2, its last,
    // instead of showing nothing.
    EnterHelper::setArgForNodeName(EliteTableViewDelegate::kHandOver, 10);
    open();
    EXPECT_EQ(layer->list()->getPageCurrent(), 2);
    EXPECT_EQ(layer->list()->getTableView()->getPageIndex(), 2);
    // A handed-over value is used up by the first opening; if it stayed, later visits would jump
    // to the same page again.
    EXPECT_EQ(EnterHelper::getArgForNodeName(EliteTableViewDelegate::kHandOver), EnterHelper::kNoValue);
    layer->removeFromParent();
    driver.step();

    // The set must be in the player's data before the layer opens, because the hand-over leads
    // straight to the cards without a tap or a reply.
    player->getPlayerMapPrizeMap()[kBeaten] = prizeSet(kBeaten, 6, 0);
    EnterHelper::setArgForNodeName(EliteLayer::kHandOver, 1);
    open();
    auto* popup = layer->childByTag<DrawPrizeLayer>(EliteLayer::kDrawPrizeTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPlayerMapId(), kBeaten);
    EXPECT_FALSE(layer->inListMode());
    EXPECT_EQ(EnterHelper::getArgForNodeName(EliteLayer::kHandOver), EnterHelper::kNoValue);
    layer->onReturnMenu(nullptr);
    driver.step();
    // Even when the layer opened directly on the cards, going back leads to the list and not out
    // of the layer.
    EXPECT_TRUE(layer->inListMode());
    EXPECT_EQ(layer->childByTag(EliteLayer::kDrawPrizeTag), nullptr);
}

TEST_F(EliteLayerTest, SceneSixtyFiveHoldsTheListAndForgetsThePreselectedMapOnLeaving) {
    // Map 5004 is the fourth map, index 3, and so lies on page 2.
    player->setEliteMapIdSelected(5004);
    engine::Ref<BaseScene> made = screens().makeScene(EliteScene::kSceneId);
    auto* elite = dynamic_cast<EliteScene*>(made.get());
    ASSERT_NE(elite, nullptr);
    engine::director().replaceScene(made);
    driver.step(20);
    ASSERT_NE(elite->layer(), nullptr);
    EXPECT_EQ(elite->layer()->list()->getPageCurrent(), 2) << "the preselected map's page";
    EXPECT_NE(elite->getGuilderNode(), nullptr);
    // `made` still holds the old scene here, so it is leaving the stage, not being destroyed, that
    // clears the selected map.
    driver.newScene();
    EXPECT_EQ(player->getEliteMapIdSelected(), 0u);
}

// The popup stands on the scene without an elite layer, so `layer` stays null and open() or card()
// has no part here. For position p from 1 to 6 the popup's children are the button at tag p, the
// face at p + 6 and the back at p + 12.
class DrawPrizeLayerTest : public EliteLayerTest {
protected:
    // The set is stored and its id given before the popup joins the scene, so it has its prizes
    // when it enters. Passing false to createSelf leaves adding it to the test.
    DrawPrizeLayer& popup(playerMapPrize set) {
        player->getPlayerMapPrizeMap()[set.playerMapId] = set;
        prize = DrawPrizeLayer::createSelf(&scene, false);
        prize->setPlayerMapId(set.playerMapId);
        scene.addChild(prize);
        driver.step(5);
        return *prize;
    }
    // The position counts from 1 and must be a card's, as the child is used without a null check.
    bool enabled(int position) { return prize->childByTag<engine::Control>(position)->isEnabled(); }
    /// The server grants the card at `position`.
    void granted(int position) {
        // Positions count from 1 and flags from 0, so position 4 is openedRow[3]. The flag is set
        // before the empty reply is posted, and only in the kBeaten set; the wait lets the card
        // finish turning.
        player->getPlayerMapPrizeMap()[kBeaten].openedRow[static_cast<size_t>(position - 1)] = 1;
        engine::post(SCmd482::kNotification, SCmd482{});
        driver.wait(1.5f);
    }

    // Keeps the popup alive while a test takes it off the scene and adds it again.
    engine::Ref<DrawPrizeLayer> prize;
};

TEST_F(DrawPrizeLayerTest, TheFirstCardIsFreeTheSecondAsksAndTheVipLevelLimitsTheRest) {
    DrawPrizeLayer& cards = popup(prizeSet(kBeaten, 6, 0));
    EXPECT_EQ(cards.maxDraws(), 2);
    for (int position = 1; position <= 6; ++position) {
        // Until the start button is tapped the cards can be looked at but not chosen.
        EXPECT_FALSE(enabled(position));
        EXPECT_TRUE(cards.childByTag(position + 6)->isVisible()) << "face up";
    }
    EXPECT_TRUE(driver.shows("先看清六份奖励,再点开始翻牌。"));
    ASSERT_TRUE(driver.tap("开始翻牌"));
    // Gives the cards time to turn over and shuffle before they are checked.
    driver.wait(3);
    // A grant that no tap asked for turns nothing.
    engine::post(SCmd482::kNotification, SCmd482{});
    driver.wait(1.5f);
    EXPECT_EQ(cards.draws(), 0);
    for (int position = 1; position <= 6; ++position) {
        EXPECT_TRUE(enabled(position));
        EXPECT_TRUE(cards.childByTag(position + 12)->isVisible()) << "face down";
        EXPECT_FALSE(cards.childByTag(position + 6)->isVisible()) << "face hidden";
    }

    cards.onChooseBtn(cards.childByTag(4));
    CCmd482 first;
    first.playerMapId = kBeaten;
    first.positionId = 4;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, first.pack());
    granted(4);
    EXPECT_EQ(cards.draws(), 1);
    EXPECT_FALSE(enabled(4));
    // The face turned away by the shuffle comes back at its whole width.
    EXPECT_TRUE(cards.childByTag(4 + 6)->isVisible());
    EXPECT_EQ(cards.childByTag(4 + 6)->scaleX(), 1);
    EXPECT_FALSE(cards.childByTag(4 + 12)->isVisible());
    // The same grant heard twice counts once.
    engine::post(SCmd482::kNotification, SCmd482{});
    driver.wait(1.5f);
    EXPECT_EQ(cards.draws(), 1);
    EXPECT_TRUE(driver.shows("30")) << "the second card's gold";

    driver.clearSent();
    cards.onChooseBtn(cards.childByTag(1));
    driver.step(5);
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_TRUE(driver.shows("从第二张牌起,每翻一张都要花费金币,确定继续翻牌吗?"));
    ASSERT_TRUE(driver.tap("确定"));
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{482});
    granted(1);
    // Two draws is the limit found above for VIP level 2, so the hint about the next level appears
    // now.
    EXPECT_EQ(cards.draws(), 2);
    EXPECT_TRUE(cards.childByTag(DrawPrizeLayer::kVipText)->isVisible());
    EXPECT_TRUE(driver.shows("成为 VIP4 可多翻一张牌"));

    driver.clearSent();
    cards.onChooseBtn(cards.childByTag(2));
    driver.step(2);
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_TRUE(driver.shows("VIP 等级不足,不能再翻牌了"));

    // Coming back counts the taken cards afresh, not twice.
    prize->removeFromParent(false);
    driver.step();
    scene.addChild(prize);
    driver.step(5);
    // Flags 4 and 1 are set, which makes two. Adding them to the count kept from before would give
    // four.
    EXPECT_EQ(cards.draws(), 2);
    EXPECT_FALSE(enabled(1));
    // Position 2 was refused earlier, so it is still face down and can be tapped.
    EXPECT_TRUE(enabled(2));
    EXPECT_TRUE(cards.childByTag(1 + 6)->isVisible());
    EXPECT_TRUE(cards.childByTag(2 + 12)->isVisible());
}

TEST_F(DrawPrizeLayerTest, OnlyACardWhoseFlagIsNoughtLiesFaceDown) {
    playerMapPrize set = prizeSet(kBeaten, 6, 1);
    // Together with the resize below, the flags become 1,0,2,0,0 for six prizes. Position 3 has an
    // odd value and position 6 has no flag, and both must lie face up and disabled.
    set.openedRow[2] = 2;
    set.openedRow.resize(5);
    DrawPrizeLayer& cards = popup(set);
    // Only a flag of exactly 1 counts as a draw, so the 2 is left out. With a card already taken
    // the popup also skips the preview, and the remaining cards are enabled without the start
    // button.
    EXPECT_EQ(cards.draws(), 1);
    for (const auto& [position, faceDown] :
         std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, false}, {4, true}, {5, true}, {6, false}}) {
        EXPECT_EQ(cards.childByTag(position + 12)->isVisible(), faceDown) << position;
        EXPECT_EQ(cards.childByTag(position + 6)->isVisible(), !faceDown) << position;
        EXPECT_EQ(enabled(position), faceDown) << position;
    }
}

TEST_F(DrawPrizeLayerTest, ASetLongerThanTheBoardFillsOnlyItsSixCards) {
    // Positions 7 and 8 would fall on tags 7 and 8, which are the faces of cards 1 and 2, so
    // filling has to stop at six.
    DrawPrizeLayer& cards = popup(prizeSet(kBeaten, 8, 2));
    EXPECT_EQ(cards.draws(), 2);
    EXPECT_TRUE(cards.childByTag(DrawPrizeLayer::kVipText)->isVisible());
    EXPECT_EQ(cards.childByTag<engine::Label>(DrawPrizeLayer::kVipText)->string(), "成为 VIP4 可多翻一张牌");
    EXPECT_TRUE(driver.shows("领取离开"));
    ASSERT_TRUE(driver.tap("领取离开"));
    CCmd483 collect;
    collect.playerMapId = kBeaten;
    // Leaving with the prizes sends one request that names the map record, not the cards taken.
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, collect.pack());
}

}  // namespace

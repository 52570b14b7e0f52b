// The tech totems: where the player stands, the totals of what is learned, the pages and their nodes, the requests
// a tap sends, and the feedback of a reply, which always gives the touches back.
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/Dispatch.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Missions.h"
#include "services/config/Layout.h"
#include "services/queue/MTNotificationQueue.h"
#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/tech/TechLayer.h"
#include "views/tech/TechPages.h"
#include "views/tech/TechRules.h"

namespace {

// ---- the rules ----

TEST(TechRulesTest, TheLastLevelMarkReadsAsOnePastTheLastTech) {
    // Below the last mark a standing passes through unchanged. Tech 28 at level 8 is the exception
    // and reads as (29, 0), one past the 28 techs the totems cover.
    EXPECT_EQ(tech::standing(3, 2), (tech::Standing{3, 2}));
    EXPECT_EQ(tech::standing(28, 8), (tech::Standing{29, 0}));
    // Each totem covers seven techs, so 1 and 7 share a frame, 8 starts the next one and 28 still
    // falls in the last.
    EXPECT_EQ(tech::totemFrame(1), "tech/qinglong.png");
    EXPECT_EQ(tech::totemFrame(7), "tech/qinglong.png");
    EXPECT_EQ(tech::totemFrame(8), "tech/zhuque.png");
    EXPECT_EQ(tech::totemFrame(28), "tech/xuanwu.png");
    EXPECT_EQ(tech::totemFrame(29), "") << "past the totems: unchanged";
    EXPECT_EQ(tech::attributeId("unblock"), 39);
    EXPECT_EQ(tech::attributeId("speed"), 0) << "no label";
}

// The expected values fit a travel of 160 spread over the scroll range. With 960 of content the
// range is 640, so an offset of -320 gives -320 / 640 * 160 = -80. With a single page, -10 / 320 *
// 160 = -5. Offsets outside the range are held at 0 or -160.
TEST(TechRulesTest, TheBackdropFollowsTheListWithinItsRange) {
    struct Case {
        float content, offset, x;
    };
    for (const Case& c : std::vector<Case>{{960, 0, 0},
                                           {960, -320, -80},
                                           {960, -640, -160},
                                           {960, -900, -160},  // past the last page
                                           {960, 60, 0},       // before the first
                                           {320, -10, -5}}) {  // one page: a range of 320
        EXPECT_FLOAT_EQ(tech::parallaxX(240, c.content, c.offset), c.x) << c.content << " at " << c.offset;
    }
}

// The tech is compared before the level: level 7 of tech 2 is learned although 7 is above the
// current level 2, and level 1 of tech 4 is closed although 1 is below it. Within tech 3 only the
// level right after the learned one is current.
TEST(TechRulesTest, NodesShowLearnedCurrentOrClosed) {
    const tech::Standing now{3, 2};
    EXPECT_EQ(tech::nodeLook(2, 7, now), tech::Look::Learned);
    EXPECT_EQ(tech::nodeLook(3, 2, now), tech::Look::Learned);
    EXPECT_EQ(tech::nodeLook(3, 3, now), tech::Look::Current);
    EXPECT_EQ(tech::nodeLook(3, 4, now), tech::Look::Closed);
    EXPECT_EQ(tech::nodeLook(4, 1, now), tech::Look::Closed);
}

// ---- the screen ----

class TechTest : public testing::Test {
protected:
    // The player is a singleton shared by the tests, so each one starts from a reset. Later
    // expectations rest on these numbers: role level 30 passes the tip's requirement of 12, and 45
    // is the star count the layer shows.
    TechTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = 10001;
        player().getPlayerRole().roleLevel = 30;
        player().getPlayerResource().mapStar = 45;
    }
    ~TechTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }
    // Writes the standing straight into the player without telling the screen. Call it before
    // enter(); a page already built shows the change only once something makes it rebuild.
    static void stand(uint16_t techId, int32_t level) { player().getPlayerTech() = {techId, level}; }
    // Needs a standing other than (0, 0): the scene has no layer until its tech is known, and the
    // return dereferences it.
    TechLayer& enter() {
        scene = TechScene::create();
        engine::director().replaceScene(scene);
        driver.step(3);
        return *scene->layer();
    }
    // Pages count from zero and techs from one, so page(1) is the page of tech 2.
    TechTableViewCell* page(int index) const { return scene->layer()->pages()->page(index); }
    // The nodes of a page's levels are tagged with the level itself, from 1, and the breakthrough
    // node has its own tag.
    engine::Node* node(int index, int tag) const { return page(index)->nodes()->childByTag(tag); }
    PropertyNode* tip(int index) const {
        return page(index)->nodes()->childByTag<PropertyNode>(TechTableViewCell::kTipTag);
    }
    // The variant picks the level tip (1) or the breakthrough tip (2), and the tag picks a label
    // inside it. The cast is unchecked, so the tag must belong to a label.
    std::string tipText(int index, int variant, int tag) const {
        return static_cast<engine::Label*>(tip(index)->childByTag(variant)->childByTag(tag))->string();
    }
    // Plays the server's answer to a tap: the new standing goes first as a 210, then the 212 of a
    // breakthrough or the 211 of a level. The order matters, since the feedback has to find the
    // new standing already delivered.
    void reply(uint16_t techId, int32_t level, bool breakthrough) {
        SCmd210 state;
        static_cast<playerTech&>(state) = {techId, level};
        engine::post(SCmd210::kNotification, state);
        if (breakthrough) {
            engine::post(SCmd212::kNotification, SCmd212{});
        } else {
            engine::post(SCmd211::kNotification, SCmd211{});
        }
    }

    // Members are destroyed in reverse order, so the scene is released while the driver is still
    // there.
    test::Driver driver;
    engine::Ref<TechScene> scene;
};

TEST_F(TechTest, TotalsAddTheLevelsLearnedAndTheCompletedTechs) {
    EXPECT_TRUE(tech::totals(1, 0).empty());
    // Tech 1 whole (3 a level, 30 for hit points) and its completion (15 attack), and three levels of tech 2.
    const std::map<std::string, uint32_t> expected = {{"attack", 18}, {"hp", 70},   {"defence", 7}, {"crit", 7},
                                                      {"unhit", 3},   {"block", 3}, {"uncrit", 3}};
    // Hit points are 30 from tech 1 and 40 from the first level of tech 2. Defence and crit are 3
    // from tech 1 plus 4 each from the next two levels, and attack is 3 + 15.
    EXPECT_EQ(tech::totals(2, 3), expected);
    // Everything complete: every level of every tech, and every completion but the last tech's.
    const auto all = tech::totals(28, 8);
    const auto before = tech::totals(28, 7);
    EXPECT_EQ(all, before) << "(28, 8) adds nothing over the last level: its completion is left out";
}

TEST_F(TechTest, WithNoTechYetTheSceneAsksAndShowsTheLayerOnTheAnswer) {
    stand(0, 0);
    // The scene is built by hand because enter() would dereference the layer, which is still null
    // here.
    scene = TechScene::create();
    driver.clearSent();
    engine::director().replaceScene(scene);
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{210});
    EXPECT_EQ(scene->layer(), nullptr);
    SCmd210 state;
    static_cast<playerTech&>(state) = {1, 0};
    engine::post(SCmd210::kNotification, state);
    driver.step();
    ASSERT_NE(scene->layer(), nullptr);
}

TEST_F(TechTest, TheCurrentTechsPageShowsItsNextLevelAndTheTapAsksForIt) {
    stand(2, 0);
    TechLayer& layer = enter();
    // The list holds a page for each tech up to the current one and none for those to come.
    ASSERT_EQ(layer.pages()->pages(), (std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(driver.shows("亢宿")) << "the page on show is the current tech's";
    EXPECT_EQ(static_cast<engine::Label*>(layer.boundMember("mPlayerMapStar"))->string(), "45");
    EXPECT_EQ(layer.total("attack")->string(), "18") << "tech 1 whole with its completion";
    ASSERT_NE(page(1), nullptr);
    // A scale of 2 marks the one node that can be learned next; the other levels stay at 1.
    EXPECT_EQ(node(1, 1)->scaleX(), 2) << "level 1 is the next to learn";
    EXPECT_EQ(node(1, 2)->scaleX(), 1);
    ASSERT_NE(tip(1), nullptr);
    EXPECT_TRUE(tip(1)->childByTag(PropertyNode::kLevelTip)->isVisible());
    EXPECT_EQ(tipText(1, 1, 1), "生命");
    EXPECT_EQ(tipText(1, 1, 2), "+40");
    // The price in stars. The test of a learned level uses the same number when it takes the
    // player from 45 to 42.
    EXPECT_EQ(tipText(1, 1, 6), "-3");
    EXPECT_FALSE(tip(1)->childByTag(1)->childByTag(7)->isVisible()) << "role level 30 is enough for 12";
    // The breakthrough stays grey while levels of the tech are still to be learned.
    EXPECT_EQ(node(1, TechTableViewCell::kBreakthroughTag)->color(), TechTableViewCell::kGreyed);

    driver.clearSent();
    page(1)->onTechBtn(node(1, 2));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{}) << "not the next level";
    page(1)->onLevelUpBtn(node(1, 0));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{}) << "not at the last level";
    page(1)->onTechBtn(node(1, 1));
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{211});
    CCmd211 expected;
    expected.techId = 2;
    // The request carries the level the player holds, 0, and not level 1, which the tap asks for.
    expected.techLevel = 0;
    EXPECT_EQ(driver.sent().front().body, wire::pack(expected));
}

TEST_F(TechTest, ThePageDotsSitLowWithTheCurrentTechsDotLit) {
    stand(3, 2);
    TechLayer& layer = enter();
    auto* bar = layer.pages()->childByTag<TableViewBar>(666);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->zOrder(), 1000);
    const engine::Size window = engine::winSize();
    EXPECT_FLOAT_EQ(bar->position().x, window.width * 0.5f);
    EXPECT_FLOAT_EQ(bar->position().y, window.height * 0.12f);
    EXPECT_EQ(bar->pageCount(), 3);
    // The dots are tagged by page from 1, so the third dot stands for the third and last page.
    EXPECT_EQ(bar->childByTag(TableViewBar::kHighlightTag)->position(),
              bar->childByTag(TableViewBar::kMenuTag)->childByTag(3)->position())
        << "the list opens on the last page";
}

TEST_F(TechTest, TheTipsBackgroundIsHalvedAndMirroredTowardsItsNode) {
    struct Case {
        int32_t level;
        int variant;
        float x, y;
    };
    const ContentScaleFactors factors = contentScaleFactors();
    // At level 0 the tip is the one for a level, mirrored only sideways. At level 7 nothing but
    // the breakthrough is left, and its tip is turned upside down as well. The half is multiplied
    // by the content scale factors, so the expected scales follow the factors in use.
    for (const Case& c : std::vector<Case>{{0, PropertyNode::kLevelTip, -0.5f, 0.5f},
                                           {7, PropertyNode::kBreakthroughTip, -0.5f, -0.5f}}) {
        stand(2, c.level);
        enter();
        ASSERT_NE(tip(1), nullptr) << c.level;
        engine::Node* background = tip(1)->childByTag(c.variant)->childByTag(10);
        ASSERT_NE(background, nullptr) << c.level;
        EXPECT_FLOAT_EQ(background->scaleX(), c.x * factors.width) << c.level;
        EXPECT_FLOAT_EQ(background->scaleY(), c.y * factors.height) << c.level;
    }
}

TEST_F(TechTest, APageRebuildsItselfWhenAskedTo) {
    stand(2, 0);
    enter();
    ASSERT_NE(page(1), nullptr);
    // The standing changes behind the screen's back, with no reply; the notification alone makes
    // the page read it again.
    stand(2, 1);
    engine::post("INITTECHCELL");
    EXPECT_EQ(node(1, 2)->scaleX(), 2) << "level 2 is now the next";
    EXPECT_EQ(tip(1)->position(), node(1, 2)->position());
}

TEST_F(TechTest, APushedLevelAtItsFieldsHighestAsksForNothing) {
    stand(2, 0);
    enter();
    ASSERT_NE(page(1), nullptr);
    // The page was drawn at level 0, where node 1 is the next to learn, but the tap is judged by
    // the present standing. One more than this level does not fit an int32_t, so no node can be
    // the next.
    stand(2, std::numeric_limits<int32_t>::max());
    driver.clearSent();
    page(1)->onTechBtn(node(1, 1));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{});
}

TEST_F(TechTest, ALevelLearnedLightsTheNodeMovesTheTipAndGivesTheTouchesBack) {
    stand(2, 0);
    TechLayer& layer = enter();
    // The price of 3 is taken from the 45 stars before the reply, and the label has to show the
    // new count once the feedback ends.
    player().getPlayerResource().mapStar = 42;
    reply(2, 1, false);
    EXPECT_TRUE(layer.locked());
    ASSERT_NE(layer.childByTag(TechLayer::kFirstStarTag), nullptr) << "the stars fly";
    EXPECT_EQ(layer.childByTag(TechLayer::kFirstStarTag)->zOrder(), 0) << "added to the layer as they are";
    // Longer than the feedback of a level, during which the layer stays locked.
    driver.wait(3.2f);
    EXPECT_FALSE(layer.locked());
    EXPECT_EQ(node(1, 1)->scaleX(), 1);
    EXPECT_EQ(node(1, 2)->scaleX(), 2);
    EXPECT_EQ(tip(1)->position(), node(1, 2)->position());
    EXPECT_EQ(tipText(1, 1, 1), "防御");
    EXPECT_EQ(static_cast<engine::Label*>(layer.boundMember("mPlayerMapStar"))->string(), "42");
    // The rolling total gets more time than the lock, so it is read only after a further wait. 70
    // is tech 1's 30 plus the 40 just learned.
    driver.wait(3);
    EXPECT_EQ(layer.total("hp")->string(), "70") << "the total that grew rolled to its new value";
}

TEST_F(TechTest, TheLastLevelBeckonsTheBreakthroughWhichCompletesTheTech) {
    // Seven levels are all a tech has, so no level node is next and the breakthrough node is
    // enlarged in their place.
    stand(2, 7);
    TechLayer& layer = enter();
    engine::Node* breakthrough = node(1, TechTableViewCell::kBreakthroughTag);
    EXPECT_EQ(breakthrough->scaleX(), 1.5f);
    ASSERT_NE(tip(1), nullptr);
    EXPECT_TRUE(tip(1)->childByTag(PropertyNode::kBreakthroughTip)->isVisible());
    EXPECT_EQ(tipText(1, 2, 8), "80%");
    EXPECT_EQ(tipText(1, 2, 6), "-14");
    driver.clearSent();
    page(1)->onLevelUpBtn(breakthrough);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{212});

    // A breakthrough moves the standing to level 0 of the following tech, which is why the reply
    // names tech 3 and not tech 2.
    reply(3, 0, true);
    EXPECT_TRUE(layer.locked());
    driver.wait(5.5f);
    EXPECT_FALSE(layer.locked());
    EXPECT_EQ(layer.pages()->pages(), (std::vector<uint8_t>{1, 2, 3})) << "the new tech's page";
    // The page exists by now; the list gets this extra time to bring it into view.
    driver.wait(1.2f);
    EXPECT_TRUE(driver.shows("氐宿"));
}

TEST_F(TechTest, AReplyWithoutAPageToLightStillGivesTheTouchesBack) {
    stand(1, 0);
    TechLayer& layer = enter();
    // A first level refused: the reply comes at (1, 0), whose target would be the page before the first.
    reply(1, 0, false);
    // Checked at once and again after the time a celebration would take, so a lock set late would
    // show too.
    EXPECT_FALSE(layer.locked());
    driver.wait(3.5f);
    EXPECT_FALSE(layer.locked());
}

TEST_F(TechTest, ARefusedLevelCelebratesNothing) {
    stand(2, 0);
    TechLayer& layer = enter();
    page(1)->onTechBtn(node(1, 1));
    // The server's refusal, decoded as the socket thread does, then the reply.
    SCmd1 refusal;
    // A refusal names the request it answers by the negative of its number, here 211.
    refusal.commandId = -211;
    refusal.code = 1;
    refusal.content = "星数不足";
    const std::string body = wire::pack(refusal);
    wire::MessageDecoder<SCmd1> decoder;
    // Joining at once means the message is decoded and queued before the next line runs.
    std::thread([&] { net::decodeAndDispatch(decoder, -1, body); }).join();
    // Delivers the queued refusal on this thread. It must come before the 211 below, which would
    // otherwise be taken for a success and set the stars flying.
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
    engine::post(SCmd211::kNotification, SCmd211{});
    EXPECT_FALSE(layer.locked());
    EXPECT_EQ(layer.childByTag(TechLayer::kFirstStarTag), nullptr) << "no stars fly";
    EXPECT_EQ(node(1, 1)->scaleX(), 2) << "still the next to learn";
}

/// 200 rounds of opening and closing the tech screen leave no node, observer, timer or touch handler behind.
TEST_F(TechTest, TheScreenGivesBackAllItTookWhenItCloses) {
    stand(3, 2);
    auto round = [&] {
        engine::Ref<BaseScene> blank = engine::make<BaseScene>();
        blank->init();
        enter();
        driver.step(2);
        engine::director().replaceScene(blank);
        driver.step(2);
        // The fixture's own reference would keep the closed scene alive and spoil the count.
        scene = nullptr;
    };
    // One round of warm-up lets whatever is created on first use settle, which leaves 200 of the
    // 201 rounds to be measured.
    const auto [before, after] = test::heldAround(driver, round, {.warmUp = 1, .total = 201});
    EXPECT_EQ(after, before);
}

}  // namespace

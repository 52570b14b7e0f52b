/*
 * Runs the gem composition panel against a player filled by hand, with the test itself playing the
 * server. The fixture stocks the shared player, enter() puts the panel on a scene, and the helpers
 * then read slots, gem list and labels through `layer`, which is null until enter() has run.
 * Requests are checked by their numbers in the driver; replies are posted as notifications, with
 * the pushed props or the refusal ahead of the reply that makes the panel reread. The player
 * outlives each test, so it is reset before and after.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/System.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "tests/views/equipment/Refusals.h"
#include "views/common/RubyNode.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/equipment/ComposeDiamondLayer.h"
#include "views/menu/MenuNode.h"

namespace {

constexpr uint64_t kPlenty = 20011;  // four of the first gem
constexpr uint64_t kFew = 20012;     // two more of it, in a stack of their own
constexpr uint64_t kTop = 20021;     // the second gem, which composes into nothing

TEST(GemStrip, ComposableStacksOfThreeComeFirstThenSmallerOnesThenTheRest) {
    // Each stack is id, count and whether it composes. 7 and 9 hold at least three and lead, 6
    // holds two and follows, and 5 and 10 compose into nothing and close the strip. Stack 8 is
    // empty and drops out, though its gem composes. Within a group the given order stays.
    const std::vector<workshop::GemStack> gems = {{5, 1, false}, {6, 2, true}, {7, 3, true},
                                                  {8, 0, true},  {9, 9, true}, {10, 4, false}};
    EXPECT_EQ(workshop::gemStrip(gems), (std::vector<uint64_t>{7, 9, 6, 5, 10}));
}

class ComposeDiamondLayerTest : public testing::Test {
protected:
    ComposeDiamondLayerTest() {
        player().resetPlayer();
        player().getPlayerResource().silver = 50000;
        // The key repeats the id inside the value. The last entry is no gem and must stay out of
        // the strip, so a list of three gems also checks the filter.
        player().getPlayerPropMap() = {
            {kPlenty, {kPlenty, 2001, 4}}, {kFew, {kFew, 2001, 2}}, {kTop, {kTop, 2002, 1}}, {30011, {30011, 3001, 5}}};
    }
    ~ComposeDiamondLayerTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }

    ComposeDiamondLayer& enter() {
        layer = ComposeDiamondLayer::createSelf(&scene, true);
        driver.step();
        return *layer;
    }
    RubyNode* slot(int tag) const { return layer->childByTag<RubyNode>(tag); }
    ComposeDiamondTableViewDelegate* gemList() const {
        return layer->childByTag<ComposeDiamondTableViewDelegate>(ComposeDiamondLayer::kListTag);
    }
    CallbackList* strip() const { return gemList() ? gemList()->list() : nullptr; }
    // A visible slot is not enough: an empty input may keep its node, so the picture must exist
    // and be visible too.
    bool filled(int tag) const {
        auto* icon = slot(tag)->getRubySprite();
        return slot(tag)->isVisible() && icon && icon->isVisible();
    }
    std::string text(const char* member) const {
        return static_cast<engine::Label*>(layer->boundMember(member))->string();
    }

    // Members are built in this order, so the driver stands before it is asked for a scene, and
    // both stand before the constructor's body touches the player.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<ComposeDiamondLayer> layer;
};

TEST_F(ComposeDiamondLayerTest, TheFirstGemIsChosenOnEntryAndFillsTheInputsAsFarAsItIsHeld) {
    enter();
    EXPECT_EQ(gemList()->gems(), (std::vector<uint64_t>{kPlenty, kFew, kTop}));
    EXPECT_EQ(layer->chosen(), kPlenty);
    // The strip is named and counted as a paged list, one page a gem, yet neither snaps nor shows dots.
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(strip()->getTableViewName(), "TABLEVIEWEXT_COMPOSEDIAMOND_EVENT");
    EXPECT_EQ(strip()->getPageNum(), 3);
    EXPECT_FALSE(strip()->getUnscheduleAllSelectorsFlag());
    EXPECT_EQ(strip()->bar(), nullptr);
    EXPECT_NE(dynamic_cast<MenuNode*>(layer->boundMember("mBottomMenu")), nullptr);
    driver.step();
    for (int tag = 1; tag <= 4; ++tag) {
        EXPECT_TRUE(filled(tag)) << tag;
        EXPECT_FALSE(slot(tag)->getRubyNumLabelTTF()->isShown()) << "a slot shows the gem, not a count: " << tag;
    }
    EXPECT_EQ(slot(4)->getRubySprite()->opacity(), 50) << "the gem it makes, greyed";
    EXPECT_EQ(slot(4)->getRubyNameLabelTTF()->string(), "二级红宝石");
    // 500 × 2 to the gem's level plus one.
    EXPECT_EQ(text("mSilverNeed"), "2000");
    EXPECT_TRUE(layer->composeButton()->isEnabled());

    // Cells count from zero in the order of gems(), so 1 is kFew, the stack of two.
    gemList()->touchCell(1);
    EXPECT_EQ(layer->chosen(), kFew);
    EXPECT_TRUE(filled(2));
    EXPECT_FALSE(filled(3)) << "two held: the third input is empty";

    driver.clearSent();
    layer->onComposeBtn(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{261}) << "the count is the server's to check";
}

TEST_F(ComposeDiamondLayerTest, AGemThatComposesIntoNothingShowsTheTipAndSendsNothing) {
    enter();
    gemList()->touchCell(2);
    driver.step();
    EXPECT_FALSE(slot(4)->getRubySprite()->isVisible());
    driver.clearSent();
    layer->onComposeBtn(nullptr);
    EXPECT_TRUE(driver.sentNumbers().empty());
    EXPECT_TRUE(driver.shows("这颗宝石已是最高等级,无法再合成"));

    // The next gem that composes shows what it makes again, greyed.
    gemList()->touchCell(1);
    driver.step();
    EXPECT_TRUE(filled(4));
    EXPECT_TRUE(slot(4)->getRubyNameLabelTTF()->isShown());
    EXPECT_EQ(slot(4)->getRubyNameLabelTTF()->string(), "二级红宝石");
    EXPECT_EQ(slot(4)->getRubySprite()->opacity(), 50);
}

TEST_F(ComposeDiamondLayerTest, AComposeLightsTheResultAndRebuildsTheStripButARefusalOnlyRereads) {
    enter();
    layer->onComposeBtn(nullptr);
    // The server took three gems and gave one of the next.
    SCmd260 props;
    // The push carries new totals, not changes: 4 − 3 = 1 of the first gem and 1 + 1 = 2 of the
    // next. It goes before the reply to the compose, so that the strip is rebuilt from the new
    // counts.
    props.playerPropRow = {{kPlenty, 2001, 1}, {kTop, 2002, 2}};
    engine::post(SCmd260::kNotification, props);
    engine::post(SCmd261::kNotification, SCmd261{});
    driver.wait(1.5f);
    EXPECT_FALSE(layer->composeButton()->isEnabled());
    EXPECT_EQ(text("mSilverNeed"), "0");
    EXPECT_EQ(slot(4)->getRubySprite()->opacity(), 255);
    EXPECT_FALSE(slot(1)->isVisible());
    EXPECT_EQ(gemList()->gems(), (std::vector<uint64_t>{kPlenty, kFew, kTop}))
        << "both stacks below three, in id order";

    // The compose left the inputs empty and the cost at 0, so a gem has to be tapped again before
    // the second try.
    gemList()->touchCell(0);
    layer->onComposeBtn(nullptr);
    // The reply posted next is the same 261 as after a success. Only the refusal delivered before
    // it tells the panel that nothing was made, so these two lines must keep their order.
    test::refuse(4);
    engine::post(SCmd261::kNotification, SCmd261{});
    driver.wait(1.5f);
    EXPECT_EQ(slot(4)->getRubySprite()->opacity(), 50) << "nothing made, nothing lit";
    EXPECT_TRUE(slot(1)->isVisible());
}

TEST_F(ComposeDiamondLayerTest, WithoutGemsEverySlotIsEmptyAndTheButtonStaysOff) {
    // Replaces the fixture's whole map, and has to come before enter(), which reads the gems as
    // the panel enters.
    player().getPlayerPropMap() = {{30011, {30011, 3001, 5}}};
    enter();
    EXPECT_TRUE(gemList()->gems().empty());
    EXPECT_FALSE(layer->composeButton()->isEnabled());
}

TEST_F(ComposeDiamondLayerTest, ComingBackChoosesTheFirstGemAgainFromTheGemsHeldThen) {
    enter();
    gemList()->touchCell(1);
    // Away to a fight, where the first stack was spent down to two, and back.
    layer->removeFromParent(false);
    // The count changes without any notification, so the panel can learn of it only by reading the
    // props again on entering.
    player().getPlayerPropMap()[kPlenty].propNum = 2;
    scene.addChild(layer);
    driver.step();
    EXPECT_EQ(gemList()->gems(), (std::vector<uint64_t>{kPlenty, kFew, kTop}));
    EXPECT_EQ(layer->chosen(), kPlenty) << "the first cell, not the gem chosen before";
    EXPECT_TRUE(filled(1));
    EXPECT_TRUE(filled(2));
    EXPECT_FALSE(filled(3));
    EXPECT_TRUE(slot(4)->isVisible());
    // Two of the three gems needed are held, yet the button is on: the panel leaves the count to
    // the server.
    EXPECT_TRUE(layer->composeButton()->isEnabled());

    // The first stack gone: the first gem left is chosen.
    layer->removeFromParent(false);
    player().getPlayerPropMap().erase(kPlenty);
    scene.addChild(layer);
    driver.step();
    EXPECT_EQ(layer->chosen(), kFew);
    EXPECT_EQ(strip()->getPageNum(), 2);
}

}  // namespace

/*
 * Checks the VIP rules on their own and then the panel built on them. The fixture gives the shared
 * player 700 points of experience before it creates the panel, and the bar and label texts
 * expected later follow from that number. Cards and detail are worked by touches at places taken
 * from their world boxes, each followed by a wait, because the turn between them takes time. The
 * last test does without the fixture, since it needs a driver of its own for each window size.
 */
#include <gtest/gtest.h>
#include <json/reader.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/recharge/RechargeLayer.h"
#include "views/vip/VipLayer.h"

namespace {

Json::Value parsed(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(VipRulesTest, TheBarIsTheShareOfTheLevelsExperienceAtMostFull) {
    EXPECT_FLOAT_EQ(vip::ratio(250, 500), 0.5f);
    // 900 / 500 is 1.8 and is held at 1, so the bar cannot run past its end.
    EXPECT_FLOAT_EQ(vip::ratio(900, 500), 1);
    // Zero needed is a case of its own: 0 / 0 in floating point is not a number.
    EXPECT_FLOAT_EQ(vip::ratio(0, 0), 1) << "a level that needs nothing is reached";
}

TEST(VipRulesTest, AGiftsIconsStandByItsMembersInTheReadersOrder) {
    // The reader keeps an object's members sorted by key, so the icons come as g, p, s however the
    // text is written. The arguments are the first row's y and the step between icons.
    const auto icons = vip::giftLayout(parsed(R"({"g": 20, "p": {"2001": 1, "3001": [5, 0]}, "s": 30})"), -80, 60);
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0].letter, "g");
    EXPECT_FLOAT_EQ(icons[0].x, 40);
    EXPECT_FLOAT_EQ(icons[0].y, -80);
    EXPECT_EQ(icons[1].propId, 2001u);
    EXPECT_FLOAT_EQ(icons[1].x, 100);
    EXPECT_EQ(icons[2].propId, 3001u);
    EXPECT_EQ(icons[2].amount, 5u) << "an amount given as a list is its first element";
    EXPECT_FLOAT_EQ(icons[2].x, 160);
    EXPECT_FLOAT_EQ(icons[2].y, -80) << "the props on the same row";
    EXPECT_EQ(icons[3].letter, "s");
    // Icons start at 40 and advance by 60: 40, then 100 and 160 for the props. The member after
    // the props leaves the place at 220 empty and stands at 280, with its row at -80 - 60 = -140.
    EXPECT_FLOAT_EQ(icons[3].x, 280);
    EXPECT_FLOAT_EQ(icons[3].y, -140) << "one row lower after the props";
    // A member that has no icon is left out and does not make an empty entry.
    EXPECT_TRUE(vip::giftLayout(parsed(R"({"i": 3})"), 0, 60).empty());
}

class VipLayerTest : public testing::Test {
protected:
    // The experience is set before the panel is created, so the panel finds it from the start.
    VipLayerTest() {
        Player::sharedPlayer()->resetPlayer();
        Player::sharedPlayer()->getPlayerResource().vipExp = 700;
        layer = VipLayer::createSelf(&scene, true);
        driver.step();
    }
    ~VipLayerTest() override { Player::sharedPlayer()->resetPlayer(); }

    engine::Node* member(const char* name) const { return layer->boundMember(name); }
    // Taps the middle of the card as it stands on screen, then waits until the turn to the detail
    // is over. Checks made sooner would meet the panel halfway.
    void tapCard(const char* name) {
        engine::Node* card = member(name);
        const engine::Rect box = card->worldBox();
        driver.tapAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        driver.wait(1.5f);
    }
    // Taps at 80% of the detail's height, above the list, so that the touch reaches the detail
    // itself.
    void tapDetail() {
        const engine::Rect box = member("mVipNode")->worldBox();
        driver.tapAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height * 0.8f});
        driver.wait(1);
    }
    std::string text(const char* name) const { return static_cast<engine::Label*>(member(name))->string(); }

    // The order of these members matters: the scene comes from the driver, and the layer's
    // reference is let go before the driver is destroyed.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<VipLayer> layer;
};

TEST_F(VipLayerTest, ACardTurnsIntoItsLevelsDetailAndATapTurnsItBack) {
    EXPECT_FALSE(layer->showsDetail());
    EXPECT_TRUE(layer->list()->nodes().empty()) << "nothing until a card is chosen";
    tapCard("mVip2Button");
    ASSERT_TRUE(layer->showsDetail());
    EXPECT_FALSE(member("mVipCardsNode")->isVisible());
    // The label shows the real numbers, 700 of 500, while the bar beneath is held at full.
    EXPECT_EQ(text("mBarLabelTTF"), "700/500");
    EXPECT_EQ(text("mVipNextLabelTTF"), "你已达到此 VIP 等级");
    EXPECT_TRUE(driver.shows("VIP2礼包"));
    EXPECT_TRUE(driver.shows("1、竞技场奖励提高 20%"));
    const float barEnd = member("mBarSprite")->contentSize().width;
    EXPECT_FLOAT_EQ(member("mBarMoveSprite")->position().x, barEnd) << "a full bar puts the marker at its end";

    tapDetail();
    EXPECT_FALSE(layer->showsDetail());
    EXPECT_TRUE(member("mVipCardsNode")->isVisible());
    // The chosen card must be back at its full size, or it could not be seen and chosen again.
    EXPECT_FLOAT_EQ(member("mVip2Button")->scaleX(), 1);

    tapCard("mVip4Button");
    // Level 4 needs 5000 points and the player has 700, so 4300 are missing.
    EXPECT_EQ(text("mVipNextLabelTTF"), "再获得 4300 点 VIP 经验即可达到此等级");
    EXPECT_EQ(text("mBarLabelTTF"), "700/5000");
}

TEST_F(VipLayerTest, BeforeACardIsChosenATapTurnsNothingBack) {
    // Remembered so that a turn started by mistake shows up as a moved card, even if the cards
    // remain visible.
    const engine::Vec2 card = member("mVip1Button")->position();
    tapDetail();  // where the detail would be, over the cards
    EXPECT_FALSE(layer->showsDetail());
    EXPECT_TRUE(member("mVipCardsNode")->isVisible());
    EXPECT_EQ(member("mVip1Button")->position(), card) << "no card moves";
}

TEST_F(VipLayerTest, ADragOverTheDetailDoesNotTurnItBack) {
    tapCard("mVip1Button");
    const engine::Rect box = member("mVipNode")->worldBox();
    // Above the list, which takes the drags over it for its own scrolling.
    const engine::Vec2 from{box.origin.x + box.size.width * 0.3f, box.origin.y + box.size.height * 0.8f};
    // 60 units sideways count as a drag and leave the detail open, while the 10 units further down
    // still pass for a tap. The limit lies somewhere between.
    driver.drag(from, {from.x + 60, from.y});
    driver.wait(1);
    EXPECT_TRUE(layer->showsDetail());
    driver.drag(from, {from.x + 10, from.y});
    driver.wait(1);
    EXPECT_FALSE(layer->showsDetail()) << "a small drag still turns it back";
}

TEST_F(VipLayerTest, OverTheListATapTurnsTheDetailBackAndAScrollDoesNot) {
    tapCard("mVip1Button");
    const engine::Rect list = member("mRootNode")->worldBox();
    const engine::Vec2 middle{list.origin.x + list.size.width / 2, list.origin.y + list.size.height / 2};
    // The list and the detail both care about this touch: moving 40 units up scrolls the list and
    // must not also turn the detail back, while a tap at the same place must.
    driver.drag(middle, {middle.x, middle.y + 40});
    driver.wait(1);
    EXPECT_TRUE(layer->showsDetail()) << "a scroll of the list";
    driver.tapAt(middle);
    driver.wait(1);
    EXPECT_FALSE(layer->showsDetail());
}

TEST_F(VipLayerTest, LeavingTheStageGivesTheControlsPriorityZero) {
    // The controls are gathered while the layer is on stage. The plain pointers can be read after
    // the removal because the fixture's reference keeps the layer, and its controls with it,
    // alive.
    std::vector<engine::TouchNode*> controls{layer->list()->getTableView()};
    for (const char* name : {"mVip1Button", "mVip2Button", "mVip3Button", "mVip4Button", "mCloseButton", "mPayButton"})
        controls.push_back(static_cast<engine::TouchNode*>(member(name)));
    for (const engine::TouchNode* control : controls) EXPECT_EQ(control->touchPriority(), VipLayer::kTouchPriority);
    layer->removeFromParent(true);
    for (const engine::TouchNode* control : controls) EXPECT_EQ(control->touchPriority(), 0);
}

TEST_F(VipLayerTest, TheRechargeButtonOpensThePanelOnTheSameParentAndLeaves) {
    ASSERT_TRUE(driver.tap("充值"));
    driver.step(2);
    EXPECT_NE(scene.childByTag(RechargeLayer::kTag), nullptr);
    // The layer has left the scene but still exists through the fixture's reference, so its parent
    // can be asked for.
    EXPECT_EQ(layer->parent(), nullptr);
}

TEST(VipLayerPlaceTest, ThePanelIsWholeInTheWindowAtEveryPhoneSize) {
    struct Case {
        int width, height;
        bool tall;  // at least as tall as the panel, which then stands where it always stood
    };
    for (const Case c : {Case{320, 480, true}, Case{720, 1600, true}, Case{768, 1024, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // No fixture does it here, so the shared player is reset for each size and once more after
        // the loop.
        Player::sharedPlayer()->resetPlayer();
        test::Driver driver({.width = c.width, .height = c.height});
        BaseScene& scene = driver.newScene();
        auto layer = VipLayer::createSelf(&scene, true);
        ASSERT_NE(layer, nullptr);
        driver.step();
        const engine::Size window = engine::winSize();
        const engine::Rect box = layer->worldBox();
        // The hundredth allowed here and below absorbs rounding in the floating-point layout.
        EXPECT_GE(box.origin.y, -0.01f);
        EXPECT_LE(box.origin.y + box.size.height, window.height + 0.01f);
        EXPECT_NEAR(box.origin.x + box.size.width / 2, window.width / 2, 0.01f);
        if (c.tall) {
            // The height left over beyond the panel's 480 is scaled by 480 / height. A window 480
            // high leaves nothing over and puts the panel at 0.
            EXPECT_NEAR(layer->position().y, (window.height - 480) * 480 / window.height, 0.01f);
        }
        const engine::Rect pay = layer->boundMember("mPayButton")->worldBox();
        EXPECT_GE(pay.origin.y, 0) << "the recharge button shows";
        // Being inside the window is not enough: the button must also take a tap at this size.
        ASSERT_TRUE(driver.tap("充值"));
    }
    Player::sharedPlayer()->resetPlayer();
}

}  // namespace

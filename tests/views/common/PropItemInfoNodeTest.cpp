/*
 * Checks the popup that sells or uses a prop, from its price and colour helpers up to real taps on
 * its buttons. The fixture's tests call the popup's handlers directly and compare what a global
 * send hook puts in a process-wide list; the last test goes through a driver that dispatches
 * touches and keeps its own record of requests and sounds. A sale or use runs in one order:
 * initData fills and shows the popup, sell or use sets the mode, the stepper sets the count, and
 * commit sends the request and hides the popup.
 */
#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "net/protocol/Command.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/requests/Missions.h"
#include "tests/driver/Driver.h"
#include "tests/views/common/WidgetFixture.h"
#include "views/common/PropItemInfoNode.h"
#include "views/components/BaseScene.h"

namespace {

struct Sent {
    int16_t command;
    std::string body;
};
// The hook captures nothing, so it needs a list it can reach without a fixture. The static lives
// until the process ends, which is why the fixture empties it before each test.
std::vector<Sent>& sent() {
    static std::vector<Sent> requests;
    return requests;
}

TEST(PropPriceTest, QualityColoursSlotAnchorsAndTotals) {
    EXPECT_EQ(props::qualityColor(0), (engine::Color{0, 0, 0, 255}));
    EXPECT_EQ(props::qualityColor(3), (engine::Color{0, 0, 255, 255}));
    EXPECT_EQ(props::qualityColor(5), (engine::Color{255, 127, 0, 255}));
    EXPECT_EQ(props::qualityColor(9), props::qualityColor(5)) << "past the table: the best colour, never past the end";

    // The anchor is the corner of the popup that sits on its position. With {1, 1} the popup lies
    // toward smaller x and y, with {0, 0} toward greater. Slot 0 expects the same corner as 3, 4
    // and 16.
    const struct {
        int slot;
        engine::Vec2 anchor;
    } slots[] = {{1, {0, 1}},  {2, {0, 1}},  {3, {1, 1}},  {4, {1, 1}}, {16, {1, 1}},
                 {17, {0, 0}}, {19, {1, 0}}, {20, {1, 0}}, {0, {1, 1}}};
    for (const auto& c : slots) EXPECT_EQ(props::anchorForSlot(c.slot), c.anchor) << "slot " << c.slot;

    EXPECT_EQ(props::totalPrice(3, 50), 150);
    // The count alone is above the signed 32-bit maximum, and the product of 8 * 10^18 still fits
    // a signed 64-bit value, whose maximum is about 9.22 * 10^18.
    EXPECT_EQ(props::totalPrice(4000000000u, 2000000000), 8000000000000000000) << "no 32-bit overflow";
}

class PropItemInfoNodeTest : public test::WidgetFixture {
protected:
    PropItemInfoNodeTest() {
        sent().clear();
        wire::setSendHook([](int16_t command, std::string_view body) {
            // A string_view owns no bytes, so the body is copied to be readable after the send has
            // returned.
            sent().push_back({command, std::string(body)});
        });
        popup = PropItemInfoNode::createSelf(scene, true);
        popup->setPosition(40, 400);
        run(kFrame);
    }
    // The hook is global and would go on recording for whatever runs next. The popup is a member,
    // released after this body, so nothing sent while it goes away reaches the list.
    ~PropItemInfoNodeTest() override { wire::setSendHook(nullptr); }

    engine::Ref<PropItemInfoNode> popup;
};

TEST_F(PropItemInfoNodeTest, SellingThreeSendsTheCountAndShowsTheTotal) {
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->lacks().empty());
    EXPECT_FALSE(popup->isVisible()) << "made hidden, shown by initData";
    popup->initData({901, 1200, 5}, 2);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->nameLabel()->string(), "桃花");
    EXPECT_EQ(popup->nameLabel()->color(), props::qualityColor(2));
    EXPECT_EQ(popup->unitPriceLabel()->string(), "50");
    EXPECT_EQ(popup->stepper()->maximumValue(), 5);
    EXPECT_TRUE(popup->infoView()->isVisible());
    EXPECT_FALSE(popup->quantityView()->isVisible());

    popup->sell(nullptr);
    EXPECT_TRUE(popup->sellView()->isVisible());
    EXPECT_FALSE(popup->useView()->isVisible());
    EXPECT_EQ(popup->totalPriceLabel()->string(), "50");
    // The total follows the stepper: 3 at a unit price of 50 is 150.
    popup->stepper()->setValue(3, true);
    EXPECT_EQ(popup->chosenCount(), 3u);
    EXPECT_EQ(popup->totalPriceLabel()->string(), "150");
    popup->commit(nullptr);
    EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(sent().size(), 1u);
    CCmd263 expected;
    expected.playerPropId = 901;
    expected.propNum = 3;
    EXPECT_EQ(sent()[0].body, expected.pack());
}

TEST_F(PropItemInfoNodeTest, CommitWithoutAModeSendsNothingAndCancelStartsOver) {
    // The count of the record is the stepper's maximum, so a single prop leaves no choice: both
    // limits are 1. The second argument is the slot, and 17 gives the {0, 0} corner.
    popup->initData({902, 1200, 1}, 17);
    EXPECT_EQ(popup->anchor(), (engine::Vec2{0, 0}));
    EXPECT_EQ(popup->stepper()->minimumValue(), 1);
    EXPECT_EQ(popup->stepper()->maximumValue(), 1);
    popup->commit(nullptr);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(popup->isVisible());

    popup->initData({902, 1200, 4}, 17);
    popup->use(nullptr);
    popup->stepper()->setValue(4, true);
    // Cancel goes back to the info view and leaves the popup open. The 4 chosen for use must not
    // carry over into the sale that follows.
    popup->cancel(nullptr);
    EXPECT_TRUE(popup->infoView()->isVisible());
    popup->sell(nullptr);
    EXPECT_EQ(popup->chosenCount(), 1u) << "the sell view starts at one";
    EXPECT_EQ(popup->mode(), PropItemInfoNode::kSell);
    // Use follows sell with no cancel between them. The later mode wins, so commit sends one
    // CCmd262 and no sale.
    popup->use(nullptr);
    popup->commit(nullptr);
    CCmd262 expected;
    expected.playerPropId = 902;
    expected.propNum = 1;
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].body, expected.pack());
}

TEST_F(PropItemInfoNodeTest, FlagsEnableTheButtonsAndATouchOutsideCloses) {
    popup->initData({903, 2001, 2}, 4);
    EXPECT_FALSE(popup->useButton()->isEnabled()) << "a gem cannot be used";
    EXPECT_TRUE(popup->sellButton()->isEnabled());
    EXPECT_EQ(popup->anchor(), (engine::Vec2{1, 1}));

    engine::Touch inside;
    // The popup sits at (40, 400) with its {1, 1} corner there, so (30, 380) is 10 and 20 inside
    // that corner, while (300, 50) is far off to the right.
    inside.location = {30, 380};
    engine::post(kTouchedBegan, inside);
    EXPECT_TRUE(popup->isVisible());
    engine::Touch outside;
    outside.location = {300, 50};
    engine::post(kTouchedBegan, outside);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->useButton()->touchPriority(), PropItemInfoNode::kTouchPriority);

    // The fixture's reference keeps the popup alive off the stage, so its button can still be
    // asked for the priority it falls back to.
    popup->removeFromParent();
    run(kFrame);
    EXPECT_EQ(popup->useButton()->touchPriority(), PropItemInfoNode::kControlPriorityOffStage);
}

TEST_F(PropItemInfoNodeTest, ABuffThatAPropGaveRisesOverTheSceneWhileThePopupIsUp) {
    SCmd160 buffs;
    buffs.playerBuffRow = {playerBuff{1, 1, R"({"2":{"attack":0.1}})", 0}};
    const size_t before = scene->children().size();
    engine::post("-160", buffs);
    EXPECT_EQ(scene->children().size(), before + 1);

    popup->removeFromParent();
    run(3);
    // The scene is counted afresh, because the popup has left it and the child that rose earlier
    // may have gone during the run.
    const size_t without = scene->children().size();
    engine::post("-160", buffs);
    EXPECT_EQ(scene->children().size(), without) << "a popup off the stage hears nothing";
}

}  // namespace

// Through the real touch dispatch, over a game scene that posts every touch: the popup's buttons and the stepper
// take their taps, and the popup stays up for the taps inside it.
TEST(PropItemInfoNodeTaps, SellTwoByTapsAndATapOutsideCloses) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<PropItemInfoNode> popup = PropItemInfoNode::createSelf(&scene, true);
    ASSERT_NE(popup, nullptr);
    popup->setPosition(40, 400);
    driver.step();
    popup->initData({904, 1200, 5}, 2);
    driver.step();
    // Emptied right before the first tap, so the single request and the two sounds checked below
    // come from the taps alone.
    driver.clearSent();
    driver.clearSounds();

    ASSERT_TRUE(driver.tap("出售"));
    driver.step();
    EXPECT_EQ(popup->mode(), PropItemInfoNode::kSell);
    EXPECT_TRUE(popup->isVisible());
    DVControlStepper* stepper = popup->stepper();
    // A point 2 in from the right edge at half height falls on the stepper's plus side. It is
    // converted from the stepper's own space because the tap needs a place on the screen. One tap
    // takes the count from 1 to 2, and the total to 2 * 50 = 100.
    const engine::Vec2 plus =
        stepper->convertToWorldSpace({stepper->contentSize().width - 2, stepper->contentSize().height / 2});
    driver.tapAt(plus);
    driver.step();
    EXPECT_EQ(popup->chosenCount(), 2u);
    EXPECT_EQ(popup->totalPriceLabel()->string(), "100");
    EXPECT_TRUE(popup->isVisible()) << "a tap inside keeps the popup up";
    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    EXPECT_FALSE(popup->isVisible());
    CCmd263 expected;
    expected.playerPropId = 904;
    expected.propNum = 2;
    // The whole list is compared, so this also shows that neither the sell button nor the stepper
    // sent anything before the confirmation.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{263});
    EXPECT_TRUE(driver.sentLast(expected));
    EXPECT_EQ(driver.sounds().size(), 2u) << "one click for each button";

    popup->initData({904, 1200, 5}, 2);
    driver.step();
    driver.tapAt({300, 40});
    driver.step();
    EXPECT_FALSE(popup->isVisible()) << "a tap outside closes";
}

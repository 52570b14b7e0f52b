/*
 * Drives the shared interface pieces (help button, exit prompt, dialogs, toasts, back navigation,
 * error box) through a simulated app and checks what a player would see, hear or touch. Apart from
 * the first test, each test starts from a fixture holding its own driver with a new scene on it.
 * Most bodies put a widget on that scene, step the driver, act by touch, key or direct call, and
 * then read back nodes, sounds or counters. Several reach state outside the fixture as well: the
 * hand-over map, the director and the screen registry.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/tables/Tables.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "tests/views/components/Catcher.h"
#include "views/components/BaseScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/HelpLayer.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ModalLayers.h"
#include "views/components/Navigation.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/Tips.h"
#include "views/components/Toast.h"

namespace {

struct WidgetsTest : testing::Test {
    WidgetsTest() : scene(&driver.newScene()) {}

    // Must stay declared before scene: members are initialised in declaration order, and the
    // initialiser of scene already calls newScene() on the driver.
    test::Driver driver;
    BaseScene* scene;
};

TEST(HandOverValues, OneIntegerPerNameKeptUntilItIsRemoved) {
    // The map is reached through static calls and belongs to no fixture, so it is emptied here and
    // again at the end, keeping values from crossing between tests.
    EnterHelper::resetEnterArgsMap();
    // The literal pins the number behind kNoValue. A stored 2147483647 would therefore look the
    // same as a name that was never stored.
    EXPECT_EQ(EnterHelper::getArgForNodeName("EliteLayer"), 2147483647) << "a name never stored";
    EXPECT_TRUE(EnterHelper::setArgForNodeName("EliteLayer", -5));
    EXPECT_TRUE(EnterHelper::setArgForNodeName("WorkScene", 3));
    EXPECT_EQ(EnterHelper::getArgForNodeName("EliteLayer"), -5);
    EXPECT_EQ(EnterHelper::getArgForNodeName("EliteLayer"), -5) << "reading leaves it stored";
    EnterHelper::setArgForNodeName("EliteLayer", 10);
    EXPECT_EQ(EnterHelper::getArgForNodeName("EliteLayer"), 10) << "a later value replaces it";
    EnterHelper::resetArgName("EliteLayer");
    EnterHelper::resetArgName("AllianceTiledLayer");  // absent: nothing to remove
    EXPECT_EQ(EnterHelper::getArgForNodeName("EliteLayer"), EnterHelper::kNoValue);
    // Removing one name, or an absent one, must leave the other entries alone.
    EXPECT_EQ(EnterHelper::getArgForNodeName("WorkScene"), 3);
    EnterHelper::resetEnterArgsMap();
    EXPECT_EQ(EnterHelper::getArgForNodeName("WorkScene"), EnterHelper::kNoValue);
}

TEST_F(WidgetsTest, TheHelpShowsWhileItsButtonIsHeld) {
    auto help = HelpLayer::createSelf(scene, true);
    help->setPosition(150, 300);
    help->setText("每日可领取一次俸禄");
    driver.step();
    EXPECT_EQ(driver.findMember("mHelpLabelTTF"), help->label());
    EXPECT_FALSE(driver.shows("每日可领取一次俸禄"));
    // Starts the sound count from zero, so that the total at the end covers just the four touch
    // events below.
    driver.clearSounds();
    // The second argument is the phase: 0 presses and 2 releases. The point lies 14 right of and
    // 14 above the position set for the help.
    driver.app().touch(1, 0, {164, 314});
    EXPECT_TRUE(driver.shows("每日可领取一次俸禄"));
    help->setText("官职越高,俸禄越多");
    EXPECT_TRUE(driver.shows("官职越高,俸禄越多")) << "a new text shows at once";
    driver.app().touch(1, 2, {164, 314});
    EXPECT_FALSE(driver.shows("官职越高,俸禄越多"));
    driver.app().touch(1, 0, {164, 314});
    // The press began on the button, so its release must reach the help even at a far point;
    // otherwise the text would stay up.
    driver.app().touch(1, 2, {5, 5});
    EXPECT_FALSE(driver.shows("官职越高,俸禄越多")) << "released outside the button";
    // Two presses and two releases make four clicks. The release outside counts, and changing the
    // text adds none.
    EXPECT_EQ(driver.sounds(), std::vector<std::string>(4, "music/effect/click.mp3")) << "every event sounds";
}

TEST_F(WidgetsTest, OneExitPromptAtATime) {
    auto prompt = GameExitTipLayer::createAndInsert(scene);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->zOrder(), GameExitTipLayer::kZOrder);
    // While the first prompt is on the scene a second request yields null, so callers must expect
    // a null result.
    EXPECT_EQ(GameExitTipLayer::createAndInsert(scene), nullptr);
    driver.step();
    engine::Menu* menu = dynamic_cast<engine::Menu*>(driver.findMember("mMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), GameExitTipLayer::kTouchPriority);
    ASSERT_TRUE(driver.tap("取消"));
    EXPECT_EQ(prompt->parent(), nullptr);
    // Leaving the scene moves the menu off the priority it held while the prompt was open.
    EXPECT_EQ(menu->touchPriority(), GameExitTipLayer::kMenuPriorityAfter);
    // The returned handle is dropped at once; the scene alone keeps this second prompt alive for
    // the tap below.
    EXPECT_NE(GameExitTipLayer::createAndInsert(scene), nullptr) << "the prompt can come again once it has gone";
    driver.step();
    ASSERT_TRUE(driver.tap("退出"));
    EXPECT_TRUE(engine::director().hasEnded());
}

TEST_F(WidgetsTest, TheTestNodeSpinsOnItsButtonAndThenCloses) {
    auto node = TestT::createSelf(scene, true);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), scene);
    node->setPosition(160, 240);
    EXPECT_TRUE(node->lacks().empty());
    driver.step();
    // Capture begins just before the tap, so the exact comparison covers only what the spin and
    // the closing print, in that order.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(driver.tap("转动"));
    driver.wait(1.2f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "rote:  over.....\nshut:  over.....\n");
}

TEST_F(WidgetsTest, ADimmedDialogTakesEveryTouch) {
    auto below = engine::make<test::Catcher>();
    scene->addChild(below);
    auto dialog = engine::make<ModalDialogLayer>();
    scene->addChild(dialog);
    // Made now but added only after the dialog has gone, so the first half tests the dialog by
    // itself.
    auto modal = engine::make<ModalLayer>();
    driver.step();
    driver.tapAt({100, 100});
    EXPECT_EQ(below->caught, 0) << "swallowed, with no menu to hand it to";

    int closed = 0;
    auto menu = engine::make<engine::Menu>();
    auto item = engine::MenuItemLabel::create("关闭", "", 14, [&](engine::Node*) { ++closed; });
    item->setPosition(160, 200);
    menu->addChild(item);
    dialog->addChild(menu);
    dialog->setMenu(menu);
    driver.step();
    ASSERT_TRUE(driver.tap("关闭"));
    EXPECT_EQ(closed, 1) << "the dialog hands its touches to its menu";
    dialog->cancelMenuItemCallback(item);
    EXPECT_EQ(dialog->parent(), nullptr);

    scene->addChild(modal);
    modal->registerWithTouchDispatcher();
    driver.step();
    driver.tapAt({100, 100});
    EXPECT_EQ(below->caught, 0);
    modal->removeFromParent();
    // The same point now reaches the catcher, which shows that the earlier zeros came from
    // blocking and not from a tap that missed.
    driver.tapAt({100, 100});
    EXPECT_EQ(below->caught, 1);
}

TEST_F(WidgetsTest, TheDarkSheetBlocksTheMenusBelowOnceItsTouchesAreOn) {
    int tapped = 0;
    auto menu = engine::make<engine::Menu>();
    auto item = engine::MenuItemLabel::create("领取", "", 14, [&](engine::Node*) { ++tapped; });
    item->setPosition(160, 200);
    menu->addChild(item);
    scene->addChild(menu);
    auto modal = engine::make<ModalLayer>();
    scene->addChild(modal);
    modal->setTouchEnabled(true);  // as the engine turns a layer's touches on
    driver.step();
    EXPECT_EQ(modal->touchPriority(), ModalLayer::kTouchPriority);
    EXPECT_TRUE(modal->swallowsTouches());
    // Half the item's width and height is its centre in its own coordinates; the conversion turns
    // that into the screen point to touch.
    driver.tapAt(item->convertToWorldSpace({item->contentSize().width / 2, item->contentSize().height / 2}));
    EXPECT_EQ(tapped, 0) << "the sheet comes before the menus and keeps the touch";
    modal->removeFromParent();
    ASSERT_TRUE(driver.tap("领取"));
    EXPECT_EQ(tapped, 1);
}

TEST_F(WidgetsTest, AToastFitsItsTextAndGoesAfterThreeSeconds) {
    const std::string narrow = "成功";
    const std::string wide = "这是一段很长很长的提示文字,要比提示框的底图宽得多才行";
    dv::showTip(narrow);
    dv::showTip(wide, {160, 100});
    driver.step();
    // Measures the frame around a text, which is the label's parent. A text that is not found
    // gives 0, so the comparison fails without following a null label.
    auto widthOf = [&](const std::string& text) {
        engine::Node* label = driver.findText(text);
        return label ? label->parent()->contentSize().width : 0.f;
    };
    auto frame = engine::Scale9Sprite::create("bg/words_bg_1.png", {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(widthOf(narrow), frame->originalSize().width) << "a narrow text keeps the frame's width";
    // A wide text stretches the frame to its own width plus 10: a label 300 wide would give 310.
    EXPECT_FLOAT_EQ(widthOf(wide), driver.findText(wide)->contentSize().width + 10);
    // The two waits bracket the limit: at 2.9 seconds the toast is still up, and at 2.9 + 0.2 =
    // 3.1 it has gone.
    driver.wait(2.9f);
    EXPECT_TRUE(driver.shows(narrow));
    driver.wait(0.2f);
    EXPECT_FALSE(driver.shows(narrow));
    EXPECT_FALSE(driver.shows(wide));
}

TEST_F(WidgetsTest, AScreenOpensOnceByItsTag) {
    int made = 0;
    auto make = [&] {
        ++made;
        return engine::make<engine::Node>();
    };
    engine::Node* first = openOnce<engine::Node>(*scene, 123, make, 5);
    // The tag is already taken, so the factory is not run again and the existing node comes back.
    // The order left out here does not disturb the 5 given first.
    EXPECT_EQ(openOnce<engine::Node>(*scene, 123, make), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->zOrder(), 5);
}

TEST_F(WidgetsTest, BackPopsElseGoesHome) {
    std::vector<int> ran;
    // Records the requested scene ids in place of opening scenes, so going home can be told apart
    // from popping.
    screens().setSceneRunner([&](int id, bool) { ran.push_back(id); });
    auto covered = engine::make<BaseScene>();
    covered->init();
    engine::director().pushScene(covered);
    driver.step();
    // Two scenes are stacked, so this pops the upper one and the runner stays unused. The next
    // call finds nothing to pop and asks for the home scene instead.
    goBack();
    driver.step();
    EXPECT_EQ(engine::director().runningScene(), scene);
    EXPECT_TRUE(ran.empty());
    goBack();
    EXPECT_EQ(ran, std::vector<int>{kHomeSceneId});
}

TEST_F(WidgetsTest, TheBackKeyAsksWhetherToLeave) {
    int asked = 0;
    // Declared after the counter its callback refers to, so it is destroyed first.
    engine::Observers heard;
    heard.add("GAME_EXIT_MAKESURE", [&] { ++asked; });
    driver.app().key(engine::Headless::Key::Back);
    driver.step(2);
    EXPECT_EQ(asked, 1);
}

TEST_F(WidgetsTest, AnErrorBoxCarriesItsCode) {
    auto box = showErrorBox(Tip::kRobFailed, 2, 0);
    ASSERT_NE(box, nullptr);
    // No scene was passed in, so the box has to find the current one by itself.
    EXPECT_EQ(box->parent(), scene);
    EXPECT_EQ(box->getCode(), 2);
    driver.step();
    // The expected words come from the tip table, so rewording a tip there does not break this
    // test.
    EXPECT_TRUE(driver.shows(tables::BaseTip::sharedBaseTip().getBaseTipById(Tip::kRobFailed).tipText));
}

}  // namespace

/*
 * Follows the banner that announces a new function from its opening text to its handover. Once
 * confirmed, the banner posts a request that names the function, and the tests answer in place of
 * the strip or the ring with a window position. The icon flies there, then the banner posts that
 * it has finished and leaves the scene. Strip and ring functions use separate notifications at
 * each of these stages.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Sprite.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/menu/NewFunctionNode.h"

namespace {

class Banner : public testing::Test {
protected:
    // The two endings are logged apart, so a test can also show that the other one stayed silent.
    Banner() {
        observers.add("FINISHMENUNODE", [this](int function) { finished.push_back(function); });
        observers.add("FINISHCIRCLEMENUNODE", [this](int function) { finishedRing.push_back(function); });
    }

    // initNode() needs the created banner. The Ref keeps the banner alive after it leaves the
    // scene, so its parent and menu can still be checked; a test that opens several removes each
    // one first.
    NewFunctionNode& open(uint16_t function) {
        banner = NewFunctionNode::createSelf(&scene, true);
        banner->initNode(function);
        driver.step();
        return *banner;
    }
    /// Confirms the banner and lets its "play" end.
    void confirm() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(driver.tap("确定"));
        driver.wait(0.5f);
    }
    engine::Sprite* icon() const { return dynamic_cast<engine::Sprite*>(banner->boundMember("mIconSprite")); }
    // The icon's position is relative to its parent, so the parent does the conversion.
    engine::Vec2 iconInWindow() const { return icon()->parent()->convertToWorldSpace(icon()->position()); }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<NewFunctionNode> banner;
    engine::Observers observers;
    std::vector<int> finished;
    std::vector<int> finishedRing;
};

TEST_F(Banner, ShowsTheFunctionsOpeningText) {
    struct Case {
        uint16_t function;
        const char* text;
    };
    for (const Case& c : {Case{74, "    结识美人,助你征战"}, Case{240, "    打坐修炼,离线也能获得经验"}}) {
        SCOPED_TRACE(c.function);
        open(c.function);
        EXPECT_TRUE(driver.shows(c.text));
        // Without this the earlier banner's text would still be on screen during the next case.
        banner->removeFromParent();
    }
}

TEST_F(Banner, ShowsTheIconOfTheFunctionsMenu) {
    open(74);
    // Compares texture objects, not pixels: the same picture path is expected to give the same
    // texture.
    EXPECT_EQ(icon()->texture(), engine::Sprite::create("menu/1/74.png")->texture());
}

TEST_F(Banner, OnceConfirmedHandsOverToTheRingOrToTheStripByFunction) {
    std::vector<std::string> posted;
    for (const char* name : {"OnlyShowMainMenu", "SEVENBALL", "newFunctionOver"}) {
        // The pointer is null when the notification carries no number, so the log holds
        // "OnlyShowMainMenu" bare but "SEVENBALL:240" with its function.
        observers.add(name, [&posted, name](const int* function) {
            posted.push_back(function ? fmt::format("{}:{}", name, *function) : name);
        });
    }
    struct Case {
        uint16_t function;
        std::vector<std::string> posted;
    };
    // The order counts: the main menu is asked for first, then the ring.
    const auto ring = [](int function) {
        return std::vector<std::string>{"OnlyShowMainMenu", fmt::format("SEVENBALL:{}", function)};
    };
    const Case cases[] = {
        {139, ring(139)},
        {151, ring(151)},
        {172, ring(172)},
        {210, ring(210)},
        {232, ring(232)},
        {240, ring(240)},
        {245, ring(245)},
        {74, {"newFunctionOver:74"}},
        {64, {"newFunctionOver:64"}},
        {12, {"newFunctionOver:12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        posted.clear();
        open(c.function);
        driver.wait(1);
        EXPECT_TRUE(posted.empty()) << "nothing before the player confirms";
        confirm();
        EXPECT_EQ(posted, c.posted);
        banner->removeFromParent();
    }
}

TEST_F(Banner, ItsMenuComesFirstWhileOnTheStageAndRestsAtZeroAfter) {
    open(74);
    auto* menu = dynamic_cast<engine::Menu*>(banner->boundMember("mMenu"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->touchPriority(), NewFunctionNode::kMenuPriority);
    banner->removeFromParent();
    EXPECT_EQ(menu->touchPriority(), 0);
}

TEST_F(Banner, AStripFunctionsIconFliesUnderAVeilToTheMarkerAndHandsOver) {
    open(74);
    confirm();
    // Taken after confirm(), when the "play" timeline has ended, so that it is the true start of
    // the flight.
    const engine::Vec2 from = iconInWindow();
    const engine::Vec2 marker{40, 30};
    engine::post("MenuNodeShowOver", marker);
    driver.step();
    engine::LayerColor* veil = nullptr;
    for (const auto& child : banner->children()) {
        // Only a colour layer at z-order 0 is accepted as the veil; the icon at 1 is drawn above
        // it.
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child.get()); layer && layer->zOrder() == 0) veil = layer;
    }
    ASSERT_TRUE(veil);
    EXPECT_EQ(veil->color(), (engine::Color{0, 0, 0, 175}));
    EXPECT_EQ(icon()->zOrder(), 1);
    EXPECT_EQ(icon()->anchor(), (engine::Vec2{0.5f, 0.5f}));

    driver.wait(0.55f);  // with the frame above, half of the flight
    const engine::Vec2 half = iconInWindow();
    EXPECT_NEAR(half.x, (from.x + marker.x) / 2, 4);
    EXPECT_NEAR(half.y, (from.y + marker.y) / 2, 4);
    EXPECT_TRUE(finished.empty()) << "still in flight";
    // 0.55 and 0.7 make 1.25 seconds, past the end of the flight, so the banner has reported and
    // removed itself.
    driver.wait(0.7f);
    EXPECT_EQ(finished, std::vector<int>{74});
    EXPECT_EQ(banner->parent(), nullptr);
}

TEST_F(Banner, ARingFunctionsIconLandsOnTheSlotOffsetByHalfItsSize) {
    open(240);
    confirm();
    const engine::Vec2 slot{200, 300};
    engine::post("CircleMenuNodeShowOver", slot);
    driver.step();
    const engine::Size size = icon()->contentSize();
    // The slot's point is a corner, not a middle: an icon of 60 by 60 would end at (230, 330).
    const engine::Vec2 target{slot.x + size.width / 2, slot.y + size.height / 2};
    driver.wait(1.1f);
    EXPECT_TRUE(finishedRing.empty());
    engine::Node* parent = icon()->parent();
    // Read while the banner is still in the scene, since the conversion runs through its parents.
    // The finishing post comes only in the 0.2 seconds that follow.
    const engine::Vec2 landed = parent->convertToWorldSpace(icon()->position());
    driver.wait(0.2f);
    EXPECT_NEAR(landed.x, target.x, 3);
    EXPECT_NEAR(landed.y, target.y, 3);
    EXPECT_EQ(finishedRing, std::vector<int>{240});
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(banner->parent(), nullptr);
}

}  // namespace

/*
 * Drives the shared widgets against the built sample pack, in a scene whose frames the tests step
 * by hand. Taps go through the engine's touch dispatcher to a touch sprite, which reports to a
 * counter node through a member function pointer. The rolling number is checked twice: first as
 * the plain function that gives each next value, then as a label that moves on with every stepped
 * frame. The button factories run through one table of expected looks, and the complaints gathered
 * meanwhile are read at the end to tell missing pictures from real faults.
 */
#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/Support.h"
#include "views/common/ComponentsManager.h"
#include "views/common/DotNumSprite.h"
#include "views/common/DynamicLabelTTF.h"
#include "views/common/GraySprite.h"
#include "views/common/TouchSprite.h"

namespace {

/// Counts the taps that reach it.
class Counter : public engine::Node {
public:
    void onTap(engine::Node* sender) {
        // Both fields are public and written on each call, so a test can set the count back to
        // zero while the last sender stays on record.
        ++taps;
        last = sender;
    }
    int taps = 0;
    engine::Node* last = nullptr;
};

class Widgets : public testing::Test {
protected:
    Widgets() {
        // The root and the search path are set before any widget is made, since tests here create
        // sprites by bare picture names such as btn/close.png.
        engine::fileUtils().setResourceRoot(test::packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphonehd"});
        scene = engine::make<engine::Scene>();
        engine::director().replaceScene(scene);
        engine::director().step(0.05f);
    }
    ~Widgets() override { engine::director().shutDown(); }

    /// A sprite of 40 x 20 at (100, 100), anchored in its middle, whose touch area is its whole picture.
    engine::Ref<TouchSprite> sprite(Counter* target) {
        auto made = TouchSprite::create();
        made->setContentSize({40, 20});
        made->setAnchor({0.5, 0.5});
        made->setPosition(100, 100);
        // The rectangle counts from the sprite's position, not from its lower left corner: with
        // the sprite at (100, 100) it covers x from 80 to 120 and y from 90 to 110. That is why a
        // press at x 121 misses.
        made->setEventRect({{-20, -10}, {40, 20}});
        made->setTarget(target, &Counter::onTap);
        scene->addChild(made);
        engine::director().step(0.05f);
        return made;
    }

    // Plays one finger that goes down, moves once and lifts where the move ended. A path that
    // strays and returns needs two moves, so it has to be sent to the dispatcher by hand.
    void press(engine::Vec2 from, engine::Vec2 to) {
        engine::touchDispatcher().began(1, from);
        engine::touchDispatcher().moved(1, to);
        engine::touchDispatcher().ended(1, to);
    }

    engine::Ref<engine::Scene> scene;
};

TEST_F(Widgets, ATouchSpriteCallsOnATapThatStaysWithinTenPoints) {
    auto target = engine::make<Counter>();
    auto button = sprite(target);
    struct Case {
        engine::Vec2 from, to;
        int taps;
    };
    // The distance is measured in a straight line: a move of 6 across and 8 up is the root of 36 +
    // 64, exactly 10, and still counts, though the two parts add up to 14.
    const Case cases[] = {
        {{100, 100}, {100, 100}, 1}, {{100, 100}, {110, 100}, 1},  // exactly 10
        {{100, 100}, {111, 100}, 0},                               // 11
        {{100, 100}, {106, 108}, 1},                               // 10 on the slant
        {{121, 100}, {121, 100}, 0},                               // outside the area
        {{100, 100}, {130, 130}, 0},  // strayed and came back is still off: it ends outside here
    };
    for (const auto& [from, to, taps] : cases) {
        // One button serves all the cases, so the count starts again for each; without this a tap
        // from an earlier row would be counted in the next.
        target->taps = 0;
        press(from, to);
        EXPECT_EQ(target->taps, taps) << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }
    // The sender handed over is the sprite itself. It was recorded by an earlier case, as the last
    // row of the table taps nothing.
    EXPECT_EQ(target->last, button.get());

    // Strayed once, the tap stays off even back on the start.
    target->taps = 0;
    engine::touchDispatcher().began(1, {100, 100});
    // Twenty points is past the limit of ten, so this move alone must spoil the tap, and the move
    // back to the start must not restore it.
    engine::touchDispatcher().moved(1, {120, 100});
    engine::touchDispatcher().moved(1, {100, 100});
    engine::touchDispatcher().ended(1, {100, 100});
    EXPECT_EQ(target->taps, 0);
}

TEST_F(Widgets, ATouchSpriteWhoseTargetIsGoneCallsNothing) {
    auto target = engine::make<Counter>();
    auto button = sprite(target);
    // This drops the test's only reference, and the sprite is expected not to keep its target
    // alive. It must therefore notice that the target has gone before it calls.
    target = nullptr;
    press({100, 100}, {100, 100});  // would be a call on a freed object
    EXPECT_FALSE(button->isPressed());

    // Nor does one with an empty area, or one off the stage.
    auto counter = engine::make<Counter>();
    auto empty = TouchSprite::create();
    // The target is set but no event rectangle is, so the lack of an area is what has to stop the
    // tap.
    empty->setTarget(counter.get(), &Counter::onTap);
    scene->addChild(empty);
    engine::director().step(0.05f);
    press({0, 0}, {0, 0});
    auto off = sprite(counter);
    // The reference still keeps the sprite alive after it leaves the scene, so a touch handler
    // left registered would show up as a counted tap.
    off->removeFromParent();
    press({100, 100}, {100, 100});
    EXPECT_EQ(counter->taps, 0);
}

TEST_F(Widgets, ATouchSpriteFromAPictureTakesTheSquareOfItsWidth) {
    auto counter = engine::make<Counter>();
    auto button = TouchSprite::create("btn/close.png", counter.get(), &Counter::onTap);
    const float width = button->contentSize().width;
    EXPECT_GT(width, 0);
    // The height comes from the picture's width, and the corner is at (0, 0) rather than at minus
    // half the size as in the fixture's helper.
    EXPECT_EQ(button->getEventRect(), (engine::Rect{{0, 0}, {width, width}}));
}

TEST_F(Widgets, TheDotShowsCountsOfOneOrMore) {
    auto dot = DotNumSprite::create(4, DotNumSprite::kDefaultFrame);
    EXPECT_EQ(dot->color(), (engine::Color{255, 147, 0}));
    EXPECT_EQ(dot->countLabel()->string(), "4");
    // Zero and negative counts both hide the dot. The same dot then gets 1, so setting a count has
    // to bring it back into view as well as change its text.
    for (int count : {0, -3}) {
        dot->setNum(count);
        EXPECT_FALSE(dot->isVisible()) << count;
    }
    dot->setNum(1);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(dot->countLabel()->string(), "1");
    EXPECT_EQ(dot->countLabel()->position(),
              (engine::Vec2{dot->contentSize().width / 2, dot->contentSize().height / 2}));
}

// Each step is a tenth of the remaining gap, rounded down but at least 1, and a gap of 2 is closed
// in one go. From 100 to 0 the first steps are 10, 9 and 8, giving 90, 81 and 73; near the end 3
// is followed by 2 and then 0. The last case spans the whole int range: its gap of 4294967295 does
// not fit an int, a tenth is 429496729, and 2147483647 less that is 1717986918.
TEST(DynamicValue, RollsATenthAtATimeThenByOnes) {
    struct Case {
        int from, to;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, 2, {2}},
        {0, 5, {1, 2, 3, 5}},
        {100, 0, {90, 81, 73, 66, 60, 54, 49, 45, 41, 37, 34, 31, 28, 26, 24, 22, 20, 18,
                  17, 16, 15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  0}},
        {-5, 5, {-4, -3, -2, -1, 0, 1, 2, 3, 5}},
        {2147483647, -2147483647 - 1, {1717986918}},
    };
    for (const auto& [from, to, shown] : cases) {
        std::vector<int> got;
        // The size limit ends the loop even if the value never arrives, and lets the widest case
        // check its first step alone.
        for (int value = from; value != to && got.size() < shown.size();)
            got.push_back(value = nextDynamicValue(value, to));
        EXPECT_EQ(got, shown) << from << " to " << to;
    }
}

TEST_F(Widgets, ADynamicLabelRollsFrameByFrameAndTakesUpANewTarget) {
    auto label = DynamicLabelTTF::create("ignored", "Helvetica", 12);
    EXPECT_EQ(label->string(), "0");
    scene->addChild(label);
    label->setDynamicValue(5);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 3; ++frame) {
        engine::director().step(0.05f);
        shown.push_back(label->string());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3"}));
    // The new target is taken up from the 3 on display, not from 0. By the rule above the gap of
    // 97 closes in 35 steps, so a hundred frames are ample and merely keep a label that never
    // stops from hanging the test.
    label->setDynamicValue(100);
    for (int frame = 0; frame < 100 && label->isRunning(); ++frame) engine::director().step(0.05f);
    EXPECT_EQ(label->string(), "100");
    EXPECT_FALSE(label->isRunning());
}

TEST_F(Widgets, ADynamicLabelFromAFontDefinitionTakesItsLookAndShowsZero) {
    engine::FontDefinition definition;
    definition.fontName = "Helvetica-Bold";
    definition.fontSize = 18;
    definition.dimensions = {120, 30};
    definition.alignment = engine::HAlign::Right;
    definition.verticalAlignment = engine::VAlign::Bottom;
    definition.fillColor = {255, 200, 0};
    auto label = DynamicLabelTTF::createWithFontDefinition("12345", definition);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), "0");
    EXPECT_EQ(label->fontName(), "Helvetica-Bold");
    EXPECT_EQ(label->fontSize(), 18);
    EXPECT_EQ(label->dimensions(), (engine::Size{120, 30}));
    EXPECT_EQ(label->horizontalAlignment(), engine::HAlign::Right);
    EXPECT_EQ(label->verticalAlignment(), engine::VAlign::Bottom);
    EXPECT_EQ(label->color(), (engine::Color{255, 200, 0}));
    EXPECT_FALSE(label->isRunning());
    // The text "12345" is dropped altogether: it becomes neither the shown number nor a target to
    // roll towards.
    EXPECT_EQ(label->target(), 0);
}

TEST_F(Widgets, TheButtonFactoriesKeepTheirBackgroundSizeAndTitleMargins) {
    auto& factory = ComponentsManager::sharedComponentsManager();
    const std::string shortTitle = "好";
    const std::string longTitle = "一个很长很长的按钮标题";
    struct Case {
        // A pointer to a member function lets one loop run all three factories, which must
        // therefore keep the same signature.
        engine::Ref<engine::ControlButton> (ComponentsManager::*make)(std::string_view);
        engine::Size background;
        float margin;
        std::string font;
        engine::Color title;
    };
    const Case cases[] = {
        {&ComponentsManager::standardButtonWithTitle, {50, 50}, 10, "Marker Felt", {159, 168, 176}},
        {&ComponentsManager::emptyButton, {50, 50}, 0, "Marker Felt", {159, 168, 176}},
        {&ComponentsManager::cButtonWithTitle, {160, 80}, 0, "Helvetica-Bold", engine::kWhite},
    };
    for (const auto& [make, background, margin, font, title] : cases) {
        auto small = (factory.*make)(shortTitle);
        EXPECT_EQ(small->contentSize(), background) << font << " " << margin;
        EXPECT_EQ(small->titleLabel()->fontName(), font);
        EXPECT_EQ(small->titleLabel()->fontSize(), 20);
        EXPECT_EQ(small->titleColorFor(engine::ControlButton::Normal), title);
        EXPECT_EQ(small->titleColorFor(engine::ControlButton::Highlighted), engine::kWhite);

        // A title wider than the background widens the button by its margins on either side.
        auto wide = (factory.*make)(longTitle);
        const engine::Size text = wide->titleLabel()->contentSize();
        // Checks the premise first: if the long title fitted the background, the button would keep
        // its own width and the next check would say nothing about margins.
        ASSERT_GT(text.width + 2 * margin, background.width);
        EXPECT_FLOAT_EQ(wide->contentSize().width, text.width + 2 * margin) << font << " " << margin;
        EXPECT_FLOAT_EQ(wide->contentSize().height, std::max(background.height, text.height + 2 * margin));
    }

    auto icon = engine::make<engine::Node>();
    auto plain = factory.eButton(icon, 70, 30);
    EXPECT_EQ(plain->contentSize(), (engine::Size{70, 30}));
    EXPECT_EQ(icon->parent(), plain.get());
    // The icon becomes the button's child and is centred in it: half of 70 by 30.
    EXPECT_EQ(icon->position(), (engine::Vec2{35, 15}));

    // The sample pack ships none of these pictures: nothing else may have gone wrong.
    for (const std::string& complaint : test::takeComplaints()) {
        EXPECT_TRUE(complaint.find("not found") != std::string::npos ||
                    complaint.find("not in any loaded sheet") != std::string::npos)
            << complaint;
    }
}

TEST_F(Widgets, AGreySpriteIsGreyAndNoFrameGivesNone) {
    auto grey = GraySprite::create("btn/close.png");
    EXPECT_TRUE(grey->isGrey());
    EXPECT_GT(grey->contentSize().width, 0);
    // A missing frame gives a null result rather than an empty sprite, so callers have to check
    // what they get.
    EXPECT_EQ(GraySprite::createWithSpriteFrame(nullptr), nullptr);
}

}  // namespace

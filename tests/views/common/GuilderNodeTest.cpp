/*
 * Checks the guide that points the player to a step: a bubble placed from a table of rows, a dark
 * veil with a see-through spot, and the rule for which scene shows which step. The first fixture
 * puts a counting button under the veil to see which touches get through; the second runs a real
 * BaseScene, whose tag decides whether a step belongs to it. Rows come from the shared game
 * configuration, which is loaded before the guide is created and restored after a test replaces
 * it.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include "data/model/Player.h"
#include "services/config/GameConfig.h"
#include "tests/views/common/WidgetFixture.h"
#include "views/common/GuilderNode.h"
#include "views/components/BaseScene.h"

namespace {

/// A touch node under the veil that counts what reaches it.
class Button : public engine::TouchNode {
public:
    // Claims the touch by returning true. The count therefore rises only when nothing in front of
    // the button has taken the touch first.
    bool onTouchBegan(const engine::Touch&) override {
        ++touched;
        return true;
    }
    int touched = 0;
};

class GuilderNodeTest : public test::WidgetFixture {
protected:
    GuilderNodeTest() {
        button = scene->addChild(engine::make<Button>());
        button->setTouchPriority(0);
        button->setTouchEnabled(true);
    }
    engine::Ref<Button> button;
};

TEST_F(GuilderNodeTest, AStepWithARowPlacesTheBubbleAndOneWithoutGoes) {
    // Loads the rows that setpos() looks up; steps "31" and "5" below rely on them.
    GameConfig::sharedGameConfig().initFuncGuilderRow();
    auto guide = GuilderNode::createSelf(scene, true);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->lacks().empty());
    ASSERT_NE(guide->getMTipsNode(), nullptr);
    EXPECT_TRUE(guide->getMTipsNode()->lacks().empty());
    guide->setpos("31");
    const auto size = engine::winSize();
    // A row gives its place as fractions of the window, so the bubble keeps its relative place at
    // any window size.
    EXPECT_FLOAT_EQ(guide->getMTipsNode()->position().x, 0.72f * size.width);
    EXPECT_FLOAT_EQ(guide->getMTipsNode()->position().y, 0.18f * size.height);
    EXPECT_EQ(guide->getMTipsNode()->getGuilderLabelTTF()->string(), "美人可以替你打理产业，点这里派她们去做事。");
    guide->getMTipsNode()->run("left");
    run(1);

    // A weak reference does not keep the guide alive. Once the test drops its own, the pointer
    // turns null only if neither the scene nor the bubble's running action still holds the guide.
    engine::Weak<GuilderNode> watched = guide.get();
    guide->setpos("5");
    EXPECT_EQ(guide->parent(), nullptr) << "a step without a row leaves no guide on the scene";
    guide = nullptr;
    run(kFrame);
    EXPECT_EQ(watched.get(), nullptr);
}

/// Only a step whose value is 0 (the lookup's default, or a 0 the file holds) takes the tip away; any other value
/// places it from its member "1", whatever that lacks, unless it cannot be read as a place and a text at all.
TEST_F(GuilderNodeTest, OnlyAStepWithoutARowTakesTheTipAway) {
    Json::Reader reader;
    Json::Value rows;
    // One malformed or odd row per step: a missing member, null, 0, plain text, a place that is no
    // number, and a number as the text. Step 8 is absent altogether.
    ASSERT_TRUE(reader.parse(R"({"1": {"1": {"x": 0.5, "y": 0.25, "content": "go"}}, "2": {"2": {}}, "3": null,
        "4": 0, "5": "oops", "6": {"1": {"x": "far"}}, "7": {"1": {"x": 1, "y": 1, "content": 12}}})",
                             rows));
    GameConfig::sharedGameConfig().setFuncGuilderRow(rows);
    const auto size = engine::winSize();
    struct Case {
        const char* step;
        bool stays;
        engine::Vec2 at;
        const char* text;
    } cases[] = {
        {"1", true, {0.5f * size.width, 0.25f * size.height}, "go"},
        {"2", true, {0, 0}, ""},  // a row without member "1": the origin and no text
        {"3", true, {0, 0}, ""},
        {"4", false},
        {"8", false},
        {"5", false},  // a text where the row belongs: nothing to place
        {"6", false},  // a place that is no number
        {"7", true, {size.width, size.height}, "12"},
    };
    for (const Case& c : cases) {
        auto guide = GuilderNode::createSelf(scene, true);
        ASSERT_NE(guide, nullptr);
        TipsNode* tips = guide->getMTipsNode();
        // Values no case expects, so a setpos() that leaves the bubble untouched cannot pass by
        // accident.
        tips->setPosition(7, 7);
        tips->getGuilderLabelTTF()->setString("before");
        guide->setpos(c.step);
        EXPECT_EQ(guide->parent() != nullptr, c.stays) << c.step;
        if (!c.stays) continue;
        EXPECT_EQ(tips->position(), c.at) << c.step;
        EXPECT_EQ(tips->getGuilderLabelTTF()->string(), c.text) << c.step;
        // Clears the guide away, so the next case starts with none on the scene.
        guide->removeFromParent(true);
    }
    // The configuration is shared, so the made-up rows must not remain for the tests that follow.
    GameConfig::sharedGameConfig().initFuncGuilderRow();
}

TEST_F(GuilderNodeTest, ARoundSpotLetsItsWholeSquareThrough) {
    // The spot covers 100 to 140 on both axes, with its centre at (120, 120) and a radius of 20.
    // The point (102, 102) is about 25.5 from the centre, so it lies outside the disc but inside
    // the square, and the square is what decides about touches.
    scene->addChild(GuilderLayer::create({{100, 100}, {40, 40}}, GuilderLayer::kCircle));
    run(kFrame);
    tap({50, 50});
    EXPECT_EQ(button->touched, 0) << "outside the spot the veil takes the touch";
    // The button and the veil: a touch outside the spot does not dismiss the veil.
    EXPECT_EQ(scene->children().size(), 2u);
    tap({102, 102});
    EXPECT_EQ(button->touched, 1) << "a corner of the square, outside the disc, still passes";
    run(kFrame);
    EXPECT_EQ(scene->children().size(), 1u) << "and the veil is gone";
}

TEST_F(GuilderNodeTest, TheVeilsFormsAndTheirSpots) {
    auto icon = engine::make<engine::Node>();
    icon->setContentSize({30, 30});
    icon->setPosition(200, 300);
    auto veil = GuilderLayer::create(icon);
    EXPECT_EQ(veil->seeThrough(), (engine::Rect{{200, 300}, {30, 30}}));
    run(0.75f);
    EXPECT_EQ(GuilderLayer::create({{0, 0}, {10, 10}}, 7)->seeThrough(), (engine::Rect{{0, 0}, engine::winSize()}))
        << "an unknown mode leaves the whole window see-through";
    // The typed empty reference selects the form of create() that takes a node, with no node to
    // measure.
    EXPECT_EQ(GuilderLayer::create(engine::Ref<engine::Node>{})->seeThrough(),
              (engine::Rect{{0, 0}, engine::winSize()}))
        << "a veil for no node darkens the window and lets every touch through";

    // The spot runs from 10 to 30 on both axes, so (40, 40) is stopped and (15, 28) gets through.
    scene->addChild(GuilderLayer::create({{10, 10}, {20, 20}}, GuilderLayer::kRectangle));
    run(kFrame);
    tap({40, 40});
    EXPECT_EQ(button->touched, 0);
    tap({15, 28});
    EXPECT_EQ(button->touched, 1);
}

}  // namespace

namespace {

// Uses a BaseScene instead of the plain scene, because the slot for the guide and the check on
// entering belong to that class.
class GuideOnSceneTest : public test::WidgetFixture {
protected:
    GuideOnSceneTest() {
        GameConfig::sharedGameConfig().initFuncGuilderRow();
        base = engine::make<BaseScene>();
        base->init();
        engine::director().replaceScene(base);
        run(kFrame);
    }
    engine::Ref<BaseScene> base;
};

TEST_F(GuideOnSceneTest, AScenesStepGetsOneTipAndAStepWithoutARowNone) {
    base->setTag(61);  // as the scene manager tags the scene it runs
    EXPECT_EQ(GuilderNode::showOnScene(*base, 31), nullptr) << "another scene's step";
    GuilderNode* guide = GuilderNode::showOnScene(*base, 64);
    ASSERT_NE(guide, nullptr) << "step 64 shows on scenes 60 and 61";
    EXPECT_EQ(base->childByTag(GuilderNode::kSceneTag), guide);
    EXPECT_EQ(guide->zOrder(), GuilderNode::kSceneZOrder);
    EXPECT_EQ(base->getGuilderNode(), guide);
    // The second call returns null and does not hand back the guide already there, so callers
    // cannot take null to mean that no guide is shown.
    EXPECT_EQ(GuilderNode::showOnScene(*base, 64), nullptr) << "one tip while it holds one";

    // A step without a row makes the guide remove itself. The scene's slot has to follow, or it
    // would point to a destroyed node after the next frame.
    guide->setpos("5");
    run(kFrame);
    EXPECT_EQ(base->getGuilderNode(), nullptr) << "the scene's slot does not dangle once the tip is gone";
    // The tag now matches the step, so the missing row is the only reason left for showing
    // nothing.
    base->setTag(60);
    base->addChild(engine::make<engine::Node>());
    EXPECT_EQ(GuilderNode::showOnScene(*base, 60), nullptr) << "step 60 has no row";
    EXPECT_EQ(base->childByTag(GuilderNode::kSceneTag), nullptr);
}

TEST_F(GuideOnSceneTest, ASceneThatFinishesEnteringShowsThePlayersStepOnce) {
    // The player stands at step 64, which belongs to scene 61 but not to scene 31. Both scenes are
    // entered the same way, so only the tag makes the difference.
    Player::sharedPlayer()->setFuncId(64);
    for (const int id : {61, 31}) {
        auto scene = engine::make<BaseScene>();
        scene->init();
        // The tag must be set before the scene is run, because entering compares it with the
        // player's step.
        scene->setTag(id);
        engine::director().replaceScene(scene);
        run(kFrame);
        EXPECT_EQ(scene->getGuilderNode() != nullptr, id == 61) << id;
    }
}

}  // namespace

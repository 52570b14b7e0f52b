/*
 * Checks how a fight step gathers the reports of its two bodies, and how figures built from an npc
 * id load, play and give back their animations. The step test is a plain table that needs no
 * scene. The figure tests use a driver to run frames, then ask the shared animation manager which
 * sets are still held, so a figure's handles must be dropped and a frame stepped before a release
 * is checked.
 */
#include <array>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "services/animation/AnimationManager.h"
#include "tests/driver/Driver.h"
#include "views/components/BaseScene.h"
#include "views/fight/FighterBody.h"

namespace {

TEST(FightStepState, EndsWhenBothBodiesHaveReportedInEitherOrder) {
    using namespace fight::step;
    // In the rows below, who is 1 for the attacker's report and -1 for the target's. From
    // kStarted, 1 gives kAttackerDone and a following -1 gives kBothDone; the reverse order ends
    // in the same state.
    struct Case {
        int before, who, after;
    };
    constexpr std::array<Case, 6> cases{{
        {kStarted, 1, kAttackerDone},
        {kStarted, -1, kTargetDone},
        {kTargetDone, 1, kBothDone},
        {kAttackerDone, -1, kBothDone},
        // a second report of the same body does not end the step
        {kAttackerDone, 1, kAttackerDone},
        {kTargetDone, -1, kTargetDone},
    }};
    for (const Case& c : cases) EXPECT_EQ(afterReport(c.before, c.who), c.after) << c.before << " " << c.who;
}

class FighterBodyTest : public testing::Test {
protected:
    // Must stay declared above scene: members are initialized in order, and scene is made by
    // calling the driver.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
};

TEST_F(FighterBodyTest, TheTownFiguresLoadTheirPosesAndWalkOrStand) {
    auto& animations = AnimationManager::sharedAnimationManager();
    for (uint16_t npc : {1, 2, 3, 4, 101, 102, 3009}) {
        auto figure = JustSprite::create();
        figure->initWithNpcId(npc);
        scene.addChild(figure);
        const std::string body = figure->bodyName();
        for (const char* pose : {"idle", "run", "attack", "crit", "underfire", "dead"})
            EXPECT_GT(animations.getAniTime(body + pose), 0) << body << pose;
        // Effect names put an "e" before the body name, unlike the poses.
        for (const char* effect : {"attackeffect", "criteffect", "underfireeffect"})
            EXPECT_GT(animations.getAniTime("e" + body + effect), 0) << body << effect;
        EXPECT_EQ(figure->getPlayerActionState(), 1);
        driver.step(3);
        // Kept to compare by pointer after the run starts. A null here would let that later
        // comparison pass without proving a standing frame, hence the ASSERT.
        engine::SpriteFrame* standing = figure->spriteFrame();
        ASSERT_NE(standing, nullptr) << body;
        figure->run();
        EXPECT_EQ(figure->getPlayerActionState(), 4);
        driver.wait(0.2f);
        EXPECT_NE(figure->spriteFrame(), standing) << body << " runs in the frames of its run";
        // Asking again does not start the animation over.
        const size_t running = figure->actionCount();
        figure->run();
        EXPECT_EQ(figure->actionCount(), running);
        figure->idle();
        EXPECT_EQ(figure->getPlayerActionState(), 1);
    }
}

TEST_F(FighterBodyTest, FiguresOfOneKindShareTheirSetUntilTheLastGoes) {
    auto& animations = AnimationManager::sharedAnimationManager();
    auto first = JustSprite::create();
    auto second = JustSprite::create();
    first->initWithNpcId(102);
    second->initWithNpcId(102);
    scene.addChild(first);
    scene.addChild(second);
    const std::string idle = first->bodyName() + "idle";
    // Both the scene and the local handle hold the figure, so both are let go before the frame is
    // stepped.
    first->removeFromParent();
    first = nullptr;
    driver.step();
    EXPECT_TRUE(animations.hasAnimation(idle)) << "the other figure still stands";
    // The last figure leaves while running, so the idle set has to go even when it is not the one
    // playing.
    second->run();
    second->removeFromParent();
    second = nullptr;
    driver.step();
    EXPECT_FALSE(animations.hasAnimation(idle));
}

TEST_F(FighterBodyTest, AFigureThatTakesAnotherFighterGivesBackTheSetItHeld) {
    auto& animations = AnimationManager::sharedAnimationManager();
    auto keeper = JustSprite::create();
    keeper->initWithNpcId(2);
    auto figure = JustSprite::create();
    figure->initWithNpcId(1);
    // Read while the figure still shows npc 1, because the next init changes its fighter.
    const std::string before = figure->bodyName() + "idle";
    const std::string after = keeper->bodyName() + "idle";
    // The next unit of a team fight: the side's figure now shows the fighter that the other figure shows too.
    figure->initWithNpcId(2);
    driver.step();
    EXPECT_FALSE(animations.hasAnimation(before)) << "the fighter shown before is given back";
    EXPECT_TRUE(animations.hasAnimation(after));
    // These figures were never added to the scene, so clearing the handle is enough. Npc 2 had two
    // holders and now has one, the keeper.
    figure = nullptr;
    driver.step();
    EXPECT_TRUE(animations.hasAnimation(after)) << "the other figure still shows it";
    keeper = nullptr;
    driver.step();
    EXPECT_FALSE(animations.hasAnimation(after));
}

}  // namespace

/*
 * Drives one side of a fight through single steps and checks what its figure, its health number
 * and its sparks do over time. A test puts a step into the shared player, sets off an action on
 * the side or its figure, and lets the driver run frames; the outcome is read from the player's
 * step state, from notifications and from the nodes. The step has to be in the player before the
 * action starts. Helpers near the end follow the sparks of a beauty's skill frame by frame for
 * both kinds of side.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Particles.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/fight/FightNode.h"
#include "views/fight/FighterBody.h"

namespace {

// The last number is full health: 600, so a change of -600 in the cases below takes all of it.
const fighter kHero{7, 1, "沈清远", 5, 1, 1, 1, 600};
const fighter kEnemy{8, 1002, "山贼喽啰", 2, 2, 3, 3, 240};

class FightSideTest : public testing::Test {
protected:
    // The side gets its number, then one frame in the scene, and its round after that. The tests
    // can therefore count on a standing figure from their first line.
    FightSideTest() {
        side = FightNode::createSelf(&scene, true);
        side->setTag(1);
        driver.step();
        side->initFightRound({kHero}, kHero.groupId, true);
    }

    // The state goes back to 0 with every step, so a value other than 0 seen later was reported by
    // the step being played.
    static void play(const fightStepInfo& step) {
        Player::sharedPlayer()->setCurFightStepInfo(step);
        Player::sharedPlayer()->setFightStepState(0);
    }
    // The cast's result is used unchecked, which holds as long as the side is a FightNode whose
    // figure is a JustNode; the sprite side has another kind of figure.
    JustNode& figure() const { return *dynamic_cast<JustNode*>(side->figureNode()); }

    // Declared before the side, so the fixture lets go of the side before the driver is taken
    // down.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<FightNode> side;
};

TEST_F(FightSideTest, TheFigureHoldsAnEmptyWeaponLayer) {
    auto* weapon = figure().childByTag<engine::Sprite>(JustNode::kWeaponTag);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->anchor(), (engine::Vec2{0, 0}));
    EXPECT_EQ(weapon->spriteFrame(), nullptr);
}

TEST_F(FightSideTest, AKilledFigureReportsAfterItsDeathWithItsBodyAtTheFiguresPlace) {
    fightStepInfo step;
    step.targetHpChange = -600;
    step.targetHp = 0;
    step.attackerHp = 100;
    play(step);
    int over = 0;
    engine::Observers observers;
    observers.add(fight::kActionOver, [&] { ++over; });
    figure().underfire();
    driver.wait(0.2f);
    EXPECT_EQ(Player::sharedPlayer()->getFightStepState(), 0) << "nothing reported while the figure dies";
    // Waits for the report itself instead of a fixed time; the 3 seconds are just the limit after
    // which the test gives up.
    ASSERT_TRUE(driver.waitFor([&] { return Player::sharedPlayer()->getFightStepState() != 0; }, 3));
    EXPECT_EQ(Player::sharedPlayer()->getFightStepState(), fight::step::kTargetDone);
    EXPECT_EQ(figure().getPlayerActionState(), 7);
    EXPECT_EQ(figure().body()->position(), figure().position());
    EXPECT_FALSE(figure().body()->isVisible());
    driver.wait(0.3f);
    EXPECT_FALSE(figure().isVisible());
    // Ending the action is still announced, but state 7 has to survive it. The count covers the
    // whole test, so the death itself must not have posted kActionOver as well.
    figure().actionOver(1);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(figure().getPlayerActionState(), 7) << "a dead figure does not stand up again";
}

TEST_F(FightSideTest, TheTurnStartChangeLetsTheLivingActAndEndsTheStepOfTheDead) {
    struct Case {
        int change, hp;
        const char* shown;
        engine::Color color;
        int duOver, stepOver;
    };
    // A change that leaves health posts kDuOver and the figure goes on to act. One that leaves 0
    // posts kActionOver instead, since a dead attacker has no strike to wait for, and the figure
    // ends in state 7.
    const Case cases[] = {
        {30, 530, "+30", {0, 255, 0}, 1, 0},
        {-20, 480, "-20", {255, 0, 0}, 1, 0},
        {-600, 0, "-600", {255, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        // A new round for each case, so that no health or state is carried over from the case
        // before.
        side->initFightRound({kHero}, kHero.groupId, true);
        fightStepInfo step;
        step.startHpChange = c.change;
        step.attackerHp = c.hp;
        step.targetHp = 100;
        play(step);
        int duOver = 0, stepOver = 0;
        engine::Observers observers;
        observers.add(fight::kDuOver, [&] { ++duOver; });
        observers.add(fight::kActionOver, [&] { ++stepOver; });
        figure().du();
        EXPECT_EQ(side->hpChangeLabel()->string(), c.shown);
        EXPECT_EQ(side->hpChangeLabel()->color(), c.color) << c.shown;
        driver.wait(3);
        EXPECT_EQ(duOver, c.duOver) << c.shown;
        EXPECT_EQ(stepOver, c.stepOver) << c.shown;
        EXPECT_EQ(figure().getPlayerActionState(), c.hp > 0 ? 2 : 7) << c.shown;
    }
}

TEST_F(FightSideTest, AStrikeWithASkillWaitsForItsBannerEvenWhenTheTableLacksTheSkill) {
    // 21 is in the skill table and 9999 is not; both must keep the same timing, or a missing row
    // would change the pace of the fight.
    for (uint16_t skill : {uint16_t{21}, uint16_t{9999}}) {
        fightStepInfo step;
        step.skillId = skill;
        step.targetHpChange = -5;
        step.targetHp = 100;
        step.attackerHp = 100;
        play(step);
        side->action(step, kHero, kEnemy);
        // The start is reported between 0.6 and 0.7 seconds after the action begins, so the state
        // is read on both sides of that moment.
        driver.wait(0.6f);
        EXPECT_EQ(Player::sharedPlayer()->getFightStepState(), 0) << skill;
        driver.wait(0.1f);
        EXPECT_EQ(Player::sharedPlayer()->getFightStepState(), fight::step::kStarted) << skill;
        // Lets the strike run out before the next pass puts its own step and a state of 0 into the
        // player.
        driver.wait(3);
    }
    EXPECT_TRUE(test::complained("base config"));
    // Without a row the banner's picture number is 0, so the picture asked for is one that does
    // not exist.
    EXPECT_TRUE(test::complained("skillname/0.png"));
}

TEST_F(FightSideTest, TheHpNumberFloatsFromItsOwnPlaceWhoeverShowsItFirst) {
    engine::Label* label = side->hpChangeLabel();
    const engine::Vec2 home = label->position();
    fightStepInfo step;
    step.startHpChange = -20;
    step.attackerHp = 500;
    // The attacker's change already contains the -20 of the turn start, so the block alone costs
    // -50 - (-20) = -30, the number expected below.
    step.attackerHpChange = -50;
    step.hitResult = 2;
    play(step);
    figure().du();
    // Long enough for the number to have left its place. If the next display took the place it
    // finds as its home, the label would end too high.
    driver.wait(0.1f);
    // Blocked while the turn-start number still rises: the side shows what the block cost.
    engine::post(fight::kHurtOther, fight::SideRef{side.get()});
    EXPECT_EQ(label->string(), "-30");
    driver.wait(2);
    EXPECT_EQ(label->position(), home);
    // A second rise from the same place shows that the overlap left no lasting shift behind.
    figure().du();
    driver.wait(2);
    EXPECT_EQ(label->position(), home);
}

}  // namespace

namespace {

/// One flight of a beauty's skill: where its sparks started and ended, and how long they flew.
struct Flight {
    engine::Vec2 from, to;
    float seconds = 0;
};

/// Plays a beauty's strike at the enemy on `side` and follows the sparks it sends, in the order they set out.
std::vector<Flight> followSparks(test::Driver& driver, FightSide& side) {
    const fighter beauty{7, 11, "", 1, 1, 2, 61, 1};
    side.initFightRound({kHero, beauty}, kHero.groupId, true);
    fightStepInfo step;
    step.attackerId = beauty.fighterId;
    step.targetId = kEnemy.fighterId;
    step.skillId = 21;
    step.targetHpChange = -5;
    Player::sharedPlayer()->setCurFightStepInfo(step);
    Player::sharedPlayer()->setFightStepState(0);
    side.action(step, beauty, kEnemy);
    // Weak handles let an emitter go when its flight is over. A handle whose node is gone no
    // longer matches, so a later emitter at the same address still counts as a new flight.
    std::vector<std::pair<engine::Weak<engine::Node>, Flight>> seen;
    // Short frames, so that a flight is followed to within a few points of its end.
    const float interval = engine::director().frameInterval();
    engine::director().setFrameInterval(0.002f);
    for (int frame = 0; frame < 500; ++frame) {
        driver.step();
        for (const auto& child : side.children()) {
            if (!dynamic_cast<engine::ParticleEmitter*>(child.get())) continue;
            auto known = std::ranges::find_if(seen, [&](const auto& each) { return each.first.get() == child.get(); });
            if (known == seen.end()) {
                seen.push_back({engine::Weak<engine::Node>(child.get()), {child->position(), child->position(), 0}});
                continue;
            }
            known->second.to = child->position();
            known->second.seconds += engine::director().frameInterval();
        }
    }
    // The interval belongs to the shared director, so it is put back for whatever runs next.
    engine::director().setFrameInterval(interval);
    std::vector<Flight> flights;
    for (const auto& [node, flight] : seen) flights.push_back(flight);
    return flights;
}

}  // namespace

TEST_F(FightSideTest, ABeautysSparksFlyTheirSidesOwnPath) {
    struct Case {
        const char* kind;
        engine::Ref<FightSide> side;
        Flight first, second;
    };
    // The fight scene's side flies between its layout's marks; the sprite side on its own fixed paths.
    const Case cases[] = {
        {"fight node",
         FightNode::createSelf(&scene, true),
         {{40, 150}, {250, 40}, 0.22f},
         {{40, 150}, {250, 40}, 0.308f}},
        {"sprite side",
         JustFightSprite::createSelf(&scene, true),
         {{-100, 110}, {80, 40}, 0.22f},
         {{-60, 150}, {80, 40}, 0.264f}},
    };
    for (const Case& c : cases) {
        c.side->setTag(1);
        driver.step();
        const std::vector<Flight> flights = followSparks(driver, *c.side);
        // Stops the test here if a spark is missing, because the loop below reads both entries by
        // index.
        ASSERT_EQ(flights.size(), 2u) << c.kind;
        for (const auto& [seen, meant] : {std::pair{flights[0], c.first}, std::pair{flights[1], c.second}}) {
            EXPECT_EQ(seen.from, meant.from) << c.kind;
            // The last position seen lies up to a frame short of the end. On the fight node 210
            // points across in 0.22 seconds is about 1.9 points per frame of 0.002 seconds, within
            // the 3 allowed.
            EXPECT_NEAR(seen.to.x, meant.to.x, 3) << c.kind;
            EXPECT_NEAR(seen.to.y, meant.to.y, 3) << c.kind;
            EXPECT_NEAR(seen.seconds, meant.seconds, 0.005f) << c.kind;
        }
        c.side->removeFromParent();
    }
}

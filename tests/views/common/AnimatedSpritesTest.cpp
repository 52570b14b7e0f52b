/*
 * Steps the director through fixed slices of time and checks where animated widgets stand at
 * chosen moments: spinning digits, a turning card, and fighters with their states, boxes and
 * animations. The fixture sets up the resource path and a running scene; a test adds its node to
 * that scene, starts an action and calls run() up to just before or just after the moment of
 * interest. The director and the sprite frame cache are shared state, so tests that change the
 * cache prepare or restore it themselves.
 */
#include <functional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/animation/AnimationManager.h"
#include "tests/support/Support.h"
#include "views/common/ActionSprite.h"
#include "views/common/NumberCounter.h"

namespace {

class AnimatedSprites : public testing::Test {
protected:
    AnimatedSprites() {
        engine::fileUtils().setResourceRoot(test::packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphonehd"});
        scene = engine::make<engine::Scene>();
        engine::director().replaceScene(scene);
        // One step makes the replaced scene the running one, so that nodes added by a test start
        // their actions at once.
        engine::director().step(0.05f);
    }
    ~AnimatedSprites() override { engine::director().shutDown(); }

    // Advances in steps of 0.05 s, so a time that is no multiple of it is rounded up: run(0.35f)
    // takes 7 steps, run(0.12f) would take 3. The small tolerance keeps float rounding in the sum
    // from adding an extra step.
    void run(float seconds) {
        for (float gone = 0; gone < seconds - 1e-4f; gone += 0.05f) engine::director().step(0.05f);
    }

    engine::Ref<engine::Scene> scene;
};

TEST_F(AnimatedSprites, ADigitSpinsItsTurnsAndSettles) {
    auto digit = ScrollNumberNode::create();
    scene->addChild(digit);
    // The arguments are the digit, the full turns before it and the seconds. Slots are 50 high and
    // the column holds ten digits per turn plus the ten of the last one, so no turns give 10
    // children and two turns give 30.
    digit->scrollToValue(7, 0, 1);
    EXPECT_EQ(digit->column()->children().size(), 10u);
    run(1.1f);
    EXPECT_FLOAT_EQ(digit->column()->position().y, -7 * 50);

    digit->scrollToValue(4, 2, 2);
    EXPECT_EQ(digit->column()->children().size(), 30u);
    EXPECT_FLOAT_EQ(digit->column()->position().y, -7 * 50);  // it starts from the digit it showed
    run(1);
    const float passing = digit->column()->position().y;
    // Half-way through the spin the column must have moved on from the 7 it started at; the exact
    // place is left open because the next check only needs the slot.
    EXPECT_LT(passing, -7 * 50);

    // A second spin under way starts from the slot it was passing.
    digit->scrollToValue(1, 1, 1);
    // The cast drops the fraction of a slot: a column passing -775 is at 15.5 slots, so the new
    // spin starts from slot 15, at -750.
    EXPECT_FLOAT_EQ(digit->column()->position().y, -static_cast<int>(-passing / 50) * 50.0f);
    run(1.1f);
    // One full turn puts the 1 in slot 11, so the column rests at -550.
    EXPECT_FLOAT_EQ(digit->column()->position().y, -(1 + 10) * 50);
}

TEST_F(AnimatedSprites, AShortSpinStartedDuringALongOneSettlesOnItsOwnDigit) {
    auto digit = ScrollNumberNode::create();
    scene->addChild(digit);
    digit->scrollToValue(9, 3, 5);
    run(1);
    digit->scrollToValue(2, 0, 0.5f);
    // Runs past the 4 s the first spin had left. Had its move survived, it would have dragged the
    // column to slot 39, at -1950, after the short spin had settled at -100.
    run(5);
    EXPECT_FLOAT_EQ(digit->column()->position().y, -2 * 50) << "the long spin's move does not go on under it";
}

TEST_F(AnimatedSprites, AnEndlessSpinWrapsTheLowestDigitToTheTopUntilTheNodeLeaves) {
    auto digit = ScrollNumberNode::create();
    scene->addChild(digit);
    digit->scrollForever();
    // Each digit of an endless spin is tagged with its own value and stacked by it, so the tag
    // finds the digit wherever wrapping has put it.
    auto* zero = digit->column()->childByTag(0);
    ASSERT_TRUE(zero);
    const float height = zero->contentSize().height;
    EXPECT_FLOAT_EQ(digit->column()->childByTag(3)->position().y, 3 * height);
    run(0.95f);
    // The digits move down 24 units a second. After 0.95 s the zero stands at -22.8, just before
    // it wraps.
    EXPECT_NEAR(zero->position().y, -24 * 0.95f, 0.01f);
    run(0.1f);
    // The wrap falls within the last two steps, so the zero may already have moved one step, 1.2
    // units, below the top place. The tolerance allows for that.
    EXPECT_NEAR(zero->position().y, 9 * height, 24 * 0.05f + 0.01f);
    digit->removeFromParent(false);  // kept without clean-up: its digits' actions go on
    scene->addChild(digit);
    const float shown = digit->column()->childByTag(1)->position().y;
    run(2);  // the digits still move, but none wraps any more
    EXPECT_LT(digit->column()->childByTag(1)->position().y, shown);
    EXPECT_LT(digit->column()->childByTag(1)->position().y, -24);
}

TEST_F(AnimatedSprites, ACardShowsItsFrontHalfwayAndEndsOnTime) {
    auto card = TurnCardSprite::create("btn/close.png", "frame/item.png", 1);
    scene->addChild(card);
    EXPECT_FALSE(card->front()->isVisible());
    card->openCard();
    // The card turns in 1 s and swaps its sides at 0.5 s. The runs stop at 0.45, 0.55 and 1.05 s,
    // one step before and after the swap and one after the end.
    run(0.45f);
    EXPECT_FALSE(card->front()->isVisible());
    EXPECT_TRUE(card->back()->isVisible());
    run(0.1f);
    EXPECT_TRUE(card->front()->isVisible());
    EXPECT_FALSE(card->back()->isVisible());
    run(0.5f);
    EXPECT_EQ(card->front()->actionCount(), 0u);
    EXPECT_EQ(card->back()->actionCount(), 0u);
}

TEST_F(AnimatedSprites, AFighterChangesStateWhenAsked) {
    auto fighter = engine::make<ActionSprite>();
    scene->addChild(fighter);
    fighter->setIdleAction(engine::forever(engine::delay(1)));
    fighter->setWalkAction(engine::forever(engine::delay(1)));
    fighter->setAttackAction(engine::delay(1));
    fighter->setVelocity({10, 0});
    fighter->walkWithDirection({1, 0});
    fighter->update(0.5f);
    // A velocity of 10 for half a second moves the desired position by 5. Once idle() has zeroed
    // the velocity, the second update adds nothing.
    EXPECT_EQ(fighter->getDesiredPosition(), (engine::Vec2{5, 0}));
    fighter->idle();
    EXPECT_EQ(fighter->getActionState(), ActionState::Idle);
    EXPECT_EQ(fighter->getVelocity(), (engine::Vec2{0, 0}));
    EXPECT_EQ(fighter->actionCount(), 1u);  // the walk stopped
    fighter->update(0.5f);
    EXPECT_EQ(fighter->getDesiredPosition(), (engine::Vec2{5, 0}));
    fighter->attack();
    EXPECT_EQ(fighter->getActionState(), ActionState::Attack);
    EXPECT_EQ(fighter->actionCount(), 2u);  // the idle goes on beside the attack
    // No knock-out action was set here, so after everything is stopped nothing new starts. The hit
    // points drop to zero all the same.
    fighter->knockout();
    EXPECT_EQ(fighter->getHitPoints(), 0);
    EXPECT_EQ(fighter->actionCount(), 0u);
}

TEST_F(AnimatedSprites, TheAttackBoxFacesTheWayTheFighterDoes) {
    auto fighter = engine::make<ActionSprite>();
    fighter->setHitbox(fighter->createBoundingBoxWithOrigin({-29, -39}, {58, 78}));
    fighter->setAttackBox(fighter->createBoundingBoxWithOrigin({29, -10}, {20, 20}));
    struct Case {
        float scale;
        float attackX;
    };
    // At scale 1 the box starts at 100 + 29 = 129. At -1 it is mirrored about the fighter: 100 +
    // 29 - 20 - 58 = 51, which equals 100 - 29 - 20. A scale of -0.5 does not mirror it, so a
    // negative sign alone is not enough. The body box is symmetric and stays put.
    for (const auto& [scale, attackX] : {Case{1, 129}, Case{-1, 100 + 29 - 20 - 58}, Case{-0.5f, 129}}) {
        fighter->setScaleX(scale);
        fighter->setPosition({100, 50});
        EXPECT_EQ(fighter->getHitbox().actual, (engine::Rect{{71, 11}, {58, 78}}));
        EXPECT_EQ(fighter->getAttackBox().actual, (engine::Rect{{attackX, 40}, {20, 20}})) << scale;
    }
}

TEST_F(AnimatedSprites, ARoleShowsTheDamageItTakes) {
    auto role = engine::make<Role>();
    // The role finds its bar and its number by these tags among its children, so both have to be
    // attached before the damage arrives.
    auto bar = role->addChild(engine::make<engine::Node>().get(), 0, Role::kBarTag);
    auto shown = role->addChild(engine::Label::create("", "Helvetica", 12).get(), 0, Role::kDamageTag);
    scene->addChild(role);
    // The fight screens may hold a role as any fighter; the bar and the number still follow its damage.
    ActionSprite& fighter = *role;
    // Called through the base class on purpose: the bar and the number follow only if the call is
    // dispatched to Role.
    fighter.hurtWithDamage(250);
    EXPECT_EQ(role->getActionState(), ActionState::Hurt);
    EXPECT_EQ(role->getHitPoints(), 250);
    run(0.2f);
    // A damage of 250 gives a bar scale of 0.05, while the label shows the plain number.
    EXPECT_FLOAT_EQ(bar->scaleX(), 0.05f);
    EXPECT_EQ(shown->string(), "250");
    EXPECT_TRUE(test::complained("pd_hit"));
}

TEST_F(AnimatedSprites, ARoleTakesItsActionsFromTheAnimationRows) {
    const auto row = [](std::string name) {
        tables::baseAnimationCfg cfg;
        cfg.plistFile = "number.plist";
        cfg.frameName = "number/%d.png";
        cfg.frameCount = 3;
        cfg.frameDelay = 0.1f;
        cfg.animationName = name;
        return cfg;
    };
    // The map keys are deliberately meaningless. An action is picked by the animationName in its
    // row, so "b" becomes the walk, the row named "x" fills none of the actions checked, and the
    // missing hurt row leaves that action null.
    const AnimationSprite::Rows rows{{"a", row("idle")}, {"b", row("walk")}, {"c", row("attack")}, {"d", row("x")}};
    const AnimationSprite::Rows overlay{{"a", row("idle")}, {"b", row("attack")}};
    auto role = engine::make<Role>();
    role->initState(rows, overlay);
    scene->addChild(role);
    EXPECT_TRUE(role->getIdleAction());
    EXPECT_TRUE(role->getWalkAction());
    EXPECT_TRUE(role->getAttackAction());
    EXPECT_FALSE(role->getHurtAction());

    auto* animated = role->childByTag<AnimationSprite>(ActionSprite::kOverlayTag);
    ASSERT_TRUE(animated);
    role->idle();
    EXPECT_EQ(role->actionCount(), 1u);
    EXPECT_EQ(animated->actionCount(), 1u);
    // The animation lasts 3 × 0.1 s = 0.3 s. One that played once would be finished by 0.35 s, so
    // an action still running shows that it loops.
    run(0.35f);
    EXPECT_EQ(animated->actionCount(), 1u);  // looped
    // A state whose animation the overlay lacks stops what it plays and plays nothing.
    role->walkWithDirection({1, 0});
    EXPECT_EQ(animated->actionCount(), 0u);
    EXPECT_EQ(animated->getAnimation("walk", false), nullptr);
}

TEST_F(AnimatedSprites, AnAnimationKeepsItsFramesWhenTheSheetLeavesTheCache) {
    tables::baseAnimationCfg idle;
    idle.plistFile = "number.plist";
    idle.frameName = "number/%d.png";
    idle.frameCount = 3;
    idle.frameDelay = 0.1f;
    idle.animationName = "idle";
    auto animated = AnimationSprite::create();
    animated->loadAnimations(AnimationSprite::Rows{{"idle", idle}});
    // Takes the sheet away after loading, so the frames can only come from what the sprite itself
    // holds on to.
    engine::spriteFrameCache().removeSpriteFramesFromFile("number.plist");
    // The new Ref takes its own hold on the action while the returned handle is still alive. A
    // cast that fails gives null, which the assertion below catches.
    auto frames = engine::Ref<engine::FrameAnimation>(
        dynamic_cast<engine::FrameAnimation*>(animated->getAnimation("idle", false).get()));
    // The sheet goes back into the shared cache before the assertions, because a failing ASSERT
    // leaves the test at once and would skip it.
    engine::spriteFrameCache().addSpriteFramesWithFile("number.plist");
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->animation().frames.size(), 3u);
}

TEST_F(AnimatedSprites, TheOlderSetUpGivesTheHeroItsFixedActionsAndMeasures) {
    engine::spriteFrameCache().addSpriteFramesWithFile("number.plist");
    auto* digit = engine::spriteFrameCache().spriteFrameByName("number/1.png");
    ASSERT_TRUE(digit);
    for (const char* hero :
         {"hero_attack_00_{:02}.png", "hero_walk_{:02}.png", "hero_hurt_{:02}.png", "hero_knockout_{:02}.png"})
        for (int i = 0; i < 8; ++i)
            engine::spriteFrameCache().addSpriteFrame(fmt::format(fmt::runtime(hero), i), digit);
    // This row names no sheet: its frames are found because number.plist was put into the cache
    // above.
    tables::baseAnimationCfg idle;
    idle.frameName = "number/%d.png";
    idle.frameCount = 2;
    idle.frameDelay = 0.1f;
    idle.animationName = "idle";
    const Role::Animations animations{{"idle", AnimationManager::createAnimate("number/%d.png", 2, 0.1f)}};
    using SetUp = std::function<void(Role&)>;
    // Both ways of setting up a role, from rows and from ready-made animations, must lead to the
    // same measures and the same timed actions, so one body checks them in turn.
    for (const auto& [label, setUp] :
         {std::pair<const char*, SetUp>{"rows",
                                        [&](Role& role) {
                                            role.fillState({{"b", idle}});
                                        }},
          std::pair<const char*, SetUp>{"map", [&](Role& role) { role.initState(animations); }}}) {
        SCOPED_TRACE(label);
        auto role = engine::make<Role>();
        scene->addChild(role);
        setUp(*role);
        EXPECT_EQ(role->getHitPoints(), 100);
        EXPECT_EQ(role->getDamage(), 20);
        EXPECT_EQ(role->getWalkSpeed(), 80);
        EXPECT_EQ(role->getCenterToSides(), 29);
        EXPECT_EQ(role->getCenterToBottom(), 39);
        EXPECT_EQ(role->getHitbox().original, (engine::Rect{{-29, -39}, {58, 78}}));
        EXPECT_EQ(role->getAttackBox().original, (engine::Rect{{29, -10}, {20, 20}}));
        ASSERT_TRUE(role->getIdleAction());
        EXPECT_TRUE(role->getWalkAction());

        // Three frames of 1/24 s, then the idle of its own.
        role->attack();
        // The attack lasts 3/24 = 0.125 s, so it is still running at 0.1 s and over by 0.2 s. The
        // return to idle has to happen by itself, as nothing here calls idle().
        run(0.1f);
        EXPECT_EQ(role->getActionState(), ActionState::Attack);
        run(0.1f);
        EXPECT_EQ(role->getActionState(), ActionState::Idle);
        // Three frames of 1/12 s, then idle.
        role->hurtWithDamage(0);
        // The hurt action lasts 3/12 = 0.25 s, between the checks at 0.2 and 0.3 s. A damage of 0
        // still plays it.
        run(0.2f);
        EXPECT_EQ(role->getActionState(), ActionState::Hurt);
        run(0.1f);
        EXPECT_EQ(role->getActionState(), ActionState::Idle);
        // Five frames of 1/12 s, then ten blinks in 2 s.
        role->knockout();
        // The fall and the blinking take 5/12 + 2, about 2.42 s, so one action is left at 2.35 s
        // and none at 2.5 s. The role must end up visible, not stuck in the dark half of a blink.
        run(2.35f);
        EXPECT_EQ(role->actionCount(), 1u);
        run(0.15f);
        EXPECT_EQ(role->actionCount(), 0u);
        EXPECT_TRUE(role->isVisible());

        // Nothing fills the role's own set of animations.
        role->runActionWithName("idle");
        EXPECT_EQ(role->actionCount(), 0u);
        test::takeComplaints();  // the sample pack has no fight sounds
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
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
        engine::director().step(0.05f);
    }
    ~AnimatedSprites() override { engine::director().shutDown(); }

    void run(float seconds) {
        for (float gone = 0; gone < seconds - 1e-4f; gone += 0.05f) engine::director().step(0.05f);
    }

    engine::Ref<engine::Scene> scene;
};

TEST_F(AnimatedSprites, ADigitSpinsItsTurnsAndSettles) {
    auto digit = ScrollNumberNode::create();
    scene->addChild(digit);
    digit->scrollToValue(7, 0, 1);
    EXPECT_EQ(digit->column()->children().size(), 10u);
    run(1.1f);
    EXPECT_FLOAT_EQ(digit->column()->position().y, -7 * 50);

    digit->scrollToValue(4, 2, 2);
    EXPECT_EQ(digit->column()->children().size(), 30u);
    EXPECT_FLOAT_EQ(digit->column()->position().y, -7 * 50);  // it starts from the digit it showed
    run(1);
    const float passing = digit->column()->position().y;
    EXPECT_LT(passing, -7 * 50);

    // A second spin under way starts from the slot it was passing.
    digit->scrollToValue(1, 1, 1);
    EXPECT_FLOAT_EQ(digit->column()->position().y, -static_cast<int>(-passing / 50) * 50.0f);
    run(1.1f);
    EXPECT_FLOAT_EQ(digit->column()->position().y, -(1 + 10) * 50);
}

TEST_F(AnimatedSprites, ACardShowsItsFrontHalfwayAndEndsOnTime) {
    auto card = TurnCardSprite::create("btn/close.png", "frame/item.png", 1);
    scene->addChild(card);
    EXPECT_FALSE(card->front()->isVisible());
    card->openCard();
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
    fighter->velocity = {10, 0};
    fighter->walkWithDirection({1, 0});
    fighter->update(0.5f);
    EXPECT_EQ(fighter->desiredPosition, (engine::Vec2{5, 0}));
    fighter->idle();
    EXPECT_EQ(fighter->getActionState(), ActionState::Idle);
    EXPECT_EQ(fighter->velocity, (engine::Vec2{0, 0}));
    EXPECT_EQ(fighter->actionCount(), 1u);  // the walk stopped
    fighter->update(0.5f);
    EXPECT_EQ(fighter->desiredPosition, (engine::Vec2{5, 0}));
    fighter->attack();
    EXPECT_EQ(fighter->getActionState(), ActionState::Attack);
    EXPECT_EQ(fighter->actionCount(), 2u);  // the idle goes on beside the attack
    fighter->knockout();
    EXPECT_EQ(fighter->hitPoints, 0);
    EXPECT_EQ(fighter->actionCount(), 0u);
}

TEST_F(AnimatedSprites, TheAttackBoxFacesTheWayTheFighterDoes) {
    auto fighter = engine::make<ActionSprite>();
    fighter->hitBox = fighter->createBoundingBoxWithOrigin({-29, -39}, {58, 78});
    fighter->attackBox = fighter->createBoundingBoxWithOrigin({29, -10}, {20, 20});
    struct Case {
        float scale;
        float attackX;
    };
    for (const auto& [scale, attackX] : {Case{1, 129}, Case{-1, 100 + 29 - 20 - 58}, Case{-0.5f, 129}}) {
        fighter->setScaleX(scale);
        fighter->setPosition({100, 50});
        EXPECT_EQ(fighter->hitBox.actual, (engine::Rect{{71, 11}, {58, 78}}));
        EXPECT_EQ(fighter->attackBox.actual, (engine::Rect{{attackX, 40}, {20, 20}})) << scale;
    }
}

TEST_F(AnimatedSprites, ARoleShowsTheDamageItTakes) {
    auto role = engine::make<Role>();
    auto bar = role->addChild(engine::make<engine::Node>().get(), 0, Role::kBarTag);
    auto shown = role->addChild(engine::Label::create("", "Helvetica", 12).get(), 0, Role::kDamageTag);
    scene->addChild(role);
    role->hurtWithDamage(250);
    EXPECT_EQ(role->getActionState(), ActionState::Hurt);
    EXPECT_EQ(role->hitPoints, 250);
    run(0.2f);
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
    run(0.35f);
    EXPECT_EQ(animated->actionCount(), 1u);  // looped
    // A state whose animation the overlay lacks stops what it plays and plays nothing.
    role->walkWithDirection({1, 0});
    EXPECT_EQ(animated->actionCount(), 0u);
    EXPECT_EQ(animated->getAnimation("walk", false), nullptr);
}

}  // namespace

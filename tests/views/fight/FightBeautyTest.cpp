// The beauties' portraits with their charge rings, the skill cut-in and the column of effect icons, driven as the
// playback drives them.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/render/TextureCache.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/fight/FightNode.h"

namespace {

// Each test gets a fresh driver and scene, but the step under way lives in the shared player, so a
// test puts its own turn there before it notifies anyone.
class FightBeautyTest : public testing::Test {
protected:
    void atTurn(int turn) {
        fightStepInfo step;
        step.turn = turn;
        Player::sharedPlayer()->setCurFightStepInfo(step);
    }
    // The turn is stored before the post because the notification carries no payload: whoever
    // hears it has to find the turn in the player. The wait gives the ring time to finish moving
    // before a test reads it.
    void nextFight(int turn) {
        atTurn(turn);
        engine::post(fight::kNextBeautyFight);
        driver.wait(0.3f);
    }
    // Compares textures by address, which works because the cache hands back the texture it
    // already holds for a file. A missing sprite, or one without a frame, counts as not showing
    // the file.
    static bool shows(const engine::Sprite* sprite, const char* file) {
        return sprite && sprite->spriteFrame() &&
               sprite->spriteFrame()->texture() == engine::textureCache().addImage(file);
    }

    // Declared before the scene, whose initialiser calls it.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
};

TEST_F(FightBeautyTest, TheRingFillsTowardsTheBeautysTurnAndEmptiesWhenSheActs) {
    auto portrait = JustBeautyNode::createSelf(&scene, true);
    ASSERT_TRUE(portrait);
    driver.step();
    portrait->initNode(12);  // 秦素衣 acts every second turn
    EXPECT_EQ(portrait->period(), 2);
    EXPECT_EQ(portrait->ring()->percentage(), 20);
    EXPECT_TRUE(driver.shows("秦素衣"));
    // The picture's number is not the id given to initNode: 12 shows picture 13, here and in the
    // cut-in's big picture.
    EXPECT_TRUE(shows(static_cast<engine::Sprite*>(driver.findMember("mBeautySprite")), "beauty/icon/13.png"));

    struct Beat {
        int turn;
        bool acts;  // the beauty acts on this turn, after the ring has moved
        float percentage;
    };
    // The ring moves between 20 and 95, a span of 75. With a period of 2, turn 1 is half of the
    // way: 20 + 75 / 2 = 57.5. After she acts on turn 2, turn 3 is again one turn of two, so it
    // gives 57.5 once more.
    const Beat beats[] = {
        {1, false, 57.5f},  // half of the range above its 20 %
        {1, false, 57.5f},  // the same turn again: the ring stays
        {2, true, 20},      // full on her turn, empty once she acted
        {2, false, 20},     // her turn again leaves it empty
        {3, false, 57.5f},
    };
    for (const Beat& beat : beats) {
        nextFight(beat.turn);
        // The full ring has to be read before clean(), which empties it; the check after this
        // block then sees the 20 of the table.
        if (beat.acts) {
            EXPECT_EQ(portrait->ring()->percentage(), 95) << beat.turn;
            portrait->clean();
        }
        EXPECT_FLOAT_EQ(portrait->ring()->percentage(), beat.percentage) << beat.turn;
    }
    portrait->setVisible(false);
    // Two turns after her strike on turn 2 a visible portrait would fill to 95, so the 57.5 left
    // from turn 3 shows that the hidden one did not move.
    nextFight(4);
    EXPECT_FLOAT_EQ(portrait->ring()->percentage(), 57.5f) << "a hidden portrait keeps its ring";
}

TEST_F(FightBeautyTest, OnlyThePortraitsOfTheMirroredSideTurnTheirNamesBack) {
    for (int tag : {1, 2}) {
        auto side = FightNode::createSelf(nullptr, false);
        ASSERT_TRUE(side);
        side->setTag(tag);
        scene.addChild(side);
        driver.step();
        for (int slot = 1; slot <= 4; ++slot) {
            auto* portrait = side->childByTag<JustBeautyNode>(slot);
            ASSERT_TRUE(portrait);
            engine::Label* name = nullptr;
            // The label is found by its type, and the last one among the children wins; a second
            // label in the portrait could change which one is checked.
            for (const auto& child : portrait->children()) {
                if (auto* label = dynamic_cast<engine::Label*>(child.get())) name = label;
            }
            ASSERT_TRUE(name);
            // A scale of -1 inside the mirrored side turns the name round a second time, so it
            // reads normally there.
            EXPECT_EQ(name->scaleX(), tag == 2 ? -1 : 1) << tag << " " << slot;
        }
        side->removeFromParent();
    }
}

TEST_F(FightBeautyTest, TheCutInPlaysAboveTheFightOnceAndThenLetsTheBeautyStrike) {
    int strikes = 0;
    engine::Observers observers;
    observers.add(fight::kBeautyAttackStart, [&strikes] { ++strikes; });
    auto layer = BeatySkillLayer::createSelf(&scene, true);
    ASSERT_TRUE(layer);
    driver.step();
    EXPECT_EQ(layer->zOrder(), 1000000);
    EXPECT_FALSE(layer->isVisible());

    for (int group : {1, 2}) {
        layer->initData(12, 22, group);
        EXPECT_TRUE(layer->isVisible());
        EXPECT_EQ(layer->scaleX(), group == 1 ? 1 : -1) << group;
        auto* name = static_cast<engine::Sprite*>(driver.findMember("mNameSprite"));
        ASSERT_TRUE(name);
        // For group 2 the whole layer has a scale of -1, so the name is flipped once more to
        // cancel it.
        EXPECT_EQ(name->isFlippedX(), group != 1) << "the name reads left to right on either side";
        EXPECT_TRUE(shows(name, "text/skillname/22.png"));
        EXPECT_TRUE(shows(static_cast<engine::Sprite*>(driver.findMember("mSprite")), "beauty/big/13.png"));
        layer->run("1");
        driver.wait(2);
        EXPECT_FALSE(layer->isVisible());
        // The counter runs on through both passes: one strike after group 1, two after group 2.
        // Comparing it with the group number therefore proves that each run announces exactly one
        // strike.
        EXPECT_EQ(strikes, group);
    }
    layer->initData(12, 999, 1);
    EXPECT_TRUE(test::complained("skill_id: 999")) << "a skill the table lacks is reported";
}

TEST_F(FightBeautyTest, TheColumnStacksOneIconPerEffectAndAddsTheSkillsOwnWhenItStrikes) {
    auto column = FightEffectSprite::create();
    scene.addChild(column);
    EXPECT_EQ(column->anchor(), (engine::Vec2{0, 0}));
    fightStepInfo step;
    step.skillId = 25;                                         // its own effects: 1 and 2
    step.attackerEffects = {{2, 1, 0}, {3, 0, 0}, {2, 1, 0}};  // the skill's, a poison, the skill's again
    step.targetEffects = {{4, 0, 0}};

    // This call sorts the step's effects into shown and held back, and spriteWithEffects then
    // builds the icons. Of the three effects both 2s belong to the skill and wait, so the poison
    // stands alone.
    column->setEffectsWhenAsPlayerActive(step);
    column->spriteWithEffects();
    ASSERT_EQ(column->children().size(), 1u);
    const engine::Sprite& poison = static_cast<engine::Sprite&>(*column->children()[0]);
    EXPECT_TRUE(shows(&poison, "fight/effect/3down.png"));
    const engine::Size icon = poison.contentSize();
    EXPECT_EQ(column->contentSize(), icon);

    column->reSpriteForReadyEffect();
    ASSERT_EQ(column->children().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& each = static_cast<engine::Sprite&>(*column->children()[i]);
        EXPECT_EQ(each.anchor(), (engine::Vec2{0, 0}));
        // Icons are stacked upwards in the order they were added: the poison at 0, then the two
        // released ones at one and two icon heights.
        EXPECT_EQ(each.position(), (engine::Vec2{0, icon.height * static_cast<float>(i)})) << i;
        if (i > 0) {
            EXPECT_TRUE(shows(&each, "fight/effect/2up.png")) << i;
        }
    }
    EXPECT_EQ(column->contentSize(), (engine::Size{icon.width, icon.height * 3}));
    EXPECT_EQ(column->shown().size(), 3u);
    EXPECT_TRUE(column->ready().empty());
    // The first release emptied the held-back list, so a second strike of the same step finds
    // nothing to add.
    column->reSpriteForReadyEffect();
    EXPECT_EQ(column->children().size(), 3u) << "nothing is held back twice";

    // The passive side reads the target's effects; a step without a skill holds nothing back.
    step.skillId = 0;
    column->setEffectsWhenAsBeatyPass(step);
    column->spriteWithEffects();
    EXPECT_EQ(column->children().size(), 1u);
    EXPECT_TRUE(column->ready().empty());
    // Building again from an empty list has to drop the old icon and shrink the column to nothing,
    // not leave the last picture standing.
    step.targetEffects.clear();
    column->setEffectsWhenAsBeatyPass(step);
    column->spriteWithEffects();
    EXPECT_TRUE(column->children().empty());
    EXPECT_EQ(column->contentSize(), (engine::Size{0, 0}));

    step.skillId = 999;
    column->setEffectsWhenAsPlayerActive(step);
    EXPECT_TRUE(test::complained("skill_id: 999")) << "a skill the table lacks is reported";
    // Without a table row no effect is known to be the skill's own, so all three of the attacker's
    // effects are shown at once.
    EXPECT_EQ(column->shown().size(), 3u);
}

}  // namespace

/*
 * Checks the scenes told around a new role: the dialogue whose lines advance by taps, the short
 * opening, and the tale that runs by itself. The dialogue takes its lines from the shared
 * GameConfig, turns their keys into codes and plays one code at a time, so words have to be set
 * before a story is created. Time passes just through the driver's steps and waits, and a node
 * that has lost its parent counts as finished. Tests that set their own words or player name put
 * the shared objects back afterwards.
 */
#include <deque>
#include <string>

#include <gtest/gtest.h>
#include <json/json.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "services/config/GameConfig.h"
#include "services/text/Format.h"
#include "tests/driver/Driver.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/entry/BeginLayer.h"
#include "views/entry/IntroLayer.h"
#include "views/entry/IntroStoryNode.h"

namespace {

/// The configuration of the sample pack, which holds the introduction's words.
void loadConfiguration() {
    GameConfig& config = GameConfig::sharedGameConfig();
    config.setStaticRows(
        {.configRow = [](const std::string&) { return Json::Value(Json::objectValue); }, .preloadRobProps = [] {}});
    config.load();
}

// The order of the pairs given here is lost, because a JSON object hands out its members sorted by
// name.
Json::Value words(std::initializer_list<std::pair<const char*, const char*>> lines) {
    Json::Value value(Json::objectValue);
    for (const auto& [key, text] : lines) value[key] = text;
    return value;
}

TEST(IntroCodes, AreTheKeysRemaindersInKeyOrderWithOverForWholeHundreds) {
    // The code is the key modulo 100: 111 gives "11" and 122 gives "22", while 200 leaves 0 and
    // becomes "over".
    EXPECT_EQ(IntroStoryNode::codesOf(words({{"200", "d"}, {"122", "c"}, {"111", "a"}, {"121", "b"}})),
              (std::deque<std::string>{"11", "21", "22", "over"}));
    // Names are ordered as text, not as numbers: 1021 comes before 111.
    EXPECT_EQ(IntroStoryNode::codesOf(words({{"200", "d"}, {"111", "a"}, {"1021", "b"}})),
              (std::deque<std::string>{"21", "11", "over"}));
    EXPECT_TRUE(IntroStoryNode::codesOf(Json::Value(Json::objectValue)).empty());
    // A value of another JSON type counts as having no lines, just like an empty object.
    EXPECT_TRUE(IntroStoryNode::codesOf(Json::Value("not an object")).empty());
}

struct IntroStoryTest : testing::Test {
    // The driver is declared first and so constructed first; the scene is taken from it.
    IntroStoryTest() : scene(&driver.newScene()) {}
    test::Driver driver;
    BaseScene* scene;
};

TEST_F(IntroStoryTest, TapsPlayEachLineAndTheLastTapEndsTheDialogue) {
    loadConfiguration();
    // With false the node is not put into the scene, so the names and figures can be filled in by
    // initNode before addChild brings it on.
    auto story = IntroStoryNode::createSelf(scene, false);
    ASSERT_NE(story, nullptr);
    story->initNode(1, "李太白");
    scene->addChild(story);
    driver.step();
    EXPECT_TRUE(driver.shows("李太白"));
    EXPECT_TRUE(driver.shows("白发先生"));
    EXPECT_TRUE(story->isPlaying());
    // A tap while a line plays changes nothing.
    const std::string code = story->currentCode();
    driver.tapAt({160, 240});
    EXPECT_EQ(story->currentCode(), code);
    // The loop stops once the closing code is current, which happens before the dialogue leaves;
    // one more tap is needed to end it. Each wait lets the running line finish, as a tap before
    // that is ignored.
    for (int tap = 0; tap < 20 && story->currentCode() != IntroStoryNode::kOver; ++tap) {
        driver.wait(0.5f);
        driver.tapAt({160, 240});
    }
    ASSERT_EQ(story->currentCode(), IntroStoryNode::kOver);
    driver.wait(0.5f);
    driver.tapAt({160, 240});
    driver.wait(0.5f);
    // The story is still held here after its removal, so its parent can be asked for.
    EXPECT_EQ(story->parent(), nullptr);
}

TEST_F(IntroStoryTest, TheNarratorsNextLineMovesUpWhenItsTimelineEnds) {
    // Codes 21 and 22 follow each other on the right-hand side, which is what brings the second
    // label into use.
    GameConfig::sharedGameConfig().setIntroWords(words({{"121", "甲"}, {"122", "乙"}, {"200", "丙"}}));
    auto story = IntroStoryNode::createSelf(scene, false);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Layer*>(story.get()), nullptr) << "a plain node, placed where its parent puts it";
    story->initNode(1, "李太白");
    scene->addChild(story);
    driver.step();
    auto* right = static_cast<engine::Label*>(story->boundMember("mRightLabelTTF"));
    auto* rightNext = static_cast<engine::Label*>(story->boundMember("mRightNextLabelTTF"));
    EXPECT_EQ(right->string(), "甲");
    driver.wait(0.5f);
    // The line of "21" has played; the next one is waiting in its own label.
    ASSERT_EQ(story->currentCode(), "22");
    EXPECT_FALSE(story->isPlaying());
    EXPECT_EQ(rightNext->string(), "乙");
    // Playing a speaker's timeline marks the dialogue as playing, so that taps wait for it.
    story->run("22");
    EXPECT_TRUE(story->isPlaying());
    driver.wait(0.5f);
    EXPECT_EQ(right->string(), "乙");
    EXPECT_TRUE(right->isVisible());
    EXPECT_FALSE(rightNext->isVisible());
    EXPECT_EQ(story->currentCode(), IntroStoryNode::kOver) << "the closing line's text is taken and shown nowhere";
    EXPECT_EQ(right->string(), "乙");
    // The configuration outlives the test, and WordsWithoutTheirClosingLineStillEnd counts on
    // finding no words.
    GameConfig::sharedGameConfig().setIntroWords(Json::Value(Json::objectValue));
}

TEST_F(IntroStoryTest, TheFiguresAreThePlayersOfItsSexAndTheMirroredNarrator) {
    Player& player = *Player::sharedPlayer();
    for (const auto& [known, shown] : {std::pair{"", "李太白"}, std::pair{"杜子美", "杜子美"}}) {
        SCOPED_TRACE(shown);
        // Cleared on each pass, so that the first case has no known name and falls back to the one
        // given.
        player.resetPlayer();
        // A role that already has its name (one without a weapon yet) keeps it over the name given.
        player.getPlayerRole().roleName = known;
        auto story = IntroStoryNode::createSelf(scene, false);
        ASSERT_NE(story, nullptr);
        // The first argument picks the player's figure: 2 must show 2.png. The narrator's picture
        // number comes from the npc table instead.
        story->initNode(2, "李太白");
        EXPECT_EQ(static_cast<engine::Label*>(story->boundMember("mNameLabelTTF"))->string(), shown);
        engine::Node* figure = story->boundMember("mSprite");
        EXPECT_TRUE(test::showsPicture(figure, "avatar/npc/half/2.png"));
        EXPECT_EQ(figure->anchor(), (engine::Vec2{0.5f, 0}));
        const tables::baseNpc& narrator = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(IntroStoryNode::kNarratorNpc);
        EXPECT_EQ(static_cast<engine::Label*>(story->boundMember("mRightName"))->string(), narrator.name);
        engine::Node* right = story->boundMember("mRightSprite");
        EXPECT_TRUE(test::showsPicture(right, formatText("avatar/npc/half/%d.png", narrator.figureNo)));
        EXPECT_EQ(right->anchor(), (engine::Vec2{0.5f, 0}));
        EXPECT_EQ(right->scaleX(), -1);
    }
    // Takes the name away again; left in place, it would override the one given to later stories.
    player.resetPlayer();
}

TEST_F(IntroStoryTest, ATapWhileALinePlaysOnlyClicks) {
    GameConfig::sharedGameConfig().setIntroWords(words({{"111", "甲"}, {"121", "乙"}, {"200", "丙"}}));
    auto story = IntroStoryNode::createSelf(scene, false);
    ASSERT_NE(story, nullptr);
    story->initNode(1, "李太白");
    scene->addChild(story);
    driver.step();
    ASSERT_TRUE(story->isPlaying());
    ASSERT_EQ(story->currentCode(), "11");
    // Drops sounds made while the scene was set up, so the counts below are those of the two taps.
    driver.clearSounds();
    driver.tapAt({160, 240});
    // The click is heard even though the tap does not advance the dialogue.
    EXPECT_EQ(driver.sounds().size(), 1u);
    EXPECT_EQ(story->currentCode(), "11");
    // The line ends: the next one waits for its tap, which clicks and plays it.
    driver.wait(0.5f);
    ASSERT_EQ(story->currentCode(), "21");
    EXPECT_FALSE(story->isPlaying());
    driver.tapAt({160, 240});
    EXPECT_TRUE(story->isPlaying());
    EXPECT_EQ(driver.sounds().size(), 2u);
    GameConfig::sharedGameConfig().setIntroWords(Json::Value(Json::objectValue));
}

TEST_F(IntroStoryTest, WordsWithoutTheirClosingLineStillEnd) {
    // Neither words nor names are supplied, so the story has to cope with an empty list of codes.
    auto story = IntroStoryNode::createSelf(scene, true);
    ASSERT_NE(story, nullptr);
    driver.step();  // no words were given: the first line is already the end
    EXPECT_EQ(story->currentCode(), IntroStoryNode::kOver);
    // Its run marks the dialogue playing like any other, though the closing line has no timeline to play.
    EXPECT_TRUE(story->isPlaying());
    // The dialogue must go although it is still marked as playing, since no timeline will end and
    // clear that mark.
    driver.tapAt({160, 240});
    driver.wait(0.5f);
    EXPECT_EQ(story->parent(), nullptr);
}

TEST_F(IntroStoryTest, TheOpeningPlaysItsTwoTimelinesAndGoes) {
    auto opening = BeginLayer::createSelf(scene, true);
    ASSERT_NE(opening, nullptr);
    // One second in, the opening still runs; three seconds in, it must have removed itself.
    driver.wait(1);
    EXPECT_NE(opening->parent(), nullptr);
    driver.wait(2);
    EXPECT_EQ(opening->parent(), nullptr);
}

TEST_F(IntroStoryTest, TheTaleRunsFromItsFourthStepToItsSixthAndGoes) {
    auto tale = IntroLayer::createSelf(scene, true);
    ASSERT_NE(tale, nullptr);
    driver.wait(2);
    EXPECT_NE(tale->parent(), nullptr);
    driver.wait(3);
    EXPECT_EQ(tale->parent(), nullptr);
}

TEST_F(IntroStoryTest, TheTalesEarlierStepsLeadIntoItsFourth) {
    for (const auto& [start, chain] :
         {std::pair{"1", "1 2 4 5 6"}, std::pair{"2", "2 4 5 6"}, std::pair{"3", "3 4 5 6"}}) {
        SCOPED_TRACE(start);
        auto tale = IntroLayer::createSelf(scene, true);
        ASSERT_NE(tale, nullptr);
        driver.step();
        // Replaces the step the tale began with by itself, so that the chain is followed from the
        // given one.
        tale->run(start);
        std::string played;
        // Ends when the tale leaves its parent; 600 frames is the limit should it not do so.
        for (int frame = 0; frame < 600 && tale->parent(); ++frame) {
            const std::string& running = tale->getAnimationManager()->running();
            // A step runs for many frames but is noted once: as the names are single characters,
            // ends_with compares with the step noted last. An empty name, when nothing is running,
            // is skipped.
            if (!running.empty() && !played.ends_with(running)) played += (played.empty() ? "" : " ") + running;
            driver.step();
        }
        EXPECT_EQ(played, chain);
        EXPECT_EQ(tale->parent(), nullptr);
    }
}

TEST_F(IntroStoryTest, ATouchEndingInTheLowerLeftCornerSkipsTheTale) {
    auto tale = IntroLayer::createSelf(scene, true);
    ASSERT_NE(tale, nullptr);
    driver.step();
    driver.tapAt({160, 240});
    driver.step();
    EXPECT_NE(tale->parent(), nullptr) << "a touch elsewhere is only swallowed";
    // Both coordinates have to be below 100: here y is well inside but x is exactly 100, so the
    // tale stays, while 99, 99 ends it.
    driver.tapAt({100, 50});
    driver.step();
    EXPECT_NE(tale->parent(), nullptr) << "the corner ends short of 100";
    driver.tapAt({99, 99});
    driver.step();
    EXPECT_EQ(tale->parent(), nullptr);
}

}  // namespace

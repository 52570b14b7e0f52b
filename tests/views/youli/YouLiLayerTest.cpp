/*
 * Plays the server and the user against the travel board: a test posts server messages, taps
 * buttons by caption, lets time pass, then checks the screen, the requests sent and the cell under
 * the token. The fixture sets up the shared player first, and the board is made after the record
 * it opens on. A throw keeps one order: tap, request 471, new record, die, spin, hops. A border
 * splits the hops in two, with a box or a country message between them. The last test needs no
 * board and compares the game tables with the development server's rules.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "devserver/features/Youli.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/System.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/role/RoleLayer.h"
#include "views/youli/YouLiLayer.h"
#include "views/youli/YouliMissionNode.h"

namespace {

class YouLiLayerTest : public testing::Test {
protected:
    YouLiLayerTest() {
        // The player is one object shared by the whole process, so it is cleared here and again in
        // the destructor. Otherwise a level or counter set by one test would leak into the next.
        player().resetPlayer();
        player().getPlayerRole().roleLevel = 10;
        player().getPlayerRole().npcId = 1;
        // 10 allowed less 3 used leaves the 7 throws the label is expected to show. Level 10, set
        // above, is behind the expected amounts, such as the first box's 500 + 10 * 20 = 700.
        setThrows(3, 10);
        // Assigned in the body because the recorder is handed opened, which is declared after
        // standIns and is constructed only once the member list is done.
        standIns = test::recordOpenings({"fight", "practice", "robMaterialList"}, opened);
    }
    ~YouLiLayerTest() override { player().resetPlayer(); }

    static Player& player() { return *Player::sharedPlayer(); }
    static void setThrows(uint16_t used, uint16_t limit) {
        player().getPlayerCdNumMap()[youli::kThrowCounter] = {youli::kThrowCounter, used, 0, limit, 0};
    }
    static void record(uint16_t position, uint8_t state, uint8_t lap = 1) {
        SCmd470 message;
        // The assignment goes through the base reference, so it fills just the playerYouli part of
        // the message.
        static_cast<playerYouli&>(message) = {
            .youliPositionId = position, .youliCircleId = lap, .youliTargetId = 77, .mapId = 1110, .youliState = state};
        engine::post(SCmd470::kNotification, message);
    }
    static void die(int value) {
        SCmd471 reply;
        reply.code = static_cast<int8_t>(value);
        engine::post(SCmd471::kNotification, reply);
    }
    YouLiLayer& enter(uint16_t position, uint8_t state, uint8_t lap = 1) {
        // The record goes out before the board is made, so the board opens with its token already
        // on that stop.
        record(position, state, lap);
        layer = YouLiLayer::createSelf(&scene, true);
        driver.step();
        driver.wait(2);  // the cells have popped in
        return *layer;
    }
    engine::Node* member(std::string_view name) const { return driver.findMember(name); }
    bool spinEnabled() const {
        // A missing member, or one of another type, also counts as not enabled.
        auto* button = dynamic_cast<engine::ControlButton*>(member("mControllerButtom"));
        return button && button->isEnabled();
    }
    /// Where the token stands, as the cell it covers.
    int tokenCell() const {
        engine::Node* token = member("mHeroSprite");
        // The match is exact, so a token caught between two cells gives 0. Call this only after
        // enter(), since it reads both the board and its token.
        for (int tag = 1; tag <= youli::kCells; ++tag)
            if (engine::Node* cell = layer->cell(tag); cell && cell->position() == token->position()) return tag;
        return 0;
    }
    std::string label(std::string_view name) const {
        auto* text = dynamic_cast<engine::Label*>(member(name));
        return text ? text->string() : "(none)";
    }
    /// Throws: the tap, the server's record and its die, then the spin and the hops.
    void throwTo(uint16_t position, uint8_t state, int value, uint8_t lap = 1) {
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(driver.tap("掷骰"));
        ASSERT_EQ(driver.sentNumbers(), std::vector<int>{471});
        // Emptied so that a later check sees only what is sent after this throw.
        driver.clearSent();
        // The record already names the stop the throw ends on, while the token still stands on the
        // old one. The die that follows sets off the spin.
        record(position, state, lap);
        die(value);
    }

    test::Driver driver;
    std::vector<test::ScopedOpener> standIns;
    BaseScene& scene = driver.newScene();
    engine::Ref<YouLiLayer> layer;
    std::vector<test::Opened> opened;
};

// State 1 is an event still to be dealt with. The popup covers the board and the spin stays
// disabled until the event is given up and the server has answered.
TEST_F(YouLiLayerTest, AnOpenEventFliesInOverADisabledSpinnerAndGoesToItsFight) {
    enter(2, 1);
    EXPECT_TRUE(layer->missionNode()->isVisible());
    EXPECT_FALSE(spinEnabled());
    EXPECT_EQ(tokenCell(), 2);
    EXPECT_EQ(label("mTimeLabelTTF"), "7");
    EXPECT_TRUE(driver.shows("山贼拦路,拔刀与之一战!"));
    EXPECT_TRUE(driver.shows("银两 +400")) << "300 by the level's formula";
    ASSERT_TRUE(driver.tap("前往"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "fight");
    // The map id and target id posted by record() must reach the fight screen unchanged.
    EXPECT_EQ(opened[0].args.id, 1110);
    EXPECT_EQ(opened[0].args.value, 77);
    EXPECT_EQ(opened[0].args.kind, 10);

    ASSERT_TRUE(driver.tap("放弃"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{472});
    // The popup goes on the tap itself, before any answer. The spin is checked only after reply
    // 472 is posted.
    EXPECT_FALSE(layer->missionNode()->isVisible());
    engine::post(SCmd472::kNotification, SCmd472{});
    EXPECT_TRUE(spinEnabled());
}

TEST_F(YouLiLayerTest, TheRoleEventPushesTheRoleScreenWithItsWayOutHandedOver) {
    enter(26, 1);  // the third country's beauty stop
    ASSERT_TRUE(driver.tap("前往"));
    // The role screen's own flag is set before the push, and the screen hand-over values are left alone.
    EXPECT_TRUE(RoleLayer::ShouldOut);
    EXPECT_EQ(EnterHelper::getArgForNodeName("RoleLayer"), EnterHelper::kNoValue);
    ASSERT_TRUE(driver.waitFor([] { return SceneManager::sharedSceneManager().topScene() == scene_id::kRole; }));
    driver.step(2);
    EXPECT_TRUE(RoleLayer::ShouldOut) << "the role screen opens on its fighting beauties";
}

// The record uses state 3, a reward ready to collect, so the popup offers its collect button in
// place of the one that goes to the event. The board starts in state 4, which shows no popup and
// leaves the spin free.
TEST_F(YouLiLayerTest, AThrowSpinsThenHopsCellByCellAndOpensTheEventWhereItLands) {
    enter(1, 4);
    EXPECT_FALSE(layer->missionNode()->isVisible());
    EXPECT_TRUE(spinEnabled());
    throwTo(3, 3, 2);
    EXPECT_TRUE(layer->isThrowing());
    // The tap does land on the button. What must not happen is a second request 471 while the
    // first throw is still running.
    ASSERT_TRUE(driver.tap("掷骰"));
    EXPECT_TRUE(driver.sentNumbers().empty()) << "one throw at a time";
    driver.wait(2.0f);  // the spin of a 2
    EXPECT_EQ(tokenCell(), 1);
    driver.wait(0.7f);  // the hop onto its own cell, then two more
    EXPECT_EQ(tokenCell(), 3);
    EXPECT_FALSE(layer->isThrowing());
    EXPECT_TRUE(layer->missionNode()->isVisible());
    EXPECT_TRUE(driver.shows("领奖"));
    EXPECT_FALSE(driver.shows("前往"));
    EXPECT_EQ(layer->shownPosition(), 3u);
}

// The first country holds stops 1 to 6, so a 3 thrown from stop 5 reaches the border at 7 with one
// hop to go. The move halts there until the box is confirmed, then runs on to 8.
TEST_F(YouLiLayerTest, ABorderOnTheFirstLapShowsTheBoxThenTheCountryAndGoesOn) {
    enter(5, 4);
    throwTo(8, 4, 3);  // 5, 6, then 7: the second country's first stop
    driver.wait(3.0f);
    EXPECT_TRUE(driver.shows("离开燕国,进入赵国!获得宝箱:银两*700")) << "500 and 20 a level";
    MessageBoxLayer* box = test::findIn<MessageBoxLayer>(*layer);
    ASSERT_NE(box, nullptr) << "the box of the country passed stands on the board";
    EXPECT_EQ(box->parent(), layer.get());
    EXPECT_TRUE(layer->isThrowing()) << "the move waits for the box";
    EXPECT_EQ(tokenCell(), 7);
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_TRUE(driver.shows("赵国"));
    EXPECT_EQ(layer->cell(7)->opacity(), 255) << "the faded emblem of the border passed shows in full";
    // Stop 16 opens the third country, which is now the next one ahead.
    EXPECT_EQ(layer->cell(16)->opacity(), 125) << "the third country's emblem keeps the fade";
    driver.wait(2.5f);
    EXPECT_EQ(tokenCell(), 8);
    EXPECT_FALSE(layer->isThrowing());
    EXPECT_TRUE(spinEnabled());
}

TEST_F(YouLiLayerTest, TheNextCountrysEmblemKeepsTheFadeOfTheFirstCellPastTheBorder) {
    struct Case {
        uint16_t position;
        int ownEmblem;   // the cell of the country's first stop
        int nextEmblem;  // the cell of the next country's first stop
        int step;        // 100 over the cells past the border
    };
    // The first country holds 6 stops, the second 9, the third 12.
    for (const Case& c : {Case{3, 1, 7, 6}, Case{8, 7, 16, 7}, Case{20, 16, 6, 10}}) {
        SCOPED_TRACE(c.position);
        enter(c.position, 4);
        EXPECT_EQ(layer->cell(c.nextEmblem)->opacity(), 125);
        // The remainder wraps cell 22 round to cell 1.
        EXPECT_EQ(layer->cell(c.nextEmblem % youli::kCells + 1)->opacity(), 125 - c.step);
        EXPECT_EQ(layer->cell(c.ownEmblem)->opacity(), 255);
        EXPECT_EQ(layer->cell(c.ownEmblem % youli::kCells + 1)->opacity(), 255);
        // The old board leaves the scene before the next case, so lookups by member name cannot
        // find two boards.
        layer->removeFromParent();
    }
}

// With no box there is nothing to confirm, so the board has to carry on past the border by itself.
// The wait is long enough for the spin and both halves of the move.
TEST_F(YouLiLayerTest, ComingRoundIntoTheFirstCountryOnAnotherLapStillEndsTheMove) {
    enter(86, 4);
    throwTo(2, 4, 4, 1);  // 86, 87, 88, then 1: the first country, on a lap that gives no box
    driver.wait(6.0f);
    EXPECT_FALSE(driver.shows("确定"));
    EXPECT_EQ(tokenCell(), 2);
    EXPECT_FALSE(layer->isThrowing()) << "the board takes the next throw";
    EXPECT_EQ(layer->shownPosition(), 2u);
}

// Coming back into the first country gives a box only on lap 2, and it is the seventh and last
// one.
TEST_F(YouLiLayerTest, ComingRoundOnTheSecondLapLandsOnTheFirstCountrysEmblemAndGivesTheLastBox) {
    enter(86, 4, 2);
    throwTo(2, 4, 4, 2);  // 86, 87, 88, then 1
    driver.wait(3.2f);
    EXPECT_TRUE(driver.shows("离开秦国,进入燕国!获得宝箱:元宝*50"));
    EXPECT_TRUE(test::showsPicture(layer->cell(tokenCell()), "youli/101.png"))
        << "the token came round onto the emblem drawn past the end of the track, on cell " << tokenCell();
    ASSERT_TRUE(driver.tap("确定"));
    driver.wait(2.5f);
    EXPECT_EQ(tokenCell(), 2);
    EXPECT_FALSE(layer->isThrowing());
}

TEST_F(YouLiLayerTest, ABorderWithoutABoxClosesTheMessageBoxesLeftOpen) {
    enter(5, 4, 2);
    throwTo(8, 4, 3, 2);  // into the second country on the second lap: no box
    // Put on the running scene, not on the board, and while the throw is under way, so it is still
    // open when the token reaches the border.
    MessageBoxLayer::createSelf(engine::director().runningScene(), true)
        ->setTypeAndString(MessageBoxLayer::kTwoButtons, "别的提示");
    ASSERT_TRUE(driver.shows("别的提示"));
    driver.wait(3.0f);
    EXPECT_TRUE(driver.shows("赵国"));
    EXPECT_FALSE(driver.shows("别的提示"));
}

// The second tap comes when the bubble is already off its place. If the new rise began from there,
// the bubble would drift further with each tap.
TEST_F(YouLiLayerTest, ABoxBubbleTappedAgainWhileItRisesComesBackToItsPlace) {
    enter(1, 4);
    engine::Node* bubble = member("mBoxPrizeInfoNode");
    const engine::Vec2 place = bubble->position();
    engine::Node* box = member("mJinDuNode")->childByTag(1);
    layer->boxInfo(box);
    EXPECT_EQ(label("mBoxPrizeNameLabelTTF"), "银两");
    EXPECT_EQ(label("mBoxPrizeValueLabelTTF"), "700");
    driver.wait(1.8f);  // halfway up
    layer->boxInfo(box);
    driver.wait(1.0f);
    // One second after the second tap the bubble is back at its starting point, and 1.5 seconds
    // later it has risen, hidden and returned there.
    EXPECT_EQ(bubble->position(), place) << "it rises again from its place";
    driver.wait(1.5f);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(bubble->position(), place);
}

TEST_F(YouLiLayerTest, WithNoThrowsLeftTheSpinAsksBeforePayingAndARefusalFreesIt) {
    // Replaces the constructor's counter before the board reads it: 12 used of 10 would be -2,
    // shown as 0.
    setThrows(12, 10);
    enter(1, 4);
    EXPECT_EQ(label("mTimeLabelTTF"), "0") << "paid throws leave no negative count";
    ASSERT_TRUE(driver.tap("掷骰"));
    EXPECT_TRUE(driver.sentNumbers().empty());
    EXPECT_TRUE(driver.shows("今日免费游历次数已用完,是否花费10黄金再游历一次?"));
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{471});
    EXPECT_TRUE(layer->isThrowing());
    // This message stands for the server's refusal. No die will follow it, so it must end the
    // throw or the board would stay locked.
    engine::post(SCmd1::kNotification, SCmd1{});
    EXPECT_FALSE(layer->isThrowing());
}

TEST_F(YouLiLayerTest, TheHelpPanelSlidesInAndOutAndIgnoresTapsWhileItMoves) {
    enter(1, 4);
    engine::Node* help = member("mHelpInfoNode");
    ASSERT_TRUE(driver.tap("说明"));
    EXPECT_TRUE(help->isVisible());
    // Tapped at once, with the panel still sliding in, so the tap is ignored and the panel settles
    // at x = 0.
    ASSERT_TRUE(driver.tap("收起"));
    driver.wait(0.6f);
    EXPECT_TRUE(help->isVisible()) << "the tap during the slide did nothing";
    EXPECT_FLOAT_EQ(help->position().x, 0);
    ASSERT_TRUE(driver.tap("收起"));
    driver.wait(0.6f);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(member("mHelpButtom")->isVisible());
    EXPECT_FLOAT_EQ(member("mBuShuNode")->position().x, engine::winSize().width / 2);
}

TEST(YouliTrackTest, TheStandInServerPlaysTheSamplePacksTrack) {
    test::Driver driver;
    auto& stops = tables::BaseYouliCountry::sharedBaseYouliCountry();
    auto& events = tables::BaseYouliEvent::sharedBaseYouliEvent();
    ASSERT_EQ(stops.getBaseYouliCountry().size(), static_cast<size_t>(devserver::kTravelStops));
    for (const auto& [id, stop] : stops.getBaseYouliCountryMap()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(stop.countryId, devserver::travelCountry(id));
        // Each stop names its event in value2, and that event's value3 is the type the server must
        // agree on.
        EXPECT_EQ(events.getBaseYouliEventById(stop.value2).value3, devserver::travelEventType(id));
    }
    for (const auto& [country, positions] : stops.getBaseYouliCountryMapMap()) {
        // With at least 6 stops in a country, a 6 thrown from the last stop of one ends no further
        // than the sixth stop of the next, so a throw crosses one border at most.
        EXPECT_GE(positions.size(), 6u);
        // At most 21 stops leave one of the 22 cells free for the next country's emblem.
        EXPECT_LE(positions.size(), 21u);
    }
}

}  // namespace

/*
 * Runs the daily mission panel and the mission book without a server: replies are posted as
 * notifications, and requests are read back from the driver's sent list. The daily panel asks for
 * its list when it opens and fills its rows once the reply arrives; the rows then lead to a map,
 * the arena or a claim. The book instead works from the tracked mission in the shared Player,
 * which has to be set before the book is created. The fixture resets that Player around each test.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Button.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Alliance.h"
#include "services/config/GameConfig.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/mission/MissionDayLayer.h"
#include "views/mission/MissionsCubLayer.h"

namespace {

class MissionScreensTest : public testing::Test {
protected:
    // The config tables are loaded before a test creates a screen. The role level is set after the
    // reset, which would otherwise undo it.
    MissionScreensTest() {
        GameConfig& config = GameConfig::sharedGameConfig();
        config.initFuncGuilderRow();
        config.initElitePrizeRow();
        config.initRelationRow();
        config.initConstantsMap();
        player->resetPlayer();
        player->getPlayerRole().roleLevel = 10;
    }
    ~MissionScreensTest() override { player->resetPlayer(); }

    // A screen without bound members makes the reference cast throw, while a member that is not a
    // label gives null.
    engine::Label* label(engine::Node& screen, std::string_view member) {
        return dynamic_cast<engine::Label*>(dynamic_cast<BoundMembers&>(screen).boundMember(member));
    }

    // Declared before the scene, whose initialiser calls it.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player* player = Player::sharedPlayer();
};

// Row 1 is accepted with 3 of 5 done on map 1110, row 2 is still to be accepted and has no map,
// and row 3 is in state 4 without a condition. The tests rely on these differences, so a changed
// value here affects several of them.
SCmd590 list() {
    SCmd590 missions;
    missions.playerMissionDayRow = {
        {1, 101, 2, 2, {{1001, 3, 1110, 5}}}, {2, 102, 1, 4, {{10000, 2, 0, 3}}}, {3, 103, 4, 5, {}}};
    return missions;
}

TEST_F(MissionScreensTest, TheDailyMissionsAskForTheirListAndShowIt) {
    // All ten uses of the counter are spent, which is why the label below reads "10/10" in red.
    player->getPlayerCdNumMap()[29] = {29, 10, 0, 10, 0};
    auto panel = MissionDayLayer::createSelf(&scene, true);
    driver.step();
    // The panel sends this request by itself on opening.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{590});
    driver.clearSent();
    panel->onRefresh(nullptr);
    EXPECT_TRUE(driver.sent().empty()) << "nothing is loaded yet";

    engine::post(SCmd590::kNotification, list());
    driver.step(5);
    EXPECT_TRUE(driver.shows("[清剿山贼]"));
    EXPECT_TRUE(driver.shows("[0/3]")) << "a mission to accept shows nothing done";
    EXPECT_TRUE(driver.shows("[3/5]"));
    // The last row under way, by id, is detailed: row 3 has no condition, and reads as nothing needed.
    EXPECT_TRUE(driver.shows("[搜集物资]"));
    EXPECT_EQ(label(*panel, "mMissionDescLabelTTF")->string(), "在收集0个。");
    EXPECT_TRUE(panel->row(3)->boundMember("mMenu")->isVisible() == false) << "state 4 has no menu of its own";
    EXPECT_EQ(label(*panel, "mMissionLeftLabelTTF")->string(), "10/10");
    EXPECT_EQ(label(*panel, "mMissionLeftLabelTTF")->color(), (engine::Color{255, 0, 0}));

    // Before any cooldown the refresh is free; while it cools down it is paid; the countdown stops at 0.
    panel->onRefresh(nullptr);
    CCmd591 free;
    ASSERT_EQ(driver.sent().size(), 1u);
    // The whole packed body is compared. The free and the paid request differ only in goldFlag.
    EXPECT_EQ(driver.sent()[0].body, free.pack());
    SCmd250 cooldown;
    cooldown.playerCdRow = {{1, 3}};
    engine::post(SCmd250::kNotification, cooldown);
    driver.step();
    EXPECT_TRUE(driver.shows("00:00:02"));
    driver.clearSent();
    panel->onRefresh(nullptr);
    CCmd591 paid;
    paid.goldFlag = 1;
    EXPECT_EQ(driver.sent()[0].body, paid.pack());
    // Longer than what is left of the cooldown, to show that the count stops at 0 and does not run
    // below it.
    driver.wait(4);
    EXPECT_TRUE(driver.shows("00:00:00"));
    EXPECT_EQ(panel->countdown(), 0);
    // 4294967295 seconds are 1193046 hours (4294965600 seconds) and 1695 seconds more, that is 28
    // minutes and 15 seconds. A signed 32-bit count would turn negative here. The label is read
    // without a step, before the countdown can move on.
    cooldown.playerCdRow = {{1, UINT32_MAX}};
    engine::post(SCmd250::kNotification, cooldown);
    EXPECT_EQ(label(*panel, "mMissionTimeLeft")->string(), "1193046:28:15") << "the longest cooldown keeps its hours";

    // Row 1's details and its menu for an accepted mission; its "go" leads to the chapter of its map.
    panel->onMoreInfo(panel->childByTag(11));
    driver.step(5);
    EXPECT_EQ(label(*panel, "mMissionDescLabelTTF")->string(), "前往岭下小道,击败5名山贼头目。");
    EXPECT_EQ(label(*panel, "mMissionNameLabelTTF1")->string(), "[3/5]");
    EXPECT_TRUE(panel->row(1)->boundMember("mMenu")->isVisible());
    EXPECT_TRUE(driver.shows("阅历") || driver.shows("银两"));
    panel->row(1)->zhixing(nullptr);
    // The map is the one named in row 1's condition.
    EXPECT_EQ(player->getMissionIdMapIdSelected(), 1110);
    EXPECT_EQ(player->getChapterIdSelected(), 1);
}

TEST_F(MissionScreensTest, TheListDetailsEachMissionUnderWayInTurn) {
    // Row 1 is accepted, row 3 is in state 4: both are detailed in id order, so what state 4 leaves as it was
    // (the state line, the guide's place) is row 1's.
    player->setFuncId(172);
    auto panel = MissionDayLayer::createSelf(&scene, true);
    driver.step();
    // Fetched before the list arrives, so that its move to a row can be seen afterwards.
    engine::Node* guide = panel->childByTag(MissionDayLayer::kGuideTag);
    ASSERT_TRUE(guide);
    engine::post(SCmd590::kNotification, list());
    driver.step(5);
    EXPECT_TRUE(driver.shows("[搜集物资]"));
    EXPECT_EQ(label(*panel, "mMissionNameLabelTTF1")->string(), "[3/5]");
    // The guide stands 50 to the right of row 1's position and 30 above it, although row 3 was
    // detailed last.
    EXPECT_EQ(guide->position(), panel->row(1)->position() + engine::Vec2(50, 30));
    EXPECT_TRUE(driver.shows("点击领取奖励。"));
}

TEST_F(MissionScreensTest, PanelsGiveTheirControlsBackTheirRestingPriority) {
    player->setMissionIdMainSelected(3);
    auto book = MissionsCubLayer::createSelf(&scene, true);
    auto panel = MissionDayLayer::createSelf(&scene, true);
    driver.step();
    auto priority = [](engine::Node* node) { return dynamic_cast<engine::TouchNode&>(*node).touchPriority(); };
    // Each entry gives the screen, the control, its priority on the stage and the one it returns
    // to. The book's controls rest at 0 but the panel's at 10, so one shared resting value would
    // not do.
    const std::tuple<engine::Node*, const char*, int, int> controls[] = {
        {book.get(), "mMenu", -250, 0},
        {book.get(), "mButton", -250, 0},
        {panel.get(), "mMissionPanelCloseMenu", -192, 10},
        {panel.get(), "mMissionBtnRefresh", -192, 10},
    };
    for (const auto& [screen, member, staged, resting] : controls) {
        SCOPED_TRACE(member);
        EXPECT_EQ(priority(dynamic_cast<BoundMembers&>(*screen).boundMember(member)), staged);
    }
    // The table inside the book sits one below the book's own controls.
    EXPECT_EQ(book->strip()->table()->touchPriority(), -251);
    EXPECT_EQ(priority(panel->childByTag(11)), -192);
    EXPECT_EQ(priority(panel->row(2)->boundMember("mMenu")), -192);
    // Both screens are closed, but their Refs keep them alive, so the controls can still be asked
    // for their priority.
    book->close(nullptr);
    panel->onPanelClose(nullptr);
    for (const auto& [screen, member, staged, resting] : controls) {
        SCOPED_TRACE(member);
        EXPECT_EQ(priority(dynamic_cast<BoundMembers&>(*screen).boundMember(member)), resting);
    }
    // Controls that belong to the rows have to be put back as well, not just those bound to the
    // panel.
    EXPECT_EQ(priority(panel->childByTag(11)), 10);
    EXPECT_EQ(priority(panel->row(2)->boundMember("mMenu")), 10);
}

TEST_F(MissionScreensTest, AnArenaMissionGoesToTheArena) {
    auto panel = MissionDayLayer::createSelf(&scene, true);
    driver.step();
    engine::post(SCmd590::kNotification, list());
    driver.step(5);
    player->setMissionIdMapIdSelected(0);
    // Row 2's condition has 0 for its map, and zhixing() leads to the arena scene instead of a
    // chapter.
    panel->row(2)->zhixing(nullptr);
    EXPECT_TRUE(driver.waitForScene(scene_id::kArena));
    EXPECT_EQ(player->getMissionIdMapIdSelected(), 0) << "no map is chosen for the arena";
}

TEST_F(MissionScreensTest, ADarkNameStandsOnALightPlateInItsOwnColour) {
    // Quality: name colour as specified, and whether it reads on the dark row only on a plate.
    const std::tuple<uint8_t, engine::Color, bool> qualities[] = {
        {0, {0, 0, 0}, true},   {1, {255, 255, 255}, false}, {2, {0, 255, 0}, false},
        {3, {0, 0, 255}, true}, {4, {128, 0, 128}, true},    {5, {255, 127, 0}, false},
    };
    auto row = MissionDayItemNode::createSelf(&scene, true);
    ASSERT_TRUE(row);
    engine::Node* plate = row->childByTag(MissionDayItemNode::kNamePlateTag);
    ASSERT_TRUE(plate);
    for (const auto& [quality, color, plated] : qualities) {
        SCOPED_TRACE(quality);
        // One row is refilled for all six qualities, so the plate must be hidden again as well as
        // shown: quality 1 follows 0, and 5 follows 4.
        row->initWithPlayerMissionDay({1, 101, 1, quality, {{1001, 0, 1110, 5}}});
        engine::Label* name = label(*row, "mNameLabelTTF");
        EXPECT_EQ(name->color(), color);
        EXPECT_EQ(plate->isVisible(), plated);
        // The plate runs under the whole name, a little beyond each end, and no further.
        const engine::Rect under = plate->worldBox();
        const engine::Rect text = name->worldBox();
        EXPECT_LT(under.minX(), text.minX());
        EXPECT_GT(under.maxX(), text.maxX());
        EXPECT_LT(under.maxX() - text.maxX(), 8);
        EXPECT_LE(under.minY(), text.minY());
        EXPECT_GE(under.maxY(), text.maxY());
    }
}

TEST_F(MissionScreensTest, ClaimingTheGuidedMissionClosesThePanel) {
    // Marks the guided mission; it is set before the panel is created.
    player->setMissionIdMainSelected(172);
    auto panel = MissionDayLayer::createSelf(&scene, true);
    driver.step();
    SCmd590 claimable = list();
    // The list has row 1 as accepted; state 3 makes its reward ready to be claimed.
    claimable.playerMissionDayRow[0].missionState = 3;
    engine::post(SCmd590::kNotification, claimable);
    driver.step(5);
    bool told = false;
    engine::Observers observers;
    observers.add("UPDATE_NOTIFY_MSG", [&] { told = true; });
    // Drops the list request sent on opening, so that the claim is the only one counted.
    driver.clearSent();
    panel->row(1)->lingjiang(nullptr);
    driver.step();
    CCmd593 claim;
    claim.playerMissionDayId = 1;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, claim.pack());
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_FALSE(told) << "only the close button tells the home screen";
}

TEST_F(MissionScreensTest, TheBookShowsTheSectionsUpToTheTrackedMission) {
    player->setMissionIdMainSelected(3);
    player->setMissionMainPlayerMissionIdSelected(93);
    // The record behind the tracked mission: player mission 93 belongs to mission 3, which the
    // book then shows as in progress.
    player->getPlayerMissionMap()[93] = {93, 0, 3, 2, {}};
    auto book = MissionsCubLayer::createSelf(&scene, true);
    driver.step(5);
    EXPECT_EQ(book->section(), 2);
    EXPECT_EQ(book->strip()->missions(), std::vector<uint32_t>{3});
    // An index into the strip's missions, not a mission id: 0 is mission 3 in this section.
    EXPECT_EQ(book->strip()->highlighted(), 0);
    EXPECT_TRUE(driver.shows("进行中"));
    EXPECT_TRUE(driver.shows("击败[黑风寨主] 1 次"));
    auto* go = dynamic_cast<engine::ControlButton*>(book->boundMember("mButton"));
    EXPECT_TRUE(go->isEnabled());
    engine::Node* menu = book->boundMember("mMenu");
    EXPECT_TRUE(menu->childByTag(MissionsCubLayer::kBeforeTag)->isVisible());
    EXPECT_FALSE(menu->childByTag(MissionsCubLayer::kAfterTag)->isVisible()) << "nothing after the player's own";

    // Going back one section turns the page's state round: missions 1 and 2 are finished, the go
    // button is off, and only the arrow forward is left.
    book->before(nullptr);
    driver.step(5);
    EXPECT_EQ(book->section(), 1);
    EXPECT_EQ(book->strip()->missions(), (std::vector<uint32_t>{1, 2}));
    EXPECT_FALSE(go->isEnabled());
    EXPECT_FALSE(menu->childByTag(MissionsCubLayer::kBeforeTag)->isVisible());
    EXPECT_TRUE(menu->childByTag(MissionsCubLayer::kAfterTag)->isVisible());
    EXPECT_FALSE(driver.shows("进行中"));
    EXPECT_TRUE(driver.shows("已完成"));

    // A touch moves the one highlight; the same card twice keeps one.
    book->strip()->touch(0);
    book->strip()->touch(0);
    driver.step();
    EXPECT_EQ(book->missionShown(), 1u);
    // A glow is a child with tag 0. Both cards are searched, so neither a second glow on one card
    // nor one left on the other passes.
    int glows = 0;
    for (int i = 0; i < 2; ++i)
        if (auto* card = book->strip()->card(i))
            for (const auto& child : card->children()) glows += child->tag() == 0 ? 1 : 0;
    EXPECT_EQ(glows, 1);

    bool come = false;
    engine::Observers observers;
    observers.add("MISSION_CUB_COME", [&] { come = true; });
    // Section 1 has its go button disabled, so the test returns to the tracked mission before it
    // uses gotodo(). The notification is expected at once, the removal after a step.
    book->after(nullptr);
    book->gotodo(nullptr);
    EXPECT_TRUE(come);
    driver.step();
    EXPECT_EQ(book->parent(), nullptr);
}

TEST_F(MissionScreensTest, AMissionThatOpensAFunctionAndGivesNothing) {
    // Mission 50 asks for the tech function and its reward column is an empty list.
    player->setMissionIdMainSelected(3);
    auto book = MissionsCubLayer::createSelf(&scene, true);
    driver.step();
    // Fills the book directly by mission id, without choosing a section first.
    book->initData(50);
    EXPECT_EQ(label(*book, "mMissionNeedLabelTTF")->string(), "开启[科技]功能");
    auto card = MissionInCubNode::createSelf(&scene, true);
    // The card is built apart from the strip, to show that it too copes with the empty reward
    // list.
    card->initData(50);
    EXPECT_EQ(label(*card, "mNameLabelTTF")->string(), "整装待发");
}

TEST_F(MissionScreensTest, ABookWithoutATrackedMissionOpensOnTheFirstSection) {
    // No section holds mission 999, so the book falls back to section 1 and offers nothing after
    // it.
    player->setMissionIdMainSelected(999);
    auto book = MissionsCubLayer::createSelf(&scene, true);
    driver.step(5);
    EXPECT_EQ(book->section(), 1);
    EXPECT_FALSE(book->boundMember("mMenu")->childByTag(MissionsCubLayer::kAfterTag)->isVisible());
    book->initSection(7);
    driver.step();
    EXPECT_TRUE(book->strip()->missions().empty());
    // With no missions to show, the highlight is -1, since 0 would mean the first card.
    EXPECT_EQ(book->strip()->highlighted(), -1);
}

}  // namespace

/*
 * Tests the role panel: the texts and experience bar it draws from the shared player, its energy
 * timer, its alliance request and the rank popup it opens. The fixture sets up one role with known
 * numbers, and tests change single values before calling open, since the panel reads them as it
 * opens. Later changes reach it through notifications, a timer or a direct call to its handler.
 * Opening the screen a second time closes it, so a test that opens it repeatedly must remove the
 * old panel first.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Timers.h"
#include "net/protocol/messages/Alliance.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/arena/GuanZhiLayer.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/prizes/RoleInformationLayer.h"

namespace {

// Used both for the role and for its entry in the alliance member map; the two must agree for the
// player to be found among the members.
constexpr uint32_t kMe = 9000;

class RoleInformationLayerTest : public testing::Test {
protected:
    RoleInformationLayerTest() {
        gameclock::setClockSource(clock);
        playerRole& role = player.getPlayerRole();
        role.playerId = kMe;
        role.npcId = 2;
        role.roleName = "陆长风";
        role.roleLevel = 2;
        role.honorId = 3;
        playerResource& resource = player.getPlayerResource();
        resource.exp = 100;
        // Larger than 32 bits can hold, so the silver text proves that the whole amount is carried
        // through.
        resource.silver = 5'000'000'000ull;
        resource.energy = 100;
        // Recovery is counted from now, so no energy is added for time already past.
        resource.energyRecoverTime = model::nowSeconds();
    }

    // Goes through the screen registry and waits for the panel to settle. The scene owns the
    // panel, so the reference is good only until it is removed or closes.
    RoleInformationLayer& open() {
        screens().open("roleInformation", {.id = RoleInformationLayer::kTag, .parent = &scene});
        driver.wait(0.3f);
        return *scene.childByTag<RoleInformationLayer>(RoleInformationLayer::kTag);
    }
    // The cast is unchecked: pass only members that are labels.
    static std::string text(RoleInformationLayer& panel, const char* member) {
        return static_cast<engine::Label*>(panel.boundMember(member))->string();
    }
    // Collects all progress bars on the frame rather than the first, so that a refresh which adds
    // a second bar instead of reusing the old one is noticed.
    static std::vector<engine::ProgressTimer*> bars(RoleInformationLayer& panel) {
        std::vector<engine::ProgressTimer*> found;
        for (const auto& child : panel.childByTag(RoleInformationLayer::kFrameTag)->children())
            if (auto* bar = dynamic_cast<engine::ProgressTimer*>(child.get())) found.push_back(bar);
        return found;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
};

TEST_F(RoleInformationLayerTest, ShowsTheRoleInFullAndTheRoleButtonClosesIt) {
    RoleInformationLayer& panel = open();
    EXPECT_EQ(text(panel, "mRoleName"), "陆长风");
    EXPECT_EQ(text(panel, "mPlayerPro"), "(剑)");
    EXPECT_EQ(text(panel, "mPlayerSilver"), "5000000000");
    EXPECT_EQ(text(panel, "mExperience"), "100/400");
    EXPECT_EQ(text(panel, "mPlayerTitle"), "正九品下");
    EXPECT_EQ(text(panel, "mPlayerSalary"), "600银两");
    // The rank button follows the rank's name.
    auto* title = static_cast<engine::Label*>(panel.boundMember("mPlayerTitle"));
    engine::Node* rankButton = panel.childByTag(RoleInformationLayer::kFrameTag)
                                   ->childByTag(RoleInformationLayer::kAreaTag)
                                   ->childByTag(RoleInformationLayer::kTitleMarkTag);
    EXPECT_FLOAT_EQ(rankButton->position().x, title->position().x + title->contentSize().width);
    // Full energy: the maximum of VIP 0 is 100.
    EXPECT_EQ(text(panel, "mPlayerStrength"), "100");
    EXPECT_TRUE(panel.boundMember("mPlayerStrengthFull")->isVisible());
    EXPECT_FALSE(panel.boundMember("mPlayerFamily")->isVisible());
    ASSERT_EQ(bars(panel).size(), 1u);
    // 100 of the 400 experience points shown above make 25 percent.
    EXPECT_FLOAT_EQ(bars(panel)[0]->percentage(), 25);
    // Without an alliance the layout's texts stay and nothing is asked.
    EXPECT_EQ(text(panel, "mPlayerGroup"), "无");
    EXPECT_TRUE(driver.sent().empty());

    // One point of energy each half hour while it is open.
    engine::Timers::advanceAll(RoleInformationLayer::kEnergyInterval);
    EXPECT_EQ(text(panel, "mPlayerStrength"), "101");

    // The same call that opened the panel now closes it. After one step it is still attached
    // because its closing animation runs, and only after the wait is it gone.
    screens().open("roleInformation", {.id = RoleInformationLayer::kTag, .parent = &scene});
    driver.step();
    ASSERT_EQ(scene.childByTag(RoleInformationLayer::kTag), &panel) << "it shrinks away first";
    driver.wait(0.2f);
    EXPECT_EQ(scene.childByTag(RoleInformationLayer::kTag), nullptr);
}

TEST_F(RoleInformationLayerTest, RanksOutsideTheTableShowADash) {
    // Zero lies below the table, 37 and 200 above it.
    for (uint8_t honor : {uint8_t{0}, uint8_t{37}, uint8_t{200}}) {
        player.getPlayerRole().honorId = honor;
        RoleInformationLayer& panel = open();
        // The rank is printed as an int because a uint8_t would be streamed as a character.
        EXPECT_EQ(text(panel, "mPlayerTitle"), "-") << int{honor};
        EXPECT_EQ(text(panel, "mPlayerSalary"), "-") << int{honor};
        // Without removing the panel, the next open would close it instead of building a new one.
        panel.removeFromParent();
        driver.step();
    }
}

TEST_F(RoleInformationLayerTest, TheLastLevelAndARefreshKeepOneSoundBar) {
    player.getPlayerRole().roleLevel = 9999;  // no such level: its row needs no experience
    RoleInformationLayer& panel = open();
    EXPECT_TRUE(test::complained("role_level"));
    ASSERT_EQ(bars(panel).size(), 1u);
    // With no experience needed there is nothing to divide by, and the bar shows full.
    EXPECT_FLOAT_EQ(bars(panel)[0]->percentage(), 100);

    // Closing the rank popup refreshes the panel, which sets the same bar again.
    player.getPlayerRole().roleLevel = 2;
    // Level 2 needs 400 points, so 200 must move the bar from 100 to 50 percent.
    player.getPlayerResource().exp = 200;
    engine::post(RoleInformationLayer::kCloseGuanZhi);
    driver.step();
    ASSERT_EQ(bars(panel).size(), 1u);
    EXPECT_FLOAT_EQ(bars(panel)[0]->percentage(), 50);
}

TEST_F(RoleInformationLayerTest, AnAllianceNotYetLoadedIsAskedForOnceAndItsReplyAsksNoMore) {
    // An alliance id without a loaded member list is what makes the panel send request 530 when it
    // opens.
    player.getPlayerRole().allianceId = 77;
    player.getPlayerResource().allianceMoney = 1500;
    RoleInformationLayer& panel = open();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{530});

    // A reply whose member list leaves the player out fills what it can and does not ask again.
    SCmd530 reply;
    reply.allianceInfoRow.allianceId = 77;
    reply.allianceInfoRow.allianceName = "青云盟";
    // The reply does not touch the player's member map, so the name can be filled in while the
    // post stays "无". The contribution of 1500 comes from the player's resources, not from the
    // reply.
    engine::post(SCmd530::kNotification, reply);
    driver.step();
    // Still a single request: asking again whenever the player is missing from the list would
    // repeat with every reply.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{530});
    EXPECT_EQ(text(panel, "mPlayerGroup"), "青云盟");
    EXPECT_EQ(text(panel, "mPlayerGong"), "1500");
    EXPECT_EQ(text(panel, "mPlayerJob"), "无");

    // With the player among the members the post shows too.
    player.getAllianceMemberMap()[kMe] = {.playerId = kMe, .roleName = "陆长风", .positionId = 2};
    player.getAlliancePositionId() = 2;
    // The handler is called directly, so the text changes at once, without a driver step.
    panel.onBack550(reply);
    EXPECT_EQ(text(panel, "mPlayerJob"), "副盟主");
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{530});
}

TEST_F(RoleInformationLayerTest, TheRankButtonOnThePanelOpensTheRankPopup) {
    RoleInformationLayer& panel = open();
    // The rank button sits on the panel's area, which takes the touches that its buttons leave.
    ASSERT_TRUE(driver.tap("官职"));
    driver.wait(0.3f);
    bool rankShown = false;
    // The popup is looked for by type among the panel's own children, as it is attached to the
    // panel and not to the scene.
    for (const auto& child : panel.children()) rankShown |= dynamic_cast<GuanZhiLayer*>(child.get()) != nullptr;
    EXPECT_TRUE(rankShown);
}

}  // namespace

// The war buildings as a member meets them: the gates of either side with their durability, the broken ones greyed
// while the fight is on, the gate under attack that leads into the gate fight, the gate popup and its repair, the
// start countdown that turns the panel to war mode, and the inspiration.
#include <gtest/gtest.h>

#include "data/model/AllianceWarData.h"
#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/requests/War.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/alliancewar/AllianceWarBuilderInfoLayer.h"
#include "views/components/BaseScene.h"

namespace {

// A gate with no full durability gives 0 instead of a division by zero, so 5 of 0 reads as 0 while
// 72 of 100 reads as 72.
TEST(AllianceWarGateRules, ThePercentOfAGateWithoutFullDurabilityIsZeroAndSmallIdsHaveNoNode) {
    EXPECT_FLOAT_EQ(alliancewar::durabilityPercent(72, 100), 72.0f);
    EXPECT_FLOAT_EQ(alliancewar::durabilityPercent(0, 80), 0.0f);
    EXPECT_FLOAT_EQ(alliancewar::durabilityPercent(5, 0), 0.0f);
    EXPECT_EQ(alliancewar::gateNodeTag(11), 2);
    // For ids 9 and 8 it is enough that the tag is not above 0. The panel relies on this to pass
    // over gates it has no node for, as the last test of this fixture shows with the same two ids.
    EXPECT_LE(alliancewar::gateNodeTag(9), 0);
    EXPECT_LE(alliancewar::gateNodeTag(8), 0);
}

class AllianceWarBuilderInfoLayerTest : public testing::Test {
protected:
    AllianceWarBuilderInfoLayerTest() {
        // The countdowns read the wall clock: a still one keeps a second's turn from changing what they show.
        gameclock::setClockSource(std::make_shared<ManualClock>(1'798'509'600, 8 * 3600));
        // The first argument is the battle state, 3 for the running fight. Tests that need the
        // time before the fight write 1 over it in the battle row.
        alliancewar::sampleWar(3, true);
        for (const char* name : {"allianceWarGateFight", "allianceWarFightInfo", "allianceWarHold", "allianceWarHelp"})
            standIns.emplace_back(name, [this, name](const OpenArgs& args) {
                opened.push_back({name, args.value});
                // An empty node goes under the requested parent with the requested id as its tag,
                // where the real screen would have stood.
                args.parent->addChild(engine::make<engine::Node>(), 0, static_cast<int>(args.id));
            });
    }
    ~AllianceWarBuilderInfoLayerTest() override {
        // The war data is a single shared instance that outlives the fixture, so without the reset
        // the gates and states of one test would still be there in the next.
        AllianceWarData::getIntance()->resetAllianceWarData();
        gameclock::setClockSource(nullptr);
    }

    // War mode is set before initData fills the panel for the chosen side, and one frame runs
    // before a test looks at it. The return type must stay void, because ASSERT_NE returns from
    // the function it stands in.
    void open(bool warMode, int side = 1) {
        panel = AllianceWarBuilderInfoLayer::createSelf(&scene, true);
        ASSERT_NE(panel, nullptr);
        panel->war(warMode);
        panel->initData(side);
        driver.step();
    }
    // Takes the door id, not the node's tag. The callers dereference the result at once, so ask
    // for gates that have a node: 11, 12 or 13.
    AllianceWarBuilderInfoNode* gate(int doorId) const {
        return panel->childByTag<AllianceWarBuilderInfoNode>(alliancewar::gateNodeTag(doorId));
    }
    // A member that is not bound reads the same as a hidden one. A check for false is therefore
    // worth pairing with a check for true on the same name, as the first panel test does with
    // mValueLabelTTF.
    static bool shown(AllianceWarBuilderInfoNode& node, const char* member) {
        engine::Node* found = node.boundMember(member);
        return found && found->isVisible();
    }
    static engine::Node* marker(AllianceWarBuilderInfoNode& node) {
        return node.childByTag(AllianceWarBuilderInfoNode::kMarkerTag);
    }
    static bool enabled(AllianceWarBuilderInfoNode& node) {
        auto* button = dynamic_cast<engine::ControlButton*>(node.boundMember("mButton"));
        return button && button->isEnabled();
    }
    // Gives an empty string when the member is missing or is not a label, so a wrong name shows up
    // as a failed comparison and not as a crash.
    template <class Owner>
    static std::string text(Owner& owner, const char* member) {
        auto* label = dynamic_cast<engine::Label*>(owner.boundMember(member));
        return label ? label->string() : std::string();
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    std::vector<test::ScopedOpener> standIns;
    std::vector<std::pair<std::string, int64_t>> opened;
    // The reference keeps the panel alive after it has left the scene, which is what lets tests
    // ask for its parent or its menu afterwards.
    engine::Ref<AllianceWarBuilderInfoLayer> panel;
};

TEST_F(AllianceWarBuilderInfoLayerTest, BrokenGatesAreGreyOnlyInTheFightAndTheMarkerStandsOnTheLowestStandingGate) {
    // The lists hold the current durability of gates 11, 12 and 13, first for side 1 and then for
    // side 2. The full values are 120, 100 and 80, so here gate 11 is broken and gate 12, at 72 of
    // 100, is the lowest one standing.
    alliancewar::sampleGates({0, 72, 80}, {120, 100, 80});
    open(true);
    AllianceWarBuilderInfoNode& broken = *gate(11);
    AllianceWarBuilderInfoNode& fighting = *gate(12);
    EXPECT_FALSE(enabled(broken));
    EXPECT_FALSE(shown(broken, "mValueLabelTTF"));
    EXPECT_FALSE(broken.bar()->isVisible());
    EXPECT_FALSE(marker(broken)->isVisible());
    EXPECT_TRUE(enabled(fighting));
    EXPECT_EQ(text(fighting, "mValueLabelTTF"), "72/100");
    EXPECT_FLOAT_EQ(fighting.bar()->percentage(), 72.0f);
    EXPECT_TRUE(marker(fighting)->isVisible());
    EXPECT_FALSE(marker(*gate(13))->isVisible());

    // A refill after every "-700" replaces the grey cover and the bounce, and leaves the marker where it stands.
    fighting.initData(fighting.door());
    const engine::Vec2 at = marker(fighting)->position();
    // Each wait of 0.2 seconds lets the bounce run before the refill arrives. If a refill took the
    // marker's current place as the new starting point, the marker would drift a little further
    // with every round.
    for (int i = 0; i < 3; ++i) {
        driver.wait(0.2f);
        engine::post(SCmd700::kNotification, SCmd700{});
        EXPECT_EQ(marker(fighting)->position(), at) << "the bounce starts from the marker's own place";
    }
    // Gate 11 has been filled at opening and again by the posts, yet it carries one cover. A
    // second child would mean that covers pile up.
    EXPECT_EQ(broken.boundMember("mSprite")->children().size(), 1u);
    EXPECT_EQ(marker(fighting)->actionCount(), 1u);

    // Outside the fight a gate at 0 is shown as it stands.
    AllianceWarData::getIntance()->getAllianceBattleRow().front().allianceBattleState = 1;
    // The state was changed straight in the model, which tells nobody, so the panel is filled
    // again by hand. It is still in war mode: the grey look and the marker follow the battle
    // state.
    panel->initData(1);
    EXPECT_TRUE(enabled(broken));
    EXPECT_TRUE(shown(broken, "mValueLabelTTF"));
    EXPECT_EQ(broken.boundMember("mSprite")->children().size(), 0u);
    EXPECT_FALSE(marker(fighting)->isVisible());
}

TEST_F(AllianceWarBuilderInfoLayerTest, AnotherSidesGateLeadsIntoTheGateFightOnlyWhenItIsUnderAttack) {
    alliancewar::sampleGates({120, 100, 80}, {0, 40, 80});
    open(true, 2);
    EXPECT_TRUE(driver.shows("卧龙岗")) << "the other side's name";
    // Gate 11 of side 2 is at 0 and gate 12 at 40, so 12 is the one under attack. Gate 13 stands
    // behind it, and a click there must leave the panel in place.
    gate(13)->click(nullptr);
    driver.step();
    EXPECT_TRUE(opened.empty()) << "a standing gate that is not under attack";
    EXPECT_EQ(scene.childByTag(AllianceWarBuilderInfoLayer::kTag), panel.get());
    gate(12)->click(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    // The value passed on is the side in view, 2, and not the door id 12.
    EXPECT_EQ(opened[0], (std::pair<std::string, int64_t>{"allianceWarGateFight", 2}));
    EXPECT_EQ(panel->parent(), nullptr) << "the gate fight takes the panel's place";
}

TEST_F(AllianceWarBuilderInfoLayerTest, AnOwnGateOutsideTheFightOpensItsPopupWhichRepairsOnlyADamagedGate) {
    alliancewar::sampleGates({120, 64, 80}, {120, 100, 80});
    AllianceWarData::getIntance()->getAllianceBattleRow().front().allianceBattleState = 1;
    open(false);
    struct Case {
        int doorId;
        bool repairable;
        double closeAt;
    };
    // Gate 12 is at 64 of 100 and can be repaired; gate 11 is full at 120. With the repair part
    // shown, the close button stands at 0.3 of its parent's width, and without it in the middle.
    for (const Case c : {Case{12, true, 0.3}, Case{11, false, 0.5}}) {
        gate(c.doorId)->click(nullptr);
        driver.wait(0.3f);
        AllianceWarDoorInfoNode* popup = nullptr;
        // The popup is looked up by its type among the panel's children, so the one from the first
        // case has to be gone before the second case searches.
        for (const auto& child : panel->children())
            if (auto* found = dynamic_cast<AllianceWarDoorInfoNode*>(child.get())) popup = found;
        ASSERT_NE(popup, nullptr) << c.doorId;
        EXPECT_EQ(popup->boundMember("mXiuFuNode")->isVisible(), c.repairable) << c.doorId;
        engine::Node* close = popup->boundMember("mCloseButton");
        EXPECT_DOUBLE_EQ(close->position().x, close->parent()->contentSize().width * c.closeAt) << c.doorId;
        if (c.repairable) {
            EXPECT_TRUE(driver.shows("南门"));
            EXPECT_TRUE(driver.shows("64/100"));
            driver.clearSent();
            ASSERT_TRUE(driver.tap("修复"));
            ASSERT_EQ(driver.sent().size(), 1u);
            CCmd701 repair;
            // The request names the gate by its instance id, which is the door id times 100000
            // plus the side: 12 and side 1 give 1200001.
            repair.allianceDoorId = 1200001;
            repair.doorDurabilityRepair = 10;
            EXPECT_EQ(driver.sent().back().body, repair.pack());
        }
        ASSERT_TRUE(driver.tap("关闭"));
        driver.step();
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(AllianceWarBuilderInfoLayerTest, TheStartCountdownTurnsThePanelToWarModeByItself) {
    AllianceWarData& war = *AllianceWarData::getIntance();
    war.getAllianceBattleRow().front().allianceBattleState = 1;
    // The map holds the moment the remaining time was received, and the countdown is that
    // remaining time less what has passed since. With nothing passed the sample's full 300 seconds
    // show as 00:05:00.
    war.getRestTimeHelperMap()["start"] = model::nowSeconds();
    open(false);
    engine::Node* peace = panel->childByTag(AllianceWarBuilderInfoLayer::kPeaceGroupTag);
    EXPECT_TRUE(peace->isVisible());
    EXPECT_FALSE(peace->childByTag(1)->isVisible());
    EXPECT_TRUE(peace->childByTag(2)->isVisible());
    EXPECT_TRUE(driver.shows("00:05:00"));
    EXPECT_FALSE(panel->boundMember("mMenu")->childByTag(3)->isVisible()) << "no inspiring before the fight";
    // The clock stands still, so the start is moved back instead. 301 seconds passed out of 300
    // means the countdown has run out, and the next frame must switch the mode although the battle
    // state is still 1 and no message has come.
    war.getRestTimeHelperMap()["start"] = model::nowSeconds() - 301;
    driver.step();
    EXPECT_TRUE(panel->warMode());
    EXPECT_FALSE(peace->isVisible());
    EXPECT_TRUE(panel->childByTag(AllianceWarBuilderInfoLayer::kWarGroupTag)->isVisible());
    for (int item = 1; item <= AllianceWarBuilderInfoLayer::kWarItems; ++item)
        EXPECT_TRUE(panel->boundMember("mMenu")->childByTag(item)->isVisible()) << item;
}

TEST_F(AllianceWarBuilderInfoLayerTest, TheBonusWaitsForTheOwnRowAndTheButtonsSendAndOpenWhatTheySay) {
    alliancewar::sampleGates({120, 100, 80}, {120, 100, 80});
    open(true);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{690}) << "no members known yet";
    EXPECT_EQ(text(*panel, "mBonusValueLabelTTF"), "+0%");
    EXPECT_EQ(text(*panel, "mNeedYueLiLabelTTF"), "200");
    EXPECT_EQ(text(*panel, "mNeedGoldLabelTTF"), "10");
    // The last number of a member row is the bonus. The 40 of member 20002 must not appear, while
    // the 15 of 10001, the player's own row, shows as +15%.
    SCmd690 others;
    others.allianceBattleMemberRow = {{20002, "对手", 30, 2, 2, 40}};
    engine::post(SCmd690::kNotification, others);
    EXPECT_EQ(text(*panel, "mBonusValueLabelTTF"), "+0%") << "another member's bonus";
    SCmd690 own;
    own.allianceBattleMemberRow = {{10001, "青云客", 30, 1, 1, 15}};
    engine::post(SCmd690::kNotification, own);
    EXPECT_EQ(text(*panel, "mBonusValueLabelTTF"), "+15%");

    driver.clearSent();
    ASSERT_TRUE(driver.tap("阅历鼓舞"));
    ASSERT_TRUE(driver.tap("元宝鼓舞"));
    ASSERT_EQ(driver.sent().size(), 2u);
    // The buttons were tapped in the order of their kinds, so kind 1 is the first message sent and
    // kind 2 the second.
    for (uint8_t kind : {1, 2}) {
        CCmd692 inspire;
        inspire.encourageType = kind;
        EXPECT_EQ(driver.sent()[kind - 1u].body, inspire.pack());
    }

    ASSERT_TRUE(driver.tap("敌方城门"));
    EXPECT_EQ(panel->side(), 2);
    engine::post(SCmd700::kNotification, SCmd700{});
    EXPECT_EQ(panel->side(), 2) << "a refresh keeps the side in view";
    ASSERT_TRUE(driver.tap("战报"));
    ASSERT_TRUE(driver.tap("说明"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], (std::pair<std::string, int64_t>{"allianceWarFightInfo", 2}));
    EXPECT_EQ(opened[1].first, "allianceWarHelp");
    // The treasury is the gate popup over the war screen, its buttons before the panel's.
    ASSERT_TRUE(driver.tap("宝库"));
    driver.wait(0.3f);
    // Held, so that it can be asked after it closes.
    engine::Ref<AllianceWarDoorInfoNode> treasury;
    // Unlike the popup of a gate, the treasury hangs on the scene and not on the panel, so the
    // search goes through the scene's children.
    for (const auto& child : scene.children())
        if (auto* found = dynamic_cast<AllianceWarDoorInfoNode*>(child.get())) treasury = found;
    ASSERT_NE(treasury.get(), nullptr);
    auto* shut = dynamic_cast<engine::TouchNode*>(treasury->boundMember("mCloseButton"));
    ASSERT_NE(shut, nullptr);
    EXPECT_EQ(shut->touchPriority(), AllianceWarDoorInfoNode::kButtonPriority);
    ASSERT_TRUE(driver.tap("关闭"));
    driver.step();
    EXPECT_EQ(treasury->parent(), nullptr);
    // The pointer stays good after the panel has left, because the fixture still holds the panel
    // and with it the menu.
    auto* menu = dynamic_cast<engine::TouchNode*>(panel->boundMember("mMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), AllianceWarBuilderInfoLayer::kTouchPriority);
    ASSERT_TRUE(driver.tap("返回"));
    driver.step();
    EXPECT_EQ(opened.back().first, "allianceWarHold");
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(menu->touchPriority(), 0) << "the menu's priority once the panel left";
}

TEST_F(AllianceWarBuilderInfoLayerTest, GatesWithoutANodeAreSkipped) {
    AllianceWarData& war = *AllianceWarData::getIntance();
    // A row is instance id, side, door id and durability. Ids 8 and 9 have no node, and passing
    // over them must not stop the filling of gate 12.
    war.getAllianceBattleDoorSelfMap()[8] = {800001, 1, 8, 50};
    war.getAllianceBattleDoorSelfMap()[9] = {900001, 1, 9, 50};
    war.getAllianceBattleDoorSelfMap()[12] = {1200001, 1, 12, 50};
    open(true);
    EXPECT_EQ(gate(12)->door().doorDurability, 50);
    // No row was given for gate 11, so its node is there but still holds an empty door.
    EXPECT_EQ(gate(11)->door().doorId, 0) << "not filled";
}

}  // namespace

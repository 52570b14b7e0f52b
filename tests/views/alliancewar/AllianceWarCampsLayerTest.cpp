// The camps and the gate fight as members of either alliance meet them: the head counts and gates of both camps, the
// move from one camp to the other and the request it sends, the reports once the war has ended, and the gate fight
// with its gate, members, countdown and paid action.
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
#include "views/alliancewar/AllianceWarCampsLayer.h"
#include "views/components/BaseScene.h"

namespace {

// One call to an opener. The defaulted comparison lets a test compare the whole list at once, so
// an extra or missing call fails as well as a wrong argument.
struct Opened {
    std::string name;
    int64_t value;
    int64_t kind;
    bool operator==(const Opened&) const = default;
};

// The camps are reached with a sample war, gates and members already in place, and the screens
// they lead to are replaced by recorders. The second fixture below builds on this one for the gate
// fight.
class AllianceWarCampsTest : public testing::Test {
protected:
    AllianceWarCampsTest() {
        // The countdowns read the wall clock: a still one keeps a second's turn from changing what they show.
        gameclock::setClockSource(std::make_shared<ManualClock>(1'798'509'600, 8 * 3600));
        prepare(true);
        for (const char* name : {"allianceWarBuildings", "allianceWarFightInfo", "allianceWarCamps"})
            standIns.emplace_back(name, [this, name](const OpenArgs& args) {
                opened.push_back({name, args.value, args.kind});
                // The call is recorded first and the node added only if a parent was given, so an
                // opener called without one is still seen.
                if (args.parent) args.parent->addChild(engine::make<engine::Node>(), 0, static_cast<int>(args.id));
            });
    }
    ~AllianceWarCampsTest() override {
        AllianceWarData::getIntance()->resetAllianceWarData();
        gameclock::setClockSource(nullptr);
    }
    // Writes the war, the gates and the camp members afresh. The constructor calls it for a
    // challenger in the running fight, and tests call it again to become the defender or to move
    // to state 4, before they open a layer.
    static void prepare(bool playerChallenged, int state = 3) {
        alliancewar::sampleWar(state, playerChallenged);
        alliancewar::sampleGates({0, 72, 80}, {120, 100, 80});
        alliancewar::sampleCamps();
    }
    // The new layer replaces the one held from an earlier round, so a test that loops can call
    // this again. One frame runs before anything is read.
    AllianceWarCampsLayer& openCamps() {
        camps = AllianceWarCampsLayer::createSelf(&scene, true);
        driver.step();
        return *camps;
    }
    // The cards are tagged with their camp, 1 for the player's own side and 2 for the other. The
    // result is dereferenced at once, so no other number may be passed.
    AllianceWarCampNode& card(int camp) const {
        return *camps->boundMember("mContextNode")->childByTag<AllianceWarCampNode>(camp);
    }
    template <class Owner>
    static std::string text(Owner& owner, const char* member) {
        auto* label = dynamic_cast<engine::Label*>(owner.boundMember(member));
        return label ? label->string() : std::string();
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    std::vector<test::ScopedOpener> standIns;
    std::vector<Opened> opened;
    engine::Ref<AllianceWarCampsLayer> camps;
};

// This test has no fixture, so it makes its own driver and has to reset the shared war data itself
// at the end.
TEST(AllianceWarCampRules, MembersAreOrderedByScoreThenIdAndAPlayerOutsideTheCampsHasNoPlace) {
    test::Driver driver;
    alliancewar::sampleWar(3, true);
    alliancewar::sampleCamps();
    AllianceWarData& war = *AllianceWarData::getIntance();
    // A member must be in two places to be listed: the row in the member map and the id in the set
    // of the camp. 10009 comes out ahead of 10002, which shows that the ids alone do not set the
    // order.
    war.getAllianceBattleMemberMap()[10009] = {10009, "后来者", 20, 1, 1, 0, 0, 0, 0, 120};
    war.getAllianceBattleMemberCampSelfMap()["self"].insert(10009);
    EXPECT_EQ(alliancewar::campMembers(1, "self"), (std::vector<uint32_t>{10001, 10009, 10002}));
    EXPECT_EQ(alliancewar::campMembers(2, "other"), (std::vector<uint32_t>{20002}));
    EXPECT_TRUE(alliancewar::campMembers(2, "nobody").empty());
    EXPECT_EQ(alliancewar::playerCamp(), 1);
    // The player is taken out of the set while 10002 stays, so a camp found by alliance instead of
    // by player would still answer 1.
    war.getAllianceBattleMemberCampSelfMap()["self"].erase(10001);
    EXPECT_EQ(alliancewar::playerCamp(), 0) << "the alliance's others stand there, the player does not";
    war.resetAllianceWarData();
}

TEST_F(AllianceWarCampsTest, TheCardsCountAttackersFirstAndChoosingTheOwnPlaceOpensTheBuildingsAtOnce) {
    openCamps();
    // The attackers of a camp are the members of the opposite side who stand in it. Camp 1 holds
    // one of them, 20001, against its own two, 10001 and 10002, which gives 1 / 2.
    EXPECT_EQ(text(card(1), "mNumLabelTTF"), "[ 1 / 2 ]");
    EXPECT_EQ(text(card(2), "mNumLabelTTF"), "[ 1 / 1 ]");
    // The sums run over the three gates: 0 + 72 + 80 = 152 of 120 + 100 + 80 = 300.
    EXPECT_EQ(text(card(1), "mValueLabelTTF"), " 152 / 300 ");
    EXPECT_EQ(text(card(2), "mValueLabelTTF"), " 300 / 300 ");
    EXPECT_EQ(camps->position(), 1);
    driver.clearSent();
    card(1).choose(nullptr);
    // The last number is the camp that was chosen. It is 1 here and becomes 2 when the player
    // moves to the other camp.
    EXPECT_EQ(opened, (std::vector<Opened>{{"allianceWarBuildings", 1, 1}}));
    EXPECT_EQ(camps->parent(), nullptr);
    EXPECT_TRUE(driver.sentNumbers().empty()) << "no move, no request";
}

TEST_F(AllianceWarCampsTest, TheCardsButtonsComeFirstOnTheStageAndRestAtOneAfterIt) {
    openCamps();
    // The references keep the buttons alive once the cards have left the scene, so their priority
    // can still be asked then.
    std::vector<engine::Ref<engine::TouchNode>> buttons;
    for (int camp : {1, 2}) {
        auto* button = dynamic_cast<engine::TouchNode*>(card(camp).boundMember("mButton"));
        ASSERT_NE(button, nullptr) << camp;
        EXPECT_EQ(button->touchPriority(), AllianceWarCampNode::kButtonPriority) << camp;
        buttons.emplace_back(button);
    }
    camps->removeFromParent();
    for (const auto& button : buttons) EXPECT_EQ(button->touchPriority(), 1);
}

TEST_F(AllianceWarCampsTest, AMovePlaysItsTimelineThenJoinsTheServersCampOfThatSide) {
    // Both roles choose the card on the other side, which is camp 2 on the screen. For a
    // challenger that is the server's camp 2 and for a defender its camp 1, so a request with the
    // screen's number would fail in the second round.
    for (const bool challenger : {true, false}) {
        prepare(challenger);
        opened.clear();
        openCamps();
        driver.clearSent();
        card(2).choose(nullptr);
        driver.step();
        EXPECT_TRUE(opened.empty()) << "the head moves first";
        // The buildings open and the panel leaves once the move has played out; 0.8 seconds is
        // enough for that.
        driver.wait(0.8f);
        EXPECT_EQ(opened, (std::vector<Opened>{{"allianceWarBuildings", 1, 2}}));
        CCmd691 join;
        join.campId = challenger ? 2 : 1;
        EXPECT_TRUE(driver.sentLast(join)) << challenger;
        EXPECT_EQ(camps->parent(), nullptr);
        if (engine::Node* left = scene.childByTag(1001)) left->removeFromParent();
    }
}

TEST_F(AllianceWarCampsTest, AfterTheEndTheCardsOpenTheReportsOfTheirCamp) {
    // In state 4 the war is over: the sign of the end shows, the parts with tags 1 and 2 on both
    // cards are hidden, and choosing a card asks for reports instead of moving the player.
    prepare(false, 4);
    openCamps();
    EXPECT_TRUE(camps->boundMember("mContextNode")->childByTag(0)->isVisible());
    for (int camp : {1, 2}) {
        EXPECT_FALSE(card(camp).childByTag(1)->isVisible());
        EXPECT_FALSE(card(camp).childByTag(2)->isVisible());
    }
    driver.clearSent();
    card(1).choose(nullptr);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "allianceWarFightInfo");
    CCmd710 records;
    records.campId = 2;  // the defender's own camp is the server's second
    EXPECT_TRUE(driver.sentLast(records));
    // The reports open over the camps, which stay in the scene, whereas opening the buildings
    // closes them.
    EXPECT_NE(camps->parent(), nullptr);
}

class AllianceWarInfoLayerTest : public AllianceWarCampsTest {
protected:
    // The layer is created without a camp, and joinCampWithId fills it. Tests call that method
    // again on the same layer to change the camp in view.
    AllianceWarInfoLayer& openFight(int camp) {
        fight = AllianceWarInfoLayer::createSelf(&scene, true);
        fight->joinCampWithId(camp);
        driver.step();
        return *fight;
    }
    // Area 11 lists the player's side and area 12 the other in camp 1. The list is the first child
    // of the slot tagged 2, and an empty slot or a child of another type counts as nobody listed.
    std::vector<uint32_t> listed(int area) const {
        const auto& slot = fight->childByTag(area)->childByTag(2)->children();
        auto* list = slot.empty() ? nullptr : dynamic_cast<AllianceWarCampMemberTableViewDelegate*>(slot.front().get());
        return list ? list->shown() : std::vector<uint32_t>{};
    }
    engine::Ref<AllianceWarInfoLayer> fight;
};

TEST_F(AllianceWarInfoLayerTest, ACampShowsItsGateUnderAttackItsMembersAndItsPaidAction) {
    openFight(1);
    EXPECT_EQ(text(*fight, "mDoorNameLabelTTF"), "南门");
    // Gate 11 of side 1 is at 0, so the fight is at gate 12 with 72 of 100. Its instance id is 12
    // times 100000 plus side 1.
    EXPECT_EQ(text(*fight, "mNaiJiuLabelTTF"), "(72/100)");
    EXPECT_EQ(fight->doorInstanceId(), 1200001u);
    EXPECT_EQ(text(*fight, "mNeedGoldLabelLabel"), "110");
    EXPECT_EQ(listed(11), (std::vector<uint32_t>{10001, 10002}));
    EXPECT_EQ(listed(12), (std::vector<uint32_t>{20001}));
    EXPECT_TRUE(fight->childByTag(100)->isVisible());
    EXPECT_TRUE(driver.shows("Lv32. 青云客"));
    EXPECT_TRUE(driver.shows("击杀3"));
    const engine::Node* lower = driver.findText("Lv32. 青云客");
    const engine::Node* higher = driver.findText("Lv35. 关云长");
    ASSERT_TRUE(lower && higher);
    // The boxes are compared in world coordinates because the two rows may have different parents.
    // The vertical axis points up, so the greater y is the upper row.
    EXPECT_GT(higher->worldBox().origin.y, lower->worldBox().origin.y) << "the higher score stands above";

    driver.clearSent();
    // The paid action asks first, and the request goes out after the confirmation is tapped. In
    // camp 1 that request is a repair of the gate shown.
    fight->ext(nullptr);
    driver.step();
    ASSERT_TRUE(driver.tap("确定"));
    CCmd701 repair;
    repair.allianceDoorId = 1200001;
    repair.doorDurabilityRepair = 10;
    EXPECT_TRUE(driver.sentLast(repair));

    // A player who bought the boost sees it bought on both camps.
    AllianceWarData::getIntance()->getAllianceBattleMemberMap()[10001].encourageFlag = 1;
    // The flag was written straight into the model, so joining a camp is what redraws the layer.
    // It stands in camp 1 at first, and the order 2, 1 makes both joins a real change.
    for (int camp : {2, 1}) {
        fight->joinCampWithId(camp);
        EXPECT_FALSE(fight->childByTag(100)->isVisible()) << camp;
        EXPECT_FALSE(fight->boundMember("mNeedGoldLabelLabel")->isVisible()) << camp;
        EXPECT_TRUE(fight->childByTag(101)->isVisible()) << camp;
    }
    fight->joinCampWithId(2);
    EXPECT_EQ(text(*fight, "mDoorNameLabelTTF"), "东门");
    // The price label is hidden for a player who has the boost, but its text is still filled in
    // and can be read.
    EXPECT_EQ(text(*fight, "mNeedGoldLabelLabel"), "20");
    driver.clearSent();
    fight->ext(nullptr);
    driver.step();
    ASSERT_TRUE(driver.tap("确定"));
    // In camp 2 the same button sends 693 in place of the repair, and nothing besides it.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{693});
}

TEST_F(AllianceWarInfoLayerTest, TheNextResultCountsDownThenWaitsAndTheEndOfTheWarBringsBackTheCamps) {
    AllianceWarData& war = *AllianceWarData::getIntance();
    // The remaining time of 30 seconds counts from the start moment below. With none of it passed
    // the label reads 00:00:30, and with 31 passed it changes to the waiting text.
    war.getAllianceBattleRow().front().startTimeRest = 30;
    war.getRestTimeHelperMap()["start"] = model::nowSeconds();
    openFight(2);
    auto* next = dynamic_cast<engine::Label*>(fight->boundMember("mNextTimeLabelTTF"));
    EXPECT_EQ(next->string(), "00:00:30");
    war.getRestTimeHelperMap()["start"] = model::nowSeconds() - 31;
    driver.step();
    EXPECT_EQ(next->string(), "等待结果");
    EXPECT_EQ(next->color(), (engine::Color{255, 127, 0, 255}));

    ASSERT_TRUE(driver.tap("战报"));
    EXPECT_EQ(opened, (std::vector<Opened>{{"allianceWarFightInfo", 2, 0}})) << "the reports of the camp in view";
    EXPECT_NE(fight->parent(), nullptr);
    opened.clear();
    ASSERT_TRUE(driver.tap("返回"));
    EXPECT_EQ(opened, (std::vector<Opened>{{"allianceWarBuildings", 1, 2}}));
    EXPECT_EQ(fight->parent(), nullptr);
    opened.clear();
    openFight(1);
    // The end of the war closes the fight by itself and leads back to the camps, without a tap.
    engine::post(kAllianceWarOver);
    EXPECT_EQ(fight->parent(), nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "allianceWarCamps");
}

TEST_F(AllianceWarInfoLayerTest, ASideWithNoGateLeftShowsNoGateAndTheMenuGoesBackToZeroOnLeaving) {
    openFight(2);
    EXPECT_EQ(text(*fight, "mDoorNameLabelTTF"), "东门");
    // Every gate of the other side falls: there is no gate 10 to fall back on.
    SCmd700 fallen;
    // A row is instance id, side, door id and durability, so the gates become 1100002, 1200002 and
    // 1300002, all at 0. The id is widened before the multiplication because a braced list does
    // not accept a plain int result for an unsigned field.
    for (const uint8_t doorId : {11, 12, 13})
        fallen.allianceBattleDoorRow.push_back({uint64_t{doorId} * 100000 + 2, 2, doorId, 0});
    engine::post(SCmd700::kNotification, fallen);
    // The labels hold a single space and not an empty string when no gate is left, and the
    // instance id falls back to 0.
    EXPECT_EQ(text(*fight, "mDoorNameLabelTTF"), " ");
    EXPECT_EQ(text(*fight, "mNaiJiuLabelTTF"), " ");
    EXPECT_EQ(fight->doorInstanceId(), 0u) << "no gate to repair or name";

    // The menu is fetched while the layer is on the stage. The fixture's reference to the layer
    // keeps it alive for the check after the removal.
    auto* menu = dynamic_cast<engine::Menu*>(fight->boundMember("mMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->touchPriority(), AllianceWarInfoLayer::kTouchPriority);
    fight->removeFromParent();
    EXPECT_EQ(menu->touchPriority(), 0);
}

}  // namespace

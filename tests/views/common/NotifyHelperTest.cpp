/*
 * Checks the badge rules on hand-filled facts, then the badges and the menu built from them. The
 * rules are plain functions over a BadgeFacts value, so their tests need no player or scene. The
 * menu tests put their own facts behind NotifyHelper::factsSource, from which the factory decides
 * whether to make a badge, and NotifyMenu lines up or counts what it is given. A tap ends either
 * in the scene runner or in a notification to the alliance map.
 */
#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/views/common/WidgetFixture.h"
#include "views/common/NotifyHelper.h"
#include "views/common/NotifyMenu.h"

namespace {

// Common ground for the rules: role level 20, player id 7, and just the given functions open.
BadgeFacts openTo(std::initializer_list<int> functions) {
    BadgeFacts facts;
    facts.openFunctions = functions;
    facts.roleLevel = 20;
    facts.playerId = 7;
    return facts;
}

TEST(BadgeRulesTest, CountersWithoutARecordHaveUses) {
    BadgeFacts facts;
    EXPECT_TRUE(badges::publishMission(facts)) << "no record counts -1, which is not 0";
    // A record of 0 means used up and hides the badge; a record of 2 or a missing one leaves it
    // showing.
    facts.cdRestTimes[48] = 0;
    facts.cdRestTimes[25] = 2;
    EXPECT_FALSE(badges::publishMission(facts));
    EXPECT_TRUE(badges::allianceCry(facts));
    EXPECT_TRUE(badges::holdParty(facts));
}

TEST(BadgeRulesTest, OnlyAFightingWarShowsTheWarBadge) {
    BadgeFacts facts;
    for (int state : {-1, 0, 1, 2, 3, 4}) {
        facts.allianceWarState = state;
        EXPECT_EQ(badges::allianceWar(facts), state == 3) << state;
    }
}

TEST(BadgeRulesTest, TechComparesStarsWithTheCostOfItsLevel) {
    struct Case {
        // The loop puts this level against a top level of 5 and a row cost of 30.
        int level;
        // The cost of the next level; empty when there is no row for it, which is not the same as
        // a cost of 0.
        std::optional<int> next;
        uint32_t stars;
        bool shows;
    } cases[] = {
        {5, std::nullopt, 30, true},  // at the top level the row's own cost (30) counts
        {5, std::nullopt, 29, false},
        {6, 1, 1000, false},  // above the top: never
        {2, 12, 12, true},
        {2, 13, 12, false},
        {2, -1, 12, false},              // a negative cost is no cost to pay
        {2, std::nullopt, 1000, false},  // no row for the next level
    };
    for (const auto& c : cases) {
        auto facts = openTo({12});
        facts.tech = BadgeFacts::Tech{c.level, 5, 30, c.next};
        facts.mapStars = c.stars;
        EXPECT_EQ(badges::tech(facts), c.shows) << "level " << c.level << " stars " << c.stars;
    }
    auto closed = openTo({});
    // The cost is 0, so the closed function alone can hide the badge.
    closed.tech = BadgeFacts::Tech{5, 5, 0, {}};
    EXPECT_FALSE(badges::tech(closed)) << "a function that is not open shows no badge";
}

TEST(BadgeRulesTest, SkillNeedsTheSelectedSkillYueliAndLevel) {
    auto facts = openTo({136});
    EXPECT_FALSE(badges::skill(facts)) << "no entry under the selected skill id";
    // Asks for 100 yueli and role level 20; both are met exactly, and one level less fails.
    facts.selectedSkill = BadgeFacts::Skill{100, 20};
    facts.yueli = 100;
    EXPECT_TRUE(badges::skill(facts));
    facts.roleLevel = 19;
    EXPECT_FALSE(badges::skill(facts));
}

TEST(BadgeRulesTest, MissionsAndBeautiesReadTheirOwnFields) {
    auto facts = openTo({74});
    // Each pair is the owner's id and the id of whoever accepted, 0 for nobody. The first belongs
    // to player 7 himself and the second was taken by 9.
    facts.allianceMissions = {{7, 0}, {8, 9}};
    EXPECT_FALSE(badges::allianceMission(facts)) << "one's own mission and an accepted one wait for nobody";
    facts.allianceMissions.push_back({8, 0});
    EXPECT_TRUE(badges::allianceMission(facts));

    // The middle beauty has 9 of 9 flowers and asks for level 20, which the role just reaches.
    facts.beautiesHighestFirst = {{2, 0, 9, 0, 0}, {1, 9, 9, 12, 20}, {1, 0, 9, 0, 0}};
    EXPECT_TRUE(badges::beautyOpened(facts)) << "type 2 is skipped; the next beauty decides alone";
    // At level 19 the middle beauty fails, and the rule does not go on to the last one.
    facts.roleLevel = 19;
    EXPECT_FALSE(badges::beautyOpened(facts));
    facts.beautiesHighestFirst = {{2, 9, 9, 12, 0}};
    EXPECT_FALSE(badges::beautyOpened(facts)) << "nothing left after skipping";

    facts.props[badges::kFlowerProp] = 1;
    facts.beautyRowEmpty = false;
    EXPECT_FALSE(badges::beautyFlower(facts)) << "the row's last beauty is not in the map";
    // She has 3 flowers of 10, so there is room for the one held.
    facts.lastRowBeauty = BadgeFacts::FlowerBeauty{3, 10};
    EXPECT_TRUE(badges::beautyFlower(facts));
}

// The base facts let a plain item pass the function and level checks, so each test moves one
// number to its bound.
class StrengthenTest : public ::testing::Test {
protected:
    StrengthenTest() {
        facts = openTo({81});
        facts.silver = 100;
        // Two of prop 31 and none of prop 32 are held, which makes the first choice of each item
        // unaffordable.
        facts.props = {{31, 2}, {32, 0}};
        facts.propReducesSilver = [](uint32_t spend, uint32_t silver) { return silver > spend ? silver : silver / 2; };
    }
    BadgeFacts::Equipment item(uint16_t level, uint16_t strengthen, uint32_t spend) {
        BadgeFacts::Equipment equipment;
        equipment.itemLevel = level;
        equipment.strengthenLevel = strengthen;
        equipment.spend = spend;
        // Each choice is a prop, the count it needs and the silver it takes off. The third would
        // fit as well but takes off nothing, so a result tells which one was used.
        equipment.choices = {{32, 1, 0}, {31, 2, 40}, {31, 1, 0}};
        return equipment;
    }
    BadgeFacts facts;
};

TEST_F(StrengthenTest, TheFirstChoiceThatFitsDecides) {
    // The reduction is 40 / 2 = 20, so a spend of 120 leaves exactly the 100 held, and 121 leaves
    // 101.
    facts.equipment = {item(1, 3, 120)};
    EXPECT_TRUE(badges::strengthen(facts)) << "the second choice: 120 - 20 is the silver held";
    facts.equipment = {item(1, 3, 121)};
    EXPECT_FALSE(badges::strengthen(facts));
    // The low 32 bits of this amount are all 0, so a comparison that cut it to 32 bits would see
    // no silver.
    facts.silver = uint64_t{1} << 32;
    facts.equipment = {item(1, 3, 4000000000u)};
    EXPECT_TRUE(badges::strengthen(facts)) << "silver past 32 bits always pays";
}

TEST_F(StrengthenTest, AReductionAboveTheSpendCostsNothing) {
    facts.silver = 0;
    // Here 40 is more than 30 and counts in full. Unsigned 30 - 40 would wrap to a huge price, so
    // the rule has to stop at 0.
    facts.equipment = {item(1, 3, 30)};
    EXPECT_TRUE(badges::strengthen(facts)) << "a reduction of 40 on a spend of 30 leaves nothing to pay";
}

TEST_F(StrengthenTest, TheRoleLevelMustPassTheItemsLevel) {
    facts.equipment = {item(1, 20, 0)};
    EXPECT_FALSE(badges::strengthen(facts)) << "a level 1 item asks for more than its strengthen level";
    // 10 + 10 = 20 is not below the role's level 20; with strengthen level 9 the sum is 19 and
    // passes.
    facts.equipment = {item(10, 10, 0)};
    EXPECT_FALSE(badges::strengthen(facts)) << "other items ask for more than level plus strengthen";
    facts.equipment = {item(10, 9, 0)};
    // Without choices the make prop and its recipe decide. Two of prop 31 are held, one short of
    // the recipe's 3, and the spend of 0 keeps silver out of it.
    facts.equipment[0].choices.clear();
    facts.equipment[0].makeProp = 31;
    facts.equipment[0].recipeProp = 31;
    facts.equipment[0].recipeCount = 3;
    EXPECT_FALSE(badges::strengthen(facts)) << "at level 9 only the make row counts, and it needs 3";
    facts.props[31] = 3;
    EXPECT_TRUE(badges::strengthen(facts));
    facts.openFunctions.clear();
    EXPECT_FALSE(badges::strengthen(facts));
}

// The test sits in a concept so that a missing create() gives false for that type instead of
// stopping the build.
template <class Rule>
concept MadeByCreate = requires {
    Rule::create();
};

TEST(BadgeRulesTest, OnlyTheRulesWithABadgeAreMadeByCreate) {
    EXPECT_TRUE(MadeByCreate<NotifyHelperSkill>);
    EXPECT_TRUE(MadeByCreate<NotifyHelperTech>);
    EXPECT_TRUE(MadeByCreate<NotifyHelperBeatyFlower>);
    EXPECT_TRUE(MadeByCreate<NotifyHelperStrengthen>);
    EXPECT_TRUE(MadeByCreate<NotifyHelperAllianceWarWaring>);
    EXPECT_FALSE(MadeByCreate<NotifyHelperBeatyCreated>);
    EXPECT_FALSE(MadeByCreate<NotifyHelperBeatyFun>);
    EXPECT_FALSE(MadeByCreate<NotifyHelperBeatyFight>);
    EXPECT_FALSE(MadeByCreate<NotifyHelperBeatyOpened>);
}

class BadgeMenuTest : public test::WidgetFixture {
protected:
    BadgeMenuTest() {
        // The source reads the fixture's facts anew at each call, so a test may change them
        // between two badges.
        NotifyHelper::factsSource() = [this] { return facts; };
    }
    // Both hooks outlive the fixture, and the lambdas in them refer to the fixture or to a test's
    // locals, so they must be cleared here.
    ~BadgeMenuTest() override {
        NotifyHelper::factsSource() = nullptr;
        NotifyHelper::sceneRunner() = nullptr;
    }
    BadgeFacts facts;
};

TEST_F(BadgeMenuTest, OnlyTheListedTypesMakeABadge) {
    facts.allianceWarState = 3;
    for (int type : {7, 31, 101, 102, 3, 2016}) {
        EXPECT_EQ(NotifyHelper::createNotifyMenuItem(static_cast<notifyMsgType>(type)), nullptr) << type;
    }
    EXPECT_NE(NotifyHelper::createNotifyMenuItem(kNotifyAllianceWar), nullptr);
    facts.allianceWarState = 2;
    EXPECT_EQ(NotifyHelper::createNotifyMenuItem(kNotifyAllianceWar), nullptr) << "a rule that fails gives no badge";
}

TEST_F(BadgeMenuTest, ASecondBadgeOfATypeRaisesTheCount) {
    auto menu = NotifyMenu::create();
    // A null item is ignored, so the factory's result can be handed over without a check.
    menu->addNotifyItem(nullptr);
    EXPECT_TRUE(menu->children().empty());

    // The facts are blank, and missing counters count as uses, so both of these badges are made.
    menu->addNotifyItem(NotifyHelper::createNotifyMenuItem(kNotifyAlliancePublishMission));
    menu->addNotifyItem(NotifyHelper::createNotifyMenuItem(kNotifyAllianceCry));
    auto* first = dynamic_cast<NotifyMenuItem*>(menu->children()[0].get());
    ASSERT_NE(first, nullptr);
    const float width = menu->contentSize().width;
    // The empty menu is 1 wide and each badge adds its own width: at 40 each, the menu would be 81
    // wide and the second badge would start at 41.
    EXPECT_FLOAT_EQ(width, 1 + 2 * first->contentSize().width);
    EXPECT_FLOAT_EQ(menu->children()[1]->position().x, 1 + first->contentSize().width) << "left to right";
    EXPECT_FALSE(first->dot()->isVisible()) << "a count of 1 hides the dot";

    // The new item of a type already present is not added; the first one takes over its count.
    menu->addNotifyItem(NotifyHelper::createNotifyMenuItem(kNotifyAlliancePublishMission));
    EXPECT_EQ(menu->children().size(), 2u);
    EXPECT_FLOAT_EQ(menu->contentSize().width, width);
    EXPECT_EQ(first->countLabel()->string(), "2");
    EXPECT_TRUE(first->dot()->isVisible());

    menu->dropAllNotify();
    EXPECT_TRUE(menu->children().empty());
    // Dropping all badges brings back the width of 1 from which the sums above start.
    EXPECT_FLOAT_EQ(menu->contentSize().width, 1);
    EXPECT_FLOAT_EQ(menu->contentSize().height, 30);
}

TEST_F(BadgeMenuTest, ATapOpensTheSceneOrTellsTheAllianceMap) {
    std::vector<int> opened;
    NotifyHelper::sceneRunner() = [&](int scene) { opened.push_back(scene); };
    engine::Observers observers;
    std::vector<int> told;
    observers.add(kAllianceNotify, [&](const int& type) { told.push_back(type); });

    // A party id makes the party badge show; its tap sends its type, 2014, to the observers and
    // opens no scene.
    facts.partyId = 5;
    NotifyHelper::createNotifyMenuItem(kNotifyAllianceParty)->activate();
    facts.openFunctions = {12};
    // Top level with a cost of 0, so the badge shows without any stars; the tap hands scene 12 to
    // the runner.
    facts.tech = BadgeFacts::Tech{5, 5, 0, {}};
    NotifyHelper::createNotifyMenuItem(kNotifyTech)->activate();
    EXPECT_EQ(told, std::vector<int>{2014});
    EXPECT_EQ(opened, std::vector<int>{12});
}

}  // namespace

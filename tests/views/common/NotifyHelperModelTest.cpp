// The badge rules as the game asks them: over the player's model, the sample tables and the scripts' formulas.
#include "tests/data/model/ModelFixture.h"
#include "tests/driver/Driver.h"
#include "views/common/NotifyHelper.h"
#include "views/common/NotifyMenu.h"

namespace {

// Feeds the model by server messages, table rows and script functions, then asks the factory or a
// rule object, so the path from message to badge is tested as a whole.
class ModelBadgeTest : public test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Player 7 at level 30; the beauty rows below carry the same 7, and the next beauty's
        // level is met exactly.
        signIn(7, 30);
        engine::luaHost().runString(
            "function skillUpgradeNeedYueli(base, level) return base * level end "
            "function strengthenSilverSpend(level, strengthen, weight, multiple) return 100 end "
            "function strengthenPropReduceSilver(spend, silver) return silver end "
            "function getBeautyFightMaxNum(level) return 2 end",
            "test");
    }
    void open(std::vector<uint16_t> funcs) {
        SCmd390 message;
        message.funIds = std::move(funcs);
        deliver(message);
    }
    // Sends a single prop row, with the prop's id and the count held.
    void hold(uint32_t propId, uint32_t count) {
        SCmd260 props;
        props.playerPropRow = {{1, propId, count}};
        deliver(props);
    }
    void resources(uint32_t yueli, uint32_t stars, uint64_t silver) {
        SCmd120 message;
        message.playerYueli = yueli;
        message.playerMapStar = stars;
        message.playerSilver = silver;
        deliver(message);
    }
    // The factory gives null when the rule fails, so a non-null item means that the badge shows.
    static bool shows(notifyMsgType type) { return NotifyHelper::createNotifyMenuItem(type) != nullptr; }
};

TEST_F(ModelBadgeTest, TheFactoryReadsTheSkillTechFlowerAndStrengthenRulesFromTheModel) {
    open({136, 12, 74, 81});
    addRows("base_skill", {{{0, "902"}, {9, "30"}, {16, "100"}}});
    addRows("base_tech", {{{0, "3"}, {5, "4"}, {8, "50"}}});
    addRows("base_beauty", {{{0, "91"}, {4, "1"}, {5, "10"}}});
    addRows("base_item", {{{0, "801"}, {5, "1"}, {10, "10"}}});
    addRows("base_item_strengthen", {{{0, "10"}, {1, R"([{"prop_id": 1300, "prop_num": 2, "silver": 30}])"}}});

    SCmd130 skills;
    // The skill stands at level 2 and the cost is that of the next level: 100 * 3 = 300 yueli.
    skills.playerSkillRow = {{9027, 902, 2}};
    deliver(skills);
    SCmd210 tech;
    // Level 4 equals the top level in the tech row above, so there is no next level to price.
    tech.techId = 3;
    tech.techLevel = 4;
    deliver(tech);
    SCmd140 beauties;
    beauties.playerBeautyRow = {{917, 7, 91, 0, 3, 0}};
    deliver(beauties);
    SCmd170 items;
    playerItem sword;
    sword.playerItemId = 5;
    sword.itemId = 801;
    sword.strengthenLevel = 3;
    items.playerItemRow = {sword};
    deliver(items);

    // Each amount is one below its bound: 300 yueli, 50 stars, and 100 - 30 = 70 silver. The
    // second call meets the three bounds exactly.
    resources(299, 49, 69);
    hold(1300, 2);
    EXPECT_FALSE(shows(kNotifySkill)) << "level 3 asks 300 yueli";
    EXPECT_FALSE(shows(kNotifyTech)) << "at the top level the tech row's own cost, 50";
    EXPECT_FALSE(shows(kNotifyBeatyFlower)) << "no flower held";
    EXPECT_FALSE(shows(kNotifyStrengthen)) << "100 less the prop's 30 is more than 69";

    resources(300, 50, 70);
    EXPECT_TRUE(shows(kNotifySkill));
    EXPECT_TRUE(shows(kNotifyTech));
    EXPECT_TRUE(shows(kNotifyStrengthen));
    SCmd260 props;
    props.playerPropRow = {{1, 1300, 2}, {2, 1200, 1}};
    deliver(props);
    EXPECT_TRUE(shows(kNotifyBeatyFlower));
}

TEST_F(ModelBadgeTest, TheBeautyRulesWithoutABadgeStillTestTheModel) {
    open({33, 74});
    // Beauty 91 names 92 as the next one, and 92 asks for level 30. Her five flowers in the
    // message below match the 5 in her row.
    addRows("base_beauty", {{{0, "91"}, {4, "1"}, {5, "5"}, {7, "92"}}, {{0, "92"}, {4, "1"}, {5, "5"}, {10, "30"}}});
    SCmd140 beauties;
    beauties.playerBeautyRow = {{917, 7, 91, 0, 5, 0}};
    deliver(beauties);
    NotifyHelperBeatyOpened opened;
    NotifyHelperBeatyFight fight;
    EXPECT_TRUE(opened.test()) << "full of flowers, and the role reaches the next beauty's level";
    EXPECT_TRUE(fight.test()) << "none of the two places taken, one beauty of her own";
    SCmd145 fighting;
    // One of the two places is still free, but her only beauty now fights, so nobody is left to
    // send.
    fighting.playerBeautyIds = {917};
    deliver(fighting);
    EXPECT_FALSE(fight.test());

    NotifyHelperBeatyCreated work;
    EXPECT_FALSE(work.test()) << "no work";
    SCmd490 works;
    works.playerWorkRow = {playerWork{.workId = 1, .timeRest = 10}};
    deliver(works);
    EXPECT_FALSE(work.test());
    // The work had 10 left, so a frame of 11 carries it past its end.
    frame(11);
    EXPECT_TRUE(work.test());
}

TEST(BadgeTapTest, ABadgeOfTheRolesProgressOpensItsSceneThroughTheLoadingTransition) {
    test::Driver driver;
    driver.newScene();
    BadgeFacts facts;
    facts.openFunctions = {12};
    facts.tech = BadgeFacts::Tech{5, 5, 0, {}};
    // No scene runner is set here, so the tap takes the real way to the scene. The source is put
    // back before the tap, because it refers to a local and is needed just while the badge is
    // made.
    NotifyHelper::factsSource() = [&] { return facts; };
    auto badge = NotifyHelper::createNotifyMenuItem(kNotifyTech);
    NotifyHelper::factsSource() = nullptr;
    ASSERT_NE(badge, nullptr);
    badge->activate();
    EXPECT_TRUE(driver.waitForScene(12));
}

}  // namespace

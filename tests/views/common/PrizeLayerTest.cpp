/*
 * Runs the prize, power, buff, promotion and skill panels on the fixture's scene and checks their
 * texts and how they leave. The dv functions add their panels to the running scene, so the tests
 * find them by tag or as the last child and move time on with run(). Some panels get their values
 * as arguments, others read the shared player, which the tests then put back. Broken content, such
 * as bad JSON or odd effect keys, must leave out a text or a row and not stop the game.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/nodes/Label.h"
#include "engine/script/LuaHost.h"
#include "tests/views/common/WidgetFixture.h"
#include "views/common/PrizeLayer.h"
#include "views/common/PropNode.h"

// C linkage makes the name match the library's symbol, which has no C++ mangling.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace {

class PrizeLayerTest : public test::WidgetFixture {
protected:
    // Compared before and after a call, this shows whether a panel was added or has left.
    size_t onScene() const { return scene->children().size(); }
    engine::Node* prizePanel() const { return scene->childByTag(dv::kPrizeTag); }
};

TEST_F(PrizeLayerTest, APrizeShowsOneIconPerThingAndLeavesOnItsTimer) {
    const size_t before = onScene();
    dv::runPrizeSprite(prizeInfo{});
    EXPECT_EQ(onScene(), before) << "an empty prize shows nothing";

    prizeInfo prize;
    prize.resourceInfo.gold = 5;
    prize.resourceInfo.silver = 300;
    prize.resourceInfo.mapStar = 2;
    // Icons follow in the order of the resources and then the props, which gives the counts 5,
    // 300, 2, 2 and 1.
    prize.propInfoRow = {{1200, 2}, {1300, 1}};
    dv::runPrizeSprite(prize);
    ASSERT_NE(prizePanel(), nullptr);
    ASSERT_EQ(prizePanel()->children().size(), 1u);
    EXPECT_EQ(prizePanel()->children().front()->zOrder(), dv::kPrizeZOrder) << "the holder in the dark layer";
    std::vector<std::string> counts;
    std::vector<std::string> names;
    // The icons may lie at any depth, so the walk calls itself; that is why it is a std::function
    // and not a plain lambda.
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (auto* icon = dynamic_cast<PropNode*>(&node)) {
            counts.push_back(icon->getRubyNumLabelTTF()->string());
            names.push_back(icon->getRubyNameLabelTTF()->string());
            // The count was pushed just before, so the first icon must have tag 1, the next one 2
            // and so on.
            EXPECT_EQ(icon->tag(), static_cast<int>(counts.size()));
        }
        for (const auto& child : node.children()) walk(*child);
    };
    walk(*prizePanel());
    EXPECT_EQ(counts, (std::vector<std::string>{"5", "300", "2", "2", "1"}));
    EXPECT_EQ(names, (std::vector<std::string>{"元宝", "银两", "地图星", "桃花", "包子"}));

    run(4.5f);
    EXPECT_NE(prizePanel(), nullptr);
    // The two runs make 4.65 seconds, just past the stay, while 4.5 was still inside it.
    run(0.15f);
    EXPECT_EQ(prizePanel(), nullptr) << "five icons stay 4.6 seconds";
}

TEST_F(PrizeLayerTest, ATapClosesThePrizeAtOnce) {
    prizeInfo prize;
    prize.resourceInfo.exp = 10;
    dv::runPrizeSprite(prize);
    run(kFrame);
    tap({10, 10});
    run(kFrame);
    EXPECT_EQ(prizePanel(), nullptr);
}

TEST_F(PrizeLayerTest, PowerPanelsShowTheChangedRowsAndReplaceEachOther) {
    playerAddition before;
    before.speed = 10;
    playerAddition now = before;
    dv::runPowerChanged(now, before, 100, 100);
    EXPECT_EQ(scene->childByTag(dv::kChangePanelTag), nullptr) << "nothing changed, nothing shown";

    // The power is the same before and after, yet its row is shown once another row brings up the
    // panel.
    now.speed = 12;
    dv::runPowerChanged(now, before, 100, 100);
    engine::Node* first = scene->childByTag(dv::kChangePanelTag);
    ASSERT_NE(first, nullptr);
    std::vector<std::string> texts;
    for (const auto& child : first->children()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->string());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "12", "速度", "100", "100", "战力"}))
        << "the speed row and the power row";

    // Now hp differs as well as speed, so a second panel opens while the first still stands.
    before.hp = 500;
    dv::runPowerChanged(now, before, 90, 100);
    int panels = 0;
    // Counts by tag, since childByTag gives a single node and would not reveal a second panel.
    for (const auto& child : scene->children()) panels += child->tag() == dv::kChangePanelTag;
    EXPECT_EQ(panels, 1) << "the second panel replaces the first";
    // The parts add up to 3.9 seconds, after which the panel must have left by itself.
    run(0.2f + 2 * 0.5f + 2.5f + 0.1f + 0.1f);
    EXPECT_EQ(scene->childByTag(dv::kChangePanelTag), nullptr);
}

TEST_F(PrizeLayerTest, ABuffRisesAndLeavesNothingBehind) {
    // Just the bonuses under key 2 are told; the hp of 5 under key 1 is passed over. Percentages
    // are cut, not rounded: 0.255 gives 25.
    EXPECT_EQ(dv::buffText(R"({"2":{"attack":0.1,"hp":0.255},"1":{"hp":5}})"), "攻击提升10%! 生命提升25%! ");
    EXPECT_EQ(dv::buffText("not json"), "");
    // The attack is a string and is left out, but the hp beside it still counts.
    EXPECT_EQ(dv::buffText(R"({"2":{"attack":"0.1","hp":0.2}})"), "生命提升20%! ") << "a bonus that is no number";
    EXPECT_EQ(dv::buffText(R"({"2":[0.1]})"), "");
    // Turning a double beyond the range of int into an int is undefined in C++, so the percentage
    // has to be held at the largest int first.
    EXPECT_EQ(dv::buffText(R"({"2":{"hp":1e300}})"), "生命提升2147483647%! ") << "a bonus beyond what an int holds";

    const size_t before = onScene();
    dv::runBufferSprite({});
    // The effect text is broken JSON, so there is nothing to say and no holder is added, as with
    // an empty list.
    dv::runBufferSprite({playerBuff{1, 1, "[", 0}});
    EXPECT_EQ(onScene(), before);
    dv::runBufferSprite({playerBuff{1, 1, R"({"2":{"attack":0.1}})", 0}});
    EXPECT_EQ(onScene(), before + 1);
    run(2.1f);
    EXPECT_EQ(onScene(), before) << "the holder goes with its text";
}

}  // namespace

namespace {

TEST_F(PrizeLayerTest, APromotionStaysUntilATap) {
    // From the first rank, whose addition column is an empty list, and past the last rank: the gains read 0.
    for (uint8_t honor : {1, 0, 255}) {
        const size_t before = scene->children().size();
        dv::runUpGuanZhiSprite(honor);
        EXPECT_EQ(scene->children().size(), before + 1) << int{honor};
        // This panel has no timer, so it is taken away by hand before the next rank.
        scene->children().back()->removeFromParent();
    }
    dv::runUpGuanZhiSprite(2);
    ASSERT_FALSE(scene->children().empty());
    // The reference keeps the layer alive after it leaves the scene, so its parent can still be
    // read at the end.
    engine::Ref<dv::PrizeLayer> layer = dynamic_cast<dv::PrizeLayer*>(scene->children().back().get());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->zOrder(), dv::kPrizeZOrder);
    run(10);
    EXPECT_EQ(layer->parent(), scene.get()) << "no timer takes it away";
    tap({300, 10});
    run(kFrame);
    EXPECT_EQ(layer->parent(), nullptr);
}

}  // namespace

namespace {

TEST_F(PrizeLayerTest, FloatingPrizeTextsRiseOneAfterAnotherAndLeaveNothing) {
    const size_t before = onScene();
    dv::runPrizeSprite1(prizeInfo{});
    EXPECT_EQ(onScene(), before);
    prizeInfo prize;
    prize.resourceInfo.silver = 300;
    prize.resourceInfo.mapStar = 2;
    prize.propInfoRow = {{1200, 2}};
    dv::runPrizeSprite1(prize);
    ASSERT_EQ(onScene(), before + 1);
    engine::Node* holder = scene->children().back();
    std::vector<std::string> lines;
    // A child that is no label makes the cast throw, which fails the test.
    for (const auto& child : holder->children()) lines.push_back(dynamic_cast<engine::Label&>(*child).string());
    EXPECT_EQ(lines, (std::vector<std::string>{"获得银两300!", "获得地图星2!", "获得 桃花 × 2!"}));
    // At 0.1 seconds the first line is up, while the last one is still waiting.
    run(0.1f);
    EXPECT_TRUE(holder->children()[0]->isVisible());
    EXPECT_FALSE(holder->children()[2]->isVisible()) << "the third line waits 0.6 s";
    // This adds 2.45 seconds: the third line's wait, its rise and some room for the holder to go.
    run(0.6f + 0.9f * 1.5f + 0.5f);
    EXPECT_EQ(onScene(), before);
}

}  // namespace

namespace {

TEST_F(PrizeLayerTest, ASkillUpPassesOverEffectKeysThatAreNoEffectNumber) {
    {
        // The effects are content: a key that names no effect number must not stop the panel.
        SQLite::Database db((test::scratchDir() / GameConfig::sharedGameConfig().getDbName()).string(),
                            SQLite::OPEN_READWRITE);
        // The key has to be given before the first statement, or the encrypted file cannot be
        // read.
        sqlite3_key(db.getHandle(), buildSettings().databaseKey.data(),
                    static_cast<int>(buildSettings().databaseKey.size()));
        // The keys fail in different ways: no digits, a digit followed by a letter, a negative
        // number, and 70001, which is more than 16 bits can hold.
        db.exec(R"(UPDATE base_skill SET effects = '{"x": {"value": 3}, "2b": {"value": 4}, "-1": {"value": 1}, )"
                R"("70001": {"value": 2}, "": {"value": 5}}' WHERE skill_id = 11)");
    }
    // The connection above closed with its block, so the change is in the file before the panel
    // reads the skill.
    dv::runSkillUp(11, 2);
    engine::Node* panel = scene->childByTag(dv::kChangePanelTag);
    ASSERT_NE(panel, nullptr) << "the panel shows the skill and its level";
    std::vector<std::string> texts;
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (auto* label = dynamic_cast<engine::Label*>(&node)) texts.push_back(label->string());
        for (const auto& child : node.children()) walk(*child);
    };
    walk(*panel);
    EXPECT_EQ(texts, (std::vector<std::string>{"Lv.2"})) << "no row for a key that is no effect number";
}

}  // namespace

namespace {

TEST_F(PrizeLayerTest, ThePanelsWithoutArgumentsReadThePlayer) {
    // A simple power formula: with no attack set, the power is just hp, so it falls from 100 to
    // 90.
    engine::luaHost().runString("function getPower(hp, attack, ...) return hp + attack end", "test");
    Player& player = *Player::sharedPlayer();
    player.getOldPlayerAddition().speed = 10;
    player.getPlayerAddition().speed = 12;
    player.getOldPlayerAddition().hp = 100;
    player.getPlayerAddition().hp = 90;
    dv::runPowerChanged();
    // The shared player is cleared before the first assertion, so a failure cannot leave these
    // values to other tests; the labels already hold their texts.
    player.getOldPlayerAddition() = {};
    player.getPlayerAddition() = {};
    engine::Node* power = scene->childByTag(dv::kChangePanelTag);
    ASSERT_NE(power, nullptr);
    std::vector<std::string> texts;
    for (const auto& child : power->children()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->string());
    }
    // Three texts make a row: old value, new value and name. The hp row comes before speed,
    // although speed was set first.
    EXPECT_EQ(texts, (std::vector<std::string>{"100", "90", "生命", "10", "12", "速度", "100", "90", "战力"}))
        << "the power from the previous additions and the player's own";

    // Kept so that the rank can be put back right after the panel is made, before an assertion may
    // end the test.
    const uint8_t honor = player.getPlayerRole().honorId;
    player.getPlayerRole().honorId = 2;
    const size_t before = scene->children().size();
    dv::runUpGuanZhiSprite();
    player.getPlayerRole().honorId = honor;
    ASSERT_EQ(scene->children().size(), before + 1);
    std::vector<std::string> names;
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (auto* label = dynamic_cast<engine::Label*>(&node)) names.push_back(label->string());
        for (const auto& child : node.children()) walk(*child);
    };
    walk(*scene->children().back());
    auto& honors = tables::BaseHonor::sharedBaseHonor();
    // A promotion to rank 2 names both the new rank and the one before it, wherever their labels
    // lie in the panel.
    EXPECT_NE(std::ranges::find(names, honors.getBaseHonorById(2).honorName), names.end());
    EXPECT_NE(std::ranges::find(names, honors.getBaseHonorById(1).honorName), names.end());
}

}  // namespace

TEST(PrizeResources, EachAmountHasItsDisplayKeyAndItsModelKey) {
    // Ten different amounts in field order, so two swapped fields would show at once.
    const resourceInfo all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<std::string> shown;
    // The list is compared in order, so it also fixes the order in which the resources are shown.
    for (const dv::PrizeResource& resource : dv::resourcesOf(all))
        shown.push_back(std::string(resource.key) + "=" + std::to_string(resource.amount));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"g=1", "m=2", "e=3", "j=4", "y=5", "s=6", "ve=7", "am=8", "star=9", "cm=10"}));
    std::map<std::string, uint32_t> amounts;
    // The model uses other keys for some of the same amounts: v, b and x where the display has ve,
    // am and star. The whole map is compared, so an extra key fails too.
    Player::proUsefulResourceInfo(all, amounts);
    EXPECT_EQ(
        amounts,
        (std::map<std::string, uint32_t>{
            {"g", 1}, {"m", 2}, {"e", 3}, {"j", 4}, {"y", 5}, {"s", 6}, {"v", 7}, {"b", 8}, {"x", 9}, {"cm", 10}}));
}

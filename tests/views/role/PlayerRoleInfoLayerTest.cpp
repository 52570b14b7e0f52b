/*
 * Opens another player's card, feeds it the reply 114 and reads back labels, pictures, the
 * activity list and the radar; the radar's geometry is also tested alone. Opening by player id
 * sends the request, and the posted reply makes the card fill itself from the detail stored for
 * that id. Until such a detail exists the layout's defaults stay. A reply about somebody else must
 * not change whose data the card shows.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Clipping.h"
#include "engine/nodes/Sprite.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/role/PlayerRoleInfoLayer.h"

namespace {

constexpr uint32_t kRival = 90003;

class PlayerRoleInfoLayerTest : public testing::Test {
protected:
    PlayerRoleInfoLayerTest() { player().resetPlayer(); }
    ~PlayerRoleInfoLayerTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }

    // Fills the sections that the card draws. The two doings are 3600 s and 2 * 86400 s old, which
    // read as one hour and two days, and the second name carries angle brackets to try the mark-up
    // handling.
    static SCmd114 rich() {
        SCmd114 detail;
        detail.playerId = kRival;
        detail.playerDetailRole = {kRival, 2, "吕布", 1, 3, 1, 7, 2, 3, 35, 0};
        detail.playerDetailAddition = {7000, 875, 525, 140, 70, 70, 105, 35, 35, 35};
        detail.playerDetailAlliance = {"虎牢关", 2};
        detail.playerDetailSkill = {11, 2};
        detail.playerDetailBeauty = {12, 1};
        detail.playerDetailTech = {2, 2};
        detail.playerDynamicRow = {{101, {"韩信"}, 3600}, {103, {"<秦素衣>"}, 2 * 86400}};
        detail.arenaRankId = 11;
        return detail;
    }
    // Creating the card does not say whom it shows; initWithPlayerId does, and the test of the
    // sent numbers expects exactly one request 114 after it.
    PlayerRoleInfoLayer& open(uint32_t id) {
        card = PlayerRoleInfoLayer::createSelf(&scene, true);
        card->initWithPlayerId(id);
        driver.step();
        return *card;
    }
    // The reply is posted as a notification, so no connection is needed, and the step lets the
    // card take it in before it is read.
    void reply(const SCmd114& detail) {
        engine::post(SCmd114::kNotification, detail);
        driver.step();
    }
    std::string text(const char* member) const {
        auto* label = dynamic_cast<engine::Label*>(card->boundMember(member));
        return label && label->isShown() ? label->string() : "(hidden)";
    }
    // The hint is a tagged child of the section's progress node. The member must exist, since it
    // is used without a check.
    bool nothingYet(const char* member) const {
        return card->boundMember(member)->childByTag(PlayerRoleInfoLayer::kNothingYetTag)->isVisible();
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<PlayerRoleInfoLayer> card;
};

TEST_F(PlayerRoleInfoLayerTest, TheCardAsksForThePlayerAndFillsFromTheStoredDetail) {
    open(kRival);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{114});
    EXPECT_EQ(text("mNameLabelTTF"), "") << "the layout's defaults until the reply";

    reply(rich());
    EXPECT_EQ(text("mNameLabelTTF"), "吕布");
    // His whole figure is the picture that column 7 of his npc row names, not its head number.
    auto* figure = dynamic_cast<engine::Sprite*>(card->boundMember("mSprite"));
    ASSERT_NE(figure, nullptr);
    // Textures are compared, not paths: a second sprite made from the same picture is expected to
    // share its texture.
    EXPECT_EQ(figure->texture(), engine::Sprite::create("avatar/npc/whole/2.png")->texture());
    EXPECT_EQ(text("mLevelLabelTTF"), "(35级)");
    EXPECT_EQ(text("mProfessionNameLabelTTF"), "枪将");
    // The profession has no fixed place: it starts where the level's text ends, so a wider level
    // pushes it to the right.
    auto* level = card->boundMember("mLevelLabelTTF");
    EXPECT_FLOAT_EQ(card->boundMember("mProfessionNameLabelTTF")->position().x,
                    level->position().x + level->contentSize().width);
    EXPECT_EQ(text("mRankLabelTTF"), "11");
    EXPECT_EQ(text("mHomeNameLabelTTF"), "虎牢关");
    EXPECT_EQ(text("mNoAllianceLabelTTF"), "(hidden)");
    EXPECT_TRUE(card->boundMember("mFlagSprite")->isVisible());
    EXPECT_NE(text("mZhanLiLabelTTF"), "0");
    EXPECT_EQ(text("mBeatyNameLabelTTF"), "秦素衣");
    EXPECT_EQ(text("mBeatyProcessLabelTTF"), "(1/7)");
    EXPECT_EQ(text("mSkillNameLabelTTF"), "破军斩");
    EXPECT_EQ(text("mSkillProcessLabelTTF"), "(2/5)") << "he is a spearman: five spear skills in the sample";
    EXPECT_EQ(text("mTechNameLabelTTF"), "亢宿");
    EXPECT_EQ(text("mTechProcessLabelTTF"), "(2/28)");

    // The newest doing first, its age in green; a name that looks like mark-up shows as written.
    ASSERT_EQ(card->activityList()->numberOfCellsInTableView(*card->activityList()), 2);
    EXPECT_EQ(text("mNoActivityLabelTTF"), "(hidden)");
    const std::vector<std::string> shown = driver.texts();
    // A text that isn't found gets the index shown.size(). The first comparison would accept a
    // missing second row, so the check after it is needed to prove that both rows are there.
    const auto at = [&shown](const std::string& text) { return std::ranges::find(shown, text) - shown.begin(); };
    // The reply's second row is listed before its first, and the ASCII brackets around the name
    // come out as full-width ones.
    EXPECT_LT(at("[2天前]结识了美人＜秦素衣＞"), at("[1小时前]在竞技场击败了韩信"));
    EXPECT_LT(at("[1小时前]在竞技场击败了韩信"), static_cast<long>(shown.size()));

    // The radar: the other player's shape clips the colour field.
    ASSERT_EQ(card->roundNode()->children().size(), 2u);
    EXPECT_NE(dynamic_cast<engine::ClippingNode*>(card->roundNode()->children()[0].get()), nullptr);
}

TEST_F(PlayerRoleInfoLayerTest, APlayerWithNothingShowsTheHintsAndARankOfZeroIsNotRanked) {
    open(kRival);
    SCmd114 bare;
    bare.playerId = kRival;
    // Apart from name and level the reply keeps its defaults: no alliance, beauty, skill, tech or
    // doings, and a rank of 0 that must not be printed as a number.
    bare.playerDetailRole = {kRival, 1, "无名", 0, 0, 0, 0, 0, 0, 1, 0};
    reply(bare);
    EXPECT_EQ(text("mRankLabelTTF"), "未上榜");
    EXPECT_EQ(text("mNoAllianceLabelTTF"), "尚未加入联盟");
    EXPECT_FALSE(card->boundMember("mAllianceInfoNode")->isVisible());
    EXPECT_FALSE(card->boundMember("mFlagSprite")->isVisible());
    EXPECT_TRUE(nothingYet("mBeatyProcessNode"));
    EXPECT_TRUE(nothingYet("mSkillProcessNode"));
    EXPECT_TRUE(nothingYet("mTechProcessNode"));
    EXPECT_EQ(text("mNoActivityLabelTTF"), "近来没有什么动静");
    EXPECT_EQ(card->activityList()->numberOfCellsInTableView(*card->activityList()), 0);
}

TEST_F(PlayerRoleInfoLayerTest, AReplyForAnotherPlayerRefillsFromTheCardsOwnEntry) {
    open(kRival);
    SCmd114 other = rich();
    other.playerId = 90001;
    other.playerDetailRole.roleName = "赵云";
    // The foreign reply comes once before and once after the card's own. The first must leave the
    // card blank, the second must leave the name it already shows.
    reply(other);
    EXPECT_EQ(text("mNameLabelTTF"), "") << "no detail of its own player yet";
    reply(rich());
    reply(other);
    EXPECT_EQ(text("mNameLabelTTF"), "吕布");
}

TEST(RadarPoints, AZeroLiesAtTwelveAndEqualValuesGiveTheSameShape) {
    const auto zero = role::radarPoints({});
    // A value of zero still lies 12 from the centre, so a player without attributes keeps a small
    // shape and not a single point.
    for (const engine::Vec2& point : zero) EXPECT_NEAR(std::hypot(point.x, point.y), 12.0, 1e-3);
    // 0.174533 rad is 10 degrees, the angle of the first axis.
    EXPECT_NEAR(std::atan2(zero[0].y, zero[0].x), 0.174533, 1e-5);
    playerAddition a{};
    // Each axis has its own scale: 250000 hp and 80000 hit both reach the radius of 72.
    a.hp = 250000;
    a.hit = 80000;
    const auto full = role::radarPoints(a);
    EXPECT_NEAR(std::hypot(full[0].x, full[0].y), 72.0, 1e-3) << "hit, the first axis";
    EXPECT_NEAR(std::hypot(full[5].x, full[5].y), 72.0, 1e-3) << "hp, the sixth";
}

}  // namespace

// The sample pack as the screens read it: its tables, its constants and its formulas agree with what the callers pass
// and expect.
#include <gtest/gtest.h>

#include "data/tables/CommonTables.h"
#include "data/tables/Database.h"
#include "data/tables/Tables.h"
#include "engine/files/FileUtils.h"
#include "engine/script/LuaHost.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "services/script/FormulaUtils.h"
#include "tests/support/Support.h"

namespace {

/// The pack's tables, configuration and start script, as start-up loads them on a tall screen.
class SamplePack : public testing::Test {
protected:
    void SetUp() override {
        engine::fileUtils().setResourceRoot(test::packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphonehd"});
        engine::fileUtils().setWritablePath((test::scratchDir() / "writable").string() + "/");
        GameConfig& config = GameConfig::sharedGameConfig();
        const auto database = test::scratchDir() / config.getDbName();
        ASSERT_TRUE(tables::installDatabase(test::packDir() / config.getDbName(), database));
        tables::SDb::configure(database, buildSettings().databaseKey);
        config.setStaticRows(
            {.configRow = [](const std::string&) { return Json::Value(Json::objectValue); }, .preloadRobProps = [] {}});
        config.load();
        ASSERT_TRUE(engine::luaHost().runFile("script/src/main.lua"));
    }

    static int constant(const char* key) {
        return std::atoi(GameConfig::sharedGameConfig().constantForKey(key).c_str());
    }
};

TEST_F(SamplePack, SkillEffectsHoldAValueForEveryEffectTheyName) {
    // The skill panel reads effects[id]["value"]; the fight walks the ids.
    const auto& skills = tables::BaseSkill::sharedBaseSkill().getBaseSkill();
    ASSERT_FALSE(skills.empty());
    int named = 0;
    for (const auto& [id, skill] : skills) {
        ASSERT_TRUE(skill.effects.isObject()) << "skill " << id;
        for (const std::string& effect : skill.effects.getMemberNames()) {
            const Json::Value& entry = skill.effects[effect];
            ASSERT_TRUE(entry.isObject()) << "skill " << id << " effect " << effect;
            // A beauty's skill may weaken (a negative amount) or work by a share (a fraction of the kind's effect).
            EXPECT_TRUE(entry["value"].isNumeric()) << "skill " << id << " effect " << effect;
            EXPECT_EQ(tables::BaseEffect::sharedBaseEffect().getBaseEffectById(std::stoul(effect)).effectId,
                      std::stoul(effect));
            ++named;
        }
    }
    EXPECT_GT(named, 0);
}

TEST_F(SamplePack, AllianceHallsAndCountersAreTheirOwn) {
    // The alliance base map compares the halls after the fixed buildings 0 to 4.
    const int halls[] = {constant("ALLIANCE_PINGXIANGE_BUILDER_ID"), constant("ALLIANCE_ZHISHITANG_BUILDER_ID"),
                         constant("ALLIANCE_HUXIAOTANG_BUILDER_ID")};
    for (int hall : halls) EXPECT_GT(hall, 4);
    EXPECT_NE(halls[0], halls[1]);
    EXPECT_NE(halls[0], halls[2]);
    EXPECT_NE(halls[1], halls[2]);
    // The party badge and the party hall read one counter; catches have theirs.
    EXPECT_EQ(constant("ALLIANCE_PATRY_CD_NUM_ID"), 50);
    EXPECT_EQ(constant("BEATY_CATCH_CDNUM_ID"), 24);
}

TEST_F(SamplePack, TheStarPreviewFindsARowOfTheSameKindForEveryStar) {
    // The star panel passes (next star, item level, item id) and stops when no row comes back.
    tables::BaseItem& items = tables::BaseItem::sharedBaseItem();
    const auto all = items.getBaseItem();
    ASSERT_FALSE(all.empty());
    for (const auto& [id, item] : all) {
        for (int star = 1; star <= item.maxStar; ++star) {
            const int next = FormulaUtils::getItemIdByStarLevel(star, item.itemLevel, item.itemId);
            ASSERT_TRUE(items.getBaseItemMap().contains(static_cast<uint16_t>(next))) << id << " star " << star;
            EXPECT_EQ(items.getBaseItemById(static_cast<uint16_t>(next)).itemPart, item.itemPart) << id;
        }
    }
}

TEST_F(SamplePack, FormulasTakeTheArgumentsTheirCallersPass) {
    // A rob takes a share of what is carried that grows with the rate, never more than the load, none at rate 0.
    EXPECT_EQ(FormulaUtils::getRobResource(5000, 0), 0);
    EXPECT_LT(FormulaUtils::getRobResource(5000, 10), FormulaUtils::getRobResource(5000, 30));
    EXPECT_LE(FormulaUtils::getRobResource(5000, 1000), 5000);
    // The part of a load that can't be robbed is a share of the basic amount.
    EXPECT_LE(FormulaUtils::getBiaoBasicPrize(3000, 40), 3000);
    EXPECT_LT(FormulaUtils::getBiaoBasicPrize(3000, 20), FormulaUtils::getBiaoBasicPrize(3000, 40));
    // A caravan's cost and load follow the income row's base; its load follows the running multiple.
    EXPECT_EQ(FormulaUtils::sendBiaoSilver(4000, 50), 2 * FormulaUtils::sendBiaoSilver(2000, 50));
    EXPECT_EQ(FormulaUtils::getBiaoSilver(150, 4000, 1), 2 * FormulaUtils::getBiaoSilver(150, 2000, 1));
    EXPECT_EQ(FormulaUtils::getBiaoSilver(150, 2000, 3), 3 * FormulaUtils::getBiaoSilver(150, 2000, 1));
    EXPECT_EQ(FormulaUtils::getBiaoYueli(150, 400, 1), 2 * FormulaUtils::getBiaoYueli(150, 200, 1));
    EXPECT_EQ(FormulaUtils::getBiaoYueli(150, 200, 2), 2 * FormulaUtils::getBiaoYueli(150, 200, 1));
    // A travel box's silver is at least its amount and grows with the role's level.
    EXPECT_GE(FormulaUtils::countryPrize(1000, 1), 1000);
    EXPECT_LT(FormulaUtils::countryPrize(1000, 10), FormulaUtils::countryPrize(1000, 40));
    // A work lasts its base duration at the hall's base efficiency, and half as long at twice the efficiency.
    const int base = FormulaUtils::getBaseWorkEfficacy();
    EXPECT_EQ(FormulaUtils::workNeedTime(7200, base), 7200);
    EXPECT_EQ(FormulaUtils::workNeedTime(7200, 2 * base), 3600);
    // One dance yields in proportion to the beauty's efficiency; its experience follows the level row's base.
    const int expBase = tables::BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(10).expBase;
    ASSERT_GT(expBase, 0);
    EXPECT_EQ(FormulaUtils::getZhuXingExp(200, expBase), 2 * FormulaUtils::getZhuXingExp(100, expBase));
    EXPECT_EQ(FormulaUtils::getZhuXingExp(100, 2 * expBase), 2 * FormulaUtils::getZhuXingExp(100, expBase));
    EXPECT_EQ(FormulaUtils::getZhuXingSilver(200, 10), 2 * FormulaUtils::getZhuXingSilver(100, 10));
    EXPECT_LT(FormulaUtils::getZhuXingSilver(100, 10), FormulaUtils::getZhuXingSilver(100, 20));
    EXPECT_EQ(FormulaUtils::getZhuXingYueli(200, 10), 2 * FormulaUtils::getZhuXingYueli(100, 10));
    EXPECT_LT(FormulaUtils::getZhuXingYueli(100, 10), FormulaUtils::getZhuXingYueli(100, 20));
}

}  // namespace

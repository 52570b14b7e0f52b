#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "data/tables/Schema.h"
#include "data/tables/Tables.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "tests/support/Support.h"

extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace fs = std::filesystem;
using namespace tables;

namespace {

constexpr const char* kKey = "9586";

/// A keyed database in the scratch folder, made from `sql`, which the tables then read.
fs::path useDatabase(const std::string& sql) {
    const fs::path path = test::scratchDir() / "fixture.data";
    {
        SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        sqlite3_key(db.getHandle(), kKey, 4);
        db.exec(sql);
    }
    SDb::configure(path, kKey);
    return path;
}

/// "CREATE TABLE <table> (<its columns>);", from the schema the records declare.
std::string createTable(std::string_view table) {
    std::string columns;
    for (const auto& known : schema())
        if (known.name == table)
            for (const auto& column : known.columns) columns += (columns.empty() ? "" : ", ") + column.name;
    return fmt::format("CREATE TABLE {} ({});", table, columns);
}

}  // namespace

TEST(Tables, AMissIsReportedOnceAndNeverPassesForARow) {
    useDatabase(
        "CREATE TABLE base_fame (fame_id INTEGER, text1 TEXT);"
        "INSERT INTO base_fame VALUES (1, '初出茅庐'), (2, '小有名气'), (1, '重复的行');");
    BaseFame& fame = BaseFame::sharedBaseFame();
    EXPECT_EQ(fame.getBaseFameById(1).text1, "初出茅庐");
    EXPECT_EQ(fame.getBaseFameMap().size(), 1u) << "a lookup loads only its row";

    const baseFame& missing = fame.getBaseFameById(9);
    EXPECT_TRUE(test::complained("base config: getBaseFameById(uint32_t fame_id)  Error.  fame_id: 9"));
    EXPECT_EQ(missing.fameId, 0);
    EXPECT_EQ(missing.text1, "");
    EXPECT_EQ(&fame.getBaseFameById(9), &missing) << "a second lookup is silent and the same record";

    EXPECT_FALSE(fame.loadedWhole());
    const auto& all = fame.getBaseFame();
    EXPECT_TRUE(fame.loadedWhole());
    EXPECT_EQ(all.size(), 2u) << "the missed key is no row";
    EXPECT_EQ(all.at(1).text1, "初出茅庐") << "the first row of a key wins";
}

TEST(Tables, TheMissingRowHandlerSeesTitleAndText) {
    useDatabase("CREATE TABLE base_cd (cd_id INTEGER, text1 TEXT, value2 INTEGER, value3 INTEGER);");
    std::vector<std::string> shown;
    setMissingRowHandler(
        [&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); });
    BaseCd::sharedBaseCd().getBaseCdById(3000000000u);
    setMissingRowHandler(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"base config|getBaseCdById(uint32_t cd_id)  Error.  cd_id: -1294967296"});
}

TEST(Tables, AMissingTableOrAShortRowIsOneComplaint) {
    useDatabase("CREATE TABLE base_buff (buff_id INTEGER, text1 TEXT);");
    BaseFame::sharedBaseFame().getBaseFameById(1);
    BaseFame::sharedBaseFame().getBaseFameById(2);
    EXPECT_TRUE(test::complained("table base_fame: no such table"));
    EXPECT_TRUE(test::complained("fame_id: 1"));
    EXPECT_TRUE(test::complained("fame_id: 2"));
    EXPECT_TRUE(BaseFame::sharedBaseFame().getBaseFame().empty());
    EXPECT_FALSE(test::complained("no such table")) << "told once";

    BaseBuff::sharedBaseBuff().getBaseBuff();
    EXPECT_TRUE(test::complained("table base_buff: has 2 columns, its record 5"));
}

TEST(Tables, WithoutADatabaseFileEveryLookupMissesAndTheNextStartFindsAnEmptyOne) {
    const fs::path path = test::scratchDir() / "absent.data";
    SDb::configure(path, kKey);
    EXPECT_EQ(BaseTip::sharedBaseTip().getBaseTipById(1).tipText, "");
    EXPECT_TRUE(test::complained("table base_tip: no such table"));
    EXPECT_TRUE(test::complained("getBaseTipById(uint32_t tip_id)  Error.  tip_id: 1"));
    EXPECT_TRUE(fs::exists(path)) << "opened with create";
    EXPECT_FALSE(installDatabase(test::scratchDir() / "none.data", path)) << "an empty file counts as absent";
    EXPECT_TRUE(test::complained("cannot install the static-data database"));
}

TEST(Tables, ColumnsKeepTheirWidthsAndJsonReadsNullWhenEmpty) {
    useDatabase(createTable("base_npc") +
                "INSERT INTO base_npc (npc_id, profession_id, figure_no, name, prize) VALUES (65537, 258, 7, NULL, '');"
                "INSERT INTO base_npc (npc_id, name, prize) VALUES (2, '老者', '{\"p\": {\"1200\": 2}}');");
    const baseNpc& big = BaseNpc::sharedBaseNpc().getBaseNpcById(65537);
    EXPECT_EQ(big.npcId, 1) << "the field keeps the low 16 bits, the cache the whole id";
    EXPECT_EQ(big.professionId, 2);
    EXPECT_EQ(big.name, "");
    EXPECT_TRUE(big.prize.isNull());
    EXPECT_EQ(BaseNpc::sharedBaseNpc().getBaseNpcById(2).prize["p"]["1200"].asInt(), 2);
}

TEST(Tables, VipListsComeFromTheWholeTableAndHighLevelsReadTheTopOne) {
    useDatabase(
        "CREATE TABLE base_vip_fun (vip_fun_id INTEGER, name TEXT, info_tpl TEXT, vip_order INTEGER, vip_value_0 "
        "INTEGER, vip_value_1 INTEGER, vip_value_2 INTEGER, vip_value_3 INTEGER, vip_value_4 INTEGER);"
        "INSERT INTO base_vip_fun VALUES (17, '翻牌', '可翻 %d 张', 2, 1, 1, 0, 5, 6),"
        " (15, '奖励', '提高 %d%%', 1, 0, 10, 20, 30, 50);");
    BaseVipFun& vip = BaseVipFun::sharedBaseVipFun();
    vip.getBaseVipFunById(99);
    EXPECT_TRUE(test::complained("vip_fun_id: 99"));
    const auto& level2 = vip.getBaseVipById(2);
    ASSERT_EQ(level2.size(), 1u);
    EXPECT_EQ(level2[0].info, "提高 20%");
    const auto& level3 = vip.getBaseVipById(3);
    ASSERT_EQ(level3.size(), 2u) << "in privilege order";
    EXPECT_EQ(level3[0].vipFunId, 15);
    EXPECT_EQ(level3[1].info, "可翻 5 张");
    vip.getBaseVipFunById(98);
    EXPECT_TRUE(test::complained("vip_fun_id: 98"));
    EXPECT_EQ(vip.getBaseVipById(3).size(), 2u) << "a later by-id query leaves the lists whole";
    EXPECT_TRUE(vip.getBaseVipById(0).empty());
    EXPECT_EQ(vip.getValueByVipLevel(17, 4), 6);
    EXPECT_EQ(vip.getValueByVipLevel(17, 9), 6);
}

TEST(Tables, TeamTechAndTravelRowsKeepTheirOddCases) {
    useDatabase(
        createTable("base_team_shop") + createTable("base_team_fuben") + createTable("base_tech") +
        createTable("base_youli_country") +
        "INSERT INTO base_team_shop (team_shop_id, price, goods) VALUES (1, '{\"p\": ', '{\"p\":{\"1300\":5}}');"
        "INSERT INTO base_team_fuben (team_fuben_id, name, prize, value6) VALUES (2, '黑风寨', '', 3);"
        "INSERT INTO base_tech (tech_id, value7) VALUES (3, 0.25), (1, 0.5), (2, 0.75);"
        "INSERT INTO base_youli_country VALUES (65547, 4, 9), (12, 4, 8);");
    const baseTeamShop& good = BaseTeamShop::sharedBaseTeamShop().getBaseTeamShopById(1);
    EXPECT_TRUE(good.price["p"].isNull());
    EXPECT_TRUE(test::complained("table base_team_shop: column price is not JSON"));
    EXPECT_EQ(good.goods["p"]["1300"].asInt(), 5) << "a price that doesn't parse leaves the goods whole";
    const baseTeamFuben& dungeon = BaseTeamFuben::sharedBaseTeamFuben().getBaseTeamFubenById(2);
    EXPECT_TRUE(dungeon.prize.isNull());
    EXPECT_EQ(dungeon.value6, 3);

    BaseTech& techs = BaseTech::sharedBaseTech();
    EXPECT_EQ(techs.getBaseTechMap().size(), 3u) << "the techs are read whole when the table is made";
    EXPECT_FLOAT_EQ(techs.getBaseTechById(2).value7, 0.75f);
    using Ids = std::vector<uint8_t>;
    for (const auto& [upTo, open] : {std::pair{0, Ids{}}, {2, Ids{1, 2}}, {9, Ids{1, 2, 3}}})
        EXPECT_EQ(techs.getTechIdOpenRowById(uint8_t(upTo)), open) << int(upTo);

    BaseYouliCountry& stops = BaseYouliCountry::sharedBaseYouliCountry();
    const baseYouliCountry& far = stops.getBaseYouliCountryById(65547);
    EXPECT_EQ(far.countryId, 4) << "the query asks for the whole id";
    EXPECT_EQ(far.value2, 9);
    EXPECT_TRUE(stops.getBaseYouliCountryMap().contains(11)) << "the cache keeps its low 16 bits";
    EXPECT_TRUE(stops.getBaseYouliCountryMapMap().empty()) << "a single stop doesn't number the stops";
    stops.getBaseYouliCountry();
    EXPECT_EQ(stops.getBaseYouliCountryMapMap().at(4), (std::map<uint16_t, uint16_t>{{11, 1}, {12, 2}}));
}

TEST(Tables, AMissingSkillShowsTheBoxEachTimeAndReadsAsDefault) {
    useDatabase(
        "CREATE TABLE base_skill (skill_id INTEGER, icon_no INTEGER, name TEXT, text3 TEXT, value4 INTEGER,"
        " profession_id INTEGER, value6, text7, value8, need_level, max_level, value11, description, effect_text,"
        " value14, value15, upgrade_base, effects, trigger_rate_base);"
        "INSERT INTO base_skill (skill_id, name, profession_id, effects) VALUES (5, '横扫', 1, '{\"3\": {\"value\": "
        "8}}'),"
        " (5, '重复', 2, ''), (6, '连刺', 1, '');");
    BaseSkill& skills = BaseSkill::sharedBaseSkill();
    EXPECT_EQ(skills.getBaseSkillById(404).skillId, 0);
    EXPECT_EQ(skills.getBaseSkillById(404).name, "");
    EXPECT_TRUE(test::complained("getBaseSkillById(uint32_t skill_id)  Error.  skill_id: 404"));
    EXPECT_EQ(skills.getSkillProfessionMapById(1).size(), 2u);
    EXPECT_EQ(skills.getSkillProfessionMapById(2).at(5).name, "重复") << "each profession keeps its own row";
    EXPECT_EQ(skills.getBaseSkillById(5).name, "横扫");
    EXPECT_TRUE(skills.getSkillProfessionMapById(3).empty());
}

TEST(Tables, VariantsOfTheCache) {
    useDatabase(
        "CREATE TABLE base_item_strengthen (item_level INTEGER, strengthen_cost TEXT);"
        "INSERT INTO base_item_strengthen VALUES (1, '[1]'), (1, '[2]');"
        "CREATE TABLE base_honor (honor_id, honor_name, need_level, need_prestige, addition, salary);"
        "INSERT INTO base_honor VALUES (36, '丞相', 80, 9000, '', '{\"m\": 5}');"
        "CREATE TABLE base_youli_country (youli_country_id, country_id, value2);"
        "INSERT INTO base_youli_country VALUES (20, 2, 0), (11, 2, 0), (15, 3, 0), (12, 2, 0);"
        "CREATE TABLE base_menu (menu_id, name, pre_id, menu_order, text4, icon, text6, text7, text8, value9);"
        "INSERT INTO base_menu VALUES (3, '丙', 1, 1, '', '', '', '', '', 0), (1, '甲', 1, 2, '', '', '', '', '', 0),"
        " (2, '乙', 1, 1, '', '', '', '', '', 0), (4, '丁', 2, 1, '', '', '', '', '', 0);");
    EXPECT_EQ(BaseItemStrengthen::sharedBaseItemStrengthen().getBaseItemStrengthenById(1).strengthenCost[0].asInt(), 2)
        << "a later row replaces";

    const baseHonor& beyond = BaseHonor::sharedBaseHonor().getBaseHonorById(40);
    EXPECT_EQ(beyond.honorId, 36);
    EXPECT_EQ(beyond.honorName, "丞相");
    EXPECT_FALSE(BaseHonor::sharedBaseHonor().getBaseHonorMap().contains(40));

    BaseYouliCountry& stops = BaseYouliCountry::sharedBaseYouliCountry();
    stops.getBaseYouliCountry();
    using Positions = std::map<uint16_t, uint16_t>;
    EXPECT_EQ(stops.getBaseYouliCountryMapMap().at(2), (Positions{{11, 1}, {12, 2}, {20, 3}}));
    EXPECT_EQ(stops.getBaseYouliCountryMapMap().at(3), (Positions{{15, 1}}));

    BaseMenu& menus = BaseMenu::sharedBaseMenu();
    menus.getBaseMenu();
    const auto group = menus.getBaseMenuByPreId(1);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group.at(1).menuId, 2u) << "the smaller menu id wins a shared order";
    EXPECT_EQ(group.at(2).menuId, 1u);
}

TEST(Tables, BlankItemsAreNotCachedUnderTheirKey) {
    useDatabase(
        "CREATE TABLE base_item (item_id);"
        "CREATE TABLE base_map_item (map_item_id, map_id, item_id, position, text4);"
        "INSERT INTO base_map_item VALUES (1, 7, 300, 2, ''), (2, 7, 301, 2, '');");
    BaseItem::sharedBaseItem().getBaseItemById(5);
    BaseItem::sharedBaseItem().getBaseItemById(5);
    EXPECT_TRUE(test::complained("table base_item: has 1 columns, its record 29"));
    EXPECT_TRUE(test::complained("item_id: 5"));
    EXPECT_FALSE(BaseItem::sharedBaseItem().getBaseItemMap().contains(5));

    BaseMapItem& items = BaseMapItem::sharedBaseMapItem();
    EXPECT_EQ(items.getBaseMapItemByMapId(7).at(2), 301);
    EXPECT_TRUE(items.getBaseMapItemByMapId(8).empty());
}

TEST(TablesDatabase, TheSamplePackIsEncryptedAndEveryTableLoads) {
    const fs::path packaged = test::packDir() / GameConfig::sharedGameConfig().getDbName();
    ASSERT_TRUE(fs::exists(packaged));
    {
        SQLite::Database plain(packaged.string(), SQLite::OPEN_READONLY);
        EXPECT_THROW(plain.exec("SELECT count(*) FROM sqlite_master"), SQLite::Exception);
    }
    {
        SQLite::Database wrong(packaged.string(), SQLite::OPEN_READONLY);
        sqlite3_key(wrong.getHandle(), "0000", 4);
        EXPECT_THROW(wrong.exec("SELECT count(*) FROM sqlite_master"), SQLite::Exception);
    }
    const fs::path installed = test::scratchDir() / GameConfig::sharedGameConfig().getDbName();
    ASSERT_TRUE(installDatabase(packaged, installed));
    SDb::configure(installed, buildSettings().databaseKey);
    EXPECT_EQ(schema().size(), 84u);
    for (const TableSchema& table : schema())
        EXPECT_TRUE(detail::selectRows(table.name, "", "", int(table.columns.size()), [](SQLite::Statement&) {}))
            << table.name;

    EXPECT_EQ(BaseNpc::sharedBaseNpc().getBaseNpcById(1).name, "沈清远");
    EXPECT_EQ(BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(2).levelExp, 400);
    EXPECT_FLOAT_EQ(BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(2).value14, 0.1f);
    EXPECT_EQ(BaseTip::sharedBaseTip().buildBaseTipById(1, "阿青", 12).tipText, "确定要删除好友 阿青 (12级) 吗?");
    EXPECT_EQ(BaseProp::sharedBaseProp().getBasePropIdByTypeId(80), (std::vector<uint16_t>{2001, 2002}));
    EXPECT_EQ(BaseVipFun::sharedBaseVipFun().getBaseVipById(4).size(), 4u);  // with the alliance party
    EXPECT_EQ(BaseMission::sharedBaseMission().getMissionSectionIdRow(), (std::vector<uint16_t>{1110, 1111}));
    EXPECT_EQ(BaseMission::sharedBaseMission().getMissionOfSectionMap().at(3), 2u);
    EXPECT_EQ(BaseItem::sharedBaseItem().getBaseItemById(101).itemName, "青锋剑");
    EXPECT_EQ(BaseTeamFuben::sharedBaseTeamFuben().getBaseTeamFubenById(3).value6, 4);
    EXPECT_FLOAT_EQ(BaseTech::sharedBaseTech().getBaseTechById(1).value7, 0.8f);
    EXPECT_EQ(BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountryById(1).value2, 2);
    const baseYouliEvent& event = BaseYouliEvent::sharedBaseYouliEvent().getBaseYouliEventById(1);
    EXPECT_EQ(event.text2, "拾金");
    EXPECT_EQ(event.value3, 1);
    EXPECT_EQ(BaseYouliPrize::sharedBaseYouliPrize().getBaseYouliPrizeById(1).text1, "燕国宝箱");
}

TEST(TablesDatabase, TheTipBuilderKeepsTheRowsTextAroundEachValueAsWritten) {
    const fs::path installed = test::scratchDir() / GameConfig::sharedGameConfig().getDbName();
    ASSERT_TRUE(installDatabase(test::packDir() / GameConfig::sharedGameConfig().getDbName(), installed));
    SDb::configure(installed, buildSettings().databaseKey);
    BaseTip& tips = BaseTip::sharedBaseTip();
    struct Case {
        baseTip built;
        const char* shown;
    };
    for (const Case& c : {
             Case{tips.buildBaseTipById(59, 5000), "发布这个悬赏任务要花费 5000 银两, 确定发布吗?"},
             Case{tips.buildBaseTipById(59, -1), "发布这个悬赏任务要花费 -1 银两, 确定发布吗?"},
             Case{tips.buildBaseTipById(18, "山 寨", 5), "需先完成任务「山 寨」,并且人物达到 5 级"},
             Case{tips.buildBaseTipById(75, "卧龙岗"), "确定向<font color=\"yellow\">卧龙岗</font>发起约战吗?"},
             Case{tips.buildBaseTipById(59), "发布这个悬赏任务要花费  银两, 确定发布吗?"},
         })
        EXPECT_EQ(c.built.tipText, c.shown);
    EXPECT_EQ(tips.getBaseTipById(59).tipText, "发布这个悬赏任务要花费 %d 银两, 确定发布吗?") << "the cached row stays";
}

TEST(TablesDatabase, TheSamplePackHoldsWhatEntryHomeAndTheFirstChapterRead) {
    const fs::path installed = test::scratchDir() / GameConfig::sharedGameConfig().getDbName();
    ASSERT_TRUE(installDatabase(test::packDir() / GameConfig::sharedGameConfig().getDbName(), installed));
    SDb::configure(installed, buildSettings().databaseKey);

    for (uint32_t profession = 1; profession <= 3; ++profession) {
        EXPECT_NE(BaseRoleProfession::sharedBaseRoleProfession().getBaseRoleProfessionById(profession).name, "");
        EXPECT_EQ(BaseNpc::sharedBaseNpc().getBaseNpcById(profession).professionId, profession);
    }
    for (uint32_t level = 0; level <= 4; ++level)
        EXPECT_EQ(BaseVipLevel::sharedBaseVipLevel().getBaseVipLevelById(level).vipLevel, level);
    EXPECT_EQ(BaseTip::sharedBaseTip().buildBaseTipById(18, "夜探黑风寨", 5).tipText,
              "需先完成任务「夜探黑风寨」,并且人物达到 5 级");

    const Json::Value& buffs = BaseConfig::sharedBaseConfig().getBaseConfigByKey("buff_prop").configValue;
    ASSERT_TRUE(buffs["1"].isArray());
    const baseProp& buffProp = BaseProp::sharedBaseProp().getBasePropById(buffs["1"][0].asUInt());
    EXPECT_EQ(BaseBuff::sharedBaseBuff().getBaseBuffById(buffProp.propConfig["buff_id"].asUInt()).buffId, 1);

    const Json::Value& days = BaseActivity::sharedBaseActivity().getBaseActivityById(126).params;
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days["7"][0]["g"].asInt(), 100);
    EXPECT_TRUE(days["7"][1].isString());
    EXPECT_FALSE(BaseOnlinePrize::sharedBaseOnlinePrize().getBaseOnlinePrizeById(1).prize.empty());

    BaseMap& maps = BaseMap::sharedBaseMap();
    EXPECT_EQ(maps.getSectionIdRowByChapterId(1), (std::vector<uint16_t>{1110, 1111}));
    // The walk takes the first map above the level too.
    EXPECT_EQ(maps.getEliteIdRow(10, 4), (std::vector<uint16_t>{5001, 5002, 5003, 5004}));
    EXPECT_EQ(maps.getBaseMapById(5001).bossNpcId, 1004);
    EXPECT_EQ(BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(1111).at(5), 1004);
    const baseMission opener = BaseMission::sharedBaseMission().getBaseMissionByMapIdOpenOther(5001);
    EXPECT_EQ(opener.missionId, 3u);
    EXPECT_EQ(opener.eliteTipNumber, 5);
    EXPECT_EQ(BaseMissionStep::sharedBaseMissionStep().getBaseMissionStepById(2).mapId, 1110);
    EXPECT_EQ(BaseMissionTalk::sharedBaseMissionTalk().getBaseMissionTalkById(2).size(), 2u);
    const baseMissionStory& story =
        BaseMissionStory::sharedBaseMissionStory().getBaseMissionStoryById(1110, 2, 1001, 1);
    EXPECT_EQ(
        BaseMissionStoryStep::sharedBaseMissionStoryStep().getBaseMissionStoryStepById(story.missionStoryId).size(),
        2u);
}

TEST(TablesDatabase, InstallingReplacesAnEmptyOrAbsentCopyOnly) {
    const fs::path packaged = test::writeFile("pack/yav.data", "whole");
    const fs::path target = test::scratchDir() / "home" / "yav.data";
    EXPECT_TRUE(installDatabase(packaged, target));
    EXPECT_EQ(fs::file_size(target), 5u);

    test::writeFile("home/yav.data", "");
    EXPECT_TRUE(installDatabase(packaged, target)) << "an empty copy counts as absent";
    EXPECT_EQ(fs::file_size(target), 5u);

    test::writeFile("home/yav.data", "kept");
    EXPECT_TRUE(installDatabase(packaged, target));
    EXPECT_EQ(fs::file_size(target), 4u);

    const fs::path other = test::scratchDir() / "other" / "yav.data";
    EXPECT_FALSE(installDatabase(test::scratchDir() / "absent.data", other));
    EXPECT_TRUE(test::complained("cannot install the static-data database"));
    EXPECT_FALSE(fs::exists(other));
    EXPECT_FALSE(fs::exists(other.string() + ".part")) << "no half copy is left";
}

TEST(Tables, GroupedCachesKeepTheLastRowAndReportAMissingGroupOnce) {
    useDatabase(
        "CREATE TABLE base_mission_story_step (mission_story_step_id, mission_story_id, step_no, text3, value4, npc_id,"
        " speaker_type, talk_text);"
        "INSERT INTO base_mission_story_step VALUES (1, 7, 1, '', 0, 3, 2, '来者何人?'), (2, 7, 2, '', 0, 0, 0, "
        "'在下路过。'),"
        " (3, 7, 1, '', 0, 3, 2, '站住!'), (4, 8, 1, '', 0, 0, 4, '夜色渐深。');"
        "CREATE TABLE base_tech_level (tech_level_id, tech_id, level, text3, text4, need_level, text6, cost, addition,"
        " pos_x, pos_y);");
    BaseMissionStoryStep& steps = BaseMissionStoryStep::sharedBaseMissionStoryStep();
    const auto& story = steps.getBaseMissionStoryStepById(7);
    ASSERT_EQ(story.size(), 2u);
    EXPECT_EQ(story.at(1).talkText, "站住!") << "a later row replaces";
    EXPECT_FALSE(steps.getBaseMissionStoryStepMap().contains(8)) << "a lookup loads only its group";

    EXPECT_TRUE(steps.getBaseMissionStoryStepById(9).empty());
    EXPECT_TRUE(
        test::complained("getBaseMissionStoryStepById(uint16_t mission_story_id)  Error.  mission_story_id: 9"));
    EXPECT_TRUE(steps.getBaseMissionStoryStepById(9).empty()) << "and silent the second time";
    EXPECT_EQ(steps.getBaseMissionStoryStep().size(), 2u) << "the missing group is no group";

    EXPECT_TRUE(BaseTechLevel::sharedBaseTechLevel().getBaseTechLevelByTechId(3).empty()) << "silently";
}

TEST(Tables, AProbeForARowIsSilentAndALaterLookupStillReportsIt) {
    useDatabase(
        std::string("CREATE TABLE base_fame (fame_id INTEGER, text1 TEXT);"
                    "INSERT INTO base_fame VALUES (1, '初出茅庐'), (2, '小有名气');") +
        "CREATE TABLE base_mission_story_step (mission_story_step_id, mission_story_id, step_no, text3, value4, npc_id,"
        " speaker_type, talk_text);"
        "INSERT INTO base_mission_story_step VALUES (1, 7, 1, '', 0, 3, 2, '来者何人?');" +
        createTable("base_config"));
    BaseFame& fame = BaseFame::sharedBaseFame();
    EXPECT_TRUE(fame.hasRow(2));
    EXPECT_EQ(fame.getBaseFameMap().size(), 1u) << "the probe loads only its row";
    EXPECT_FALSE(fame.hasRow(9));
    EXPECT_FALSE(fame.hasRow(9));
    EXPECT_FALSE(test::complained("fame_id: 9")) << "a probe is silent";
    EXPECT_EQ(fame.getBaseFameById(9).fameId, 0);
    EXPECT_TRUE(test::complained("getBaseFameById(uint32_t fame_id)  Error.  fame_id: 9"));
    EXPECT_FALSE(fame.hasRow(9)) << "a reported miss is still no row";
    EXPECT_EQ(fame.getBaseFame().size(), 2u);
    EXPECT_TRUE(fame.hasRow(1));

    // A table keyed by text, and a grouped table.
    EXPECT_FALSE(BaseConfig::sharedBaseConfig().hasRow("ABSENT_KEY"));
    BaseMissionStoryStep& steps = BaseMissionStoryStep::sharedBaseMissionStoryStep();
    EXPECT_TRUE(steps.hasGroup(7));
    EXPECT_FALSE(steps.hasGroup(9));
    EXPECT_FALSE(test::complained("mission_story_id: 9"));
}

TEST(Tables, RankPrizesReadTheWholeTableAfterASingleLookup) {
    useDatabase(createTable("base_alliance_score_prize") + createTable("base_prop") +
                "INSERT INTO base_alliance_score_prize VALUES (1, 1, 3, '{\"p\": {\"2001\": 5}}'),"
                " (2, 4, 10, '{\"p\": {\"2001\": 2}}'), (3, 8, 20, '{\"p\": {\"2001\": 1}}');"
                "INSERT INTO base_prop (prop_id, name) VALUES (2001, '令牌');");
    BaseAllianceScorePrize& prizes = BaseAllianceScorePrize::sharedBaseAllianceScorePrize();
    EXPECT_EQ(prizes.getBaseAllianceScorePrizeById(1).rankTo, 3) << "the cache now holds one row";
    EXPECT_EQ(prizes.getPropWithRankId(9), "令牌 * 2") << "the first row in key order";
    EXPECT_EQ(prizes.getNumStringWithRankId(9), "1") << "the last row in key order";
    EXPECT_EQ(prizes.getPropWithRankId(30), "");
    EXPECT_EQ(prizes.getNumStringWithRankId(30), "");
}

TEST(Tables, GemPartsAreListedOnceHoweverOftenTheTableIsRead) {
    useDatabase(createTable("base_diamond_use") +
                "INSERT INTO base_diamond_use VALUES (1, 2001, 1), (2, 2001, 3), (3, 2002, 2), (4, 65537, 4);");
    BaseDiamondUse& uses = BaseDiamondUse::sharedBaseDiamondUse();
    EXPECT_EQ(uses.getBaseDiamondUseMapById(2001), (std::vector<uint8_t>{1, 3}));
    EXPECT_TRUE(uses.getBaseDiamondUseMapById(9).empty());
    uses.getBaseDiamondUse();
    const auto& all = uses.getBaseDiamondUse();
    using Parts = std::vector<uint8_t>;
    EXPECT_EQ(all, (BaseDiamondUse::Map{{1, Parts{4}}, {9, Parts{}}, {2001, Parts{1, 3}}, {2002, Parts{2}}}));
}

TEST(Tables, JsonOfAnotherShapeReadsAsNothingInsteadOfThrowing) {
    useDatabase(createTable("base_alliance_score_prize") + createTable("base_prop") + createTable("base_beauty") +
                "INSERT INTO base_alliance_score_prize VALUES (1, 1, 5, '[]'), (2, 6, 9, '{\"p\": {\"2001\": \"3\"}}'),"
                " (3, 10, 12, '{\"p\": {\"2001\": -1}}'), (4, 13, 15, '{\"p\": {\"2001\": 2.5}}');"
                "INSERT INTO base_prop (prop_id, name) VALUES (2001, '令牌');"
                "INSERT INTO base_beauty (beauty_id, max_level, addition) VALUES (1, 10, '[]'),"
                " (2, 2, '{\"1\": {\"hp\": 3, \"attack\": \"5\", \"defence\": -2, \"speed\": 1e12}}');");
    BaseAllianceScorePrize& prizes = BaseAllianceScorePrize::sharedBaseAllianceScorePrize();
    const std::tuple<uint32_t, std::string, std::string> ranks[] = {
        {3, "", ""},            // an empty prize written as an array
        {7, "令牌 * 0", "0"},   // a count written as text
        {11, "令牌 * 0", "0"},  // a negative count
        {14, "令牌 * 2", "2"},  // a fraction is cut
    };
    for (const auto& [rank, prop, count] : ranks) {
        EXPECT_EQ(prizes.getPropWithRankId(rank), prop) << rank;
        EXPECT_EQ(prizes.getNumStringWithRankId(rank), count) << rank;
    }

    BaseBeauty& beauties = BaseBeauty::sharedBaseBeauty();
    EXPECT_TRUE(beauties.getBaseBeautyAddition(1, 5).empty());
    EXPECT_EQ(beauties.getBaseBeautyAddition(2, 1), (std::map<std::string, uint32_t>{{"hp", 2}}));
}

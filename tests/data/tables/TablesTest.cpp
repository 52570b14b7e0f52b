/*
 * Checks the table classes, and the database code under them, by reading known rows back through
 * the shared accessors. A test that reads rows first points the tables at its file, either a small
 * keyed database built from SQL or an installed copy of the sample pack, and then looks rows up.
 * The accessors cache what they load, so the order of calls inside a test matters: an earlier
 * lookup decides what a later map size, loaded flag or complaint shows. A complaint counts as read
 * once test::complained has found it, so a later check for the same text asks whether it was
 * raised again.
 */
#include <functional>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "data/tables/Schema.h"
#include "data/tables/Tables.h"
#include "engine/alert/Alert.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "tests/data/tables/TableFixture.h"
#include "tests/support/Support.h"

namespace fs = std::filesystem;
using namespace tables;
using test::createTable;
using test::useDatabase;

namespace {

// The key useDatabase encrypts with. A connection opened by hand must give the same four bytes
// through sqlite3_key before its first statement, or it can't read the file.
constexpr const char* kKey = test::kTableKey;

}  // namespace

// Key 1 stands in the table twice and key 9 not at all, so one small table covers the hit, the
// miss and the whole read. The single lookups have to come first, as a whole read fills the cache
// that the size check counts.
TEST(Tables, AMissIsReportedOnceAndNeverPassesForARow) {
    useDatabase(
        "CREATE TABLE base_fame (fame_id INTEGER, text1 TEXT);"
        "INSERT INTO base_fame VALUES (1, '初出茅庐'), (2, '小有名气'), (1, '重复的行');");
    BaseFame& fame = BaseFame::sharedBaseFame();
    EXPECT_EQ(fame.getBaseFameById(1).text1, "初出茅庐");
    EXPECT_EQ(fame.getBaseFameMap().size(), 1u) << "a lookup loads only its row";

    // Held by reference because its address is compared below: a miss hands out one lasting
    // default record, and asking again must give that same object.
    const baseFame& missing = fame.getBaseFameById(9);
    EXPECT_TRUE(test::complained("base config: getBaseFameById(uint32_t fame_id)  Error.  fame_id: 9"));
    EXPECT_EQ(missing.fameId, 0);
    EXPECT_EQ(missing.text1, "");
    EXPECT_EQ(&fame.getBaseFameById(9), &missing) << "a second lookup is silent and the same record";

    // Two by-id lookups, one hit and one miss, don't make the cache count as whole; the read of
    // the full table on the next line does.
    EXPECT_FALSE(fame.loadedWhole());
    const auto& all = fame.getBaseFame();
    EXPECT_TRUE(fame.loadedWhole());
    // Three rows with the keys 1, 2 and 1 make two entries. Key 9 was asked for and missed before
    // this read, and it must not show up as a third.
    EXPECT_EQ(all.size(), 2u) << "the missed key is no row";
    EXPECT_EQ(all.at(1).text1, "初出茅庐") << "the first row of a key wins";
}

// The handler takes the place of the usual report, and the table is left empty so that the lookup
// has to miss.
TEST(Tables, TheMissingRowHandlerSeesTitleAndText) {
    useDatabase("CREATE TABLE base_cd (cd_id INTEGER, text1 TEXT, value2 INTEGER, value3 INTEGER);");
    std::vector<std::string> shown;
    // The lambda holds shown by reference, so the handler must be taken away again before this
    // test returns and the vector is gone.
    setMissingRowHandler(
        [&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); });
    BaseCd::sharedBaseCd().getBaseCdById(3000000000u);
    setMissingRowHandler(nullptr);
    // The key is unsigned in the call but printed as a signed 32-bit number: 3000000000 -
    // 4294967296 = -1294967296.
    EXPECT_EQ(shown, std::vector<std::string>{"base config|getBaseCdById(uint32_t cd_id)  Error.  cd_id: -1294967296"});
}

// The database has no base_fame at all, and a base_buff with two of its five columns. The first is
// a fault of the table, told one time, while each missed key still gets its own complaint.
TEST(Tables, AMissingTableOrAShortRowIsOneComplaint) {
    useDatabase("CREATE TABLE base_buff (buff_id INTEGER, text1 TEXT);");
    BaseFame::sharedBaseFame().getBaseFameById(1);
    BaseFame::sharedBaseFame().getBaseFameById(2);
    EXPECT_TRUE(test::complained("table base_fame: no such table"));
    EXPECT_TRUE(test::complained("fame_id: 1"));
    EXPECT_TRUE(test::complained("fame_id: 2"));
    // Reading the whole of a missing table gives an empty map rather than an exception, and the
    // next check shows that it doesn't repeat the complaint about the table.
    EXPECT_TRUE(BaseFame::sharedBaseFame().getBaseFame().empty());
    EXPECT_FALSE(test::complained("no such table")) << "told once";

    BaseBuff::sharedBaseBuff().getBaseBuff();
    // The row's column count is held against the record's: buff_id and text1 make 2, where the
    // record declares 5.
    EXPECT_TRUE(test::complained("table base_buff: has 2 columns, its record 5"));
}

// Nothing creates the file beforehand. The first lookup opens it with the create flag and so
// leaves an empty file behind, which a later install must not take for a database that is already
// in place.
TEST(Tables, WithoutADatabaseFileEveryLookupMissesAndTheNextStartFindsAnEmptyOne) {
    const fs::path path = test::scratchDir() / "absent.data";
    SDb::configure(path, kKey);
    EXPECT_EQ(BaseTip::sharedBaseTip().getBaseTipById(1).tipText, "");
    EXPECT_TRUE(test::complained("table base_tip: no such table"));
    EXPECT_TRUE(test::complained("getBaseTipById(uint32_t tip_id)  Error.  tip_id: 1"));
    EXPECT_TRUE(fs::exists(path)) << "opened with create";
    // The source is absent too, so success here could only mean that the empty file had been
    // accepted as an installed copy.
    EXPECT_FALSE(installDatabase(test::scratchDir() / "none.data", path)) << "an empty file counts as absent";
    EXPECT_TRUE(test::complained("cannot install the static-data database"));
}

TEST(Tables, ColumnsKeepTheirWidthsAndJsonReadsNullWhenEmpty) {
    // createTable names the columns but gives them no types, so SQLite keeps each value as the
    // INSERT wrote it. Columns left out of an INSERT are NULL.
    useDatabase(createTable("base_npc") +
                "INSERT INTO base_npc (npc_id, profession_id, figure_no, name, prize) VALUES (65537, 258, 7, NULL, '');"
                "INSERT INTO base_npc (npc_id, name, prize) VALUES (2, '老者', '{\"p\": {\"1200\": 2}}');");
    const baseNpc& big = BaseNpc::sharedBaseNpc().getBaseNpcById(65537);
    // npc_id is two bytes wide in the record: 65537 = 65536 + 1, which leaves 1. The lookup still
    // finds the row because it is cached under the id that was asked for.
    EXPECT_EQ(big.npcId, 1) << "the field keeps the low 16 bits, the cache the whole id";
    // One byte wide: 258 = 256 + 2 leaves 2.
    EXPECT_EQ(big.professionId, 2);
    // A NULL text column reads as an empty string.
    EXPECT_EQ(big.name, "");
    EXPECT_TRUE(big.prize.isNull());
    EXPECT_EQ(BaseNpc::sharedBaseNpc().getBaseNpcById(2).prize["p"]["1200"].asInt(), 2);
}

// Privilege 17 is inserted before 15 and has the value 0 at level 2, so the lists show both their
// ordering and which rows they leave out.
TEST(Tables, VipListsComeFromTheWholeTableAndHighLevelsReadTheTopOne) {
    useDatabase(
        "CREATE TABLE base_vip_fun (vip_fun_id INTEGER, name TEXT, info_tpl TEXT, vip_order INTEGER, vip_value_0 "
        "INTEGER, vip_value_1 INTEGER, vip_value_2 INTEGER, vip_value_3 INTEGER, vip_value_4 INTEGER);"
        "INSERT INTO base_vip_fun VALUES (17, '翻牌', '可翻 %d 张', 2, 1, 1, 0, 5, 6),"
        " (15, '奖励', '提高 %d%%', 1, 0, 10, 20, 30, 50);");
    BaseVipFun& vip = BaseVipFun::sharedBaseVipFun();
    // A missed single lookup comes first on purpose: the level lists must then still be built from
    // the whole table, not from what the cache happens to hold.
    vip.getBaseVipFunById(99);
    EXPECT_TRUE(test::complained("vip_fun_id: 99"));
    const auto& level2 = vip.getBaseVipById(2);
    // At level 2 row 17 has the value 0 and is left out. Row 15 has 20, which fills its template,
    // and the doubled percent sign becomes one.
    ASSERT_EQ(level2.size(), 1u);
    EXPECT_EQ(level2[0].info, "提高 20%");
    const auto& level3 = vip.getBaseVipById(3);
    // Level 3 gives row 15 the value 30 and row 17 the value 5, so both are listed, and 15 comes
    // first although 17 was inserted first.
    ASSERT_EQ(level3.size(), 2u) << "in privilege order";
    EXPECT_EQ(level3[0].vipFunId, 15);
    EXPECT_EQ(level3[1].info, "可翻 5 张");
    vip.getBaseVipFunById(98);
    EXPECT_TRUE(test::complained("vip_fun_id: 98"));
    EXPECT_EQ(vip.getBaseVipById(3).size(), 2u) << "a later by-id query leaves the lists whole";
    // Row 17 has a 1 in its level 0 column, yet level 0 lists no privileges.
    EXPECT_TRUE(vip.getBaseVipById(0).empty());
    EXPECT_EQ(vip.getValueByVipLevel(17, 4), 6);
    // Levels above the last column, 4, read that column: 9 gives the same 6 as level 4 does.
    EXPECT_EQ(vip.getValueByVipLevel(17, 9), 6);
}

// Covers JSON that breaks off, an empty JSON column before a number, techs read when their table
// is made, and stops whose ids are wider than the cache key.
TEST(Tables, TeamTechAndTravelRowsKeepTheirOddCases) {
    useDatabase(
        createTable("base_team_shop") + createTable("base_team_fuben") + createTable("base_tech") +
        createTable("base_youli_country") +
        "INSERT INTO base_team_shop (team_shop_id, price, goods) VALUES (1, '{\"p\": ', '{\"p\":{\"1300\":5}}');"
        "INSERT INTO base_team_fuben (team_fuben_id, name, prize, value6) VALUES (2, '黑风寨', '', 3);"
        "INSERT INTO base_tech (tech_id, value7) VALUES (3, 0.25), (1, 0.5), (2, 0.75);"
        "INSERT INTO base_youli_country VALUES (65547, 4, 9), (12, 4, 8);");
    // A const reference, so indexing price with "p" below reads a null value and can't add a
    // member to the record.
    const baseTeamShop& good = BaseTeamShop::sharedBaseTeamShop().getBaseTeamShopById(1);
    EXPECT_TRUE(good.price["p"].isNull());
    EXPECT_TRUE(test::complained("table base_team_shop: column price is not JSON"));
    EXPECT_EQ(good.goods["p"]["1300"].asInt(), 5) << "a price that doesn't parse leaves the goods whole";
    const baseTeamFuben& dungeon = BaseTeamFuben::sharedBaseTeamFuben().getBaseTeamFubenById(2);
    EXPECT_TRUE(dungeon.prize.isNull());
    // The number must arrive even though the prize in the same row is empty and reads as null.
    EXPECT_EQ(dungeon.value6, 3);

    BaseTech& techs = BaseTech::sharedBaseTech();
    EXPECT_EQ(techs.getBaseTechMap().size(), 3u) << "the techs are read whole when the table is made";
    EXPECT_FLOAT_EQ(techs.getBaseTechById(2).value7, 0.75f);
    using Ids = std::vector<uint8_t>;
    // The rows go in as 3, 1, 2 and the ids come back rising. An id is listed when it is at most
    // the argument: 0 gives none, 2 gives 1 and 2, and 9 gives all three.
    for (const auto& [upTo, open] : {std::pair{0, Ids{}}, {2, Ids{1, 2}}, {9, Ids{1, 2, 3}}})
        EXPECT_EQ(techs.getTechIdOpenRowById(uint8_t(upTo)), open) << int(upTo);

    BaseYouliCountry& stops = BaseYouliCountry::sharedBaseYouliCountry();
    // 65547 = 65536 + 11. The query uses the full number, while the cache files the row under 11,
    // which is why the map is asked for 11 below.
    const baseYouliCountry& far = stops.getBaseYouliCountryById(65547);
    EXPECT_EQ(far.countryId, 4) << "the query asks for the whole id";
    EXPECT_EQ(far.value2, 9);
    EXPECT_TRUE(stops.getBaseYouliCountryMap().contains(11)) << "the cache keeps its low 16 bits";
    // Positions depend on all stops of a country, so they are worked out by the whole read and not
    // by a single lookup.
    EXPECT_TRUE(stops.getBaseYouliCountryMapMap().empty()) << "a single stop doesn't number the stops";
    stops.getBaseYouliCountry();
    // Both stops belong to country 4 and are numbered from 1 in rising key order, with the wide id
    // again counted as 11.
    EXPECT_EQ(stops.getBaseYouliCountryMapMap().at(4), (std::map<uint16_t, uint16_t>{{11, 1}, {12, 2}}));
}

// Unlike the fame table above, a missing skill complains at each lookup, because the miss isn't
// stored. Skill 5 appears under professions 1 and 2 to tell the cache by id from the cache by
// profession.
TEST(Tables, AMissingSkillShowsTheBoxEachTimeAndReadsAsDefault) {
    const fs::path path = useDatabase(
        "CREATE TABLE base_skill (skill_id INTEGER, icon_no INTEGER, name TEXT, text3 TEXT, value4 INTEGER,"
        " profession_id INTEGER, value6, text7, value8, need_level, value10, value11, description, text13,"
        " value14, value15, upgrade_base, effects, trigger_rate_base);"
        "INSERT INTO base_skill (skill_id, name, profession_id, effects) VALUES (5, '横扫', 1, '{\"3\": {\"value\": "
        "8}}'),"
        " (5, '重复', 2, ''), (6, '连刺', 1, '');");
    BaseSkill& skills = BaseSkill::sharedBaseSkill();
    // The second pass must complain again. The check inside the loop uses up the first complaint,
    // so it can't be satisfied by the old one.
    for (int call = 1; call <= 2; ++call) {
        EXPECT_EQ(skills.getBaseSkillById(404).skillId, 0);
        EXPECT_TRUE(test::complained("getBaseSkillById(uint32_t skill_id)  Error.  skill_id: 404")) << call;
    }
    EXPECT_FALSE(skills.getBaseSkillMap().contains(404)) << "a missing skill is never cached";
    {
        // A second connection adds the row while the table object keeps its state. It needs the
        // key before its first statement, and the braces close it before the next lookup.
        SQLite::Database db(path.string(), SQLite::OPEN_READWRITE);
        sqlite3_key(db.getHandle(), kKey, 4);
        db.exec("INSERT INTO base_skill (skill_id, name, profession_id) VALUES (404, '后补', 4);");
    }
    // The same key now finds a row, which it could not if the two misses had left a default record
    // in the cache.
    EXPECT_EQ(skills.getBaseSkillById(404).name, "后补") << "each lookup of a missing skill asks the database again";
    EXPECT_FALSE(test::complained("skill_id: 404"));
    // Profession 1 holds skills 5 and 6.
    EXPECT_EQ(skills.getSkillProfessionMapById(1).size(), 2u);
    EXPECT_EQ(skills.getSkillProfessionMapById(2).at(5).name, "重复") << "each profession keeps its own row";
    // By id alone the first row of skill 5 wins, the one of profession 1, while the profession map
    // keeps the second row under profession 2.
    EXPECT_EQ(skills.getBaseSkillById(5).name, "横扫");
    // A profession without skills gives an empty map.
    EXPECT_TRUE(skills.getSkillProfessionMapById(3).empty());
}

// Replaces the caches through their setters and then forces whole reads, to show which parts of
// the replacement survive and which are worked out again.
TEST(Tables, SkillAndStopContainersCanBeReplacedAndAWholeReadAddsToTheCopy) {
    useDatabase(createTable("base_skill") + createTable("base_youli_country") +
                "INSERT INTO base_skill (skill_id, name, profession_id) VALUES (11, '破军斩', 1);"
                "INSERT INTO base_youli_country VALUES (3, 1, 0), (5, 1, 0);");
    BaseSkill& skills = BaseSkill::sharedBaseSkill();
    baseSkill dance;
    dance.name = "倾城舞";
    // Profession 0 and skill 21 are not in the table, so finding them later proves that they came
    // from the copy.
    skills.setBaseSkillProfessionMap({{0, {{21, dance}}}});
    EXPECT_EQ(skills.getBaseSkillProfessionMap().at(0).at(21).name, "倾城舞");
    // Profession 1 is not in the copy, so this skill has to come from the database even though the
    // map was just replaced.
    EXPECT_EQ(skills.getSkillProfessionMapById(1).at(11).name, "破军斩");
    EXPECT_EQ(skills.getBaseSkillProfession().at(0).size(), 1u) << "the copy's professions stay";

    BaseYouliCountry& stops = BaseYouliCountry::sharedBaseYouliCountry();
    baseYouliCountry four;
    four.youliCountryId = 4;
    // The numbering groups stops by this field, so it must be set for stop 4 to land among the
    // stops of country 1.
    four.countryId = 1;
    stops.setBaseYouliCountryMap({{4, four}});
    EXPECT_EQ(stops.getBaseYouliCountryMap().size(), 1u);
    // Country 9 has no stops in the table or in the copy. It marks the numbering so that the whole
    // read below can be seen to discard it.
    stops.setBaseYouliCountryMapMap({{9, {{1, 1}}}});
    EXPECT_EQ(stops.getBaseYouliCountryMapMap().at(9).at(1), 1);
    stops.getBaseYouliCountry();
    // The numbering is built anew from the cached stops: 3 and 5 come from the table and 4 from
    // the copy, giving the positions 1, 2 and 3. Country 9 is gone.
    EXPECT_EQ(stops.getBaseYouliCountryMapMap(), (BaseYouliCountry::CountryMap{{1, {{3, 1}, {4, 2}, {5, 3}}}}))
        << "a whole read numbers the copy's stops with the table's";
}

// These tables depart from the rule that the first row of a key wins and a miss gives a default
// record. Keep each table's own behavior when sharing code between them.
TEST(Tables, VariantsOfTheCache) {
    useDatabase(
        "CREATE TABLE base_item_strengthen (item_level INTEGER, strengthen_cost TEXT);"
        "INSERT INTO base_item_strengthen VALUES (1, '[1]'), (1, '[2]');"
        "CREATE TABLE base_honor (honor_id, honor_name, need_level, need_prestige, json4, json5);"
        "INSERT INTO base_honor VALUES (36, '丞相', 80, 9000, '', '{\"m\": 5}');"
        "CREATE TABLE base_youli_country (youli_country_id, country_id, value2);"
        "INSERT INTO base_youli_country VALUES (20, 2, 0), (11, 2, 0), (15, 3, 0), (12, 2, 0);"
        "CREATE TABLE base_menu (menu_id, name, pre_id, menu_order, text4, icon, text6, text7, text8, value9);"
        "INSERT INTO base_menu VALUES (3, '丙', 1, 1, '', '', '', '', '', 0), (1, '甲', 1, 2, '', '', '', '', '', 0),"
        " (2, '乙', 1, 1, '', '', '', '', '', 0), (4, '丁', 2, 1, '', '', '', '', '', 0);");
    // Level 1 has the costs [1] and [2]; the second row read takes the place of the first, so the
    // first element is 2.
    EXPECT_EQ(BaseItemStrengthen::sharedBaseItemStrengthen().getBaseItemStrengthenById(1).strengthenCost[0].asInt(), 2)
        << "a later row replaces";

    // The table holds no honor 40. The lookup gives the row of honor 36 instead of a default
    // record, and the cache gets no entry for 40.
    const baseHonor& beyond = BaseHonor::sharedBaseHonor().getBaseHonorById(40);
    EXPECT_EQ(beyond.honorId, 36);
    EXPECT_EQ(beyond.honorName, "丞相");
    EXPECT_FALSE(BaseHonor::sharedBaseHonor().getBaseHonorMap().contains(40));

    BaseYouliCountry& stops = BaseYouliCountry::sharedBaseYouliCountry();
    stops.getBaseYouliCountry();
    using Positions = std::map<uint16_t, uint16_t>;
    // The stops go in as 20, 11, 15, 12. Positions follow the key within each country, so country
    // 2 gets 11, 12, 20 as 1, 2, 3, and 15 starts again at 1 in country 3.
    EXPECT_EQ(stops.getBaseYouliCountryMapMap().at(2), (Positions{{11, 1}, {12, 2}, {20, 3}}));
    EXPECT_EQ(stops.getBaseYouliCountryMapMap().at(3), (Positions{{15, 1}}));

    BaseMenu& menus = BaseMenu::sharedBaseMenu();
    menus.getBaseMenu();
    // Three menus share the parent 1, but the group is keyed by menu_order and two of them have
    // order 1, which leaves two entries. Menu 4 belongs to parent 2 and stays out.
    const auto group = menus.getBaseMenuByPreId(1);
    ASSERT_EQ(group.size(), 2u);
    // Menu 3 is inserted before menu 2 with the same order, so the winner is settled by id and not
    // by the order of the rows.
    EXPECT_EQ(group.at(1).menuId, 2u) << "the smaller menu id wins a shared order";
    EXPECT_EQ(group.at(2).menuId, 1u);
}

// base_item has one column instead of 29, so its lookups give blanks. base_map_item has two items
// for one position of map 7.
TEST(Tables, BlankItemsAreNotCachedUnderTheirKey) {
    useDatabase(
        "CREATE TABLE base_item (item_id);"
        "CREATE TABLE base_map_item (map_item_id, map_id, item_id, position, text4);"
        "INSERT INTO base_map_item VALUES (1, 7, 300, 2, ''), (2, 7, 301, 2, '');");
    BaseItem::sharedBaseItem().getBaseItemById(5);
    BaseItem::sharedBaseItem().getBaseItemById(5);
    EXPECT_TRUE(test::complained("table base_item: has 1 columns, its record 29"));
    EXPECT_TRUE(test::complained("item_id: 5"));
    // The blank must not be stored under 5, or a later lookup would take it for the item.
    EXPECT_FALSE(BaseItem::sharedBaseItem().getBaseItemMap().contains(5));

    BaseMapItem& items = BaseMapItem::sharedBaseMapItem();
    // Items 300 and 301 are both at position 2 of map 7, and the later row wins. The lookup by map
    // gives position to item id.
    EXPECT_EQ(items.getBaseMapItemByMapId(7).at(2), 301);
    EXPECT_TRUE(items.getBaseMapItemByMapId(8).empty());
}

// Needs the sample pack on disk. It shows first that the packaged file can't be read without its
// key, and then that each declared table can be read from an installed copy.
TEST(TablesDatabase, TheSamplePackIsEncryptedAndEveryTableLoads) {
    const fs::path packaged = test::packDir() / GameConfig::sharedGameConfig().getDbName();
    ASSERT_TRUE(fs::exists(packaged));
    {
        // SQLite opens a file without reading its contents, so the constructor succeeds and the
        // failure comes with the first statement. That is why only exec is expected to throw.
        SQLite::Database plain(packaged.string(), SQLite::OPEN_READONLY);
        EXPECT_THROW(plain.exec("SELECT count(*) FROM sqlite_master"), SQLite::Exception);
    }
    {
        SQLite::Database wrong(packaged.string(), SQLite::OPEN_READONLY);
        // Setting a wrong key isn't an error in itself; it shows when the first page is read.
        sqlite3_key(wrong.getHandle(), "0000", 4);
        EXPECT_THROW(wrong.exec("SELECT count(*) FROM sqlite_master"), SQLite::Exception);
    }
    // The tables are pointed at a copy in the scratch folder, so the packaged file isn't the one
    // they open.
    const fs::path installed = test::scratchDir() / GameConfig::sharedGameConfig().getDbName();
    ASSERT_TRUE(installDatabase(packaged, installed));
    // The pack is encrypted with the key from the build settings, not with the one the fixture
    // databases use.
    SDb::configure(installed, buildSettings().databaseKey);
    // The number of declared tables. It has to change together with the schema when a table is
    // added or dropped.
    EXPECT_EQ(schema().size(), 84u);
    // Runs one select per declared table with the column count its record expects. The callback
    // does nothing with the rows, so this covers the reading itself and not the values.
    for (const TableSchema& table : schema())
        EXPECT_TRUE(detail::selectRows(table.name, "", "", int(table.columns.size()), [](SQLite::Statement&) {}))
            << table.name;

    EXPECT_EQ(BaseNpc::sharedBaseNpc().getBaseNpcById(1).name, "沈清远");
    EXPECT_EQ(BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(2).levelExp, 400);
    EXPECT_FLOAT_EQ(BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(2).value14, 0.1f);
    // The values fill the conversions of the row's text in the order they are passed, here a name
    // and then a level.
    EXPECT_EQ(BaseTip::sharedBaseTip().buildBaseTipById(1, "阿青", 12).tipText, "确定要删除好友 阿青 (12级) 吗?");
    EXPECT_EQ(BaseProp::sharedBaseProp().getBasePropIdByTypeId(80), (std::vector<uint16_t>{2001, 2002}));
    EXPECT_EQ(BaseVipFun::sharedBaseVipFun().getBaseVipById(4).size(), 4u);  // with the alliance party
    EXPECT_EQ(BaseMission::sharedBaseMission().getMissionSectionIdRow(), (std::vector<uint16_t>{1110, 1111}));
    EXPECT_EQ(BaseMission::sharedBaseMission().getMissionOfSectionMap().at(3), 2u);
    EXPECT_EQ(BaseItem::sharedBaseItem().getBaseItemById(101).itemName, "青锋剑");

    // The store opens on the tab whose third and fourth columns are both 1; a skill's levels and effect text.
    const baseShopType& tab = BaseShopType::sharedBaseShopType().getBaseShopTypeById(1);
    EXPECT_EQ(tab.value3, 1);
    EXPECT_EQ(tab.value4, 1);
    EXPECT_EQ(BaseShopType::sharedBaseShopType().getBaseShopTypeById(4).value4, 0);
    EXPECT_EQ(BaseSkill::sharedBaseSkill().getBaseSkillById(11).value10, 5);
    // Read as a plain row, the text keeps both conversions unfilled.
    EXPECT_EQ(BaseSkill::sharedBaseSkill().getBaseSkillById(23).text13, "气血回复 %d → %d");
    EXPECT_EQ(BaseTeamFuben::sharedBaseTeamFuben().getBaseTeamFubenById(3).value6, 4);
    EXPECT_FLOAT_EQ(BaseTech::sharedBaseTech().getBaseTechById(1).value7, 0.8f);
    EXPECT_EQ(BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountryById(1).value2, 2);
    const baseYouliEvent& event = BaseYouliEvent::sharedBaseYouliEvent().getBaseYouliEventById(1);
    EXPECT_EQ(event.text2, "拾金");
    EXPECT_EQ(event.value3, 1);
    EXPECT_EQ(BaseYouliPrize::sharedBaseYouliPrize().getBaseYouliPrizeById(1).text1, "燕国宝箱");
}

// Compares whole strings, because spaces, markup and full-width signs around a value are part of
// the row's text and must come through unchanged.
TEST(TablesDatabase, TheTipBuilderKeepsTheRowsTextAroundEachValueAsWritten) {
    const fs::path installed = test::scratchDir() / GameConfig::sharedGameConfig().getDbName();
    ASSERT_TRUE(installDatabase(test::packDir() / GameConfig::sharedGameConfig().getDbName(), installed));
    SDb::configure(installed, buildSettings().databaseKey);
    BaseTip& tips = BaseTip::sharedBaseTip();
    struct Case {
        // Each built tip is held by value. All the cases are built before the loop starts, so a
        // later build must not be able to change an earlier one.
        baseTip built;
        const char* shown;
    };
    for (const Case& c : {
             // In order: a positive and a negative number, a text with a space in it followed by a
             // number, a value inside markup, and no value at all. The last leaves nothing where
             // the conversion was, so the spaces on both sides of it stay.
             Case{tips.buildBaseTipById(59, 5000), "发布这个悬赏任务要花费 5000 银两, 确定发布吗?"},
             Case{tips.buildBaseTipById(59, -1), "发布这个悬赏任务要花费 -1 银两, 确定发布吗?"},
             Case{tips.buildBaseTipById(18, "山 寨", 5), "需先完成任务「山 寨」,并且人物达到 5 级"},
             Case{tips.buildBaseTipById(75, "卧龙岗"), "确定向<font color=\"yellow\">卧龙岗</font>发起约战吗?"},
             Case{tips.buildBaseTipById(59), "发布这个悬赏任务要花费  银两, 确定发布吗?"},
         })
        EXPECT_EQ(c.built.tipText, c.shown);
    // The builder fills a copy. If it wrote into the cached row, the first build would use up the
    // conversion and each later tip would show the old number.
    EXPECT_EQ(tips.getBaseTipById(59).tipText, "发布这个悬赏任务要花费 %d 银两, 确定发布吗?") << "the cached row stays";
}

// Follows ids from one table into the next, so it fails when the pack has a row that points at
// nothing as well as when a row is missing.
TEST(TablesDatabase, TheSamplePackHoldsWhatEntryHomeAndTheFirstChapterRead) {
    const fs::path installed = test::scratchDir() / GameConfig::sharedGameConfig().getDbName();
    ASSERT_TRUE(installDatabase(test::packDir() / GameConfig::sharedGameConfig().getDbName(), installed));
    SDb::configure(installed, buildSettings().databaseKey);

    for (uint32_t profession = 1; profession <= 3; ++profession) {
        EXPECT_NE(BaseRoleProfession::sharedBaseRoleProfession().getBaseRoleProfessionById(profession).name, "");
        // The NPC ids 1 to 3 carry the profession of the same number, so one id serves for both
        // tables.
        EXPECT_EQ(BaseNpc::sharedBaseNpc().getBaseNpcById(profession).professionId, profession);
    }
    // Level 0 has a row of its own. A missing row would read as level 0 too, so the levels above
    // it are the stronger check.
    for (uint32_t level = 0; level <= 4; ++level)
        EXPECT_EQ(BaseVipLevel::sharedBaseVipLevel().getBaseVipLevelById(level).vipLevel, level);
    EXPECT_EQ(BaseTip::sharedBaseTip().buildBaseTipById(18, "夜探黑风寨", 5).tipText,
              "需先完成任务「夜探黑风寨」,并且人物达到 5 级");

    // The chain runs through three tables: the first entry of list "1" is a prop id, that prop's
    // config names a buff id, and that buff must exist.
    const Json::Value& buffs = BaseConfig::sharedBaseConfig().getBaseConfigByKey("buff_prop").configValue;
    // Asserted, not just expected, because the next line indexes the value as an array.
    ASSERT_TRUE(buffs["1"].isArray());
    const baseProp& buffProp = BaseProp::sharedBaseProp().getBasePropById(buffs["1"][0].asUInt());
    EXPECT_EQ(BaseBuff::sharedBaseBuff().getBaseBuffById(buffProp.propConfig["buff_id"].asUInt()).buffId, 1);

    const Json::Value& days = BaseActivity::sharedBaseActivity().getBaseActivityById(126).params;
    // Seven entries, the last with the key "7". Its list mixes kinds: the first element is an
    // object with a "g" count and the second is a string.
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
    // Finds the mission through the map it opens, not through its own id, and keeps a copy of the
    // record.
    const baseMission opener = BaseMission::sharedBaseMission().getBaseMissionByMapIdOpenOther(5001);
    EXPECT_EQ(opener.missionId, 3u);
    EXPECT_EQ(opener.value13, 5);
    EXPECT_EQ(BaseMissionStep::sharedBaseMissionStep().getBaseMissionStepById(2).mapId, 1110);
    EXPECT_EQ(BaseMissionTalk::sharedBaseMissionTalk().getBaseMissionTalkById(2).size(), 2u);
    const baseMissionStory& story =
        BaseMissionStory::sharedBaseMissionStory().getBaseMissionStoryById(1110, 2, 1001, 1);
    // The story was found by four values, and the id in the record it gave is the key of its
    // steps.
    EXPECT_EQ(
        BaseMissionStoryStep::sharedBaseMissionStoryStep().getBaseMissionStoryStepById(story.missionStoryId).size(),
        2u);
}

// The files hold plain words of different lengths, so the size alone tells which one is in place:
// 5 bytes for the packaged file, 4 for the copy already there. Installing isn't expected to look
// at the contents.
TEST(TablesDatabase, InstallingReplacesAnEmptyOrAbsentCopyOnly) {
    const fs::path packaged = test::writeFile("pack/yav.data", "whole");
    // Nothing here makes the folder home before the first install, so the install has to cope with
    // a target folder that isn't there yet.
    const fs::path target = test::scratchDir() / "home" / "yav.data";
    EXPECT_TRUE(installDatabase(packaged, target));
    EXPECT_EQ(fs::file_size(target), 5u);

    test::writeFile("home/yav.data", "");
    EXPECT_TRUE(installDatabase(packaged, target)) << "an empty copy counts as absent";
    EXPECT_EQ(fs::file_size(target), 5u);

    // A target with contents counts as installed: the call reports success and leaves the 4 bytes
    // alone.
    test::writeFile("home/yav.data", "kept");
    EXPECT_TRUE(installDatabase(packaged, target));
    EXPECT_EQ(fs::file_size(target), 4u);

    // With no source the install must fail without leaving a file, since a non-empty leftover
    // would pass for an installed copy at the next start.
    const fs::path other = test::scratchDir() / "other" / "yav.data";
    EXPECT_FALSE(installDatabase(test::scratchDir() / "absent.data", other));
    EXPECT_TRUE(test::complained("cannot install the static-data database"));
    EXPECT_FALSE(fs::exists(other));
    EXPECT_FALSE(fs::exists(other.string() + ".part")) << "no half copy is left";
}

// Story 7 has three rows for two steps and story 8 has one. In these tables a lookup gives a map
// of rows, not a single record.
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
    // Rows 1 and 3 are both step 1 of story 7, and the text of row 3 stays.
    EXPECT_EQ(story.at(1).talkText, "站住!") << "a later row replaces";
    EXPECT_FALSE(steps.getBaseMissionStoryStepMap().contains(8)) << "a lookup loads only its group";

    EXPECT_TRUE(steps.getBaseMissionStoryStepById(9).empty());
    EXPECT_TRUE(
        test::complained("getBaseMissionStoryStepById(uint16_t mission_story_id)  Error.  mission_story_id: 9"));
    EXPECT_TRUE(steps.getBaseMissionStoryStepById(9).empty()) << "and silent the second time";
    // The two groups are stories 7 and 8. The missed story 9 is remembered, so that it complains
    // once, yet stays out of the whole map.
    EXPECT_EQ(steps.getBaseMissionStoryStep().size(), 2u) << "the missing group is no group";

    // Tech levels are grouped as well, but an absent group gives an empty map without a complaint.
    EXPECT_TRUE(BaseTechLevel::sharedBaseTechLevel().getBaseTechLevelByTechId(3).empty()) << "silently";
}

// hasRow and hasGroup answer whether a key exists without a complaint, and they must not use up
// the one complaint that a real lookup of that key owes.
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
    // Asked twice on purpose: the second answer could come from what the first probe stored, and
    // it must still be no.
    EXPECT_FALSE(fame.hasRow(9));
    EXPECT_FALSE(test::complained("fame_id: 9")) << "a probe is silent";
    // The key was already probed and found missing, yet this first real lookup gives the default
    // record and raises the complaint.
    EXPECT_EQ(fame.getBaseFameById(9).fameId, 0);
    EXPECT_TRUE(test::complained("getBaseFameById(uint32_t fame_id)  Error.  fame_id: 9"));
    EXPECT_FALSE(fame.hasRow(9)) << "a reported miss is still no row";
    EXPECT_EQ(fame.getBaseFame().size(), 2u);
    // After the whole read the answer for key 1, which was not looked up before, is yes.
    EXPECT_TRUE(fame.hasRow(1));

    // A table keyed by text, and a grouped table.
    EXPECT_FALSE(BaseConfig::sharedBaseConfig().hasRow("ABSENT_KEY"));
    BaseMissionStoryStep& steps = BaseMissionStoryStep::sharedBaseMissionStoryStep();
    EXPECT_TRUE(steps.hasGroup(7));
    EXPECT_FALSE(steps.hasGroup(9));
    EXPECT_FALSE(test::complained("mission_story_id: 9"));
}

// The ranges of rows 2 (4 to 10) and 3 (8 to 20) overlap, so rank 9 lies in both and shows which
// row each method takes.
TEST(Tables, RankPrizesReadTheWholeTableAfterASingleLookup) {
    useDatabase(createTable("base_alliance_score_prize") + createTable("base_prop") +
                "INSERT INTO base_alliance_score_prize VALUES (1, 1, 3, '{\"p\": {\"2001\": 5}}'),"
                " (2, 4, 10, '{\"p\": {\"2001\": 2}}'), (3, 8, 20, '{\"p\": {\"2001\": 1}}');"
                "INSERT INTO base_prop (prop_id, name) VALUES (2001, '令牌');");
    BaseAllianceScorePrize& prizes = BaseAllianceScorePrize::sharedBaseAllianceScorePrize();
    // Loads row 1 alone, which doesn't cover rank 9. The next two calls can succeed only by
    // reading the rest of the table instead of trusting a cache that isn't empty.
    EXPECT_EQ(prizes.getBaseAllianceScorePrizeById(1).rankTo, 3) << "the cache now holds one row";
    // Rows 2 and 3 both hold rank 9. The text comes from row 2, with its prop name read from
    // base_prop and its count 2.
    EXPECT_EQ(prizes.getPropWithRankId(9), "令牌 * 2") << "the first row in key order";
    EXPECT_EQ(prizes.getNumStringWithRankId(9), "1") << "the last row in key order";
    // Rank 30 is beyond the last range, and both methods answer with an empty string.
    EXPECT_EQ(prizes.getPropWithRankId(30), "");
    EXPECT_EQ(prizes.getNumStringWithRankId(30), "");
}

// The lists are appended to while rows are read, so reading the table again must not add the same
// parts twice.
TEST(Tables, GemPartsAreListedOnceHoweverOftenTheTableIsRead) {
    useDatabase(createTable("base_diamond_use") +
                "INSERT INTO base_diamond_use VALUES (1, 2001, 1), (2, 2001, 3), (3, 2002, 2), (4, 65537, 4);");
    BaseDiamondUse& uses = BaseDiamondUse::sharedBaseDiamondUse();
    EXPECT_EQ(uses.getBaseDiamondUseMapById(2001), (std::vector<uint8_t>{1, 3}));
    // Asking for a gem without parts leaves an empty entry under its id, which is why 9 appears in
    // the whole map below.
    EXPECT_TRUE(uses.getBaseDiamondUseMapById(9).empty());
    uses.getBaseDiamondUse();
    const auto& all = uses.getBaseDiamondUse();
    using Parts = std::vector<uint8_t>;
    // The prop id keeps its low 16 bits, so 65537 is filed under 1. After several reads gem 2001
    // still has the parts 1 and 3 once each.
    EXPECT_EQ(all, (BaseDiamondUse::Map{{1, Parts{4}}, {9, Parts{}}, {2001, Parts{1, 3}}, {2002, Parts{2}}}));
}

// The JSON here parses but has another shape than the readers look for: an array for an object,
// text for a number, or numbers out of range. They must give empty or zero results and not let an
// exception out.
TEST(Tables, JsonOfAnotherShapeReadsAsNothingInsteadOfThrowing) {
    useDatabase(createTable("base_alliance_score_prize") + createTable("base_prop") + createTable("base_beauty") +
                "INSERT INTO base_alliance_score_prize VALUES (1, 1, 5, '[]'), (2, 6, 9, '{\"p\": {\"2001\": \"3\"}}'),"
                " (3, 10, 12, '{\"p\": {\"2001\": -1}}'), (4, 13, 15, '{\"p\": {\"2001\": 2.5}}'),"
                " (5, 16, 18, '{\"p\": {}}'), (6, 19, 21, '{\"p\": {\"2001\": 3e9}}');"
                "INSERT INTO base_prop (prop_id, name) VALUES (2001, '令牌');"
                "INSERT INTO base_beauty (beauty_id, max_level, addition) VALUES (1, 10, '[]'),"
                " (2, 2, '{\"1\": {\"hp\": 3, \"attack\": \"5\", \"defence\": -2, \"speed\": 1e12}}');");
    BaseAllianceScorePrize& prizes = BaseAllianceScorePrize::sharedBaseAllianceScorePrize();
    // Each line gives a rank inside one row's range, then the prop text and the count text. The
    // two differ in the numbers they accept: -1 shows in the first and is 0 in the second, while
    // 3e9 is 0 in the first and shows in the second.
    const std::tuple<uint32_t, std::string, std::string> ranks[] = {
        {3, "", ""},                     // an empty prize written as an array
        {7, "令牌 * 0", "0"},            // a count written as text
        {11, "令牌 * -1", "0"},          // a negative count: a whole number to show, no count
        {17, "", ""},                    // no prize under "p"
        {20, "令牌 * 0", "3000000000"},  // beyond a signed 32-bit number, shown as a count only
        {14, "令牌 * 2", "2"},           // a fraction is cut
    };
    for (const auto& [rank, prop, count] : ranks) {
        EXPECT_EQ(prizes.getPropWithRankId(rank), prop) << rank;
        EXPECT_EQ(prizes.getNumStringWithRankId(rank), count) << rank;
    }

    BaseBeauty& beauties = BaseBeauty::sharedBaseBeauty();
    // The addition is an array, so there is no member "1" to read and no bonuses.
    EXPECT_TRUE(beauties.getBaseBeautyAddition(1, 5).empty());
    // Level 1 of 2 gives hp 3 * 1 / 2 = 1.5, rounded up to 2. The text "5", the negative -2 and
    // 1e12, which doesn't fit 32 bits, are dropped.
    EXPECT_EQ(beauties.getBaseBeautyAddition(2, 1), (std::map<std::string, uint32_t>{{"hp", 2}}));
}

// A missing key isn't cached under itself; the blank record goes under its own key, which is 0.
// The order of lookups matters, since 0 is silent only after another key has missed.
TEST(Tables, AMissingItemOrRecipeShowsTheBoxEachTimeAndLeavesABlankUnderKeyZero) {
    useDatabase(createTable("base_item") + createTable("base_item_make") +
                "INSERT INTO base_item (item_id, item_name) VALUES (101, '青锋剑');"
                "INSERT INTO base_item_make (recipe_prop_id, item_id_need) VALUES (5101, 101);");
    using Lookup = std::function<int(uint16_t)>;  // the looked-up record's own key
    // Both tables behave alike, so each entry pairs the start of the complaint with a lookup that
    // gives the found record's key, where 0 means a blank.
    const std::tuple<const char*, Lookup> tables[] = {
        {"getBaseItemById(uint32_t item_id)  Error.  item_id: ",
         [](uint16_t id) { return int(BaseItem::sharedBaseItem().getBaseItemById(id).itemId); }},
        {"getBaseItemMakeById(uint16_t item_id)  Error.  item_id: ",
         [](uint16_t id) { return int(BaseItemMake::sharedBaseItemMake().getBaseItemMakeById(id).recipePropId); }},
    };
    for (const auto& [text, lookup] : tables) {
        EXPECT_EQ(lookup(7), 0);
        EXPECT_TRUE(test::complained(std::string(text) + "7"));
        // Key 0 has no row either, but the miss of 7 just before has put the blank there, so this
        // finds it and raises no complaint.
        EXPECT_EQ(lookup(0), 0);
        EXPECT_FALSE(test::complained(std::string(text) + "0")) << "key 0 now holds the blank";
        EXPECT_EQ(lookup(7), 0);
        EXPECT_TRUE(test::complained(std::string(text) + "7")) << "the missing key stays uncached";
        // For recipes 101 is the item the row needs, not the recipe's own id: the lookup goes by
        // item_id_need and finds the row whose recipe is 5101.
        EXPECT_NE(lookup(101), 0);
    }
    // The blank under key 0 is kept out of the map that callers walk.
    EXPECT_FALSE(BaseItem::sharedBaseItem().getBaseItemMap().contains(0)) << "the blank never passes for a row";
}

// Goods ids are cut to one byte in both the record and the cache key, so ids that differ by 256
// share a cache entry.
TEST(Tables, GoodsAreKeyedByTheLowByteAndLoadedByType) {
    useDatabase(createTable("base_goods") +
                "INSERT INTO base_goods (goods_id, goods_name, goods_type, gold) VALUES"
                " (1, '一小袋黄金', 0, 60), (2, '一袋黄金', 0, 300), (11, '一小袋黄金', 1, 60),"
                " (300, '一库黄金', 1, 6480);");
    BaseGoods& goods = BaseGoods::sharedBaseGoods();
    const baseGoods& big = goods.getBaseGoodsById(300);
    EXPECT_EQ(big.gold, 6480) << "the query takes the whole id";
    // 300 = 256 + 44, so the low byte is 44.
    EXPECT_EQ(big.goodsId, 44);
    EXPECT_TRUE(goods.getBaseGoodsMap().contains(44)) << "the cache its low byte";
    goods.getBaseGoodsById(301);
    // The complaint names the id as it was asked for, not its low byte, 45.
    EXPECT_TRUE(test::complained("getBaseGoodsById(uint32_t goods_id)  Error.  goods_id: 301"));

    // goods_type is stored as a number here and declared as text in the record, so it reads as
    // "1".
    EXPECT_EQ(goods.getBaseGoodsById(11).text6, "1");
    const auto& offers = goods.getBaseGoods(0);
    // Goods 44 and 11 were cached by the lookups above, and type 0 adds 1 and 2. The result is the
    // whole cache, so it also holds offers of type 1.
    EXPECT_EQ(offers.size(), 4u) << "the type's offers join those cached before";
    EXPECT_EQ(offers.at(2).gold, 300);
}

TEST(Tables, GemBonusesLeaveOutZerosAndAMissingConfigKeyReadsNull) {
    useDatabase(createTable("base_diamond") + createTable("base_config") +
                "INSERT INTO base_diamond (prop_id, hp, crit) VALUES (2001, 40, 3);");
    BaseDiamond& gems = BaseDiamond::sharedBaseDiamond();
    // The eight columns the INSERT leaves out are NULL, read as 0 and get no entry in the map.
    EXPECT_EQ(gems.getBaseDiamondPropertyById(2001), (std::map<std::string, uint32_t>{{"crit", 3}, {"hp", 40}}));
    EXPECT_TRUE(gems.getBaseDiamondPropertyById(2002).empty()) << "a missing gem is silent";

    EXPECT_TRUE(BaseConfig::sharedBaseConfig().getBaseConfigByKey("no_such_row").configValue.isNull());
    EXPECT_TRUE(test::complained("getBaseConfigByKey(uint32_t config_key)  Error.  config_key: no_such_row"));
}

// A bonus is its full value times the level over the top level, rounded up. The cases cover both
// ends of that range and the rows that can't give a bonus.
TEST(Tables, BeautyBonusesGrowWithTheLevelAndRoundUp) {
    useDatabase(createTable("base_beauty") +
                "INSERT INTO base_beauty (beauty_id, text3, max_level, addition) VALUES"
                " (1, '旧识', 10, '{\"1\": {\"hp\": 3, \"attack\": 40, \"unblock\": 7, \"other\": 9}}'),"
                " (2, '', 10, '{\"2\": {\"hp\": 3}}'), (3, '', 0, '{\"1\": {\"hp\": 3}}');");
    using Bonuses = std::map<std::string, uint32_t>;
    BaseBeauty& beauties = BaseBeauty::sharedBaseBeauty();
    // Beauty id, level and the bonuses expected. At level 1 of 10, hp is 3 * 1 / 10 = 0.3 and
    // becomes 1, attack is exactly 4, and unblock is 0.7 and becomes 1. Beauty 3 has the top level
    // 0, so its share must not be computed by dividing.
    const std::tuple<uint8_t, uint16_t, Bonuses> cases[] = {
        {1, 0, {}},                                            // nothing at level 0
        {1, 10, {{"hp", 3}, {"attack", 40}, {"unblock", 7}}},  // the full bonuses at the top level, known keys only
        {1, 5, {{"hp", 2}, {"attack", 20}, {"unblock", 4}}},   // half of 3 and of 7 rounds up
        {1, 1, {{"hp", 1}, {"attack", 4}, {"unblock", 1}}},
        {2, 10, {}},  // no member "1"
        {3, 10, {}},  // no top level
        {9, 10, {}},  // no such beauty, silently
    };
    // The id is a one-byte type that a stream would print as a character, hence the cast in the
    // message.
    for (const auto& [beauty, level, bonuses] : cases)
        EXPECT_EQ(beauties.getBaseBeautyAddition(beauty, level), bonuses) << int(beauty) << " at " << level;
    EXPECT_EQ(beauties.getBaseBeautyById(1).text3, "旧识");
}

// Animations are grouped by sprite and then keyed by animation name. Both levels of keys are text.
TEST(Tables, AnimationsGroupBySpriteAndALaterRowReplaces) {
    useDatabase(
        createTable("base_animation_cfg") +
        "INSERT INTO base_animation_cfg (animation_cfg_id, sprite_name, animation_name, frame_count, frame_delay)"
        " VALUES (1, 'hero', 'run', 4, 0.1), (2, 'hero', 'idle', 2, 0.2), (3, 'hero', 'run', 6, 0.05),"
        " (4, 'boss', 'run', 3, 0.1);");
    BaseAnimationCfg& animations = BaseAnimationCfg::sharedBaseAnimationCfg();
    const auto& hero = animations.getBaseAnimationCfgBySpriteName("hero");
    // The hero has three rows but two names, since run occurs twice.
    ASSERT_EQ(hero.size(), 2u);
    EXPECT_EQ(hero.at("run").animationCfgId, 3) << "the row read last wins";
    EXPECT_FLOAT_EQ(hero.at("run").frameDelay, 0.05f);
    EXPECT_FALSE(animations.getBaseSpriteNameCfgMap().contains("boss")) << "a lookup loads only its sprite";

    EXPECT_TRUE(animations.getBaseAnimationCfgBySpriteName("ghost").empty()) << "silently";
    // Pasted into the query as text, this name would end the quoted string and match each row. The
    // empty result shows that it was compared as one plain value.
    EXPECT_TRUE(animations.getBaseAnimationCfgBySpriteName("x' OR '1'='1").empty()) << "the name is bound";
    // The two sprites are hero and boss; the names that found nothing add no group.
    EXPECT_EQ(animations.getBaseAnimationCfg().size(), 2u);
}

// Ranges include both their bounds and may overlap. Row 3 is inserted first, so a choice by
// insertion order would show.
TEST(Tables, RobRatesComeFromTheFirstRangeHoldingTheLevelDifference) {
    useDatabase(createTable("base_biao_rob") +
                "INSERT INTO base_biao_rob VALUES (3, 6, 10, 30), (1, -5, -1, 10), (2, 0, 8, 20);");
    BaseBiaoRob& rates = BaseBiaoRob::sharedBaseBiaoRob();
    // Row 2 covers 0 to 8 and row 3 covers 6 to 10. Difference 6 lies in both and takes row 2, and
    // 9 lies in row 3 alone.
    const std::pair<int32_t, uint8_t> cases[] = {
        {-5, 1}, {-1, 1},  // on the bounds
        {0, 2},  {6, 2},   // inside two ranges: the smaller key
        {9, 3},  {10, 3},
    };
    for (const auto& [difference, row] : cases) EXPECT_EQ(rates.getBaseBiaoRobByLevel(difference).biaoRobId, row);

    // One value below all the ranges and one above them. Both fall back to row 1 and complain each
    // time, so callers get a usable row even on a miss.
    for (const int32_t outside : {-6, 11}) {
        EXPECT_EQ(rates.getBaseBiaoRobByLevel(outside).biaoRobId, 1) << outside;
        EXPECT_TRUE(test::complained("base config: Error.")) << "told each time";
    }
}

// Counter 7 has two rows, with cd_num_order 5 and 9. No lookup comes before the map is read, so
// its rows must be there from the making of the table object.
TEST(Tables, CountersAreReadWholeWhenTheTableIsMadeInTheirOwnOrder) {
    useDatabase(createTable("base_cd_num") +
                "INSERT INTO base_cd_num (cd_num_id, cd_num_name, max_num, value4, cd_num_order, value8, value10,"
                " value11) VALUES (7, '竞技挑战', 10, 2, 5, 91, 91, 1), (7, '重复', 3, 0, 9, 0, 0, 0),"
                " (3, '劫镖', 5, 0, 8, 52, 52, 3);");
    const auto& counters = BaseCdNum::sharedBaseCdNum().getBaseCdNumMap();
    ASSERT_EQ(counters.size(), 2u) << "made with every row";
    const baseCdNum& arena = counters.at(7);
    EXPECT_EQ(arena.cdNumName, "竞技挑战") << "the row first in counter order wins";
    // Compared as one tuple, so a column read into a neighboring field shows up whichever of the
    // four it hits.
    EXPECT_EQ(std::tuple(arena.value4, arena.value8, arena.value10, arena.value11), std::tuple(2, 91, 91, 1));
    EXPECT_EQ(BaseCdNum::sharedBaseCdNum().getBaseCdNumById(3).value11, 3);
}

// Uses values wider than their fields, and a grant row with a value other than 0 and 1.
TEST(Tables, AllianceRowsKeepTheirColumnsAndGrantsGoToPositionsOneToFour) {
    useDatabase(createTable("base_alliance_grant") + createTable("base_alliance_party") +
                "INSERT INTO base_alliance_grant VALUES (3, '管理成员', 1, 1, 2, 0);"
                "INSERT INTO base_alliance_party (party_id, party_name, value2, energy_add, value4, hold_value)"
                " VALUES (258, '小酌三杯', 0, 65556, 1800, 50);");
    const baseAllianceParty& party = BaseAllianceParty::sharedBaseAllianceParty().getBaseAlliancePartyById(258);
    EXPECT_EQ(party.partyId, 2) << "the field keeps the low 8 bits";
    // A two-byte field: 65556 - 65536 = 20.
    EXPECT_EQ(party.energyAdd, 20);
    EXPECT_EQ(party.value4, 1800);
    EXPECT_EQ(party.holdValue, 50);

    BaseAllianceGrant& grants = BaseAllianceGrant::sharedBaseAllianceGrant();
    // The row holds 1, 1, 2, 0 for the positions 1 to 4. A position is granted by exactly 1, so
    // the 2 at position 3 grants nothing, and 0 and 5 lie outside the row.
    const std::pair<uint8_t, bool> positions[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {5, false}};
    for (const auto& [position, granted] : positions) EXPECT_EQ(grants.hasGrant(3, position), granted) << +position;
    // An absent grant row refuses the position, after one complaint about the missing key.
    EXPECT_FALSE(grants.hasGrant(9, 1));
    EXPECT_TRUE(test::complained("base config: getBaseAllianceGrantById(uint32_t grant_id)  Error.  grant_id: 9"));
    EXPECT_FALSE(grants.hasGrant(9, 1));
    EXPECT_FALSE(test::complained("grant_id: 9")) << "the box shows once";
}

// No handler is set here, so the miss goes the usual way to the engine's alert, which records what
// it was asked to show.
TEST(Tables, AMissAsksForTheEnginesBoxTitledBaseConfigOnce) {
    useDatabase(
        createTable("base_alliance_door") +
        "INSERT INTO base_alliance_door VALUES (11, '东门', 120, 10, '坚固的东城门'), (13, '西门', 80, 10, '');");
    BaseAllianceDoor& doors = BaseAllianceDoor::sharedBaseAllianceDoor();
    // The text is put after the select as it stands, which is why it starts with a space.
    EXPECT_EQ(doors._selectBaseAllianceDoor(" WHERE door_id=13").size(), 1u) << "only the rows of the where text";
    EXPECT_EQ(doors.getBaseAllianceDoorById(12).durability, 0);
    EXPECT_EQ(doors.getBaseAllianceDoorById(12).doorName, "");
    // The message comes first and the title second. The list has a single entry although door 12
    // is looked up twice.
    const std::vector<engine::AlertRequest> shown = {
        {"getBaseAllianceDoorById(uint32_t door_id)  Error.  door_id: 12", "base config"}};
    EXPECT_EQ(engine::askedAlerts(), shown) << "the second lookup is silent";
    EXPECT_TRUE(test::complained("door_id: 12"));
}

// The text ends after the member "g" has been named. The column is reported as broken, but the
// member "p" was complete by then and its count still reads as 4.
TEST(Tables, AJsonColumnThatStopsShortKeepsWhatParsedBeforeTheFault) {
    useDatabase(createTable("base_alliance_score_prize") +
                "INSERT INTO base_alliance_score_prize VALUES (1, 1, 3, '{\"p\": {\"2001\": 4}, \"g\": ');");
    EXPECT_EQ(BaseAllianceScorePrize::sharedBaseAllianceScorePrize().getNumStringWithRankId(2), "4");
    EXPECT_TRUE(test::complained("table base_alliance_score_prize: column prize is not JSON"));
}

// The whole read before the replacement matters: the table must not remember having been read once
// and then leave the new cache without its missing rows.
TEST(Tables, ACacheCanBeReplacedAndAWholeReadThenAddsTheRowsItLacks) {
    useDatabase(createTable("base_alliance_build") +
                "INSERT INTO base_alliance_build VALUES (1, '宗派中心', '{}'), (2, '演武场', '{}');");
    BaseAllianceBuild& builds = BaseAllianceBuild::sharedBaseAllianceBuild();
    builds.getBaseAllianceBuild();
    baseAllianceBuild hall;
    hall.buildName = "议事厅";
    // The key 2 exists in the table as well, with another name, so that the later whole read has
    // something it could overwrite.
    builds.setBaseAllianceBuildMap({{2, hall}});
    EXPECT_EQ(builds.getBaseAllianceBuildMap().size(), 1u);
    EXPECT_EQ(builds.getBaseAllianceBuildById(2).buildName, "议事厅");
    // Build 1 is read from the database again and joins the replaced build 2, which makes two.
    EXPECT_EQ(builds.getBaseAllianceBuild().size(), 2u);
    EXPECT_EQ(builds.getBaseAllianceBuildById(1).buildName, "宗派中心");
    EXPECT_EQ(builds.getBaseAllianceBuildById(2).buildName, "议事厅") << "a cached row is never overwritten";
}

// Each declared record is written out as one string and compared with the text below, so a column
// that is renamed, moved, widened or given another kind shows as a plain difference. Real columns
// have the letter r.
TEST(Tables, TextNpcPropAndGoalRecordsHoldTheirColumnsInOrder) {
    // "name:kind width" per column: i integer, t text, j JSON; the width in bytes.
    const std::map<std::string, std::string> expected = {
        {"base_cd_num_type_detail", "cd_num_type_detail_id:i1 type_name:t text2:t cd_num_ids:j"},
        // A goal's target before the function whose icon and opening the goal panel show.
        {"base_goal", "goal_id:i2 goal_name:t text2:t text3:t text4:t value5:i2 target_num:i2 value7:i2"},
        {"base_msg_tpl", "msg_tpl_id:i4 text1:t text2:t title_tpl:t content_tpl:t"},
        {"base_notice_tpl", "notice_tpl_id:i4 value1:i1 notice_text:t text3:t"},
        {"base_tip", "tip_id:i4 tip_type:i4 tip_text:t text3:t tip_image:t button_image1:t button_image2:t"},
        {"base_npc",
         "npc_id:i2 profession_id:i1 figure_no:i2 value3:i1 name:t description:t text6:t gender:i1 text8:t "
         "crit_animation:i1 attack_type:i1 value11:i1 text12:t value13:i4 value14:i4 value15:i4 value16:i4 value17:i4 "
         "value18:i4 value19:i4 value20:i4 value21:i4 prize:j"},
        {"base_online_prize", "online_prize_id:i2 prize:j value2:i4 value3:i2"},
        {"base_prop",
         "prop_id:i2 prop_type_id:i1 value2:i1 quality:i1 icon_no:i4 name:t value6:i1 money_price:i4 gold_price:i4 "
         "sell_price:i4 prop_config:j can_use:i1 can_buy:i1 value13:i1 value14:i4 value15:i1 description:t "
         "store_description:t value18:i2 need_level:i2 cd_num_id:i1 can_sell:i1 value22:i1"},
        {"base_prop_exchange", "prop_exchange_id:i2 prop_id:i2 exchange:j"},
        {"base_prop_rob", "prop_id:i4 prop_rob_type_id:i1 rob_text:t rob_order:i2 value4:i2 value5:i2"},
        {"base_prop_rob_type", "prop_rob_type_id:i1 icon:t name:t"},
        {"base_prop_type", "prop_type_id:i1 text1:t text2:t"},
        {"base_prop_type_detail", "prop_type_detail_id:i1 text1:t text2:t"},
        // Escort, buffs and the daily counters. A column that a query orders or selects by keeps its name in the
        // database: the counters' order here, the goods' type below.
        {"base_biao",
         "biao_id:i1 biao_name:t quality:i1 silver_rate:r yueli_rate:r send_silver_param:i2 prize_param:i2 "
         "escort_seconds:i4"},
        {"base_biao_guard", "arena_rank_id:i1 value1:i4"},
        {"base_biao_income", "role_level:i2 silver_base:i4 yueli_base:i4"},
        {"base_biao_rob", "biao_rob_id:i1 level_diff_from:i4 level_diff_to:i4 rob_rate:r"},
        {"base_buff", "buff_id:i2 text1:t text2:t value3:i1 text4:t"},
        {"base_cd", "cd_id:i2 text1:t value2:i4 value3:i1"},
        {"base_cd_num",
         "cd_num_id:i2 cd_num_name:t max_num:i1 value3:i1 value4:i1 text5:t cd_num_order:i2 vip_fun_id:i2 value8:i2 "
         "menu_tag:i2 value10:i2 value11:i2"},
        // Configuration, countries, gems and effects, functions.
        {"base_config", "config_id:i4 text1:t config_key:t config_value:j text4:t text5:t"},
        {"base_country", "country_id:i2 country_name:t country_desc:t build_addition:j country_build_id:i2"},
        {"base_country_build", "country_build_id:i2 build_name:t build_desc:t value3:i2 value4:i2"},
        {"base_diamond",
         "prop_id:i2 hp:i4 attack:i4 defence:i4 speed:i4 crit:i4 uncrit:i4 hit:i4 unhit:i4 block:i4 unblock:i4"},
        {"base_effect", "effect_id:i2 icon_no:i2 value2:i1 text3:t value4:i1 value5:i1 text6:t text7:t"},
        {"base_effect_type", "effect_type_id:i1 text1:t text2:t"},
        {"base_fame", "fame_id:i1 text1:t"},
        {"base_fun", "fun_id:i2 value1:i2 fun_name:t fun_desc:t open_level:i2"},
        {"base_diamond_use", "diamond_use_id:i4 prop_id:i2 item_part:i1"},
        // Goods, honors and the equipment tables.
        {"base_goods",
         "goods_id:i1 icon_no:i1 goods_name:t value3:i4 price:i4 value5:i1 goods_type:t gold:i4 bonus_gold:i4 "
         "value9:i1"},
        {"base_honor", "honor_id:i1 honor_name:t need_level:i4 need_prestige:i4 json4:j json5:j"},
        {"base_item",
         "item_id:i2 value1:i2 item_name:t value3:i1 value4:i2 item_part:i1 value6:i1 text7:t value8:i1 value9:i1 "
         "item_level:i2 value11:i2 value12:i4 value13:i4 value14:i4 value15:i4 hole_num:i4 can_strengthen:i4 "
         "max_star:i4 value19:i4 value20:i4 value21:i4 value22:i4 value23:i4 value24:i4 value25:i4 value26:i4 "
         "value27:i4 value28:i4"},
        {"base_item_bore", "item_bore_id:i2 value1:i1 value2:i2 value3:i2"},
        {"base_item_make", "recipe_prop_id:i2 value1:i2 item_id_need:i2 materials:j"},
        {"base_item_quality", "item_quality_id:i1 text1:t text2:t text3:t"},
        {"base_item_star_prop", "item_star_level:i1 star_prop_id:i2 star_prop_num:i2"},
        {"base_item_strengthen", "item_level:i2 strengthen_cost:j"},
        // The chapter map.
        {"base_map",
         "map_id:i2 map_type_id:i1 chapter_id:i2 scene_no:i2 new_scene_flag:i2 map_name:t text6:t text7:t text8:t "
         "need_level:i1 value10:i2 value11:i2 value12:i1 json13:j json14:j value15:i1 boss_npc_id:i4"},
        {"base_map_type", "map_type_id:i1 text1:t text2:t"},
        {"base_map_item", "map_item_id:i4 map_id:i2 item_id:i2 position:i1 text4:t"},
        // Menus and missions.
        {"base_menu", "menu_id:i4 name:t pre_id:i4 menu_order:i4 text4:t icon:t text6:t text7:t text8:t value9:i4"},
        {"base_mission",
         "mission_id:i4 name:t value2:i4 mission_type:t icon:i1 value5:i4 value6:i4 value7:i4 value8:i4 description:t "
         "value10:i4 value11:i1 value12:i1 value13:i1 value14:i1 value15:i2 value16:i1 value17:i1 mission_config:j "
         "value19:i1 value20:i2 map_id_open_other:i2 open_func_id:i2 value23:i1"},
        {"base_mission_step",
         "mission_step_id:i4 mission_id:i4 value2:i1 text3:t value4:i1 step_type:i1 target_id:i4 target_count:i2 "
         "map_id:i2 text9:t"},
        {"base_mission_story",
         "mission_story_id:i2 text1:t text2:t mission_id:i4 value4:i1 map_id:i2 value6:i2 value7:i2 trigger_type:i1 "
         "trigger_place:i4"},
        {"base_mission_story_step",
         "mission_story_step_id:i4 mission_story_id:i2 step_no:i2 text3:t value4:i1 npc_id:i4 speaker_type:i1 "
         "talk_text:t"},
        {"base_mission_talk", "mission_talk_id:i4 mission_id:i4 mission_state:i1 value3:i4 talk_text:t"},
        // Work and the travel board.
        {"base_work", "work_id:i2 name:t description:t prop_id:i2 time_base:i4 value5:i1"},
        {"base_youli_country", "youli_country_id:i2 country_id:i1 value2:i2"},
        {"base_youli_event", "event_id:i2 icon_no:i2 text2:t value3:i1 event_text:t prize:j json6:j"},
        {"base_youli_prize", "youli_prize_id:i1 text1:t prize_text:t prize:j"},
    };
    std::map<std::string, std::string> declared;
    for (const TableSchema& table : schema()) {
        // Tables without an expected line are passed over. The other way round, a line whose table
        // is no longer declared makes the two maps differ.
        if (!expected.contains(table.name)) continue;
        std::string& line = declared[table.name];
        // The kind's number picks its letter from "irtj", so the enumerators must stay in the
        // order integer, real, text, JSON. An integer also gets its width in bytes: a one-byte
        // biao_id becomes "biao_id:i1", a text column just "biao_name:t".
        for (const ColumnInfo& column : table.columns)
            line += fmt::format("{}{}:{}{}", line.empty() ? "" : " ", column.name, "irtj"[int(column.kind)],
                                column.kind == ColumnKind::Integer ? std::to_string(column.width) : "");
    }
    EXPECT_EQ(declared, expected);
}

// Template lookups report through a flag besides the record, and tips are filled in a buffer of
// limited length. Row 7 has a percent sign that is no conversion.
TEST(Tables, TemplateLookupsSetTheirFlagAndTipsAreCutAtTheirBuffer) {
    useDatabase(createTable("base_msg_tpl") + createTable("base_notice_tpl") + createTable("base_tip") +
                "INSERT INTO base_msg_tpl VALUES (3, '', '', '%s 的来信', '送上 %s');"
                "INSERT INTO base_notice_tpl VALUES (5, 1, '%s 击败了 %s', '');"
                "INSERT INTO base_tip VALUES (7, 1, '背包已满, 100% 无法放入', '', 'tip.png', '', ''),"
                " (8, 1, '%s', '', '', '', '');");
    // One pass with ids that exist and one with ids that don't. The flag ends up true in both, so
    // it doesn't tell a found row from a missing one; the empty text does.
    for (const bool missing : {false, true}) {
        bool found = false;
        const baseMsgTpl& mail = BaseMsgTpl::sharedBaseMsgTpl().getBaseMsgTplById(missing ? 4 : 3, found);
        EXPECT_TRUE(found);
        EXPECT_EQ(mail.titleTpl, missing ? "" : "%s 的来信");
        // Set back to false so that the second lookup has to raise the flag itself.
        found = false;
        const baseNoticeTpl& notice = BaseNoticeTpl::sharedBaseNoticeTpl().getBaseNoticeTplById(missing ? 6 : 5, found);
        EXPECT_TRUE(found);
        EXPECT_EQ(notice.noticeText, missing ? "" : "%s 击败了 %s");
    }
    EXPECT_TRUE(test::complained("base config: getBaseMsgTplById(uint32_t msg_tpl_id)  Error.  msg_tpl_id: 4"));
    EXPECT_TRUE(
        test::complained("base config: getBaseNoticeTplById(uint32_t notice_tpl_id)  Error.  notice_tpl_id: 6"));

    BaseTip& tips = BaseTip::sharedBaseTip();
    // The value has no conversion to go into and is dropped, and the percent sign after 100 must
    // not be taken for the start of one.
    const baseTip plain = tips.buildBaseTipById(7, "多余");
    EXPECT_EQ(plain.tipText, "背包已满, 100% 无法放入") << "a text without conversions stays as written";
    EXPECT_EQ(plain.tipImage, "tip.png");
    // The filled text is cut at 16384 bytes: of the 20000 letters passed in, the rest is lost
    // without an exception.
    EXPECT_EQ(tips.buildBaseTipById(8, std::string(20000, 'a')).tipText, std::string(16384, 'a'));
    EXPECT_EQ(tips.getBaseTipById(8).tipText, "%s");
    // With no row there is no template, so the value passed in shows nowhere. The result is a
    // default record and the usual complaint.
    const baseTip absent = tips.buildBaseTipById(9, 1);
    EXPECT_TRUE(test::complained("getBaseTipById(uint32_t tip_id)  Error.  tip_id: 9"));
    EXPECT_EQ(absent.tipType, 0);
    EXPECT_EQ(absent.tipText, "");
}

// Prop 2001 has two rows with different types, and 67537 shares its low 16 bits. That separates
// what goes by the whole id from what goes by the two-byte field.
TEST(Tables, PropsAreListedByTypeAndExchangeAndRobRowsFollowTheirProps) {
    useDatabase(createTable("base_prop") + createTable("base_prop_exchange") + createTable("base_prop_rob") +
                "INSERT INTO base_prop (prop_id, prop_type_id, name, need_level) VALUES (2002, 80, '玉石', 30),"
                " (2001, 80, '碎玉', 10), (3001, 3, '木材', 5), (2001, 3, '重复', 0), (67537, 7, '宽', 0);"
                "INSERT INTO base_prop_exchange (prop_exchange_id, prop_id, exchange) VALUES (2, 2001, ''),"
                " (1, 2001, '{\"p\": {\"2002\": 3}}'), (3, 3001, '');"
                "INSERT INTO base_prop_rob (prop_id, prop_rob_type_id, value5) VALUES (2002, 1, 25), (4004, 1, 9);");
    BaseProp& props = BaseProp::sharedBaseProp();
    // Five rows make four keys, as 2001 occurs twice.
    EXPECT_EQ(props.getBasePropMap().size(), 4u) << "read whole when made";
    EXPECT_EQ(props.getBasePropById(2001).name, "碎玉") << "the first row of a key wins";
    EXPECT_EQ(props.getBasePropById(67537).propId, 2001) << "the field keeps the low 16 bits, the cache the whole id";
    // Reads the table again to show that the lists by type, which are appended to, don't grow a
    // second time.
    props.getBaseProp();
    using Ids = std::vector<uint16_t>;
    EXPECT_EQ(props.getBasePropIdByTypeId(80), (Ids{2002, 2001})) << "in load order, each prop once";
    // The list takes the two-byte field, so prop 67537 is listed as 67537 - 65536 = 2001.
    EXPECT_EQ(props.getBasePropIdByTypeId(7), (Ids{2001}));
    // The second row of 2001 has type 3, but it lost to the first and so must not be listed here
    // either.
    EXPECT_EQ(props.getBasePropIdByTypeId(3), (Ids{3001}));
    EXPECT_TRUE(props.getBasePropIdByTypeId(9).empty());
    EXPECT_TRUE(props.getBasePropTypeMap().contains(9)) << "an absent type keeps its empty entry";

    BasePropExchange& exchanges = BasePropExchange::sharedBasePropExchange();
    // Starts with a number that no row has, so it can be seen whether the call replaces the set or
    // leaves it alone.
    std::set<uint16_t> found = {99};
    EXPECT_TRUE(exchanges.getBasePropExchangeRowByPropId(found, 2001));
    // On success the set is replaced and not added to: 99 is gone, and both exchanges of prop 2001
    // are in.
    EXPECT_EQ(found, (std::set<uint16_t>{1, 2}));
    EXPECT_EQ(exchanges.getBasePropExchangeById(1).exchange["p"]["2002"].asInt(), 3);
    found = {99};
    EXPECT_FALSE(exchanges.getBasePropExchangeRowByPropId(found, 2002));
    EXPECT_EQ(found, (std::set<uint16_t>{99})) << "left as it was";
    // Adds the row through the tables' own connection after prop 2002 has already been asked for
    // without success.
    SDb::sharedDbHandle().exec("INSERT INTO base_prop_exchange (prop_exchange_id, prop_id) VALUES (4, 2002)");
    // The earlier failure was not remembered, so the new exchange is found. A stored empty result
    // would hide it.
    EXPECT_TRUE(exchanges.getBasePropExchangeRowByPropId(found, 2002)) << "a prop without exchanges asks again";
    EXPECT_EQ(found, (std::set<uint16_t>{4}));

    BasePropRob& robs = BasePropRob::sharedBasePropRob();
    // The level isn't a column of base_prop_rob; it is looked up in base_prop under the same prop
    // id.
    EXPECT_EQ(robs.getBasePropRobById(2002).needLevel, 30) << "the level its prop needs";
    EXPECT_EQ(robs.getBasePropRobById(2002).value5, 25);
    // Prop 4004 has a rob row but no row in base_prop, so its level stays 0 and the rob row is
    // still given.
    EXPECT_EQ(robs.getBasePropRobById(4004).needLevel, 0) << "a prop the table lacks";
    robs.getBasePropRobById(5005);
    EXPECT_TRUE(test::complained("base config: getBasePropRobById(uint32_t prop_id)  Error.  prop_id: 5005"));
}

// The chapter map's tables and the menu and mission tables: their derived lists and the lookups that depart from the
// common pattern.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "data/tables/Tables.h"
#include "tests/data/tables/TableFixture.h"
#include "tests/support/Support.h"

using namespace tables;
using test::createTable;
using test::useDatabase;

namespace {

/// Takes the table away under the open connection: a query that runs after this is a complaint, so a lookup that
/// stays silent ran none.
void dropTable(std::string_view table) {
    SDb::sharedDbHandle().exec(fmt::format("DROP TABLE {}", table));
}

using Ids = std::vector<uint16_t>;

}  // namespace

TEST(MapTables, ChaptersAndSectionsComeFromTheWholeTable) {
    // Rows with chapter_id 0 are the chapters themselves, and a section names its chapter there.
    // Section 3111 is inserted first so that insertion order and key order differ.
    useDatabase(createTable("base_map") +
                "INSERT INTO base_map (map_id, chapter_id, need_level) VALUES (3111, 3, 0), (1, 0, 0), (2, 0, 0),"
                " (3, 0, 0), (4, 0, 0), (0, 0, 0), (1110, 1, 1), (1111, 1, 3), (2110, 2, 0), (3110, 3, 0),"
                " (5001, 4, 5), (5002, 4, 8), (5003, 4, 10);");
    BaseMap& maps = BaseMap::sharedBaseMap();
    EXPECT_EQ(maps.getBaseMapMap().size(), 13u) << "made with every row read";

    EXPECT_EQ(maps.getSectionIdRowByChapterId(0), (Ids{1, 2, 3, 4})) << "chapters, the row with id 0 left out";
    EXPECT_EQ(maps.getSectionIdRowByChapterId(3), (Ids{3110, 3111})) << "in key order";
    EXPECT_TRUE(maps.getSectionIdRowByChapterId(9).empty());
    EXPECT_TRUE(maps.getBaseMapChapterMap().contains(9)) << "an empty list is kept too";
    // The plain lookup gives every chapter whichever section is asked about, while the open one
    // stops at the section's own chapter: 3110 lies in chapter 3 and gives 1, 2, 3.
    EXPECT_EQ(maps.getChapterIdRowBySectionId(1111), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(maps.getChapterIdOpenRowBySectionId(3110), (Ids{1, 2, 3}));
    EXPECT_EQ(maps.getChapterIdOpenRowBySectionId(1110), (Ids{1}));
    // The open list of a chapter ends at the given section, so 1111 is left out.
    EXPECT_EQ(maps.getSectionIdOpenRowByChapterId(1, 1110), (Ids{1110}));
    EXPECT_EQ(maps.getSectionIdOpenRowBySectionId(3111), (Ids{3110, 3111}));
    // Without "Open" the section merely selects its chapter, so 3111 is listed although it comes
    // after 3110.
    EXPECT_EQ(maps.getSectionIdRowBySectionId(3110), (Ids{3110, 3111}));
    EXPECT_EQ(maps.getChapterOpenId(2110), 2);
    EXPECT_EQ(maps.getBaseMapById(9999).mapId, 0) << "silently";

    // Every section up to and including the first whose level is above the value.
    const std::pair<uint32_t, Ids> elite[] = {
        {4, {5001}}, {5, {5001, 5002}}, {8, {5001, 5002, 5003}}, {10, {5001, 5002, 5003}}, {99, {5001, 5002, 5003}}};
    // Traced for 5: section 5001 needs 5, which is not above 5, so the list goes on; 5002 needs 8,
    // is added and ends it. For 10 no section needs more, so the list is the whole chapter.
    for (const auto& [level, shown] : elite) EXPECT_EQ(maps.getEliteIdRow(level, 4), shown) << level;
    EXPECT_TRUE(maps.getEliteIdRow(10, 9).empty());
}

TEST(MapTables, AMapWithoutItemsIsAskedForOnceAndATypeLookupGivesTheWholeCache) {
    // Items 301 and 302 of map 7 share the key 1 in the fourth column, so one of them has to give
    // way.
    useDatabase(createTable("base_map_item") + createTable("base_map_type") +
                "INSERT INTO base_map_item VALUES (1, 7, 300, 2, ''), (2, 7, 301, 1, ''), (3, 7, 302, 1, '');"
                "INSERT INTO base_map_type VALUES (1, '章节', ''), (2, '关卡', ''), (4, '精英', '');");
    BaseMapItem& items = BaseMapItem::sharedBaseMapItem();
    EXPECT_EQ(items.getBaseMapItemByMapId(7), (BaseMapItem::Inner{{1, 302}, {2, 300}})) << "a later row replaces";
    EXPECT_TRUE(items.getBaseMapItemByMapId(8).empty());

    BaseMapType& types = BaseMapType::sharedBaseMapType();
    // The result is the cache of everything asked for so far and not the one type: 1 entry after
    // type 2, 2 after type 4. Type 1 is in the table but was not asked for, so it is absent, and
    // callers have to pick their type with its id.
    EXPECT_EQ(types.getBaseMapTypeById(2).size(), 1u);
    const auto& both = types.getBaseMapTypeById(4);
    EXPECT_EQ(both.size(), 2u);
    EXPECT_EQ(both.at(4).text1, "精英");
    EXPECT_EQ(types.getBaseMapTypeById(9).size(), 2u) << "a missing type is silent";

    // Map 8 and type 9 were both looked for in vain above. Asking again without the tables shows
    // that a miss is remembered as well as a hit.
    dropTable("base_map_item");
    dropTable("base_map_type");
    EXPECT_TRUE(items.getBaseMapItemByMapId(8).empty());
    EXPECT_EQ(items.getBaseMapItemByMapId(7).size(), 2u);
    EXPECT_EQ(types.getBaseMapTypeById(9).size(), 2u) << "asked for once";
}

TEST(MenuTables, EveryMenuQueryEndsWithTheMenuOrder) {
    // A table whose ordering column is named otherwise fails every query that orders by it.
    useDatabase(
        "CREATE TABLE base_menu (menu_id, name, pre_id, sort_no, text4, icon, text6, text7, text8, value9);"
        "INSERT INTO base_menu VALUES (1, '人物', 0, 1, '', 'menu_role', '', '', '', 0);");
    // The table has sort_no where the query wants menu_order. The whole query fails, so even menu
    // 1, which exists, comes back as the empty row with id 0.
    EXPECT_EQ(BaseMenu::sharedBaseMenu().getBaseMenuById(1).menuId, 0u);
    EXPECT_TRUE(test::complained("table base_menu: no such column: menu_order"));
}

TEST(MissionTables, StepsByTheirMissionAndTheMissionThatOpensAMap) {
    // Mission id 2 occurs twice, with different maps to open, and missions 2 and 3 open the same
    // map. These clashes are what the lookups below settle.
    useDatabase(createTable("base_mission") + createTable("base_mission_step") + createTable("base_config") +
                "INSERT INTO base_mission (mission_id, name, map_id_open_other) VALUES (1, '甲', 0), (2, '乙', 5001),"
                " (3, '丙', 5001), (4, '丁', 0), (2, '重复', 5002);"
                "INSERT INTO base_mission_step (mission_step_id, mission_id, map_id) VALUES (70, 2, 1110);"
                "INSERT INTO base_config VALUES (1, '', 'mission_set_row',"
                " '[{\"1100\": [1, 2]}, {\"1101\": [3]}]', '', '');");
    BaseMission& missions = BaseMission::sharedBaseMission();
    // All three results come from the one configured list. Each entry maps a section to its
    // missions, and its place counted from 1 becomes the section number: missions 1 and 2 belong
    // to 1, mission 3 to 2.
    EXPECT_EQ(missions.getMissionSectionIdRow(), (Ids{1100, 1101}));
    EXPECT_EQ(missions.getMissionOfSectionMap(), (std::map<uint32_t, uint32_t>{{1, 1}, {2, 1}, {3, 2}}));
    EXPECT_EQ(missions.getMissionSetRow(), (std::vector<std::set<uint32_t>>{{1, 2}, {3}}));

    // The argument is the mission's id and not the step's: 2 finds step 70.
    const baseMissionStep& step = BaseMissionStep::sharedBaseMissionStep().getBaseMissionStepById(2);
    EXPECT_EQ(step.missionStepId, 70);
    EXPECT_EQ(step.mapId, 1110);
    EXPECT_EQ(BaseMissionStep::sharedBaseMissionStep().getBaseMissionStepById(9).missionId, 0u);
    EXPECT_TRUE(test::complained("base config: getBaseMissionStepById  error.  mission_id: 9"));

    // Missions are cached both by id and by the map they open, and the two caches refuse
    // duplicates independently. The second row with id 2 therefore loses in the first cache but is
    // kept under map 5002 in the second.
    EXPECT_EQ(missions.getBaseMissionByMapIdOpenOther(5001).name, "乙") << "the first row wins";
    EXPECT_EQ(missions.getBaseMissionByMapIdOpenOther(5002).name, "重复") << "a row refused by its id still opens";
    EXPECT_EQ(missions.getBaseMissionById(2).name, "乙");
    // 0 marks a mission that opens no map. The lookup gives the empty row, yet its query brings
    // missions 1 and 4 into the cache by id, while nothing is stored under map 0.
    EXPECT_EQ(missions.getBaseMissionByMapIdOpenOther(0).missionId, 0u);
    EXPECT_TRUE(missions.getBaseMissionMap().contains(1)) << "the query for map 0 loads what opens nothing";
    EXPECT_TRUE(missions.getBaseMissionMap().contains(4));
    EXPECT_FALSE(missions.getBaseMissionEliteMap().contains(0));
    EXPECT_EQ(missions.getBaseMissionById(9).missionId, 0u) << "silently";

    // Unlike the other uses of dropTable, a complaint is wanted here: as nothing is kept for map
    // 0, the second lookup has to run its query again.
    dropTable("base_mission");
    EXPECT_EQ(missions.getBaseMissionByMapIdOpenOther(0).missionId, 0u);
    EXPECT_TRUE(test::complained("table base_mission: no such table")) << "map 0 is asked for every time";
}

TEST(MissionTables, StoriesAndTalksOfAMapOrMissionWithoutRowsAreAskedForOnce) {
    // Two stories at the same four keys, and one played on entering the map.
    const std::string stories1110 =
        "INSERT INTO base_mission_story (mission_story_id, mission_id, map_id, trigger_type, trigger_place)"
        " VALUES (1, 2, 1110, 1, 1001), (5, 2, 1110, 1, 1001), (3, 2, 1110, 1, 0);";
    useDatabase(createTable("base_mission_story") + stories1110 + createTable("base_mission_talk") +
                "INSERT INTO base_mission_talk VALUES (1, 2, 1, 0, '来了?|周老丈');");
    BaseMissionStory& stories = BaseMissionStory::sharedBaseMissionStory();
    // The arguments are map, mission, place and type, which is not the column order of the insert.
    // Stories 1 and 5 agree in all four.
    EXPECT_EQ(stories.getBaseMissionStoryById(1110, 2, 1001, 1).missionStoryId, 5) << "the later row is kept";
    EXPECT_EQ(stories.getBaseMissionStoryById(1110, 2, 0, 1).missionStoryId, 3);
    EXPECT_EQ(stories.getBaseMissionStoryById(1200, 2, 0, 1).missionId, 0);
    BaseMissionTalk& talks = BaseMissionTalk::sharedBaseMissionTalk();
    EXPECT_EQ(talks.getBaseMissionTalkById(2).at(1).talkText, "来了?|周老丈");
    EXPECT_TRUE(talks.getBaseMissionTalkById(9).empty());

    dropTable("base_mission_story");
    dropTable("base_mission_talk");
    // Each lookup misses at a different depth: a map without rows, the same map with keys not
    // asked for before, a mission that map 1110 lacks, and a type that its place 1001 lacks.
    // Silence shows that the map is what is remembered, since its rows are loaded together on the
    // first request.
    const std::tuple<uint16_t, uint32_t, uint16_t, uint8_t> asked[] = {
        {1200, 2, 0, 1}, {1200, 5, 7, 2}, {1110, 9, 0, 1}, {1110, 2, 1001, 3}};
    for (const auto& [map, mission, place, kind] : asked) {
        const baseMissionStory& story = stories.getBaseMissionStoryById(map, mission, place, kind);
        EXPECT_EQ(story.missionId, 0) << map << " " << mission;
        EXPECT_EQ(story.missionStoryId, 0);
    }
    EXPECT_TRUE(talks.getBaseMissionTalkById(9).empty());
}

TEST(MapAndMissionTables, EachCacheAndDerivedListCanBeReplacedByACopy) {
    // The table gives chapter 1 two sections and the configured mission list is empty, so the
    // values read back below can be told from anything the database would supply.
    useDatabase(createTable("base_map") + createTable("base_map_item") + createTable("base_mission") +
                createTable("base_mission_story") + createTable("base_mission_story_step") +
                createTable("base_mission_talk") + createTable("base_config") +
                "INSERT INTO base_map (map_id, chapter_id) VALUES (1, 0), (1110, 1), (1111, 1);"
                "INSERT INTO base_config VALUES (1, '', 'mission_set_row', '[]', '', '');");
    BaseMap& maps = BaseMap::sharedBaseMap();
    // Set before the chapter is first asked for. The list then counts as built, so 1110 does not
    // come back although its row is in the table.
    maps.setBaseMapChapterMap({{1, {1111}}});
    EXPECT_EQ(maps.getSectionIdRowByChapterId(1), (Ids{1111})) << "a chapter's list is built once, never again";
    maps.setBaseMapEliteVector({5001, 5002});
    EXPECT_EQ(maps.getBaseMapEliteVector(), (Ids{5001, 5002}));

    BaseMission& missions = BaseMission::sharedBaseMission();
    missions.setMissionSectionIdRow({1100});
    missions.setMissionOfSectionMap({{7, 1}});
    missions.setMissionSetRow({{7}});
    EXPECT_EQ(missions.getMissionSectionIdRow(), (Ids{1100}));
    EXPECT_EQ(missions.getMissionOfSectionMap(), (std::map<uint32_t, uint32_t>{{7, 1}}));
    EXPECT_EQ(missions.getMissionSetRow(), (std::vector<std::set<uint32_t>>{{7}}));
    baseMission opener;
    opener.missionId = 7;
    opener.mapIdOpenOther = 5001;
    // The key is the map that gets opened, not the mission's id. Mission 7 has no row, so finding
    // it later proves that the copy was used.
    missions.setBaseMissionEliteMap({{5001, opener}});

    BaseMapItem::sharedBaseMapItem().setBaseMapItemMap({{7, {{1, 300}}}});
    baseMissionStory story;
    story.missionStoryId = 4;
    // The levels nest in the order of the lookup's arguments: map 1110, mission 2, place 0, type
    // 1.
    BaseMissionStory::sharedBaseMissionStory().setBaseMissionStoryMap({{1110, {{2, {{0, {{1, story}}}}}}}});
    baseMissionStoryStep line;
    line.talkText = "来者何人?";
    // The outer key is the story's id, 4 as in the story put in place above, and the inner one
    // picks the line within it.
    BaseMissionStoryStep::sharedBaseMissionStoryStep().setBaseMissionStoryStepMap({{4, {{1, line}}}});
    baseMissionTalk talk;
    talk.talkText = "来了?";
    BaseMissionTalk::sharedBaseMissionTalk().setBaseMissionTalkStateMap({{2, {{1, talk}}}});

    // What was put in place is found without a query.
    for (const char* table :
         {"base_map_item", "base_mission", "base_mission_story", "base_mission_story_step", "base_mission_talk"})
        dropTable(table);
    // The five tables had no rows to begin with and are gone by now, so every value found from
    // here on comes from the setters.
    EXPECT_EQ(missions.getBaseMissionByMapIdOpenOther(5001).missionId, 7u);
    EXPECT_EQ(BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(7), (BaseMapItem::Inner{{1, 300}}));
    EXPECT_EQ(BaseMissionStory::sharedBaseMissionStory().getBaseMissionStoryById(1110, 2, 0, 1).missionStoryId, 4);
    EXPECT_EQ(BaseMissionStoryStep::sharedBaseMissionStoryStep().getBaseMissionStoryStepById(4).at(1).talkText,
              "来者何人?");
    EXPECT_EQ(BaseMissionTalk::sharedBaseMissionTalk().getBaseMissionTalkById(2).at(1).talkText, "来了?");
}

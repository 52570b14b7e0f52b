/*
 * Tests how GameConfig, ServerConfig and BuildSettings get their values. The ConfigFiles fixture
 * builds a small package of JSON files and stands in for the static tables through two callbacks;
 * its tests then write, break or remove files and call load() to see which copy is used. The tests
 * outside the fixture look at the shared objects' defaults, at what purge() resets, and at the
 * font and volumes that GameConfig hands on when it is first asked for. These objects are shared,
 * so the checks of defaults need them unused beforehand.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/controls/Menu.h"
#include "engine/settings/Settings.h"
#include "net/protocol/records/System.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "services/core/BuildSettings.h"
#include "services/utils/YavFileUtils.h"
#include "tests/services/Files.h"
#include "tests/support/Support.h"

namespace {

/// A writable directory and a package, both under the scratch folder.
class ConfigFiles : public testing::Test {
protected:
    void SetUp() override {
        YavFileUtils& files = YavFileUtils::sharedYavFileUtils();
        files.setWriteablePath((test::scratchDir() / "written").string() + "/");
        test::usePackage(test::scratchDir() / "pack");
        for (const char* name : {"func_guilder_row", "item_weights_row", "elite_prize_row", "base_prop_type",
                                 "introwords", "fun_output", "relation"})
            test::writeFile(std::string("pack/config/") + name + ".json", "{}");
        test::writeFile("pack/config/skill_position.json", "[]");
        test::writeFile("pack/config/constants.json", R"({"BEATY_WORK_FUN_ID": 31, "NAME": "天下"})");
        test::writeFile("pack/config/mission_guilder_row.json", "[1001, 1002]");
        // The callbacks hold `this`, so the configuration may call them only while the fixture
        // lives. They read `rows` at the time of the call, which lets a test change the tables
        // after SetUp and before load().
        GameConfig::sharedGameConfig().setStaticRows(
            {.configRow = [this](const std::string& key) { return rows.get(key, Json::Value()); },
             .preloadRobProps = [this] { ++preloads; }});
        rows["prop_map"]["7"] = Json::arrayValue;
        for (int id : {5, 3, 5}) rows["prop_map"]["7"].append(id);
        // A copy made after the list is filled: a test that later changes prop_map leaves prop_fun
        // as it was.
        rows["prop_fun"] = rows["prop_map"];
    }

    Json::Value rows;
    int preloads = 0;
};

TEST_F(ConfigFiles, AFreshInstallReadsThePackagedFiles) {
    GameConfig& config = GameConfig::sharedGameConfig();
    config.load();
    // Constants come back as text, even when the file holds a number.
    EXPECT_EQ(config.constantForKey("BEATY_WORK_FUN_ID"), "31");
    EXPECT_EQ(config.constantForKey("NAME"), "天下");
    EXPECT_EQ(config.constantForKey("NO_SUCH_KEY"), "");
    EXPECT_EQ(config.getMissionGuilderRow(), (std::vector<uint32_t>{1001, 1002}));
    // Both relations come from the same list, 5, 3, 5. The prop_map one is kept sorted and without
    // repeats, the prop_fun one in its given order with the repeat.
    EXPECT_EQ(config.getPropMapRelation()["7"], (std::vector<uint32_t>{3, 5}));
    EXPECT_EQ(config.getPropFunRelation()["7"], (std::vector<uint32_t>{5, 3, 5}));
    EXPECT_EQ(preloads, 1);
}

TEST_F(ConfigFiles, AFileInTheWritableDirectoryWinsAndASecondLoadReplaces) {
    GameConfig& config = GameConfig::sharedGameConfig();
    config.load();
    test::writeFile("written/config/constants.json", R"({"BEATY_WORK_FUN_ID": "32"})");
    config.load();
    EXPECT_EQ(config.constantForKey("BEATY_WORK_FUN_ID"), "32");
    // The written file replaces the packaged one as a whole. NAME stands only in the packaged
    // copy, so it is gone after the second load instead of being merged in or left from the first.
    EXPECT_EQ(config.constantForKey("NAME"), "");
    EXPECT_EQ(config.getMissionGuilderRow(), (std::vector<uint32_t>{1001, 1002}));  // not appended again
}

TEST_F(ConfigFiles, AMissingOrBrokenFileNamesItsLoader) {
    GameConfig& config = GameConfig::sharedGameConfig();
    std::filesystem::remove(test::scratchDir() / "pack/config/introwords.json");
    try {
        config.load();
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        // The message names the loading method, not the file; the path goes to the complaint log,
        // as the checks below show.
        EXPECT_STREQ(error.what(), "initIntroWords CSJson parse error");
    }
    // load() does not undo its work when a loader throws: the relation read earlier stays in
    // place.
    EXPECT_EQ(config.getPropMapRelation().size(), 1u);  // loaded before the failing one
    test::writeFile("pack/config/introwords.json", "{\"1\": ");
    EXPECT_THROW(config.initIntroWords(), std::invalid_argument);
    EXPECT_TRUE(test::complained("pack/config/introwords.json: the configuration file is not JSON"));
    test::writeFile("pack/config/constants.json", "[");
    // The loader is called directly because introwords.json is still broken, so load() would throw
    // whatever constants.json holds.
    EXPECT_THROW(config.initConstantsMap(), std::invalid_argument);
    EXPECT_TRUE(test::complained("pack/config/constants.json: the configuration file is not JSON"));
}

TEST_F(ConfigFiles, AnUpdatedFileThatCannotServeGivesWayToThePackagedOne) {
    GameConfig& config = GameConfig::sharedGameConfig();
    // Three ways for a written file to be useless: text that is not JSON, valid JSON of the wrong
    // kind, and nothing at all. Unlike a broken packaged file, none of them may make load() throw,
    // since the packaged copy can step in.
    const std::pair<const char*, const char*> cases[] = {
        {"cut short", R"({"BEATY_WORK_FUN_ID": 3)"},
        {"not an object", R"([{"BEATY_WORK_FUN_ID": 32}])"},
        {"empty", ""},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        test::writeFile("written/config/constants.json", text);
        config.load();
        EXPECT_EQ(config.constantForKey("BEATY_WORK_FUN_ID"), "31");
        // Only the start of the message is matched, so the check does not depend on which of the
        // three reasons is given.
        EXPECT_TRUE(test::complained("written/config/constants.json: the configuration file"));
    }
    // Without this the last bad constants file would still be in use during the next load, and the
    // mission list would not be tested alone.
    std::filesystem::remove(test::scratchDir() / "written/config/constants.json");
    // The loader needs a list here, so a valid object is refused too.
    test::writeFile("written/config/mission_guilder_row.json", R"({"1": 1003})");
    config.load();
    EXPECT_EQ(config.getMissionGuilderRow(), (std::vector<uint32_t>{1001, 1002}));
    EXPECT_TRUE(test::complained("written/config/mission_guilder_row.json: the configuration file holds no list"));
}

// These two tables are stored as parsed, with no check of their kind, so a list and even a bare
// string are accepted where SetUp wrote objects. The constants, by contrast, must be an object.
TEST_F(ConfigFiles, TablesKeptWholeTakeAnyShape) {
    test::writeFile("pack/config/base_prop_type.json", R"([{"1": "武器"}])");
    test::writeFile("pack/config/fun_output.json", R"("off")");
    GameConfig& config = GameConfig::sharedGameConfig();
    config.load();
    EXPECT_EQ(config.getPropTypeRow()[0]["1"].asString(), "武器");
    EXPECT_EQ(config.getFunOutput().asString(), "off");
}

TEST_F(ConfigFiles, AnIdThatIsNoIdIsZero) {
    // Each entry keeps its place and turns into a number or zero: -1 is negative and 1e20 is
    // beyond 32 bits, so both give 0; the string and the boolean give 0 as well; 7.5 loses its
    // fraction and gives 7.
    test::writeFile("written/config/mission_guilder_row.json", R"([1003, -1, 1e20, "1004", 7.5, true])");
    rows["prop_map"]["7"] = Json::arrayValue;
    for (const double id : {-5.0, 1e12, 4.0}) rows["prop_map"]["7"].append(id);
    rows["prop_map"]["8"] = "not a list";
    GameConfig& config = GameConfig::sharedGameConfig();
    config.load();
    EXPECT_EQ(config.getMissionGuilderRow(), (std::vector<uint32_t>{1003, 0, 0, 0, 7, 0}));
    // -5 and 1e12 both turn into 0, and as this relation drops repeats, one 0 remains beside the
    // 4.
    EXPECT_EQ(config.getPropMapRelation()["7"], (std::vector<uint32_t>{0, 4}));
    // A row that is no list counts as an empty one and does not stop the load.
    EXPECT_EQ(config.getPropMapRelation()["8"], std::vector<uint32_t>{});
}

TEST(GameConfig, StartsWithItsDefaults) {
    test::usePackage(test::scratchDir());
    GameConfig& config = GameConfig::sharedGameConfig();
    EXPECT_EQ(config.getDbName(), "yav_1.0.4.data");
    EXPECT_FALSE(config.getLogined());
    EXPECT_EQ(config.getResourceFormulaMultiple()["strengthen_silver_multiple"], 10u);
    EXPECT_EQ(config.getResourceFormulaMultiple()["fight_exp_multiple"], 1u);
    // The configuration was asked for above, before the volumes are read here, because it is what
    // sets them on the audio manager.
    EXPECT_FLOAT_EQ(AudioManager::sharedAudioManager().getMusicVol(), 0.5f);  // a fresh install
    EXPECT_FLOAT_EQ(AudioManager::sharedAudioManager().getEffectVol(), 0.5f);
}

TEST(GameConfig, APurgedConfigurationStartsAgainFromItsDefaults) {
    test::usePackage(test::scratchDir());
    GameConfig& config = GameConfig::sharedGameConfig();
    config.setLogined(true);
    config.setCookieKey("abc");
    // This leaves the map with a single entry, so the comparison after the purge shows that all
    // five defaults return, not just that this one is put back.
    config.setResourceFormulaMultiple({{"fight_exp_multiple", 3}});
    config.setMissionGuilderRow({1001});
    config.setPropMapRelation({{"7", {3, 5}}});
    GameConfig::purge();

    // The test takes a new reference after the purge and leaves the old one alone.
    GameConfig& fresh = GameConfig::sharedGameConfig();
    EXPECT_FALSE(fresh.getLogined());
    EXPECT_EQ(fresh.getCookieKey(), "");
    EXPECT_EQ(fresh.getResourceFormulaMultiple(), (std::map<std::string, uint32_t>{{"fight_exp_multiple", 1},
                                                                                   {"mission_day_resource_multiple", 1},
                                                                                   {"strengthen_silver_multiple", 10},
                                                                                   {"yabiao_resource_multiple", 1},
                                                                                   {"yaoqian_silver_multiple", 1}}));
    EXPECT_TRUE(fresh.getMissionGuilderRow().empty());
    EXPECT_TRUE(fresh.getPropMapRelation().empty());
    EXPECT_EQ(fresh.getDbName(), "yav_1.0.4.data");
}

TEST(GameConfig, GivesTextMenuItemsTheGamesFace) {
    // Sets a different face and size first, so the bold 14 point font found below can only have
    // come from asking for the configuration.
    engine::MenuItemLabel::setDefaultFont("Helvetica", 16);
    GameConfig::sharedGameConfig();
    const auto item = engine::make<engine::MenuItemLabel>();
    EXPECT_EQ(item->label()->fontName(), "Helvetica-Bold");
    EXPECT_FLOAT_EQ(item->label()->fontSize(), 14);
    // An item that brings its own label keeps it.
    const auto own = engine::MenuItemLabel::create("取消", "Helvetica", 12);
    EXPECT_EQ(own->label()->fontName(), "Helvetica");
}

TEST(GameConfig, AppliesTheStoredVolumes) {
    test::usePackage(test::scratchDir());
    // The volumes are stored before the configuration is first asked for, since they are applied
    // at that moment.
    engine::settings().setFloat("musicVol", 0.25f);
    engine::settings().setFloat("effectVol", 1.0f);
    GameConfig::sharedGameConfig();
    EXPECT_FLOAT_EQ(AudioManager::sharedAudioManager().getMusicVol(), 0.25f);
    EXPECT_FLOAT_EQ(AudioManager::sharedAudioManager().getEffectVol(), 1.0f);
}

TEST(ServerConfig, TakesAServerFromTheListKeepingSixteenBits) {
    gameServer entry;
    // Both numbers exceed 16 bits and keep their low half: 65537 - 65536 = 1 for the id and 70000
    // - 65536 = 4464 for the port.
    entry.serverId = 65537;
    entry.serverName = "一区 天下";
    entry.serverUrl = "http://127.0.0.1:7101/";
    entry.socketIp = "10.0.0.7";
    entry.socketPort = 70000;
    ServerConfig& server = ServerConfig::sharedServerConfig();
    EXPECT_EQ(server.getServerName(), "no get Server");
    EXPECT_EQ(server.getSocketServerHost(), buildSettings().gameHost);
    EXPECT_EQ(server.getSocketServerPort(), 9999);
    server.setGameServerInfo(entry);
    EXPECT_EQ(server.getServerId(), 1);
    EXPECT_EQ(server.getSocketServerPort(), 4464);
    EXPECT_EQ(server.getServerName(), "一区 天下");
    EXPECT_EQ(server.getWebServerUrl(), "http://127.0.0.1:7101/");
    EXPECT_EQ(server.getSocketServerHost(), "10.0.0.7");
    EXPECT_EQ(server.getDataKey(), "d=");
    EXPECT_EQ(server.getCookieKey(), "k=");
}

TEST(BuildSettings, KeepTheDatabaseKeyAndReadTheEnvironment) {
    EXPECT_EQ(buildSettings().databaseKey, "9586");
    setenv("YAV_DATABASE_KEY", "1234", 1);
    setenv("YAV_GAME_PORT", "7102", 1);
    // A separate object reads the environment, so the shared settings keep their values.
    BuildSettings settings;
    settings.readEnvironment();
    // The variables are removed before the checks, so they do not reach later tests even when a
    // check fails.
    unsetenv("YAV_DATABASE_KEY");
    unsetenv("YAV_GAME_PORT");
    EXPECT_EQ(settings.databaseKey, "1234");
    EXPECT_EQ(settings.gamePort, 7102u);
}

TEST(PackagedConfig, LoadsWhole) {
    test::useSamplePack();
    GameConfig& config = GameConfig::sharedGameConfig();
    // Empty tables are enough here, as the test is about the packaged files. These callbacks hold
    // no reference to the test and may outlive it.
    config.setStaticRows(
        {.configRow = [](const std::string&) { return Json::Value(Json::objectValue); }, .preloadRobProps = [] {}});
    config.load();
    EXPECT_EQ(config.constantForKey("MISSIONDAY_MISSION_ID"), "172");
    EXPECT_EQ(config.getFuncGuilderRow()["31"]["1"]["content"].asString().empty(), false);
    // The weight has to be a JSON number; the same digits in quotes would fail.
    EXPECT_TRUE(config.getItemWeightsRow()["1"].isUInt());
}

}  // namespace

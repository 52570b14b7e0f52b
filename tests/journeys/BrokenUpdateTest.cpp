// A content update whose files are damaged: the game starts all the same, on the packaged files where it has them and
// without the screen whose layout it cannot use, and says what it refused.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <json/json.h>
#include <zip.h>

#include "services/config/GameConfig.h"
#include "services/text/Catalogue.h"
#include "tests/journeys/Journey.h"
#include "tests/support/Support.h"
#include "views/components/HelpLayer.h"

namespace test {
namespace {

std::string zipOf(const std::vector<std::pair<std::string, std::string>>& files) {
    const auto archive = scratchDir() / "update.zip";
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : files) {
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, text.data(), text.size(), 0), 0);
    }
    EXPECT_EQ(zip_close(zip), 0);
    std::ifstream zipped(archive, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(zipped), {});
}

TEST_F(Journey, AnUpdateOfDamagedFilesLeavesTheGameOnWhatThePackageHas) {
    Json::Value constants;
    std::ifstream(packDir() / "resources-iphone/config/constants.json") >> constants;
    GettextMoParser packaged;
    ASSERT_TRUE(packaged.parseFile((packDir() / "resources-iphone/locales/zh_CN/Yav.mo").string()));
    server.offerUpdate("1.0.5", zipOf({
                                    {"resources-iphone/config/constants.json", R"({"BEATY_WORK_FUN_ID": )"},
                                    {"resources-iphone/locales/zh_CN/Yav.mo", "\xde\x12\x04\x95 cut short"},
                                    {"resources-iphone/GameExitTipLayer.ccbi", "<layout><GameExitTipLayer/></layout>"},
                                }));

    play("veteran1");
    enterGame("veteran1");
    EXPECT_TRUE(complained("resources-iphone/config/constants.json: the configuration file is not JSON"));
    EXPECT_EQ(GameConfig::sharedGameConfig().constantForKey("BEATY_WORK_FUN_ID"),
              std::to_string(constants["BEATY_WORK_FUN_ID"].asInt()));
    EXPECT_EQ(_("fetch"), packaged.getTranslation("fetch"));
    EXPECT_TRUE(complained("locales/zh_CN/Yav.mo is damaged"));

    // The exit prompt is not shown, and the game goes on without it.
    EXPECT_EQ(GameExitTipLayer::createAndInsert(&driver->scene()), nullptr);
    EXPECT_TRUE(complained("GameExitTipLayer.ccbi: refused, as a node of it lacks member mMenu"));
    EXPECT_EQ(find<GameExitTipLayer>(driver->scene()), nullptr);
    driver->step();
}

}  // namespace
}  // namespace test

// Any bytes, as one of the configuration files that an update may bring or as the JSON column of a static
// configuration row, leave the game's configuration loaded: a file that cannot serve is a complaint naming it, and
// the packaged one serves in its place. The constants and id lists made of them are then read. The first byte chooses
// the file or the row.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/tables/Table.h"
#include "engine/files/FileUtils.h"
#include "services/config/GameConfig.h"
#include "services/utils/YavFileUtils.h"
#include "tests/fuzz/Content.h"

namespace {

constexpr const char* kFiles[] = {
    "config/func_guilder_row.json", "config/item_weights_row.json", "config/elite_prize_row.json",
    "config/base_prop_type.json",   "config/skill_position.json",   "config/introwords.json",
    "config/fun_output.json",       "config/constants.json",        "config/mission_guilder_row.json",
    "config/relation.json",
};
constexpr const char* kRows[] = {"prop_map", "prop_fun", "circle_menu_node", "buff_prop"};
constexpr size_t kFileCount = std::size(kFiles);

std::string gRow;
Json::Value gRowValue;

void prepare() {
    namespace fs = std::filesystem;
    const fs::path pack = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
    engine::fileUtils().setResourceRoot(pack.string());
    engine::fileUtils().setSearchPaths({"resources-iphone"});
    const std::string writable = (fuzz::scratch() / "writable").string() + "/";
    engine::fileUtils().setWritablePath(writable);
    YavFileUtils::sharedYavFileUtils().setWriteablePath(writable);
    GameConfig::sharedGameConfig().setStaticRows({
        .configRow = [](const std::string& key) { return key == gRow ? gRowValue : Json::Value(); },
        .preloadRobProps = nullptr,
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Complaints complaints;
    static const bool prepared = (prepare(), true);
    (void)prepared;
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t choice = data[0] % (kFileCount + std::size(kRows));

    std::error_code error;
    std::filesystem::remove_all(fuzz::scratch() / "writable", error);
    gRow.clear();
    gRowValue = Json::Value();
    if (choice < kFileCount) {
        fuzz::writeInput(std::filesystem::path("writable") / kFiles[choice], data + 1, size - 1);
    } else {
        gRow = kRows[choice - kFileCount];
        gRowValue = tables::detail::parseJsonColumn(text, "base_config", "config_value");
    }

    GameConfig& config = GameConfig::sharedGameConfig();
    try {
        config.load();
    } catch (const std::invalid_argument&) {
        __builtin_trap();  // the packaged file serves when the update's cannot
    }
    (void)config.constantForKey("YOULI_USED_PROP_ID");
    for (const auto& [key, value] : config.getConstantsMap()) (void)std::atoi(value.c_str());
    for (const auto& [key, ids] : config.getPropMapRelation()) (void)ids.size();
    for (const auto& [key, ids] : config.getPropFunRelation()) (void)ids.size();
    for (const uint32_t id : config.getMissionGuilderRow()) (void)id;
    complaints.take();
    return 0;
}

/*
 * Gathers the game's configuration from JSON files and from rows of the static tables, and holds
 * it in one shared object. `init` sets the database name, the text catalogue, the volumes and the
 * resource multiples; `load` then fills the tables one after another. Files go through
 * `initJsonConfig`, which falls back to the packaged copy and throws when no copy serves, while a
 * static row that cannot be reached is only logged and read as null. The login flag and the cookie
 * key are guarded by the configuration lock.
 */
#include "services/config/GameConfig.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include <json/reader.h>
#include <json/writer.h>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/controls/Menu.h"
#include "engine/settings/Settings.h"
#include "services/audio/AudioManager.h"
#include "services/config/ServerConfig.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/YavFileUtils.h"

namespace {

/// The version of the static data; it also names the database file.
constexpr const char* kDataVersion = "1.0.4";

/// A prop or mission id as the configuration gives it; 0 for anything that is no number of an id's range.
uint32_t idOf(const Json::Value& id) {
    // A number written as a string, such as "12", is not numeric here and gives 0.
    if (!id.isNumeric()) return 0;
    const double number = id.asDouble();
    // The range is checked on the double first, because `asUInt` throws for a value that does not
    // fit. A fraction is cut off, so 7.9 gives 7, while -1 gives 0.
    return number >= 0 && number <= std::numeric_limits<uint32_t>::max() ? id.asUInt() : 0;
}

// Reads an object of id lists into a map. Anything but an object, including the null of an
// unreachable row, gives an empty map, and a key whose value is not a list keeps an empty entry.
// With `sortedUnique`, [5, 3, 5] becomes [3, 5]; without it the order and the repeats stay.
// Unusable ids are kept as 0 rather than dropped.
std::map<std::string, std::vector<uint32_t>> idLists(const Json::Value& object, bool sortedUnique) {
    std::map<std::string, std::vector<uint32_t>> lists;
    if (!object.isObject()) return lists;
    for (const auto& key : object.getMemberNames()) {
        std::vector<uint32_t> ids;
        const Json::Value& list = object[key];
        if (list.isArray()) {
            for (const auto& id : list) ids.push_back(idOf(id));
        }
        if (sortedUnique) {
            std::set<uint32_t> unique(ids.begin(), ids.end());
            ids.assign(unique.begin(), unique.end());
        }
        lists[key] = std::move(ids);
    }
    return lists;
}

// Gives a JSON value as text, so that constants of every type fit one map of strings. Null becomes
// the empty text, and lists and objects become JSON on a single line.
std::string valueText(const Json::Value& value) {
    if (value.isString()) return value.asString();
    if (value.isNull()) return "";
    if (value.isBool()) return value.asBool() ? "true" : "false";
    // This test must precede the one for doubles, since jsoncpp also calls integers doubles. A
    // whole number written as 3.0 counts as integral and gives "3"; values above the signed 64-bit
    // range take the unsigned path.
    if (value.isIntegral()) return value.isInt64() ? std::to_string(value.asInt64()) : std::to_string(value.asUInt64());
    if (value.isDouble()) return fmt::format("{}", value.asDouble());
    Json::StreamWriterBuilder writer;
    // An empty indentation makes the writer leave out line breaks.
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

}  // namespace

// Tries the readable copy of the file first and the packaged one second, and returns the first
// that can be read, parses and has the wanted type. Each failure is logged with its path before
// the next copy is tried. Without a `shape` any JSON type passes. `loader` only serves the text of
// the exception thrown when no copy is left.
Json::Value GameConfig::initJsonConfig(const std::string& name, const std::string& loader,
                                       std::optional<Json::ValueType> shape) {
    const YavFileUtils& files = YavFileUtils::sharedYavFileUtils();
    std::vector<std::filesystem::path> candidates;
    // When both lookups give the same path, the file is tried only once.
    if (const auto path = files.readablePath(name)) candidates.push_back(*path);
    // An update's copy that cannot serve gives way to the packaged one.
    if (const std::string packaged = YavFileUtils::shippedPath(name);
        !packaged.empty() && std::ranges::find(candidates, std::filesystem::path(packaged)) == candidates.end()) {
        candidates.emplace_back(packaged);
    }
    for (const auto& path : candidates) {
        const std::optional<std::string> text = readWholeFile(path);
        Json::Value value;
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        std::string errors;
        std::istringstream stream(text.value_or(""));
        if (!text) {
            engine::complain("{}: the configuration file cannot be read", path.string());
        } else if (!Json::parseFromStream(builder, stream, &value, &errors)) {
            engine::complain("{}: the configuration file is not JSON: {}", path.string(), errors);
        } else if (shape && value.type() != *shape) {
            engine::complain("{}: the configuration file holds no {}", path.string(),
                             *shape == Json::arrayValue ? "list" : "object");
        } else {
            return value;
        }
    }
    throw std::invalid_argument(loader + " CSJson parse error");
}

GameConfig& GameConfig::sharedGameConfig() {
    return engine::shared<GameConfig>();
}

void GameConfig::purge() {
    engine::purgeShared<GameConfig>();
}

GameConfig::GameConfig() {
    engine::MenuItemLabel::setDefaultFont("Helvetica-Bold", 14);
}

void GameConfig::init() {
    // The name becomes "yav_1.0.4.data", so a new data version also means a new database file.
    mDbName = formatText("yav_%s.data", kDataVersion);
    resetProperty();
    mResourceFormulaMultiple = {
        {"yabiao_resource_multiple", 1}, {"mission_day_resource_multiple", 1}, {"yaoqian_silver_multiple", 1},
        {"fight_exp_multiple", 1},       {"strengthen_silver_multiple", 10},
    };
}

void GameConfig::resetProperty() {
    VuoGettext& catalogue = VuoGettext::instance();
    catalogue.setLocale("zh_CN");
    catalogue.setCatalogueName("Yav");
    // The catalogue is looked for under the writable directory, not among the packaged files.
    catalogue.setCatalogueLocation(YavFileUtils::sharedYavFileUtils().getWriteablePath() + "/locales");
    AudioManager& audio = AudioManager::sharedAudioManager();
    // The stored volumes replace whatever the engine has now; a setting never stored counts as
    // 0.5.
    audio.setMusicVol(engine::settings().getFloat("musicVol", 0.5f));
    audio.setEffectVol(engine::settings().getFloat("effectVol", 0.5f));
}

// The static row source must be wired before this runs, or the four tables read from it stay
// empty. An exception from one of the files ends the load there: the tables before it are filled
// and the later ones keep what they had.
void GameConfig::load() {
    initFuncGuilderRow();
    initItemWeightsRow();
    initElitePrizeRow();
    initPropMapRelation();
    initPropFunRelation();
    initPropTypeRow();
    initSkillPosition();
    initIntroWords();
    initFunOutput();
    initCircleMenuNode();
    initBufferPropMap();
    initConstantsMap();
    initMissionGuilderRow();
    initRelationRow();
    if (mStaticRows.preloadRobProps) mStaticRows.preloadRobProps();
}

// An unknown key gives the empty text, just as a constant that is null in the file does.
std::string GameConfig::constantForKey(const std::string& key) const {
    auto found = mConstantsMap.find(key);
    return found == mConstantsMap.end() ? std::string() : found->second;
}

bool GameConfig::getLogined() const {
    std::lock_guard hold(configurationLock());
    return mLogined;
}

void GameConfig::setLogined(bool logined) {
    std::lock_guard hold(configurationLock());
    mLogined = logined;
}

std::string GameConfig::getCookieKey() const {
    std::lock_guard hold(configurationLock());
    // The copy is made before the lock is released, so the caller's text is unaffected by a later
    // `setCookieKey`.
    return mCookieKey;
}

void GameConfig::setCookieKey(std::string key) {
    std::lock_guard hold(configurationLock());
    mCookieKey = std::move(key);
}

Json::Value GameConfig::staticRow(const std::string& key) const {
    if (!mStaticRows.configRow) {
        engine::complain("GameConfig: the static configuration row {} is not reachable", key);
        return Json::Value();
    }
    return mStaticRows.configRow(key);
}

void GameConfig::initFuncGuilderRow() {
    mFuncGuilderRow = initJsonConfig("config/func_guilder_row.json", "initFuncGuilderRow");
}

void GameConfig::initItemWeightsRow() {
    mItemWeightsRow = initJsonConfig("config/item_weights_row.json", "initItemWeightsRow");
}

void GameConfig::initElitePrizeRow() {
    mElitePrizeRow = initJsonConfig("config/elite_prize_row.json", "initElitePrizeRow");
}

void GameConfig::initPropMapRelation() {
    // These ids are sorted and freed of repeats; those of "prop_fun" below keep the order of their
    // row.
    mPropMapRelation = idLists(staticRow("prop_map"), true);
}

void GameConfig::initPropFunRelation() {
    mPropFunRelation = idLists(staticRow("prop_fun"), false);
}

void GameConfig::initPropTypeRow() {
    mPropTypeRow = initJsonConfig("config/base_prop_type.json", "initPropTypeRow", std::nullopt);
}

void GameConfig::initSkillPosition() {
    // Here the file must hold a list; a copy with any other type is passed over like one that does
    // not parse.
    mSkillPositionRow = initJsonConfig("config/skill_position.json", "initSkillPosition", Json::arrayValue);
}

void GameConfig::initIntroWords() {
    mIntroWords = initJsonConfig("config/introwords.json", "initIntroWords");
}

void GameConfig::initFunOutput() {
    mFunOutput = initJsonConfig("config/fun_output.json", "initFunOutput", std::nullopt);
}

void GameConfig::initCircleMenuNode() {
    mCircleMenuNode = staticRow("circle_menu_node");
}

void GameConfig::initBufferPropMap() {
    mBufferPropMap = staticRow("buff_prop");
}

void GameConfig::initConstantsMap() {
    // The file is read before the map is cleared, so an exception leaves the former constants in
    // place.
    const Json::Value constants = initJsonConfig("config/constants.json", "init file");
    mConstantsMap.clear();
    if (!constants.isObject()) return;
    for (const auto& key : constants.getMemberNames()) mConstantsMap[key] = valueText(constants[key]);
}

void GameConfig::initMissionGuilderRow() {
    const Json::Value missions = initJsonConfig("config/mission_guilder_row.json", "init file", Json::arrayValue);
    // A second load replaces the list; it must not grow by another copy.
    mMissionGuilderRow.clear();
    // An unusable id stays in the list as 0, so the positions match those in the file.
    for (const auto& id : missions) mMissionGuilderRow.push_back(idOf(id));
}

void GameConfig::initRelationRow() {
    // Three loaders pass the name "init file", so the exception's text alone does not tell which
    // of their files failed.
    mRelationRow = initJsonConfig("config/relation.json", "init file");
}

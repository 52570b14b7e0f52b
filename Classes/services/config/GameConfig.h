#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

/// What the client knows before and besides the server: the database name, the login cookie key and flag, the JSON
/// configuration tables, the constants, and the resource multiples of running activities. Main thread, except the
/// cookie key and the logged-in flag, which any thread may use.
class GameConfig {
public:
    /// The rows that come from the static-data tables, which live above this layer: start-up wires them.
    struct StaticRows {
        /// The JSON column of the static configuration row `key`.
        std::function<Json::Value(const std::string& key)> configRow;
        /// Asks the table of rob props for its rows, so that they are cached before the first screen needs them.
        std::function<void()> preloadRobProps;
    };

    static GameConfig& sharedGameConfig();
    /// Deletes the one object: the next `sharedGameConfig` starts again from the defaults, with nothing loaded.
    static void purge();

    /// Makes text menu items in the game's face: "Helvetica-Bold", 14, unless they name their own.
    GameConfig();
    void init();
    /// Sets the text catalogue (locale "zh_CN", catalogue "Yav", under the writable path's "locales") and applies the
    /// stored volumes ("musicVol", "effectVol", 0.5 until the player moves a slider).
    void resetProperty();
    /// Reads the configuration files and the static rows. A file is read from the writable directory when an update
    /// put it there, else (or when the update's copy cannot serve) from the package. A file that neither gives throws
    /// std::invalid_argument named after its loader ("initFunOutput CSJson parse error"); what was loaded before stays.
    void load();

    void setStaticRows(StaticRows rows) { mStaticRows = std::move(rows); }

    void resetGameConfig() {}
    bool initMenuArray() { return true; }
    bool initMainTask() { return false; }

    /// The value of a constant of "config/constants.json", or "" when absent.
    std::string constantForKey(const std::string& key) const;

    const std::string& getDbName() const { return mDbName; }
    void setDbName(std::string name) { mDbName = std::move(name); }
    bool getLogined() const;
    void setLogined(bool logined);
    std::string getCookieKey() const;
    void setCookieKey(std::string key);

    const Json::Value& getRelationRow() const { return mRelationRow; }
    void setRelationRow(Json::Value row) { mRelationRow = std::move(row); }
    const Json::Value& getFuncGuilderRow() const { return mFuncGuilderRow; }
    void setFuncGuilderRow(Json::Value row) { mFuncGuilderRow = std::move(row); }
    const Json::Value& getItemWeightsRow() const { return mItemWeightsRow; }
    void setItemWeightsRow(Json::Value row) { mItemWeightsRow = std::move(row); }
    const Json::Value& getElitePrizeRow() const { return mElitePrizeRow; }
    void setElitePrizeRow(Json::Value row) { mElitePrizeRow = std::move(row); }
    const Json::Value& getSkillPositionRow() const { return mSkillPositionRow; }
    void setSkillPositionRow(Json::Value row) { mSkillPositionRow = std::move(row); }
    const Json::Value& getIntroWords() const { return mIntroWords; }
    void setIntroWords(Json::Value words) { mIntroWords = std::move(words); }
    const Json::Value& getBufferPropMap() const { return mBufferPropMap; }
    void setBufferPropMap(Json::Value map) { mBufferPropMap = std::move(map); }
    std::map<std::string, std::vector<uint32_t>> getPropMapRelation() const { return mPropMapRelation; }
    void setPropMapRelation(std::map<std::string, std::vector<uint32_t>> relation) {
        mPropMapRelation = std::move(relation);
    }
    std::map<std::string, std::vector<uint32_t>> getPropFunRelation() const { return mPropFunRelation; }
    void setPropFunRelation(std::map<std::string, std::vector<uint32_t>> relation) {
        mPropFunRelation = std::move(relation);
    }
    Json::Value getPropTypeRow() const { return mPropTypeRow; }
    void setPropTypeRow(Json::Value row) { mPropTypeRow = std::move(row); }
    const Json::Value& getFunOutput() const { return mFunOutput; }
    void setFunOutput(Json::Value output) { mFunOutput = std::move(output); }
    const Json::Value& getCircleMenuNode() const { return mCircleMenuNode; }
    void setCircleMenuNode(Json::Value names) { mCircleMenuNode = std::move(names); }
    /// Written by the player model when the activity list arrives; screens multiply formula results by these.
    std::map<std::string, uint32_t>& getResourceFormulaMultiple() { return mResourceFormulaMultiple; }
    void setResourceFormulaMultiple(std::map<std::string, uint32_t> multiples) {
        mResourceFormulaMultiple = std::move(multiples);
    }
    std::map<std::string, std::string> getConstantsMap() const { return mConstantsMap; }
    const std::vector<uint32_t>& getMissionGuilderRow() const { return mMissionGuilderRow; }
    void setMissionGuilderRow(std::vector<uint32_t> missions) { mMissionGuilderRow = std::move(missions); }

    void initFuncGuilderRow();
    void initItemWeightsRow();
    void initElitePrizeRow();
    void initPropMapRelation();
    void initPropFunRelation();
    void initPropTypeRow();
    void initSkillPosition();
    void initIntroWords();
    void initFunOutput();
    void initCircleMenuNode();
    void initBufferPropMap();
    void initConstantsMap();
    void initMissionGuilderRow();
    void initRelationRow();

    /// Reads a JSON configuration file: from the writable directory, else (or when that copy does not parse or holds
    /// no `shape` at its top, which is a complaint naming it) from the package. A table kept whole, whose keys nothing
    /// reads, takes any shape (`std::nullopt`). Throws std::invalid_argument with `loader` + " CSJson parse error" when
    /// neither serves.
    static Json::Value initJsonConfig(const std::string& name, const std::string& loader,
                                      std::optional<Json::ValueType> shape = Json::objectValue);

private:
    Json::Value staticRow(const std::string& key) const;

    std::string mDbName;
    bool mLogined = false;
    std::string mCookieKey;
    Json::Value mRelationRow;
    Json::Value mFuncGuilderRow;
    Json::Value mItemWeightsRow;
    Json::Value mElitePrizeRow;
    Json::Value mSkillPositionRow;
    Json::Value mIntroWords;
    Json::Value mBufferPropMap;
    std::map<std::string, std::vector<uint32_t>> mPropMapRelation;
    std::map<std::string, std::vector<uint32_t>> mPropFunRelation;
    Json::Value mPropTypeRow;
    Json::Value mFunOutput;
    Json::Value mCircleMenuNode;
    std::map<std::string, uint32_t> mResourceFormulaMultiple;
    std::map<std::string, std::string> mConstantsMap;
    std::vector<uint32_t> mMissionGuilderRow;
    StaticRows mStaticRows;
};

// The tables that depart from the common pattern: other keys, grouped caches, the last row winning, fixed orderings,
// loads at creation, and indexes derived while loading.
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/tables/CommonTables.h"
#include "data/tables/Records.h"
#include "data/tables/Table.h"
#include "services/text/Format.h"

namespace tables {

// ---- keyed by text ----

class BaseAttribute : public Table<BaseAttribute, baseAttribute, std::string> {
public:
    YAV_TABLE_ACCESS(BaseAttribute)
    const baseAttribute& getBaseAttributeByKey(const std::string& key);
};

class BaseConfig : public Table<BaseConfig, baseConfig, std::string> {
public:
    YAV_TABLE_ACCESS_AS(BaseConfig, BaseConfigKeyMap)
    const baseConfig& getBaseConfigByKey(const std::string& key);
};

/// Sprite name -> animation name -> record; a later row replaces an earlier one under the same two names.
class BaseAnimationCfg {
public:
    using Inner = std::map<std::string, baseAnimationCfg>;
    using Map = std::map<std::string, Inner>;
    static BaseAnimationCfg& sharedBaseAnimationCfg();
    const Map& getBaseAnimationCfg();
    const Map& getBaseSpriteNameCfgMap() const { return mMap; }
    /// The sprite's animations; a sprite the table lacks reads as an empty map, silently.
    const Inner& getBaseAnimationCfgBySpriteName(const std::string& spriteName);

private:
    const Map& select(const std::string& where, const std::string& bound);
    Map mMap;
    Map mMissed;
};

// ---- alliance ----

class BaseAllianceGrant : public Table<BaseAllianceGrant, baseAllianceGrant> {
public:
    static constexpr std::string_view kMissText = "getBaseAllianceGrantById(uint32_t grant_id)  Error.  grant_id: ";
    YAV_TABLE_ACCESS(BaseAllianceGrant)
    YAV_TABLE_LOOKUP(BaseAllianceGrant, uint32_t, Miss::Report)
    /// Whether alliance position 1 to 4 holds the permission; any other position holds none.
    bool hasGrant(uint32_t grantId, uint8_t positionId);
};

class BaseAllianceScorePrize : public Table<BaseAllianceScorePrize, baseAllianceScorePrize> {
public:
    static constexpr std::string_view kMissText =
        "getBaseAllianceScorePrizeById(uint32_t score_prize_id)  Error.  score_prize_id: ";
    YAV_TABLE_ACCESS(BaseAllianceScorePrize)
    YAV_TABLE_LOOKUP(BaseAllianceScorePrize, uint32_t, Miss::Report)
    /// "<prop name> * <count>" of the first prize of the first row (in key order) whose ranks hold `rank`.
    std::string getPropWithRankId(uint32_t rank);
    /// The count of the first prize of the last row whose ranks hold `rank`.
    std::string getNumStringWithRankId(uint32_t rank);

private:
    void loadWhole();
};

// ---- beauty ----

class BaseBeauty : public Table<BaseBeauty, baseBeauty, uint8_t> {
public:
    static constexpr std::string_view kMissText = "getBaseBeautyById(uint8_t beauty_id)  Error.  beauty_id: ";
    YAV_TABLE_ACCESS(BaseBeauty)
    YAV_TABLE_LOOKUP(BaseBeauty, uint8_t, Miss::Report)
    /// The attribute bonuses at `level`, in proportion to the full ones at the beauty's top level; zeros left out.
    std::map<std::string, uint32_t> getBaseBeautyAddition(uint8_t beautyId, uint16_t level);
};

// ---- escort and counters ----

class BaseBiaoRob : public Table<BaseBiaoRob, baseBiaoRob> {
public:
    static constexpr std::string_view kMissText = "getBaseBiaoRobById(uint32_t biao_rob_id)  Error.  biao_rob_id: ";
    YAV_TABLE_ACCESS(BaseBiaoRob)
    YAV_TABLE_LOOKUP(BaseBiaoRob, uint32_t, Miss::Report)
    /// The first row (by key) whose range holds the level difference; row 1 after an "Error." box when none does.
    const baseBiaoRob& getBaseBiaoRobByLevel(int32_t levelDiff);
};

class BaseCdNum : public Table<BaseCdNum, baseCdNum> {
public:
    static constexpr std::string_view kMissText = "getBaseCdNumById(uint32_t cd_num_id)  Error.  cd_num_id: ";
    /// `sharedBaseCdNum` makes the table with the whole of it read, in counter order.
    YAV_TABLE_ACCESS(BaseCdNum)
    YAV_TABLE_LOOKUP(BaseCdNum, uint32_t, Miss::Report)
    std::string_view order() const { return " ORDER BY cd_num_order "; }
};

// ---- gems ----

class BaseDiamond : public Table<BaseDiamond, baseDiamond> {
public:
    static constexpr std::string_view kMissText = "";
    YAV_TABLE_ACCESS(BaseDiamond)
    YAV_TABLE_LOOKUP(BaseDiamond, uint32_t, Miss::Silent)
    /// The gem's non-zero bonuses by attribute key.
    std::map<std::string, uint32_t> getBaseDiamondPropertyById(uint32_t propId);
};

/// Gem prop id -> the item parts it can be set in, in row order.
class BaseDiamondUse {
public:
    using Map = std::map<uint16_t, std::vector<uint8_t>>;
    static BaseDiamondUse& sharedBaseDiamondUse();
    const Map& getBaseDiamondUse();
    const Map& getBaseDiamondUseMap() const { return mMap; }
    /// Queries a prop once; a prop without rows then holds an empty list.
    std::vector<uint8_t> getBaseDiamondUseMapById(uint32_t propId);

private:
    const Map& select(const std::string& where);
    Map mMap;
};

// ---- goods, honors, items ----

class BaseGoods : public Table<BaseGoods, baseGoods, uint8_t> {
public:
    static constexpr std::string_view kMissText = "getBaseGoodsById(uint32_t goods_id)  Error.  goods_id: ";
    static BaseGoods& sharedBaseGoods();
    const Map& getBaseGoodsMap() const { return cache(); }
    YAV_TABLE_LOOKUP(BaseGoods, uint32_t, Miss::Report)
    /// Loads the offers of one goods type and returns every offer cached so far.
    const Map& getBaseGoods(uint8_t goodsType);
};

class BaseHonor : public Table<BaseHonor, baseHonor> {
public:
    YAV_TABLE_ACCESS(BaseHonor)
    /// A rank beyond the table reads as the top rank, 36, its id included; silently.
    const baseHonor& getBaseHonorById(uint32_t honorId);
    static constexpr uint32_t kTopHonor = 36;
};

class BaseItem : public Table<BaseItem, baseItem> {
public:
    static constexpr std::string_view kMissText = "getBaseItemById(uint32_t item_id)  Error.  item_id: ";
    YAV_TABLE_ACCESS(BaseItem)
    /// A missing item shows the box on every call and reads as a blank record under key 0, which from then on is what
    /// key 0 reads as, silently, where the table has no row 0.
    const baseItem& getBaseItemById(uint16_t itemId);
};

class BaseItemMake : public Table<BaseItemMake, baseItemMake> {
public:
    static constexpr std::string_view kMissText = "getBaseItemMakeById(uint16_t item_id)  Error.  item_id: ";
    YAV_TABLE_ACCESS(BaseItemMake)
    /// Misses as `BaseItem` does.
    const baseItemMake& getBaseItemMakeById(uint16_t itemId);
};

class BaseItemStrengthen : public Table<BaseItemStrengthen, baseItemStrengthen, uint16_t> {
public:
    static constexpr std::string_view kMissText =
        "getBaseItemStrengthenById(uint32_t item_level)  Error.  item_level: ";
    YAV_TABLE_ACCESS(BaseItemStrengthen)
    YAV_TABLE_LOOKUP(BaseItemStrengthen, uint16_t, Miss::Report)
    /// Here a later row replaces the one cached under its key.
    void store(uint16_t key, baseItemStrengthen&& record) { mMap.insert_or_assign(key, std::move(record)); }
};

// ---- maps ----

class BaseMap : public Table<BaseMap, baseMap, uint16_t> {
public:
    static constexpr std::string_view kMissText = "";
    YAV_TABLE_ACCESS(BaseMap)
    YAV_TABLE_LOOKUP(BaseMap, uint16_t, Miss::Silent)
    void init() { getBaseMap(); }

    const std::map<uint16_t, std::vector<uint16_t>>& getBaseMapChapterMap() const { return mChapterMap; }
    void setBaseMapChapterMap(const std::map<uint16_t, std::vector<uint16_t>>& map) { assign(mChapterMap, map); }
    const std::vector<uint16_t>& getBaseMapEliteVector() const { return mEliteVector; }
    void setBaseMapEliteVector(const std::vector<uint16_t>& list) { assign(mEliteVector, list); }

    uint16_t getChapterOpenId(uint16_t mapId);
    /// The sections of a chapter in key order (chapter 0: the chapters), built once per chapter.
    std::vector<uint16_t> getSectionIdRowByChapterId(uint16_t chapterId);
    std::vector<uint16_t> getChapterIdRowBySectionId(uint16_t sectionId);
    std::vector<uint16_t> getChapterIdOpenRowBySectionId(uint16_t sectionId);
    std::vector<uint16_t> getSectionIdOpenRowByChapterId(uint16_t chapterId, uint16_t sectionId);
    std::vector<uint16_t> getSectionIdOpenRowBySectionId(uint16_t sectionId);
    std::vector<uint16_t> getSectionIdRowBySectionId(uint16_t sectionId);
    /// The chapter's sections up to and including the first whose level exceeds `value`.
    std::vector<uint16_t> getEliteIdRow(uint32_t value, uint32_t chapterId);

private:
    std::map<uint16_t, std::vector<uint16_t>> mChapterMap;
    std::vector<uint16_t> mEliteVector;
};

/// Map id -> position -> item id; a later row replaces what its map and position held.
class BaseMapItem {
public:
    using Inner = std::map<uint8_t, uint16_t>;
    using Map = std::map<uint16_t, Inner>;
    static BaseMapItem& sharedBaseMapItem();
    const Map& getBaseMapItem();
    const Map& getBaseMapItemMap() const { return mMap; }
    /// Puts a copy of `map` in place of the cache; the table then counts as not read whole.
    void setBaseMapItemMap(const Map& map);
    const Inner& getBaseMapItemByMapId(uint16_t mapId);
    bool loadedWhole() const;

private:
    bool select(const std::string& where);
    Map mMap;
    bool mLoadedWhole = false;
};

class BaseMapType : public Table<BaseMapType, baseMapType> {
public:
    YAV_TABLE_ACCESS(BaseMapType)
    /// Makes sure the id was asked for, and returns the whole cache.
    const Map& getBaseMapTypeById(uint32_t id);
};

// ---- menus and missions ----

class BaseMenu : public Table<BaseMenu, baseMenu> {
public:
    static constexpr std::string_view kMissText = "";
    YAV_TABLE_ACCESS(BaseMenu)
    YAV_TABLE_LOOKUP(BaseMenu, uint32_t, Miss::Silent)
    std::string_view order() const { return " ORDER BY menu_order   "; }
    /// The cached menus of the given menu's group, by their order; the smaller menu id wins a shared order.
    std::map<uint32_t, baseMenu> getBaseMenuByPreId(uint32_t menuId);
};

class BaseMission : public Table<BaseMission, baseMission> {
public:
    static constexpr std::string_view kMissText = "";
    YAV_TABLE_ACCESS(BaseMission)
    YAV_TABLE_LOOKUP(BaseMission, uint32_t, Miss::Silent)
    /// Builds the sections from the configuration row "mission_set_row".
    void init();
    void store(uint32_t key, baseMission&& record);

    /// The mission that opens the map; a record with mission id 0 when none does.
    baseMission getBaseMissionByMapIdOpenOther(uint16_t mapId);
    const std::vector<uint16_t>& getMissionSectionIdRow() const { return mMissionSectionIdRow; }
    void setMissionSectionIdRow(const std::vector<uint16_t>& row) { assign(mMissionSectionIdRow, row); }
    const std::map<uint32_t, uint32_t>& getMissionOfSectionMap() const { return mMissionOfSectionMap; }
    void setMissionOfSectionMap(const std::map<uint32_t, uint32_t>& map) { assign(mMissionOfSectionMap, map); }
    const std::vector<std::set<uint32_t>>& getMissionSetRow() const { return mMissionSetRow; }
    void setMissionSetRow(const std::vector<std::set<uint32_t>>& row) { assign(mMissionSetRow, row); }
    const Map& getBaseMissionEliteMap() const { return mEliteMap; }
    void setBaseMissionEliteMap(const Map& map) { assign(mEliteMap, map); }

private:
    Map mEliteMap;
    std::vector<uint16_t> mMissionSectionIdRow;
    std::map<uint32_t, uint32_t> mMissionOfSectionMap;
    std::vector<std::set<uint32_t>> mMissionSetRow;
};

class BaseMissionStep : public Table<BaseMissionStep, baseMissionStep> {
public:
    static constexpr std::string_view kMissText = "getBaseMissionStepById  error.  mission_id: ";
    YAV_TABLE_ACCESS(BaseMissionStep)
    YAV_TABLE_LOOKUP(BaseMissionStep, uint32_t, Miss::Report)
};

/// Map id -> mission id -> trigger place -> trigger kind -> story; a later row replaces an earlier one.
class BaseMissionStory {
public:
    using Kinds = std::map<uint8_t, baseMissionStory>;
    using Places = std::map<uint16_t, Kinds>;
    using Missions = std::map<uint32_t, Places>;
    using Map = std::map<uint16_t, Missions>;
    static BaseMissionStory& sharedBaseMissionStory();
    const Map& getBaseMissionStory();
    const Map& getBaseMissionStoryMap() const { return mMap; }
    void setBaseMissionStoryMap(const Map& map) { assign(mMap, map); }
    /// Loads the map's stories the first time the map is missed; a story still missing reads as a default record,
    /// silently.
    const baseMissionStory& getBaseMissionStoryById(uint16_t mapId, uint32_t missionId, uint16_t triggerPlace,
                                                    uint8_t triggerType);

private:
    void select(const std::string& where);
    Map mMap;
    std::map<std::tuple<uint16_t, uint32_t, uint16_t, uint8_t>, baseMissionStory> mMissed;
    /// Maps whose stories a lookup has queried: a map without stories is asked for once.
    std::set<uint16_t> mAskedMaps;
};

/// Story id -> step number -> step; a later row replaces an earlier one.
class BaseMissionStoryStep
    : public GroupedTable<BaseMissionStoryStep, baseMissionStoryStep, uint16_t, &baseMissionStoryStep::missionStoryId,
                          uint16_t, &baseMissionStoryStep::stepNo> {
public:
    static BaseMissionStoryStep& sharedBaseMissionStoryStep();
    const Map& getBaseMissionStoryStep();
    const Map& getBaseMissionStoryStepMap() const { return cache(); }
    void setBaseMissionStoryStepMap(const Map& map) { replaceCache(map); }
    const Inner& getBaseMissionStoryStepById(uint16_t storyId);
};

/// Mission id -> mission state -> talk; a later row replaces an earlier one.
class BaseMissionTalk : public GroupedTable<BaseMissionTalk, baseMissionTalk, uint32_t, &baseMissionTalk::missionId,
                                            uint8_t, &baseMissionTalk::missionState> {
public:
    static BaseMissionTalk& sharedBaseMissionTalk();
    const Map& getBaseMissionTalk();
    const Map& getBaseMissionTalkStateMap() const { return cache(); }
    void setBaseMissionTalkStateMap(const Map& map) { replaceCache(map); }
    const Inner& getBaseMissionTalkById(uint32_t missionId);
};

// ---- texts ----

class BaseMsgTpl : public Table<BaseMsgTpl, baseMsgTpl> {
public:
    static constexpr std::string_view kMissText = "getBaseMsgTplById(uint32_t msg_tpl_id)  Error.  msg_tpl_id: ";
    YAV_TABLE_ACCESS(BaseMsgTpl)
    /// Sets `found` to true on every path, as callers expect.
    const baseMsgTpl& getBaseMsgTplById(uint32_t id, bool& found);
};

class BaseNoticeTpl : public Table<BaseNoticeTpl, baseNoticeTpl> {
public:
    static constexpr std::string_view kMissText =
        "getBaseNoticeTplById(uint32_t notice_tpl_id)  Error.  notice_tpl_id: ";
    YAV_TABLE_ACCESS(BaseNoticeTpl)
    const baseNoticeTpl& getBaseNoticeTplById(uint32_t id, bool& found);
};

class BaseTip : public Table<BaseTip, baseTip> {
public:
    static constexpr std::string_view kMissText = "getBaseTipById(uint32_t tip_id)  Error.  tip_id: ";
    YAV_TABLE_ACCESS(BaseTip)
    YAV_TABLE_LOOKUP(BaseTip, uint32_t, Miss::Report)
    /// A copy of the tip with its text filled from `args` by the checked formatter, cut at 16384 bytes.
    template <class... Args>
    baseTip buildBaseTipById(uint32_t tipId, const Args&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(int64_t{})};  // the last one keeps the array non-empty
        return buildBaseTipWith(tipId, std::span(list, sizeof...(Args)));
    }
    baseTip buildBaseTipWith(uint32_t tipId, std::span<const FormatArg> args);
};

// ---- props ----

class BaseProp : public Table<BaseProp, baseProp> {
public:
    static constexpr std::string_view kMissText = "";
    YAV_TABLE_ACCESS(BaseProp)
    YAV_TABLE_LOOKUP(BaseProp, uint32_t, Miss::Silent)
    void init() { getBaseProp(); }
    void store(uint32_t key, baseProp&& record);
    std::vector<uint16_t> getBasePropIdByTypeId(uint8_t typeId);
    const std::map<uint8_t, std::vector<uint16_t>>& getBasePropTypeMap() const { return mTypeMap; }

private:
    std::map<uint8_t, std::vector<uint16_t>> mTypeMap;
};

class BasePropExchange : public Table<BasePropExchange, basePropExchange, uint16_t> {
public:
    static constexpr std::string_view kMissText =
        "getBasePropExchangeById(uint16_t prop_exchange_id)  Error.  prop_exchange_id: ";
    YAV_TABLE_ACCESS(BasePropExchange)
    YAV_TABLE_LOOKUP(BasePropExchange, uint16_t, Miss::Report)
    void store(uint16_t key, basePropExchange&& record);
    /// Fills `exchanges` with the exchanges that yield the prop; false, leaving it untouched, when there are none.
    bool getBasePropExchangeRowByPropId(std::set<uint16_t>& exchanges, uint16_t propId);
    const std::map<uint16_t, std::set<uint16_t>>& getBasePropExchangeRowMap() const { return mRowMap; }

private:
    std::map<uint16_t, std::set<uint16_t>> mRowMap;
};

class BasePropRob : public Table<BasePropRob, basePropRob> {
public:
    static constexpr std::string_view kMissText = "getBasePropRobById(uint32_t prop_id)  Error.  prop_id: ";
    YAV_TABLE_ACCESS(BasePropRob)
    YAV_TABLE_LOOKUP(BasePropRob, uint32_t, Miss::Report)
    /// The rob row takes the level its prop needs.
    void store(uint32_t key, basePropRob&& record);
};

// ---- skills ----

class BaseSkill : public Table<BaseSkill, baseSkill> {
public:
    using ProfessionMap = std::map<uint8_t, std::map<uint32_t, baseSkill>>;
    static constexpr std::string_view kMissText = "getBaseSkillById(uint32_t skill_id)  Error.  skill_id: ";
    YAV_TABLE_ACCESS(BaseSkill)
    /// A skill the table lacks shows the box on every call and reads as a default record, which is never cached.
    const baseSkill& getBaseSkillById(uint32_t skillId);
    void store(uint32_t key, baseSkill&& record);
    /// Reads the whole table again, then the profession's skills by id.
    const std::map<uint32_t, baseSkill>& getSkillProfessionMapById(uint8_t professionId);
    const ProfessionMap& getBaseSkillProfessionMap() const { return mProfessionMap; }
    void setBaseSkillProfessionMap(const ProfessionMap& map) {
        std::lock_guard hold(tableLock());
        mProfessionMap = map;
    }
    const ProfessionMap& getBaseSkillProfession();

private:
    ProfessionMap mProfessionMap;
    baseSkill mBlank;
};

// ---- tech and VIP ----

class BaseTech : public Table<BaseTech, baseTech> {
public:
    static constexpr std::string_view kMissText = "";
    YAV_TABLE_ACCESS(BaseTech)
    YAV_TABLE_LOOKUP(BaseTech, uint8_t, Miss::Silent)
    void init() { getBaseTech(); }
    /// The cached techs up to the given one, ascending.
    std::vector<uint8_t> getTechIdOpenRowById(uint8_t techId) const;
};

/// Tech id -> level -> record; a later row replaces an earlier one.
class BaseTechLevel : public GroupedTable<BaseTechLevel, baseTechLevel, uint8_t, &baseTechLevel::techId, uint8_t,
                                          &baseTechLevel::level> {
public:
    static BaseTechLevel& sharedBaseTechLevel();
    const Map& getBaseTechLevel();
    const Map& getBaseTechInfoMap() const { return cache(); }
    const Inner& getBaseTechLevelByTechId(uint8_t techId);
};

/// A line of the VIP list: a privilege and its text at one level.
struct baseVipInfo {
    uint16_t vipFunId{};
    std::string name;
    std::string info;
};

class BaseVipFun : public Table<BaseVipFun, baseVipFun> {
public:
    static constexpr std::string_view kMissText = "getBaseVipFunById(uint32_t vip_fun_id)  Error.  vip_fun_id: ";
    static constexpr uint32_t kTopVipLevel = 4;
    YAV_TABLE_ACCESS(BaseVipFun)
    YAV_TABLE_LOOKUP(BaseVipFun, uint32_t, Miss::Report)
    std::string_view order() const { return " ORDER BY vip_order"; }
    /// The privileges of a VIP level in privilege order, from the whole table whatever was asked before.
    const std::vector<baseVipInfo>& getBaseVipById(uint32_t vipLevel);
    const std::map<uint32_t, std::vector<baseVipInfo>>& getBaseVipMap();
    /// The privilege's value at a VIP level; a level above the top one reads the top one's value.
    int32_t getValueByVipLevel(uint32_t vipFunId, uint32_t vipLevel);

private:
    void buildVipMap();
    std::map<uint32_t, std::vector<baseVipInfo>> mVipMap;
    bool mVipMapWhole = false;
};

// ---- travel ----

class BaseYouliCountry : public Table<BaseYouliCountry, baseYouliCountry, uint16_t> {
public:
    static constexpr std::string_view kMissText =
        "getBaseYouliCountryById(uint32_t youli_country_id)  Error.  youli_country_id: ";
    using CountryMap = std::map<uint16_t, std::map<uint16_t, uint16_t>>;
    /// `getBaseYouliCountry` reads the whole table and numbers the stops of each country 1, 2, 3 ... in stop order.
    YAV_TABLE_ACCESS(BaseYouliCountry)
    YAV_TABLE_LOOKUP(BaseYouliCountry, uint32_t, Miss::Report)
    const CountryMap& getBaseYouliCountryMapMap() const { return mCountryMap; }
    void setBaseYouliCountryMapMap(const CountryMap& map) {
        std::lock_guard hold(tableLock());
        mCountryMap = map;
    }

private:
    CountryMap mCountryMap;
};

}  // namespace tables

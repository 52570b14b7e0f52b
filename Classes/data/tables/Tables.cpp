/*
 * Serves lookups on static game data tables whose keys, caches or derived indexes depart from the
 * usual ones. A typical lookup tries the cache, queries the database for the rows it lacks, lets
 * `store` or a callback put them in the cache and any index beside it, and falls back to a blank
 * record held in a member, so the returned reference outlives the call. Methods call each other
 * while holding the one `tableLock`, so that lock must stay re-entrant. Functions that scan
 * `cache()` see just the rows read so far, so what was loaded earlier shapes their result. Tables
 * also feed one another: mission sections come from `BaseConfig`, prize names and rob levels from
 * `BaseProp`.
 */
#include "data/tables/Tables.h"

#include <cmath>

#include <SQLiteCpp/Statement.h>

namespace tables {
namespace {

/// The first member of a JSON object, or null.
const Json::Value* firstMember(const Json::Value& object) {
    // Both tests are needed: asking a non-object for member names can throw, and `front()` on an
    // empty list is undefined.
    if (!object.isObject() || object.empty()) return nullptr;
    // The pointer leads into `object`, so it is good just as long as that value lives. "First" is
    // the JSON library's member order, sorted by name as text: "10" comes before "9".
    return &object[object.getMemberNames().front()];
}

/// The member of an object, or null for anything else: the static data writes an empty object as an empty array, and
/// reading a member of an array would throw.
const Json::Value& memberOf(const Json::Value& value, const char* key) {
    // Static, because a reference to it is returned; a local would be gone by the time the caller
    // reads it.
    static const Json::Value none;
    return value.isObject() ? value[key] : none;
}

/// A count or bonus as the readers of the tables take it, a fraction cut. Where the JSON library would throw (a text, a
/// negative number, one beyond 32 bits) it is 0.
uint32_t unsignedOf(const Json::Value& value) {
    if (!value.isNumeric()) return 0;
    const double number = value.asDouble();
    // The range is tested on the double before the cast, as casting a double outside the target
    // range is undefined. So 3.9 gives 3, while -1 and 4294967296 give 0.
    return number >= 0 && number <= double(UINT32_MAX) ? uint32_t(number) : 0;
}

/// A whole number to show, signed, a fraction cut. Where the JSON library would throw (a text, a number beyond a
/// signed 32-bit one) it is 0.
int32_t signedOf(const Json::Value& value) {
    if (!value.isNumeric()) return 0;
    const double number = value.asDouble();
    // The bounds are one wider than the type and exclusive, so a fraction past the last whole
    // number still cuts to it: 2147483647.9 gives 2147483647, and 2147483648 gives 0.
    return number > double(INT32_MIN) - 1 && number < double(INT32_MAX) + 1 ? int32_t(number) : 0;
}

// Finds the record, or creates a blank one in `missed`. Blanks stay out of `map`, so scans of the
// real rows never meet them.
template <class Map, class Key>
const typename Map::mapped_type& orMissed(Map& map, Map& missed, const Key& key) {
    if (auto found = map.find(key); found != map.end()) return found->second;
    return missed[key];
}

}  // namespace

// ---- keyed by text ----

namespace {

/// Rows whose key column equals `key`, which is bound, never spliced into the statement.
template <class Record, class Store>
void selectByText(const std::string& key, Store&& store) {
    std::lock_guard hold(tableLock());
    const std::string where = fmt::format(" WHERE {}=?", kColumns<Record>.keyColumn);
    detail::selectRows(
        kColumns<Record>.table, where, "", kColumns<Record>.kCount,
        [&](SQLite::Statement& row) { store(readRecord<Record>(row)); }, &key);
}

}  // namespace

// The first `find` spares a query and the second sees what that query stored. If both fail, the
// miss is reported and a blank under this key is returned from `mMissed`.
const baseAttribute& BaseAttribute::getBaseAttributeByKey(const std::string& key) {
    std::lock_guard hold(tableLock());
    if (const baseAttribute* found = find(key)) return *found;
    selectByText<baseAttribute>(key, [&](baseAttribute&& row) { store(row.attributeKey, std::move(row)); });
    if (const baseAttribute* found = find(key)) return *found;
    reportMissingRow("getBaseAttributeByKey(string attribute_key)  Error.  attribute_key: " + key);
    return mMissed[key];
}

// Works as `getBaseAttributeByKey` does, with the row's `configKey` as cache key.
// `BaseMission::init` reads its section list through here.
const baseConfig& BaseConfig::getBaseConfigByKey(const std::string& key) {
    std::lock_guard hold(tableLock());
    if (const baseConfig* found = find(key)) return *found;
    selectByText<baseConfig>(key, [&](baseConfig&& row) { store(row.configKey, std::move(row)); });
    if (const baseConfig* found = find(key)) return *found;
    reportMissingRow("getBaseConfigByKey(uint32_t config_key)  Error.  config_key: " + key);
    return mMissed[key];
}

BaseAnimationCfg& BaseAnimationCfg::sharedBaseAnimationCfg() {
    std::lock_guard hold(tableLock());
    return engine::shared<BaseAnimationCfg>();
}

// A non-empty `bound` is matched against the key column and `where` is then ignored; with an empty
// `bound`, `where` alone picks the rows. Either way the rows are merged into `mMap`, and nothing
// is removed.
const BaseAnimationCfg::Map& BaseAnimationCfg::select(const std::string& where, const std::string& bound) {
    std::lock_guard hold(tableLock());
    auto store = [&](baseAnimationCfg&& row) {
        mMap[row.spriteName].insert_or_assign(row.animationName, std::move(row));
    };
    if (bound.empty())
        loadEach<baseAnimationCfg>(where, store);
    else
        selectByText<baseAnimationCfg>(bound, store);
    return mMap;
}

const BaseAnimationCfg::Map& BaseAnimationCfg::getBaseAnimationCfg() {
    return select("", "");
}

const BaseAnimationCfg::Inner& BaseAnimationCfg::getBaseAnimationCfgBySpriteName(const std::string& spriteName) {
    std::lock_guard hold(tableLock());
    if (auto found = mMap.find(spriteName); found != mMap.end()) return found->second;
    // A sprite that was missed before is answered here without another query. `mMap` is tried
    // first, so rows that a later full read brought in win over the remembered blank.
    if (auto missed = mMissed.find(spriteName); missed != mMissed.end()) return missed->second;
    select("", spriteName);
    return orMissed(mMap, mMissed, spriteName);
}

// ---- alliance ----

bool BaseAllianceGrant::hasGrant(uint32_t grantId, uint8_t positionId) {
    const baseAllianceGrant& grant = getBaseAllianceGrantById(grantId);
    // Only the value 1 grants the permission; any other number in the column counts as no.
    switch (positionId) {
        case 1:
            return grant.position1Grant == 1;
        case 2:
            return grant.position2Grant == 1;
        case 3:
            return grant.position3Grant == 1;
        case 4:
            return grant.position4Grant == 1;
        default:
            return false;
    }
}

void BaseAllianceScorePrize::loadWhole() {
    // A single lookup leaves the cache holding one row, which is not the table: only a whole read counts.
    if (!loadedWhole()) selectAll();
}

std::string BaseAllianceScorePrize::getPropWithRankId(uint32_t rank) {
    std::lock_guard hold(tableLock());
    // The whole table has to be in the cache before the scan, or a row holding the rank could be
    // passed over because nobody had asked for it yet.
    loadWhole();
    for (const auto& [id, row] : cache()) {
        // Both ends are inclusive. Widening to 64 bits keeps the comparison signed: a 32-bit bound
        // of -1 against the unsigned rank would otherwise turn into 4294967295.
        if (!(int64_t(row.rankFrom) <= rank && rank <= int64_t(row.rankTo))) continue;
        const Json::Value& props = memberOf(row.prize, "p");
        const Json::Value* first = firstMember(props);
        // The first matching row decides. If it carries no prop prize the result is empty, even
        // when a later row also holds the rank.
        if (!first) return "";
        const std::string propId = props.getMemberNames().front();
        // The member's name is the prop id and its value the count: {"p": {"1001": 5}} gives the
        // name of prop 1001 followed by " * 5". A name that is not a number is looked up as prop
        // 0.
        const baseProp& prop =
            BaseProp::sharedBaseProp().getBasePropById(uint32_t(std::strtoul(propId.c_str(), nullptr, 10)));
        return fmt::format("{} * {}", prop.name, signedOf(*first));
    }
    return "";
}

std::string BaseAllianceScorePrize::getNumStringWithRankId(uint32_t rank) {
    std::lock_guard hold(tableLock());
    loadWhole();
    std::string result;
    // There is no early exit, unlike in `getPropWithRankId`: each later match overwrites the
    // result, and a later match without a prize clears it.
    for (const auto& [id, row] : cache()) {
        if (!(int64_t(row.rankFrom) <= rank && rank <= int64_t(row.rankTo))) continue;
        if (const Json::Value* first = firstMember(memberOf(row.prize, "p")))
            result = fmt::format("{}", unsignedOf(*first));
        else
            result.clear();
    }
    return result;
}

// ---- beauty ----

namespace {

// The attribute keys read from a beauty's bonus object; a key not listed here is ignored by
// `getBaseBeautyAddition`.
constexpr std::array<const char*, 10> kAttributes = {"hp",     "attack", "defence", "speed", "crit",
                                                     "uncrit", "hit",    "unhit",   "block", "unblock"};

}  // namespace

std::map<std::string, uint32_t> BaseBeauty::getBaseBeautyAddition(uint8_t beautyId, uint16_t level) {
    std::lock_guard hold(tableLock());
    if (!find(beautyId)) select(fmt::format(" WHERE beauty_id={} ", beautyId));
    const baseBeauty& beauty = orMissed(mMap, mMissed, beautyId);
    std::map<std::string, uint32_t> bonuses;
    // Must come before the ratio, which would divide by zero.
    if (beauty.maxLevel == 0) return bonuses;
    // The level is not capped, so one above `maxLevel` gives a ratio over 1 and bonuses above the
    // full ones.
    const float ratio = float(level) / float(beauty.maxLevel);
    const Json::Value& full = memberOf(beauty.addition, "1");
    if (!full.isObject()) return bonuses;
    for (const char* key : kAttributes) {
        const Json::Value& value = full[key];
        // The product is rounded to float before it is widened for `ceil`, and this decides
        // results. With level 1 of 10 and a full bonus of 30 the float product is exactly 3, so
        // the bonus is 3; multiplying in double would give slightly over 3 and a bonus of 4.
        const float product = ratio * float(unsignedOf(value));
        // Rounds up, so any share above zero counts as at least 1: level 50 of 100 with a full
        // bonus of 301 gives 150.5, stored as 151.
        if (const auto bonus = uint32_t(std::ceil(double(product)))) bonuses[key] = bonus;
    }
    return bonuses;
}

// ---- escort and counters ----

const baseBiaoRob& BaseBiaoRob::getBaseBiaoRobByLevel(int32_t levelDiff) {
    std::lock_guard hold(tableLock());
    // Both ends of a range belong to it, and where ranges overlap the row that comes first in the
    // cache wins.
    for (const auto& [id, row] : getBaseBiaoRob())
        if (row.levelDiffFrom <= levelDiff && levelDiff <= row.levelDiffTo) return row;
    reportMissingRow("Error.");
    // When row 1 is not cached either, the caller gets a blank record from `mMissed`.
    return orMissed(mMap, mMissed, 1u);
}

BaseCdNum& BaseCdNum::sharedBaseCdNum() {
    std::lock_guard hold(tableLock());
    // Has to be asked before `instance()`, since afterwards the table exists and the first use
    // could no longer be told from later ones. The lock spans both steps, so the initial read
    // belongs to one caller.
    const bool fresh = !engine::sharedIfCreated<BaseCdNum>();
    BaseCdNum& table = instance();
    if (fresh) table.getBaseCdNum();
    return table;
}

// ---- gems ----

std::map<std::string, uint32_t> BaseDiamond::getBaseDiamondPropertyById(uint32_t propId) {
    const baseDiamond& gem = getBaseDiamondById(propId);
    const std::pair<const char*, int32_t> values[] = {
        {"attack", gem.attack}, {"defence", gem.defence}, {"hp", gem.hp},       {"block", gem.block},
        {"crit", gem.crit},     {"hit", gem.hit},         {"speed", gem.speed}, {"unblock", gem.unblock},
        {"uncrit", gem.uncrit}, {"unhit", gem.unhit}};
    std::map<std::string, uint32_t> bonuses;
    // Zero bonuses are skipped, so a caller must treat an absent key as 0.
    for (const auto& [key, value] : values)
        if (value != 0) bonuses[key] = uint32_t(value);
    return bonuses;
}

BaseDiamondUse& BaseDiamondUse::sharedBaseDiamondUse() {
    std::lock_guard hold(tableLock());
    return engine::shared<BaseDiamondUse>();
}

const BaseDiamondUse::Map& BaseDiamondUse::select(const std::string& where) {
    std::lock_guard hold(tableLock());
    // A query brings every row of each prop it names, so its lists replace those of the same props: a later read of
    // the whole table must not add a prop's parts a second time.
    Map read;
    // Rows are first grouped in `read`, apart from the cache, because whether they may replace
    // cached lists is known just when the read has ended.
    const bool whole =
        loadEach<baseDiamondUseRow>(where, [&](baseDiamondUseRow&& row) { read[row.propId].push_back(row.itemPart); });
    if (!whole) {
        // Rows of a broken read are kept where the prop had none yet.
        for (auto& [prop, parts] : read) mMap.try_emplace(prop, std::move(parts));
        return mMap;
    }
    // Example: prop 7 is cached with parts 1 and 2, and a full read brings both again. The list is
    // replaced and stays 1, 2 rather than growing to 1, 2, 1, 2.
    for (auto& [prop, parts] : read) mMap.insert_or_assign(prop, std::move(parts));
    return mMap;
}

const BaseDiamondUse::Map& BaseDiamondUse::getBaseDiamondUse() {
    return select("");
}

std::vector<uint8_t> BaseDiamondUse::getBaseDiamondUseMapById(uint32_t propId) {
    std::lock_guard hold(tableLock());
    const auto key = uint16_t(propId);
    if (auto found = mMap.find(key); found != mMap.end()) return found->second;
    select(whereKey("prop_id", propId));
    // The index operator stores an empty list for a prop without rows, which is what keeps the
    // next call from querying again. The caller gets a copy.
    return mMap[key];
}

// ---- goods, honors, items ----

const BaseGoods::Map& BaseGoods::getBaseGoods(uint8_t goodsType) {
    // The query runs on each call, and the result is the shared cache, so it can also hold offers
    // of types asked for earlier. Callers that want one type must filter.
    return select(fmt::format(" WHERE goods_type={}", goodsType));
}

const baseHonor& BaseHonor::getBaseHonorById(uint32_t honorId) {
    std::lock_guard hold(tableLock());
    if (const baseHonor* found = find(honorId)) return *found;
    select(whereKey("honor_id", honorId));
    if (auto found = mMap.find(honorId); found != mMap.end()) return found->second;
    baseHonor& missed = mMissed[honorId];
    // The blank for this id becomes a copy of the top rank's record. The test ends the recursion:
    // if the top rank itself has no row, its blank is returned as it is.
    if (honorId != kTopHonor) missed = getBaseHonorById(kTopHonor);
    return missed;
}

const baseItem& BaseItem::getBaseItemById(uint16_t itemId) {
    std::lock_guard hold(tableLock());
    if (const baseItem* found = find(itemId)) return *found;
    select(whereKey("item_id", itemId));
    if (auto found = mMap.find(itemId); found != mMap.end()) return found->second;
    reportMissingRow(missText(kMissText, itemId));
    // All misses share the one slot under key 0, which is reset each time. The missed id is not
    // remembered, so the next call for it queries and reports again, and a reference from an
    // earlier miss refers to the same record.
    return mMissed[0] = baseItem{};
}

const baseItemMake& BaseItemMake::getBaseItemMakeById(uint16_t itemId) {
    std::lock_guard hold(tableLock());
    if (const baseItemMake* found = find(itemId)) return *found;
    select(whereKey("item_id_need", itemId));
    if (auto found = mMap.find(itemId); found != mMap.end()) return found->second;
    reportMissingRow(missText(kMissText, itemId));
    // One shared blank under key 0, reset on every miss, as in `getBaseItemById`.
    return mMissed[0] = baseItemMake{};
}

// ---- maps ----

uint16_t BaseMap::getChapterOpenId(uint16_t mapId) {
    return getBaseMapById(mapId).chapterId;
}

std::vector<uint16_t> BaseMap::getSectionIdRowByChapterId(uint16_t chapterId) {
    std::lock_guard hold(tableLock());
    // A chapter's list is built once and later rows do not reach it, so the table must be loaded,
    // as `init` does, before the first call for a chapter.
    if (auto found = mChapterMap.find(chapterId); found != mChapterMap.end()) return found->second;
    // The entry is created before the scan, so a chapter without sections keeps an empty list and
    // is not scanned for again.
    std::vector<uint16_t>& sections = mChapterMap[chapterId];
    for (const auto& [id, row] : cache())
        if (row.chapterId == chapterId && row.mapId != 0) sections.push_back(row.mapId);
    return sections;
}

std::vector<uint16_t> BaseMap::getChapterIdRowBySectionId(uint16_t) {
    // The argument plays no part: the chapters are the same whichever section is asked about.
    return getSectionIdRowByChapterId(0);
}

std::vector<uint16_t> BaseMap::getChapterIdOpenRowBySectionId(uint16_t sectionId) {
    const uint16_t chapter = getChapterOpenId(sectionId);
    std::vector<uint16_t> open;
    for (uint16_t id : getSectionIdRowByChapterId(0))
        if (id <= chapter) open.push_back(id);
    return open;
}

std::vector<uint16_t> BaseMap::getSectionIdOpenRowByChapterId(uint16_t chapterId, uint16_t sectionId) {
    std::vector<uint16_t> open;
    for (uint16_t id : getSectionIdRowByChapterId(chapterId))
        if (id <= sectionId) open.push_back(id);
    return open;
}

std::vector<uint16_t> BaseMap::getSectionIdOpenRowBySectionId(uint16_t sectionId) {
    return getSectionIdOpenRowByChapterId(getChapterOpenId(sectionId), sectionId);
}

std::vector<uint16_t> BaseMap::getSectionIdRowBySectionId(uint16_t sectionId) {
    return getSectionIdRowByChapterId(getChapterOpenId(sectionId));
}

std::vector<uint16_t> BaseMap::getEliteIdRow(uint32_t value, uint32_t chapterId) {
    std::vector<uint16_t> result;
    for (uint16_t id : getSectionIdRowByChapterId(uint16_t(chapterId))) {
        // Added before the level test, so the first section above `value` is still part of the
        // result. With needed levels 10, 20, 30, 40 and a value of 20, the sections of levels 10,
        // 20 and 30 are returned.
        result.push_back(id);
        if (getBaseMapById(id).needLevel > value) break;
    }
    return result;
}

BaseMapItem& BaseMapItem::sharedBaseMapItem() {
    std::lock_guard hold(tableLock());
    return engine::shared<BaseMapItem>();
}

bool BaseMapItem::select(const std::string& where) {
    std::lock_guard hold(tableLock());
    return loadEach<baseMapItemRow>(where, [&](baseMapItemRow&& row) { mMap[row.mapId][row.position] = row.itemId; });
}

const BaseMapItem::Map& BaseMapItem::getBaseMapItem() {
    std::lock_guard hold(tableLock());
    // Only a read that succeeded marks the table whole. A failed one leaves the flag as it was,
    // and the rows it stored stay in the cache.
    if (select("")) mLoadedWhole = true;
    return mMap;
}

void BaseMapItem::setBaseMapItemMap(const Map& map) {
    std::lock_guard hold(tableLock());
    // Entries of the old cache may be destroyed here, so references handed out by
    // `getBaseMapItemByMapId` must not be used after this call.
    mMap = map;
    mLoadedWhole = false;
}

bool BaseMapItem::loadedWhole() const {
    std::lock_guard hold(tableLock());
    return mLoadedWhole;
}

const BaseMapItem::Inner& BaseMapItem::getBaseMapItemByMapId(uint16_t mapId) {
    std::lock_guard hold(tableLock());
    if (auto found = mMap.find(mapId); found != mMap.end()) return found->second;
    select(whereKey("map_id", mapId));
    // An empty map stays stored, so a map without items is asked for once.
    return mMap[mapId];
}

const BaseMapType::Map& BaseMapType::getBaseMapTypeById(uint32_t id) {
    std::lock_guard hold(tableLock());
    if (!find(id)) {
        select(whereKey("map_type_id", id));
        // Leaves a blank in `mMissed` for an id without a row. It is not part of the returned
        // cache, so the caller still has to check whether the id is there.
        if (!find(id)) mMissed[id];
    }
    return cache();
}

// ---- menus and missions ----

std::map<uint32_t, baseMenu> BaseMenu::getBaseMenuByPreId(uint32_t menuId) {
    std::lock_guard hold(tableLock());
    // The lookup comes before the scan because it can itself load the given menu into the cache,
    // and the scan sees cached rows alone.
    const int32_t group = getBaseMenuById(menuId).preId;
    std::map<uint32_t, baseMenu> menus;
    for (const auto& [id, row] : cache())
        if (row.preId == group) menus.try_emplace(uint32_t(row.menuOrder), row);
    return menus;
}

void BaseMission::store(uint32_t key, baseMission&& record) {
    // The index takes a copy, so this must stay ahead of the line that moves the record away. When
    // several missions open the same map, the first one stored is kept.
    if (record.mapIdOpenOther != 0) mEliteMap.try_emplace(record.mapIdOpenOther, record);
    mMap.try_emplace(key, std::move(record));
}

void BaseMission::init() {
    const Json::Value& sections = BaseConfig::sharedBaseConfig().getBaseConfigByKey("mission_set_row").configValue;
    // Cleared first, so a second `init` rebuilds the sections instead of appending them again, and
    // a configuration value that is not an array leaves all three empty.
    mMissionSetRow.clear();
    mMissionOfSectionMap.clear();
    mMissionSectionIdRow.clear();
    if (!sections.isArray()) return;
    // Each element is an object whose first member maps a section id to its missions. From [{"5":
    // [101, 102]}, {"8": [201]}] come the section ids 5, 8, the sets {101, 102}, {201} and the
    // section numbers 101 to 1, 102 to 1, 201 to 2.
    for (Json::ArrayIndex i = 0; i < sections.size(); ++i) {
        const Json::Value& element = sections[i];
        // Ends the whole build, not just this element; sections before it are kept. The two lists
        // are filled together, so they stay equal in length and index.
        if (!element.isObject() || element.empty()) return;
        const std::string section = element.getMemberNames().front();
        std::set<uint32_t> missions;
        for (const Json::Value& mission : element[section]) {
            if (!mission.isNumeric()) continue;
            missions.insert(unsignedOf(mission));
            // Stores the section's position counted from 1, not its id. A mission listed in
            // several sections keeps the last one.
            mMissionOfSectionMap[unsignedOf(mission)] = i + 1;
        }
        mMissionSectionIdRow.push_back(uint16_t(std::strtoul(section.c_str(), nullptr, 10)));
        mMissionSetRow.push_back(std::move(missions));
    }
}

baseMission BaseMission::getBaseMissionByMapIdOpenOther(uint16_t mapId) {
    std::lock_guard hold(tableLock());
    // A map that no mission opens is not remembered, so every call for it runs the query again.
    if (!mEliteMap.contains(mapId)) select(fmt::format(" WHERE map_id_open_other={}", mapId));
    if (auto found = mEliteMap.find(mapId); found != mEliteMap.end()) return found->second;
    return {};
}

BaseMissionStory& BaseMissionStory::sharedBaseMissionStory() {
    std::lock_guard hold(tableLock());
    return engine::shared<BaseMissionStory>();
}

void BaseMissionStory::select(const std::string& where) {
    std::lock_guard hold(tableLock());
    loadEach<baseMissionStory>(where, [&](baseMissionStory&& row) {
        // The index operators create the outer levels as needed. Only the innermost record is
        // replaced when all four keys match.
        mMap[row.mapId][uint32_t(row.missionId)][uint16_t(row.triggerPlace)].insert_or_assign(row.triggerType,
                                                                                              std::move(row));
    });
}

const BaseMissionStory::Map& BaseMissionStory::getBaseMissionStory() {
    select("");
    return mMap;
}

const baseMissionStory& BaseMissionStory::getBaseMissionStoryById(uint16_t mapId, uint32_t missionId,
                                                                  uint16_t triggerPlace, uint8_t triggerType) {
    std::lock_guard hold(tableLock());
    auto lookup = [&]() -> const baseMissionStory* {
        // Each level is searched with `find`, as the index operator would create empty levels, and
        // the `mMap.contains` test further down would then take the map for loaded.
        auto map = mMap.find(mapId);
        if (map == mMap.end()) return nullptr;
        auto mission = map->second.find(missionId);
        if (mission == map->second.end()) return nullptr;
        auto place = mission->second.find(triggerPlace);
        if (place == mission->second.end()) return nullptr;
        auto kind = place->second.find(triggerType);
        return kind == place->second.end() ? nullptr : &kind->second;
    };
    // Tried ahead of `mMissed`, so a story loaded after an earlier miss wins over the blank
    // remembered for it.
    if (const baseMissionStory* found = lookup()) return *found;
    const auto key = std::tuple(mapId, missionId, triggerPlace, triggerType);
    if (auto missed = mMissed.find(key); missed != mMissed.end()) return missed->second;
    // The map is queried only if none of its stories are cached and no lookup has asked before;
    // `insert` reports true just the first time. One query brings all stories of the map, so it
    // serves the later lookups too.
    if (!mMap.contains(mapId) && mAskedMaps.insert(mapId).second) select(whereKey("map_id", mapId));
    if (const baseMissionStory* found = lookup()) return *found;
    return mMissed[key];
}

// ---- texts ----

const baseMsgTpl& BaseMsgTpl::getBaseMsgTplById(uint32_t id, bool& found) {
    found = true;
    return lookup(id, whereKey("msg_tpl_id", id), missText(kMissText, id), Miss::Report);
}

const baseNoticeTpl& BaseNoticeTpl::getBaseNoticeTplById(uint32_t id, bool& found) {
    // True for a missing template as well, so this flag does not tell a blank record from a real
    // one.
    found = true;
    return lookup(id, whereKey("notice_tpl_id", id), missText(kMissText, id), Miss::Report);
}

baseTip BaseTip::buildBaseTipWith(uint32_t tipId, std::span<const FormatArg> args) {
    constexpr std::size_t kLongest = 16384;
    // A copy on purpose: formatting the cached record would use up its placeholders, and the next
    // call would show the old arguments.
    baseTip tip = getBaseTipById(tipId);
    tip.tipText = formatTextArgs(tip.tipText, args);
    if (tip.tipText.size() > kLongest) tip.tipText.resize(kLongest);
    return tip;
}

// ---- props ----

void BaseProp::store(uint32_t key, baseProp&& record) {
    // Type and id are read out first because `record` is moved from when the index needs them.
    const uint8_t type = record.propTypeId;
    const auto id = uint16_t(record.propId);
    // Only a newly cached prop enters the type index, so reading the same rows again does not list
    // an id twice.
    if (mMap.try_emplace(key, std::move(record)).second) mTypeMap[type].push_back(id);
}

std::vector<uint16_t> BaseProp::getBasePropIdByTypeId(uint8_t typeId) {
    std::lock_guard hold(tableLock());
    if (!mTypeMap.contains(typeId)) select(fmt::format(" WHERE prop_type_id={}", typeId));
    // Stores an empty list for a type without props, so the `contains` test spares the query next
    // time.
    return mTypeMap[typeId];
}

void BasePropExchange::store(uint16_t key, basePropExchange&& record) {
    // The index is a set, so a row read twice does no harm. The line must precede the move of
    // `record`.
    mRowMap[record.propId].insert(record.propExchangeId);
    mMap.try_emplace(key, std::move(record));
}

bool BasePropExchange::getBasePropExchangeRowByPropId(std::set<uint16_t>& exchanges, uint16_t propId) {
    std::lock_guard hold(tableLock());
    // Nothing is stored for a prop without exchanges, so each call for such a prop queries again.
    if (auto found = mRowMap.find(propId); found == mRowMap.end() || found->second.empty())
        select(whereKey("prop_id", propId));
    auto found = mRowMap.find(propId);
    if (found == mRowMap.end()) return false;
    exchanges = found->second;
    return !exchanges.empty();
}

void BasePropRob::store(uint32_t key, basePropRob&& record) {
    // The level is copied while the row loads and replaces whatever the record carried. A later
    // change in `BaseProp` does not reach rob rows that are already cached.
    record.needLevel = BaseProp::sharedBaseProp().getBasePropById(uint32_t(record.propId)).needLevel;
    mMap.try_emplace(key, std::move(record));
}

// ---- skills ----

void BaseSkill::store(uint32_t key, baseSkill&& record) {
    // The profession index holds its own copy, taken before the record is moved. Both maps keep
    // the first row under a key, so repeated full reads leave them unchanged.
    mProfessionMap[record.professionId].try_emplace(key, record);
    mMap.try_emplace(key, std::move(record));
}

const baseSkill& BaseSkill::getBaseSkillById(uint32_t skillId) {
    std::lock_guard hold(tableLock());
    if (auto found = mMap.find(skillId); found != mMap.end()) return found->second;
    select(whereKey("skill_id", skillId));
    if (auto found = mMap.find(skillId); found != mMap.end()) return found->second;
    reportMissingRow(missText(kMissText, skillId));
    // One shared blank, reset on each miss so nothing written to it earlier shows through. It is
    // kept out of the cache, so the next call queries and reports again.
    mBlank = baseSkill{};
    return mBlank;
}

const std::map<uint32_t, baseSkill>& BaseSkill::getSkillProfessionMapById(uint8_t professionId) {
    std::lock_guard hold(tableLock());
    selectAll();
    // A profession without skills gets an empty entry, which then also appears in the map that
    // `getBaseSkillProfession` returns.
    return mProfessionMap[professionId];
}

const BaseSkill::ProfessionMap& BaseSkill::getBaseSkillProfession() {
    std::lock_guard hold(tableLock());
    selectAll();
    return mProfessionMap;
}

// ---- tech and VIP ----

std::vector<uint8_t> BaseTech::getTechIdOpenRowById(uint8_t techId) const {
    std::lock_guard hold(tableLock());
    std::vector<uint8_t> open;
    // Scans just what is cached, so `init` should have run. With techs 1, 2 and 4 cached, `techId`
    // 3 gives 1, 2.
    for (const auto& [id, row] : cache())
        if (id <= techId) open.push_back(uint8_t(id));
    return open;
}

void BaseVipFun::buildVipMap() {
    getBaseVipFun();
    std::vector<const baseVipFun*> rows;
    for (const auto& [id, row] : cache()) rows.push_back(&row);
    // The cache is ordered by key, which loses the order of the query, so the rows are sorted
    // again. The sort is stable: privileges with equal `vipOrder` keep their cache order.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->vipOrder < b->vipOrder; });
    mVipMap.clear();
    // Creates every level up front, so one without privileges still appears, with an empty list.
    for (uint32_t level = 1; level <= kTopVipLevel; ++level) mVipMap[level];
    // A value of 0 leaves the privilege out of that level. With values 0, 0, 5, 10, 20 at indexes
    // 0 to 4, level 1 has no line and levels 2, 3 and 4 show the text filled with 5, 10 and 20.
    for (const baseVipFun* row : rows)
        for (uint32_t level = 1; level <= kTopVipLevel; ++level)
            if (const int32_t value = row->vipValue[level])
                mVipMap[level].push_back({row->vipFunId, row->name, formatText(row->infoTpl, value)});
    // After an incomplete read the flag stays false and the next call builds the map again, which
    // invalidates lists returned before. Once it is true the map is no longer rebuilt.
    mVipMapWhole = loadedWhole();
}

const std::map<uint32_t, std::vector<baseVipInfo>>& BaseVipFun::getBaseVipMap() {
    std::lock_guard hold(tableLock());
    if (!mVipMapWhole) buildVipMap();
    return mVipMap;
}

const std::vector<baseVipInfo>& BaseVipFun::getBaseVipById(uint32_t vipLevel) {
    std::lock_guard hold(tableLock());
    if (!mVipMapWhole) buildVipMap();
    // Levels other than 1 to `kTopVipLevel` get an empty list, which is then stored in the map.
    return mVipMap[vipLevel];
}

int32_t BaseVipFun::getValueByVipLevel(uint32_t vipFunId, uint32_t vipLevel) {
    // The cap keeps the index inside the values: level 9 reads index 4. Level 0 reads index 0,
    // which the VIP list never shows.
    return getBaseVipFunById(vipFunId).vipValue[std::min(vipLevel, kTopVipLevel)];
}

// ---- travel ----

BaseYouliCountry& BaseYouliCountry::sharedBaseYouliCountry() {
    return instance();
}

const BaseYouliCountry::Map& BaseYouliCountry::getBaseYouliCountry() {
    std::lock_guard hold(tableLock());
    selectAll();
    // The numbering starts over on each call, since positions are derived from the size of the
    // lists and leftovers would shift them.
    mCountryMap.clear();
    for (const auto& [id, stop] : cache()) {
        auto& stops = mCountryMap[stop.countryId];
        // Taken before the stop is inserted, as the insertion itself raises the size. Stops 11 and
        // 12 of country 3 and stop 21 of country 4 are numbered 1, 2 and 1.
        const auto position = uint16_t(stops.size() + 1);
        stops[stop.youliCountryId] = position;
    }
    return cache();
}

// ---- the usual operations, declared with the classes ----

YAV_TABLE_ACCESS_DEFINE(BaseConfig)
YAV_TABLE_ACCESS_DEFINE(BaseAttribute)
YAV_TABLE_ACCESS_DEFINE(BaseAllianceGrant)
YAV_TABLE_ACCESS_DEFINE(BaseAllianceScorePrize)
YAV_TABLE_ACCESS_DEFINE(BaseBeauty)
YAV_TABLE_ACCESS_DEFINE(BaseBiaoRob)
YAV_TABLE_ACCESS_DEFINE(BaseDiamond)
YAV_TABLE_ACCESS_DEFINE(BaseHonor)
YAV_TABLE_ACCESS_DEFINE(BaseItem)
YAV_TABLE_ACCESS_DEFINE(BaseItemMake)
YAV_TABLE_ACCESS_DEFINE(BaseItemStrengthen)
YAV_TABLE_ACCESS_DEFINE(BaseMap)
YAV_TABLE_ACCESS_DEFINE(BaseMapType)
YAV_TABLE_ACCESS_DEFINE(BaseMenu)
YAV_TABLE_ACCESS_DEFINE(BaseMission)
YAV_TABLE_ACCESS_DEFINE(BaseMissionStep)
YAV_TABLE_ACCESS_DEFINE(BaseMsgTpl)
YAV_TABLE_ACCESS_DEFINE(BaseNoticeTpl)
YAV_TABLE_ACCESS_DEFINE(BaseTip)
YAV_TABLE_ACCESS_DEFINE(BaseProp)
YAV_TABLE_ACCESS_DEFINE(BasePropExchange)
YAV_TABLE_ACCESS_DEFINE(BasePropRob)
YAV_TABLE_ACCESS_DEFINE(BaseSkill)
YAV_TABLE_ACCESS_DEFINE(BaseTech)
YAV_TABLE_ACCESS_DEFINE(BaseVipFun)

YAV_TABLE_LOOKUP_DEFINE(BaseAllianceGrant)
YAV_TABLE_LOOKUP_DEFINE(BaseAllianceScorePrize)
YAV_TABLE_LOOKUP_DEFINE(BaseBeauty)
YAV_TABLE_LOOKUP_DEFINE(BaseBiaoRob)
YAV_TABLE_LOOKUP_DEFINE(BaseCdNum)
YAV_TABLE_LOOKUP_DEFINE(BaseDiamond)
YAV_TABLE_LOOKUP_DEFINE(BaseGoods)
YAV_TABLE_LOOKUP_DEFINE(BaseItemStrengthen)
YAV_TABLE_LOOKUP_DEFINE(BaseMap)
YAV_TABLE_LOOKUP_DEFINE(BaseMenu)
YAV_TABLE_LOOKUP_DEFINE(BaseMission)
YAV_TABLE_LOOKUP_DEFINE(BaseMissionStep)
YAV_TABLE_LOOKUP_DEFINE(BaseTip)
YAV_TABLE_LOOKUP_DEFINE(BaseProp)
YAV_TABLE_LOOKUP_DEFINE(BasePropExchange)
YAV_TABLE_LOOKUP_DEFINE(BasePropRob)
YAV_TABLE_LOOKUP_DEFINE(BaseTech)
YAV_TABLE_LOOKUP_DEFINE(BaseVipFun)
YAV_TABLE_LOOKUP_DEFINE(BaseYouliCountry)

const BaseCdNum::Map& BaseCdNum::getBaseCdNum() {
    return selectAll();
}

BaseGoods& BaseGoods::sharedBaseGoods() {
    return instance();
}

YAV_TABLE_ACCESS_DEFINE(BaseMissionStoryStep)

const BaseMissionStoryStep::Inner& BaseMissionStoryStep::getBaseMissionStoryStepById(uint16_t storyId) {
    // Returns all steps of the story as one group keyed by step number; a story without steps is
    // reported.
    return lookupGroup(
        storyId, "mission_story_id",
        "getBaseMissionStoryStepById(uint16_t mission_story_id)  Error.  mission_story_id: ", Miss::Report);
}

YAV_TABLE_ACCESS_DEFINE(BaseMissionTalk)

const BaseMissionTalk::Inner& BaseMissionTalk::getBaseMissionTalkById(uint32_t missionId) {
    // A mission without talks is an ordinary case here, so the miss is silent and needs no text.
    return lookupGroup(missionId, "mission_id", "", Miss::Silent);
}

YAV_TABLE_ACCESS_DEFINE(BaseTechLevel)

const BaseTechLevel::Inner& BaseTechLevel::getBaseTechLevelByTechId(uint8_t techId) {
    return lookupGroup(techId, "tech_id", "", Miss::Silent);
}

}  // namespace tables

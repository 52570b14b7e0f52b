// The badge notices of the home screen, rebuilt from the model and the static tables.
#include <cstdlib>
#include <limits>

#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "data/tables/CommonTables.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"

namespace {

/// The prop that raises a beauty's level.
constexpr uint16_t kBeautyLevelProp = 1200;
/// A beauty of this type doesn't count as the one to promote.
constexpr uint8_t kSpecialBeautyType = 2;
/// Strengthening from this level makes a new item out of the old one.
constexpr uint16_t kMakeLevel = 9;
constexpr uint8_t kWorshipCounter = 16;
constexpr uint16_t kWorshipActivity = 109;

int constantInt(const char* key) {
    // Text that doesn't begin with a number reads as 0.
    return std::atoi(GameConfig::sharedGameConfig().constantForKey(key).c_str());
}

/// What the badge walks need to ask of the props again and again: the count of each prop's first stack.
class PropCounts {
public:
    explicit PropCounts(const PlayerItemState::PropMap& props) {
        // `try_emplace` keeps the first stack in map order and ignores later ones of the same
        // prop, which gives the same count as `getPlayerPropNum`. The counts are a copy and don't
        // follow later changes of the props.
        for (const auto& [id, prop] : props) mCounts.try_emplace(prop.propId, prop.propNum);
    }
    // A prop without a stack counts as 0. The id is taken in 32 bits, so a large number from a
    // table isn't cut down to the id of another prop.
    uint32_t held(uint32_t propId) const {
        const auto found = mCounts.find(propId);
        return found == mCounts.end() ? 0 : found->second;
    }

private:
    std::map<uint32_t, uint32_t> mCounts;
};

}  // namespace

bool Player::beautyWaitsForBattle() const {
    const size_t fighting = mPlayerBeautyFight.size();
    const int32_t max = FormulaUtils::getBeautyFightMaxNum(mPlayerRole.roleLevel);
    const uint32_t own = mPlayerRole.playerId;
    // A beauty's second field is her owner's player id.
    const auto owned =
        static_cast<size_t>(std::count_if(mPlayerBeautyMap.begin(), mPlayerBeautyMap.end(),
                                          [own](const auto& entry) { return entry.second.beautyState == own; }));
    // The sign of the maximum is tested before the cast, which would make a negative number huge.
    // With 3 places and 2 beauties fighting, a third owned beauty gives true; with only 2 owned it
    // is false.
    return max > 0 && fighting < size_t(max) && fighting < owned;
}

// Level, time and prop counts are read once, so all conditions judge the same moment. Nothing here
// follows later changes: the badges are right until the model changes and need another call then.
void Player::initPlayerNotifyData() {
    const uint16_t level = mPlayerRole.roleLevel;
    const uint32_t ownId = mPlayerRole.playerId;
    const uint32_t now = model::nowSeconds();
    const PropCounts props(mPlayerPropMap);
    auto& items = tables::BaseItem::sharedBaseItem();

    // The three numbers needn't agree: type 17 has no function and id 180, type 20 has function
    // 240 and id 0.
    struct Badge {
        uint16_t type;
        uint16_t func;  ///< 0: no function to unlock
        uint32_t id;
    };

    // The old notice goes first, even when the function is locked, so a badge whose reason has
    // passed doesn't linger. A condition runs only for an open function, and may put a text for
    // the notice into `msg`.
    auto rebuild = [&](Badge badge, auto&& condition) {
        removePlayerNotifyMessage(badge.type);
        if (!isFuncOpened(badge.func)) return;
        std::string msg;
        if (condition(msg)) addPlayerNotifyMessage({badge.type, badge.id, msg, 0});
    };

    // Type 4: the selected skill can be raised.
    rebuild({4, 136, 136}, [&](std::string&) {
        const auto found = mPlayerSkillMap.find(mSkillIdSelected);
        if (found == mPlayerSkillMap.end()) return false;
        const tables::baseSkill& row = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(found->second.skillId);
        // The price is that of the level after the current one.
        const int32_t need = FormulaUtils::skillUpgradeNeedYueli(row.upgradeBase, found->second.skillLevel + 1u);
        return need <= int64_t(mPlayerResource.yueli) && row.needLevel <= level;
    });

    // Type 5: the tech can be raised with the map stars held.
    rebuild({5, 12, 12}, [&](std::string&) {
        const auto techId = static_cast<uint8_t>(mPlayerTech.techId);
        const tables::baseTech& tech = tables::BaseTech::sharedBaseTech().getBaseTechById(techId);
        const int32_t current = mPlayerTech.techLevel;
        int32_t cost = 0;
        // At the top level the price is the tech's own `nextCost`; below it, the price comes from
        // the row of the next level. With a top level of 10, level 10 uses `nextCost`, level 4
        // uses row 5, and level 11 gives no badge.
        if (current == tech.maxLevel) {
            cost = tech.nextCost;
        } else if (current < tech.maxLevel) {
            const auto& levels = tables::BaseTechLevel::sharedBaseTechLevel().getBaseTechLevelByTechId(techId);
            // The rows have 8-bit keys, so the range is checked before the cast; 256 would
            // otherwise become 0 and find the wrong row.
            const auto next = current + 1 >= 0 && current + 1 <= 255 ? levels.find(uint8_t(current + 1)) : levels.end();
            if (next == levels.end()) return false;
            cost = next->second.cost;
        } else {
            return false;
        }
        // A negative cost is refused before the cast, which would turn -1 into 4294967295.
        return cost >= 0 && uint32_t(cost) <= mPlayerResource.mapStar;
    });

    // Type 6: a beauty can go into battle, can still be raised, or can be promoted.
    rebuild({6, 74, 74}, [&](std::string&) {
        auto& beauties = tables::BaseBeauty::sharedBaseBeauty();
        if (beautyWaitsForBattle()) return true;
        bool notice = false;
        if (!mPlayerBeautyRow.empty()) {
            const auto last = mPlayerBeautyMap.find(mPlayerBeautyRow.back());
            // The listed id may have no beauty in the map, so the lookup is checked before its
            // fields are read.
            if (last != mPlayerBeautyMap.end() &&
                last->second.chanMianNum < beauties.getBaseBeautyById(last->second.beautyId).maxLevel &&
                props.held(kBeautyLevelProp) > 0)
                notice = true;
        }
        // Walks from the highest key down, and the first beauty that isn't of the special type
        // decides alone: the loop ends after her whether or not she can be promoted.
        for (auto it = mPlayerBeautyMap.rbegin(); it != mPlayerBeautyMap.rend(); ++it) {
            const tables::baseBeauty& row = beauties.getBaseBeautyById(it->second.beautyId);
            if (row.beautyType == kSpecialBeautyType) continue;
            // She must have reached her top level and have a next form, which the role level must
            // already allow. The limit of 255 protects the cast to the 8-bit beauty id.
            if (it->second.chanMianNum >= row.maxLevel && row.nextBeautyId != 0 && row.nextBeautyId <= 255 &&
                beauties.getBaseBeautyById(uint8_t(row.nextBeautyId)).openLevel <= level)
                notice = true;
            break;
        }
        return notice;
    });

    // Type 31: the beauty dance is ready and someone's beauty can be visited.
    rebuild({31, 31, 31}, [&](std::string&) {
        const auto cdKind = static_cast<uint8_t>(constantInt("BEATY_FUN_CD_ID"));
        const auto countKind = static_cast<uint8_t>(constantInt("BEATY_FUN_CDNUM_ID"));
        // This is -1 when there is no such counter, and the tests against 0 below let that pass:
        // only a counter that is used up blocks the badge.
        const int usesLeft = getCdRestTimes(countKind);
        bool ready = false;
        const auto cooling = mPlayerCdMap.find(cdKind);
        if (cooling == mPlayerCdMap.end()) {
            ready = usesLeft != 0;
        } else {
            // A cooldown whose arrival time is unknown is not over.
            const auto arrived = mPlayerCdHelperMap.find(cdKind);
            if (arrived == mPlayerCdHelperMap.end()) return false;
            // Seconds since the cooldown was received, signed so that a clock set back gives a
            // negative number. With 60 seconds left at second 1000, one is still left at 1059 and
            // the dance is ready at 1060.
            const int64_t since = int64_t(now) - arrived->second.timeRest;
            ready = int64_t(cooling->second.timeRest) - since <= 0 && usesLeft != 0;
        }
        if (!ready) return false;
        const int peekBeauty = constantInt("BEATY_FUN_TOUPAI_BEATY_ID");
        // Another player's beauty always qualifies; one of the player's own only if it is the
        // beauty named in the constants.
        return std::any_of(mPlayerBeautyRelationMap.begin(), mPlayerBeautyRelationMap.end(), [&](const auto& entry) {
            return entry.second.ownerId != ownId || entry.second.beautyId == peekBeauty;
        });
    });

    // Type 7: the first beauty work has finished.
    rebuild({7, 33, 33}, [&](std::string&) {
        if (mPlayerWorkInfo.empty()) return false;
        // Only the work with the lowest key is looked at.
        const playerWork& work = mPlayerWorkInfo.begin()->second;
        // The sum is made in 64 bits so that it can't wrap. The finishing second itself doesn't
        // count yet: a start at 1000 with 60 seconds shows the badge from 1061.
        return uint64_t(work.timeRest) + work.startTime < now;
    });

    // Type 8: an item can be strengthened.
    mNotifyStrengthenSelected = 0;
    rebuild({8, 81, 81}, [&](std::string& msg) {
        const Json::Value& weights = GameConfig::sharedGameConfig().getItemWeightsRow();
        // `Player::activity` stores this multiple in tenths, so 10 is the neutral value.
        const uint32_t multiple =
            GameConfig::sharedGameConfig().getResourceFormulaMultiple()["strengthen_silver_multiple"];
        for (const auto& [id, item] : mPlayerItemMap) {
            const tables::baseItem& row = items.getBaseItemById(item.itemId);
            const uint32_t s = item.strengthenLevel;
            // An item of level 1 counts its strengthen level alone; others add the item level. An
            // item of level 20 strengthened to 5 gives 25, which is skipped at role level 25 and
            // considered at 26.
            const uint32_t sum = row.itemLevel == 1 ? s : s + row.itemLevel;
            if (sum >= level) continue;
            bool qualifies = false;
            if (s == kMakeLevel) {
                const tables::baseItemMake& make =
                    tables::BaseItemMake::sharedBaseItemMake().getBaseItemMakeById(item.itemId);
                // The recipe must be held, and the materials must have a member before `front` may
                // be called on their names.
                if (props.held(make.recipePropId) >= 1 && make.materials.isObject() && !make.materials.empty()) {
                    // Only the first material is checked, in the order of the names as text, where
                    // "1000" comes before "200".
                    const std::string first = make.materials.getMemberNames().front();
                    const Json::Value& need = make.materials[first];
                    qualifies = need.isNumeric() && props.held(uint32_t(std::atoll(first.c_str()))) >= need.asDouble();
                }
            } else {
                const Json::Value& options = tables::BaseItemStrengthen::sharedBaseItemStrengthen()
                                                 .getBaseItemStrengthenById(row.itemLevel)
                                                 .strengthenCost;
                const Json::Value& weight = weights[std::to_string(row.itemPart)];
                const uint32_t w = tables::jsonUInt(weight, "base_config item weights");
                // The silver for the next strengthen level, before the prop of an option lowers
                // it.
                const int32_t spend = FormulaUtils::strengthenSilverSpend(row.itemLevel, s + 1, w, multiple);
                // Looks at up to three ways to pay and stops at the first that the player can
                // afford.
                for (Json::ArrayIndex i = 0; options.isArray() && i < options.size() && i < 3 && !qualifies; ++i) {
                    const Json::Value& option = options[i];
                    if (!option.isObject()) continue;
                    const uint32_t propId = tables::jsonUInt(option["prop_id"], "base_item_strengthen strengthen_cost");
                    // An option without a numeric count asks for no props, so the test below
                    // passes it and silver alone decides.
                    const double propNum = option["prop_num"].isNumeric() ? option["prop_num"].asDouble() : 0;
                    const uint32_t silver = tables::jsonUInt(option["silver"], "base_item_strengthen strengthen_cost");
                    if (props.held(propId) < propNum) continue;
                    // A negative spend is raised to 0 before it becomes unsigned. If the spend is
                    // 500 and the prop saves 120, the cost is 380, and 380 silver is just enough.
                    const int64_t cost =
                        int64_t(spend) - FormulaUtils::strengthenPropReduceSilver(uint32_t(std::max(spend, 0)), silver);
                    // Silver of 2^32 or more counts as enough without going through the signed
                    // comparison.
                    qualifies =
                        mPlayerResource.silver >= (uint64_t(1) << 32) || cost <= int64_t(mPlayerResource.silver);
                }
            }
            // The first item in map order that qualifies ends the walk; its key goes into the
            // notice and into the selection, so both name the same item.
            if (qualifies) {
                msg = std::to_string(id);
                mNotifyStrengthenSelected = id;
                return true;
            }
        }
        return false;
    });

    // Type 82: a gem can be set into an item. The gems held decide, for each item part, whether one fits.
    mNotifyEnchaseSelected = 0;
    rebuild({82, 82, 82}, [&](std::string& msg) {
        // The gems are gone through once to collect the item parts they fit, so the walk over the
        // items needs just a lookup. Empty stacks and gems above the role level are left out.
        std::set<uint8_t> partsWithGem;
        auto& uses = tables::BaseDiamondUse::sharedBaseDiamondUse();
        for (const auto& [id, stack] : mPlayerPropMap) {
            if (stack.propNum == 0) continue;
            if (tables::BaseProp::sharedBaseProp().getBasePropById(stack.propId).needLevel > level) continue;
            for (const uint8_t part : uses.getBaseDiamondUseMapById(stack.propId)) partsWithGem.insert(part);
        }
        for (const auto& [id, item] : mPlayerItemMap) {
            bool openSocket = false;
            for (size_t socket = 0; socket < item.boreTypes.size() && !openSocket; ++socket) {
                // A socket that the gem list doesn't reach holds no gem.
                const uint16_t gem = socket < item.diamondIds.size() ? item.diamondIds[socket] : 0;
                // A socket counts when its bore type is 1 and it has no gem. With bore types 1, 1,
                // 0 and a single gem listed, the second socket is the open one.
                openSocket = item.boreTypes[socket] == 1 && gem == 0;
            }
            // An open socket isn't enough: a held gem must also fit this item's part.
            if (openSocket && partsWithGem.contains(items.getBaseItemById(item.itemId).itemPart)) {
                msg = std::to_string(id);
                mNotifyEnchaseSelected = id;
                return true;
            }
        }
        return false;
    });

    // Type 83: an item's star can be raised. A full-star item needs no next row.
    mNotifyStarSelected = 0;
    rebuild({83, 83, 83}, [&](std::string& msg) {
        for (const auto& [id, item] : mPlayerItemMap) {
            const uint32_t star = item.starLevel;
            // Must come before the lookup below, so that a row for the next star is asked for only
            // while the item is under its maximum.
            if (int64_t(star) >= items.getBaseItemById(item.itemId).maxStar) continue;
            const tables::baseItemStarProp& next =
                tables::BaseItemStarProp::sharedBaseItemStarProp().getBaseItemStarPropById(star + 1);
            const int32_t spend = FormulaUtils::starPropSpend(next.starPropNum);
            // Both sides are compared as signed 64-bit numbers; as unsigned ones, a negative spend
            // would look huge.
            if (int64_t(props.held(next.starPropId)) >= spend) {
                msg = std::to_string(id);
                mNotifyStarSelected = id;
                return true;
            }
        }
        return false;
    });

    rebuild({12, 65, 65}, [&](std::string&) { return !mPlayerMapPrizeMap.empty(); });
    rebuild({13, 172, 172}, [&](std::string&) {
        return std::any_of(mPlayerMissionDayMap.begin(), mPlayerMissionDayMap.end(), [](const auto& entry) {
            return entry.second.missionState == 2 || entry.second.missionState == 3;
        });
    });
    rebuild({14, 30, 30}, [&](std::string&) { return mYouliInfo.youliState == 1 || mYouliInfo.youliState == 3; });

    // Type 15: the next honor is within reach.
    rebuild({15, 91, 91}, [&](std::string&) {
        auto& honors = tables::BaseHonor::sharedBaseHonor();
        const uint8_t current = honors.getBaseHonorById(mPlayerRole.honorId).honorId;
        const tables::baseHonor& next = honors.getBaseHonorById(mPlayerRole.honorId + 1u);
        // A lookup that gives the current honor again means there is none to reach, and the first
        // test keeps the badge away then.
        return next.honorId != current && next.needLevel <= level &&
               int64_t(next.needPrestige) <= mPlayerResource.prestige;
    });

    // Type 16: a finished main-line mission opened an elite map.
    rebuild({16, 65, 65}, [&](std::string&) {
        const uint16_t elite =
            tables::BaseMission::sharedBaseMission().getBaseMissionById(mMissionIdMainSelected).mapIdOpenOther;
        // Both are needed: the selected mission must open another map, and a new main mission must
        // be done. The selected elite map is written only when both hold; otherwise it keeps its
        // earlier value.
        if (elite == 0 || !mNewMainMissionDone) return false;
        mEliteMapIdSelected = elite;
        return true;
    });

    // Type 17: a worship is available.
    rebuild({17, 0, 180}, [&](std::string&) {
        // A worship still in the queue or a used-up counter rules the badge out; a missing counter
        // gives -1 and doesn't.
        if (!mCanbaiQueue.empty() || getCdRestTimes(kWorshipCounter) == 0) return false;
        std::map<uint16_t, uint32_t> cooldowns;
        for (const canBaiProp& prop : mCanbaiPrize) cooldowns.try_emplace(prop.propId, prop.cdTime);
        const Json::Value& offers =
            tables::BaseActivity::sharedBaseActivity().getBaseActivityById(kWorshipActivity).params;
        // The offers are keyed by prop id; a list of them reads the same.
        if (!offers.isArray() && !offers.isObject()) return false;
        for (const Json::Value& offer : offers) {
            if (!offer.isObject()) continue;
            // An offer without a numeric level is open to every role level.
            if (offer["role_level_self"].isNumeric() && offer["role_level_self"].asDouble() > level) continue;
            const auto propId = static_cast<uint16_t>(tables::jsonUInt(offer["prop_id"], "base_activity params"));
            const auto since = mCanbaiPropCdTimeMap.find(propId);
            const auto cooldown = cooldowns.find(propId);
            // A prop without a start time or a cooldown counts as available. Otherwise more than
            // the whole cooldown must have passed: received at 1000 with 60 seconds, it is
            // available from 1061, not at 1060.
            if (since == mCanbaiPropCdTimeMap.end() || cooldown == cooldowns.end() ||
                int64_t(now) - since->second > int64_t(cooldown->second))
                return true;
        }
        return false;
    });

    rebuild({245, 245, 245}, [&](std::string&) { return TeamWarData::getIntance()->getTeamBattle().doing(); });
    rebuild({232, 232, 232}, [&](std::string&) { return mDrinkAndEatTime == 0; });
    rebuild({20, 240, 0}, [&](std::string&) { return int64_t(mDaZuoTime) >= FormulaUtils::getExpTimeMax(); });
    // `offlinePrize` replaces this list, so a message with no rewards makes the badge go at the
    // next rebuild.
    rebuild({21, 0, 0}, [&](std::string&) { return !mPlayerReward.empty(); });
}

/*
 * Decides which notification badges are due and what a click on one does. The data flows one way:
 * NotifyHelper::facts takes a BadgeFacts snapshot, from a replaceable source or from the player
 * model and the tables, and the functions in badges judge that snapshot without asking the model.
 * The gather functions fill the optional parts of the snapshot, and a part left unset means that
 * its rule answers false. NotifyRule ties a badge type to its test, and its click goes through act
 * to a scene or to an alliance notification.
 */
#include "views/common/NotifyHelper.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "data/model/AllianceWarData.h"
#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "views/common/NotifyMenu.h"
#include "views/components/SceneManager.h"

// A counter with no record counts as unused, so it has uses left; only a recorded 0 says that they
// are spent.
bool BadgeFacts::counterHasUses(int id) const {
    auto found = cdRestTimes.find(id);
    return found == cdRestTimes.end() || found->second != 0;
}

uint32_t BadgeFacts::held(uint32_t propId) const {
    auto found = props.find(propId);
    return found == props.end() ? 0 : found->second;
}

namespace badges {
namespace {
// The same numbers stand as literals in sceneOf and in kGatherings. The ones in kGatherings must
// agree with these: if they differ, a rule may find its function open while its facts were not
// gathered.
constexpr int kSkillFunction = 136;
constexpr int kTechFunction = 12;
constexpr int kBeautyFunction = 74;
constexpr int kBeautyWorkFunction = 33;
constexpr int kStrengthenFunction = 81;
constexpr int kBeautyFunFunction = 31;
/// A beauty of this type is skipped when looking for the next one to open.
constexpr int kUnopenableBeautyType = 2;
}  // namespace

// selectedSkill is unset when the player's map holds no record of the selected skill. Both needs
// are met by an equal value: a need of 300 is met by exactly 300 yueli.
bool skill(const BadgeFacts& facts) {
    if (!facts.isFuncOpened(kSkillFunction) || !facts.selectedSkill) return false;
    return facts.yueli >= facts.selectedSkill->needYueli && facts.roleLevel >= facts.selectedSkill->needRoleLevel;
}

bool tech(const BadgeFacts& facts) {
    if (!facts.isFuncOpened(kTechFunction) || !facts.tech) return false;
    const auto& tech = *facts.tech;
    int cost = 0;
    // At the top level the cost comes from topCost, below it from the next level's row. With a top
    // level of 10, level 10 compares the stars with topCost and level 9 with the cost of level 10.
    if (tech.level == tech.topLevel) {
        cost = tech.topCost;
    } else if (tech.level > tech.topLevel) {
        return false;
    } else if (tech.nextLevelCost) {
        cost = *tech.nextLevelCost;
    } else {
        return false;  // no row for the next level: nothing to raise to
    }
    // The sign is tested before the cast, which would turn a negative cost into a huge unsigned
    // one.
    return cost >= 0 && facts.mapStars >= static_cast<uint32_t>(cost);
}

// Needs a flower in hand and room for it: the last beauty of the row counts only while her flowers
// are below her top, so 9 of 10 passes and 10 of 10 doesn't.
bool beautyFlower(const BadgeFacts& facts) {
    if (!facts.isFuncOpened(kBeautyFunction) || facts.held(kFlowerProp) == 0 || facts.beautyRowEmpty) return false;
    return facts.lastRowBeauty && facts.lastRowBeauty->flowers < facts.lastRowBeauty->topFlowers;
}

// The comparison is strict, so the badge is not yet due in the very instant at which the work
// ends.
bool beautyCreated(const BadgeFacts& facts) {
    return facts.isFuncOpened(kBeautyWorkFunction) && facts.firstWorkDoneAt && *facts.firstWorkDoneAt < facts.now;
}

// Tells whether one piece of equipment can be made or strengthened now. The role level is tested
// first and holds for both cases; after that the strengthen level chooses between the recipe and
// the paid choices.
bool canWork(const BadgeFacts& facts, const BadgeFacts::Equipment& item) {
    const uint16_t level = item.itemLevel;
    const uint16_t strengthen = item.strengthenLevel;
    // The role must be above the item's level plus its strengthen level, but an item of level 1
    // adds nothing. An item of level 20 strengthened 5 times needs role level 26, one of level 1
    // strengthened 5 times needs 6.
    const int above = level == 1 ? strengthen : static_cast<uint16_t>(strengthen + level);
    if (facts.roleLevel <= above) return false;
    // At this strengthen level the item is made from a recipe, and silver plays no part: one
    // makeProp and recipeCount of recipeProp are enough.
    if (strengthen == kMakeStrengthenLevel) {
        if (facts.held(item.makeProp) == 0) return false;
        return facts.held(item.recipeProp) >= item.recipeCount;
    }
    // The choices are alternatives: the first whose props are held and whose silver can be paid
    // settles it. An item without choices fails.
    for (const auto& choice : item.choices) {
        if (facts.held(choice.propId) < choice.propNum) continue;
        // Without the function nothing is taken off and the full spend must be paid.
        const uint32_t reduction = facts.propReducesSilver ? facts.propReducesSilver(item.spend, choice.silver) : 0;
        // A prop that takes off more than the spend leaves nothing to pay, not a wrapped-round fortune.
        const uint32_t cost = reduction >= item.spend ? 0 : item.spend - reduction;
        // The cost has 32 bits, so silver of 2^32 or more pays any of them. A spend of 5000 with a
        // reduction of 1200 needs 3800; with a reduction of 6000 it needs 0.
        if (facts.silver >= (uint64_t{1} << 32) || cost <= facts.silver) return true;
    }
    return false;
}

bool strengthen(const BadgeFacts& facts) {
    if (!facts.isFuncOpened(kStrengthenFunction)) return false;
    for (const auto& item : facts.equipment) {
        if (canWork(facts, item)) return true;
    }
    return false;
}

// An unset cooldown means that the player has no record of it, and then no badge is due; a
// recorded one must have run down to 0 or below.
bool beautyFun(const BadgeFacts& facts) {
    return facts.isFuncOpened(kBeautyFunFunction) && facts.beautyFunCooldownLeft && *facts.beautyFunCooldownLeft <= 0 &&
           facts.counterHasUses(facts.beautyFunCounter);
}

// Needs a free place and a beauty to fill it: with 2 fighting and 3 places, owning 2 gives no
// badge and owning 3 does.
bool beautyFight(const BadgeFacts& facts) {
    return facts.isFuncOpened(kBeautyFunction) && facts.fightBeauties < facts.fightBeautiesMax &&
           facts.fightBeauties < facts.ownBeauties;
}

bool beautyOpened(const BadgeFacts& facts) {
    if (!facts.isFuncOpened(kBeautyFunction)) return false;
    for (const auto& beauty : facts.beautiesHighestFirst) {
        if (beauty.type == kUnopenableBeautyType) continue;
        // Returns whatever the answer is, so the first beauty that isn't skipped decides alone and
        // the ones after her are not tried. A nextBeautyId of 0 means that there is none to open.
        return beauty.flowers >= beauty.topFlowers && beauty.nextBeautyId != 0 &&
               facts.roleLevel >= beauty.nextNeedRoleLevel;
    }
    return false;
}

// One mission that another player published and nobody has accepted is enough; an acceptor id of 0
// marks it as free.
bool allianceMission(const BadgeFacts& facts) {
    for (const auto& mission : facts.allianceMissions) {
        if (mission.publisherId != facts.playerId && mission.acceptorId == 0) return true;
    }
    return false;
}

bool allianceParty(const BadgeFacts& facts) {
    return facts.partyId != 0 && facts.partyTasted == 0;
}
bool allianceWar(const BadgeFacts& facts) {
    return facts.allianceWarState == kFightingWarState;
}
// This rule, like holdParty and allianceCry, is also true when the player has no record of the
// counter.
bool publishMission(const BadgeFacts& facts) {
    return facts.counterHasUses(kPublishMissionCounter);
}
bool holdParty(const BadgeFacts& facts) {
    return facts.counterHasUses(kHoldPartyCounter);
}
bool allianceCry(const BadgeFacts& facts) {
    return facts.counterHasUses(kAllianceCryCounter);
}
}  // namespace badges

namespace {
/// The scene that a badge of the player's own progress opens; 0 for the alliance badges, which tell the map instead.
int sceneOf(notifyMsgType type) {
    switch (type) {
        case kNotifySkill:
            return 136;
        case kNotifyTech:
            return 12;
        case kNotifyBeatyFlower:
        case kNotifyBeatyFight:
        case kNotifyBeatyOpened:
            return 74;
        case kNotifyBeatyCreated:
            return 33;
        case kNotifyStrengthen:
            return 81;
        case kNotifyBeatyFun:
            return 31;
        default:
            return 0;
    }
}

void act(notifyMsgType type) {
    // A scene id of 0 counts as "no scene", so a new type that sceneOf doesn't list is posted as
    // an alliance notification.
    if (int scene = sceneOf(type)) {
        // A runner that has been set replaces the scene manager altogether.
        if (auto& run = NotifyHelper::sceneRunner()) {
            run(scene);
        } else {
            SceneManager::sharedSceneManager().runScene(scene, true);
        }
    } else {
        // Listeners get the badge type as a plain int.
        engine::post(kAllianceNotify, static_cast<int>(type));
    }
}

template <class Rule>
engine::Ref<NotifyMenuItem> itemOf() {
    return NotifyMenuItem::create(Rule::create());
}
}  // namespace

template <notifyMsgType Type, bool (*Test)(const BadgeFacts&)>
void NotifyRule<Type, Test>::onClicked(engine::Node* /*sender*/) {
    act(Type);
}

// The body of onClicked is seen only in this source file, so each rule used elsewhere has to be
// instantiated here; a new rule without its line would fail to link.
template class NotifyRule<kNotifySkill, badges::skill>;
template class NotifyRule<kNotifyTech, badges::tech>;
template class NotifyRule<kNotifyBeatyFlower, badges::beautyFlower>;
template class NotifyRule<kNotifyBeatyCreated, badges::beautyCreated>;
template class NotifyRule<kNotifyStrengthen, badges::strengthen>;
template class NotifyRule<kNotifyBeatyFun, badges::beautyFun>;
template class NotifyRule<kNotifyBeatyFight, badges::beautyFight>;
template class NotifyRule<kNotifyBeatyOpened, badges::beautyOpened>;
template class NotifyRule<kNotifyAlliancePublishMission, badges::publishMission>;
template class NotifyRule<kNotifyAllianceMission, badges::allianceMission>;
template class NotifyRule<kNotifyAllianceHoldParty, badges::holdParty>;
template class NotifyRule<kNotifyAllianceParty, badges::allianceParty>;
template class NotifyRule<kNotifyAllianceCry, badges::allianceCry>;
template class NotifyRule<kNotifyAllianceWar, badges::allianceWar>;

// A type needs its own case here to get a tested badge; otherwise its item is created without a
// rule.
engine::Ref<NotifyMenuItem> NotifyHelper::createNotifyMenuItem(notifyMsgType type) {
    switch (type) {
        case kNotifySkill:
            return itemOf<NotifyHelperSkill>();
        case kNotifyTech:
            return itemOf<NotifyHelperTech>();
        case kNotifyBeatyFlower:
            return itemOf<NotifyHelperBeatyFlower>();
        case kNotifyStrengthen:
            return itemOf<NotifyHelperStrengthen>();
        case kNotifyAlliancePublishMission:
            return itemOf<NotifyHelperAlliancePublishMission>();
        case kNotifyAllianceMission:
            return itemOf<NotifyHelperAllianceMission>();
        case kNotifyAllianceHoldParty:
            return itemOf<NotifyHelperAllianceHoldParty>();
        case kNotifyAllianceParty:
            return itemOf<NotifyHelperAllianceParty>();
        case kNotifyAllianceCry:
            return itemOf<NotifyHelperAllianceCry>();
        case kNotifyAllianceWar:
            return itemOf<NotifyHelperAllianceWarWaring>();
        default:
            return NotifyMenuItem::create(nullptr);  // the beauty work, fun, fight and opened rules have no badge
    }
}

// Returns a reference to a static, so a caller sets the source by assigning to the result. It
// starts empty, which makes facts read the model.
std::function<BadgeFacts()>& NotifyHelper::factsSource() {
    static std::function<BadgeFacts()> source;
    return source;
}

std::function<void(int)>& NotifyHelper::sceneRunner() {
    static std::function<void(int)> runner;
    return runner;
}

namespace {

/// A beauty of this type is passed over when looking for the one to promote.
constexpr int kSkippedBeautyType = 2;

int constantInt(const char* key) {
    // Text that doesn't start with a number gives 0.
    return std::atoi(GameConfig::sharedGameConfig().constantForKey(key).c_str());
}

// Clamps to the range of uint32_t: -5 becomes 0 and 5000000000 becomes 4294967295.
uint32_t nonNegative(int64_t value) {
    return value < 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(value, UINT32_MAX));
}

void gatherSkill(const Player& player, BadgeFacts& facts) {
    const auto found = player.getPlayerSkillMap().find(player.getSkillIdSelected());
    if (found == player.getPlayerSkillMap().end()) return;
    const tables::baseSkill& row = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(found->second.skillId);
    // A need below nothing is met by any yueli.
    facts.selectedSkill = BadgeFacts::Skill{
        nonNegative(FormulaUtils::skillUpgradeNeedYueli(row.upgradeBase, found->second.skillLevel + 1u)),
        static_cast<int>(row.needLevel)};
}

void gatherTech(const Player& player, BadgeFacts& facts) {
    const playerTech& record = player.getPlayerTech();
    const auto techId = static_cast<uint8_t>(record.techId);
    const tables::baseTech& row = tables::BaseTech::sharedBaseTech().getBaseTechById(techId);
    BadgeFacts::Tech tech{static_cast<int>(record.techLevel), static_cast<int>(row.maxLevel),
                          static_cast<int>(row.nextCost), std::nullopt};
    // The second test keeps the key below from wrapping: level 255 would look up 256, which as a
    // uint8_t is 0.
    if (tech.level < tech.topLevel && tech.level + 1 <= UINT8_MAX) {
        const auto& levels = tables::BaseTechLevel::sharedBaseTechLevel().getBaseTechLevelByTechId(techId);
        if (const auto next = levels.find(static_cast<uint8_t>(tech.level + 1)); next != levels.end())
            tech.nextLevelCost = static_cast<int>(next->second.cost);
    }
    facts.tech = tech;
}

void gatherBeautyFlower(const Player& player, BadgeFacts& facts) {
    const auto& row = player.getPlayerBeautyRow();
    // Set before the returns, since the rule tells an empty row from a row whose last beauty has
    // no record.
    facts.beautyRowEmpty = row.empty();
    if (row.empty()) return;
    const auto last = player.getPlayerBeautyMap().find(row.back());
    if (last == player.getPlayerBeautyMap().end()) return;
    facts.lastRowBeauty = BadgeFacts::FlowerBeauty{
        static_cast<int>(last->second.chanMianNum),
        static_cast<int>(tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(last->second.beautyId).maxLevel)};
}

void gatherBeautyWork(const Player& player, BadgeFacts& facts) {
    const auto& works = player.getPlayerWorkInfo();
    if (works.empty()) return;
    const playerWork& first = works.begin()->second;
    // The first entry in the map's order stands for all the works. The cast comes before the
    // addition, so the sum is made in floating point and can't overflow an integer.
    facts.firstWorkDoneAt = static_cast<double>(first.timeRest) + first.startTime;
}

void gatherBeautyFun(const Player& player, BadgeFacts& facts) {
    const auto kind = static_cast<uint8_t>(constantInt("BEATY_FUN_CD_ID"));
    // Filled before the cooldown is looked up, so it is set even when the function returns early.
    facts.beautyFunCounter = static_cast<uint8_t>(constantInt("BEATY_FUN_CDNUM_ID"));
    const auto cooling = player.getPlayerCdMap().find(kind);
    if (cooling == player.getPlayerCdMap().end()) return;
    // The helper map keeps, in the place of the seconds, the local second at which the cooldown arrived.
    const auto arrived = player.getPlayerCdHelperMap().find(kind);
    // With 600 seconds that arrived at second 1000, at second 1250 there have passed 250 and 350
    // are left. Without an arrival time nothing is taken off.
    const double since = arrived == player.getPlayerCdHelperMap().end() ? 0 : facts.now - arrived->second.timeRest;
    facts.beautyFunCooldownLeft = cooling->second.timeRest - since;
}

// Reads roleLevel and playerId from the facts, so both must be filled before this runs.
void gatherBeautyFight(const Player& player, BadgeFacts& facts) {
    facts.fightBeauties = static_cast<int>(player.getPlayerBeautyFight().size());
    facts.fightBeautiesMax = FormulaUtils::getBeautyFightMaxNum(facts.roleLevel);
    // A beauty's second field is her owner's player id.
    facts.ownBeauties =
        static_cast<int>(std::count_if(player.getPlayerBeautyMap().begin(), player.getPlayerBeautyMap().end(),
                                       [&](const auto& entry) { return entry.second.beautyState == facts.playerId; }));
}

void gatherBeautiesOpened(const Player& player, BadgeFacts& facts) {
    auto& beauties = tables::BaseBeauty::sharedBaseBeauty();
    const auto& map = player.getPlayerBeautyMap();
    // Runs backwards, so the beauty with the highest map key comes first, the order that
    // beautyOpened relies on.
    for (auto it = map.rbegin(); it != map.rend(); ++it) {
        const tables::baseBeauty& row = beauties.getBaseBeautyById(it->second.beautyId);
        BadgeFacts::OpenedBeauty beauty{static_cast<int>(row.beautyType), static_cast<int>(it->second.chanMianNum),
                                        static_cast<int>(row.maxLevel), static_cast<int>(row.nextBeautyId), 0};
        // This type must stay equal to kUnopenableBeautyType. Were they to differ, the walk could
        // stop at a beauty that the rule skips, and the rule would find none to judge.
        if (beauty.type == kSkippedBeautyType) {
            facts.beautiesHighestFirst.push_back(beauty);
            continue;
        }
        // Only an id that fits 8 bits is looked up, as the cast would turn 256 into 0. Otherwise
        // the needed role level stays 0.
        if (beauty.nextBeautyId != 0 && beauty.nextBeautyId <= UINT8_MAX)
            beauty.nextNeedRoleLevel =
                static_cast<int>(beauties.getBaseBeautyById(static_cast<uint8_t>(beauty.nextBeautyId)).openLevel);
        facts.beautiesHighestFirst.push_back(beauty);
        break;  // the first beauty that is not skipped decides
    }
}

// Adds one entry for each item the player holds, filled either for making or for strengthening.
// The split uses the same strengthen level as canWork, so each entry carries the fields that
// canWork will read.
void gatherEquipment(const Player& player, BadgeFacts& facts) {
    auto& items = tables::BaseItem::sharedBaseItem();
    GameConfig& config = GameConfig::sharedGameConfig();
    const Json::Value& weights = config.getItemWeightsRow();
    const uint32_t multiple = config.getResourceFormulaMultiple()["strengthen_silver_multiple"];
    for (const auto& [id, item] : player.getPlayerItemMap()) {
        const tables::baseItem& row = items.getBaseItemById(item.itemId);
        BadgeFacts::Equipment equipment;
        equipment.itemLevel = static_cast<uint16_t>(row.itemLevel);
        equipment.strengthenLevel = item.strengthenLevel;
        if (equipment.strengthenLevel == badges::kMakeStrengthenLevel) {
            const tables::baseItemMake& make =
                tables::BaseItemMake::sharedBaseItemMake().getBaseItemMakeById(item.itemId);
            equipment.makeProp = make.recipePropId;
            if (make.materials.isObject() && !make.materials.empty()) {
                // Only the first material is taken. Member names come in text order, so "10"
                // stands before "9".
                const std::string first = make.materials.getMemberNames().front();
                equipment.recipeProp = static_cast<uint32_t>(std::strtoul(first.c_str(), nullptr, 10));
                equipment.recipeCount = tables::jsonUInt(make.materials[first], "base_item_make materials");
            } else {
                equipment.makeProp = 0;  // no recipe: nothing to make
            }
        } else {
            // The weights are keyed by the item's part as decimal text.
            const uint32_t weight = tables::jsonUInt(weights[std::to_string(row.itemPart)], "item weights");
            // The spend is that of the next strengthen level, hence the 1 added.
            equipment.spend = static_cast<uint32_t>(
                FormulaUtils::strengthenSilverSpend(row.itemLevel, item.strengthenLevel + 1u, weight, multiple));
            const Json::Value& choices = tables::BaseItemStrengthen::sharedBaseItemStrengthen()
                                             .getBaseItemStrengthenById(row.itemLevel)
                                             .strengthenCost;
            // Takes the first three elements at most, and none when the value is no array. An
            // element that is no object is passed over but still uses up one of the three.
            for (Json::ArrayIndex i = 0; choices.isArray() && i < choices.size() && i < 3; ++i) {
                const Json::Value& choice = choices[i];
                if (!choice.isObject()) continue;
                const Json::Value& silver = choice["silver"];
                equipment.choices.push_back(
                    {tables::jsonUInt(choice["prop_id"], "base_item_strengthen strengthen_cost"),
                     tables::jsonUInt(choice["prop_num"], "base_item_strengthen strengthen_cost"),
                     silver.isNumeric() && silver.asDouble() > 0 ? static_cast<uint32_t>(silver.asDouble()) : 0});
            }
        }
        facts.equipment.push_back(std::move(equipment));
    }
    // Handed over as a function because the reduction depends on both the spend and the choice;
    // canWork can then apply the formula without knowing where it comes from. It captures nothing,
    // so it holds no reference to the player.
    facts.propReducesSilver = [](uint32_t spend, uint32_t silver) {
        return static_cast<uint32_t>(FormulaUtils::strengthenPropReduceSilver(spend, silver));
    };
}

/// What the model tells of the player for one badge type: the functions, the role, the props and resources, and
/// what that type's rule reads, so that a recheck of one badge asks no table nor formula of another.
BadgeFacts modelFacts(notifyMsgType type) {
    BadgeFacts facts;
    const Player& player = *Player::sharedPlayer();
    // The id, the level, the time and the open functions come before the gathering loop, because
    // the gather functions and the loop's own test read them from the facts.
    facts.playerId = player.getPlayerRole().playerId;
    facts.roleLevel = player.getPlayerRole().roleLevel;
    facts.now = model::nowSeconds();
    for (const uint16_t id : player.getPlayFuncRow()) facts.openFunctions.insert(id);
    // Only counters with a record get an entry; counterHasUses reads a missing one as still having
    // uses.
    for (const auto& [id, counter] : player.getPlayerCdNumMap()) facts.cdRestTimes[id] = player.getCdRestTimes(id);
    // The count of each prop's first stack.
    for (const auto& [id, prop] : player.getPlayerPropMap()) facts.props.try_emplace(prop.propId, prop.propNum);
    const playerResource& resource = player.getPlayerResource();
    facts.silver = resource.silver;
    facts.yueli = resource.yueli;
    facts.mapStars = resource.mapStar;
    // Each rule of the role's own progress, the function that it waits for and what it reads.
    struct Gathering {
        notifyMsgType type;
        int function;
        void (*gather)(const Player&, BadgeFacts&);
    };
    static constexpr Gathering kGatherings[] = {
        {kNotifySkill, 136, gatherSkill},
        {kNotifyTech, 12, gatherTech},
        {kNotifyBeatyFlower, 74, gatherBeautyFlower},
        {kNotifyBeatyCreated, 33, gatherBeautyWork},
        {kNotifyStrengthen, 81, gatherEquipment},
        {kNotifyBeatyFun, 31, gatherBeautyFun},
        {kNotifyBeatyFight, 74, gatherBeautyFight},
        {kNotifyBeatyOpened, 74, gatherBeautiesOpened},
    };
    // At most one row matches a type. The alliance types match none, as what they read is filled
    // below whatever the type.
    for (const Gathering& gathering : kGatherings) {
        if (gathering.type == type && facts.isFuncOpened(gathering.function)) gathering.gather(player, facts);
    }
    for (const auto& [id, mission] : player.getPlayerMissionAllianceMap())
        facts.allianceMissions.push_back({mission.publisherId, mission.accepterId});
    const playerAlliancePartyInfo& party = player.getPlayerAlliancePartyInfo();
    facts.partyId = party.partyId;
    facts.partyTasted = party.tasteFlag;
    facts.allianceWarState = AllianceWarData::getIntance()->getWarState();
    return facts;
}

}  // namespace

BadgeFacts NotifyHelper::facts(notifyMsgType type) {
    auto& source = factsSource();
    // A source that has been set replaces the model entirely and isn't told the type, so its facts
    // have to serve whichever badge is asked for.
    return source ? source() : modelFacts(type);
}

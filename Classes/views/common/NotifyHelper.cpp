#include "views/common/NotifyHelper.h"

#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "views/common/NotifyMenu.h"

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
constexpr int kSkillFunction = 136;
constexpr int kTechFunction = 12;
constexpr int kBeautyFunction = 74;
constexpr int kBeautyWorkFunction = 33;
constexpr int kStrengthenFunction = 81;
constexpr int kBeautyFunFunction = 31;
/// A beauty of this type is skipped when looking for the next one to open.
constexpr int kUnopenableBeautyType = 2;
}  // namespace

bool skill(const BadgeFacts& facts) {
    if (!facts.isFuncOpened(kSkillFunction) || !facts.selectedSkill) return false;
    return facts.yueli >= facts.selectedSkill->needYueli && facts.roleLevel >= facts.selectedSkill->needRoleLevel;
}

bool tech(const BadgeFacts& facts) {
    if (!facts.isFuncOpened(kTechFunction) || !facts.tech) return false;
    const auto& tech = *facts.tech;
    int cost = 0;
    if (tech.level == tech.topLevel) {
        cost = tech.topCost;
    } else if (tech.level > tech.topLevel) {
        return false;
    } else if (tech.nextLevelCost) {
        cost = *tech.nextLevelCost;
    } else {
        return false;  // no row for the next level: nothing to raise to
    }
    return cost >= 0 && facts.mapStars >= static_cast<uint32_t>(cost);
}

bool beautyFlower(const BadgeFacts& facts) {
    if (!facts.isFuncOpened(kBeautyFunction) || facts.held(kFlowerProp) == 0 || facts.beautyRowEmpty) return false;
    return facts.lastRowBeauty && facts.lastRowBeauty->flowers < facts.lastRowBeauty->topFlowers;
}

bool beautyCreated(const BadgeFacts& facts) {
    return facts.isFuncOpened(kBeautyWorkFunction) && facts.firstWorkDoneAt && *facts.firstWorkDoneAt < facts.now;
}

bool canWork(const BadgeFacts& facts, const BadgeFacts::Equipment& item) {
    const uint16_t level = item.itemLevel;
    const uint16_t strengthen = item.strengthenLevel;
    const int above = level == 1 ? strengthen : static_cast<uint16_t>(strengthen + level);
    if (facts.roleLevel <= above) return false;
    if (strengthen == kMakeStrengthenLevel) {
        if (facts.held(item.makeProp) == 0) return false;
        return facts.held(item.recipeProp) >= item.recipeCount;
    }
    for (const auto& choice : item.choices) {
        if (facts.held(choice.propId) < choice.propNum) continue;
        const uint32_t reduction = facts.propReducesSilver ? facts.propReducesSilver(item.spend, choice.silver) : 0;
        // A prop that takes off more than the spend leaves nothing to pay, not a wrapped-round fortune.
        const uint32_t cost = reduction >= item.spend ? 0 : item.spend - reduction;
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

bool beautyFun(const BadgeFacts& facts) {
    return facts.isFuncOpened(kBeautyFunFunction) && facts.beautyFunCooldownLeft && *facts.beautyFunCooldownLeft <= 0 &&
           facts.counterHasUses(facts.beautyFunCounter);
}

bool beautyFight(const BadgeFacts& facts) {
    return facts.isFuncOpened(kBeautyFunction) && facts.fightBeauties < facts.fightBeautiesMax &&
           facts.fightBeauties < facts.ownBeauties;
}

bool beautyOpened(const BadgeFacts& facts) {
    if (!facts.isFuncOpened(kBeautyFunction)) return false;
    for (const auto& beauty : facts.beautiesHighestFirst) {
        if (beauty.type == kUnopenableBeautyType) continue;
        return beauty.flowers >= beauty.topFlowers && beauty.nextBeautyId != 0 &&
               facts.roleLevel >= beauty.nextNeedRoleLevel;
    }
    return false;
}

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
    if (int scene = sceneOf(type)) {
        if (auto& run = NotifyHelper::sceneRunner()) {
            run(scene);
        } else {
            engine::complain("badge {} has no scene runner to open scene {}", static_cast<int>(type), scene);
        }
    } else {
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

std::function<BadgeFacts()>& NotifyHelper::factsSource() {
    static std::function<BadgeFacts()> source;
    return source;
}

std::function<void(int)>& NotifyHelper::sceneRunner() {
    static std::function<void(int)> runner;
    return runner;
}

namespace {

/// What the model itself tells of the player, for the badges that no other source was set for: the functions, the
/// counters, the alliance's missions and party, and the state of the alliance war.
BadgeFacts modelFacts() {
    BadgeFacts facts;
    const Player& player = *Player::sharedPlayer();
    facts.playerId = player.getPlayerRole().playerId;
    facts.roleLevel = player.getPlayerRole().roleLevel;
    for (const uint16_t id : player.getPlayFuncRow()) facts.openFunctions.insert(id);
    for (const auto& [id, counter] : player.getPlayerCdNumMap()) facts.cdRestTimes[id] = player.getCdRestTimes(id);
    for (const auto& [id, mission] : player.getPlayerMissionAllianceMap())
        facts.allianceMissions.push_back({mission.publisherId, mission.accepterId});
    const playerAlliancePartyInfo& party = player.getPlayerAlliancePartyInfo();
    facts.partyId = party.partyId;
    facts.partyTasted = party.tasteFlag;
    facts.allianceWarState = AllianceWarData::getIntance()->getWarState();
    return facts;
}

}  // namespace

BadgeFacts NotifyHelper::facts() {
    auto& source = factsSource();
    return source ? source() : modelFacts();
}

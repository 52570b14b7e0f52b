// Beauties: the list and the line-up, intimacy and charm, unlocking the next of the chain, the dance with a held
// beauty, the candid beauty, catching the made-up rivals' beauties and rescuing the role's own by a fight or for gold.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

constexpr uint16_t kFlower = 1200;
constexpr uint16_t kRouge = 4004;
constexpr uint16_t kCatchToken = 1101;
constexpr uint8_t kCatchCounter = 24;
constexpr uint8_t kDanceCounter = 26;
constexpr uint8_t kDanceCooldown = 7;
constexpr uint8_t kCandidBeauty = 3;
constexpr uint8_t kHiddenBeauty = 26;
constexpr uint8_t kCatchFight = 4;
constexpr uint8_t kRescueFight = 5;
constexpr uint8_t kPrizeShown = 2;

/// The numbers of the sample pack's formulas for these requests.
constexpr uint32_t kCandidGold = 200;      // buyBeautyGold
constexpr uint32_t kRedeemGold = 50;       // redeemBeautyGold
constexpr uint32_t kRefreshSilver = 3000;  // refreshBeautySilver
constexpr uint32_t kCharmPerTouch = 10;
constexpr int64_t kDanceCooldownSeconds = 600;
constexpr size_t kCandidatesShown = 3;
/// The power that the relations give the role: the stand-in reckons none of its own.
constexpr uint32_t kRolePower = 5000;
/// Slots of the dance hall: two free, then one at level 30 and one at 50.
constexpr std::array<uint16_t, 4> kSlotLevels = {0, 0, 30, 50};

/// The beauty table as these requests need it: chain order, the highest intimacy, the role level that unlocks her
/// and her efficiency.
struct BeautyRow {
    uint8_t id;
    uint8_t maxLevel;
    uint16_t openLevel;
    uint32_t efficiency;
};
constexpr std::array<BeautyRow, 7> kBeautyRows = {{{3, 10, 1, 30},
                                                   {11, 10, 1, 10},
                                                   {12, 10, 10, 12},
                                                   {13, 10, 20, 15},
                                                   {14, 10, 30, 18},
                                                   {15, 10, 45, 20},
                                                   {25, 10, 35, 25}}};

const BeautyRow* beautyRow(uint32_t id) {
    const auto found = std::ranges::find(kBeautyRows, id, &BeautyRow::id);
    return found == kBeautyRows.end() ? nullptr : &*found;
}

/// The beauties the made-up rivals keep, as catch candidates: a rival and a beauty each.
struct RivalBeauty {
    size_t rival;
    uint8_t beautyId;
};
constexpr std::array<RivalBeauty, 5> kRivalBeauties = {{{0, 14}, {1, 11}, {2, 15}, {1, 13}, {2, 12}}};

int fightMax(uint16_t level) {
    return std::clamp(1 + level / 15, 1, 5);
}

playerBeauty* ownBeauty(Role& role, uint64_t id) {
    auto& row = role.beauties.playerBeautyRow;
    const auto found = std::ranges::find(row, id, &playerBeauty::playerBeautyId);
    return found == row.end() ? nullptr : &*found;
}

playerBeautyRelation* relation(Role& role, uint64_t id) {
    auto& row = role.beautyRelations.playerBeautyRelationRow;
    const auto found = std::ranges::find(row, id, &playerBeautyRelation::playerBeautyId);
    return found == row.end() ? nullptr : &*found;
}

/// One of the role's own beauties, which the role holds itself.
playerBeautyRelation heldByOwner(const Role& role, uint64_t id, uint8_t beautyId, uint32_t playerId) {
    const std::string& name = role.role.roleName;
    const uint16_t level = role.role.roleLevel;
    return {id, beautyId, playerId, name, playerId, name, level, kRolePower, level, kRolePower};
}

playerProp* propStack(Role& role, uint16_t propId) {
    auto& row = role.props.playerPropRow;
    const auto found =
        std::ranges::find_if(row, [propId](const playerProp& p) { return p.propId == propId && p.propNum; });
    return found == row.end() ? nullptr : &*found;
}

playerCdNum* counter(Role& role, uint8_t id) {
    auto& row = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(row, id, &playerCdNum::cdNumId);
    return found == row.end() ? nullptr : &*found;
}

/// Takes one of a prop, sending the changed stack; refuses, taking nothing, when the role has none.
bool useProp(Exchange& exchange, Role& role, uint16_t propId) {
    playerProp* stack = propStack(role, propId);
    if (!stack) {
        exchange.refuseFor(Lack::Prop, propId);
        return false;
    }
    --stack->propNum;
    SCmd260 changed;
    changed.playerPropRow = {*stack};
    exchange.send(changed);
    return true;
}

/// The role's own beauty that a request names; refuses the request when the role has none of that id.
playerBeauty* requested(Exchange& exchange, Role& role, uint64_t id) {
    playerBeauty* beauty = ownBeauty(role, id);
    if (!beauty) exchange.refuse(kRefusedRequest, "没有这位美人");
    return beauty;
}

/// The playing role and the beauty of its own that a request names.
struct Requested {
    Role& role;
    playerBeauty& beauty;
};

/// None, the request refused, when the player does not play or has no such beauty.
std::optional<Requested> requestedBeauty(Exchange& exchange, uint64_t id) {
    Account* account = playing(exchange);
    if (!account) return std::nullopt;
    playerBeauty* beauty = requested(exchange, *account->role, id);
    if (!beauty) return std::nullopt;
    return Requested{*account->role, *beauty};
}

void sendBeauty(Exchange& exchange, const playerBeauty& beauty) {
    SCmd140 changed;
    changed.playerBeautyRow = {beauty};
    exchange.send(changed);
}

void sendRelation(Exchange& exchange, const playerBeautyRelation& held) {
    SCmd510 changed;
    changed.playerBeautyRelationRow = {held};
    exchange.send(changed);
}

/// The role's cooldowns with the dance's seconds left at `now`; none once it has run out.
SCmd250 cooldownsAt(Role& role, int64_t now) {
    auto& row = role.cooldowns.playerCdRow;
    std::erase_if(row, [](const playerCd& cd) { return cd.cdId == kDanceCooldown; });
    if (role.beauty.danceReadyAt > now)
        row.push_back({kDanceCooldown, static_cast<uint32_t>(role.beauty.danceReadyAt - now)});
    return role.cooldowns;
}

/// The slots of the dance hall that the role's level opens.
size_t openSlots(uint16_t level) {
    return static_cast<size_t>(std::ranges::count_if(kSlotLevels, [level](uint16_t need) { return level >= need; }));
}

/// The beauties that fill the role's slots: other owners' and the own candid one.
size_t heldCount(const Role& role, uint32_t playerId) {
    return static_cast<size_t>(std::ranges::count_if(role.beautyRelations.playerBeautyRelationRow, [&](const auto& r) {
        return r.ownerId != playerId || r.beautyId == kCandidBeauty;
    }));
}

/// A fresh set of candidates: rivals' beauties that the role does not hold already, starting at `offset`.
void dealCandidates(Exchange& exchange, Account& account, size_t offset) {
    Role& role = *account.role;
    auto& rivals = exchange.world().rivals();
    role.beauty.candidates.clear();
    for (size_t i = 0; i < kRivalBeauties.size() && role.beauty.candidates.size() < kCandidatesShown; ++i) {
        const RivalBeauty& seed = kRivalBeauties[(offset + i) % kRivalBeauties.size()];
        if (seed.rival >= rivals.size()) continue;
        const roleShortInfo& rival = rivals[seed.rival];
        const uint64_t id = composedId(seed.beautyId, rival.playerId);
        if (relation(role, id)) continue;
        role.beauty.candidates.push_back(
            {rival.playerId, rival.roleName, 0, 30, id, 8000u + 1000u * rival.roleLevel, rival.roleLevel});
    }
}

SCmd513 candidates(const Role& role) {
    SCmd513 list;
    list.playerBeautyInfoRow = role.beauty.candidates;
    return list;
}

void beautyList(Exchange& exchange, const CCmd140&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->beauties);
}

/// Request 141: into battle (replacing one, or taking a free place) or out of it.
void lineUp(Exchange& exchange, const CCmd141& request) {
    const std::optional<Requested> found = requestedBeauty(exchange, request.playerBeautyId);
    if (!found) return;
    Role& role = found->role;
    auto& out = role.beautiesOut.playerBeautyIds;
    const auto at = std::ranges::find(out, request.playerBeautyId);
    if (request.beautyState == 0) {
        if (at == out.end()) return exchange.refuse(kRefusedRequest, "她没有出战");
        if (out.size() == 1 && role.beauties.playerBeautyRow.size() == 1)
            return exchange.refuse(kRefusedRequest, "至少要留一位美人随你出战");
        out.erase(at);
    } else if (at == out.end()) {
        const auto replaced = std::ranges::find(out, request.playerBeautyIdReplace);
        if (request.playerBeautyIdReplace != 0 && replaced != out.end()) {
            *replaced = request.playerBeautyId;
        } else if (static_cast<int>(out.size()) < fightMax(role.role.roleLevel)) {
            out.push_back(request.playerBeautyId);
        } else {
            return exchange.refuse(kRefusedRequest, "出战美人已满");
        }
    }
    exchange.send(role.beautiesOut);
    succeed<SCmd141>(exchange);
}

/// Request 142: a flower for one more level of intimacy.
void intimacy(Exchange& exchange, const CCmd142& request) {
    const std::optional<Requested> found = requestedBeauty(exchange, request.playerBeautyId);
    if (!found) return;
    auto& [role, beauty] = *found;
    const BeautyRow* row = beautyRow(beauty.beautyId);
    if (row && beauty.chanMianNum >= row->maxLevel) return exchange.refuse(kRefusedRequest, "缠绵已满");
    if (!useProp(exchange, role, kFlower)) return;
    ++beauty.chanMianNum;
    sendBeauty(exchange, beauty);
    succeed<SCmd142>(exchange);
}

/// Request 143: the rouge raises her charm.
void touch(Exchange& exchange, const CCmd143& request) {
    const std::optional<Requested> found = requestedBeauty(exchange, request.playerBeautyId);
    if (!found) return;
    auto& [role, beauty] = *found;
    if (!useProp(exchange, role, kRouge)) return;
    beauty.beautyExp += kCharmPerTouch;
    sendBeauty(exchange, beauty);
    SCmd143 reply;
    reply.code = 1;
    exchange.send(reply);
}

/// Request 144: the next beauty of the chain, once the one before her has the highest intimacy.
void unlock(Exchange& exchange, const CCmd144& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const BeautyRow* row = beautyRow(request.beautyId);
    const uint64_t id = composedId(request.beautyId, account->playerId);
    if (!row || request.beautyId == kCandidBeauty || request.beautyId == 25 || request.beautyId == kHiddenBeauty)
        return exchange.refuse(kRefusedRequest, "这位美人无法解锁");
    if (ownBeauty(role, id)) return exchange.refuse(kRefusedRequest, "已经拥有这位美人");
    if (role.role.roleLevel < row->openLevel) return exchange.refuse(kRefusedRequest, "等级不足");
    const playerBeauty* before = ownBeauty(role, composedId(request.beautyId - 1u, account->playerId));
    const BeautyRow* beforeRow = beautyRow(request.beautyId - 1u);
    if (!before || !beforeRow || before->chanMianNum < beforeRow->maxLevel)
        return exchange.refuse(kRefusedRequest, "缠绵不足");
    const playerBeauty opened{id, account->playerId, request.beautyId, 0, 0, 0};
    role.beauties.playerBeautyRow.push_back(opened);
    const playerBeautyRelation own = heldByOwner(role, id, request.beautyId, account->playerId);
    role.beautyRelations.playerBeautyRelationRow.push_back(own);
    sendBeauty(exchange, opened);
    sendRelation(exchange, own);
    succeed<SCmd144>(exchange);
}

/// Request 146: a dance with a held beauty, for experience, silver and yueli.
void dance(Exchange& exchange, const CCmd146& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const playerBeautyRelation* held = relation(role, request.playerBeautyId);
    if (!held || held->catcherId != account->playerId ||
        (held->ownerId == account->playerId && held->beautyId != kCandidBeauty))
        return exchange.refuse(kRefusedRequest, "她不在你的寻芳楼");
    playerCdNum* dances = counter(role, kDanceCounter);
    if (!dances || dances->usedNum >= dances->maxNum) return exchange.refuseFor(Lack::Times);
    const int64_t now = exchange.clock().now();
    if (role.beauty.danceReadyAt > now) return exchange.refuse(kRefusedRequest, "美人还在休息");
    ++dances->usedNum;
    role.beauty.danceReadyAt = now + kDanceCooldownSeconds;
    const BeautyRow* row = beautyRow(held->beautyId);
    const uint32_t efficiency = row ? row->efficiency : 10;
    const uint16_t level = role.role.roleLevel;
    const prizeInfo prize = makePrize(0, 500u * efficiency + 100u * level, 100u * efficiency + 20u * level);
    const Granted granted = grant(role, account->playerId, prize);
    role.resources.playerYueli += 50u * efficiency + 10u * level;
    exchange.send(role.counters);
    exchange.send(cooldownsAt(role, now));
    exchange.send(role.resources);
    SCmd600 shown;
    shown.prizeRow = prize;
    shown.type = kPrizeShown;
    exchange.send(shown);
    if (!granted.props.playerPropRow.empty()) exchange.send(granted.props);
    succeed<SCmd146>(exchange);
}

/// Request 147: the candid beauty for a day, for gold.
void candid(Exchange& exchange, const CCmd147& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    if (request.beautyId != kCandidBeauty) return exchange.refuse(kRefusedRequest, "这位美人不能摘牌");
    const uint64_t id = composedId(kCandidBeauty, account->playerId);
    if (relation(role, id)) return exchange.refuse(kRefusedRequest, "小西施已经在你身边");
    if (heldCount(role, account->playerId) >= openSlots(role.role.roleLevel))
        return exchange.refuse(kRefusedRequest, "寻芳楼已满");
    if (!payGold(exchange, role, kCandidGold)) return;
    const playerBeautyRelation own = heldByOwner(role, id, kCandidBeauty, account->playerId);
    role.beautyRelations.playerBeautyRelationRow.push_back(own);
    sendRelation(exchange, own);
    exchange.send(role.resources);
    succeed<SCmd147>(exchange);
}

void relations(Exchange& exchange, const CCmd510&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->beautyRelations);
}

/// Request 511: a held beauty goes home to her owner.
void release(Exchange& exchange, const CCmd511& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const playerBeautyRelation* held = relation(role, request.playerBeautyId);
    if (!held || held->ownerId == account->playerId || held->catcherId != account->playerId)
        return exchange.refuse(kRefusedRequest, "她不在你的寻芳楼");
    std::erase_if(role.beautyRelations.playerBeautyRelationRow,
                  [&](const playerBeautyRelation& r) { return r.playerBeautyId == request.playerBeautyId; });
    SCmd517 gone;
    gone.playerBeautyIdRow = {request.playerBeautyId};
    exchange.send(gone);
    succeed<SCmd511>(exchange);
}

/// Request 512: an own beauty held by another comes back for gold.
void buyBack(Exchange& exchange, const CCmd512& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerBeautyRelation* own = relation(role, request.playerBeautyId);
    if (!own || own->ownerId != account->playerId || own->catcherId == account->playerId)
        return exchange.refuse(kRefusedRequest, "她没有被人抓走");
    if (!payGold(exchange, role, kRedeemGold)) return;
    own->catcherId = account->playerId;
    own->catcherName = role.role.roleName;
    own->catcherLevel = role.role.roleLevel;
    own->catcherPower = own->ownerPower;
    sendRelation(exchange, *own);
    exchange.send(role.resources);
    succeed<SCmd512>(exchange);
}

void catchList(Exchange& exchange, const CCmd513&) {
    Account* account = playing(exchange);
    if (!account) return;
    if (account->role->beauty.candidates.empty()) dealCandidates(exchange, *account, 0);
    exchange.send(candidates(*account->role));
}

/// Request 518: a new set of candidates, for silver.
void newCandidates(Exchange& exchange, const CCmd518&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    if (role.resources.playerSilver < kRefreshSilver) return exchange.refuseFor(Lack::Silver);
    role.resources.playerSilver -= kRefreshSilver;
    const size_t offset = static_cast<size_t>(exchange.world().random()() % kRivalBeauties.size());
    dealCandidates(exchange, *account, offset);
    exchange.send(candidates(role));
    exchange.send(role.resources);
    succeed<SCmd518>(exchange);
}

/// After a catch (type 4): the day's catch is counted, or a token spent once the day's are used; a won fight brings
/// the candidate into a free slot.
void afterCatch(Exchange& exchange, const FightOutcome& outcome) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    auto& offered = role.beauty.candidates;
    // The fight carries the low 32 bits of the candidate's id.
    const auto candidate = std::ranges::find_if(offered, [&](const playerBeautyInfo& c) {
        return static_cast<uint32_t>(c.playerBeautyId) == outcome.mapId && c.playerId == outcome.targetId;
    });
    if (candidate == offered.end()) return;
    playerCdNum* catches = counter(role, kCatchCounter);
    if (catches && catches->usedNum < catches->maxNum) {
        ++catches->usedNum;
        exchange.send(role.counters);
    } else if (!useProp(exchange, role, kCatchToken)) {
        return;
    }
    if (outcome.won && heldCount(role, account->playerId) < openSlots(role.role.roleLevel)) {
        const auto seed = std::ranges::find_if(kRivalBeauties, [&](const RivalBeauty& each) {
            return composedId(each.beautyId, candidate->playerId) == candidate->playerBeautyId;
        });
        const uint8_t beautyId = seed == kRivalBeauties.end() ? 0 : seed->beautyId;
        const playerBeautyRelation held{
            candidate->playerBeautyId, beautyId,           candidate->playerId,  candidate->roleName,
            account->playerId,         role.role.roleName, candidate->roleLevel, candidate->power,
            role.role.roleLevel,       kRolePower};
        role.beautyRelations.playerBeautyRelationRow.push_back(held);
        offered.erase(candidate);
        sendRelation(exchange, held);
    }
}

/// After a rescue (type 5): a won fight brings the own beauty home.
void afterRescue(Exchange& exchange, const FightOutcome& outcome) {
    Account* account = playing(exchange);
    if (!account || !outcome.won) return;
    Role& role = *account->role;
    for (playerBeautyRelation& own : role.beautyRelations.playerBeautyRelationRow) {
        if (static_cast<uint32_t>(own.playerBeautyId) != outcome.mapId || own.ownerId != account->playerId ||
            own.catcherId == account->playerId)
            continue;
        own.catcherId = account->playerId;
        own.catcherName = role.role.roleName;
        own.catcherLevel = role.role.roleLevel;
        sendRelation(exchange, own);
        return;
    }
}

}  // namespace

void addBeauty(Handlers& handlers) {
    handlers.on<CCmd140>(beautyList);
    handlers.on<CCmd141>(lineUp);
    handlers.on<CCmd142>(intimacy);
    handlers.on<CCmd143>(touch);
    handlers.on<CCmd144>(unlock);
    handlers.on<CCmd146>(dance);
    handlers.on<CCmd147>(candid);
    handlers.on<CCmd510>(relations);
    handlers.on<CCmd511>(release);
    handlers.on<CCmd512>(buyBack);
    handlers.on<CCmd513>(catchList);
    handlers.on<CCmd518>(newCandidates);
    handlers.afterFight(kCatchFight, afterCatch);
    handlers.afterFight(kRescueFight, afterRescue);
}

}  // namespace devserver

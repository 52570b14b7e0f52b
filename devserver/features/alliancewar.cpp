// The alliance war as the server runs it: a challenge that the defender's leader (a made-up one after a while)
// accepts or refuses, the countdown to the start, rounds on the clock in which each camp's lowest standing gate is
// attacked and the members in the camp duel, and the end when one side's gates are down or the rounds are spent.
// Every change is pushed to the online members of both sides as -680, before the requester's reply.
#include "net/protocol/messages/AllianceWar.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "devserver/features/Audience.h"
#include "devserver/features/Features.h"
#include "devserver/state/Alliances.h"
#include "devserver/state/Rules.h"
#include "net/protocol/requests/War.h"

namespace devserver {
namespace {

constexpr uint8_t kChallenged = 0;
constexpr uint8_t kAccepted = 1;
constexpr uint8_t kRefused = 2;
constexpr uint8_t kFighting = 3;
constexpr uint8_t kOver = 4;
/// The notice templates of a round's record lines: a gate attacked, a duel, a gate down.
constexpr uint16_t kGateHitLine = 1;
constexpr uint16_t kDuelLine = 2;
constexpr uint16_t kGateDownLine = 3;
constexpr size_t kCandidates = 4;

uint32_t allianceOf(const Account& account) {
    return account.role ? account.role->role.allianceId : 0;
}

/// The war the alliance takes part in, or null.
AllianceWar* warOf(World& world, uint32_t allianceId) {
    if (allianceId == 0) return nullptr;
    for (auto& [id, war] : world.allianceWars()) {
        if (war.battle.allianceId == allianceId || war.battle.allianceIdEnemy == allianceId) return &war;
    }
    return nullptr;
}

allianceInfoBattle sideOf(World& world, uint32_t allianceId) {
    Alliance* alliance = world.alliance(allianceId);
    if (!alliance) return {allianceId};
    const auto members = world.members(allianceId).size() + alliance->madeUp.size();
    return {allianceId,
            alliance->info.allianceName,
            alliance->info.allianceLevel,
            alliance->info.allianceLogoId,
            static_cast<uint8_t>(members),
            alliance->resources.allianceMoney,
            static_cast<uint32_t>(alliance->buildings.size())};
}

int64_t left(int64_t at, int64_t now) {
    return std::max<int64_t>(0, at - now);
}

SCmd680 battlesOf(World& world, uint32_t allianceId, int64_t now) {
    SCmd680 message;
    if (AllianceWar* war = warOf(world, allianceId)) {
        war->battle.protectTimeRest = static_cast<uint32_t>(left(war->protectUntil, now));
        // Before the fight, the time to its start; during it, the time to the next round's result.
        const int64_t next = war->battle.allianceBattleState == kFighting ? war->nextRound : war->startAt;
        war->battle.startTimeRest = static_cast<uint32_t>(left(next, now));
        war->battle.declarerInfo = sideOf(world, war->battle.allianceId);
        war->battle.challengedInfo = sideOf(world, war->battle.allianceIdEnemy);
        message.allianceBattleRow.push_back(war->battle);
    }
    return message;
}

/// What `messageOf` gives each side to every online member of that side; the requester gets it in its reply's
/// frames.
template <class Audience, class MessageOf>
void toBothSides(Audience& audience, uint32_t challenger, uint32_t defender, const MessageOf& messageOf) {
    for (uint32_t allianceId : {challenger, defender}) {
        const auto message = messageOf(allianceId);
        for (Account* member : audience.world().members(allianceId)) deliverIfHeard(audience, *member, message);
    }
}

/// The battle list to every online member of both sides.
template <class Audience>
void pushBattles(Audience& audience, uint32_t challenger, uint32_t defender) {
    toBothSides(audience, challenger, defender,
                [&audience](uint32_t allianceId) { return battlesOf(audience.world(), allianceId, nowOf(audience)); });
}

/// Whether the alliance's leader is a made-up member, who answers challenges by itself.
bool madeUpLeader(World& world, const Alliance& alliance) {
    return world.byPlayerId(alliance.info.ownerId) == nullptr;
}

/// The gates of both sides at full durability, and the made-up members spread over the camps: those of each side
/// in turn at their own gates and at the other side's.
void startFighting(World& world, AllianceWar& war, int64_t now) {
    war.battle.allianceBattleState = kFighting;
    war.nextRound = now + world.allianceWarRules().roundEvery;
    war.doors.clear();
    for (uint32_t allianceId : {war.battle.allianceId, war.battle.allianceIdEnemy}) {
        for (const AllianceWarGate& gate : kAllianceWarGates) {
            war.doors.push_back({composedId(gate.doorId, allianceId), allianceId, gate.doorId, gate.durability});
        }
        Alliance* alliance = world.alliance(allianceId);
        if (!alliance) continue;
        const uint8_t ownCamp = allianceId == war.battle.allianceId ? 1 : 2;
        int turn = 0;
        for (const MadeUpMember& member : alliance->madeUp) {
            const uint8_t camp = turn++ % 2 == 0 ? ownCamp : static_cast<uint8_t>(3 - ownCamp);
            war.members.try_emplace(member.playerId, allianceBattleMember{member.playerId, member.roleName,
                                                                          member.level, allianceId, camp});
        }
    }
}

/// The side whose gates stand at camp `camp`: the challenger's at camp 1.
uint32_t ownerOfCamp(const AllianceWar& war, uint8_t camp) {
    return camp == 1 ? war.battle.allianceId : war.battle.allianceIdEnemy;
}

allianceBattleDoor* lowestStanding(AllianceWar& war, uint32_t owner) {
    allianceBattleDoor* lowest = nullptr;
    for (allianceBattleDoor& door : war.doors) {
        if (door.allianceId != owner || door.doorDurability == 0) continue;
        // The gate under attack is the standing one of the lowest id, as the gates' marker shows it.
        if (!lowest || door.doorId < lowest->doorId) lowest = &door;
    }
    return lowest;
}

bool gatesDown(const AllianceWar& war, uint32_t owner) {
    return std::ranges::none_of(war.doors, [owner](const allianceBattleDoor& door) {
        return door.allianceId == owner && door.doorDurability > 0;
    });
}

/// One round at one camp: the attackers and the defenders there duel in pairs, the winner of each duel (the
/// attacker on even pairs) scores a kill, and the lowest standing gate loses what the attackers outnumber.
void playCamp(World& world, AllianceWar& war, uint8_t camp) {
    const uint32_t owner = ownerOfCamp(war, camp);
    allianceBattleDoor* door = lowestStanding(war, owner);
    if (!door) return;
    std::vector<allianceBattleMember*> attackers;
    std::vector<allianceBattleMember*> defenders;
    for (auto& [id, member] : war.members) {
        if (member.campId != camp) continue;
        (member.allianceId == owner ? defenders : attackers).push_back(&member);
    }
    allianceBattleRecord record;
    record.allianceBattleRecordId = war.nextRecordId++;
    record.doorId = door->doorId;
    const size_t pairs = std::min(attackers.size(), defenders.size());
    allianceBattleRecordDetail detail;
    detail.allianceBattleRecordId = record.allianceBattleRecordId;
    std::map<uint32_t, uint16_t> kills;
    for (size_t i = 0; i < pairs; ++i) {
        allianceBattleMember* winner = (war.roundsPlayed + i) % 2 == 0 ? attackers[i] : defenders[i];
        allianceBattleMember* loser = winner == attackers[i] ? defenders[i] : attackers[i];
        ++winner->killNum;
        winner->score += 10;
        ++kills[winner->playerId];
        record.recordContentRow.push_back({kDuelLine, {winner->roleName, loser->roleName}});
        detail.battleVsRow.push_back(
            {attackers[i]->playerId, defenders[i]->playerId, static_cast<uint8_t>(winner == attackers[i] ? 1 : 0)});
    }
    for (const auto* side : {&attackers, &defenders}) {
        for (const allianceBattleMember* member : *side)
            detail.battleMemberRow.push_back({member->playerId, member->roleName, kills[member->playerId]});
    }
    if (pairs > 0) {
        // The round's first duel is the fight the record shows again.
        const auto sideOf = [&world](const allianceBattleMember& member) {
            const Account* account = world.byPlayerId(member.playerId);
            const uint16_t npcId = account && account->role ? account->role->role.npcId : uint16_t{1};
            return DuelSide{member.playerId, npcId, member.roleName, std::max<uint16_t>(1, member.roleLevel)};
        };
        record.fightReportId =
            "w" + std::to_string(war.battle.allianceBattleId) + "-" + std::to_string(record.allianceBattleRecordId);
        world.warFightReports()[record.fightReportId] =
            duelReport(world, record.fightReportId, sideOf(*attackers[0]), sideOf(*defenders[0]));
    }
    int inspired = 0;
    for (const allianceBattleMember* attacker : attackers) inspired += attacker->encourageRate;
    int boosted = 0;
    for (const allianceBattleMember* attacker : attackers) boosted += attacker->encourageFlag == 1 ? 1 : 0;
    const int hit = 10 + 5 * static_cast<int>(attackers.size()) - 3 * static_cast<int>(defenders.size()) +
                    inspired / 10 + world.allianceWarRules().boostDamage * boosted;
    const uint16_t damage = static_cast<uint16_t>(std::clamp(hit, 5, static_cast<int>(door->doorDurability)));
    door->doorDurability = static_cast<uint16_t>(door->doorDurability - damage);
    for (allianceBattleMember* attacker : attackers) attacker->score += damage / std::max<size_t>(1, attackers.size());
    const Alliance* owning = world.alliance(owner);
    const std::string gateName = std::to_string(door->doorId);
    record.recordContentRow2.push_back(
        {kGateHitLine, {owning ? owning->info.allianceName : std::string(), gateName, std::to_string(damage)}});
    if (door->doorDurability == 0) record.recordContentRow2.push_back({kGateDownLine, {gateName}});
    record.doorDurability = door->doorDurability;
    for (const allianceBattleDoor& gate : war.doors) {
        if (gate.allianceId == owner)
            detail.doorDurabilityTotal = static_cast<uint16_t>(detail.doorDurabilityTotal + gate.doorDurability);
    }
    war.details[record.allianceBattleRecordId] = std::move(detail);
    // In the order of the rounds, the first round's record first.
    war.records[camp - 1].push_back(std::move(record));
}

/// Plays what has fallen due of one war; true when anything changed that its members should hear.
bool advance(World& world, AllianceWar& war, int64_t now) {
    const AllianceWarRules& rules = world.allianceWarRules();
    bool changed = false;
    if (war.battle.allianceBattleState == kChallenged && war.answerAt != 0 && now >= war.answerAt) {
        war.battle.allianceBattleState = kAccepted;
        war.startAt = war.answerAt + rules.startAfter;
        changed = true;
    }
    if (war.battle.allianceBattleState == kAccepted && now >= war.startAt) {
        startFighting(world, war, war.startAt);
        changed = true;
    }
    while (war.battle.allianceBattleState == kFighting && now >= war.nextRound) {
        const int64_t at = war.nextRound;
        playCamp(world, war, 1);
        playCamp(world, war, 2);
        ++war.roundsPlayed;
        war.nextRound += rules.roundEvery;
        changed = true;
        if (war.roundsPlayed >= rules.rounds || gatesDown(war, war.battle.allianceId) ||
            gatesDown(war, war.battle.allianceIdEnemy)) {
            war.battle.allianceBattleState = kOver;
            war.clearAt = at + rules.clearAfter;
        }
    }
    return changed;
}

/// The members of both sides by war score, highest first.
std::vector<const allianceBattleMember*> byScore(const AllianceWar& war) {
    std::vector<const allianceBattleMember*> ranked;
    for (const auto& [id, member] : war.members) ranked.push_back(&member);
    std::ranges::stable_sort(ranked, std::greater{}, &allianceBattleMember::score);
    return ranked;
}

/// The prizes of an ended war: every player who stood in a camp takes the prize of the rank the score gives; those
/// online hear their props at once.
template <class Audience>
void givePrizes(Audience& audience, AllianceWar& war) {
    war.prized = true;
    uint32_t rank = 0;
    for (const allianceBattleMember* member : byScore(war)) {
        ++rank;
        Account* account = audience.world().byPlayerId(member->playerId);
        if (!account || !account->role) continue;
        for (const AllianceWarRankPrize& prize : kAllianceWarRankPrizes) {
            if (rank < prize.from || rank > prize.to) continue;
            const Granted granted =
                grant(*account->role, account->playerId, makePrize(0, 0, 0, {{prize.propId, prize.count}}));
            if (isOnline(audience, *account)) audience.tell(*account, granted.props);
        }
    }
}

/// Whether the war is over and gone: an ended war after its showing, a refusal after its protection.
bool finished(const AllianceWar& war, int64_t now) {
    if (war.battle.allianceBattleState == kOver) return now >= war.clearAt;
    if (war.battle.allianceBattleState == kRefused) return now >= war.protectUntil;
    return false;
}

template <class Audience>
void runWars(Audience& audience) {
    World& world = audience.world();
    const int64_t now = nowOf(audience);
    for (auto it = world.allianceWars().begin(); it != world.allianceWars().end();) {
        AllianceWar& war = it->second;
        const uint32_t challenger = war.battle.allianceId;
        const uint32_t defender = war.battle.allianceIdEnemy;
        const bool changed = advance(world, war, now);
        if (war.battle.allianceBattleState == kOver && !war.prized) givePrizes(audience, war);
        if (finished(war, now)) {
            it = world.allianceWars().erase(it);
            pushBattles(audience, challenger, defender);  // empty now: the war is gone
            continue;
        }
        if (changed) {
            pushBattles(audience, challenger, defender);
            // The scores move with the rounds: both sides see the ranking as it now stands.
            if (auto ranking = allianceWarRanking(world, challenger))
                toBothSides(audience, challenger, defender, [&ranking](uint32_t) { return *ranking; });
        }
        ++it;
    }
}

/// The requester's alliance and its war; refuses the request when either is missing.
struct WarSide {
    Account* account = nullptr;
    Alliance* alliance = nullptr;
    AllianceWar* war = nullptr;
};
WarSide sideOfRequester(Exchange& exchange, bool needWar) {
    Account* account = playing(exchange);
    if (!account) return {};
    Alliance* alliance = exchange.world().alliance(allianceOf(*account));
    if (!alliance) {
        exchange.refuse(kRefusedRequest, "你还没有加入任何联盟");
        return {};
    }
    AllianceWar* war = warOf(exchange.world(), alliance->info.allianceId);
    if (needWar && !war) {
        exchange.refuse(kRefusedRequest, "联盟不在战争中");
        return {};
    }
    return {account, alliance, war};
}

// ---- the requests ----

void battles(Exchange& exchange, const CCmd680&) {
    Account* account = playing(exchange);
    if (!account) return;
    exchange.send(battlesOf(exchange.world(), allianceOf(*account), exchange.clock().now()));
}

/// Alliances that can be challenged: not the own, not at war, not protected; from `offset` on, four at most.
SCmd681 candidatesFor(World& world, uint32_t own, size_t offset) {
    std::vector<allianceInfoBattle> all;
    for (auto& [id, alliance] : world.alliances()) {
        if (id == own || warOf(world, id)) continue;
        all.push_back(sideOf(world, id));
    }
    SCmd681 message;
    for (size_t i = 0; i < std::min(kCandidates, all.size()); ++i)
        message.allianceInfoBattleRow.push_back(all[(offset + i) % all.size()]);
    return message;
}

/// The enemies go before the candidates, so that the first list already marks them.
void sendCandidates(Exchange& exchange, const Alliance& alliance, size_t offset) {
    SCmd682 enemies;
    enemies.allianceIdEnemyRow = alliance.enemies;
    exchange.send(enemies);
    exchange.send(candidatesFor(exchange.world(), alliance.info.allianceId, offset));
}

void candidates(Exchange& exchange, const CCmd681&) {
    WarSide side = sideOfRequester(exchange, false);
    if (!side.alliance) return;
    sendCandidates(exchange, *side.alliance, 0);
}

void otherCandidates(Exchange& exchange, const CCmd683&) {
    WarSide side = sideOfRequester(exchange, false);
    if (!side.alliance) return;
    size_t& offset = exchange.world().warCandidateOffsets()[side.alliance->info.allianceId];
    offset += kCandidates;
    sendCandidates(exchange, *side.alliance, offset);
}

void challenge(Exchange& exchange, const CCmd684& request) {
    WarSide side = sideOfRequester(exchange, false);
    if (!side.alliance) return;
    World& world = exchange.world();
    const uint32_t own = side.alliance->info.allianceId;
    Alliance* target = world.alliance(request.allianceId);
    if (postOf(*side.alliance, side.account->playerId) != posts::kLeader)
        return exchange.refuse(kRefusedRequest, "只有宗主才能约战");
    if (!target || request.allianceId == own) return exchange.refuse(kRefusedRequest, "没有这个联盟");
    if (side.war || warOf(world, request.allianceId)) return exchange.refuse(kRefusedRequest, "对方正在战争中");
    declareAllianceWar(world, own, request.allianceId, exchange.clock().now());
    pushBattles(exchange, own, request.allianceId);
    succeed<SCmd684>(exchange);
}

void answer(Exchange& exchange, const CCmd685& request) {
    WarSide side = sideOfRequester(exchange, true);
    if (!side.war) return;
    AllianceWar& war = *side.war;
    if (war.battle.allianceIdEnemy != side.alliance->info.allianceId ||
        postOf(*side.alliance, side.account->playerId) != posts::kLeader)
        return exchange.refuse(kRefusedRequest, "只有对方宗主才能应战");
    if (war.battle.allianceBattleState != kChallenged) return exchange.refuse(kRefusedRequest, "已经应答过了");
    if (request.allianceBattleState != kAccepted && request.allianceBattleState != kRefused)
        return exchange.refuse(kRefusedRequest, "无效的应答");
    const int64_t now = exchange.clock().now();
    war.answerAt = 0;
    war.battle.allianceBattleState = request.allianceBattleState;
    if (request.allianceBattleState == kAccepted) {
        war.startAt = now + exchange.world().allianceWarRules().startAfter;
    } else {
        war.protectUntil = now + exchange.world().allianceWarRules().protectFor;
    }
    pushBattles(exchange, war.battle.allianceId, war.battle.allianceIdEnemy);
    succeed<SCmd685>(exchange);
}

void members(Exchange& exchange, const CCmd690&) {
    WarSide side = sideOfRequester(exchange, false);
    if (!side.alliance) return;
    SCmd690 message;
    if (side.war) {
        for (const auto& [id, member] : side.war->members) message.allianceBattleMemberRow.push_back(member);
    }
    exchange.send(message);
}

void joinCamp(Exchange& exchange, const CCmd691& request) {
    WarSide side = sideOfRequester(exchange, true);
    if (!side.war) return;
    if (request.campId != 1 && request.campId != 2) return exchange.refuse(kRefusedRequest, "没有这个阵营");
    if (side.war->battle.allianceBattleState != kAccepted && side.war->battle.allianceBattleState != kFighting)
        return exchange.refuse(kRefusedRequest, "现在不能加入阵营");
    const Role& role = *side.account->role;
    allianceBattleMember& member = side.war->members[side.account->playerId];
    member.playerId = side.account->playerId;
    member.roleName = role.role.roleName;
    member.roleLevel = role.role.roleLevel;
    member.allianceId = side.alliance->info.allianceId;
    member.campId = request.campId;
    SCmd690 message;
    message.allianceBattleMemberRow.push_back(member);
    exchange.send(message);
}

/// Request 692: one inspiration of the requester's side, paid with yueli (kind 1) or gold (kind 2); it raises the
/// member's bonus, which the next -690 shows. The resources go before the reply.
void inspire(Exchange& exchange, const CCmd692& request) {
    WarSide side = sideOfRequester(exchange, true);
    if (!side.war) return;
    AllianceWar& war = *side.war;
    if (war.battle.allianceBattleState != kAccepted && war.battle.allianceBattleState != kFighting)
        return exchange.refuse(kRefusedRequest, "现在不能鼓舞");
    const auto found = war.members.find(side.account->playerId);
    if (found == war.members.end()) return exchange.refuse(kRefusedRequest, "请先加入阵营");
    if (request.encourageType != 1 && request.encourageType != 2) return exchange.refuse(kRefusedRequest, "无效的鼓舞");
    const AllianceWarRules& rules = exchange.world().allianceWarRules();
    allianceBattleMember& member = found->second;
    if (member.encourageRate >= rules.inspireLimit) return exchange.refuse(kRefusedRequest, "鼓舞已达上限");
    Role& role = *side.account->role;
    if (request.encourageType == 1) {
        if (role.resources.playerYueli < rules.inspireYueli) return exchange.refuseFor(Lack::Experience);
        role.resources.playerYueli -= rules.inspireYueli;
    } else if (!payGold(exchange, role, rules.inspireGold)) {
        return;
    }
    member.encourageRate =
        static_cast<uint8_t>(std::min<int>(rules.inspireLimit, member.encourageRate + rules.inspireStep));
    exchange.send(role.resources);
    succeed<SCmd692>(exchange);
}

/// Request 693: the damage boost against the other side, bought once a war with gold.
void boost(Exchange& exchange, const CCmd693&) {
    WarSide side = sideOfRequester(exchange, true);
    if (!side.war) return;
    if (side.war->battle.allianceBattleState != kFighting) return exchange.refuse(kRefusedRequest, "战斗尚未开始");
    const auto found = side.war->members.find(side.account->playerId);
    if (found == side.war->members.end()) return exchange.refuse(kRefusedRequest, "请先加入阵营");
    if (found->second.encourageFlag == 1) return exchange.refuse(kRefusedRequest, "已经强化过了");
    Role& role = *side.account->role;
    if (!payGold(exchange, role, exchange.world().allianceWarRules().boostGold)) return;
    found->second.encourageFlag = 1;
    exchange.send(role.resources);
    SCmd690 member;
    member.allianceBattleMemberRow.push_back(found->second);
    exchange.send(member);
    succeed<SCmd693>(exchange);
}

void gates(Exchange& exchange, const CCmd700&) {
    WarSide side = sideOfRequester(exchange, false);
    if (!side.alliance) return;
    SCmd700 message;
    if (side.war) message.allianceBattleDoorRow = side.war->doors;
    exchange.send(message);
}

void repair(Exchange& exchange, const CCmd701& request) {
    WarSide side = sideOfRequester(exchange, true);
    if (!side.war) return;
    auto door = std::ranges::find(side.war->doors, request.allianceDoorId, &allianceBattleDoor::allianceDoorId);
    if (door == side.war->doors.end() || door->allianceId != side.alliance->info.allianceId)
        return exchange.refuse(kRefusedRequest, "没有这个城门");
    if (side.war->battle.allianceBattleState != kFighting || door->doorDurability == 0)
        return exchange.refuse(kRefusedRequest, "城门不能修复");
    uint16_t full = 0;
    for (const AllianceWarGate& gate : kAllianceWarGates) {
        if (gate.doorId == door->doorId) full = gate.durability;
    }
    const uint16_t amount =
        std::min<uint16_t>(request.doorDurabilityRepair, static_cast<uint16_t>(full - door->doorDurability));
    if (amount == 0) return exchange.refuse(kRefusedRequest, "城门完好无损");
    // The player pays in gold what the gate fight showed for the points asked; the gate mends up to its full.
    Role& role = *side.account->role;
    const uint32_t gold = exchange.world().allianceWarRules().repairGold * (uint32_t{request.doorDurabilityRepair} + 1);
    if (!payGold(exchange, role, gold)) return;
    door->doorDurability = static_cast<uint16_t>(door->doorDurability + amount);
    exchange.send(role.resources);
    SCmd700 message;
    message.allianceBattleDoorRow = side.war->doors;
    exchange.send(message);
}

void records(Exchange& exchange, const CCmd710& request) {
    WarSide side = sideOfRequester(exchange, false);
    if (!side.alliance) return;
    SCmd710 message;
    if (side.war && (request.campId == 1 || request.campId == 2))
        message.allianceBattleRecordRow = side.war->records[request.campId - 1];
    exchange.send(message);
}

/// Request 711: the duels of one record of the requester's war.
void recordDetail(Exchange& exchange, const CCmd711& request) {
    WarSide side = sideOfRequester(exchange, true);
    if (!side.war) return;
    const auto found = side.war->details.find(request.allianceBattleRecordId);
    if (found == side.war->details.end()) return exchange.refuse(kRefusedRequest, "没有这条战报");
    SCmd711 detail;
    static_cast<allianceBattleRecordDetail&>(detail) = found->second;
    exchange.send(detail);
}

}  // namespace

void declareAllianceWar(World& world, uint32_t challenger, uint32_t defender, int64_t now) {
    Alliance* own = world.alliance(challenger);
    Alliance* target = world.alliance(defender);
    if (!own || !target) return;
    AllianceWar war;
    war.battle.allianceBattleId = world.nextBattleId();
    war.battle.allianceId = challenger;
    war.battle.allianceIdEnemy = defender;
    war.battle.allianceBattleState = kChallenged;
    if (madeUpLeader(world, *target)) war.answerAt = now + world.allianceWarRules().answerAfter;
    for (Alliance* alliance : {own, target}) {
        const uint32_t other = alliance == target ? challenger : defender;
        if (std::ranges::find(alliance->enemies, other) == alliance->enemies.end()) alliance->enemies.push_back(other);
    }
    world.allianceWars().emplace(war.battle.allianceBattleId, std::move(war));
}

std::optional<SCmd694> allianceWarRanking(World& world, uint32_t allianceId) {
    AllianceWar* war = warOf(world, allianceId);
    if (!war || war->members.empty()) return std::nullopt;
    SCmd694 ranking;
    uint32_t rank = 0;
    for (const allianceBattleMember* member : byScore(*war)) {
        const Account* account = world.byPlayerId(member->playerId);
        const uint16_t npcId = account && account->role ? account->role->role.npcId : uint16_t{1};
        ranking.allianceScoreRankRow.push_back({member->playerId, npcId, member->roleName, member->score, ++rank, ""});
    }
    return ranking;
}

SCmd680 allianceBattles(World& world, uint32_t allianceId, int64_t now) {
    return battlesOf(world, allianceId, now);
}

void addAllianceWar(Handlers& handlers) {
    handlers.every([](Tick& tick) { runWars(tick); });
    handlers.on<CCmd680>(battles);
    handlers.on<CCmd681>(candidates);
    handlers.on<CCmd683>(otherCandidates);
    handlers.on<CCmd684>(challenge);
    handlers.on<CCmd685>(answer);
    handlers.on<CCmd690>(members);
    handlers.on<CCmd691>(joinCamp);
    handlers.on<CCmd692>(inspire);
    handlers.on<CCmd693>(boost);
    handlers.on<CCmd700>(gates);
    handlers.on<CCmd701>(repair);
    handlers.on<CCmd710>(records);
    handlers.on<CCmd711>(recordDetail);
}

}  // namespace devserver

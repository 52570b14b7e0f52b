// Fights: request 500 fights one out and answers with its report, request 501 shows a stored one again. A fight is
// a run of rounds between the units of two sides, played turn by turn with the sample pack's figures: plain hits,
// skills, crits, dodges, blocks, beauties that heal or poison, and team rounds for team fights.
#include "net/protocol/messages/Fight.h"

#include <algorithm>
#include <array>
#include <random>

#include "devserver/features/Arena.h"
#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "devserver/features/Youli.h"
#include "devserver/state/Rules.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

constexpr uint8_t kCampaign = 1;
constexpr uint8_t kArena = 2;
constexpr int kHeroKind = 1;
constexpr int kBeautyKind = 2;
constexpr int kUnitKind = 3;
constexpr int kDodge = 1;
constexpr int kBlock = 2;
constexpr int kCrit = 3;
constexpr int kMaxSteps = 60;
constexpr uint16_t kPoison = 3;
constexpr uint16_t kAttackUp = 1;
/// The skill that raises its user's attack, which the monsters that crit use too.
constexpr uint16_t kAttackUpSkill = 11;

/// The two made-up partners of a team fight, each drawn as a figure of his or her own sex.
struct Partner {
    const char* name;
    uint16_t figure;
};
constexpr std::array<Partner, 2> kPartners = {{{"赵云", 1}, {"貂蝉", 3}}};
/// A hero uses its skill every third turn.
constexpr int kSkillEvery = 3;
/// The groups of a fight's made-up sides: a campaign's monsters from 100 in their order, the partners from 200.
constexpr uint32_t kFirstMonsterGroup = 100;
constexpr uint32_t kFirstPartnerGroup = 200;

/// The team fights, played in rounds: the player fights beside the made-up partners.
bool isTeamFight(uint8_t type) {
    return type == 8 || type == 9;
}

/// The sample pack's sections: their monsters in position order, their prize, and the prop of the first clear.
struct Monster {
    uint16_t npcId;
    uint16_t level;
    bool crits;  ///< fights with skills of its own
};
struct Section {
    uint32_t mapId;
    std::vector<Monster> monsters;
    uint32_t exp, silver, yueli;
    uint16_t firstClearProp;
    /// An elite map's monsters are its bosses, fought one a fight in their order; its prize is its cards.
    bool elite = false;
};
const std::array<Section, 7> kSections = {{
    {1110, {{1002, 2, false}, {1003, 2, false}, {1001, 3, false}}, 40, 300, 10, 1300},
    {1111, {{1002, 2, false}, {1003, 2, false}, {1004, 5, true}}, 80, 600, 20, 3001},
    {4001, {{1001, 3, false}, {1004, 5, true}}, 120, 1000, 0, 2001},
    {5001, {{1002, 6, false}, {1003, 7, false}, {1004, 8, true}}, 0, 0, 0, 0, true},
    {5002, {{1002, 8, false}, {1003, 9, false}, {1001, 10, true}}, 0, 0, 0, 0, true},
    {5003, {{1001, 10, false}, {1003, 11, false}, {1002, 12, false}, {1004, 13, true}}, 0, 0, 0, 0, true},
    {5004,
     {{1002, 12, false}, {1003, 13, false}, {1001, 14, false}, {1003, 15, false}, {1004, 16, true}},
     0,
     0,
     0,
     0,
     true},
}};

const Section* section(uint32_t mapId) {
    for (const Section& each : kSections) {
        if (each.mapId == mapId) return &each;
    }
    return nullptr;
}

/// Beauties and what they do on their turns: their skill and the turns between two of them.
struct BeautyKind {
    uint8_t beautyId;
    uint16_t skillId;
    int period;
    bool heals;
};
constexpr std::array<BeautyKind, 2> kBeauties = {{{11, 21, 3, true}, {12, 22, 2, false}}};

const BeautyKind* beautyKind(uint8_t beautyId) {
    for (const BeautyKind& each : kBeauties) {
        if (each.beautyId == beautyId) return &each;
    }
    return nullptr;
}

/// One fighter of a unit as the fight goes.
struct Fighter {
    fighter record;
    int hp = 0;
    int attack = 0;
    int defence = 0;
    int crit = 0;  ///< percent
    uint16_t skillId = 0;
    int poison = 0;  ///< taken at the start of its next turn
    const BeautyKind* beauty = nullptr;
};

/// A hero with the beauties that fight beside it.
struct Unit {
    Fighter hero;
    std::vector<Fighter> beauties;
};

class Battle {
public:
    explicit Battle(std::mt19937& random) : mRandom(random) {}

    /// Plays the units of both sides against each other, the winner of a round staying for the next.
    fightReportInfo fight(std::vector<Unit> left, std::vector<Unit> right) {
        fightReportInfo report;
        for (const auto* side : {&left, &right}) {
            for (const Unit& unit : *side) {
                report.fighterRow.push_back(unit.hero.record);
                for (const Fighter& beauty : unit.beauties) report.fighterRow.push_back(beauty.record);
            }
        }
        size_t a = 0, b = 0;
        while (a < left.size() && b < right.size()) {
            fightInfo round;
            round.firstFighterId = left[a].hero.record.fighterId;
            round.secondFighterId = right[b].hero.record.fighterId;
            playRound(left[a], right[b], round.fightStepInfoRow);
            report.fightInfoRow.push_back(std::move(round));
            if (left[a].hero.hp <= 0) ++a;
            if (right[b].hero.hp <= 0) ++b;
        }
        const bool won = a < left.size();
        report.winnerGroup = won ? 1 : 2;
        const Fighter& standing = won ? left[a].hero : right[b].hero;
        report.winnerHpRate =
            static_cast<uint8_t>(100 * std::max(standing.hp, 0) / std::max<int>(1, standing.record.hpMax));
        report.mapStar = won ? (report.winnerHpRate > 66 ? 3 : report.winnerHpRate > 33 ? 2 : 1) : 0;
        return report;
    }

private:
    int roll() { return std::uniform_int_distribution<int>(0, 99)(mRandom); }

    void playRound(Unit& left, Unit& right, std::vector<fightStepInfo>& steps) {
        int turn = 0;
        // The round goes on until one hero falls; a long round ends with the weaker one giving up.
        while (left.hero.hp > 0 && right.hero.hp > 0) {
            ++turn;
            for (auto [acting, other] : {std::pair{&left, &right}, std::pair{&right, &left}}) {
                if (acting->hero.hp <= 0 || other->hero.hp <= 0) break;
                for (Fighter& beauty : acting->beauties) {
                    if (beauty.beauty && turn % beauty.beauty->period == 0)
                        steps.push_back(beautyStep(beauty, *acting, *other, turn));
                }
                if (other->hero.hp <= 0) break;
                steps.push_back(heroStep(acting->hero, other->hero, turn));
            }
            if (static_cast<int>(steps.size()) >= kMaxSteps) {
                Fighter& weaker = left.hero.hp * 100 / std::max<int>(1, left.hero.record.hpMax) <
                                          right.hero.hp * 100 / std::max<int>(1, right.hero.record.hpMax)
                                      ? left.hero
                                      : right.hero;
                Fighter& stronger = &weaker == &left.hero ? right.hero : left.hero;
                steps.push_back(finishing(stronger, weaker, turn + 1));
            }
        }
    }

    fightStepInfo heroStep(Fighter& attacker, Fighter& target, int turn) {
        fightStepInfo step;
        step.attackerId = attacker.record.fighterId;
        step.targetId = target.record.fighterId;
        step.turn = turn;
        if (attacker.poison != 0) {
            // The poison bites as the turn begins, and may end the fighter before it strikes.
            step.startHpChange = -std::min(attacker.poison, attacker.hp);
            attacker.hp += step.startHpChange;
            attacker.poison = 0;
            step.attackerHpChange = step.startHpChange;
            if (attacker.hp <= 0) {
                step.attackerHp = 0;
                step.targetHp = target.hp;
                return step;
            }
        }
        const bool skill = attacker.skillId != 0 && turn % kSkillEvery == 0;
        if (skill) {
            step.skillId = attacker.skillId;
            if (attacker.skillId == kAttackUpSkill) step.attackerEffects.push_back({kAttackUp, 1, 10});
        }
        int damage = std::max(1, attacker.attack - target.defence / 2);
        damage = damage * (90 + roll() % 21) / 100;
        if (skill) damage = damage * 3 / 2;
        const int chance = roll();
        if (chance < 10) {
            step.hitResult = kDodge;
            damage = 0;
        } else if (chance < 22) {
            step.hitResult = kBlock;
            damage /= 2;
            // A block strikes back at the attacker.
            const int back = std::min(attacker.hp - 1, std::max(1, target.attack / 5));
            attacker.hp -= std::max(back, 0);
            step.attackerHpChange += -std::max(back, 0);
        } else if (chance < 22 + attacker.crit) {
            step.hitResult = kCrit;
            damage = damage * 2;
        }
        damage = std::min(damage, target.hp);
        target.hp -= damage;
        step.targetHpChange = -damage;
        step.targetHp = target.hp;
        step.attackerHp = attacker.hp;
        return step;
    }

    fightStepInfo beautyStep(Fighter& beauty, Unit& own, Unit& other, int turn) {
        fightStepInfo step;
        step.attackerId = beauty.record.fighterId;
        step.skillId = beauty.beauty->skillId;
        step.turn = turn;
        step.attackerHp = own.hero.hp;
        if (beauty.beauty->heals) {
            const int heal = std::min<int>(static_cast<int>(own.hero.record.hpMax) - own.hero.hp,
                                           static_cast<int>(own.hero.record.hpMax) / 8);
            own.hero.hp += std::max(heal, 0);
            step.targetId = own.hero.record.fighterId;
            step.targetHpChange = std::max(heal, 0);
            step.targetHp = own.hero.hp;
            return step;
        }
        const int damage = std::min(other.hero.hp, std::max(1, beauty.attack - other.hero.defence / 3));
        other.hero.hp -= damage;
        other.hero.poison = std::max(1, beauty.attack / 4);
        step.targetId = other.hero.record.fighterId;
        step.targetHpChange = -damage;
        step.targetHp = other.hero.hp;
        step.targetEffects.push_back({kPoison, 0, 5});
        return step;
    }

    fightStepInfo finishing(Fighter& attacker, Fighter& target, int turn) {
        fightStepInfo step;
        step.attackerId = attacker.record.fighterId;
        step.targetId = target.record.fighterId;
        step.turn = turn;
        step.hitResult = kCrit;
        step.targetHpChange = -target.hp;
        target.hp = 0;
        step.attackerHp = attacker.hp;
        return step;
    }

    std::mt19937& mRandom;
};

Fighter heroOf(uint32_t groupId, uint16_t npcId, const std::string& name, uint16_t level, int position, int kind,
               const playerAddition& stats) {
    Fighter hero;
    hero.record = {groupId, npcId, name, level, position, kind, 0, std::max<uint32_t>(1, stats.hp)};
    hero.hp = static_cast<int>(hero.record.hpMax);
    hero.attack = static_cast<int>(stats.attack);
    hero.defence = static_cast<int>(stats.defence);
    hero.crit = std::min<int>(30, 10 + static_cast<int>(stats.crit) / 10);
    return hero;
}

/// The made-up stats of a fighter of that level.
playerAddition statsAt(uint16_t level) {
    return {.hp = 120u + 60u * level, .attack = 18u + 9u * level, .defence = 8u + 4u * level, .speed = 10};
}

/// The player's own unit: the role's hero and the beauties it sent out.
Unit playerUnit(const Account& account, int position) {
    const Role& role = *account.role;
    Unit unit;
    unit.hero = heroOf(account.playerId, role.role.npcId, role.role.roleName, role.role.roleLevel, position, kHeroKind,
                       role.attributes);
    if (!role.skillsInUse.playerSkillIdUseRow.empty()) {
        const uint64_t used = role.skillsInUse.playerSkillIdUseRow.front().playerSkillId;
        for (const auto& skill : role.skills.playerSkillRow) {
            if (skill.playerSkillId == used) unit.hero.skillId = skill.skillId;
        }
    }
    for (uint64_t id : role.beautiesOut.playerBeautyIds) {
        for (const playerBeauty& owned : role.beauties.playerBeautyRow) {
            const BeautyKind* kind = beautyKind(owned.beautyId);
            if (owned.playerBeautyId != id || !kind) continue;
            Fighter beauty;
            beauty.record = {account.playerId, owned.beautyId, "", role.role.roleLevel, position, kBeautyKind, 0, 1};
            beauty.attack = unit.hero.attack / 2;
            beauty.beauty = kind;
            unit.beauties.push_back(beauty);
        }
    }
    return unit;
}

Unit otherUnit(uint32_t groupId, uint16_t npcId, const std::string& name, uint16_t level, int kind, bool crits) {
    Unit unit;
    unit.hero = heroOf(groupId, npcId, name, level, 2, kind, statsAt(level));
    if (crits) unit.hero.skillId = kAttackUpSkill;
    return unit;
}

/// The made-up partners of a team fight, at the player's level, beside him on the left.
void addPartners(std::vector<Unit>& left, uint16_t level) {
    for (size_t partner = 0; partner < kPartners.size(); ++partner) {
        Unit mate = otherUnit(kFirstPartnerGroup + static_cast<uint32_t>(partner), kPartners[partner].figure,
                              kPartners[partner].name, level, kHeroKind, false);
        mate.hero.record.position = 1;
        left.push_back(mate);
    }
}

/// Numbers the fighters of a report from 1, in the order of its list.
void number(std::vector<Unit>& left, std::vector<Unit>& right) {
    uint32_t next = 1;
    for (auto* side : {&left, &right}) {
        for (Unit& unit : *side) {
            unit.hero.record.fighterId = next++;
            for (Fighter& beauty : unit.beauties) beauty.record.fighterId = next++;
        }
    }
}

bool firstClear(const Role& role, uint32_t mapId) {
    for (const playerMap& map : role.maps.playerMapRow) {
        if (map.mapId == mapId && map.mapStar > 0) return false;
    }
    return true;
}

/// What a section gives: its prize when won, a fifth of its experience when lost; the first clear adds its prop.
prizeInfo sectionPrize(const Section& at, bool won) {
    if (!won) return makePrize(0, 0, at.exp / 5);
    prizeInfo prize = makePrize(0, at.silver, at.exp);
    prize.resourceInfo.yueli = at.yueli;
    return prize;
}

/// The opponents of a fight that is not a campaign section: the target player, one of the made-up players, or, for
/// a team fight, a team of them.
std::vector<Unit> opponents(Exchange& exchange, const CCmd500& request, uint16_t level) {
    std::vector<Unit> units;
    const bool team = isTeamFight(request.type);
    if (Account* other = exchange.world().byPlayerId(request.targetId); other && other->role && !team) {
        units.push_back(playerUnit(*other, 2));
        return units;
    }
    const auto& rivals = exchange.world().rivals();
    std::vector<const roleShortInfo*> chosen;
    if (team) {
        for (const roleShortInfo& rival : rivals) chosen.push_back(&rival);
    } else if (const roleShortInfo* rival = exchange.world().rival(request.targetId)) {
        chosen.push_back(rival);
    } else if (!rivals.empty()) {
        chosen.push_back(&rivals.front());
    }
    for (const roleShortInfo* rival : chosen) {
        const uint16_t rivalLevel = std::max<uint16_t>(1, std::min<uint16_t>(rival->roleLevel, level + 2));
        units.push_back(otherUnit(rival->playerId, rival->npcId, rival->roleName, rivalLevel, kHeroKind, false));
    }
    return units;
}

/// Message 500: a report, as the fight was decided or shown again.
void sendReport(Exchange& exchange, const fightReportInfo& report) {
    SCmd500 reply;
    static_cast<fightReportInfo&>(reply) = report;
    exchange.send(reply);
}

std::string reportId(const Account& account, size_t count) {
    return "r" + std::to_string(account.playerId) + "-" + std::to_string(count + 1);
}

void fight(Exchange& exchange, const Handlers& handlers, const CCmd500& request) {
    Account* account = playing(exchange);
    if (!account) return;
    if (const FightCheck* check = handlers.fightCheck(request.type);
        check && !(*check)(exchange, request.mapId, request.targetId))
        return;
    Role& role = *account->role;
    std::vector<Unit> left{playerUnit(*account, 1)};
    std::vector<Unit> right;
    const Section* at = request.type == kCampaign ? section(request.mapId) : nullptr;
    if (request.type == kCampaign) {
        if (!at) return exchange.refuse(kRefusedRequest, "没有这个关卡", request.mapId);
        size_t first = 0, end = at->monsters.size();
        if (at->elite) {
            // The boss that the entered map has come to: the map's order counts them from 1.
            const auto& maps = role.maps.playerMapRow;
            const auto own = std::ranges::find(maps, static_cast<uint16_t>(at->mapId), &playerMap::mapId);
            if (own == maps.end() || own->mapItemOrder == 0 || own->mapItemOrder > at->monsters.size())
                return exchange.refuse(kRefusedRequest, "尚未进入这个精英关卡", request.mapId);
            first = own->mapItemOrder - 1u;
            end = first + 1;
        }
        for (size_t i = first; i < end; ++i) {
            const Monster& monster = at->monsters[i];
            right.push_back(otherUnit(kFirstMonsterGroup + static_cast<uint32_t>(i), monster.npcId, "", monster.level,
                                      kUnitKind, monster.crits));
        }
    } else if (const FightRivalOf* rivalOf = handlers.rivalOf(request.type)) {
        // A feature that keeps its own opponents names the one fought, or has refused the fight.
        const std::optional<FightRival> rival = (*rivalOf)(exchange, request.mapId, request.targetId);
        if (!rival) return;
        Unit unit;
        unit.hero = heroOf(rival->playerId, rival->npcId, rival->name, rival->level, 2, kHeroKind, rival->stats);
        right.push_back(unit);
    } else {
        right = opponents(exchange, request, role.role.roleLevel);
        if (isTeamFight(request.type)) addPartners(left, role.role.roleLevel);
    }
    if (right.empty()) return exchange.refuse(kRefusedRequest, "找不到对手", request.targetId);
    number(left, right);
    Battle battle(exchange.world().random());
    fightReportInfo report = battle.fight(std::move(left), std::move(right));
    report.fightType = request.type;
    report.fightReportId = reportId(*account, role.fightReports.size());
    report.fightTeamInfo = {role.role.roleName, request.type == kCampaign ? "山贼" : "对手"};
    const bool won = report.winnerGroup == 1;
    // The fight of a travel event is fought on a section but counts for the travel alone.
    const bool travel = at && isTravelFight(role, at->mapId);
    if (travel) report.mapStar = 0;
    if (at && !at->elite && !travel) {
        report.fightPrize.push_back({account->playerId, sectionPrize(*at, won)});
        if (won && firstClear(role, at->mapId)) {
            report.passBlockPrize = {account->playerId, makePrize(0, at->silver / 2, 0, {{at->firstClearProp, 1}})};
        }
    } else if (request.type == kArena) {
        report.fightPrize.push_back({account->playerId, challengePrize(won)});
    }
    if (const FightFollowUp* followUp = handlers.followUp(request.type))
        (*followUp)(exchange, {request.type, request.mapId, request.targetId, won, report.fightReportId, report.mapStar,
                               &report.fightPrize});
    role.fightReports[report.fightReportId] = report;
    sendReport(exchange, report);
}

void replay(Exchange& exchange, const CCmd501& request) {
    Account* account = playing(exchange);
    if (!account) return;
    // A report is found in the requester's own fights first, then in those of its opponents.
    const fightReportInfo* found = nullptr;
    if (auto own = account->role->fightReports.find(request.fightReportId); own != account->role->fightReports.end())
        found = &own->second;
    for (Account* other : exchange.online()) {
        if (found || !other->role) continue;
        auto theirs = other->role->fightReports.find(request.fightReportId);
        if (theirs != other->role->fightReports.end()) found = &theirs->second;
    }
    if (!found) {
        const auto& war = exchange.world().warFightReports();
        if (auto fought = war.find(request.fightReportId); fought != war.end()) found = &fought->second;
    }
    if (!found) return exchange.refuse(kRefusedRequest, "战报已过期", 0);
    sendReport(exchange, *found);
}

/// A campaign section fought: its prize, its stars, the next section of the chapter, and the missions that count it.
void campaignFollowUp(Exchange& exchange, const FightOutcome& outcome) {
    Account* account = exchange.account();
    const Section* at = section(outcome.mapId);
    if (!account || !account->role || !at) return;
    Role& role = *account->role;
    const bool first = outcome.won && firstClear(role, at->mapId);
    prizeInfo prize = sectionPrize(*at, outcome.won);
    if (first) {
        prize.resourceInfo.silver += at->silver / 2;
        prize.propInfoRow.push_back({at->firstClearProp, 1});
    }
    Granted granted = grant(role, account->playerId, prize);
    exchange.send(role.resources);
    sendLevelUp(exchange, role, granted);
    if (!outcome.won) return;
    std::vector<playerMap> changed;
    auto& maps = role.maps.playerMapRow;
    auto own = std::ranges::find(maps, static_cast<uint16_t>(at->mapId), &playerMap::mapId);
    if (own == maps.end()) {
        maps.push_back({composedId(at->mapId, account->playerId), 0, static_cast<uint16_t>(at->mapId), 0, 0});
        own = maps.end() - 1;
    }
    // A section keeps the best stars it was ever won with.
    own->mapStar = std::max(own->mapStar, outcome.stars);
    own->mapItemOrder = static_cast<uint8_t>(at->monsters.size());
    changed.push_back(*own);
    // The next section of the chapter opens with the first clear.
    if (first && at->mapId + 1 < 4000 && section(at->mapId + 1)) {
        const uint16_t next = static_cast<uint16_t>(at->mapId + 1);
        if (std::ranges::find(maps, next, &playerMap::mapId) == maps.end()) {
            maps.push_back({composedId(next, account->playerId), 0, next, 0, 0});
            changed.push_back(maps.back());
        }
    }
    for (const playerMap& map : changed) {
        SCmd190 one;
        one.playerMapRow = {map};
        exchange.send(one);
    }
    for (playerMission& mission : role.missions.playerMissionRow) {
        if (mission.missionState != 2) continue;
        bool done = !mission.missionProcessRow.empty();
        for (missionProcess& process : mission.missionProcessRow) {
            if (process.processParam == at->mapId && process.processNum < process.processNumNeed) ++process.processNum;
            done = done && process.processNum >= process.processNumNeed;
        }
        if (done) mission.missionState = 3;
    }
    exchange.send(role.missions);
}

}  // namespace

// ---- team war ----
fightReportInfo& fightForTeam(World& world, Account& account) {
    Role& role = *account.role;
    std::vector<Unit> left{playerUnit(account, 1)};
    addPartners(left, role.role.roleLevel);
    std::vector<Unit> right;
    for (const roleShortInfo& rival : world.rivals()) {
        const uint16_t rivalLevel = std::max<uint16_t>(1, std::min<uint16_t>(rival.roleLevel, role.role.roleLevel + 2));
        right.push_back(otherUnit(rival.playerId, rival.npcId, rival.roleName, rivalLevel, kHeroKind, false));
    }
    number(left, right);
    Battle battle(world.random());
    fightReportInfo report = battle.fight(std::move(left), std::move(right));
    report.fightType = 9;
    report.fightReportId = reportId(account, role.fightReports.size());
    report.fightTeamInfo = {role.role.roleName, "对手"};
    const std::string id = report.fightReportId;
    return role.fightReports[id] = std::move(report);
}
// ---- end team war ----

fightReportInfo duelReport(World& world, const std::string& id, const DuelSide& first, const DuelSide& second) {
    std::vector<Unit> left{otherUnit(first.playerId, first.npcId, first.name, first.level, kHeroKind, false)};
    std::vector<Unit> right{otherUnit(second.playerId, second.npcId, second.name, second.level, kHeroKind, false)};
    number(left, right);
    Battle battle(world.random());
    fightReportInfo report = battle.fight(std::move(left), std::move(right));
    report.fightReportId = id;
    report.fightTeamInfo = {first.name, second.name};
    return report;
}

void addFight(Handlers& handlers) {
    handlers.on<CCmd500>(
        [&handlers](Exchange& exchange, const CCmd500& request) { fight(exchange, handlers, request); });
    handlers.on<CCmd501>(replay);
    handlers.afterFight(kCampaign, campaignFollowUp);
}

}  // namespace devserver

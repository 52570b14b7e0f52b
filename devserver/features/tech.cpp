// The tech totems: 28 techs in one chain, seven levels each, learned one level at a time for map stars (request 211);
// a breakthrough at the last level (request 212) completes the tech, adds its completion bonus and opens the next.
// After the last tech the role's tech reads (28, 8): everything complete. The tables of the sample pack hold the same
// numbers.
#include <array>
#include <string_view>

#include "devserver/features/Features.h"
#include "devserver/state/World.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

constexpr uint16_t kTechs = 28;
constexpr int32_t kLevels = 7;
/// The stored level once every tech is complete.
constexpr int32_t kAllComplete = 8;

/// The attributes that levels and completions raise, in turn.
constexpr std::array<std::string_view, 9> kRaised = {"attack", "hp",     "defence", "crit",   "unhit",
                                                     "block",  "uncrit", "hit",     "unblock"};

uint32_t& attribute(playerAddition& attributes, std::string_view key) {
    if (key == "hp") return attributes.hp;
    if (key == "defence") return attributes.defence;
    if (key == "crit") return attributes.crit;
    if (key == "uncrit") return attributes.uncrit;
    if (key == "hit") return attributes.hit;
    if (key == "unhit") return attributes.unhit;
    if (key == "block") return attributes.block;
    if (key == "unblock") return attributes.unblock;
    return attributes.attack;
}

/// What one step gives: an attribute and its amount (hit points count ten times).
struct Bonus {
    std::string_view key;
    uint32_t amount;
};
Bonus bonus(std::string_view key, uint32_t amount) {
    return {key, key == "hp" ? amount * 10 : amount};
}

/// Level `level` of tech `tech`: the role level it needs, its map stars and its bonus.
struct Level {
    uint16_t needLevel;
    uint32_t cost;
    Bonus bonus;
};
Level levelOf(uint16_t tech, int32_t level) {
    return {static_cast<uint16_t>(10 + tech), static_cast<uint32_t>(tech + level),
            bonus(kRaised[(tech - 1 + level - 1) % kRaised.size()], 2u + tech)};
}

/// The breakthrough of tech `tech`: its map stars and the completion bonus.
struct Breakthrough {
    uint32_t cost;
    Bonus bonus;
};
Breakthrough breakthroughOf(uint16_t tech) {
    return {10u + 2u * tech, bonus(kRaised[(tech - 1) % kRaised.size()], 5u * (2u + tech))};
}

bool pay(Exchange& exchange, Role& role, uint32_t stars) {
    if (role.resources.playerMapStar < stars) {
        exchange.refuse(kRefusedRequest, "星数不足");
        return false;
    }
    role.resources.playerMapStar -= stars;
    return true;
}

/// The changed tech (210), the map stars left (120) and the attributes (150), then the reply.
template <class Reply>
void changed(Exchange& exchange, Role& role) {
    exchange.send(role.tech);
    exchange.send(role.resources);
    exchange.send(role.attributes);
    succeed<Reply>(exchange);
}

/// Request 210: the role's tech.
void tech(Exchange& exchange, const CCmd210&) {
    Account* account = playing(exchange);
    if (!account) return;
    exchange.send(account->role->tech);
}

/// Request 211: the next level of the current tech, asked with the level it stands at.
void learn(Exchange& exchange, const CCmd211& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerTech& current = role.tech;
    if (request.techId != current.techId || request.techLevel != current.techLevel || current.techLevel >= kLevels)
        return exchange.refuse(kRefusedRequest, "不能修炼该科技");
    const Level next = levelOf(current.techId, current.techLevel + 1);
    if (role.role.roleLevel < next.needLevel) return exchange.refuse(kRefusedRequest, "等级不足");
    if (!pay(exchange, role, next.cost)) return;
    ++current.techLevel;
    attribute(role.attributes, next.bonus.key) += next.bonus.amount;
    changed<SCmd211>(exchange, role);
}

/// Request 212: the breakthrough of the current tech at its last level.
void breakThrough(Exchange& exchange, const CCmd212& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerTech& current = role.tech;
    if (request.techId != current.techId || current.techLevel != kLevels)
        return exchange.refuse(kRefusedRequest, "尚不能突破");
    const Breakthrough done = breakthroughOf(current.techId);
    if (!pay(exchange, role, done.cost)) return;
    attribute(role.attributes, done.bonus.key) += done.bonus.amount;
    current = current.techId < kTechs ? playerTech{static_cast<uint16_t>(current.techId + 1), 0}
                                      : playerTech{kTechs, kAllComplete};
    changed<SCmd212>(exchange, role);
}

}  // namespace

void addTech(Handlers& handlers) {
    handlers.on<CCmd210>(tech);
    handlers.on<CCmd211>(learn);
    handlers.on<CCmd212>(breakThrough);
}

}  // namespace devserver

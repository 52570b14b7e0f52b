// Each feature adds the handlers of its requests; `addFeatures` is the one list of them.
#pragma once

#include <optional>
#include <string>

#include "devserver/Handlers.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Mail.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/records/Fight.h"

namespace devserver {

void addLogin(Handlers& handlers);
void addHome(Handlers& handlers);
void addPrizes(Handlers& handlers);
void addProps(Handlers& handlers);
void addMail(Handlers& handlers);
void addFriends(Handlers& handlers);
void addAlliance(Handlers& handlers);
void addAllianceWar(Handlers& handlers);
// The alliance's bounty missions.
void addBounty(Handlers& handlers);
void addChat(Handlers& handlers);
void addTown(Handlers& handlers);
void addMissions(Handlers& handlers);
void addElite(Handlers& handlers);
void addArena(Handlers& handlers);
void addFight(Handlers& handlers);
void addMaps(Handlers& handlers);
void addActivities(Handlers& handlers);
void addActivity(Handlers& handlers);
void addDays(Handlers& handlers);
void addSkill(Handlers& handlers);
void addRecharge(Handlers& handlers);

/// A paid order: whose it was, and the resources and role it leaves, to push to the player.
struct PaidOrder {
    std::string account;
    SCmd120 resources;
    SCmd110 role;
};
/// What the payment service reports to the passport: the order `orderId` paid at `price` yuan. None, changing
/// nothing, for an order never placed, one paid already, or a price other than its package's.
std::optional<PaidOrder> payOrder(World& world, const std::string& orderId, const std::string& price);
void addRole(Handlers& handlers);
// Beauties.
void addBeauty(Handlers& handlers);
// Shops.
void addStore(Handlers& handlers);
void addSecret(Handlers& handlers);
void addYouli(Handlers& handlers);
// Robbing materials.
void addPaoding(Handlers& handlers);
// The team war and the shops that share its goods.
void addTeamWar(Handlers& handlers);
/// A team fight (type 9) of `account` with two partners against the made-up players, kept among its reports.
fightReportInfo& fightForTeam(World& world, Account& account);
// The kitchen.
void addKitchen(Handlers& handlers);
// The tech totems.
void addTech(Handlers& handlers);
// Escort and trade run.
void addEscort(Handlers& handlers);
void addQiyu(Handlers& handlers);
// The work hall.
void addWork(Handlers& handlers);
// The country.
void addCountry(Handlers& handlers);

inline void addFeatures(Handlers& handlers) {
    addLogin(handlers);
    addHome(handlers);
    addPrizes(handlers);
    addProps(handlers);
    addMail(handlers);
    addFriends(handlers);
    addAlliance(handlers);
    addAllianceWar(handlers);
    addChat(handlers);
    addTown(handlers);
    // Before the features whose fights it plays: they follow its fights up.
    addFight(handlers);
    addMissions(handlers);
    addElite(handlers);
    addArena(handlers);
    addBounty(handlers);
    addMaps(handlers);
    addActivities(handlers);
    addActivity(handlers);
    addDays(handlers);
    addSkill(handlers);
    addRecharge(handlers);
    addRole(handlers);
    // Beauties.
    addBeauty(handlers);
    // Shops.
    addStore(handlers);
    addSecret(handlers);
    addYouli(handlers);
    // Robbing materials.
    addPaoding(handlers);
    addTeamWar(handlers);
    // The kitchen.
    addKitchen(handlers);
    // The tech totems.
    addTech(handlers);
    // Escort and trade run.
    addEscort(handlers);
    addQiyu(handlers);
    // The work hall.
    addWork(handlers);
    // The country.
    addCountry(handlers);
}

/// One side of a duel that no section or opponent list names: an alliance war's members meeting at a gate.
struct DuelSide {
    uint32_t playerId;
    uint16_t npcId;
    std::string name;
    uint16_t level;
};
/// The report of a duel between two made-up fighters of those names and levels, under the report id `id`.
fightReportInfo duelReport(World& world, const std::string& id, const DuelSide& first, const DuelSide& second);

/// A challenge from alliance `challenger` to `defender`, as its leader sends it; a made-up defender's leader answers
/// it by itself after a while. Nothing is told: the caller tells both sides.
void declareAllianceWar(World& world, uint32_t challenger, uint32_t defender, int64_t now);
/// The battle list of an alliance as its members hear it: its war, or none.
SCmd680 allianceBattles(World& world, uint32_t allianceId, int64_t now);
/// The war score ranking of the war the alliance fights, every member of both sides by score; none without a war.
std::optional<SCmd694> allianceWarRanking(World& world, uint32_t allianceId);

/// Message 998 that tells the owner of `mail` it has arrived: a notice of type 1, which the quick messages list.
SCmd998 mailNotice(const playerMsg& mail);

/// The reply of result shape that says the request was done.
template <class Reply>
void succeed(Exchange& exchange) {
    Reply reply;
    reply.code = 1;
    exchange.send(reply);
}

/// Takes `gold` from the role; when it has less, refuses the request and takes nothing. The caller sends the
/// resources once the request is done.
inline bool payGold(Exchange& exchange, Role& role, uint32_t gold) {
    if (role.resources.playerGold < gold) {
        exchange.refuseFor(Lack::Gold);
        return false;
    }
    role.resources.playerGold -= gold;
    return true;
}

/// The requester's account when it has a role in the game; otherwise the request is refused and the result is null.
inline Account* playing(Exchange& exchange) {
    Account* account = exchange.account();
    if (account && account->role && account->role->hasWeapon) return account;
    exchange.refuse(kRefusedRequest, "还没有角色");
    return nullptr;
}

/// The requester's account, alliance and post there.
struct AllianceSeat {
    Account* account = nullptr;
    Alliance* alliance = nullptr;
    uint8_t post = 0;
    explicit operator bool() const { return alliance != nullptr; }
};
/// The requester's seat in its alliance; when it plays no role or has no alliance, the request is refused and the
/// seat is empty.
AllianceSeat allianceSeat(Exchange& exchange);

}  // namespace devserver

// The alliance's bounty missions: a member publishes one for silver and earns alliance money; another accepts it,
// fulfils it in the field within its time and takes the prize.
#include <algorithm>
#include <string>

#include "devserver/features/Audience.h"
#include "devserver/features/Features.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/requests/Alliance.h"

namespace devserver {
namespace {

/// A mission kind as the sample pack's rows give it.
struct BountyKind {
    // `publish` looks a kind up by this value and `kindOf` by `missionId`. Both searches stop at
    // the first match, so each number must be unique within `kKinds`.
    uint8_t quality;
    uint32_t missionId;
    uint64_t silver;       ///< the publisher pays
    uint32_t publisherAm;  ///< the publisher earns
    uint64_t prizeSilver;  ///< the accepter earns
    uint32_t prizeExp;
    int64_t seconds;    ///< time to fulfil it
    uint16_t targetId;  ///< an NPC to beat on `mapId`, or 0 for arena wins
    // `counted` matches a won campaign fight by this number alone. Zero marks a kind that arena
    // wins fulfil, so a campaign kind needs a map other than 0.
    uint16_t mapId;
    uint16_t needed;
};
constexpr BountyKind kKinds[] = {
    {2, 9940, 10000, 100, 8000, 200, 3600, 1001, 1110, 1},
    {1, 9950, 5000, 50, 4000, 100, 3600, 0, 0, 1},
};
// The id of the publisher's row among the role's daily counters. `turnDay` in days.cpp zeroes the
// uses of these rows when the server day changes, so nothing here resets them.
constexpr uint8_t kPublishCounter = 48;
/// As the counter's row of the tables gives it, which the client shows.
constexpr uint16_t kPublishesADay = 5;
constexpr uint8_t kCampaignFight = 1;
constexpr uint8_t kArenaFight = 2;
/// Notice templates of the history: published, accepted, fulfilled.
constexpr uint16_t kPublishedNotice = 201;
constexpr uint16_t kAcceptedNotice = 202;
constexpr uint16_t kDoneNotice = 203;
constexpr size_t kNoticesKept = 30;

// Gives a pointer into the constant table, or null for a mission id without a row. `accept` and
// `claim` both allow for null.
const BountyKind* kindOf(uint32_t missionId) {
    const auto found = std::ranges::find(kKinds, missionId, &BountyKind::missionId);
    return found == std::end(kKinds) ? nullptr : &*found;
}

// Finds the role's row or adds an unused one, so a role that has not published before needs no
// setup. The reference points into the role's own rows: counting a use through it changes the
// role, and adding another row may invalidate it.
playerCdNum& publishCounter(Role& role) {
    auto& rows = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(rows, kPublishCounter, &playerCdNum::cdNumId);
    if (found != rows.end()) return *found;
    return rows.emplace_back(playerCdNum{kPublishCounter, 0, 0, kPublishesADay, 0});
}

/// The record as it goes out now: the seconds left counted from the server's clock.
playerMissionAlliance recordOf(const Bounty& bounty, int64_t now) {
    playerMissionAlliance record = bounty.record;
    // `endsAt` 0 means nobody has accepted yet, and goes out as 0 seconds. The clamp comes before
    // the cast because a negative difference would wrap to a huge unsigned number: with `endsAt`
    // 4600, a clock of 1000 gives 3600 and one of 5000 gives 0.
    record.restTime = bounty.endsAt == 0 ? 0 : static_cast<uint32_t>(std::max<int64_t>(0, bounty.endsAt - now));
    return record;
}

template <class Audience>
void announce(Audience& audience, const Alliance& alliance, const Bounty& bounty) {
    SCmd660 list;
    list.playerMissionAllianceRow.push_back(recordOf(bounty, nowOf(audience)));
    toMembers(audience, alliance, list);
}

// Takes the id instead of the bounty because callers erase the entry first. It is a template since
// both a request (`claim`, `giveUp`) and the clock (`expire`) remove bounties.
template <class Audience>
void removed(Audience& audience, const Alliance& alliance, uint32_t id) {
    SCmd665 gone;
    gone.playerMissionAllianceIdRow.push_back(id);
    toMembers(audience, alliance, gone);
}

void note(Alliance& alliance, uint16_t tpl, std::vector<std::string> params) {
    alliance.bountyNotices.push_back({tpl, std::move(params), ""});
    // Notices are appended, so the front one is the oldest. One comes in per call and at most one
    // goes out, which holds the history at 30.
    if (alliance.bountyNotices.size() > kNoticesKept) alliance.bountyNotices.erase(alliance.bountyNotices.begin());
}

/// The mission a request names, refusing one the alliance no longer has.
Bounty* named(Exchange& exchange, Alliance& alliance, uint32_t id) {
    // The pointer leads to the stored bounty, so changes made through it last. It is dead once
    // that entry is erased.
    const auto found = alliance.bounties.find(id);
    if (found != alliance.bounties.end()) return &found->second;
    exchange.refuse(kRefusedRequest, "这个悬赏任务已经不在了", id);
    return nullptr;
}

void list(Exchange& exchange, const CCmd660&) {
    AllianceSeat s = allianceSeat(exchange);
    if (!s) return;
    SCmd660 list;
    for (const auto& [id, bounty] : s.alliance->bounties)
        list.playerMissionAllianceRow.push_back(recordOf(bounty, exchange.clock().now()));
    exchange.send(list);
}

void publish(Exchange& exchange, const CCmd661& request) {
    AllianceSeat s = allianceSeat(exchange);
    if (!s) return;
    const auto kind = std::ranges::find(kKinds, request.missionQuality, &BountyKind::quality);
    // This check and the two on uses and silver come before the first change, so a refused request
    // costs the publisher nothing.
    if (kind == std::end(kKinds)) return exchange.refuse(kRefusedRequest, "没有这种悬赏任务");
    Role& role = *s.account->role;
    playerCdNum& used = publishCounter(role);
    if (used.usedNum >= used.maxNum) return exchange.refuseFor(Lack::Times);
    if (role.resources.playerSilver < kind->silver) return exchange.refuseFor(Lack::Silver);
    role.resources.playerSilver -= kind->silver;
    role.resources.playerAllianceMoney += kind->publisherAm;
    ++used.usedNum;
    Alliance& alliance = *s.alliance;
    // The number moves on with each publication and does not go back when a bounty is erased, so a
    // late request for a removed one does not hit a newer one.
    const uint32_t id = alliance.nextBounty++;
    Bounty& bounty = alliance.bounties[id];
    // The record starts in state 1, open, with accepter id 0. `accept` moves it to 2 and `counted`
    // to 3, from which `claim` pays. For quality 2 the step reads target 1001, progress 0, map
    // 1110, needed 1.
    bounty.record = {id,
                     s.account->playerId,
                     role.role.roleName,
                     kind->missionId,
                     1,
                     static_cast<uint32_t>(kind->seconds),
                     0,
                     "",
                     {{kind->targetId, 0, kind->mapId, kind->needed}}};
    note(alliance, kPublishedNotice, {role.role.roleName});
    exchange.send(role.resources);
    exchange.send(role.counters);
    announce(exchange, alliance, bounty);
    exchange.send(SCmd661{});
}

void accept(Exchange& exchange, const CCmd662& request) {
    AllianceSeat s = allianceSeat(exchange);
    if (!s) return;
    Bounty* bounty = named(exchange, *s.alliance, request.playerMissionAllianceId);
    if (!bounty) return;
    const uint32_t me = s.account->playerId;
    if (bounty->record.publisherId == me) return exchange.refuse(kRefusedRequest, "不能接自己发布的任务");
    if (bounty->record.missionState != 1) return exchange.refuse(kRefusedRequest, "这个任务已被人接下了");
    // A member holds one accepted bounty at a time. A fulfilled one still names its accepter, so
    // it blocks a new one until it is claimed or expires.
    for (const auto& [id, other] : s.alliance->bounties) {
        if (other.record.accepterId == me) return exchange.refuse(kRefusedRequest, "你已经接了一个悬赏任务");
    }
    const BountyKind* kind = kindOf(bounty->record.missionId);
    bounty->record.missionState = 2;
    bounty->record.accepterId = me;
    bounty->record.accepterName = s.account->role->role.roleName;
    // The time runs from acceptance, not publication: mission 9940 accepted at 1000 ends at 4600.
    // Without a table row the end is now, and `expire` removes it at its next run.
    bounty->endsAt = exchange.clock().now() + (kind ? kind->seconds : 0);
    note(*s.alliance, kAcceptedNotice, {s.account->role->role.roleName, bounty->record.publisherName});
    announce(exchange, *s.alliance, *bounty);
    exchange.send(SCmd662{});
}

void claim(Exchange& exchange, const CCmd663& request) {
    AllianceSeat s = allianceSeat(exchange);
    if (!s) return;
    Bounty* bounty = named(exchange, *s.alliance, request.playerMissionAllianceId);
    if (!bounty) return;
    if (bounty->record.accepterId != s.account->playerId) return exchange.refuse(kRefusedRequest, "这不是你的任务");
    if (bounty->record.missionState != 3) return exchange.refuse(kRefusedRequest, "任务还没有完成");
    const BountyKind* kind = kindOf(bounty->record.missionId);
    Role& role = *s.account->role;
    if (kind) {
        role.resources.playerSilver += kind->prizeSilver;
        role.resources.playerExp += kind->prizeExp;
    }
    // The id is copied because `bounty` dangles after the erase, yet the members must still be
    // told which one went. Erasing the entry is also what stops a second claim.
    const uint32_t id = bounty->record.playerMissionAllianceId;
    s.alliance->bounties.erase(id);
    exchange.send(role.resources);
    removed(exchange, *s.alliance, id);
    exchange.send(SCmd663{});
}

void giveUp(Exchange& exchange, const CCmd664& request) {
    AllianceSeat s = allianceSeat(exchange);
    if (!s) return;
    Bounty* bounty = named(exchange, *s.alliance, request.playerMissionAllianceId);
    if (!bounty) return;
    // State 2 is required, so a fulfilled bounty cannot be given up. Giving up erases the entry
    // instead of reopening it, and the publisher's silver is not returned.
    if (bounty->record.accepterId != s.account->playerId || bounty->record.missionState != 2)
        return exchange.refuse(kRefusedRequest, "这不是你接下的任务");
    const uint32_t id = bounty->record.playerMissionAllianceId;
    s.alliance->bounties.erase(id);
    removed(exchange, *s.alliance, id);
    exchange.send(SCmd664{});
}

void details(Exchange& exchange, const CCmd666& request) {
    AllianceSeat s = allianceSeat(exchange);
    if (!s) return;
    Bounty* bounty = named(exchange, *s.alliance, request.playerMissionAllianceId);
    if (!bounty) return;
    SCmd660 one;
    one.playerMissionAllianceRow.push_back(recordOf(*bounty, exchange.clock().now()));
    exchange.send(one);
    exchange.send(SCmd666{});
}

void history(Exchange& exchange, const CCmd667&) {
    AllianceSeat s = allianceSeat(exchange);
    if (!s) return;
    SCmd667 notices;
    // The history goes out oldest first, in the order `note` appended it.
    notices.noticeTplRow = s.alliance->bountyNotices;
    exchange.send(notices);
}

/// A won fight counts towards the fighter's accepted mission of its kind: a campaign fight on the mission's map, or
/// an arena fight for a mission of arena wins.
void counted(Exchange& exchange, const FightOutcome& outcome, bool arena) {
    // This runs after a fight and not for a bounty request, so whatever does not apply returns
    // silently without a refusal.
    if (!outcome.won) return;
    Account* account = exchange.account();
    if (!account || !account->role) return;
    Alliance* alliance = exchange.world().alliance(account->role->role.allianceId);
    if (!alliance) return;
    for (auto& [id, bounty] : alliance->bounties) {
        if (bounty.record.accepterId != account->playerId || bounty.record.missionState != 2) continue;
        if (bounty.record.missionProcessRow.empty()) continue;
        missionProcess& step = bounty.record.missionProcessRow.front();
        // Arena wins need a step whose parameter is 0, campaign wins one equal to the fight's map.
        // A win on map 1110 thus counts for mission 9940, while 9950 waits for the arena.
        if (arena ? step.processParam != 0 : step.processParam != outcome.mapId) continue;
        if (step.processNum < step.processNumNeed) ++step.processNum;
        // Leaving state 2 here keeps later wins from counting again or noting the fulfilment
        // twice. `endsAt` stays set, so the prize must also be claimed before the deadline.
        if (step.processNum >= step.processNumNeed) {
            bounty.record.missionState = 3;
            note(*alliance, kDoneNotice, {account->role->role.roleName});
        }
        announce(exchange, *alliance, bounty);
    }
}

/// An accepted mission whose time ran out is gone.
void expire(Tick& tick) {
    for (auto& [allianceId, alliance] : tick.world().alliances()) {
        // The header has no increment: `erase` returns the next entry, and stepping again would
        // skip one.
        for (auto it = alliance.bounties.begin(); it != alliance.bounties.end();) {
            // Open bounties have `endsAt` 0 and would count as long overdue without the first
            // test. The state is not looked at.
            if (it->second.endsAt != 0 && it->second.endsAt <= tick.now()) {
                const uint32_t id = it->first;
                it = alliance.bounties.erase(it);
                removed(tick, alliance, id);
            } else {
                ++it;
            }
        }
    }
}

void chain(Handlers& handlers, uint8_t fightType, bool arena) {
    const FightFollowUp* before = handlers.followUp(fightType);
    // The earlier follow-up is copied before the new one is registered for the same fight type,
    // and the lambda holds the copy by value because it outlives this call.
    FightFollowUp previous = before ? *before : FightFollowUp{};
    handlers.afterFight(fightType, [previous, arena](Exchange& exchange, const FightOutcome& outcome) {
        // The earlier follow-up runs first and may be empty, which calling it would turn into an
        // exception.
        if (previous) previous(exchange, outcome);
        counted(exchange, outcome, arena);
    });
}

}  // namespace

void addBounty(Handlers& handlers) {
    handlers.every(expire);
    handlers.on<CCmd660>(list);
    handlers.on<CCmd661>(publish);
    handlers.on<CCmd662>(accept);
    handlers.on<CCmd663>(claim);
    handlers.on<CCmd664>(giveUp);
    handlers.on<CCmd666>(details);
    handlers.on<CCmd667>(history);
    // elite.cpp hooks fight type 1 too. If it registers after this, its follow-up keeps fights on
    // elite maps to itself and passes the others on to `counted`.
    chain(handlers, kCampaignFight, false);
    chain(handlers, kArenaFight, true);
}

}  // namespace devserver

// The travel board: request 471 throws the die and moves the role along the track of seven countries, giving the
// box of a country left behind on the first lap; the event of the stop it lands on opens (470 with state 1), or its
// prize waits (state 3); 472 gives an open event up, 473 collects the prize of a finished one, and a won fight on the
// travel map finishes a fight event.
#include "devserver/features/Youli.h"

#include <array>
#include <random>

#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "devserver/state/Rules.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

constexpr uint8_t kThrowCounter = 21;
constexpr uint16_t kDailyThrows = 10;
/// A throw beyond the day's free ones costs gold.
constexpr uint32_t kThrowPrice = 10;
/// The campaign section fought at a travel fight event.
constexpr uint32_t kTravelMap = 1110;
constexpr uint32_t kTravelProp = 1201;

constexpr std::array<int, 7> kCountrySizes = {6, 9, 12, 14, 17, 21, 9};
/// The events along a country after its first stop, which is a rest.
constexpr std::array<int, 15> kEventCycle = {3, 1, 5, 2, 7, 1, 3, 4, 9, 1, 6, 8, 3, 10, 11};

enum State : uint8_t { kOpen = 1, kDone = 3, kFree = 4 };
enum Event : int { kPrize = 1, kRest = 2, kFight = 3 };

/// The stop's country and its place in it (from 1).
std::pair<int, int> placeOf(int position) {
    int first = 1;
    for (int country = 1; country <= static_cast<int>(kCountrySizes.size()); ++country) {
        const int size = kCountrySizes[static_cast<size_t>(country - 1)];
        if (position < first + size) return {country, position - first + 1};
        first += size;
    }
    return {0, 0};
}

/// What the event of a stop gives once done: silver grows with the level as the board shows it.
prizeInfo eventPrize(int type, uint16_t level) {
    switch (type) {
        case kPrize:
            return makePrize(0, 200 + 10u * level);
        case kFight:
            return makePrize(0, 300 + 10u * level);
        case 4:
            return makePrize(0, 0, 0, {{kTravelProp, 1}});
        case 5:
            return makePrize(0, 100 + 10u * level);
        case 6:
        case 7:
            return makePrize(0, 150 + 10u * level);
        case 8:
            return makePrize(0, 120 + 10u * level);
        case 9:
            return makePrize(0, 180 + 10u * level);
        case 10:
            return makePrize(0, 200 + 10u * level);
        case 11:
            return makePrize(0, 250 + 10u * level);
        default:
            return {};
    }
}

/// The box of country `box`, as the prize table holds it.
prizeInfo boxPrize(int box, uint16_t level) {
    switch (box) {
        case 1:
            return makePrize(0, 500 + 20u * level);
        case 2:
            return makePrize(10, 0);
        case 3:
            return makePrize(0, 0, 0, {{kTravelProp, 2}});
        case 4:
            return makePrize(0, 800 + 20u * level);
        case 5:
            return makePrize(20, 0);
        case 6:
            return makePrize(0, 1200 + 20u * level);
        default:
            return makePrize(50, 0);
    }
}

playerCdNum& throws(Role& role) {
    auto& rows = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(rows, kThrowCounter, &playerCdNum::cdNumId);
    if (found != rows.end()) return *found;
    rows.push_back({kThrowCounter, 0, 0, kDailyThrows, 0});
    return rows.back();
}

/// Request 471: one throw. The die comes from the world's random source.
void travelThrow(Exchange& exchange, const CCmd471&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    SCmd470& travel = role.travel;
    if (travel.youliState == kOpen || travel.youliState == kDone)
        return exchange.refuse(kRefusedRequest, "请先完成当前的奇遇");
    playerCdNum& counter = throws(role);
    const bool paid = counter.usedNum >= counter.maxNum;
    if (paid && !payGold(exchange, role, kThrowPrice)) return;
    ++counter.usedNum;
    const int die = std::uniform_int_distribution<int>(1, 6)(exchange.world().random());
    const int from = travel.youliPositionId;
    int to = from + die;
    if (to > kTravelStops) {
        to -= kTravelStops;
        ++travel.youliCircleId;
    }
    travel.youliPositionId = static_cast<uint16_t>(to);
    exchange.send(role.counters);
    if (paid) exchange.send(role.resources);
    // The box of the country just left, on the first lap, and of the last country on coming round to the first.
    const int left = placeOf(from).first, entered = placeOf(to).first;
    if (left != entered) {
        const bool box = travel.youliCircleId <= 1 || (entered == 1 && travel.youliCircleId == 2);
        if (box) givePrize(exchange, *account, boxPrize(left, role.role.roleLevel));
    }
    const int type = travelEventType(to);
    travel.youliTargetId = 0;
    travel.mapId = kTravelMap;
    travel.youliState = type == kRest ? kFree : type == kPrize ? kDone : kOpen;
    exchange.send(travel);
    SCmd471 reply;
    reply.code = static_cast<int8_t>(die);
    exchange.send(reply);
}

/// Request 472: gives the open event up.
void travelCancel(Exchange& exchange, const CCmd472&) {
    Account* account = playing(exchange);
    if (!account) return;
    SCmd470& travel = account->role->travel;
    if (travel.youliState != kOpen) return exchange.refuse(kRefusedRequest, "没有可放弃的奇遇");
    travel.youliState = kFree;
    exchange.send(travel);
    succeed<SCmd472>(exchange);
}

/// Request 473: the prize of the finished event.
void travelCollect(Exchange& exchange, const CCmd473&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    SCmd470& travel = role.travel;
    if (travel.youliState != kDone) return exchange.refuse(kRefusedRequest, "奇遇尚未完成");
    travel.youliState = kFree;
    givePrize(exchange, *account, eventPrize(travelEventType(travel.youliPositionId), role.role.roleLevel));
    exchange.send(travel);
    succeed<SCmd473>(exchange);
}

}  // namespace

int travelCountry(int position) {
    return placeOf(position).first;
}

int travelEventType(int position) {
    const auto [country, place] = placeOf(position);
    if (country == 0) return 0;
    if (place == 1) return kRest;
    return kEventCycle[static_cast<size_t>(place - 2 + country - 1) % kEventCycle.size()];
}

bool isTravelFight(const Role& role, uint32_t mapId) {
    const playerYouli& travel = role.travel;
    return travel.youliState == kOpen && travel.mapId == mapId && travelEventType(travel.youliPositionId) == kFight;
}

void addYouli(Handlers& handlers) {
    handlers.on<CCmd471>(travelThrow);
    handlers.on<CCmd472>(travelCancel);
    handlers.on<CCmd473>(travelCollect);
    // A travel fight comes as a campaign fight on the travel map: a won one finishes the event; the rest go on to
    // what was there before.
    const FightFollowUp* before = handlers.followUp(1);
    FightFollowUp campaign = before ? *before : FightFollowUp{};
    handlers.afterFight(1, [campaign](Exchange& exchange, const FightOutcome& outcome) {
        Account* account = exchange.account();
        if (account && account->role && isTravelFight(*account->role, outcome.mapId)) {
            if (!outcome.won) return;
            account->role->travel.youliState = kDone;
            exchange.send(account->role->travel);
            return;
        }
        if (campaign) campaign(exchange, outcome);
    });
}

}  // namespace devserver

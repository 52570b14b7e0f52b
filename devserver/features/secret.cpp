// The secret shop: the role's six offers (310), a new selection for silver (311) or gold (313) that keeps the slots'
// ids, and buying an offer (312) at its own price, in silver when the prop has a silver price and in gold otherwise.
#include "devserver/features/Secret.h"

#include <array>

#include "devserver/features/Features.h"
#include "devserver/features/Store.h"
#include "devserver/state/Rules.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

constexpr size_t kSlots = 6;
/// The offers are numbered from here, so that their ids need more than 32 bits.
constexpr uint64_t kFirstOffer = 100001;

struct Ware {
    uint16_t propId;
    uint16_t count;
    uint32_t price;
};

/// What the shop may offer, in the order it goes through them; a selection is the next six.
constexpr std::array<Ware, 9> kWares = {{
    {3001, 5, 1500},  // 500 silver a piece: 60 %, the mark
    {1200, 10, 700},  // 100 silver a piece
    {4001, 2, 36},    // 20 gold a piece
    {5001, 3, 3600},  // 2000 silver a piece: 60 %
    {9008, 3, 25},    // 10 gold a piece
    {1301, 5, 800},   // 200 silver a piece
    {4003, 1, 20},    // 30 gold a piece
    {1300, 20, 600},  // 50 silver a piece: 60 %
    {5002, 2, 80},    // 50 gold a piece
}};

/// The next selection, in the slots the role already has, or in new ones.
void select(Role& role, uint32_t playerId) {
    auto& offers = role.secrets.playerSecretRow;
    const size_t first = (role.secretRounds * kSlots) % kWares.size();
    ++role.secretRounds;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        const Ware& ware = kWares[(first + slot) % kWares.size()];
        if (offers.size() <= slot) offers.push_back({composedId(kFirstOffer + slot, playerId), 0, 0, 0, 0, 0});
        playerSecret& offer = offers[slot];
        offer.propId = ware.propId;
        offer.propNum = ware.count;
        offer.price = ware.price;
        offer.soldFlag = 0;
        offer.extraFlag = 0;
    }
}

Role* shopper(Exchange& exchange, Account*& account) {
    account = playing(exchange);
    if (!account) return nullptr;
    Role& role = *account->role;
    if (role.secrets.playerSecretRow.empty()) select(role, account->playerId);
    return &role;
}

void offers(Exchange& exchange, const CCmd310&) {
    Account* account = nullptr;
    if (Role* role = shopper(exchange, account)) exchange.send(role->secrets);
}

/// Requests 311 and 313: the new selection (310) and the resources (120), then the reply.
template <class Reply>
void refresh(Exchange& exchange, bool gold) {
    Account* account = nullptr;
    Role* role = shopper(exchange, account);
    if (!role) return;
    const uint64_t cost = gold ? kGoldRefresh : kSilverRefresh;
    if ((gold ? uint64_t{role->resources.playerGold} : role->resources.playerSilver) < cost)
        return exchange.refuseFor(gold ? Lack::Gold : Lack::Silver);
    if (gold) {
        role->resources.playerGold -= static_cast<uint32_t>(cost);
    } else {
        role->resources.playerSilver -= cost;
    }
    select(*role, account->playerId);
    exchange.send(role->secrets);
    exchange.send(role->resources);
    succeed<Reply>(exchange);
}

/// Request 312: the offer sold (310), the props (260) and the resources (120), then the reply.
void buy(Exchange& exchange, const CCmd312& request) {
    Account* account = nullptr;
    Role* role = shopper(exchange, account);
    if (!role) return;
    auto& offers = role->secrets.playerSecretRow;
    const auto offer = std::ranges::find(offers, request.playerSecretId, &playerSecret::playerSecretId);
    if (offer == offers.end()) return exchange.refuse(kRefusedRequest, "没有这件货物");
    if (offer->soldFlag != 0) return exchange.refuse(kRefusedRequest, "这件货物已经卖出");
    const bool gold = !paidInSilver(offer->propId);
    if ((gold ? uint64_t{role->resources.playerGold} : role->resources.playerSilver) < offer->price)
        return exchange.refuseFor(gold ? Lack::Gold : Lack::Silver);
    if (gold) {
        role->resources.playerGold -= offer->price;
    } else {
        role->resources.playerSilver -= offer->price;
    }
    offer->soldFlag = 1;
    const Granted granted = grant(*role, account->playerId, makePrize(0, 0, 0, {{offer->propId, offer->propNum}}));
    SCmd310 sold;
    sold.playerSecretRow = {*offer};
    exchange.send(sold);
    exchange.send(granted.props);
    exchange.send(role->resources);
    succeed<SCmd312>(exchange);
}

}  // namespace

bool paidInSilver(uint32_t propId) {
    const auto all = wares();
    const auto found = std::ranges::find(all, propId, &ListPrice::propId);
    return found != all.end() && found->silver != 0;
}

void addSecret(Handlers& handlers) {
    handlers.on<CCmd310>(offers);
    handlers.on<CCmd311>([](Exchange& exchange, const CCmd311&) { refresh<SCmd311>(exchange, false); });
    handlers.on<CCmd313>([](Exchange& exchange, const CCmd313&) { refresh<SCmd313>(exchange, true); });
    handlers.on<CCmd312>(buy);
}

}  // namespace devserver

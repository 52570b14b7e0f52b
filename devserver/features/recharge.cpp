// Recharging gold: an order for a package (request 631), and its payment, which the payment service reports to the
// passport's callback address. The paid order credits the package's gold and VIP experience, pushed to the player;
// the first paid order makes the first-recharge gift (activity 104) claimable.
#include "net/protocol/messages/Recharge.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>

#include <fmt/format.h>

#include "devserver/features/Activities.h"
#include "devserver/features/Features.h"
#include "net/protocol/requests/Alliance.h"

namespace devserver {
namespace {

constexpr uint16_t kFirstRechargeActivity = 104;
/// VIP experience for each yuan paid.
constexpr uint32_t kVipExpPerYuan = 10;

/// A package as the goods table holds it: its price in yuan and its gold with the bonus.
struct Package {
    int8_t id;
    uint32_t price;
    uint32_t gold;
};
constexpr std::array<Package, 8> kPackages = {{{1, 6, 60},
                                               {2, 30, 330},
                                               {3, 98, 1100},
                                               {4, 198, 2280},
                                               {5, 648, 7680},
                                               {6, 188, 2300},
                                               {11, 6, 60},
                                               {12, 30, 330}}};

/// The VIP experience each level asks for, as the VIP table holds it.
constexpr std::array<uint32_t, 5> kVipLevels = {0, 100, 500, 2000, 5000};

const Package* packageOf(int8_t id) {
    const auto found = std::ranges::find_if(kPackages, [id](const Package& p) { return p.id == id; });
    return found == kPackages.end() ? nullptr : &*found;
}

/// The orders a role placed, kept with its first-recharge activity.
struct Orders {
    struct Order {
        int8_t goodsId = 0;
        bool paid = false;
    };
    std::map<std::string, Order> byId;
    uint32_t count = 0;
};

/// Request 631: a new order for a package, with the text the payment service hands back.
void order(Exchange& exchange, const CCmd631& request) {
    Account* account = playing(exchange);
    if (!account) return;
    if (!packageOf(request.goodsId)) return exchange.refuse(kRefusedRequest, "没有这个礼包");
    Orders& orders = account->role->activity(kFirstRechargeActivity).more<Orders>();
    // Not to be guessed: a payment report must name an order that was placed.
    std::string id = fmt::format("{}{:04}", account->playerId, ++orders.count);
    std::uniform_int_distribution<int> digit(0, 15);
    for (int i = 0; i < 12; ++i) id += "0123456789abcdef"[digit(exchange.world().random())];
    orders.byId[id] = {request.goodsId, false};
    SCmd631 reply;
    reply.playerOrderId = id;
    reply.goodsId = request.goodsId;
    reply.goodsCount = 1;
    reply.paramExtBack = request.paramExt;
    exchange.send(reply);
}

}  // namespace

std::optional<PaidOrder> payOrder(World& world, const std::string& orderId, const std::string& price) {
    for (Account* account : world.accounts()) {
        if (!account->role) continue;
        Orders& orders = account->role->activity(kFirstRechargeActivity).more<Orders>();
        const auto found = orders.byId.find(orderId);
        if (found == orders.byId.end()) continue;
        const Package* package = packageOf(found->second.goodsId);
        // Paid once, at the package's own price.
        if (found->second.paid || !package || price != std::to_string(package->price)) return std::nullopt;
        found->second.paid = true;
        Role& role = *account->role;
        role.resources.playerGold += package->gold;
        role.resources.playerVipExp += package->price * kVipExpPerYuan;
        uint8_t level = 0;
        for (size_t l = 0; l < kVipLevels.size(); ++l)
            if (role.resources.playerVipExp >= kVipLevels[l]) level = static_cast<uint8_t>(l);
        role.role.vipLevel = std::max(role.role.vipLevel, level);
        ActivityState& first = role.activity(kFirstRechargeActivity);
        if (first.steps.empty()) first.steps = {{1, 1}};
        return PaidOrder{account->name, role.resources, role.role};
    }
    return std::nullopt;
}

void addRecharge(Handlers& handlers) {
    handlers.on<CCmd631>(order);
    // The first-recharge gift: listed claimable by the first paid order, claimed once.
    handlers.activity(kFirstRechargeActivity,
                      {.claim = [](Exchange& exchange, Account& account, ActivityState& state, uint32_t id) {
                          prizeInfo gift;
                          gift.resourceInfo.silver = 20000;
                          gift.resourceInfo.energy = 50;
                          gift.propInfoRow = {{3001, 5}, {2001, 2}};
                          claimStep(exchange, account, kFirstRechargeActivity, state, id, gift);
                      }});
}

}  // namespace devserver

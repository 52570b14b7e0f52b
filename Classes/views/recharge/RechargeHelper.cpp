/*
 * Carries a tapped gold package to the platform's payment in two halves, joined by the server's
 * reply. buyPackage remembers the package and sends the order request; onBack631 later turns the
 * reply into a payment order and passes it to the platform layer. The remembered package is state
 * shared by both halves and serves when the reply names none that the goods table has. The order
 * guard is only read in this code, while RechargeLayer sets and frees it.
 */
#include "views/recharge/RechargeHelper.h"

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/base/Shared.h"
#include "engine/settings/Settings.h"
#include "net/protocol/requests/Alliance.h"
#include "platform/PlatformIntergration.h"

namespace {

constexpr char kPlatformAccount[] = "platform_accout";
constexpr char kLastServer[] = "lastServerId";
constexpr char kPartyName[] = "ss";

}  // namespace

RechargeHelper* RechargeHelper::sharedPlayer() {
    // Whether the helper exists must be asked before shared() is called. That way init, and with
    // it the observer for replies, runs only on the call that creates the helper.
    const bool made = engine::sharedIfCreated<RechargeHelper>() != nullptr;
    RechargeHelper& helper = engine::shared<RechargeHelper>();
    if (!made) helper.init();
    return &helper;
}

bool RechargeHelper::init() {
    addEventLister();
    return true;
}

void RechargeHelper::addEventLister() {
    mObservers.add(this, &RechargeHelper::onBack631);
}

void RechargeHelper::removeEventLister() {
    mObservers.clear();
}

bool& RechargeHelper::isOrdering() {
    static bool ordering = false;
    return ordering;
}

std::string RechargeHelper::paramExt() {
    const int type = PlatformIntergration::getInstance() ? PlatformIntergration::getInstance()->getPlatformType() : 0;
    // Platform type 1, account "abc" and last server 12 give "1|abc|12". Without a platform layer
    // the type is 0.
    return fmt::format("{}|{}|{}", type, engine::settings().getString(kPlatformAccount),
                       engine::settings().getInt(kLastServer, 0));
}

void RechargeHelper::buyPackage(int goodsId) {
    if (isOrdering()) return;
    // RechargeLayer answers this notice by setting the guard tested above, so the guard depends on
    // a living panel.
    engine::post(kBeginOrder);
    mGoodsId = goodsId;
    CCmd631 request;
    request.goodsId = static_cast<int8_t>(goodsId);
    request.paramExt = paramExt();
    request.execute();
}

std::optional<engine::Value::Dictionary> RechargeHelper::order(const SCmd631& reply, int remembered) {
    auto& goods = tables::BaseGoods::sharedBaseGoods();
    // The reply names the package it ordered: an order placed before a later tap keeps its own price.
    const auto replied = static_cast<uint8_t>(reply.goodsId);
    int goodsId = 0;
    // Row keys are one byte. The remembered id is therefore held below 256 before its cast: 258
    // would otherwise become 2 and charge the price of another package.
    if (reply.goodsId > 0 && goods.hasRow(replied)) {
        goodsId = replied;
    } else if (remembered > 0 && remembered < 256 && goods.hasRow(static_cast<uint8_t>(remembered))) {
        goodsId = remembered;
    } else {
        // The lookup tells the player of the missing package; there is nothing to pay for.
        goods.getBaseGoodsById(static_cast<uint32_t>(remembered));
        return std::nullopt;
    }
    const tables::baseGoods& row = goods.getBaseGoodsById(static_cast<uint32_t>(goodsId));
    const Player& player = *Player::sharedPlayer();
    const playerRole& role = player.getPlayerRole();
    return engine::Value::Dictionary{
        {"orderId", reply.playerOrderId},
        {"time", reply.paramExtBack},
        {"ext", reply.paramExtBack},
        {"price", row.price},
        {"id", fmt::format("{}", row.goodsId)},
        {"name", row.goodsName},
        {"num", 1},
        {"user_gold", fmt::format("{}", player.getPlayerResource().gold)},
        {"user_vip", fmt::format("vip{}", role.vipLevel)},
        {"user_lv", fmt::format("{}", role.roleLevel)},
        {"user_party_name", kPartyName},
        {"user_name", role.roleName},
        {"user_id", fmt::format("{}", role.playerId)},
        {"server_name", fmt::format("{}", engine::settings().getInt(kLastServer, 0))},
    };
}

void RechargeHelper::onBack631(const SCmd631& reply) {
    const auto payment = order(reply, mGoodsId);
    if (!payment) return;
    if (PlatformIntergration* platform = PlatformIntergration::getInstance()) platform->buyPackage(*payment);
}

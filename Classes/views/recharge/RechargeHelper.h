// One road from a tapped gold package to the payment: ask the game server for an order, build the payment order from
// the reply, the package and the role, and hand it to the platform layer. The gold itself arrives as the resources.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Notifications.h"
#include "engine/files/Value.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Recharge.h"

/// Told at the start of every order.
inline constexpr char kBeginOrder[] = "beginOrder";

class RechargeHelper {
public:
    /// The one helper, which hears the orders' replies for the whole process.
    static RechargeHelper* sharedPlayer();
    bool init();
    void addEventLister();
    void removeEventLister();

    /// Starts an order for the package, unless one is being placed.
    void buyPackage(int goodsId);
    void onBack631(const SCmd631& reply);

    /// The order guard: while set a new order is refused. Only the recharge screen writes it.
    static bool& isOrdering();
    int goodsId() const { return mGoodsId; }

    /// The text the server keeps with an order: the platform type, the platform account and the last server.
    static std::string paramExt();
    /// The payment order of a reply, priced by the package the reply names when the goods table has it, else by the
    /// one remembered; none, with the goods table's own complaint, when neither has a row.
    static std::optional<engine::Value::Dictionary> order(const SCmd631& reply, int remembered);

private:
    engine::Observers mObservers;
    int mGoodsId = 0;
};

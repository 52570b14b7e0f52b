#include "views/recharge/Recharge.h"

#include "views/components/ScreenRegistry.h"
#include "views/recharge/RechargeHelper.h"
#include "views/recharge/RechargeLayer.h"

void registerRecharge(ScreenRegistry& registry) {
    registry.layout<RechargeLayer>("RechargeLayer");
    registry.layout<RechargeTableViewCell>("RechargeTableViewCell",
                                           {.sample = [](RechargeTableViewCell& cell) { cell.set(3); }});
    // The home screen opens it on the running scene; the message box on its own parent, at its own z-order.
    registry.opener("recharge", [](const OpenArgs& args) { RechargeLayer::open(args.parent, args.zOrder); });
    // Heard for the whole process from the start, so that no reply of an order goes unheard.
    RechargeHelper::sharedPlayer();
}

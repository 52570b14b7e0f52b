#include "views/recharge/Recharge.h"

#include "engine/scene/Director.h"
#include "views/components/ScreenRegistry.h"
#include "views/recharge/FirstRecharge.h"
#include "views/recharge/RechargeHelper.h"
#include "views/recharge/RechargeLayer.h"

void registerRecharge(ScreenRegistry& registry) {
    registry.layout<RechargeLayer>("RechargeLayer");
    registry.layout<RechargeTableViewCell>("RechargeTableViewCell",
                                           {.sample = [](RechargeTableViewCell& cell) { cell.set(3); }});
    // The home screen opens it on the running scene; the message box on its own parent, at its own z-order.
    registry.opener("recharge", [](const OpenArgs& args) { RechargeLayer::open(args.parent, args.zOrder); });
    registry.layout<RechargeFirstPrize>("RechargeFirstPrize");
    registry.layout<MakeSureFirstRechargeLayer>(
        "MakeSureFirstRechargeLayer",
        {.sample = [](MakeSureFirstRechargeLayer& popup) { popup.initDataWithGoodsId(2); }});
    registry.scene(FirstRechargeScene::kSceneId, [] { return engine::Ref<BaseScene>(FirstRechargeScene::create()); });
    // The recharge row of the app store's own payment confirms its package first.
    registry.opener("makeSureFirstRecharge", [](const OpenArgs& args) {
        engine::Node* parent = args.parent ? args.parent : engine::director().runningScene();
        if (auto popup = MakeSureFirstRechargeLayer::createSelf(parent, parent != nullptr))
            popup->initDataWithGoodsId(static_cast<int>(args.id));
    });
    // Heard for the whole process from the start, so that no reply of an order goes unheard.
    RechargeHelper::sharedPlayer();
}

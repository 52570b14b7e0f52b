/*
 * Makes the store's screens known to the screen registry, so that other features can open them by
 * name without knowing their classes. Each layout is registered with a sample routine that fills
 * it with made-up data, and the store scene with a factory under its scene id. The openers for the
 * buy dialog, the shortage box and the exchange share one path: find a parent, create the dialog
 * on it, then initialise it from the arguments. Each gives up quietly if there is no parent or the
 * dialog could not be created.
 */
#include "views/store/Store.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/System.h"
#include "views/common/AssistantTopCell.h"
#include "views/components/ScreenRegistry.h"
#include "views/store/GoldBuyLayer.h"
#include "views/store/NotEnoughMessageBoxLayer.h"
#include "views/store/PropExchangeLayer.h"
#include "views/store/StoreLayer.h"

namespace {

constexpr uint16_t kSampleProp = 3001;

/// A player with some gold and silver, a few props and robs left today.
void samplePurse() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().playerId = 10001;
    player.getPlayerRole().roleLevel = 30;
    player.getPlayerResource().gold = 120;
    player.getPlayerResource().silver = 25000;
    player.getPlayerCdNumMap()[NotEnoughMessageBoxLayer::kRobCounter] = {NotEnoughMessageBoxLayer::kRobCounter, 2, 0,
                                                                         10, 0};
    auto& props = player.getPlayerPropMap();
    for (const auto& [prop, count] : {std::pair<uint32_t, uint32_t>{1200, 5}, {2001, 5}}) {
        // The key serves both as the map key and as the stack's own id, because PropExchangeLayer
        // finds a stack by the first and its recipe by the second.
        const uint64_t key = player.appendFuckIdBeforePlayerId(prop);
        props[key] = {key, prop, count};
    }
}

// Null when no parent is given and no scene is running, so callers have to check the result.
engine::Node* parentOf(const OpenArgs& args) {
    return args.parent ? args.parent : engine::director().runningScene();
}

}  // namespace

void registerStore(ScreenRegistry& registry) {
    registry.layout<GoldBuyLayer>("GoldBuyLayer", {.sample = [](GoldBuyLayer& dialog) {
                                      samplePurse();
                                      dialog.initData(kSampleProp);
                                      dialog.enter({160, 240});
                                  }});
    registry.layout<NotEnoughMessageBoxLayer>("NotEnoughMessageBoxLayer", {.sample = [](NotEnoughMessageBoxLayer& box) {
                                                  samplePurse();
                                                  box.initWithId(kSampleProp);
                                              }});
    registry.layout<PropExchangeLayer>("PropExchangeLayer", {.sample = [](PropExchangeLayer& dialog) {
                                           samplePurse();
                                           dialog.initData(kSampleProp);
                                       }});
    // The purse is enough here: the layer builds its tabs and reads the gold by itself on
    // entering.
    registry.layout<StoreLayer>("StoreLayer", {.sample = [](StoreLayer&) { samplePurse(); }});
    registry.layout<BottomTableViewCell>("BottomTableViewCell",
                                         {.sample = [](BottomTableViewCell& cell) { cell.set(kSampleProp); }});
    registry.layout<AssistantTopCell>("AssistantTopCell",
                                      {.sample = [](AssistantTopCell& cell) { cell.set(2, "store"); }});
    registry.scene(StoreScene::kSceneId, [] { return engine::Ref<BaseScene>(StoreScene::create()); });
    // A prop (id) or a resource by its letter (text), on the given parent or the running scene.
    registry.opener("goldBuy", [](const OpenArgs& args) {
        engine::Node* parent = parentOf(args);
        if (!parent) return;
        auto dialog = GoldBuyLayer::createSelf(parent, true, args.zOrder);
        if (!dialog) return;
        // The text decides which kind of purchase this is: when it is present, the id is not
        // looked at.
        if (args.text.empty()) {
            dialog->initData(static_cast<uint16_t>(args.id));
        } else {
            dialog->initData(args.text);
        }
        const engine::Size window = engine::winSize();
        // Without a point the dialog enters from the middle of the window; at 320 by 480 that is
        // {160, 240}, the point the sample uses.
        dialog->enter(args.point.value_or(engine::Vec2{window.width / 2, window.height / 2}));
    });
    // The prop lacking (id); from the server's refusal (kind `kFromRefusal`) also its code (value) and its text (text),
    // which replaces the built one.
    registry.opener("notEnough", [](const OpenArgs& args) {
        engine::Node* parent = parentOf(args);
        if (!parent) return;
        auto box = NotEnoughMessageBoxLayer::createSelf(parent, true, args.zOrder);
        if (!box) return;
        // Any other kind takes only the id, narrowed to 16 bits; code and text are left unread.
        if (args.kind != NotEnoughMessageBoxLayer::kFromRefusal) return box->initWithId(static_cast<uint16_t>(args.id));
        SCmd1 message;
        message.code = static_cast<int16_t>(args.value);
        message.content = args.text;
        message.id = static_cast<uint32_t>(args.id);
        box->initWithSCmd1(message);
    });
    registry.opener("propExchange", [](const OpenArgs& args) {
        if (engine::Node* parent = parentOf(args)) {
            // The dialog is already on its parent when initData runs, and initData may take it off
            // again at once if the player holds no material for the prop. Nothing may therefore
            // rely on it still being shown afterwards.
            if (auto dialog = PropExchangeLayer::createSelf(parent, true))
                dialog->initData(static_cast<uint16_t>(args.id));
        }
    });
}

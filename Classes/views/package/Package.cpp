/*
 * Registers the bag with the screen registry: the layouts PackageLayer and PackageTableViewCell,
 * each with a sample that fills it from a made-up bag, and the scene under PackageScene::kSceneId.
 */
#include "views/package/Package.h"

#include "data/model/Player.h"
#include "views/components/ScreenRegistry.h"
#include "views/package/PackageLayer.h"

namespace {

/// A bag of two pages: the props of the sample pack, several stacks of each.
void sampleBag() {
    // Thirteen props with two stacks each make 26 stacks: page 0 takes twenty and page 1 the last
    // six. The count starts at 1, so no stack is dropped by shownStacks.
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().playerId = 10001;
    auto& props = player.getPlayerPropMap();
    props.clear();
    uint32_t count = 1;
    for (const uint32_t prop : {1200, 1300, 1301, 2001, 2002, 3001, 4001, 4002, 4003, 4007, 5001, 5002, 9008}) {
        for (uint64_t copy = 0; copy < 2; ++copy) {
            const uint64_t key = player.appendFuckIdBeforePlayerId(prop) * 10 + copy;
            props[key] = {key, prop, count++};
        }
    }
}

}  // namespace

void registerPackage(ScreenRegistry& registry) {
    registry.layout<PackageLayer>("PackageLayer", {.sample = [](PackageLayer& bag) {
                                      sampleBag();
                                      bag.list()->initTableViewData();
                                      bag.list()->initTableView();
                                  }});
    registry.layout<PackageTableViewCell>(
        "PackageTableViewCell", {.sample = [](PackageTableViewCell& page) {
            sampleBag();
            // Page 1 is the short page, so the sample shows six filled slots and fourteen empty
            // ones.
            page.initData(package::pageOf(package::shownStacks(Player::sharedPlayer()->getPlayerPropMap()), 1));
        }});
    registry.scene(PackageScene::kSceneId, [] { return engine::Ref<BaseScene>(PackageScene::create()); });
}

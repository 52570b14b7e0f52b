/*
 * Registers the secret shop's layouts and its scene, with sample content for the shop and for a
 * catalogue row. The shop's sample is written straight into the shared Player, because that is
 * where SecretLayer reads its offers.
 */
#include "views/secret/Secret.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "views/components/ScreenRegistry.h"
#include "views/secret/SecretLayer.h"

namespace {

/// A VIP 3 player's selection: a bargain, an offer bought, offers for silver and for gold.
void sampleOffers() {
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().playerId = 10001;
    player.getPlayerRole().vipLevel = 3;
    player.getPlayerResource().gold = 8888;
    player.getPlayerResource().silver = 1'000'000;
    auto& offers = player.getPlayerSecretMap();
    // Offers already in the map would otherwise mix with these rows and take slots from them.
    offers.clear();
    const playerSecret rows[] = {{10000110001, 3001, 5, 1500, 0, 0}, {10000210001, 1200, 10, 700, 1, 0},
                                 {10000310001, 4001, 2, 36, 0, 0},   {10000410001, 5001, 3, 3600, 0, 0},
                                 {10000510001, 9008, 3, 25, 0, 0},   {10000610001, 1301, 5, 800, 0, 0}};
    for (const playerSecret& row : rows) offers[row.playerSecretId] = row;
}

}  // namespace

void registerSecret(ScreenRegistry& registry) {
    registry.layout<SecretLayer>("SecretLayer", {.sample = [](SecretLayer& shop) {
                                     // The offers have to be in the Player before initSecret reads
                                     // them.
                                     sampleOffers();
                                     shop.initSecret();
                                 }});
    registry.layout<DetailLayer>("DetailLayer");
    registry.layout<SecretTableViewCell>(
        "SecretTableViewCell", {.sample = [](SecretTableViewCell& cell) {
            cell.set(tables::BaseSecretInfo::sharedBaseSecretInfo().getBaseSecretInfoById(9));
        }});
    // The scene is built when this function is called, not at registration.
    registry.scene(SecretScene::kSceneId, [] { return engine::Ref<BaseScene>(SecretScene::create()); });
}

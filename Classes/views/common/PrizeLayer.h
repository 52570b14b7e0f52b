// Short-lived panels that celebrate a change of the player's state: a prize, a change of power, a promotion, a buff
// and a skill level. Each adds itself to the running scene, animates and goes by itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/Items.h"
#include "net/protocol/records/Prize.h"
#include "net/protocol/records/Role.h"
#include "views/components/Stage.h"

namespace dv {

/// The z-order and tag of the reward panel's holder on the running scene.
inline constexpr int kPrizeZOrder = 1000000;
inline constexpr int kPrizeTag = 987651;
/// The power and skill panels share this tag, so that a new one replaces one still showing.
inline constexpr int kChangePanelTag = 322001123;
inline constexpr int kChangePanelZOrder = 10000;

/// The dark, modal holder of the reward and promotion panels: a tap anywhere closes it with what it holds.
class PrizeLayer : public Staged<engine::LayerColor> {
public:
    static constexpr int kTouchPriority = -9999;
    static constexpr uint8_t kOpacity = 175;

    PrizeLayer();
    static engine::Ref<PrizeLayer> create() { return engine::make<PrizeLayer>(); }

    bool onTouchBegan(const engine::Touch&) override { return true; }
    void onTouchEnded(const engine::Touch&) override { removeFromParent(true); }
    void onTouchCancelled(const engine::Touch&) override { removeFromParent(true); }

protected:
    void onEnter() override;
};

/// One resource of a prize: its key, which names its icon and its text, and the amount.
struct PrizeResource {
    const char* key;
    uint32_t amount;
};
/// The non-zero resources of a prize in the order that panels show them.
std::vector<PrizeResource> resourcesOf(const resourceInfo& resources);

/// The reward panel: one icon per non-zero resource and per prop, gone after half a second per icon and two more.
void runPrizeSprite(const prizeInfo& prize);
/// The floating texts of a prize: one rising line per non-zero resource and per prop, 0.3 s apart.
void runPrizeSprite1(const prizeInfo& prize);
/// The change of each attribute that changed and of the power, green going up and red going down.
void runPowerChanged(const playerAddition& now, const playerAddition& before, int32_t newPower, int32_t oldPower);
/// The same for the player's additions: from the previous ones to the current ones.
void runPowerChanged();
/// The promotion panel for the official rank `honorId`, against the rank below; it stays until a tap.
void runUpGuanZhiSprite(uint8_t honorId);
/// The promotion panel for the player's current rank.
void runUpGuanZhiSprite();
/// The percentage bonuses of the first buff, rising over the middle of the window.
void runBufferSprite(const std::vector<playerBuff>& buffs);
/// The effects of a skill at the level it has just reached.
void runSkillUp(uint16_t skillId, uint8_t level);

/// The texts of a buff's percentage bonuses, one "%s up %s ! " each; empty for a text that is not a JSON object.
std::string buffText(const std::string& effect);

}  // namespace dv

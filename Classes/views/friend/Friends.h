// The friends panel's shared steps: a row's record, deleting, chatting, the portrait, and the feature's registration.
#pragma once

#include <cstdint>
#include <string>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/Friend.h"
#include "views/components/Stage.h"

class ScreenRegistry;

void registerFriends(ScreenRegistry& registry);

namespace friends {

inline constexpr int kRowMenuPriority = -2921;
/// What the panel's and the rows' menus and lists fall back to when they leave the stage.
inline constexpr int kRestingPriority = 1;

/// The friend (or enemy) of that id in the model, or null.
const playerFriend* record(uint32_t playerId, bool enemy);
/// Deletes a friend (or an enemy) on the server and from the model at once, and lets the panel redraw.
void removeEntry(uint32_t playerId, bool enemy);
/// Asks first with the name and level, then removes.
void askToRemove(uint32_t playerId, bool enemy);
/// Opens the private chat with a player on the running scene.
void chatWith(uint32_t playerId, const std::string& roleName);
/// The click, then the chat with the friend (or enemy) of that id.
void chatFrom(uint32_t playerId, bool enemy);
/// What every row shows of a player.
struct RowLabels {
    engine::Sprite* portrait;
    engine::Label* name;
    engine::Label* alliance;
};
/// Fills the portrait, name and alliance of `row` and shows it; hides it, giving null, when the model no longer
/// holds the player.
const playerFriend* showRow(engine::Node& row, uint32_t playerId, bool enemy, const RowLabels& labels);
/// The portrait of the figure `npcId`.
std::string portraitOf(uint16_t npcId);
void showPortrait(engine::Sprite* sprite, uint16_t npcId);
/// A row's menu hears its touches before the panel's while the row is on the stage, and rests at 1 after.
void holdMenuPriority(StageScope& stage, engine::Menu* menu);

}  // namespace friends

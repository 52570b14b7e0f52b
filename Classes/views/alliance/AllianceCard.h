// What the base and its information panel both show of the player's alliance.
#pragma once

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "net/protocol/records/Alliance.h"
#include "views/components/Screen.h"

namespace alliance {

/// The colour of what is not there yet: an empty introduction, a leader last seen a while ago.
inline constexpr engine::Color kGrey{166, 166, 166, 255};

/// The alliance's name and level, leader and the leader's state, members, funds, founding time, logo and
/// introduction, each as a layout names it; any may be missing from a layout.
struct Card {
    engine::Ref<engine::Label> intro;
    engine::Ref<engine::Label> level;
    engine::Ref<engine::Label> money;
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Label> members;
    engine::Ref<engine::Label> ownerName;
    engine::Ref<engine::Label> ownerState;
    engine::Ref<engine::Label> createTime;
    engine::Ref<engine::Node> introNode;
    engine::Ref<engine::Sprite> logo;

    void bind(LayoutParts& parts);
    /// The record's name, level, leader, members and the player's funds. The level follows the name, and the state
    /// the leader, from `share` of the label before it across.
    void show(const allianceInfo& rec, float share) const;
    /// The introduction in white, or the grey "no introduction yet".
    void showIntro(const std::string& text) const;
};

/// The countdown of an alliance not in its normal state, on the label `tag` of `screen`.
void showCountdown(engine::Node& screen, int tag);

}  // namespace alliance

// How the war screen's panels are built: over the alliance's sheet, whose frames they show, under their tag.
#pragma once

#include <string_view>

#include "engine/render/SpriteFrame.h"
#include "views/components/Screen.h"

namespace alliancewar {

/// Builds the panel `T` from `file`, tags it and, when `add` is set, adds it to `parent`; null when it can't be built.
template <class T>
engine::Ref<T> loadPanel(std::string_view file, engine::Node* parent, bool add, int tag) {
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/alliance.plist");
    engine::Ref<T> panel = loadScreen<T>(file, parent, false);
    if (!panel) return panel;
    panel->setTag(tag);
    if (add && parent) parent->addChild(panel);
    return panel;
}

}  // namespace alliancewar

// Opening a screen once, and going back.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"

/// The home scene, where Back leads when nothing lies under the running scene.
inline constexpr int kHomeSceneId = 10;

/// The child of `parent` with `tag`, or a new one from `make`, added with that tag at `zOrder`: a screen that must
/// not open twice.
template <class T, class Make>
T* openOnce(engine::Node& parent, int tag, Make make, int zOrder = 0) {
    if (auto* open = parent.childByTag<T>(tag)) return open;
    engine::Ref<T> made = make();
    if (!made) return nullptr;
    parent.addChild(made, zOrder, tag);
    return made;
}

/// Back: the scene under the running one, else home.
void goBack();

// What the running scene holds.
#pragma once

#include "engine/scene/Director.h"

namespace test {

/// The first child of the running scene that is a `T`, or null.
template <class T>
T* onScene() {
    for (const auto& node : engine::director().runningScene()->children())
        if (auto* found = dynamic_cast<T*>(node.get())) return found;
    return nullptr;
}

}  // namespace test

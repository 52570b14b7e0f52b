// What the running scene, or a tree of nodes, holds.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"

namespace test {

/// Whether `node` is a sprite showing `picture`: its frame of the loaded sheets, or else the file's texture.
inline bool showsPicture(engine::Node* node, const std::string& picture) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return false;
    if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(picture))
        return sprite->spriteFrame() == frame;
    const engine::Ref<engine::Sprite> expected = engine::Sprite::create(picture);
    return expected && sprite->texture() == expected->texture();
}

/// The first child of the running scene that is a `T`, or null.
template <class T>
T* onScene() {
    for (const auto& node : engine::director().runningScene()->children())
        if (auto* found = dynamic_cast<T*>(node.get())) return found;
    return nullptr;
}

/// The first node of `root`'s tree, itself first and then depth first, that is a `T`; or null.
template <class T>
T* findIn(engine::Node& root) {
    if (auto* self = dynamic_cast<T*>(&root)) return self;
    for (const auto& child : root.children()) {
        if (T* found = findIn<T>(*child)) return found;
    }
    return nullptr;
}

}  // namespace test

#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"

class SpriteUtils {
public:
    static SpriteUtils& sharedSpriteUtils();

    /// A sprite of the picture `name` in the game's writable directory (where downloads land); an empty one, with a
    /// complaint, when the name would leave that directory.
    static engine::Ref<engine::Sprite> getSpriteFromWriteablePath(const std::string& name);
    /// A new sprite that keeps `sprite` only where the picture `maskPath` (stretched over it) is opaque.
    static engine::Ref<engine::Sprite> createMaskedSprite(engine::Sprite& sprite, const std::string& maskPath);
    /// Centres `sprite` in `parent`, scaled to the parent's height, and adds it.
    static void fitInto(engine::Node& parent, engine::Sprite& sprite);
};

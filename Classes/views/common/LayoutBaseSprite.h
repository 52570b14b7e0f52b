// A plain sprite that layouts may name for a picture with nothing of its own.
#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"

/// A blank sprite until a layout gives it its picture.
class LayoutBaseSprite : public engine::Sprite {
public:
    static engine::Ref<LayoutBaseSprite> create() { return engine::make<LayoutBaseSprite>(); }
};

// A sprite drawn in shades of grey: locked functions, unavailable items.
#pragma once

#include <string_view>

#include "engine/nodes/Sprite.h"

/// Grey by the NTSC weights, keeping the picture's alpha; the tint applies after.
class GraySprite : public engine::Sprite {
public:
    GraySprite() { setGrey(true); }
    static engine::Ref<GraySprite> create() { return engine::make<GraySprite>(); }
    static engine::Ref<GraySprite> create(std::string_view file) {
        auto sprite = create();
        sprite->initWithFile(file);
        return sprite;
    }
    /// Null without a frame.
    static engine::Ref<GraySprite> createWithSpriteFrame(engine::SpriteFrame* frame) {
        if (!frame) return nullptr;
        auto sprite = create();
        sprite->setSpriteFrame(frame);
        return sprite;
    }
    static engine::Ref<GraySprite> createWithSpriteFrameName(std::string_view name) {
        auto sprite = create();
        sprite->initWithSpriteFrameName(name);
        return sprite;
    }
};

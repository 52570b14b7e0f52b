/*
 * Puts pictures on sprites by name, trying the sprite frame cache before the file, so a loaded
 * sheet wins over a file of the same name.
 */
#include "views/components/Pictures.h"

#include "engine/render/SpriteFrame.h"

void showPicture(engine::Sprite& sprite, std::string_view picture) {
    if (picture.empty()) return;
    if (engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(picture)) {
        sprite.setSpriteFrame(frame);
    } else {
        sprite.initWithFile(picture);
    }
}

// An empty name gives a sprite with no picture set, not null.
engine::Ref<engine::Sprite> pictureSprite(std::string_view picture) {
    auto sprite = engine::Sprite::create();
    showPicture(*sprite, picture);
    return sprite;
}

// The lookup only picks the factory; the panel finds its frame again by name.
engine::Ref<engine::Scale9Sprite> panelSprite(std::string_view picture, engine::Scale9Sprite::Insets insets) {
    if (engine::spriteFrameCache().findSpriteFrame(picture)) {
        return engine::Scale9Sprite::createWithSpriteFrameName(picture, insets);
    }
    return engine::Scale9Sprite::create(picture, insets);
}

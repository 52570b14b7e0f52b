/*
 * Creates sprites from downloaded pictures, cuts them with a mask picture and fits them into a
 * parent node.
 */
#include "services/utils/SpriteUtils.h"

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/nodes/RenderTexture.h"
#include "services/utils/YavFileUtils.h"

SpriteUtils& SpriteUtils::sharedSpriteUtils() {
    return engine::shared<SpriteUtils>();
}

engine::Ref<engine::Sprite> SpriteUtils::getSpriteFromWriteablePath(const std::string& name) {
    const auto path = YavFileUtils::childPath(YavFileUtils::sharedYavFileUtils().getWriteablePath(), name);
    // A refused name still yields a sprite, so callers can use the result without a check.
    if (!path) {
        engine::complain("the picture name \"{}\" leaves the writable directory", name);
        return engine::Sprite::create();
    }
    return engine::Sprite::create(path->string());
}

engine::Ref<engine::Sprite> SpriteUtils::createMaskedSprite(engine::Sprite& sprite, const std::string& maskPath) {
    engine::Ref<engine::Sprite> mask = engine::Sprite::create(maskPath);
    return engine::makeMaskedSprite(sprite, *mask);
}

void SpriteUtils::fitInto(engine::Node& parent, engine::Sprite& sprite) {
    const engine::Size room = parent.contentSize();
    sprite.setAnchor({0.5, 0.5});
    sprite.setPosition(room.width / 2, room.height / 2);
    // Only the height counts: a sprite 50 high in a room of 100 gets scale 2, whatever its width.
    // Zero height would divide by zero.
    if (sprite.contentSize().height > 0) sprite.setScale(room.height / sprite.contentSize().height);
    parent.addChild(&sprite);
}

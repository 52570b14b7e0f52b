// Pictures by name: a frame of a loaded sheet when there is one, else the picture file of that name.
#pragma once

#include <string_view>

#include "engine/nodes/Sprite.h"

/// Shows `picture` on `sprite`; an empty name leaves the sprite as it is.
void showPicture(engine::Sprite& sprite, std::string_view picture);
engine::Ref<engine::Sprite> pictureSprite(std::string_view picture);
engine::Ref<engine::Scale9Sprite> panelSprite(std::string_view picture, engine::Scale9Sprite::Insets insets);

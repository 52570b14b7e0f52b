/*
 * Builds control buttons from a description of their look. The public methods differ in the Look
 * they pass to one helper, button(), which makes the backgrounds, colours the title and settles
 * the size.
 */
#include "views/common/ComponentsManager.h"

#include <algorithm>

#include "engine/base/Shared.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr engine::Color kStandardTitle{159, 168, 176};
constexpr engine::Size kStandardSize{50, 50};

// The methods below fill this by position, so a field moved or inserted here has to be matched in
// each of those lists.
struct Look {
    std::string_view normal;
    std::string_view highlighted;
    bool frames;  // sheet frames, else files
    engine::Size size;
    std::string_view font;
    float fontSize;
    engine::Color title;
    float margin;  // kept on either side of the title, across and up
};

// The result is null when the picture gives no sprite; the size is set just when there is one.
engine::Ref<engine::Node> background(std::string_view picture, bool frame, engine::Size size) {
    auto slices = frame ? engine::Scale9Sprite::createWithSpriteFrameName(picture, {})
                        : engine::Scale9Sprite::create(picture, {});
    if (slices) slices->setContentSize(size);
    return slices;
}

engine::Ref<engine::ControlButton> button(std::string_view title, const Look& look) {
    auto made =
        engine::ControlButton::create(title, look.font, look.fontSize, background(look.normal, look.frames, look.size));
    made->setBackgroundFor(engine::ControlButton::Highlighted, background(look.highlighted, look.frames, look.size));
    made->setTitleColorFor(engine::ControlButton::Normal, look.title);
    made->setTitleColorFor(engine::ControlButton::Highlighted, engine::kWhite);
    // The backgrounds' size, or the title's with its margins where that is larger.
    const engine::Size text = made->titleLabel()->contentSize();
    // Measured on the finished title label. With a 50 by 50 look and a margin of 10, a title 44
    // wide gives max(50, 64) = 64, while one 30 wide stays at 50.
    made->setPreferredSize({std::max(look.size.width, text.width + 2 * look.margin),
                            std::max(look.size.height, text.height + 2 * look.margin)});
    return made;
}

}  // namespace

ComponentsManager& ComponentsManager::sharedComponentsManager() {
    return engine::shared<ComponentsManager>();
}

engine::Ref<engine::ControlButton> ComponentsManager::standardButtonWithTitle(std::string_view title) {
    return button(title, {"extensions/button.png", "extensions/buttonHighlighted.png", false, kStandardSize,
                          "Marker Felt", 20, kStandardTitle, 10});
}

// Both states use the same picture, so a press shows only in the title turning white. With no
// margin, the button grows just when the title itself is larger than 50 points.
engine::Ref<engine::ControlButton> ComponentsManager::emptyButton(std::string_view title) {
    return button(title, {"extensions/btn_empty.png", "extensions/btn_empty.png", false, kStandardSize, "Marker Felt",
                          20, kStandardTitle, 0});
}

engine::Ref<engine::ControlButton> ComponentsManager::cButtonWithTitle(std::string_view title) {
    return button(title,
                  {"btn_a.png", "btn_a_selected.png", false, {160, 80}, "Helvetica-Bold", 20, engine::kWhite, 0});
}

// The pictures are sheet frames here, unlike in the other buttons. The title is empty, so the
// given size holds unless the empty label measures larger.
engine::Ref<engine::ControlButton> ComponentsManager::eButton(engine::Node* sprite, float width, float height) {
    auto made =
        button("", {"btn_r.png", "btn_r_selected.png", true, {width, height}, "Helvetica", 12, engine::kWhite, 0});
    if (sprite) {
        // Half the requested size, in the button's own coordinates.
        sprite->setPosition(width / 2, height / 2);
        made->addChild(sprite);
    }
    return made;
}

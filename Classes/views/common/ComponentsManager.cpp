#include "views/common/ComponentsManager.h"

#include "engine/base/Shared.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr engine::Color kStandardTitle{159, 168, 176};
constexpr engine::Size kStandardSize{50, 50};

struct Look {
    std::string_view normal;
    std::string_view highlighted;
    bool frames;  // sheet frames, else files
    engine::Size size;
    std::string_view font;
    float fontSize;
    engine::Color title;
};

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
    made->setPreferredSize(look.size);
    return made;
}

}  // namespace

ComponentsManager& ComponentsManager::sharedComponentsManager() {
    return engine::shared<ComponentsManager>();
}

engine::Ref<engine::ControlButton> ComponentsManager::standardButtonWithTitle(std::string_view title) {
    return button(title, {"extensions/button.png", "extensions/buttonHighlighted.png", false, kStandardSize,
                          "Marker Felt", 20, kStandardTitle});
}

engine::Ref<engine::ControlButton> ComponentsManager::emptyButton(std::string_view title) {
    return button(title, {"extensions/btn_empty.png", "extensions/btn_empty.png", false, kStandardSize, "Marker Felt",
                          20, kStandardTitle});
}

engine::Ref<engine::ControlButton> ComponentsManager::cButtonWithTitle(std::string_view title) {
    return button(title, {"btn_a.png", "btn_a_selected.png", false, {160, 80}, "Helvetica-Bold", 20, engine::kWhite});
}

engine::Ref<engine::ControlButton> ComponentsManager::eButton(engine::Node* sprite, float width, float height) {
    auto made = button("", {"btn_r.png", "btn_r_selected.png", true, {width, height}, "Helvetica", 12, engine::kWhite});
    if (sprite) {
        sprite->setPosition(width / 2, height / 2);
        made->addChild(sprite);
    }
    return made;
}

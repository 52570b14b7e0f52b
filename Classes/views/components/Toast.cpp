/*
 * Builds a framed panel with a centred label, adds it to the running scene and lets it remove
 * itself after a delay. Without a running scene the text is dropped.
 */
#include "views/components/Toast.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "views/components/Pictures.h"

namespace {

constexpr char kToastFrame[] = "bg/words_bg_1.png";
constexpr char kToastFont[] = "Helvetica";
constexpr float kToastFontSize = 9;
constexpr float kToastPadding = 10;
constexpr float kToastSeconds = 3;
constexpr engine::Vec2 kToastPoint{160, 240};

}  // namespace

namespace dv {

void showTip(std::string_view text, engine::Vec2 point) {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    auto label = engine::Label::create(text, kToastFont, kToastFontSize);
    auto toast = panelSprite(kToastFrame, {1, 1, 1, 1});
    engine::Size size = toast->originalSize();
    // Only long text widens the panel. With a frame 100 wide, a label of 95 exceeds 100 - 10, so
    // the panel becomes 95 + 10 = 105; a label of 90 leaves it at 100. The height stays the
    // frame's.
    if (label->contentSize().width > size.width - kToastPadding)
        size.width = label->contentSize().width + kToastPadding;
    toast->setContentSize(size);
    label->setAnchor({0.5, 0.5});
    label->setPosition(size.width * 0.5, size.height * 0.5);
    toast->addChild(label);
    toast->setAnchor({0.5, 0.5});
    toast->setPosition(point);
    toast->runAction(engine::sequence({engine::delay(kToastSeconds), engine::removeSelf()}));
    scene->addChild(toast);
}

void showTip(std::string_view text) {
    showTip(text, kToastPoint);
}

}  // namespace dv

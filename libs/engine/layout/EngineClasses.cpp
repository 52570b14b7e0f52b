#include <algorithm>

#include "engine/layout/Layout.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {

/// The engine's own classes and what a layout may set on them. Classes registered later may set the same names on
/// their own kind.
void registerEngineClasses(LayoutReader& reader) {
    reader.registerClass<Node>("Node");
    reader.registerClass<Layer>("Layer");
    reader.registerClass<Scene>("Scene");

    using Value = const LayoutValue&;
    reader.registerProperty<Node>("pos", [](Node& node, Value value) { node.setPosition(value.point()); });
    reader.registerProperty<Node>("anchor", [](Node& node, Value value) { node.setAnchor(value.pair()); });
    reader.registerProperty<Node>("size", [](Node& node, Value value) { node.setContentSize(value.size()); });
    reader.registerProperty<Node>("scale", [](Node& node, Value value) {
        const Vec2 scale = value.scale();
        node.setScaleX(scale.x);
        node.setScaleY(scale.y);
    });
    reader.registerProperty<Node>("rotation", [](Node& node, Value value) { node.setRotation(value.number()); });
    reader.registerProperty<Node>("visible", [](Node& node, Value value) { node.setVisible(value.flag()); });
    reader.registerProperty<Node>("opacity", [](Node& node, Value value) {
        node.setOpacity(static_cast<uint8_t>(std::clamp(value.integer(), 0, 255)));
    });
    reader.registerProperty<Node>("color", [](Node& node, Value value) { node.setColor(value.color()); });
    reader.registerProperty<Node>("tag", [](Node& node, Value value) { node.setTag(value.integer()); });
    reader.registerProperty<Node>("z", [](Node& node, Value value) { node.setZOrder(value.integer()); });
    reader.registerProperty<Node>("ignoresAnchor",
                                  [](Node& node, Value value) { node.setIgnoresAnchor(value.flag()); });

    reader.registerProperty<TouchNode>("touchEnabled",
                                       [](TouchNode& node, Value value) { node.setTouchEnabled(value.flag()); });
    reader.registerProperty<TouchNode>("touchPriority",
                                       [](TouchNode& node, Value value) { node.setTouchPriority(value.integer()); });
    reader.registerProperty<TouchNode>("swallows",
                                       [](TouchNode& node, Value value) { node.setSwallowsTouches(value.flag()); });
}

}  // namespace engine

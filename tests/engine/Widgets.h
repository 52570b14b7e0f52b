// What the tests of controls, edit boxes and lists share: plain pictures and a layer that notes the touches it hears.
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "tests/engine/Drawing.h"

namespace test {

/// A sprite of one colour, `width` by `height` points, from a picture written under the scratch folder.
inline engine::Ref<engine::Sprite> solid(int width, int height, engine::Color color) {
    const std::string name = fmt::format("solid-{}x{}-{}-{}-{}.png", width, height, color.r, color.g, color.b);
    writePicture(name, width, height, [color](int, int) { return color; });
    return engine::Sprite::create(name);
}

/// A layer that claims every touch and notes it under its name: a backdrop behind the screen, or a popup over it.
struct Listener : engine::Layer {
    Listener(std::string name, int priority, std::vector<std::string>& heard) : mName(std::move(name)), mHeard(heard) {
        setTouchPriority(priority);
        setTouchEnabled(true);
    }
    bool onTouchBegan(const engine::Touch&) override {
        mHeard.push_back(mName);
        return true;
    }

    std::string mName;
    std::vector<std::string>& mHeard;
};

}  // namespace test

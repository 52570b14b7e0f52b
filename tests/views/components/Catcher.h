// A sheet that claims every touch that reaches it and counts them: what lies under a popup.
#pragma once

#include "engine/scene/Layer.h"

namespace test {

class Catcher : public engine::Layer {
public:
    Catcher() { setTouchEnabled(true); }
    bool onTouchBegan(const engine::Touch&) override {
        ++caught;
        return true;
    }
    int caught = 0;
};

}  // namespace test

#pragma once

#include "engine/base/Ref.h"
#include "views/components/BaseScene.h"

/// The login scene: the login layer over the scrolling background.
class LoginScene : public BaseScene {
public:
    static engine::Ref<LoginScene> create();
};

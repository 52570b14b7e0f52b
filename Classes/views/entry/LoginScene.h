#pragma once

#include "engine/base/Ref.h"
#include "views/components/BaseScene.h"

/// Posted each time the login scene has come in and shows.
inline constexpr char kLoginSceneShown[] = "loginSceneShown";

/// The login scene: the login layer over the scrolling background.
class LoginScene : public BaseScene {
public:
    static engine::Ref<LoginScene> create();

protected:
    void onEnterFinished() override;
};

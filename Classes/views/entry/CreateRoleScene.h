#pragma once

#include "engine/base/Ref.h"
#include "views/components/BaseScene.h"

/// The weapon step on a scene of its own, for a role that has everything but its weapon.
class CreateRoleScene : public BaseScene {
public:
    static engine::Ref<CreateRoleScene> create();
};

// Control buttons with nine-slice backgrounds, made in code.
#pragma once

#include <string_view>

#include "engine/controls/Button.h"

class ComponentsManager {
public:
    static ComponentsManager& sharedComponentsManager();

    engine::Ref<engine::ControlButton> standardButtonWithTitle(std::string_view title);
    engine::Ref<engine::ControlButton> emptyButton(std::string_view title);
    engine::Ref<engine::ControlButton> cButtonWithTitle(std::string_view title);
    /// `sprite`, if any, sits at the middle of the button.
    engine::Ref<engine::ControlButton> eButton(engine::Node* sprite, float width, float height);
};

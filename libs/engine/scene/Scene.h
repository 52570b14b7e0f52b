#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a tree that the director can put on stage, as large as the window.
class Scene : public Node {
public:
    Scene();
};

}  // namespace engine

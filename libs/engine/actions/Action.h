#pragma once

#include <optional>

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Something that happens to a node over time. See `Node::runAction`.
class Action : public Object {
public:
    /// Takes the starting values from `target`. Called again for each repetition.
    virtual void start(Node& target) = 0;
    /// Moves on by `seconds`. Once finished, returns the part of them that was not needed.
    virtual std::optional<float> advance(Node& target, float seconds) = 0;

    /// Set by the node that runs it, so that a callback that stops its own sequence also ends the rest of that frame's
    /// steps.
    virtual void abort() {}
};

}  // namespace engine

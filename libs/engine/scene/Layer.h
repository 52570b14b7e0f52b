#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that takes touches while it is enabled and on stage, hidden or not: the base of layers, menus, buttons and
/// lists. Among touch nodes of equal priority, those inside another are asked before it, whichever registered first.
class TouchNode : public Node, public TouchHandler {
public:
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setTouchEnabled(bool enabled);

    int touchPriority() const { return mTouchPriority; }
    /// Registers anew, even at the same value, so the node is asked first among its equals but for those inside it.
    virtual void setTouchPriority(int priority);

    bool swallowsTouches() const { return mSwallows; }
    void setSwallowsTouches(bool swallows);

    bool onTouchBegan(const Touch&) override { return false; }

protected:
    void onStageChanged() override { updateRegistration(); }

private:
    void updateRegistration();

    int mTouchPriority = 0;
    bool mTouchEnabled = false;
    bool mSwallows = true;
};

/// A sheet as large as the window, placed by its bottom left corner and scaled around its middle.
class Layer : public TouchNode {
public:
    Layer();
};

}  // namespace engine

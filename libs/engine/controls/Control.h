#pragma once

#include <functional>
#include <vector>

#include "engine/layout/Layout.h"
#include "engine/scene/Layer.h"

namespace engine {

/// Where menus, buttons, sliders, steppers, lists and edit boxes start: before a backdrop at 2 and after a popup at
/// -128. Controls come before the lists that hold them, so that both hear a press.
inline constexpr int kControlTouchPriority = -2;
inline constexpr int kListTouchPriority = -1;

/// A node that lets the controls inside it claim a touch without hiding it, so that it can still take the touch over
/// once the press turns into a drag: a list.
class SharesTouches {
protected:
    ~SharesTouches() = default;
};

/// Whether a touch at `world` may reach `node`: it shows, with all its ancestors, the point lies on it and no ancestor
/// cuts it off there.
bool touchReaches(const Node& node, Vec2 world);

/// Lays a control's background over the whole of `size`: a nine-slice picture is made at that size, keeping its
/// corners; anything else is stretched.
void stretchOver(Node& background, Size size);

/// What a control tells its handlers.
enum class ControlEvent { Down, UpInside, UpOutside, Cancel, ValueChanged };

/// The base of buttons, sliders, steppers and edit boxes: a node that takes touches, can be disabled, and calls its
/// handlers for each event it sends.
class Control : public TouchNode {
public:
    Control();

    bool isEnabled() const { return mEnabled; }
    virtual void setEnabled(bool enabled);
    bool isHighlighted() const { return mHighlighted; }
    virtual void setHighlighted(bool highlighted);

    /// Handlers hear the events in the order they were added; each gets this control as the sender.
    void addHandler(ControlEvent event, Handler handler);
    void removeHandlers(ControlEvent event);

protected:
    void sendEvent(ControlEvent event);
    /// Whether a touch beginning at `world` is this control's to take.
    bool takesTouchAt(Vec2 world) const { return mEnabled && touchReaches(*this, world); }
    void onStageChanged() override;

private:
    std::vector<std::pair<ControlEvent, Handler>> mHandlers;
    bool mEnabled = true;
    bool mHighlighted = false;
};

/// Controls hide the touches they claim, except under a list: there the list must hear them too. Called as `node`
/// comes on stage, before it registers.
void shareTouchesUnderLists(TouchNode& node);

}  // namespace engine

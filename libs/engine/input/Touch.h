#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// One finger, in world coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
};

/// Hears touches while it is registered with the dispatcher; destruction takes it out.
class TouchHandler {
public:
    virtual ~TouchHandler();

    /// Returning true claims the touch: only then do its moves and its end follow.
    virtual bool onTouchBegan(const Touch& touch) = 0;
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
};

/// Offers each new touch to the handlers: a lower priority first and, among equals, the one registered last.
class TouchDispatcher {
public:
    /// A handler that `swallows` hides the touches it claims from those after it. Adding it again registers it anew,
    /// and it keeps the touches that it holds.
    void add(TouchHandler* handler, int priority, bool swallows);
    /// The handler hears no more of the touches that it holds.
    void remove(TouchHandler* handler);
    size_t handlerCount() const { return mHandlers.size(); }

    /// Input, from the window or from a test.
    void began(int id, Vec2 location);
    void moved(int id, Vec2 location);
    void ended(int id, Vec2 location);
    void cancelled(int id);
    void cancelAll();

    /// Takes a touch away from all its other holders, which hear it cancelled: a list does so when a press on one of
    /// its buttons turns into a drag.
    void takeOver(int id, TouchHandler* keeper);

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool swallows;
    };
    struct Active {
        Touch touch;
        std::vector<TouchHandler*> holders;
    };

    const Entry* findEntry(const TouchHandler* handler) const;
    Active* findTouch(int id);
    void release(int id, void (TouchHandler::*event)(const Touch&), const TouchHandler* keeper = nullptr);

    std::vector<Entry> mHandlers;
    std::vector<Active> mTouches;
};

TouchDispatcher& touchDispatcher();

/// Posted, with no payload, when the Back key is pressed.
inline constexpr char kBackKeyPressed[] = "engine.backKeyPressed";

}  // namespace engine

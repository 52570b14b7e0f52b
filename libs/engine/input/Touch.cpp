/*
 * Routes each finger to the handlers that claimed it. A new touch is offered down the sorted
 * handler list, those that accept become its holders, and later events go to holders only.
 * Handlers may register, unregister or end touches from inside a callback, so the loops work on
 * copies or search again after each call.
 */
#include "engine/input/Touch.h"

#include <algorithm>

#include "engine/base/Shared.h"

namespace engine {

TouchDispatcher& touchDispatcher() {
    return shared<TouchDispatcher>();
}

TouchHandler::~TouchHandler() {
    if (auto* dispatcher = sharedIfCreated<TouchDispatcher>()) dispatcher->remove(this);
}

void TouchDispatcher::add(TouchHandler* handler, int priority, bool swallows) {
    std::erase_if(mHandlers, [&](const Entry& entry) { return entry.handler == handler; });
    // Inserting before the first entry of equal or higher priority puts the newcomer ahead of its
    // equals: a 0 added to -1, 0, 5 lands second.
    const auto place = std::ranges::find_if(mHandlers, [&](const Entry& entry) { return entry.priority >= priority; });
    mHandlers.insert(place, {handler, priority, swallows});
}

void TouchDispatcher::remove(TouchHandler* handler) {
    std::erase_if(mHandlers, [&](const Entry& entry) { return entry.handler == handler; });
    // Holders are raw pointers, so a handler being destroyed must leave these lists too.
    for (Active& active : mTouches) std::erase(active.holders, handler);
}

const TouchDispatcher::Entry* TouchDispatcher::findEntry(const TouchHandler* handler) const {
    const auto found = std::ranges::find(mHandlers, handler, &Entry::handler);
    return found == mHandlers.end() ? nullptr : &*found;
}

TouchDispatcher::Active* TouchDispatcher::findTouch(int id) {
    const auto found = std::ranges::find_if(mTouches, [&](const Active& active) { return active.touch.id == id; });
    return found == mTouches.end() ? nullptr : &*found;
}

void TouchDispatcher::began(int id, Vec2 location) {
    // Ends any touch still open under this id, so that an id stands for one touch at a time.
    cancelled(id);
    const Touch touch{id, location, location, location};
    mTouches.push_back({touch, {}});

    // Handlers come and go while they are asked. One that arrives now does not see this touch.
    const auto asked = mHandlers;
    for (const Entry& entry : asked) {
        // The copy may name a handler that has been removed meanwhile; the check comes first so
        // that its pointer is not used.
        if (!findEntry(entry.handler) || !entry.handler->onTouchBegan(touch)) continue;
        Active* active = findTouch(id);
        if (!active) return;
        // The handler may have unregistered itself while claiming the touch.
        if (findEntry(entry.handler)) active->holders.push_back(entry.handler);
        if (entry.swallows) return;
    }
}

void TouchDispatcher::moved(int id, Vec2 location) {
    Active* active = findTouch(id);
    if (!active || active->touch.location == location) return;
    active->touch.previous = std::exchange(active->touch.location, location);

    const Active before = *active;
    for (TouchHandler* holder : before.holders) {
        active = findTouch(id);
        // An earlier holder's callback may have dropped this one or ended the touch.
        if (active && std::ranges::count(active->holders, holder)) holder->onTouchMoved(before.touch);
    }
}

void TouchDispatcher::ended(int id, Vec2 location) {
    // Holders hear a last move first if the finger ended somewhere new.
    moved(id, location);
    release(id, &TouchHandler::onTouchEnded);
}

void TouchDispatcher::cancelled(int id) {
    release(id, &TouchHandler::onTouchCancelled);
}

void TouchDispatcher::cancelAll() {
    while (!mTouches.empty()) cancelled(mTouches.front().touch.id);
}

void TouchDispatcher::takeOver(int id, TouchHandler* keeper) {
    release(id, &TouchHandler::onTouchCancelled, keeper);
}

/// Tells each holder but `keeper` of `event` and lets it go. Without a keeper the touch is over.
void TouchDispatcher::release(int id, void (TouchHandler::*event)(const Touch&), const TouchHandler* keeper) {
    while (Active* active = findTouch(id)) {
        const auto next = std::ranges::find_if(active->holders, [&](auto* holder) { return holder != keeper; });
        if (next == active->holders.end()) break;
        TouchHandler* holder = *next;
        // Erased before the call, so a callback that cancels the same touch can't reach this
        // holder twice, and each round shortens the list.
        active->holders.erase(next);
        (holder->*event)(Touch(active->touch));
    }
    // With a keeper the touch stays open and goes on sending it moves.
    if (!keeper) std::erase_if(mTouches, [&](const Active& active) { return active.touch.id == id; });
}

}  // namespace engine

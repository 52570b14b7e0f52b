// What a screen takes while it is on the stage, given back by one owner when it leaves.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Notifications.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "net/Dispatch.h"

/// Observers, touch handlers and touch priorities that a screen takes in `onEnter`. Everything is given back, in
/// reverse order, right after the screen's `onExit`, so no screen needs to undo its own.
class StageScope {
public:
    explicit StageScope(engine::Node& node) : mNode(node) {}
    StageScope(const StageScope&) = delete;
    StageScope& operator=(const StageScope&) = delete;

    /// `stage().observe(&MailLayer::onBack411, this)`: the notification's name follows from the handler's parameter,
    /// whose type names it as `kNotification` (every server message does).
    template <class Owner, class Class, class Arg>
    void observe(void (Class::*method)(Arg), Owner* owner) {
        holdObservers();
        mObservers.add(owner, method);
    }
    template <class Owner, class Class, class... Arg>
    void observe(std::string_view name, void (Class::*method)(Arg...), Owner* owner) {
        holdObservers();
        mObservers.add(name, owner, method);
    }
    template <class Lambda>
    void observe(std::string_view name, Lambda handler) {
        holdObservers();
        mObservers.add(name, std::move(handler));
    }

    /// Claims and swallows every touch that comes to `priority`, so that nothing below the screen hears one, and lets
    /// `menus` hear theirs first at that same priority. On leaving, each menu gets its earlier priority back, or
    /// `resting` when given: `stage().modal(kTouchPriority, {mMenu}, 10)` leaves the menu at 10.
    void modal(int priority, std::initializer_list<engine::TouchNode*> menus, std::optional<int> resting = {});
    /// `handler` hears touches at `priority` while the screen is on the stage.
    void touches(engine::TouchHandler* handler, int priority, bool swallows);
    /// Runs `undo` when the screen leaves the stage.
    void onLeave(std::function<void()> undo);

    /// How many things are held now, for tests.
    size_t held() const { return mUndo.size() + (mObserving ? 1 : 0); }
    /// How many screens on the stage block what lies below them, for tests that look for a way back.
    static int modalScreens();

private:
    /// Claims every touch offered to it.
    struct Blocker : engine::TouchHandler {
        bool onTouchBegan(const engine::Touch&) override { return true; }
    };

    void hold();
    void holdObservers() {
        hold();
        mObserving = true;
    }
    void giveBack();

    engine::Node& mNode;
    engine::Observers mObservers;
    Blocker mBlocker;
    std::vector<std::function<void()>> mUndo;
    bool mHeld = false;
    bool mObserving = false;
};

/// A node type with a `StageScope`: `class MainScene : public Staged<BaseScene>`.
template <class Base>
class Staged : public Base {
public:
    using Base::Base;

    /// What the node holds while it is on the stage. Use it from `onEnter`.
    StageScope& stage() { return mStage; }

    /// Sends a request and notes the server's refusals so far: `sendRequest(CCmd171{item, material})`.
    template <class Request>
    void sendRequest(const Request& request) {
        noteRequest();
        request.execute();
    }
    /// Notes the server's refusals so far for a request that another node sends for this one, such as the confirm
    /// of a message box it opens.
    void noteRequest() { mRefusalsAtRequest = net::errorPushes(); }
    /// Whether an error push ("-1") came since this node's last `sendRequest`: the server turned something down, so
    /// the reply that may follow plays no success effect. One line in the reply's handler:
    /// `if (refusedSinceRequest()) return rebuild();`.
    bool refusedSinceRequest() const { return net::errorPushes() != mRefusalsAtRequest; }

private:
    StageScope mStage{*this};
    uint64_t mRefusalsAtRequest = net::errorPushes();
};

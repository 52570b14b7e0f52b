#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Payload.h"

namespace engine {

/// Calls the observers of `name` now, in the order of their registration. Main thread only; re-entrant. An observer
/// added during a post does not get that post, and one removed during it is not called.
void post(std::string_view name, const Payload& payload = {});

/// One owner's observers, removed when it is destroyed. An owner observes a name once: a second `add` changes nothing.
///
/// A handler's parameter says what it expects:
///
///     ()                  ignores the payload
///     (const T&) or (T)   needs a T; anything else is a complaint, and the handler is skipped
///     (const T*)          takes a T or nothing
///     (const Payload&)    looks for itself
class Observers {
public:
    using Handler = std::function<void(const Payload&)>;

    Observers() = default;
    Observers(const Observers&) = delete;
    Observers& operator=(const Observers&) = delete;
    ~Observers() { clear(); }

    template <class Lambda>
    void add(std::string_view name, Lambda handler) {
        addHandler(name, adapt(name, std::move(handler), &Lambda::operator()));
    }

    template <class Owner, class Class, class... Arg>
    void add(std::string_view name, Owner* owner, void (Class::*method)(Arg...)) {
        add(name, [target = static_cast<Class*>(owner), method](Arg... arg) { (target->*method)(arg...); });
    }

    /// Observes the name that the handler's parameter type gives as its `kNotification`.
    template <class Owner, class Class, class Arg>
    void add(Owner* owner, void (Class::*method)(Arg)) {
        add(Value<Arg>::kNotification, owner, method);
    }

    void remove(std::string_view name);
    void clear();

    /// How many observers the whole process has, for finding leaks.
    static size_t total();

private:
    template <class Arg>
    using Value = std::remove_cvref_t<std::remove_pointer_t<Arg>>;

    template <class Lambda, class Result>
    static Handler adapt(std::string_view, Lambda handler, Result (Lambda::*)() const) {
        return [handler = std::move(handler)](const Payload&) { handler(); };
    }

    template <class Lambda, class Result, class Arg>
    static Handler adapt(std::string_view name, Lambda handler, Result (Lambda::*)(Arg) const) {
        if constexpr (std::is_same_v<Value<Arg>, Payload>) {
            return handler;
        } else {
            return [name = std::string(name), handler = std::move(handler)](const Payload& payload) {
                const auto* value = payload.get<Value<Arg>>();
                if constexpr (std::is_pointer_v<Arg>) {
                    if (value || payload.empty()) return void(handler(value));
                } else {
                    if (value) return void(handler(*value));
                }
                complainOfPayload(name);
            };
        }
    }

    static void complainOfPayload(std::string_view name);
    void addHandler(std::string_view name, Handler handler);

    std::vector<std::string> mNames;
};

}  // namespace engine

#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

/// An action that lasts a set time and is a function of the share of it gone. It lands on exactly its end values, also
/// when the frames do not add up to its length.
class Interval : public Action {
public:
    explicit Interval(float seconds) : mDuration(seconds) {}

    float duration() const { return mDuration; }

    void start(Node& target) override;
    std::optional<float> advance(Node& target, float seconds) override;

    /// Sets the state at `progress`, from 0 to 1 (beyond them under an easing that overshoots). At exactly 1 it sets
    /// the end values.
    virtual void update(Node& target, float progress) = 0;

protected:
    /// Takes the starting values from `target`.
    virtual void begin(Node& /*target*/) {}

private:
    float mDuration;
    double mElapsed = 0;
};

/// Where `progress` lies between `from` and `to`: exactly `to` at 1.
template <class T>
T between(const T& from, const T& to, float progress) {
    return progress == 1 ? to : from + (to - from) * progress;
}

}  // namespace engine

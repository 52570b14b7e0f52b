#pragma once

#include <cstdint>
#include <string>

/// The seconds left of a wait, as every countdown of the game keeps it. Waits come from the server as 32-bit counts,
/// signed or not, or are worked out from one and a time of arrival; whatever a countdown starts from (an end already
/// past, the lowest or highest value of its field, not a number) it holds between 0 and `kLongest`, and no tick takes
/// it below 0. At 0 it is ready: the screen shows its ready state, and a countdown that starts ready needs no tick.
class Countdown {
public:
    /// The longest wait held: the top of an unsigned 32-bit field.
    static constexpr int64_t kLongest = UINT32_MAX;

    Countdown() = default;
    /// Starts from `seconds` left.
    explicit Countdown(double seconds);

    /// Takes the `elapsed` seconds of one tick off; true once it is ready.
    bool tick(double elapsed = 1);
    bool ready() const { return mLeft <= 0; }
    /// The seconds left, and the whole seconds of them.
    double left() const { return mLeft; }
    int64_t seconds() const { return static_cast<int64_t>(mLeft); }
    /// The seconds left as `clockText` shows them.
    std::string text() const { return clockText(seconds()); }

    /// "hh:mm:ss" of a count of seconds, the hours not capped; a negative count reads as zero.
    static std::string clockText(int64_t seconds);

private:
    double mLeft = 0;
};

// Tests stand in for other features' screens through the registry's named openers, and give the real ones back.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "views/components/ScreenRegistry.h"

namespace test {

/// While it lives, `open` answers for the named opener; the opener that was there before (or none) comes back when it
/// goes, so that nothing a test captured is called after it.
class ScopedOpener {
public:
    ScopedOpener(std::string name, std::function<void(const OpenArgs&)> open)
        : mName(std::move(name)), mBefore(screens().swapOpener(mName, std::move(open))) {}
    ScopedOpener(ScopedOpener&& other) noexcept
        : mName(std::move(other.mName)), mBefore(std::move(other.mBefore)), mOwns(std::exchange(other.mOwns, false)) {}
    ScopedOpener(const ScopedOpener&) = delete;
    ScopedOpener& operator=(const ScopedOpener&) = delete;
    ScopedOpener& operator=(ScopedOpener&&) = delete;
    ~ScopedOpener() {
        if (mOwns) screens().swapOpener(mName, std::move(mBefore));
    }

private:
    std::string mName;
    std::function<void(const OpenArgs&)> mBefore;
    bool mOwns = true;
};

}  // namespace test

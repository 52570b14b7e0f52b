// Tests stand in for other features' screens through the registry's named openers, and give the real ones back.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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

/// An opening of a stood-in opener: by which name, with what.
struct Opened {
    std::string name;
    OpenArgs args;
};

/// Stands in for each of `names` while the returned openers live, adding every opening to `log`.
inline std::vector<ScopedOpener> recordOpenings(std::initializer_list<const char*> names, std::vector<Opened>& log) {
    std::vector<ScopedOpener> standIns;
    for (const char* name : names)
        standIns.emplace_back(name, [&log, name](const OpenArgs& args) { log.push_back({name, args}); });
    return standIns;
}

}  // namespace test

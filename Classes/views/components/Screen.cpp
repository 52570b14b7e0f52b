#include "views/components/Screen.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <fmt/format.h>

std::string classNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void LayoutParts::timeline(std::string_view name) {
    if (mMode != Mode::Check) return;
    engine::TimelineManager* timelines = engine::timelinesOf(mSelf);
    if (!timelines || !timelines->has(name)) lack("timeline", name);
}

void LayoutParts::lack(std::string_view kind, std::string_view name) {
    mLacks.push_back(fmt::format("{} {}", kind, name));
}

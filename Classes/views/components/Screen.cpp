/*
 * Helps layout classes report what their layout lacks: it makes readable file and class names and
 * holds the parts of `LayoutParts` that need no template.
 */
#include "views/components/Screen.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <fmt/format.h>

std::string sourcePathOf(std::string_view file) {
    for (const std::string_view top : {"Classes/", "libs/", "tests/"}) {
        if (const size_t at = file.rfind(top); at != std::string_view::npos) {
            file.remove_prefix(at);
            break;
        }
    }
    // A dot counts as an extension only when no slash follows: "Classes/a.b/Foo" stays whole,
    // "Classes/a/Foo.h" loses ".h".
    if (const size_t dot = file.rfind('.'); dot != std::string_view::npos && file.find('/', dot) == file.npos) {
        file.remove_suffix(file.size() - dot);
    }
    return std::string(file);
}

std::string classNameOf(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence `std::free`; on failure the raw type name
    // is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void LayoutParts::timeline(std::string_view name) {
    if (mMode != Mode::Check) return;
    engine::TimelineManager* timelines = engine::timelinesOf(mSelf);
    if (!timelines || !timelines->has(name)) lack("timeline", name);
}

engine::Node* LayoutParts::walk(std::string_view member, std::initializer_list<int> tags) const {
    engine::Node* node = member.empty() ? mSelf : (bound ? bound(member) : nullptr);
    for (const int tag : tags) {
        // Tested before each step, so an unbound member or a missing child ends the walk with
        // null.
        if (!node) return nullptr;
        node = node->childByTag(tag);
    }
    return node;
}

// Tags {2, 1} under `mMenu` give "2/1 of mMenu".
std::string LayoutParts::childPath(std::string_view member, std::initializer_list<int> tags) {
    std::string path;
    for (const int tag : tags) path += (path.empty() ? "" : "/") + std::to_string(tag);
    return fmt::format("{} of {}", path, member.empty() ? "the root" : member);
}

void LayoutParts::lack(std::string_view kind, std::string_view name) {
    // `Screen::lackedParts` filters on the leading kind and space, so this format must stay.
    mLacks.push_back(fmt::format("{} {}", kind, name));
}

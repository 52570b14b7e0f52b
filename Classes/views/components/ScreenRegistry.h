// Where every feature registers its layout classes, scenes and openers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"

class BaseScene;

/// One class that layouts may name.
struct LayoutClass {
    std::string name;
    /// The layout that shows the class, `<name>.ccbi` unless it says otherwise.
    std::string file;
    /// Fills a built object with what a player would meet, once it is on a stage: for pictures of every screen.
    std::function<void(engine::Node&)> sample;
    /// What the file lacks that the class needs: members, handlers, timelines.
    std::function<std::vector<std::string>(engine::Node&)> lacks;
};

/// What an opener is given: the numbers and text that the screen needs, and where to put it.
struct OpenArgs {
    int64_t id = 0;
    int64_t value = 0;
    /// A third number: a fight's type, a list's first tab.
    int64_t kind = 0;
    std::string text;
    /// Null for the running scene.
    engine::Node* parent = nullptr;
    int zOrder = 0;
    /// Where a dialog zooms in from and back to, in design points; none: the middle of the window.
    std::optional<engine::Vec2> point;
};

/// Sample data for `ScreenRegistry::layout`.
template <class T>
struct LayoutOptions {
    std::string file;
    std::function<void(T&)> sample;
};

/// The classes, scenes and openers of every feature. Each feature registers its own in one function, called once at
/// start-up from the one list of features; a feature opens another's screen through its opener, by name.
class ScreenRegistry {
public:
    /// Lets layouts name `T` as `name`.
    template <class T>
    void layout(std::string name, LayoutOptions<T> options = {}) {
        engine::layouts().registerClass<T>(name);
        LayoutClass entry{name, options.file.empty() ? name + ".ccbi" : options.file, {}, {}};
        if (options.sample) {
            entry.sample = [sample = options.sample](engine::Node& node) {
                if (auto* typed = dynamic_cast<T*>(&node)) sample(*typed);
            };
        }
        entry.lacks = [](engine::Node& node) {
            if constexpr (requires(T & t) { t.lacks(); }) {
                if (auto* typed = dynamic_cast<T*>(&node)) return typed->lacks();
            }
            return std::vector<std::string>{};
        };
        addLayout(std::move(entry));
    }

    /// The scene of a scene id, made fresh each time it runs.
    void scene(int sceneId, std::function<engine::Ref<BaseScene>()> make);
    /// What opens a screen by name ("recharge", "home"), for features that cannot include each other.
    void opener(std::string name, std::function<void(const OpenArgs&)> open);
    /// Puts `open` in the named opener's place and gives back the one it replaced, empty if there was none; an empty
    /// `open` leaves no opener of that name. For tests that stand in for another feature's screen for a while.
    std::function<void(const OpenArgs&)> swapOpener(const std::string& name, std::function<void(const OpenArgs&)> open);
    /// How scenes are switched and menus run: the scene manager sets them at start-up.
    void setSceneRunner(std::function<void(int sceneId, bool transition)> run) { mRunScene = std::move(run); }
    void setMenuRunner(std::function<void(int menuId)> run) { mRunMenu = std::move(run); }
    /// Switches to the scene, or logs that nothing switches scenes.
    void runScene(int sceneId, bool transition) const;
    void runMenu(int menuId) const;

    /// In order of registration.
    const std::vector<LayoutClass>& layoutClasses() const { return mLayouts; }
    const LayoutClass* findLayout(std::string_view name) const;
    /// Null when no feature gave a scene for the id.
    engine::Ref<BaseScene> makeScene(int sceneId) const;
    bool hasScene(int sceneId) const { return mScenes.contains(sceneId); }
    /// Opens the named screen; a feature that is not built yet is logged and told to the player by a toast.
    bool open(std::string_view name, const OpenArgs& args = {}) const;
    bool hasOpener(std::string_view name) const;
    /// The names of every opener, in order.
    std::vector<std::string> openerNames() const;

    /// Forgets everything, for tests that register their own.
    void clear();

private:
    void addLayout(LayoutClass entry);

    std::vector<LayoutClass> mLayouts;
    std::map<int, std::function<engine::Ref<BaseScene>()>> mScenes;
    std::map<std::string, std::function<void(const OpenArgs&)>, std::less<>> mOpeners;
    std::function<void(int, bool)> mRunScene;
    std::function<void(int)> mRunMenu;
};

ScreenRegistry& screens();

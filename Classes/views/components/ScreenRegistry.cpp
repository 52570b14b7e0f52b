/*
 * Holds three tables, of layout classes, scene factories and named openers, and two callbacks that
 * switch scenes and run menus. Features fill the tables through the registering methods; lookups
 * by id or name then hand back or run what was stored, or report that nothing is there. In each
 * table a second registration under the same key replaces the first. screens() gives out one
 * shared instance.
 */
#include "views/components/ScreenRegistry.h"

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "views/components/BaseScene.h"
#include "views/components/Toast.h"

void ScreenRegistry::addLayout(LayoutClass entry) {
    // A class registered twice keeps its first place in layoutClasses(); this search is what keeps
    // names unique in the vector.
    for (auto& known : mLayouts) {
        if (known.name == entry.name) {
            known = std::move(entry);
            return;
        }
    }
    mLayouts.push_back(std::move(entry));
}

void ScreenRegistry::scene(int sceneId, std::function<engine::Ref<BaseScene>()> make) {
    mScenes[sceneId] = std::move(make);
}

void ScreenRegistry::opener(std::string name, std::function<void(const OpenArgs&)> open) {
    mOpeners[std::move(name)] = std::move(open);
}

std::function<void(const OpenArgs&)> ScreenRegistry::swapOpener(const std::string& name,
                                                                std::function<void(const OpenArgs&)> open) {
    std::function<void(const OpenArgs&)> before;
    if (const auto found = mOpeners.find(name); found != mOpeners.end()) {
        // Moved out before the erase, which destroys the stored function.
        before = std::move(found->second);
        mOpeners.erase(found);
    }
    if (open) mOpeners.emplace(name, std::move(open));
    return before;
}

const LayoutClass* ScreenRegistry::findLayout(std::string_view name) const {
    for (const auto& known : mLayouts) {
        // Points into mLayouts, so use it before the next registration or clear(): a growing
        // vector moves its elements.
        if (known.name == name) return &known;
    }
    return nullptr;
}

engine::Ref<BaseScene> ScreenRegistry::makeScene(int sceneId) const {
    const auto found = mScenes.find(sceneId);
    if (found == mScenes.end()) return nullptr;
    // A scene reports the id its own set-up gives it: the trade and world map scenes give none.
    return found->second();
}

bool ScreenRegistry::open(std::string_view name, const OpenArgs& args) const {
    const auto found = mOpeners.find(name);
    if (found == mOpeners.end()) {
        engine::logWarning("no screen opens as {}", name);
        dv::showTip(kNotOpenYet);
        return false;
    }
    // True means that an opener ran, not that it managed to show a screen.
    found->second(args);
    return true;
}

bool ScreenRegistry::hasOpener(std::string_view name) const {
    return mOpeners.find(name) != mOpeners.end();
}

std::vector<std::string> ScreenRegistry::openerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, open] : mOpeners) names.push_back(name);
    return names;
}

void ScreenRegistry::runScene(int sceneId, bool transition) const {
    if (mRunScene) {
        mRunScene(sceneId, transition);
    } else {
        engine::logWarning("no scene manager to run scene {}", sceneId);
    }
}

void ScreenRegistry::runMenu(int menuId) const {
    if (mRunMenu) {
        mRunMenu(menuId);
    } else {
        engine::logWarning("no scene manager to run menu {}", menuId);
    }
}

void ScreenRegistry::clear() {
    mLayouts.clear();
    mScenes.clear();
    mOpeners.clear();
    mRunScene = nullptr;
    mRunMenu = nullptr;
}

ScreenRegistry& screens() {
    return engine::shared<ScreenRegistry>();
}

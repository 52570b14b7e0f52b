#include "platform/Plugins.h"

#include "engine/base/Shared.h"

namespace plugin {
namespace {

struct ManagerHolder {
    PluginManager manager;
    ManagerHolder() { registerDesktopPlugins(manager); }
};

}  // namespace

PluginManager* PluginManager::getInstance() {
    return &engine::shared<ManagerHolder>().manager;
}

PluginManager* PluginManager::ifCreated() {
    auto* holder = engine::sharedIfCreated<ManagerHolder>();
    return holder ? &holder->manager : nullptr;
}

void PluginManager::end() {
    if (auto* holder = engine::sharedIfCreated<ManagerHolder>()) holder->manager.mLoaded.clear();
}

void PluginManager::registerPlugin(std::string name, Factory factory) {
    mFactories.insert_or_assign(std::move(name), std::move(factory));
}

PluginProtocol* PluginManager::loadPlugin(std::string_view name) {
    if (const auto loaded = mLoaded.find(name); loaded != mLoaded.end()) return loaded->second.get();
    const auto factory = mFactories.find(name);
    if (factory == mFactories.end()) return nullptr;
    return mLoaded.emplace(std::string(name), factory->second()).first->second.get();
}

PluginProtocol* PluginManager::loaded(std::string_view name) const {
    const auto found = mLoaded.find(name);
    return found == mLoaded.end() ? nullptr : found->second.get();
}

void PluginManager::unloadPlugin(std::string_view name) {
    if (const auto loaded = mLoaded.find(name); loaded != mLoaded.end()) mLoaded.erase(loaded);
}

}  // namespace plugin

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "engine/base/Notifications.h"
#include "views/components/BaseScene.h"

/// Resource names and their kinds: "png" and "jpg" pictures (the name plus the extension), "plist" sprite sheets (the
/// name plus ".png" and ".plist"), and "db" groups of static data.
using PreloadList = std::map<std::string, std::string>;

/// Announced, without payload, when a preload list is in memory.
inline constexpr char kResourceLoadOver[] = "RESOUCE_LOAD_OVER";
/// Announced by the loading work itself, just before the list counts as loaded: the launcher waits for it.
inline constexpr char kLocalResourceLoaded[] = "LOCAL_RESOURCE_LOADDER_";

/// Preloads what a screen needs before it is shown: its pictures through the texture cache, then its sprite sheets
/// and static data on the loading thread. Every picture counts as done when its load ends, loaded or not, so a
/// missing picture never stops the change of scene; without a loading thread the work runs on the main thread.
class ResourceManager {
public:
    static ResourceManager& sharedResourceManager();
    void init();
    void shutDown();

    /// Starts loading `list`; "RESOUCE_LOAD_OVER" is posted on the main thread when all of it is done.
    void addSpriteFrameWithFileAsync(PreloadList list);

    /// Loads the static data of the group `name` ("db_map", "db_prop", "db_youli"). Groups belong to the tables,
    /// which start-up wires here; the loader runs on the loading thread.
    void setDataGroupLoader(std::function<void(const std::string& name)> loader) { mLoadGroup = std::move(loader); }
    /// Starts `work` on a thread of its own, or says it could not. Tests replace it.
    using ThreadStarter = std::function<bool(std::function<void()> work)>;
    void setThreadStarter(ThreadStarter starter) { mStartThread = std::move(starter); }

private:
    void imageDone();
    void startLoadingThread();
    void loadOffThread(const PreloadList& list);

    PreloadList mList;
    size_t mDone = 0;
    unsigned mGeneration = 0;  // a list given while another loads makes the older one's callbacks stale
    std::function<void(const std::string&)> mLoadGroup;
    ThreadStarter mStartThread;
    std::thread mThread;
    engine::Observers mObservers;
};

/// The loading scene: shows the loading overlay while the target scene's resources load, then runs that scene.
class TransitionScene : public BaseScene {
public:
    /// The fight module's own preload list, and the fight scene for a report.
    struct FightHooks {
        std::function<PreloadList()> loadList;
        std::function<engine::Ref<BaseScene>(uint32_t fightId)> createScene;
    };
    static void setFightHooks(FightHooks hooks);

    static engine::Ref<TransitionScene> create();
    static engine::Ref<TransitionScene> create(int targetSceneId);
    /// A fight's loading scene, tagged with the fight's type. The fight module pushes it itself.
    static engine::Ref<TransitionScene> create(uint32_t fightId, int fightType);

    TransitionScene();

    int getTargetSceneId() const { return mTargetSceneId; }
    void setTargetSceneId(int id) { mTargetSceneId = id; }
    void setIsPushed(bool pushed) { mIsPushed = pushed; }
    bool isFight() const { return mIsFight; }

    /// The preload list of a target scene id; empty for most.
    static PreloadList preloadListFor(int targetSceneId);

    void load();

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    void changeScene();
    void leaveForHomeIfStuck();

    int mTargetSceneId = 0;
    uint32_t mFightId = 0;
    bool mIsFight = false;
    bool mIsPushed = false;
    bool mChanged = false;
};

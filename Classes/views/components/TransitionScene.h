#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/base/Notifications.h"
#include "net/ThreadManager.h"
#include "views/components/BaseScene.h"

/// Announced, without payload, when a preload list is in memory.
inline constexpr char kResourceLoadOver[] = "RESOUCE_LOAD_OVER";

/// Preloads what a screen needs before it is shown: its pictures through the texture cache, then its sprite sheets
/// and static data on the thread manager's loading thread. Every picture counts as done when its load ends, loaded
/// or not, so a missing picture never stops the change of scene.
class ResourceManager {
public:
    static ResourceManager& sharedResourceManager();
    void init();

    /// Starts loading `list`; "RESOUCE_LOAD_OVER" is posted on the main thread when all of it is done.
    void addSpriteFrameWithFileAsync(PreloadList list);

private:
    void imageDone();
    void startLoadingThread();

    PreloadList mList;
    size_t mDone = 0;
    unsigned mGeneration = 0;  // a list given while another loads makes the older one's callbacks stale
    unsigned mAwaitedRun = 0;  // the loading thread's list whose end ends this load; 0 while none is awaited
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

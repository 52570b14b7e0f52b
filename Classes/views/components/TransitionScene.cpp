#include "views/components/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "views/components/LoadingLayer.h"
#include "views/components/SceneManager.h"

using engine::Ref;

namespace {

constexpr char kFightSheet[] = "ui_scene/selectarms.plist";

TransitionScene::FightHooks& fightHooks() {
    static TransitionScene::FightHooks hooks;
    return hooks;
}

bool isPicture(const std::string& kind) {
    return kind == "png" || kind == "jpg" || kind == "plist";
}

}  // namespace

// ResourceManager

ResourceManager& ResourceManager::sharedResourceManager() {
    return engine::shared<ResourceManager>();
}

void ResourceManager::init() {
    mObservers.add(kThreadAddPlistOver, [this](unsigned run) {
        if (run != mAwaitedRun) return;
        mAwaitedRun = 0;
        engine::post(kResourceLoadOver);
    });
}

void ResourceManager::addSpriteFrameWithFileAsync(PreloadList list) {
    mList = std::move(list);
    mDone = 0;
    mAwaitedRun = 0;  // the end of a list that loads still is no longer this load's
    const unsigned generation = ++mGeneration;
    for (const auto& [name, kind] : mList) {
        if (!isPicture(kind)) {
            ++mDone;
            continue;
        }
        // The cache answers every load, with null after its complaint when the picture is missing or broken.
        engine::textureCache().addImageAsync(name + (kind == "jpg" ? ".jpg" : ".png"), [this, generation](auto*) {
            if (generation == mGeneration) imageDone();
        });
    }
    // A list without pictures has nothing to wait for.
    if (mDone == mList.size()) startLoadingThread();
}

void ResourceManager::imageDone() {
    if (++mDone == mList.size()) startLoadingThread();
}

void ResourceManager::startLoadingThread() {
    ThreadManager& threads = ThreadManager::sharedThreadManager();
    threads.setPreloadList(mList);
    // The end of the list is queued, so it comes after the number is known even when no thread could be made.
    threads.loadingThreadStart();
    mAwaitedRun = threads.getLoadingRun();
}

// TransitionScene

void TransitionScene::setFightHooks(FightHooks hooks) {
    fightHooks() = std::move(hooks);
}

TransitionScene::TransitionScene() {
    setSceneID(scene_id::kTransition);
    if (Ref<LoadingLayer> overlay = LoadingLayer::create(this, false)) addChild(overlay, 0);
}

Ref<TransitionScene> TransitionScene::create() {
    Ref<TransitionScene> scene = engine::make<TransitionScene>();
    scene->init();
    return scene;
}

Ref<TransitionScene> TransitionScene::create(int targetSceneId) {
    Ref<TransitionScene> scene = create();
    scene->setTargetSceneId(targetSceneId);
    return scene;
}

Ref<TransitionScene> TransitionScene::create(uint32_t fightId, int fightType) {
    engine::spriteFrameCache().addSpriteFramesWithFile(kFightSheet);
    Ref<TransitionScene> scene = create();
    scene->mFightId = fightId;
    scene->mIsFight = true;
    scene->setTag(fightType);
    return scene;
}

PreloadList TransitionScene::preloadListFor(int target) {
    namespace id = scene_id;
    switch (target) {
        case id::kBeauty:
            return {{"beauty/big/10", "png"}, {"beauty/big/11", "png"},    {"beauty/big/12", "png"},
                    {"beauty/big/13", "png"}, {"beauty/big/14", "png"},    {"beauty/big/15", "png"},
                    {"beauty/big/25", "png"}, {"ui_scene/beauty", "plist"}};
        case id::kMap:
        case id::kMapAlt:
            return {{"scene/map", "jpg"}, {"db_map", "db"}};
        case id::kSkill:
            return {{"effect/skillup", "plist"}, {"ui_scene/vip", "plist"}};
        case id::kPackage:
            return {{"ui_scene/package", "plist"}, {"db_prop", "db"}};
        case id::kYouLi:
            return {{"ui_scene/youli", "plist"}, {"db_youli", "db"}};
        case id::kArena:
            return {{"ui_scene/arena", "plist"}};
        default:
            return {};
    }
}

void TransitionScene::onEnter() {
    BaseScene::onEnter();
    stage().observe(kResourceLoadOver, [this] { changeScene(); });
}

void TransitionScene::onEnterFinished() {
    BaseScene::onEnterFinished();
    // Loading starts in the next frame, once the overlay is showing.
    timers().once("load", 0, [this] { load(); });
}

void TransitionScene::load() {
    PreloadList list;
    if (mIsFight) {
        if (fightHooks().loadList) list = fightHooks().loadList();
    } else {
        list = preloadListFor(mTargetSceneId);
    }
    if (list.empty()) {
        engine::post(kResourceLoadOver);
    } else {
        ResourceManager::sharedResourceManager().addSpriteFrameWithFileAsync(std::move(list));
    }
}

void TransitionScene::changeScene() {
    if (mChanged) return;
    mChanged = true;
    const Ref<TransitionScene> self(this);  // the change of scene lets go of this one
    SceneManager& manager = SceneManager::sharedSceneManager();
    if (mIsFight) {
        Ref<BaseScene> fight = fightHooks().createScene ? fightHooks().createScene(mFightId) : nullptr;
        if (fight) {
            manager.runScene(fight, fight->tag(), false);  // the fight scene keeps its type as its tag
        } else {
            engine::logWarning("no fight scene for report {}", mFightId);
        }
    } else {
        if (mIsPushed) manager.popTopScene();
        manager.runScene(mTargetSceneId, false, mIsPushed);
    }
    leaveForHomeIfStuck();
}

void TransitionScene::leaveForHomeIfStuck() {
    // A target without a scene has had its script fallback; the player must not stay on the loading scene.
    const auto& stack = engine::director().sceneStack();
    if (stack.empty() || stack.back().get() != this) return;
    SceneManager& manager = SceneManager::sharedSceneManager();
    if (mIsFight && !stack.empty() && stack.size() > 1) return manager.popTopScene();
    engine::logInfo("the loading scene had nothing to show: going home");
    if (!manager.runScene(scene_id::kHome, false, false)) {
        engine::logWarning("no home scene in this build: the loading scene stays");
    }
}

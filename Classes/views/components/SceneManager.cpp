/*
 * Takes a menu id or scene id to a change on the director's stack. A menu id passes through the
 * tables and the switch of `runMenu`, which run a scene, post a notification, call a hook or hand
 * the id to the script. A scene id goes through `runScene`, which first looks at the stack, then
 * builds a scene with `getSceneWithSceneID` and puts it up with `place`. With a transition the
 * loading scene is built first and carries the wanted id and push flag. The director's stack is
 * read afresh each time to tell what is open.
 */
#include "views/components/SceneManager.h"

#include <algorithm>

#include "engine/alert/Alert.h"
#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "views/components/BaseScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TransitionScene.h"

using engine::director;
using engine::Ref;
namespace id = scene_id;

namespace {

/// Menu ids that do not open a scene.
namespace menu {
// Menu ids and scene ids are separate numbers that partly overlap: menu 3 opens scene 50, while
// menu 50 opens scene 51.
constexpr int kHome = 0;
constexpr int kPaoshang = 3;
constexpr int kExit = 4;
constexpr int kNothing = 133;
constexpr int kSetting = 135;
constexpr int kMissionDay = 172;
constexpr int kLoginPrize = 180;
constexpr int kAlliance = 201;
constexpr int kCountry = 210;
constexpr int kRobMaterial = 235;
constexpr int kDazuo = 240;
constexpr int kRecharge = 241;
}  // namespace menu

constexpr int kLoginPrizeActivity = 109;
constexpr int kBeautyFunction = 74;
constexpr int kRobMaterialZ = 10;
constexpr char kFunctionClosed[] = " 功能尚未开启  ";
constexpr char kWorkSceneName[] = "WorkScene";

/// Menu ids that open the scene of the same number.
constexpr int kSameSceneMenus[] = {12, 32,  62,  64,  82,  84,  132, 138, 140, 142, 151, 202, 741, -2,
                                   11, 20,  30,  31,  33,  52,  60,  61,  63,  65,  69,  72,  83,  85,
                                   90, 100, 130, 131, 136, 139, 141, 143, 144, 150, 232, 233, 740};

/// Menu ids that open another scene than their own number.
constexpr std::pair<int, int> kMenuScenes[] = {{menu::kHome, id::kHome}, {menu::kPaoshang, id::kPaoshang},
                                               {50, id::kPaoshangAlt},   {51, id::kPaoshangAlt},
                                               {70, id::kRole},          {71, id::kRole},
                                               {80, id::kStrengthen},    {81, id::kStrengthen},
                                               {91, id::kArena},         {92, id::kArena}};

/// Menu ids that post a notification without payload.
constexpr std::pair<int, std::string_view> kMenuPosts[] = {{menu::kSetting, "MENU_ID_SETTING"},
                                                           {menu::kMissionDay, "MENU_ID_MISSION_DAY"},
                                                           {menu::kAlliance, "MENU_ID_ALLIANCE"},
                                                           {menu::kCountry, "COUNTRY"},
                                                           {menu::kDazuo, "DAZUO"},
                                                           {menu::kRecharge, "RECHARGE"}};

}  // namespace

SceneManager& SceneManager::sharedSceneManager() {
    return engine::shared<SceneManager>();
}

// Resets the current scene, the change arguments and the push marker; the hooks and the activity,
// paoding and alliance ids keep their values.
void SceneManager::init() {
    mCurrentScene = -1;
    // Menus post their menu id, the tag of the item that was pressed.
    mObservers.add(kRunSceneEvent, [this](int menuId) { runMenuById(menuId); });
    mSceneChangedArgs.clear();
    mPushPreScene = kNoPushPreScene;
}

// The default for callers that pass no push flag. Scene 80 is not listed, yet menu 80 is still
// pushed, because `runMenu` turns it into scene 81 first.
bool SceneManager::isSceneNeedPush(int sceneId) {
    switch (sceneId) {
        case id::kRole:
        case id::kStrengthen:
        case id::kEnchase:
        case id::kUpgradeStar:
        case id::kComposeDiamond:
        case id::kStore:
        case id::kSecret:
        case id::kPackage:
            return true;
        default:
            return false;
    }
}

bool SceneManager::runScene(int sceneId, bool transition, bool push) {
    engine::logInfo("runScene:{}", sceneId);
    // The alias is resolved before the stack checks, which compare real scene ids: -1 has to be
    // seen as 10 to match an open home scene.
    if (sceneId == id::kHomeAlias) sceneId = id::kHome;

    if (BaseScene* running = topBaseScene(); running && running->getSceneID() == sceneId) {
        engine::logInfo("switch the same scene. is this funny ? ");
        return false;
    }
    // A scene already on the stack is uncovered, not built a second time. On this path
    // `transition` and `push` have no effect, and the music is not chosen anew.
    if (scenePushedDeep(sceneId) != -1) {
        popToScene(sceneId);
        return true;
    }

    // For `runScene(70, true)` the target is -100: the loading scene is built, told to go on to 70
    // with push set, and itself pushed under tag -100. Without a transition, scene 70 is built and
    // placed directly.
    const int target = transition ? id::kTransition : sceneId;
    const Ref<BaseScene> scene = getSceneWithSceneID(target);
    // Nothing on the stack has changed yet, so a failed build leaves the running scene in place.
    if (!scene) return false;
    if (auto* loading = dynamic_cast<TransitionScene*>(scene.get()); loading && transition) {
        loading->setTargetSceneId(sceneId);
        loading->setIsPushed(push);
    }
    place(scene, target, push);
    return true;
}

void SceneManager::runScene(BaseScene* scene, int tag, bool push) {
    if (scene) place(scene, tag, push);
}

// The flag and tag are set before the director gets the scene, so they are in place by the time it
// is shown. On an empty stack a push becomes a replace, though the scene still reports itself as
// pushed.
void SceneManager::place(BaseScene* scene, int tag, bool push) {
    scene->setPushed(push);
    scene->setTag(tag);
    if (director().sceneStack().empty() || !push) {
        director().replaceScene(scene);
    } else {
        director().pushScene(scene);
    }
}

// Popping to depth 1 leaves the root, and running with push off then replaces it: a stack of three
// scenes shrinks to one, whose place the new scene takes. An empty stack skips the pop.
bool SceneManager::resetToScene(int sceneId, bool transition) {
    if (!director().sceneStack().empty()) director().popToDepth(1);
    return runScene(sceneId, transition, false);
}

engine::Ref<BaseScene> SceneManager::getSceneWithSceneID(int sceneId) {
    // Music is chosen before the registry is asked, so an id without a native scene still switches
    // it.
    playMusicFor(sceneId);
    if (sceneId >= id::kWorkFirst && sceneId <= id::kWork) {
        // Leaves the tab number for the work scene before it is built: 31 gives 1, 32 gives 2 and
        // 33 gives 3.
        EnterHelper::setArgForNodeName(kWorkSceneName, sceneId - id::kWorkFirst + 1);
    }
    if (sceneId == id::kWorldMap) mCurrentScene = id::kWorldMap;

    if (sceneId == id::kTransition) return TransitionScene::create();
    // The loading scene is made above this check and needs no registration. Ids 100 and 201 return
    // null quietly; other unregistered ids run the script fallback first.
    if (!screens().hasScene(sceneId)) {
        if (sceneId != id::kNoScene && sceneId != id::kAllianceReported) {
            engine::logInfo("scene {} is not in this build: the script has it", sceneId);
            scriptFallback();
        }
        return nullptr;
    }
    return screens().makeScene(sceneId);
}

// The loading scene leaves the music alone, so it changes only when the target itself is built.
// The beauty scene just pauses it; the resume in the other branches ends that silence, so a new
// branch that wants sound must resume too.
void SceneManager::playMusicFor(int sceneId) {
    AudioManager& audio = AudioManager::sharedAudioManager();
    switch (sceneId) {
        case id::kTransition:
            return;
        case id::kFight:
            audio.pauseBackgroundMusic();
            audio.runFightMusic();
            audio.resumeBackgroundMusic();
            return;
        case id::kBeauty:
            audio.pauseBackgroundMusic();
            return;
        default:
            audio.runBgMusic();
            audio.resumeBackgroundMusic();
            return;
    }
}

void SceneManager::scriptFallback() {
    engine::post(kRunSceneByScript, mCurrentScene);
    LuaFunc::menuEvent(static_cast<uint32_t>(mCurrentScene));
}

void SceneManager::popTopScene() {
    director().popScene();
}

int SceneManager::topScene() const {
    const BaseScene* top = topBaseScene();
    return top ? top->getSceneID() : BaseScene::kNoSceneId;
}

bool SceneManager::isRunningScenePushed() const {
    const BaseScene* top = topBaseScene();
    return top && top->getPushed();
}

// Searches from the bottom and skips entries that are no `BaseScene`, though they still count in
// the index.
int SceneManager::scenePushedDeep(int sceneId) const {
    const auto& stack = director().sceneStack();
    for (size_t i = 0; i < stack.size(); ++i) {
        const auto* scene = dynamic_cast<const BaseScene*>(stack[i].get());
        if (scene && scene->getSceneID() == sceneId) return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::popToScene(int sceneId) {
    const int deep = scenePushedDeep(sceneId);
    // An index becomes a depth by adding one: a scene found at index 2 leaves three scenes on the
    // stack.
    director().popToDepth(deep == -1 ? 1 : static_cast<size_t>(deep) + 1);
}

bool SceneManager::isSceneTopped(int sceneId) const {
    return !mPushedScenes.empty() && topScene() == sceneId;
}

// -1 stands for an id with no argument set, so a stored -1 looks the same to the caller.
int SceneManager::getSceneChangedArg(int sceneId) const {
    const auto found = mSceneChangedArgs.find(sceneId);
    return found == mSceneChangedArgs.end() ? -1 : found->second;
}

void SceneManager::openActivityHall(int activityId) {
    // Set before the scene change, so the hall can read it when built. It stays set even if
    // `runScene` returns false.
    setActivityId(activityId);
    runScene(id::kActivity, true);
}

void SceneManager::runMenuByEvent(engine::Node* node) {
    if (node) runMenuById(node->tag());
}

void SceneManager::runMenuById(int menuId) {
    engine::logInfo("SceneManager::runMenuByEvent Id: {}", menuId);
    runMenu(menuId);
}

// The first match wins: same-number scenes, then mapped scenes, then posts, then the switch. An id
// added to an earlier table therefore hides its later handling. The click sounds whatever the id
// leads to.
void SceneManager::runMenu(int menuId) {
    AudioManager::sharedAudioManager().buttonEffect();
    engine::logInfo("runMenu Id: {}", menuId);

    if (std::ranges::find(kSameSceneMenus, menuId) != std::end(kSameSceneMenus)) {
        runScene(menuId, true);
        return;
    }
    for (const auto& [known, sceneId] : kMenuScenes) {
        if (known == menuId) return void(runScene(sceneId, true));
    }
    for (const auto& [known, name] : kMenuPosts) {
        if (known == menuId) return engine::post(name);
    }
    switch (menuId) {
        case menu::kExit:
            if (mHooks.exitGame) mHooks.exitGame();
            return;
        case id::kBeauty:
            // Without the hook the function counts as closed and the player gets the alert.
            if (mHooks.isFuncOpened && mHooks.isFuncOpened(kBeautyFunction)) {
                runScene(id::kBeauty, true);
            } else {
                engine::alert(kFunctionClosed, "");
            }
            return;
        // Needs its own case, or the id would fall through to the script.
        case menu::kNothing:
            return;
        case menu::kLoginPrize:
            // Handled as the hall's own menu, whose click and log come again.
            AudioManager::sharedAudioManager().buttonEffect();
            engine::logInfo("runMenu Id: {}", id::kActivity);
            openActivityHall(kLoginPrizeActivity);
            return;
        case menu::kRobMaterial:
            if (mHooks.openLayer) mHooks.openLayer("RobMaterialListLayer", kRobMaterialZ);
            return;
        default:
            LuaFunc::menuEvent(static_cast<uint32_t>(menuId));
            return;
    }
}

// Null covers both an empty stack and a top of another class, so callers test the result before
// using it.
BaseScene* topBaseScene() {
    const auto& stack = director().sceneStack();
    return stack.empty() ? nullptr : dynamic_cast<BaseScene*>(stack.back().get());
}

#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Notifications.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class BaseScene;

/// The numbers by which every screen is opened.
namespace scene_id {
inline constexpr int kLauncher = -2;
inline constexpr int kHomeAlias = -1;  ///< opens the home scene
inline constexpr int kLogin = 1;
inline constexpr int kCreateRole = 2;
inline constexpr int kHome = 10;
inline constexpr int kTech = 12;
inline constexpr int kYouLi = 30;
inline constexpr int kWorkFirst = 31;  ///< 31 to 33 open the work scene on its first to third tab
inline constexpr int kWork = 33;
inline constexpr int kPaoshang = 50;
inline constexpr int kPaoshangAlt = 51;
inline constexpr int kBiao = 52;
inline constexpr int kMap = 60;
inline constexpr int kMapAlt = 61;
inline constexpr int kFight = 63;
inline constexpr int kMapSection = 64;
inline constexpr int kElite = 65;
inline constexpr int kWild = 68;
inline constexpr int kWorldMap = 69;
inline constexpr int kRole = 70;
inline constexpr int kBeauty = 74;
inline constexpr int kStrengthenAlt = 80;
inline constexpr int kStrengthen = 81;
inline constexpr int kEnchase = 82;
inline constexpr int kUpgradeStar = 83;
inline constexpr int kComposeDiamond = 84;
inline constexpr int kItem = 85;
inline constexpr int kArena = 90;
inline constexpr int kNoScene = 100;  ///< builds nothing and runs no script
inline constexpr int kSkill = 136;
inline constexpr int kStore = 138;
inline constexpr int kSecret = 139;
inline constexpr int kPackage = 140;
inline constexpr int kActivity = 150;
inline constexpr int kYaoQianShu = 151;
inline constexpr int kAllianceReported = 201;  ///< what the alliance scene reports; as a request it builds nothing
inline constexpr int kAlliance = 202;
inline constexpr int kCountry = 210;  ///< also the country scene's assistant page
/// The country scene's pages, by the ids of its menu bar's items.
inline constexpr int kCountryAssistant = 211;
inline constexpr int kCountryGoal = 212;
inline constexpr int kCountryBuild = 213;
inline constexpr int kCountryKing = 214;
inline constexpr int kPaoding = 232;
inline constexpr int kFirstRecharge = 233;
inline constexpr int kTransition = -100;  ///< the loading scene
}  // namespace scene_id

/// Turns scene ids into scenes and menu ids into scene changes, notifications and script calls. Scenes are pushed
/// (ids 70, 81 to 84, 138 to 140) or replace the running one; a scene already on the stack is popped back to; a change
/// with a transition goes through the loading scene. Main thread only.
///
/// The scenes belong to the features above this layer, which register them with the screen registry at start-up. An id
/// that no feature has registered is an id without a native scene: the script fallback runs in its place.
class SceneManager {
public:
    /// Names posted by the menus, without payload.
    static constexpr std::string_view kRunSceneEvent = "RUNSCENEEVENT";
    static constexpr std::string_view kRunSceneByScript = "runSceneByScript";
    static constexpr int kNoPushPreScene = 999999;

    static SceneManager& sharedSceneManager();
    void init();
    /// Called when a sign-in completes; the manager has nothing to do then.
    void loginCallback() {}

    /// What the menus need of the layers above: ending the game, whether a function is open for the player, and
    /// putting a screen on the running scene.
    struct Hooks {
        std::function<void()> exitGame;
        std::function<bool(int functionId)> isFuncOpened;
        /// Opens the screen class `className` on the running scene at `zOrder`.
        std::function<void(std::string_view className, int zOrder)> openLayer;
    };
    void setHooks(Hooks hooks) { mHooks = std::move(hooks); }

    static bool isSceneNeedPush(int id);

    /// Whether the change happened: false when the same scene was asked for again or no scene could be built.
    bool runScene(int id, bool transition) { return runScene(id, transition, isSceneNeedPush(id)); }
    bool pushScene(int id, bool transition) { return runScene(id, transition, true); }
    bool runScene(int id, bool transition, bool push);
    /// Runs a scene that the caller built (a fight from its loading scene), tagged `tag`.
    void runScene(BaseScene* scene, int tag, bool push);
    /// Clears the whole scene stack, then runs `id` as its only scene: for leaving an account, whose scenes must not
    /// stay below the next one.
    bool resetToScene(int id, bool transition);

    void popTopScene();
    /// The scene id of the top of the director's stack, or `BaseScene::kNoSceneId` when it has none.
    int topScene() const;
    bool isRunningScenePushed() const;
    /// The place (from the bottom, 0 first) of the first scene on the director's stack with scene id `id`, or -1.
    int scenePushedDeep(int id) const;
    /// Keeps the stack up to and including the first scene with `id`; without one, pops to the root.
    void popToScene(int id);
    bool isSceneTopped(int id) const;

    void runMenu(int menuId);
    /// Runs the menu whose id is the pressed item's tag, as the "RUNSCENEEVENT" notification does with the id it
    /// carries.
    void runMenuByEvent(engine::Node* node);

    /// Picks the music and builds the scene of `id` (the scene table); null when there is none, after the script
    /// fallback.
    engine::Ref<BaseScene> getSceneWithSceneID(int id);

    int getSceneChangedArg(int id) const;
    void setSceneChangedArg(int id, int value) { mSceneChangedArgs[id] = value; }

    /// The one road into the activity hall (scene 150): it opens on `activityId` (0: none), through the loading
    /// scene.
    void openActivityHall(int activityId);
    /// Opens it on the activity set before.
    void openActivityHall() { openActivityHall(mActivityId); }

    int getActivityId() const { return mActivityId; }
    void setActivityId(int id) { mActivityId = id; }
    int getPaodingId() const { return mPaodingId; }
    void setPaodingId(int id) { mPaodingId = id; }
    int getAllianceId() const { return mAllianceId; }
    void setAllianceId(int id) { mAllianceId = id; }
    bool getPushed() const { return mPushed; }
    void setPushed(bool pushed) { mPushed = pushed; }
    const std::vector<int>& getPushedScenes() const { return mPushedScenes; }
    void setPushedScenes(std::vector<int> scenes) { mPushedScenes = std::move(scenes); }
    uint8_t getDeep() const { return mDeep; }
    void setDeep(uint8_t deep) { mDeep = deep; }
    int getCurrentScene() const { return mCurrentScene; }
    int getPushPreScene() const { return mPushPreScene; }
    void setPushPreScene(int id) { mPushPreScene = id; }

private:
    void runMenuById(int menuId);
    void playMusicFor(int id);
    void scriptFallback();
    void place(BaseScene* scene, int tag, bool push);

    Hooks mHooks;
    engine::Observers mObservers;
    std::map<int, int> mSceneChangedArgs;
    int mActivityId = 0;
    int mPaodingId = 1;
    int mAllianceId = 0;
    bool mPushed = false;
    std::vector<int> mPushedScenes;
    uint8_t mDeep = 0;
    int mCurrentScene = -1;
    int mPushPreScene = kNoPushPreScene;
};

/// The scene at the top of the director's stack, which is the running one from the next frame on; null when the
/// stack is empty or its top is no `BaseScene`.
BaseScene* topBaseScene();

/*
 * Drives the shared scene manager of a headless game and compares the director's stack, the
 * running scene, the music and the script's calls with what is expected. The tests register fake
 * scenes that report chosen ids, ask for an id or a menu, then step the app, because a request
 * changes the stack at once while the running scene follows on a step. The second group follows a
 * loading scene to its target, in places with the thread starter and data loader replaced, so that
 * order and failure are under the test's control.
 */
#include <cerrno>
#include <thread>

#include "app/GameManager.h"
#include "engine/alert/Alert.h"
#include "engine/audio/Audio.h"
#include "engine/render/TextureCache.h"
#include "net/ThreadManager.h"
#include "services/config/GameConfig.h"
#include "tests/app/Shell.h"
#include "views/components/EnterHelper.h"
#include "views/components/LoadingLayer.h"
#include "views/components/TransitionScene.h"

namespace shell {
namespace {

namespace id = scene_id;

using SceneRules = Shell;

// Walks one stack through three kinds of change: role is pushed over home, tech takes the top
// place from package, and home, found lower down, is returned to. A change gives true, and a
// request for the scene already shown gives false.
TEST_F(SceneRules, PushesReplacesAndPopsBackToAScene) {
    scenes({id::kHome, id::kRole, id::kPackage, id::kTech});
    EXPECT_TRUE(manager.runScene(id::kHomeAlias, false));  // -1 is home
    app.step();
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome}));
    EXPECT_FALSE(manager.runScene(id::kHome, false));  // the same scene again

    EXPECT_TRUE(manager.runScene(id::kRole, false));  // pushed
    app.step();
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome, id::kRole}));
    EXPECT_TRUE(manager.isRunningScenePushed());
    EXPECT_EQ(engine::director().sceneStack().back()->tag(), id::kRole);
    EXPECT_FALSE(manager.runScene(id::kRole, false));

    EXPECT_TRUE(manager.runScene(id::kPackage, false));
    app.step();
    // With home, role and package stacked, role is one place from either end, so 1 fits a count
    // from the bottom or the top. -1 stands for a scene that is not on the stack.
    EXPECT_EQ(manager.scenePushedDeep(id::kRole), 1);
    EXPECT_EQ(manager.scenePushedDeep(id::kTech), -1);

    EXPECT_TRUE(manager.runScene(id::kTech, false));  // replaces the package scene
    app.step();
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome, id::kRole, id::kTech}));

    EXPECT_TRUE(manager.runScene(id::kHome, false));  // on the stack: popped back to, not built
    app.step();
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome}));
    EXPECT_EQ(runningId(), id::kHome);
}

TEST_F(SceneRules, SeveralChangesInOneFrameShowOnlyTheLast) {
    scenes({id::kHome, id::kTech, id::kSkill});
    manager.runScene(id::kHome, false);
    manager.runScene(id::kTech, false);
    manager.runScene(id::kSkill, false);
    // Read before any step, which shows that the stack follows a request at once: home gave way to
    // tech, and tech to skill. The running scene is settled by the step below.
    EXPECT_EQ(stack(), (std::vector<int>{id::kSkill}));
    app.step();
    EXPECT_EQ(runningId(), id::kSkill);

    // Home asked for in the frame that pushed a scene over it goes back to it: the last change wins.
    scenes({id::kRole});
    manager.runScene(id::kHome, false);
    app.step();
    EXPECT_TRUE(manager.runScene(id::kRole, false));
    // True, although home is still the running scene until the next step: the request is measured
    // against role, which was just pushed, and not against what is on stage.
    EXPECT_TRUE(manager.runScene(id::kHome, false));
    app.step();
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome}));
    EXPECT_EQ(runningId(), id::kHome);
}

// A repeated request is told by the id that the scene reports, not by the id it was asked for, so
// a scene registered under one id and reporting another does not count as already shown.
TEST_F(SceneRules, ScenesThatReportAnotherIdAreBuiltAgain) {
    // The alliance scene reports 201; the work scene reports 33 whichever tab it was asked for.
    int built = 0;
    screens().scene(id::kAlliance, [&built] {
        ++built;
        return engine::Ref<BaseScene>(engine::make<FakeScene>(id::kAllianceReported));
    });
    for (int work : {31, 32, 33})
        screens().scene(work, [] { return engine::Ref<BaseScene>(engine::make<FakeScene>(id::kWork)); });
    manager.runScene(id::kAlliance, false);
    manager.runScene(id::kAlliance, false);
    EXPECT_EQ(built, 2);

    manager.runScene(32, false);
    EXPECT_EQ(EnterHelper::getArgForNodeName("WorkScene"), 2);
    // Refused, because the scene built for 32 reports 33, the very id asked for. 31 differs from
    // 33, so the next request builds the scene again and leaves 1 as its tab (31 - 30).
    EXPECT_FALSE(manager.runScene(id::kWork, false));
    EXPECT_TRUE(manager.runScene(31, false));
    EXPECT_EQ(EnterHelper::getArgForNodeName("WorkScene"), 1);
}

// Such a request reaches the script side in two ways, both checked: a notification whose value
// lands in byScript, and a call of the Lua function menuEvent, whose argument lastScriptCall reads
// back.
TEST_F(SceneRules, AnIdWithoutASceneRunsTheScriptAndChangesNothing) {
    scenes({id::kHome});
    manager.runScene(id::kHome, false);
    app.step();
    EXPECT_FALSE(manager.runScene(id::kWorldMap, false));    // no world map in this build
    EXPECT_EQ(byScript, (std::vector<int>{id::kWorldMap}));  // the manager's current scene, 69 once asked for
    EXPECT_EQ(lastScriptCall(), id::kWorldMap);
    EXPECT_FALSE(manager.runScene(id::kNoScene, false));  // 100 builds nothing and runs no script
    EXPECT_EQ(scriptCalls(), 1);
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome}));
}

TEST_F(SceneRules, TheScriptIsHandedIdsAsUnsignedNumbers) {
    scenes({id::kHome});
    manager.runScene(id::kHome, false);
    app.step();
    EXPECT_FALSE(manager.runScene(11, false));  // the script's own screen, before any world map
    EXPECT_EQ(byScript, (std::vector<int>{-1}));
    // Read as a double and not through lastScriptCall, whose cast to int cannot hold the number.
    // As 32 unsigned bits -1 is 4294967296 - 1 = 4294967295, and the -7 below is 4294967296 - 7 =
    // 4294967289.
    EXPECT_EQ(engine::luaHost().callNumber("lastMenu"), 4294967295.0);
    manager.runMenu(-7);
    EXPECT_EQ(engine::luaHost().callNumber("lastMenu"), 4294967289.0);
}

TEST_F(SceneRules, MenusOpenScenesPostOrAskTheScript) {
    scenes({id::kHome, id::kArena, id::kActivity});
    manager.runScene(id::kHome, false);
    app.step();
    std::vector<std::string> posted;
    const std::pair<int, const char*> posts[] = {{135, "MENU_ID_SETTING"},
                                                 {172, "MENU_ID_MISSION_DAY"},
                                                 {201, "MENU_ID_ALLIANCE"},
                                                 {210, "COUNTRY"},
                                                 {240, "DAZUO"},
                                                 {241, "RECHARGE"}};
    for (const auto& [menu, name] : posts) observers.add(name, [&posted, name] { posted.push_back(name); });

    manager.runMenu(91);  // the arena, through the loading scene
    // No step lies between: the loading scene tops the stack as soon as the menu returns, while
    // the arena needs the frames that follow.
    EXPECT_EQ(engine::director().sceneStack().back()->tag(), id::kTransition);
    app.step(10);
    EXPECT_EQ(stack(), (std::vector<int>{id::kArena}));

    manager.runMenu(180);
    EXPECT_EQ(manager.getActivityId(), 109);
    app.step(5);
    EXPECT_EQ(stack(), (std::vector<int>{id::kActivity}));

    for (const auto& [menu, name] : posts) manager.runMenu(menu);
    EXPECT_EQ(posted, (std::vector<std::string>{"MENU_ID_SETTING", "MENU_ID_MISSION_DAY", "MENU_ID_ALLIANCE", "COUNTRY",
                                                "DAZUO", "RECHARGE"}));
    EXPECT_EQ(scriptCalls(), 0);
    manager.runMenu(999);
    EXPECT_EQ(lastScriptCall(), 999);
}

TEST_F(SceneRules, EachSceneIdPicksItsMusicBeforeItIsBuilt) {
    scenes({id::kHome, id::kFight, id::kBeauty});
    AudioManager& audio = AudioManager::sharedAudioManager();
    struct Case {
        int scene;
        bool transition;
        const char* track;
        bool playing;
    };
    // The rows are one sequence and their order matters, as each starts from the music the row
    // before left. Fight changes the track to war1, beauty silences it but keeps it as the current
    // track, and home behind a loading scene touches neither, so war1 is still named and silent
    // there.
    const Case cases[] = {
        {id::kHome, false, "music/backgroud/happybg1.wav", true},
        {id::kFight, false, "music/backgroud/war1.wav", true},    // paused, the fight track, resumed
        {id::kBeauty, false, "music/backgroud/war1.wav", false},  // paused for the beauty screen's own
        {id::kHome, true, "music/backgroud/war1.wav", false},     // the loading scene leaves it as it is
        {id::kNoScene, false, "music/backgroud/happybg1.wav", true},
        {id::kBeauty, false, "music/backgroud/happybg1.wav", false},
        {id::kAllianceReported, false, "music/backgroud/happybg1.wav", true},
    };
    for (const Case& c : cases) {
        manager.runScene(c.scene, c.transition);
        EXPECT_EQ(audio.getCurrentAudio(), c.track) << c.scene;
        EXPECT_EQ(engine::audio().isMusicPlaying(), c.playing) << c.scene;
        app.step();
    }
    EXPECT_EQ(scriptCalls(), 0);  // 100 and 201 build nothing and ask no script
}

TEST_F(SceneRules, MenusClickThenActThroughTheirHooks) {
    scenes({id::kHome, id::kBeauty, id::kActivity});
    manager.runScene(id::kHome, false);
    app.step();
    int exits = 0;
    bool beautyOpen = false;
    std::vector<std::pair<std::string, int>> layers;
    // These hooks hold references to this test's locals, while the manager outlives the test, so
    // empty hooks must replace them at the end. beautyOpen is read when the hook is called, so
    // setting it later opens menu 74.
    manager.setHooks({.exitGame = [&exits] { ++exits; },
                      .isFuncOpened = [&beautyOpen](int function) { return function == 74 && beautyOpen; },
                      .openLayer = [&layers](std::string_view name, int z) { layers.emplace_back(name, z); }});
    engine::audio().noteEffects(true);
    engine::audio().clearNotedEffects();

    manager.runMenu(74);  // closed: the engine's box, and no change
    ASSERT_FALSE(engine::askedAlerts().empty());
    EXPECT_EQ(engine::askedAlerts().back(), (engine::AlertRequest{" 功能尚未开启  ", ""}));
    app.step(5);
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome}));
    beautyOpen = true;
    manager.runMenu(74);
    app.step(10);
    EXPECT_EQ(stack(), (std::vector<int>{id::kBeauty}));

    manager.runMenu(4);
    manager.runMenu(235);
    manager.runMenu(133);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(layers, (std::vector<std::pair<std::string, int>>{{"RobMaterialListLayer", 10}}));
    EXPECT_EQ(scriptCalls(), 0);
    // Menu 74 twice, then 4, 235 and 133 make five. The refused 74 is among them, so a closed menu
    // clicks as well.
    EXPECT_EQ(engine::audio().notedEffects().size(), 5u);  // one click a menu

    manager.runMenu(180);  // handled again as the hall's own menu, with its own click
    EXPECT_EQ(engine::audio().notedEffects().size(), 7u);

    // A menu item's tag is its menu id: the item runs it at once, and the menus' notification carries it.
    const auto item = engine::make<engine::Node>();
    item->setTag(135);
    int settings = 0;
    int events = 0;
    observers.add("MENU_ID_SETTING", [&settings] { ++settings; });
    observers.add(SceneManager::kRunSceneEvent, [&events] { ++events; });
    manager.runMenuByEvent(item.get());
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(events, 0);
    // The manager listens for this name itself and runs the menu during the post, so settings
    // reaches 2 without a step.
    engine::post(SceneManager::kRunSceneEvent, 135);
    EXPECT_EQ(settings, 2);
    engine::audio().noteEffects(false);
    manager.setHooks({});
}

// A row gives a menu id, the scene it leads to and whether that scene is pushed. The loading scene
// is examined right after the menu, before any frame, so the targets need no registered scenes.
TEST_F(SceneRules, EachMenuGoesThroughTheLoadingSceneToItsScene) {
    // A request for the scene already shown is refused, so the starting scene must be none of the
    // targets below.
    constexpr int kElsewhere = 7777;  // a scene no menu opens
    scenes({kElsewhere});
    struct Case {
        int menu;
        int scene;
        bool pushed;
    };
    const Case cases[] = {{0, 10, false},    {3, 50, false},    {50, 51, false},   {51, 51, false},  {70, 70, true},
                          {71, 70, true},    {80, 81, true},    {81, 81, true},    {82, 82, true},   {83, 83, true},
                          {84, 84, true},    {91, 90, false},   {92, 90, false},   {138, 138, true}, {139, 139, true},
                          {140, 140, true},  {-2, -2, false},   {12, 12, false},   {32, 32, false},  {64, 64, false},
                          {100, 100, false}, {202, 202, false}, {232, 232, false}, {741, 741, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        // Clears what the row before left; otherwise pushed loading scenes would pile up and spoil
        // the stack size checked below.
        manager.resetToScene(kElsewhere, false);
        app.step();
        manager.runMenu(c.menu);
        const auto* loading = dynamic_cast<const TransitionScene*>(engine::director().sceneStack().back().get());
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->tag(), id::kTransition);
        EXPECT_EQ(loading->getTargetSceneId(), c.scene);
        EXPECT_EQ(loading->getPushed(), c.pushed);
        EXPECT_EQ(engine::director().sceneStack().size(), c.pushed ? 2u : 1u);
    }
    EXPECT_EQ(scriptCalls(), 0);
}

using Transitions = Shell;

// The loading scene stands in the place its target will take. For a pushed scene that place is
// above home, so home has to survive both the push and the replacement that follows.
TEST_F(Transitions, APushedTargetReplacesTheLoadingSceneOnTheStack) {
    scenes({id::kHome, id::kPackage});
    manager.runScene(id::kHome, false);
    app.step();
    manager.runScene(id::kPackage, true);
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome, id::kTransition}));
    app.step(10);
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome, id::kPackage}));
}

TEST_F(Transitions, AnEmptyListChangesSceneOnTheFrameItLoads) {
    scenes({id::kHome, id::kTech});
    manager.runScene(id::kHome, false);
    app.step();
    manager.runScene(id::kTech, true);
    app.step();  // the loading scene comes on stage
    EXPECT_EQ(runningId(), id::kTransition);
    app.step();  // it loads: nothing to load, so the target is given at once
    EXPECT_EQ(stack(), (std::vector<int>{id::kTech}));
    EXPECT_EQ(runningId(), id::kTech);
}

TEST_F(Transitions, HomeReplacesTheLoadingSceneOnTheFrameItLoads) {
    scenes({id::kHome, id::kTech});
    manager.runScene(id::kTech, false);
    app.step();
    manager.runScene(id::kHome, true);
    app.step();
    EXPECT_EQ(runningId(), id::kTransition);
    app.step();
    EXPECT_EQ(runningId(), id::kHome);
}

// A menu, a picture or a thread that fails never leaves the player on the loading scene.
TEST_F(Transitions, AMenuWithoutASceneRunsTheScriptThenGoesHome) {
    // Home is registered because the load falls back to it; tech, the scene that the player left,
    // is not returned to.
    scenes({id::kHome, id::kTech});
    manager.runScene(id::kTech, false);
    app.step();
    manager.runMenu(11);  // the script's own screen
    app.step(5);
    EXPECT_EQ(byScript.size(), 1u);
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome}));
}

// Data counts as done at once; the map's picture loads on its own, and only its end starts the loading thread.
TEST_F(Transitions, TheMapsDataWaitsForItsPicture) {
    scenes({id::kHome, id::kMap});
    manager.runScene(id::kHome, false);
    app.step();
    ThreadManager& threads = ThreadManager::sharedThreadManager();
    // A stale list on purpose: the starter below checks that the transition has put the map's own
    // list in its place before the thread starts.
    threads.setPreloadList({{"btn", "plist"}});  // the launcher's, long loaded
    std::vector<std::string> groups;
    threads.setDataGroupLoader([&groups](const std::string& name) { groups.push_back(name); });
    int started = 0;
    // Takes the place of starting a real thread. It runs the work on the calling thread, so the
    // work is finished before the starter returns, and gives 0 for a thread that started. The
    // checks inside hold at that moment, when the picture must already be cached.
    threads.setThreadStarter([&started, &threads](std::thread&, const std::function<void()>& work) {
        ++started;
        EXPECT_NE(engine::textureCache().textureForKey(engine::fileUtils().fullPathForFilename("scene/map.jpg")),
                  nullptr);
        EXPECT_EQ(threads.getPreloadList(), TransitionScene::preloadListFor(id::kMap));
        work();
        return 0;
    });
    manager.runScene(id::kMap, true);
    app.step(2);  // on stage, then loading: the picture is still on its way
    EXPECT_EQ(runningId(), id::kTransition);
    EXPECT_EQ(started, 0);
    app.step(10);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(groups, (std::vector<std::string>{"db_map"}));
    EXPECT_EQ(stack(), (std::vector<int>{id::kMap}));
}

// The launcher's sheets may still be loading when the first transition starts: their end is not the transition's.
TEST_F(Transitions, TheEndOfAnotherListDoesNotEndTheLoad) {
    scenes({id::kHome, id::kPackage});
    manager.runScene(id::kHome, false);
    app.step();
    int loadOver = 0;
    observers.add(kResourceLoadOver, [&loadOver] { ++loadOver; });
    ThreadManager& threads = ThreadManager::sharedThreadManager();
    threads.setPreloadList({{"btn", "plist"}});
    ASSERT_EQ(threads.loadingThreadStart(), 0);
    const unsigned launcherRun = threads.getLoadingRun();
    app.step(2);
    EXPECT_EQ(loadOver, 0);

    std::vector<std::function<void()>> held;  // the transition's thread, made but not yet run
    // Reports success but keeps the work unrun, which holds the transition in the middle of its
    // load. The work is moved into the list because it has to outlive this call.
    threads.setThreadStarter([&held](std::thread&, std::function<void()> work) {
        held.push_back(std::move(work));
        return 0;
    });
    manager.runScene(id::kPackage, true);
    // The thread is asked for some frames on. The loop stops at the first frame that asks, and the
    // limit of 20 turns a load that gets stuck into a failed assertion instead of a hang.
    for (int frame = 0; frame < 20 && held.empty(); ++frame) app.step();
    ASSERT_EQ(held.size(), 1u);
    // The run number tells the two loads apart: this end carries the launcher's number and not the
    // transition's, so it must not be counted.
    engine::post(kThreadAddPlistOver, launcherRun);  // the earlier list's end, late
    EXPECT_EQ(loadOver, 0);
    held.front()();
    held.clear();
    app.step(3);
    EXPECT_EQ(loadOver, 1);
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome, id::kPackage}));
}

TEST_F(Transitions, APictureThatFailsCountsAsDone) {
    scenes({id::kHome, id::kPackage});
    manager.runScene(id::kHome, false);
    app.step();
    // A broken bag sheet, found before the pack's own.
    test::writeFile("ui_scene/package.plist", "<plist><dict><key>frames</key>");
    // The scratch directory goes to the front because the first path that has a file wins, so the
    // broken sheet hides the pack's sheet of the same name.
    std::vector<std::string> paths = engine::fileUtils().searchPaths();
    paths.insert(paths.begin(), test::scratchDir().string());
    engine::fileUtils().setSearchPaths(paths);
    manager.runScene(id::kPackage, true);
    std::vector<std::string> groups;
    // Set in time although the scene has been asked for already: the loading is done in the frames
    // stepped below.
    ThreadManager::sharedThreadManager().setDataGroupLoader(
        [&groups](const std::string& name) { groups.push_back(name); });
    app.step(10);
    EXPECT_TRUE(test::complained("ui_scene/package"));
    EXPECT_EQ(groups, (std::vector<std::string>{"db_prop"}));
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome, id::kPackage}));
}

TEST_F(Transitions, WithoutALoadingThreadTheMainThreadLoads) {
    scenes({id::kHome, id::kPackage});
    manager.runScene(id::kHome, false);
    app.step();
    ThreadManager& threads = ThreadManager::sharedThreadManager();
    // EAGAIN is what thread creation gives when resources run out. This starter drops the work it
    // is handed, so a group in the list shows that the thread manager did the loading itself.
    threads.setThreadStarter([](std::thread&, const std::function<void()>&) { return EAGAIN; });
    std::vector<std::string> groups;
    threads.setDataGroupLoader([&groups](const std::string& name) { groups.push_back(name); });
    manager.runScene(id::kPackage, true);
    app.step(10);
    EXPECT_EQ(groups, (std::vector<std::string>{"db_prop"}));
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome, id::kPackage}));
}

TEST_F(Transitions, TheLoadingSceneShowsOneOverlayOfItsOwnUnderEverything) {
    const auto loading = TransitionScene::create();
    std::vector<const engine::Node*> overlays;
    for (const auto& child : loading->children())
        if (dynamic_cast<const LoadingLayer*>(child.get())) overlays.push_back(child.get());
    ASSERT_EQ(overlays.size(), 1u);
    // Untagged, so that a request sent while the next scene loads still raises the game manager's own.
    EXPECT_EQ(overlays[0]->tag(), engine::Node::kNoTag);
    EXPECT_EQ(overlays[0]->zOrder(), 0);
}

TEST_F(Transitions, AFightLoadingSceneCarriesItsTypeAndRunsTheFight) {
    scenes({id::kHome});
    manager.runScene(id::kHome, false);
    app.step();
    uint32_t asked = 0;
    TransitionScene::setFightHooks({.loadList = [] { return PreloadList{}; },
                                    .createScene =
                                        [&asked](uint32_t fightId) {
                                            asked = fightId;
                                            return engine::Ref<BaseScene>(engine::make<FakeScene>(id::kFight));
                                        }});
    const auto loading = TransitionScene::create(77, 5);
    EXPECT_EQ(loading->tag(), 5);
    // Pushed on the director directly, not through the manager; the fight still takes the loading
    // scene's place and home stays below.
    engine::director().pushScene(loading);
    app.step(5);
    EXPECT_EQ(asked, 77u);
    EXPECT_EQ(stack(), (std::vector<int>{id::kHome, id::kFight}));
    // createScene refers to the local asked, and the hooks are static, so they must go before the
    // test returns.
    TransitionScene::setFightHooks({});
}

TEST_F(Transitions, ReloginLeavesOnlyTheLoginScene) {
    scenes({id::kHome, id::kRole, id::kPackage, id::kLogin});
    GameManager::setHooks({});
    manager.runScene(id::kHome, false);
    manager.runScene(id::kRole, false);
    manager.runScene(id::kPackage, false);
    app.step();
    GameConfig::sharedGameConfig().setLogined(true);
    GameConfig::sharedGameConfig().setCookieKey("k=secret");
    // The result is not needed: the call is there so that the shared manager exists before RELOGIN
    // is posted.
    GameManager::sharedGameManager();
    engine::post("RELOGIN");
    app.step(5);
    EXPECT_EQ(stack(), (std::vector<int>{id::kLogin}));
    EXPECT_FALSE(GameConfig::sharedGameConfig().getLogined());
    EXPECT_EQ(GameConfig::sharedGameConfig().getCookieKey(), "");
}

}  // namespace
}  // namespace shell

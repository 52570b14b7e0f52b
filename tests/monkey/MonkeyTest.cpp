// Random play: the whole game against a stand-in server that refuses, drops and holds back requests and pushes
// messages of extreme values, played by seeded random taps, drags, Back presses, typing, pauses and clock jumps.
// It finds its targets in what shows and what is registered, so new screens take part without a change here.
//
// A run fails on an endless request loop or a screen that Back and close taps can't lead home from; a crash or a
// leak ends the process under the sanitizers. `./check monkey SEED` plays one seed again.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "devserver/state/World.h"
#include "engine/base/Random.h"
#include "engine/editbox/EditBox.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TileMap.h"
#include "net/ClientSocket.h"
#include "services/core/Clock.h"
#include "tests/devserver/Injector.h"
#include "tests/driver/Driver.h"
#include "tests/monkey/WayOut.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/LoadingLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/Screen.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/BeginLayer.h"
#include "views/map/TiledLayer.h"
#include "views/menu/MenuIconNode.h"
#include "views/menu/MenuNode.h"

namespace {

using test::monkey::middleOf;
using test::monkey::pressable;
using test::monkey::wordsOf;

/// Actions a seed plays, short for CI and long for a deeper search (48 long seeds play over 500,000 actions);
/// `YAV_MONKEY_ACTIONS` sets another count.
constexpr int kShortActions = 300;
constexpr int kLongActions = 10'500;
/// One frame in this many is drawn, unless `YAV_MONKEY_DRAW_EVERY` sets another: what the frames do is what the play
/// is after, and drawing is most of a frame's cost (four fifths of the play's at one frame in eight). One in twenty
/// draws once a second of play, so that every screen that shows for a second is drawn; what is drawn leaves a seed's
/// course as it is.
constexpr int kDrawEvery = 20;
/// A request number sent more than this often within `kLoopWindow` seconds of play, with no player action between,
/// is a loop.
constexpr size_t kLoopBound = 12;
constexpr double kLoopWindow = 10;
/// Back presses and close taps within which every screen leads home once the server behaves.
constexpr int kWayHomeBound = 60;
/// The last actions of the play a failure's message retells, each with the scene and the screens that showed after it.
constexpr size_t kTrailLength = 24;
/// The accounts a run plays: the veteran has every function open and leads the veterans' alliance; the loner is a
/// veteran who has left it; the newcomer begins at the login screen.
constexpr char kVeteran[] = "veteran1";
constexpr char kLoner[] = "veteran2";
constexpr char kNewcomer[] = "newcomer";
constexpr char kWaiting[] = "请稍候……";
/// The alliance of made-up players that the veterans' alliance is at war with.
constexpr uint32_t kEnemyAlliance = 2;

/// The registered screens that no road of the game leads to, with the reason; the report names them beside the
/// screens reached, and any other registered screen that no seed reached is unexplained.
/// Openers that no button calls: they fill a part of a screen that opens them itself, and opened over a whole scene
/// they would cover its way out.
constexpr std::string_view kFillsOnly[] = {
    "workHall",  // the work hub's third tab
};

/// Popups that take every touch at their own priority, with no blocker counted among the modal screens: while one
/// shows, the scene under it is no more to be pressed than under a modal screen.
constexpr std::string_view kTakesEveryTouch[] = {
    "AssistantLayer", "GoalLayer", "PrizeLayer", "PracticeLayer", "PropItemInfoNode", "RoleInformationLayer",
};

constexpr std::pair<std::string_view, std::string_view> kNoRoad[] = {
    {"GameExitTipLayer", "nothing in the game opens it: leaving is asked by the message box"},
    {"ActivityLoginTopCell", "nothing creates it: the login prizes' first row fills a header group of its own"},
    {"TestT", "a layout class that nothing creates"},
    {"PassportChooseLayer", "nothing opens it: the platform signs in by itself"},
    {"PassportLoginLayer", "only the passport chooser opens it"},
    {"PassportRegLayer", "only the passport chooser opens it"},
    {"IntroLayer", "nothing in the game opens it"},
    {"StoryLayer", "nothing in the game opens it"},
    {"StoryStepNode", "only the story screen builds it"},
    {"SocialShareLayer", "nothing in the game opens it"},
    {"JustFightLayer", "nothing in the game opens it"},
    {"JustFightSprite", "only the single fight screen builds it"},
    {"GuanZhiNode", "nothing in the game builds it"},
    {"SkillBoxLayer", "no code and no layout of the pack builds it"},
    {"EnemyNode", "no code and no layout of the pack builds it: the enemy list shows friend rows"},
    {"RobMaterialLayer", "nothing in the game opens it: the material list leads to the targets' list"},
    {"CatchHelperLayer", "nothing in the game opens it"},
    {"CatchBeatyNode", "only the catch helper's panel builds it"},
    {"RobMaterialCell", "only the table variant of the rob dialog builds it, which nothing opens"},
    {"WorkReleaseBeatyLayer", "nothing in the game opens it"},
    {"WorkBaoHuOrNotLayer", "nothing in the game opens it"},
    {"WorkMySelfBeatyInfoNode", "nothing in the game builds it"},
    {"WorldLayer",
     "only scene 69 shows it, opened by menu 69, which no town object, menu, function, mission or "
     "announcement of the pack names"},
};

/// One step of an errand: what the player taps next, once it shows.
struct Step {
    enum class Kind {
        kWord,      ///< the shown text `what`
        kMember,    ///< the node a layout bound to the member `what`
        kPicture,   ///< the button drawn as the picture `what`
        kRingIcon,  ///< home's ring icon of the function `what`, the ring unfolded first
        kStrip,     ///< the item `id` of home's menu strip, its panel opened first
        kBuilding,  ///< the running tile map's object `id`, dragged into the window; any of its buildings for kAny
        kSideways,  ///< the text `what` in a list that runs sideways `id` points below the window's top, the list
                    ///< dragged along until the text lies inside the window
        kWatch,     ///< no tap: the player looks on for `id` seconds
    };
    static constexpr int kAny = -1;
    Kind kind;
    /// Texts may offer a choice, "登录有礼|聚宝基金": one of them is taken, from the seed's random stream.
    std::string_view what;
    int id = 0;
    /// For a tap: tapped again, up to `kRetaps` times, until the text `until` shows; the step fails if it never does.
    std::string_view until = {};
};

/// A road that a player takes on purpose, each step a tap as his, from calm at home.
struct Errand {
    std::string_view name;
    std::vector<Step> steps;
};

/// The roads to the deep screens, as the journeys take them. The alliance base's war hall is its building 2, its
/// centre 1 and its members' hall 3.
const std::vector<Errand>& errands() {
    using K = Step::Kind;
    static const std::vector<Errand> kErrands = {
        {"the team fight",
         {{K::kRingIcon, "teamwar"},
          {K::kWord, "进入"},
          {K::kWord, "挑战"},
          {K::kWord, "创建队伍"},
          {K::kWord, "开战"},
          {K::kWatch, "", 40}}},
        {"a team of the team war",
         {{K::kRingIcon, "teamwar"},
          {K::kWord, "进入"},
          {K::kWord, "挑战"},
          {K::kMember, "mButton"},
          {K::kWatch, "", 3}}},
        {"the alliance war's camps",
         {{K::kStrip, "", 201},
          {K::kBuilding, "", 2},
          {K::kWatch, "", 3},
          {K::kMember, "mButton"},
          {K::kWatch, "", 5}}},
        {"a building of the alliance base", {{K::kStrip, "", 201}, {K::kBuilding, "", Step::kAny}, {K::kWatch, "", 3}}},
        {"the work hall",
         {{K::kStrip, "", 31}, {K::kWatch, "", 2}, {K::kPicture, "menu/2/tongquetai.png"}, {K::kWatch, "", 3}}},
        {"a panel of the activity hall",
         {{K::kMember, "mActivityMenuItem"},
          {K::kWatch, "", 2},
          {K::kSideways,
           "登录有礼|聚宝基金|限时抢购|点石成金|新服礼包|八卦参悟|祭拜|道具兑换|日常翻倍|押镖翻倍|摇钱翻倍|征战经验|"
           "强化半价|充值返利|礼包兑换",
           30},
          {K::kWatch, "", 3}}},
        {"the team war's shop",
         {{K::kRingIcon, "teamwar"}, {K::kWatch, "", 1}, {K::kWord, "商店"}, {K::kWatch, "", 3}}},
        {"the secret shop's list of goods",
         {{K::kRingIcon, "store"}, {K::kWord, "神秘商店"}, {K::kWord, "货物一览"}, {K::kWatch, "", 3}}},
        {"the alliance's centre", {{K::kStrip, "", 201}, {K::kBuilding, "", 1}, {K::kWatch, "", 3}}},
        {"the alliance's members", {{K::kStrip, "", 201}, {K::kBuilding, "", 3}, {K::kWatch, "", 3}}},
        {"the arena's reports or ranks",
         {{K::kStrip, "", 91}, {K::kWatch, "", 2}, {K::kWord, "战报|排行"}, {K::kWatch, "", 3}}},
        {"a rival's card in the arena",
         {{K::kStrip, "", 91}, {K::kWatch, "", 2}, {K::kPicture, "icon/bubble.png"}, {K::kWatch, "", 3}}},
        {"a guard for a caravan",
         {{K::kStrip, "", 52}, {K::kWatch, "", 2}, {K::kWord, "押镖"}, {K::kWord, "邀请护卫"}, {K::kWatch, "", 3}}},
        {"the country's king", {{K::kRingIcon, "country"}, {K::kWatch, "", 2}, {K::kWord, "国王"}, {K::kWatch, "", 2}}},
        {"a star that lacks its stones, exchanged for",
         {{K::kStrip, "", 80},
          {K::kWord, "升星"},
          {K::kPicture, "btn/normal.png", 0, "兑换"},
          {K::kWord, "兑换"},
          {K::kWatch, "", 3}}},
    };
    return kErrands;
}

/// One action in this many of those played calm at home sets out on an errand.
constexpr int kErrandEvery = 20;
/// Seconds of play within which each step's target shows, or the errand ends there.
constexpr float kStepPatience = 8;
/// Taps again of a step that waits for a text, and the seconds each waits for it.
constexpr int kRetaps = 4;
constexpr float kRetapPatience = 3;
/// A list that runs sideways is dragged this many times each way, by this many points: two of its rows.
constexpr int kSidewaysDrags = 10;
constexpr float kSidewaysStep = 120;
/// How far a text of such a list may lie from the list's middle row, and how far inside the window's sides.
constexpr float kSidewaysHalfHeight = 32;
constexpr float kSidewaysEdge = 20;

/// Errands are taken unless `YAV_MONKEY_ERRANDS=0`, with which a seed plays as it did before there were errands.
bool errandsOn() {
    static const bool on = [] {
        const char* given = std::getenv("YAV_MONKEY_ERRANDS");
        return !given || std::string_view(given) != "0";
    }();
    return on;
}

std::vector<uint32_t> seedsToRun() {
    std::vector<uint32_t> seeds;
    std::istringstream given(std::getenv("YAV_MONKEY_SEEDS") ? std::getenv("YAV_MONKEY_SEEDS") : "1");
    for (uint32_t seed; given >> seed;) seeds.push_back(seed);
    return seeds;
}

int drawEvery() {
    if (const char* every = std::getenv("YAV_MONKEY_DRAW_EVERY")) return std::max(1, std::atoi(every));
    return kDrawEvery;
}

int actionsPerSeed() {
    if (const char* count = std::getenv("YAV_MONKEY_ACTIONS")) return std::atoi(count);
    return std::getenv("YAV_MONKEY_LONG") ? kLongActions : kShortActions;
}

class Monkey {
public:
    explicit Monkey(uint32_t seed) : mSeed(seed), mRandom(seed), mServer({.seed = seed}) {
        engine::seedRandom(seed);
        mServer.start();
        // A quarter of the seeds play the newcomer: half of them from the login screen on at random, half led
        // through the role's creation to home first; one seed in eight plays a veteran without an alliance.
        mAccount = seed % 4 == 3 ? kNewcomer : seed % 8 == 1 ? kLoner : kVeteran;
        mLedHome = seed % 8 == 7;
        if (mAccount == kLoner) {
            mServer.inspect([now = mServer.clock().now()](devserver::World& world) {
                if (auto& role = world.account(kLoner, now).role) role->role.allianceId = 0;
            });
        }
    }

    void play(int actions) {
        mDriver.emplace(test::DriverOptions{
            .server = &mServer, .account = mAccount == kNewcomer ? "" : mAccount, .drawEvery = drawEvery()});
        if (mAccount != kNewcomer) enterAsVeteran();
        if (mLedHome) enterAsNewcomer();
        if (testing::Test::HasFatalFailure()) return;
        mInjector.emplace(mServer, mSeed, test::Injector::Rates{});
        keepWarOn();
        for (int action = 0; action < actions && !mLoop && !engine::director().hasEnded(); ++action) {
            act();
            note();
            trace();
            retell();
        }
        const test::Injector::Counts counts = mInjector->counts();
        mInjected = fmt::format("{} refused, {} dropped, {} held, {} pushed", counts.refused, counts.dropped,
                                counts.held, mPushes);
        mInjector.reset();  // the server behaves again
    }

    /// Presses Back and taps what closes a screen until home shows with nothing over it; false when the bound
    /// runs out first.
    bool findWayHome() {
        for (int round = 0; round < kWayHomeBound; ++round) {
            frames(1.0f);
            note();
            if (atHome()) return true;
            if (engine::Node* close = test::monkey::wayOut(*mDriver, round)) {
                const engine::Vec2 middle = middleOf(*close);
                mLastAction = fmt::format("way home: {} {} at {:.0f},{:.0f}", classNameOf(*close), wordsOf(*close),
                                          middle.x, middle.y);
                mDriver->tapAt(middle);
            } else if (engine::Node* item = round % 3 == 1 ? sideMenuItem(round / 3) : nullptr) {
                mLastAction = fmt::format("way home: the side menu's {}", item->tag());
                mDriver->tapAt(middleOf(*item));
            } else if (round % 3 == 2) {
                mLastAction = "way home: Back";
                mDriver->app().key(engine::Headless::Key::Back);
            } else {
                mLastAction = "way home: a tap";
                mDriver->tapAt(randomPoint());  // the waiting overlay closes on a tap once it has shown a while
            }
            trace();
            mWayHome.push_back(fmt::format("{}: {} -> {}", round, mLastAction, mShowing));
        }
        return atHome();
    }

    /// Away from home, with nothing that closes a screen, a player leaves by the side menu: its `which`th main
    /// button, the toggle aside, that a touch reaches (the trade run's scene has no other way out).
    engine::Node* sideMenuItem(int which) {
        if (sceneIs(scene_id::kHome)) return nullptr;
        std::vector<engine::Node*> items;
        forEachShown([&](engine::Node& node) {
            const auto* menu = dynamic_cast<MenuNode*>(&node);
            if (!menu || !menu->mainMenu()) return;
            for (const auto& item : menu->mainMenu()->children())
                if (item->tag() != MenuNode::kToggleTag && pressable(*item)) items.push_back(item.get());
        });
        return items.empty() ? nullptr : items[static_cast<size_t>(which) % items.size()];
    }

    /// What the seed played and reached; the lines "screens:", "registered:" and "no road:" are read by
    /// `./check monkey`, which joins the seeds' reach.
    std::string report() {
        std::string scenes;
        for (const int id : mScenes) scenes += fmt::format(" {}", id);
        std::string shown;
        for (const auto& name : mScreens) shown += " " + name;
        std::string registered;
        for (const LayoutClass& layout : screens().layoutClasses()) registered += " " + layout.name;
        std::string noRoad;
        for (const auto& [name, reason] : kNoRoad) {
            const bool known = screens().findLayout(std::string(name)) != nullptr;
            noRoad += fmt::format("no road: {} {}{}\n", name, known ? "" : "(not registered) ", reason);
        }
        return fmt::format("seed {}: {} actions as {}{}; injected {}\nscenes:{}\nscreens:{}\nregistered:{}\n{}", mSeed,
                           mActions, mAccount, mLedHome ? ", led home" : "", mInjected, scenes, shown, registered,
                           noRoad);
    }

    const std::optional<std::string>& loop() const { return mLoop; }

    /// Where the game stands, for a failure's message.
    std::string standing() {
        const auto* scene = dynamic_cast<const BaseScene*>(engine::director().runningScene());
        std::string texts;
        if (engine::director().runningScene())
            for (const auto& text : mDriver->texts()) texts += " [" + text.substr(0, 60) + "]";
        std::string stack;
        for (const auto& below : engine::director().sceneStack()) {
            const auto* base = dynamic_cast<const BaseScene*>(below.get());
            stack += fmt::format(" {}{}", base ? base->getSceneID() : 0, base && base->getPushed() ? "+" : "");
        }
        std::string trail;
        for (const std::string& step : mTrail) trail += "\n  " + step;
        if (!mWayHome.empty()) trail += "\nthe way home:";
        for (const std::string& step : mWayHome) trail += "\n  " + step;
        return fmt::format("scene {} (stack{}), {} modal screens, showing:{}\nthe last actions:{}",
                           scene ? scene->getSceneID() : 0, stack, StageScope::modalScreens(), texts, trail);
    }

private:
    /// Until `done` holds, noting what shows on every frame: the screens on the way in show only a moment.
    [[nodiscard]] bool noting(const std::function<bool()>& done, float seconds = test::Driver::kPatience) {
        return mDriver->waitFor(
            [&] {
                note();
                return done();
            },
            seconds);
    }

    /// Logs in as a veteran and closes the day's news, as a player does every day.
    void enterAsVeteran() {
        test::Driver& driver = *mDriver;
        ASSERT_TRUE(noting([] { return sceneIs(scene_id::kLogin); }));
        ASSERT_TRUE(driver.waitForText("桃园"));
        ASSERT_TRUE(driver.tap("进入游戏"));
        ASSERT_TRUE(driver.waitForText(mAccount));
        ASSERT_TRUE(driver.tap("进入游戏"));
        ASSERT_TRUE(driver.waitForScene(scene_id::kHome));
        ASSERT_TRUE(driver.waitFor([&] { return !driver.shows(kWaiting); }));
        driver.wait(1);
        if (driver.tapMember("mEnterButton")) driver.wait(1);
    }

    /// Creates the newcomer's role with the name the server offers, reads the opening story, takes the weapon and
    /// closes the day's news at home, as a new player does.
    void enterAsNewcomer() {
        test::Driver& driver = *mDriver;
        ASSERT_TRUE(noting([] { return sceneIs(scene_id::kLogin); }));
        ASSERT_TRUE(driver.waitForText("桃园"));
        ASSERT_TRUE(driver.tap("进入游戏"));
        ASSERT_TRUE(driver.waitForText(kNewcomer));
        ASSERT_TRUE(driver.tap("进入游戏"));
        ASSERT_TRUE(noting([&] { return driver.shows("创建角色") && !shown<BeginLayer>(); }));
        ASSERT_TRUE(driver.tap("创建角色"));
        const auto weapons = [&] { return driver.shows("选择兵器") && driver.shows("确定"); };
        for (int page = 0; page < 40 && !weapons(); ++page) {
            (void)driver.tap("点击继续");
            (void)noting([&] { return false; }, 0.5f);
        }
        ASSERT_TRUE(weapons()) << standing();
        ASSERT_TRUE(driver.tap("确定"));
        ASSERT_TRUE(noting([] { return sceneIs(scene_id::kHome); }));
        ASSERT_TRUE(driver.waitFor([&] { return !driver.shows(kWaiting); }));
        driver.wait(1);
        if (driver.tapMember("mEnterButton")) driver.wait(1);
    }

    static bool sceneIs(int id) {
        const auto* scene = dynamic_cast<const BaseScene*>(engine::director().runningScene());
        return scene && scene->getSceneID() == id;
    }

    template <class T>
    static bool shown() {
        bool found = false;
        forEachShown([&](engine::Node& node) { found |= dynamic_cast<T*>(&node) != nullptr; });
        return found;
    }

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(mRandom); }
    float between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(mRandom); }

    engine::Vec2 randomPoint() {
        const engine::Size world = engine::director().winSize();
        return {between(0, world.width), between(0, world.height)};
    }

    /// Visits what shows of the running scene, if there is one yet.
    static void forEachShown(const std::function<void(engine::Node&)>& visit) {
        if (engine::Node* scene = engine::director().runningScene()) test::forEachShown(*scene, visit);
    }

    /// Something to tap: where it lies on the screen and what it is, for the trail.
    struct Target {
        engine::Rect box;
        std::string what;
    };

    /// What a finger can press, the tile maps' objects and figures among the buttons: a player taps a building, a
    /// townsman or another player's figure as he taps a button.
    std::vector<Target> pressables() {
        std::vector<Target> found;
        forEachShown([&](engine::Node& node) {
            if (pressable(node))
                found.push_back({node.worldBox(), classNameOf(node) + " " + wordsOf(node).substr(0, 30)});
            if (auto* map = dynamic_cast<TiledLayer*>(&node)) mapTargets(*map, found);
        });
        return found;
    }

    /// A tile map's objects and the other players' figures on it that show on the screen. An object is where its
    /// tiles are, which is what a tap on the map is matched with: most buildings are drawn in the map's background
    /// and have no node of their own.
    static void mapTargets(TiledLayer& map, std::vector<Target>& found) {
        engine::TileMap* tiles = map.getTileMap();
        if (!map.isTouchEnabled() || !tiles || !map.getPlayer()) return;
        const auto add = [&](const engine::Rect& box, std::string what) {
            if (box.size.width < 1 || box.size.height < 1 || !onScreen(box.center())) return;
            if (engine::touchReaches(*tiles, box.center())) found.push_back({box, std::move(what)});
        };
        for (const auto& [key, object] : map.objects()) {
            // Columns from the corner's on, rows from the corner's up, as the map lays the object's tiles.
            const engine::Vec2 lowLeft = map.realPosition({object.tilePos.x, object.tilePos.y + 1});
            const engine::Vec2 highRight = map.realPosition(
                {object.tilePos.x + object.tileSize.width, object.tilePos.y - object.tileSize.height + 1});
            const engine::Vec2 from = tiles->convertToWorldSpace(lowLeft);
            const engine::Vec2 to = tiles->convertToWorldSpace(highRight);
            add({{std::min(from.x, to.x), std::min(from.y, to.y)}, {std::abs(to.x - from.x), std::abs(to.y - from.y)}},
                fmt::format("map object {} of type {}", object.id, object.type));
        }
        if (map.othersNode() && map.othersNode()->isVisible()) {
            for (const auto& [id, figure] : map.figures())
                if (figure && figure->isVisible()) add(figure->worldBox(), fmt::format("figure {}", id));
        }
    }

    static bool onScreen(engine::Vec2 point) {
        const engine::Size window = engine::director().winSize();
        return point.x >= 0 && point.y >= 0 && point.x <= window.width && point.y <= window.height;
    }

    bool atHome() { return sceneIs(scene_id::kHome) && calm(); }

    /// A scene of the game with no modal screen up, no popup that takes every touch and no waiting overlay: where a
    /// player presses a button that opens another screen.
    static bool calm() {
        if (!dynamic_cast<const BaseScene*>(engine::director().runningScene()) || StageScope::modalScreens() > 0)
            return false;
        bool waiting = false;
        forEachShown([&](engine::Node& node) {
            waiting |= dynamic_cast<LoadingLayer*>(&node) != nullptr ||
                       (dynamic_cast<engine::LayoutOwner*>(&node) &&
                        std::ranges::find(kTakesEveryTouch, classNameOf(node)) != std::end(kTakesEveryTouch));
        });
        return !waiting;
    }

    /// One random action, then the frames that follow it. The player never confirms leaving the game.
    void act() {
        ++mActions;
        test::Driver& driver = *mDriver;
        const int roll = below(100);
        mLastAction = fmt::format("roll {}", roll);
        if (errandsOn() && atHome() && below(kErrandEvery) == 0) {
            runErrand(errands()[below(static_cast<int>(errands().size()))]);
        } else if (test::monkey::asksToLeave(driver)) {
            // The player stays: he closes what shows from the top down, the question among it.
            playerActed();
            mDoing = "closes the question";
            if (engine::Node* close = test::monkey::wayOut(driver, below(4))) driver.tapAt(middleOf(*close));
        } else if (roll < 42) {
            const auto targets = pressables();
            playerActed();
            mDoing = "tap";
            if (targets.empty()) {
                driver.tapAt(randomPoint());
            } else {
                const int pick = below(static_cast<int>(targets.size()));
                const Target& target = targets[pick];
                mDoing = "tap " + target.what;
                const engine::Rect& box = target.box;
                const engine::Vec2 at{box.origin.x + between(0.2f, 0.8f) * box.size.width,
                                      box.origin.y + between(0.2f, 0.8f) * box.size.height};
                mLastAction +=
                    fmt::format(" taps {} of {} ({}) at {:.1f},{:.1f}", pick, targets.size(), target.what, at.x, at.y);
                driver.tapAt(at);
            }
        } else if (roll < 50) {
            playerActed();
            mDoing = "tap anywhere";
            driver.tapAt(randomPoint());
        } else if (roll < 58) {
            playerActed();
            const auto targets = pressables();
            const engine::Vec2 from =
                targets.empty() ? randomPoint() : targets[below(static_cast<int>(targets.size()))].box.center();
            mDoing = "drag";
            driver.drag(from, randomPoint(), 2 + below(8));
        } else if (roll < 64) {
            playerActed();
            mDoing = "Back";
            driver.app().key(engine::Headless::Key::Back);
        } else if (roll < 72) {
            mDoing = "types";
            type();
        } else if (roll < 77) {
            mDoing = "waits";
            frames(between(2, 30));  // the player puts the phone down
        } else if (roll < 80) {
            mDoing = "jumps the clocks";
            jumpClocks();
        } else if (roll < 82) {
            mDoing = "goes to the background";
            driver.app().goToBackground();
            if (below(2)) jumpClocks();
            driver.app().comeToForeground();
        } else if (roll < 91) {
            playerActed();  // what a push makes the game ask for counts once for each push
            const int16_t pushed = mInjector->push(mAccount);
            if (pushed) ++mPushes;
            mDoing = fmt::format("push {}", pushed);
        } else if (roll < 93) {
            mDoing = "drop";
            const uint16_t port = net::ClientSocket::sharedClientSocket().traffic().localPort;
            if (mServer.drop(mAccount) > 0) mDriver->awaitNewConnection(port);
        } else if (roll < 96) {
            mDoing = "opens";
            openRegistered();
        } else {
            mDoing = "release";
            mServer.releaseHeld();
        }
        if (below(3) == 0) mServer.releaseHeld();
        frames(between(0.1f, 1.5f));
    }

    /// Takes the errand's steps one after another, stopping at the first whose target doesn't show in time: a
    /// refusing server may have kept it away, and the play goes on from where the errand left the game.
    void runErrand(const Errand& errand) {
        playerActed();
        mDoing = fmt::format("errand to {}", errand.name);
        int done = 0;
        for (const Step& step : errand.steps) {
            if (!takeStep(step)) break;
            ++done;
            playerActed();
        }
        mDoing += fmt::format(" ({} of {} steps)", done, errand.steps.size());
        mLastAction += " " + mDoing;
    }

    bool takeStep(const Step& step) {
        if (step.kind == Step::Kind::kWatch) {
            (void)framesUntil([] { return false; }, static_cast<float>(step.id));
            return true;
        }
        const std::string what = choose(step.what);
        if (!tap(step, what)) return false;
        if (step.until.empty()) return true;
        const std::string until(step.until);
        for (int retap = 0;; ++retap) {
            if (framesUntil([&] { return mDriver->findText(until) != nullptr; }, kRetapPatience)) return true;
            if (retap == kRetaps || !tap(step, what)) return false;
        }
    }

    /// One of the texts that `what` offers, split at '|'.
    std::string choose(std::string_view what) {
        std::vector<std::string_view> choices;
        for (size_t from = 0;;) {
            const size_t bar = what.find('|', from);
            choices.push_back(what.substr(from, bar == std::string_view::npos ? bar : bar - from));
            if (bar == std::string_view::npos) break;
            from = bar + 1;
        }
        return std::string(choices.size() == 1 ? choices.front() : choices[below(static_cast<int>(choices.size()))]);
    }

    /// The tap of a step, once its target shows.
    bool tap(const Step& step, const std::string& what) {
        using K = Step::Kind;
        switch (step.kind) {
            case K::kWord:
                if (!framesUntil([&] { return mDriver->findText(what) != nullptr; })) return false;
                return mDriver->tap(what);
            case K::kMember:
                if (!framesUntil([&] {
                        engine::Node* node = mDriver->findMember(what);
                        return node && pressable(*node);
                    }))
                    return false;
                return mDriver->tapMember(what);
            case K::kPicture: {
                engine::Node* button = nullptr;
                if (!framesUntil([&] {
                        button = findShown<engine::Node>([&](engine::Node& node) {
                            return test::monkey::showsPicture(node, what.c_str()) && pressable(node);
                        });
                        return button != nullptr;
                    }))
                    return false;
                mDriver->tapAt(middleOf(*button));
                return true;
            }
            case K::kRingIcon:
                return tapRingIcon(what);
            case K::kStrip:
                return tapStrip(step.id);
            case K::kBuilding:
                return tapBuilding(step.id);
            case K::kSideways:
                return tapSideways(what, static_cast<float>(step.id));
            case K::kWatch:
                break;
        }
        return false;
    }

    /// The text `word` in the list that runs sideways `fromTop` points below the window's top, the list dragged by
    /// two rows at a time to its end and back until the text lies inside the window.
    bool tapSideways(const std::string& word, float fromTop) {
        const engine::Size window = engine::director().winSize();
        const float row = window.height - fromTop;
        const auto inside = [&]() -> engine::Node* {
            engine::Node* found = nullptr;
            forEachShown([&](engine::Node& node) {
                if (found || !dynamic_cast<engine::Label*>(&node) || wordsOf(node) != word) return;
                const engine::Vec2 at = middleOf(node);
                if (std::abs(at.y - row) < kSidewaysHalfHeight && at.x > kSidewaysEdge &&
                    at.x < window.width - kSidewaysEdge)
                    found = &node;
            });
            return found;
        };
        for (int drags = 0; drags < 2 * kSidewaysDrags && !inside(); ++drags) {
            const float by = drags < kSidewaysDrags ? -kSidewaysStep : kSidewaysStep;
            mDriver->drag({window.width / 2, row}, {window.width / 2 + by, row}, 40);
            frames(1);
        }
        engine::Node* label = inside();
        if (!label) return false;
        mDriver->tapAt(middleOf(*label));
        return true;
    }

    static bool shownOnScreen(const engine::Node& node) {
        for (const engine::Node* up = &node; up; up = up->parent())
            if (!up->isVisible() || up->scaleX() < 0.99f) return false;
        return true;
    }

    template <class T>
    static T* findShown(const std::function<bool(T&)>& wanted) {
        T* found = nullptr;
        forEachShown([&](engine::Node& node) {
            if (auto* each = dynamic_cast<T*>(&node); each && !found && wanted(*each)) found = each;
        });
        return found;
    }

    /// Home's ring icon of the function `key` under `node`, shown or folded away.
    static MenuIconNode* findIcon(engine::Node& node, std::string_view key) {
        if (auto* icon = dynamic_cast<MenuIconNode*>(&node); icon && icon->key() == key) return icon;
        for (const auto& child : node.children())
            if (MenuIconNode* found = findIcon(*child, key)) return found;
        return nullptr;
    }

    /// The ring folds away while the strip's panel is open: the panel is closed, or the ring unfolded, first.
    bool tapRingIcon(std::string_view key) {
        engine::Node* scene = engine::director().runningScene();
        engine::Ref<MenuIconNode> icon(scene ? findIcon(*scene, key) : nullptr);
        if (!icon) return false;
        if (!shownOnScreen(*icon)) {
            engine::Node* unfold = mDriver->findMember("mHideControlButton");
            if (unfold && shownOnScreen(*unfold)) {
                mDriver->tapAt(middleOf(*unfold));
            } else if (!mDriver->tapMember("mOtherMenuItem")) {
                return false;
            }
            if (!framesUntil([&] { return icon->parent() && shownOnScreen(*icon); }, 2)) return false;
        }
        mDriver->tapAt(middleOf(*icon));
        return true;
    }

    /// The strip's item `menuId`, its panel of functions opened first when it is folded.
    bool tapStrip(int menuId) {
        auto* strip = findShown<MenuNode>([](MenuNode&) { return true; });
        if (!strip || !strip->otherMenu()) return false;
        engine::Ref<engine::Node> button(strip->otherMenu()->childByTag(menuId));
        if (!button) return false;
        if (!shownOnScreen(*button)) {
            if (!mDriver->tapMember("mOtherMenuItem")) return false;
            if (!framesUntil([&] { return button->parent() && shownOnScreen(*button); }, 2)) return false;
        }
        mDriver->tapAt(middleOf(*button));
        return true;
    }

    /// The object `id` of the tile map that shows (any of its buildings for `Step::kAny`), the map dragged until the
    /// object lies in the window's middle band.
    bool tapBuilding(int id) {
        TiledLayer* map = nullptr;
        if (!framesUntil([&] {
                map =
                    findShown<TiledLayer>([](TiledLayer& each) { return each.getTileMap() && each.isTouchEnabled(); });
                return map != nullptr;
            }))
            return false;
        std::vector<uint32_t> keys;
        for (const auto& [key, object] : map->objects()) {
            if (id == Step::kAny ? object.type == mapNpcInfo::kBuild : object.id == static_cast<uint32_t>(id))
                keys.push_back(key);
        }
        if (keys.empty()) return false;
        const uint32_t key = keys[below(static_cast<int>(keys.size()))];
        engine::Ref<engine::Node> hall(map->getTileMap()->childByTag(static_cast<int>(key)));
        if (!hall) return false;
        const engine::Size window = engine::director().winSize();
        for (int drags = 0; drags < 10 && hall->parent(); ++drags) {
            const engine::Vec2 at = middleOf(*hall);
            if (at.y > window.height * 0.3f && at.y < window.height * 0.7f) break;
            const float by = at.y < window.height * 0.3f ? 150.f : -150.f;
            mDriver->drag({window.width / 2, window.height / 2}, {window.width / 2, window.height / 2 + by}, 8);
            frames(0.3f);
        }
        if (!hall->parent()) return false;
        mDriver->tapAt(middleOf(*hall));
        frames(0.1f);
        return true;
    }

    /// Frames until `done` holds, for at most `seconds` of play, noting what shows and counting what is sent.
    bool framesUntil(const std::function<bool()>& done, float seconds = kStepPatience) {
        const double from = mDriver->clock()->steadySeconds();
        const bool held = mDriver->waitFor(
            [&] {
                watchRequests();
                note();
                return mLoop.has_value() || done();
            },
            seconds);
        followClock(static_cast<float>(mDriver->clock()->steadySeconds() - from));
        return held && !mLoop;
    }

    /// Types into a shown edit box, if there is one: Chinese, ASCII, nothing or a great deal.
    void type() {
        std::vector<engine::EditBox*> boxes;
        forEachShown([&](engine::Node& node) {
            if (auto* box = dynamic_cast<engine::EditBox*>(&node); box && pressable(*box)) boxes.push_back(box);
        });
        if (boxes.empty()) return;
        playerActed();
        mDriver->tapAt(middleOf(*boxes[below(static_cast<int>(boxes.size()))]));
        static const std::string kTexts[] = {"", "关羽", "abc 123", std::string(600, 'x'), [] {
                                                 std::string many;
                                                 for (int i = 0; i < 300; ++i) many += "汉";
                                                 return many;
                                             }()};
        mDriver->type(kTexts[below(std::size(kTexts))]);
        if (below(2)) mDriver->app().key(engine::Headless::Key::Return);
    }

    /// Moves the game's clock, and mostly the server's with it, by a minute to a week.
    void jumpClocks() {
        static constexpr int64_t kJumps[] = {60, 3600, 86'400, 7 * 86'400};
        const int64_t seconds = kJumps[below(std::size(kJumps))];
        mDriver->clock()->advance(static_cast<double>(seconds));
        if (below(4)) mServer.clock().advance(seconds);
    }

    /// Opens a screen by one of the names that features register, as a button of the scene that shows would. A
    /// fight's scene has no such buttons: only its result panels open what they name.
    /// While a screen it opened is still up, the scene's own buttons lie under it: the play opens nothing more
    /// until it has gone, as a player who has pressed one of them can press no other.
    void openRegistered() {
        std::erase_if(mOpened,
                      [](const engine::Weak<engine::Node>& opened) { return !opened || !opened->isOnStage(); });
        std::vector<std::string> names = screens().openerNames();
        std::erase_if(
            names, [](const std::string& name) { return std::ranges::find(kFillsOnly, name) != std::end(kFillsOnly); });
        if (names.empty() || !calm() || !mOpened.empty()) return;
        engine::Node* scene = engine::director().runningScene();
        const auto* base = dynamic_cast<const BaseScene*>(scene);
        if (base && base->getSceneID() == scene_id::kFight) return;
        playerActed();
        OpenArgs args;
        args.parent = scene;  // where a button of the scene puts what it opens
        args.id = below(3) == 0 ? 0 : 1 + below(30);
        args.kind = below(4);
        const std::string& name = names[below(static_cast<int>(names.size()))];
        mDoing = fmt::format("opens {} {} {}", name, args.id, args.kind);
        const std::vector<engine::Ref<engine::Node>> before = scene->children();
        screens().open(name, args);
        if (engine::director().runningScene() != scene) return;
        for (const engine::Ref<engine::Node>& child : scene->children())
            if (std::ranges::find(before, child) == before.end()) mOpened.emplace_back(child.get());
    }

    /// Frames for `seconds` of play, the conversation with the server let through before each; every request
    /// sent meanwhile is counted for loops.
    void frames(float seconds) {
        (void)mDriver->waitFor(
            [&] {
                watchRequests();
                return mLoop.has_value();
            },
            seconds);
        followClock(seconds);
    }

    /// The server's clock runs with the game's through play, its timed events with it: the alliance war's rounds,
    /// the team war's made-up teams and fights, the day's turn.
    void followClock(float seconds) {
        mServerLag += seconds;
        const auto whole = static_cast<int64_t>(mServerLag);
        if (whole == 0) return;
        mServerLag -= static_cast<float>(whole);
        mServer.clock().advance(whole);
        keepWarOn();
        mServer.tick();
    }

    /// The veterans' alliance is always at war, at one of the war's stages as the server's clock runs it: when a war
    /// has ended and gone, the alliance challenges the made-up one again. The team war needs nothing: its battles
    /// come every day.
    void keepWarOn() {
        mServer.inspect([now = mServer.clock().now()](devserver::World& world) {
            for (const auto& [id, war] : world.allianceWars()) {
                if (war.battle.allianceId == devserver::kVeteranAlliance ||
                    war.battle.allianceIdEnemy == devserver::kVeteranAlliance)
                    return;
            }
            devserver::declareAllianceWar(world, devserver::kVeteranAlliance, kEnemyAlliance, now);
        });
    }

    void playerActed() { mRecent.clear(); }

    void watchRequests() {
        const auto& sent = mDriver->sent();
        const double now = mDriver->clock()->steadySeconds();
        for (; mWatched < sent.size(); ++mWatched) {
            std::deque<double>& times = mRecent[sent[mWatched].number];
            times.push_back(now);
            while (!times.empty() && times.front() < now - kLoopWindow) times.pop_front();
            if (times.size() > kLoopBound && !mLoop) {
                mLoop = fmt::format("request {} sent {} times in {} s with no player action; {}", sent[mWatched].number,
                                    times.size(), kLoopWindow, standing());
            }
        }
    }

    /// With `YAV_MONKEY_TRACE` naming a file, writes there a line for each action (what it did, the requests it
    /// sent, the scene and its modal screens, the game's clock) and one of the texts that show after it: two runs of
    /// a seed, compared, tell where their courses part.
    void trace() {
        static const char* file = std::getenv("YAV_MONKEY_TRACE");
        if (!file) return;
        static std::ofstream out(file);
        std::string sent;
        for (; mTraced < mDriver->sent().size(); ++mTraced) sent += fmt::format(" {}", mDriver->sent()[mTraced].number);
        const auto* scene = dynamic_cast<const BaseScene*>(engine::director().runningScene());
        std::string texts;
        for (const auto& text : mDriver->texts()) texts += "|" + text.substr(0, 30);
        out << fmt::format("{} {}{}; sent:{}; scene {}, {} modal:{}, at {:.2f}\n{}\n", mActions, mLastAction,
                           mDoing.empty() ? "" : " (" + mDoing + ")", sent, scene ? scene->getSceneID() : 0,
                           StageScope::modalScreens(), mShowing, mDriver->clock()->steadySeconds(), texts)
            << std::flush;
    }

    /// Notes the scene and the layout classes that show.
    void note() {
        if (const auto* scene = dynamic_cast<const BaseScene*>(engine::director().runningScene()))
            mScenes.insert(scene->getSceneID());
        mShowing.clear();
        forEachShown([&](engine::Node& node) {
            if (dynamic_cast<engine::LayoutOwner*>(&node)) {
                std::string name = classNameOf(node);
                if (!screens().findLayout(name)) return;
                mScreens.insert(name);
                if (!name.ends_with("Cell") && !name.ends_with("Node")) mShowing += " " + name;
            }
        });
    }

    /// Keeps the action just played in the trail, with where it left the game.
    void retell() {
        const auto* scene = dynamic_cast<const BaseScene*>(engine::director().runningScene());
        mTrail.push_back(
            fmt::format("{}: {} -> scene {}:{}", mActions, mDoing, scene ? scene->getSceneID() : 0, mShowing));
        if (mTrail.size() > kTrailLength) mTrail.pop_front();
        mDoing.clear();
    }

    uint32_t mSeed;
    std::mt19937 mRandom;
    devserver::DevServer mServer;  // declared before the driver, which it outlives
    std::optional<test::Driver> mDriver;
    std::optional<test::Injector> mInjector;
    std::string mAccount;
    bool mLedHome = false;
    float mServerLag = 0;

    int mActions = 0;
    int mPushes = 0;
    std::string mInjected;
    size_t mWatched = 0;
    std::map<int16_t, std::deque<double>> mRecent;
    std::optional<std::string> mLoop;
    std::string mLastAction;
    size_t mTraced = 0;
    std::set<int> mScenes;
    std::set<std::string> mScreens;
    std::string mDoing;
    std::string mShowing;
    std::deque<std::string> mTrail;
    std::vector<engine::Weak<engine::Node>> mOpened;  // what the last opening put on the scene
    std::vector<std::string> mWayHome;                // what the way home tried, for a failure's message
};

class RandomPlay : public testing::TestWithParam<uint32_t> {};

TEST_P(RandomPlay, HoldsUpAndLeadsHome) {
    const uint32_t seed = GetParam();
    const std::string again = fmt::format("; play it again with ./check monkey {}", seed);
    std::optional<Monkey> monkey(std::in_place, seed);
    monkey->play(actionsPerSeed());
    ASSERT_FALSE(HasFatalFailure()) << again;
    EXPECT_FALSE(monkey->loop()) << *monkey->loop() << again;
    if (engine::director().hasEnded()) {
        ADD_FAILURE() << "the game ended with no player asking to leave: " << monkey->standing() << again;
    } else {
        EXPECT_TRUE(monkey->findWayHome()) << "no way home: " << monkey->standing() << again;
    }
    std::cout << monkey->report();

    std::map<std::string, int> complaints;
    for (const std::string& complaint : test::takeComplaints()) ++complaints[complaint.substr(0, 160)];
    std::cout << "complaints: " << complaints.size() << " kinds\n";
    for (const auto& [complaint, count] : complaints) std::cout << "  " << count << "x " << complaint << "\n";
    monkey.reset();
    (void)test::takeComplaints();  // those of the way down
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::ValuesIn(seedsToRun()),
                         [](const testing::TestParamInfo<uint32_t>& seed) { return std::to_string(seed.param); });

}  // namespace

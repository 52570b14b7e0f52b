/*
 * Drives GameManager by posting the events it listens to and checks what comes out of it. The
 * Manager fixture replaces its ways out with hooks that record boxes, opened layers and shortages,
 * and a send hook notes the number of each request. A test posts an event, runs frames where the
 * effect needs them, and compares the records or the running scene's children. The hooks write
 * into the fixture, so they are set before the game manager is fetched and cleared when the test
 * ends.
 */
#include "app/GameManager.h"
#include "engine/nodes/Label.h"
#include "engine/settings/Settings.h"
#include "net/protocol/Command.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/System.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "services/queue/MTNotificationQueue.h"
#include "services/text/Format.h"
#include "tests/app/Shell.h"
#include "tests/support/Openers.h"
#include "views/components/LoadingLayer.h"
#include "views/components/ScreenRegistry.h"

namespace shell {
namespace {

namespace id = scene_id;
using Action = BoxRequest::Action;

/// The numbers of the requests sent since the test began.
std::vector<int16_t>& sent() {
    // Outlives the single test, which is why SetUp() empties it before it sets the send hook.
    static std::vector<int16_t> numbers;
    return numbers;
}

class Manager : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        sent().clear();
        wire::setSendHook([](int16_t number, std::string_view) { sent().push_back(number); });
        scenes({id::kHome, id::kLogin, id::kRole});
        GameManager::Hooks hooks;
        hooks.showBox = [this](const BoxRequest& box) { boxes.push_back(box); };
        // A missing z-order is recorded as 0 and a missing tag as -1, so an expected tag of -1
        // means that the layer was opened without one.
        hooks.openLayer = [this](std::string_view name, std::optional<int> z, std::optional<int> tag) {
            opened.push_back({std::string(name), z.value_or(0), tag.value_or(-1)});
        };
        // Reads the member at each call, so a test changes the role by assigning playerId; 0
        // stands for no role.
        hooks.playerId = [this] { return playerId; };
        hooks.onlinePlayersEmpty = [] { return true; };
        // Stands in for the text catalogue. fmt fills in the tip number and leaves both %s for
        // formatTextArgs(), so a box's text shows the tip and its first two values: tip 20 with
        // one value reads "tip 20: 铁矿|", with nothing after the bar.
        hooks.tipText = [](uint32_t tip, std::span<const FormatArg> values) {
            return formatTextArgs(fmt::format("tip {}: %s|%s", tip), values);
        };
        hooks.notEnough = [this](const SCmd1& message) { notEnough.push_back(message.id); };
        // The props split into three kinds that the shortage test relies on: 5 has a relation, 7
        // has the flag set in its row, and others such as 8 have neither.
        hooks.hasPropRelation = [](uint32_t prop) { return prop == 5; };
        hooks.propRow = [](uint32_t prop) {
            return std::pair<std::string, bool>{prop == 7 ? "铁矿" : "木材", prop == 7};
        };
        hooks.prizeWords = {.translate = [](std::string_view key) -> std::string {
                                // The key must match letter for letter, odd spelling included; a
                                // key unknown here comes out as "?" and would show in the compared
                                // text.
                                if (key == "%snotEnought") return "%s不足";
                                return key == "m" ? "银两" : key == "comma" ? "，" : "?";
                            },
                            .propName = [](uint16_t prop) { return prop == 1 ? "甲" : "乙"; },
                            .itemName = [](uint16_t) { return "刀"; }};
        hooks.runPrizeSprite = [this](const prizeInfo&) { ++prizeSprites; };
        GameManager::setHooks(std::move(hooks));
        // Fetched after the hooks are set and before the first scene runs.
        game = &GameManager::sharedGameManager();
        manager.runScene(id::kHome, false);
        // The scene asked for takes over in the next frame, so without this step a test would not
        // start on the home scene.
        app.step();
    }
    void TearDown() override {
        // Both hooks must go before the fixture does: the game's hooks hold a pointer to it and
        // would write into a dead object.
        wire::setSendHook(nullptr);
        GameManager::setHooks({});
    }

    engine::Node* scene() const { return engine::director().runningScene(); }

    struct Opened {
        std::string name;
        int z;
        int tag;
        // Lets whole lists of opened layers be compared with EXPECT_EQ.
        bool operator==(const Opened&) const = default;
    };
    GameManager* game = nullptr;
    std::vector<BoxRequest> boxes;
    std::vector<Opened> opened;
    uint64_t playerId = 0;
    int prizeSprites = 0;
    std::vector<uint32_t> notEnough;
};

TEST_F(Manager, DrainsTheCrossThreadQueueEveryFrame) {
    int heard = 0;
    observers.add("from_another_thread", [&heard] { ++heard; });
    // The join makes sure that the post is finished, so the 0 checked next shows that the notice
    // waits for a frame, not that the thread was late.
    std::thread([] { MTNotificationQueue::sharedNotificationQueue().postNotification("from_another_thread"); }).join();
    EXPECT_EQ(heard, 0);
    app.step();
    EXPECT_EQ(heard, 1);
}

TEST_F(Manager, RaisesOneLoadingOverlayAndTakesItDown) {
    engine::post("ADDLOADINGEVENT");
    engine::post("ADDLOADINGEVENT");
    // Counts by type over all children, because a lookup by tag finds one overlay and would hide a
    // second.
    int overlays = 0;
    for (const auto& child : scene()->children()) overlays += dynamic_cast<LoadingLayer*>(child.get()) != nullptr;
    EXPECT_EQ(overlays, 1);
    ASSERT_NE(scene()->childByTag(GameManager::kLoadingTag), nullptr);
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag)->zOrder(), GameManager::kLoadingZ);

    // One removal is enough after two posts, since the second post added nothing.
    engine::post("REMOVELOADINGEVENT");
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag), nullptr);
    engine::post("REMOVELOADINGEVENT");  // nothing to take down

    // A number sent with the event replaces kLoadingZ as the overlay's z-order.
    engine::post("ADDLOADINGEVENT", 7);
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag)->zOrder(), 7);
}

// A request sent in the frame that changes scene keeps its overlay: it goes on the scene about to run, not on the
// one that is leaving.
TEST_F(Manager, TheOverlayOfARequestSentAsTheSceneChangesStaysUp) {
    engine::Node* home = scene();
    // Only asks for the change: the old scene is still running when the overlay is posted, and the
    // step below swaps them.
    manager.runScene(id::kLogin, false);
    engine::post("ADDLOADINGEVENT");
    app.step();
    // The old scene may be gone by now, so its pointer is compared and not followed.
    ASSERT_NE(scene(), home);
    EXPECT_NE(scene()->childByTag(GameManager::kLoadingTag), nullptr);
}

TEST_F(Manager, TheOverlayClosesOnATapOfItsCornerOnlyAfterThreeSeconds) {
    // Stands for one request in flight. A tap that leaves the overlay up must leave the count at
    // 1, and the closing tap must bring it to 0.
    ServerConfig::sharedServerConfig().setRequestNum(1);
    engine::post("ADDLOADINGEVENT");
    auto* overlay = scene()->childByTag<LoadingLayer>(GameManager::kLoadingTag);
    ASSERT_NE(overlay, nullptr);
    const engine::Node* area = overlay->childByTag(LoadingLayer::kCloseAreaTag);
    ASSERT_NE(area, nullptr);
    const engine::Vec2 corner =
        area->convertToWorldSpace({area->contentSize().width / 2, area->contentSize().height / 2});

    app.tap(corner);  // too early
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag), overlay);
    // Turns the delay into frames: three seconds at 60 frames a second would be 180, and 182 are
    // run. The two extra make up for the cast, which cuts off a fraction.
    app.step(static_cast<int>(LoadingLayer::kCloseDelay / engine::director().frameInterval()) + 2);
    app.tap({20, 20});  // outside the close area
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag), overlay);
    EXPECT_EQ(ServerConfig::sharedServerConfig().getRequestNum(), 1);
    app.tap(corner);
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag), nullptr);
    EXPECT_EQ(ServerConfig::sharedServerConfig().getRequestNum(), 0);
}

TEST_F(Manager, TheOverlaySwallowsTouchesAndClosesOnWhereATouchEnds) {
    // A handler with a higher priority number, as a screen's menu has, lying under the overlay.
    struct Below : engine::TouchNode {
        // Counts the touches that get past the overlay.
        int touches = 0;
        // The comma counts the touch first and then returns true to claim it.
        bool onTouchBegan(const engine::Touch&) override { return ++touches, true; }
    };
    auto below = engine::make<Below>();
    below->setTouchPriority(-128);
    below->setTouchEnabled(true);
    scene()->addChild(below);

    engine::post("ADDLOADINGEVENT");
    auto* overlay = scene()->childByTag<LoadingLayer>(GameManager::kLoadingTag);
    ASSERT_NE(overlay, nullptr);
    const engine::Node* area = overlay->childByTag(LoadingLayer::kCloseAreaTag);
    const engine::Vec2 corner =
        area->convertToWorldSpace({area->contentSize().width / 2, area->contentSize().height / 2});
    const int threeSeconds = static_cast<int>(LoadingLayer::kCloseDelay / engine::director().frameInterval());

    // Stops two frames short of the limit, and the four frames after the tap carry it past, so the
    // two checks close in on the delay from both sides.
    app.step(threeSeconds - 2);
    app.tap(corner);  // still short of three seconds
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag), overlay);
    app.step(4);
    // This drag has to come before the opposite one, which closes the overlay and would leave
    // nothing to test.
    app.drag(corner, {20, 20});  // began on the close area, ended off it
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag), overlay);
    EXPECT_EQ(below->touches, 0) << "the overlay swallows what it is given";
    app.drag({20, 20}, corner);  // ended on it
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag), nullptr);
    // The overlay took one tap and two drags without the node below seeing any, so this tap is the
    // first it counts.
    app.tap({20, 20});
    EXPECT_EQ(below->touches, 1) << "and gives the screen its touches back once it is gone";
}

TEST_F(Manager, AnOverlayThatTimesOutSaysSoAndClearsThePendingCount) {
    GameConfig::sharedGameConfig();  // the game's text catalogue, which must not turn the words
    ServerConfig::sharedServerConfig().setRequestNum(1);
    engine::post("ADDLOADINGEVENT");
    auto* overlay = scene()->childByTag<LoadingLayer>(GameManager::kLoadingTag);
    ASSERT_NE(overlay, nullptr);
    // Calls the timeout directly instead of running frames until it is due; the step after it lets
    // the overlay go before the checks.
    overlay->timeOut(10);
    app.step();
    EXPECT_EQ(scene()->childByTag(GameManager::kLoadingTag), nullptr);
    EXPECT_EQ(ServerConfig::sharedServerConfig().getRequestNum(), 0);
    std::vector<std::string> shown;
    // A std::function, because the lambda has to call itself by name while it goes down the node
    // tree.
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (auto* label = dynamic_cast<engine::Label*>(&node)) shown.push_back(label->string());
        for (const auto& child : node.children()) walk(*child);
    };
    walk(*scene());
    // On failure the message lists every label found, which shows what was on the screen instead.
    EXPECT_NE(std::ranges::find(shown, "NET error"), shown.end()) << testing::PrintToString(shown);
}

// The two halves are -1 and 1, in either order. Repeating a half adds nothing: {1, 1} shows no
// effect and {-1, -1, 1} shows one. A shown effect starts the count afresh, so two full pairs give
// two. kLevelUpIdle forgets a waiting half, so {1, idle, -1} gives none, while an unknown value
// such as 5 is ignored.
TEST_F(Manager, ShowsTheLevelUpOnceBothHalvesHaveArrived) {
    const struct {
        std::vector<int> posts;
        int effects;
    } cases[] = {{{-1, 1}, 1},
                 {{1, -1}, 1},
                 {{1, 1}, 0},
                 {{0}, 1},
                 {{-1, -1, 1}, 1},
                 {{5}, 0},
                 {{-1, 1, -1, 1}, 2},
                 {{1, GameManager::kLevelUpIdle, -1}, 0},
                 {{-1, 1, GameManager::kLevelUpIdle}, 1},
                 {{1, GameManager::kLevelUpIdle, -1, 1}, 1}};
    for (const auto& [posts, effects] : cases) {
        // Must come first in the round: the 0 posted at the end of the previous case opens a layer
        // too, as the case {0} shows, and it would be counted here.
        opened.clear();
        for (int value : posts) engine::post("LEVEL_UP", value);
        EXPECT_EQ(static_cast<int>(opened.size()), effects) << testing::PrintToString(posts);
        for (const auto& layer : opened) {
            EXPECT_EQ(layer, (Opened{"LevelUpEffectLayer", GameManager::kLevelUpZ, GameManager::kLevelUpTag}));
        }
        engine::post("LEVEL_UP", 0);  // back to idle for the next case
    }
}

TEST_F(Manager, TheExitPageOpensTheConfirmationAndASecondBackClosesIt) {
    engine::post("GAME_EXIT_MAKESURE");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].tipId, 74u);
    EXPECT_EQ(boxes[0].tag, GameManager::kExitBoxTag);
    EXPECT_EQ(boxes[0].action, Action::GameExit);

    // The box is the UI framework's; here a node stands for it.
    scene()->addChild(engine::make<engine::Node>(), 0, GameManager::kExitBoxTag);
    // The event now finds a child under the exit box's tag, so it removes that child and asks for
    // no second box.
    engine::post("GAME_EXIT_MAKESURE");
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(scene()->childByTag(GameManager::kExitBoxTag), nullptr);

    // Runs the action directly, as confirming the box would, and the director ends.
    game->runBoxAction(Action::GameExit);
    EXPECT_TRUE(engine::director().hasEnded());
}

// Both events carry their words as a string, which goes into a box of type 1 unchanged.
TEST_F(Manager, AlertsAndNetworkErrorsShowANoticeAboveEverything) {
    engine::post("alert_msg", std::string("网络不稳定"));
    engine::post("network_error", std::string("连接已断开"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].type, 1);
    EXPECT_EQ(boxes[0].text, "网络不稳定");
    EXPECT_EQ(boxes[0].zOrder, GameManager::kAlertZ);
    EXPECT_EQ(boxes[1].text, "连接已断开");
}

// Calls serverErrorBox() directly, so no event or scene plays a part: the code and the context
// alone decide the box. An empty result means that no box is to be shown.
TEST_F(Manager, ServerErrorsChooseTheirBox) {
    const auto opened = [](int function) { return function == 151; };
    const auto box = [&](int16_t code, bool energyCard = false) {
        // The message id is 42 throughout, so a box that keeps it can be told from one that leaves
        // its id at 0.
        const ServerErrorContext context{opened, [energyCard](uint32_t) { return energyCard; }, 10};
        return serverErrorBox(code, "服务器说", 42, context);
    };
    EXPECT_EQ(box(201), std::nullopt);
    EXPECT_EQ(box(20), std::nullopt);  // the shortage screens

    const struct {
        int16_t code;
        uint32_t tip;
        bool codeAndId;
    } tips[] = {{1, 34, true}, {2, 36, true}, {4, 32, true}, {6, 35, true},
                {7, 39, true}, {8, 40, true}, {9, 41, true}, {3, 37, false}};
    // Code 1 must give tip 34 and keep id 42, while code 3 without an energy card gives tip 37 and
    // id 0. The code is printed on failure to name the row.
    for (const auto& [code, tip, codeAndId] : tips) {
        const auto shown = box(code);
        ASSERT_TRUE(shown) << code;
        EXPECT_EQ(shown->tipId, tip) << code;
        EXPECT_EQ(shown->hasCodeAndId, codeAndId) << code;
        EXPECT_EQ(shown->id, codeAndId ? 42u : 0u) << code;
    }
    // The same code 3 changes with the card: tip 52 and an action to use it, instead of tip 37.
    EXPECT_EQ(box(3, true)->action, Action::UseEnergyCard);
    EXPECT_EQ(box(3, true)->tipId, 52u);
    EXPECT_EQ(box(99)->action, Action::Relogin);
    EXPECT_EQ(box(200)->tipId, 28u);
    EXPECT_EQ(box(100)->type, 3);
    EXPECT_EQ(box(100)->action, Action::ReturnToLogin);

    // A code without a rule of its own falls back to the server's words in a type 1 box.
    const auto other = box(555);
    EXPECT_EQ(other->type, 1);
    EXPECT_EQ(other->text, "服务器说");
    EXPECT_EQ(other->zOrder, 65400);
}

TEST_F(Manager, ServerErrorsAnnouncedByTheSocketReachTheBox) {
    std::vector<std::string> circle;
    observers.add("CircleMenuNode::initAllNode", [&circle] { circle.push_back("init"); });
    SCmd1 message;
    message.code = 202;
    message.content = "活动已结束";
    // Server messages are posted under their negated number, so SCmd1 arrives as "-1" and further
    // down SCmd600 as "-600".
    engine::post("-1", message);
    EXPECT_EQ(circle.size(), 1u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "活动已结束");
    // Code 201 asks for no box, so the count stays at the one from code 202.
    message.code = 201;
    engine::post("-1", message);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Manager, AMissingPropOffersItsWayToGetIt) {
    SCmd1 message;
    message.code = 20;
    // Five props give four boxes: 5 goes to the notEnough hook, 4018 and 4019 get tips 90 and 94,
    // 7 gets the offer to buy, and 8 gets plain words made from "%s不足" and its name.
    for (const uint32_t prop : {5u, 4018u, 4019u, 7u, 8u}) {
        message.id = prop;
        engine::post("-1", message);
    }
    EXPECT_EQ(notEnough, (std::vector<uint32_t>{5}));
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].tipId, 90u);
    EXPECT_EQ(boxes[1].tipId, 94u);
    EXPECT_EQ(boxes[2].type, 2);  // the shop sells it: the box offers to buy
    EXPECT_EQ(boxes[2].text, "tip 20: 铁矿|");
    EXPECT_TRUE(boxes[2].hasCodeAndId);
    EXPECT_EQ(boxes[2].id, 7u);
    EXPECT_EQ(boxes[3].type, 1);
    EXPECT_EQ(boxes[3].text, "木材不足");
    EXPECT_EQ(boxes[3].zOrder, 65401);

    scene()->setTag(id::kStrengthen);  // the strengthen screen shows the not-enough box for every prop
    // The message still holds prop 8 from the loop. It got a plain box there, and on this scene it
    // goes to the hook instead.
    engine::post("-1", message);
    EXPECT_EQ(notEnough, (std::vector<uint32_t>{5, 8}));
}

TEST_F(Manager, ShowsPrizesByTheirKind) {
    SCmd451 rank;
    rank.arenaRankId = 3;
    // The rank arrives in a message of its own and has to come before the prize, whose text opens
    // with it: "tip 43: 3|".
    engine::post("-451", rank);
    SCmd600 prize;
    prize.type = 9;  // the arena's: the resources first, then the props
    prize.prizeRow.resourceInfo.silver = 500;
    // Each pair is a prop id and a count, so {1, 2} reads "甲*2" and {2, 1} reads "乙*1", after the
    // silver.
    prize.prizeRow.propInfoRow = {{1, 2}, {2, 1}};
    engine::post("-600", prize);
    prize.type = 10;  // energy
    // The silver and the props from above are still in the message; the text "tip 49: 20|" shows
    // that type 10 reads the energy alone.
    prize.prizeRow.resourceInfo.energy = 20;
    engine::post("-600", prize);
    prize.type = 1;  // shown by the screen that asked
    engine::post("-600", prize);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "tip 43: 3|银两*500，甲*2，乙*1");
    EXPECT_EQ(boxes[0].zOrder, 10000);
    EXPECT_EQ(boxes[1].text, "tip 49: 20|");
    EXPECT_EQ(prizeSprites, 0);

    prize.type = 0;
    engine::post("-600", prize);
    EXPECT_EQ(prizeSprites, 1);
    // The fixture registers only the home, login and role scenes, so this one has to be added
    // before it can run.
    scenes({id::kYouLi});
    manager.runScene(id::kYouLi, false);  // the travel board shows its own
    engine::post("-600", prize);
    EXPECT_EQ(prizeSprites, 1);
}

// 0x10000 is the telling case: cut down to 16 bits it would be 0 and pass for no role. Both it and
// 7 must send request 992, and 0 must send nothing.
TEST_F(Manager, EntersTheTownOnConnectingWhenTheRoleIsKnown) {
    // An id whose low 16 bits are 0 is a known role all the same.
    for (const uint64_t id : {uint64_t{0}, uint64_t{0x10000}, uint64_t{7}}) {
        sent().clear();
        playerId = id;
        engine::post("SOCKET_CONNECTED_EVENT");
        EXPECT_EQ(sent(), id ? std::vector<int16_t>{992} : std::vector<int16_t>{}) << id;
    }
}

// Two of the events share a request: showing by id and by channel both send 30, which is why it
// stands twice in the list.
TEST_F(Manager, SendsTheShareAndReloadRequests) {
    engine::post("GETSHARECONTENT", 3);
    engine::post("SHOWSHAREBYID", 4);
    engine::post("SHOWSHAREBYCHANNEL", 2);
    engine::post("reload_data");
    EXPECT_EQ(sent(), (std::vector<int16_t>{31, 30, 30, 101}));
}

// The recharge layer is opened with a tag, the mission layer without one, hence its -1.
TEST_F(Manager, RechargeOpensOnceAndTheMenusOpenTheirScreens) {
    engine::post("RECHARGE");
    engine::post("MENU_ID_MISSION_DAY");
    EXPECT_EQ(opened, (std::vector<Opened>{{"RechargeLayer", 123, 123}, {"MissionDayLayer", 1000, -1}}));
}

TEST_F(Manager, AMissionsFunctionRunsItsMenuAndTipsTheSceneThatItNames) {
    // Cut to 16 bits this tag is 0x1234. The event for 0x1235 therefore brings no tip and the one
    // for 0x1234 brings the single TipsNode, while both still reach the scripts.
    scene()->setTag(0x31234);  // the low 16 bits are the menu
    engine::post("mission_func_id", 0x1235);
    engine::post("mission_func_id", 0x1234);
    EXPECT_EQ(scriptCalls(), 2);  // menus that no screen runs go to the scripts
    EXPECT_EQ(opened, (std::vector<Opened>{{"TipsNode", 1000, -1}}));
}

TEST_F(Manager, ANewlyOpenedFunctionReachesItsBannerWithItsId) {
    std::vector<int64_t> banners;
    // The opener stands in for the banner only while this object lives, so it has to stay in scope
    // until the event is posted.
    test::ScopedOpener banner("NewFunctionNode", [&banners](const OpenArgs& args) { banners.push_back(args.id); });
    engine::post("new_func_open", 240);
    EXPECT_EQ(banners, std::vector<int64_t>{240});
}

TEST_F(Manager, TheGoldBuyDialogIsToldWhatToBuy) {
    std::vector<std::pair<int64_t, std::string>> asked;
    std::vector<std::optional<engine::Vec2>> from;
    test::ScopedOpener goldBuy("goldBuy", [&](const OpenArgs& args) {
        asked.emplace_back(args.id, args.text);
        from.push_back(args.point);
    });
    // 0x12345 loses its upper bits and is asked for as 0x2345, with no text. The resource event is
    // the reverse: its text is passed on and the id stays 0.
    engine::post("PropBuyEvent", 0x12345);  // only the low 16 bits are a prop id
    engine::post("ResourceBuyEvent", std::string("j"));
    EXPECT_EQ(asked, (std::vector<std::pair<int64_t, std::string>>{{0x2345, ""}, {0, "j"}}));
    // Both zoom in from the middle of the window.
    const engine::Vec2 middle{engine::winSize().width / 2, engine::winSize().height / 2};
    EXPECT_EQ(from, (std::vector<std::optional<engine::Vec2>>{middle, middle}));
}

// Nothing is stored under "userConfig" here, so the table of sound switches stays empty.
TEST_F(Manager, ReadsTheSoundSwitchesAndMarksTheFirstRun) {
    EXPECT_TRUE(engine::settings().getBool("is_first"));
    EXPECT_EQ(engine::settings().getString("SCENE_STACK"), "[begin]\n");
    EXPECT_TRUE(game->soundConfigs().empty());
}

using StoredSoundSwitches = Shell;

// Built on Shell and not on Manager, whose SetUp() fetches the game manager before a test could
// store its switches.
TEST_F(StoredSoundSwitches, AreReadByNameWithTheirDefaults) {
    // A member that can't be read as a switch or a name reads as its default rather than stopping the start.
    engine::settings().setString("userConfig", R"([
        // kept by the settings screen
        {"name": "pvp", "musicOn": false},
        {"effectOn": false},
        {"name": "map", "musicOn": "off", "effectOn": 0},
        "stray"
    ])");
    GameManager::setHooks({});
    const auto& configs = GameManager::sharedGameManager().soundConfigs();
    // Removed before the first ASSERT, which would leave the test on failure and let the setting
    // reach later ones. The switches are already read, so the checks don't need it.
    engine::settings().remove("userConfig");  // the store outlives the test
    // Four entries give three configs: the bare string is skipped, and the object without a name
    // is kept under the empty name.
    ASSERT_EQ(configs.size(), 3u);
    EXPECT_FALSE(configs.at("pvp").musicOn);
    EXPECT_TRUE(configs.at("pvp").effectOn);
    EXPECT_TRUE(configs.at("").musicOn);
    EXPECT_FALSE(configs.at("").effectOn);
    // The string "off" is no switch, so the default of true holds.
    EXPECT_TRUE(configs.at("map").musicOn);
    EXPECT_FALSE(configs.at("map").effectOn);  // a number counts as a switch
}

}  // namespace
}  // namespace shell

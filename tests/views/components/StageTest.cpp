/*
 * Drives staged popups, scenes, the scene registry, announcements and server refusals through the
 * director, touch dispatcher and notification queue, and checks what is observable from outside.
 * Time moves by explicit director steps, so a test decides exactly how far an animation or timer
 * has run. The stage tests put a touch catcher beneath a popup, to see what reaches it; the scene
 * tests read the ticker of a bare scene. The director, the scroll message list with its playing
 * flag, the modal screen count and the shared player's step outlive a single object, so set-up
 * order and clean-up matter between cases.
 */
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "net/Dispatch.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "services/queue/MTNotificationQueue.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "tests/views/components/Catcher.h"
#include "views/common/RichLabel.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/Stage.h"
#include "views/components/TouchPriority.h"

namespace {

struct Reply {
    // Must equal the name the tests post. The `observe` call in `Popup` passes just a handler, so
    // the payload type is what ties it to "-411".
    static constexpr std::string_view kNotification = "-411";
    int value = 0;
};

/// A popup as screens write it: everything it takes, it takes in `onEnter`.
class Popup : public Staged<engine::Layer> {
public:
    void onBack411(const Reply& reply) { heard.push_back(reply.value); }

    // The scene tree keeps the child alive; this raw pointer is for looking at it. The `Layer`
    // base is already built when member initialisers run, so `addChild` can be called here.
    test::Catcher* menu = addChild(engine::make<test::Catcher>().get());
    std::vector<int> heard;

protected:
    // Runs again on a later entry, which is why a popup that was removed and added back holds its
    // priority and its observer once more.
    void onEnter() override {
        stage().modal(-201, {menu});
        stage().observe(&Popup::onBack411, this);
    }
};

struct StageTest : testing::Test {
    StageTest() {
        scene = engine::make<engine::Scene>();
        below = scene->addChild(engine::make<test::Catcher>().get());
        below->setTouchEnabled(true);
        below->setTouchPriority(0);
        engine::director().replaceScene(scene);
        // One frame with the scene installed, so that a test starts with `below` already on a
        // running scene.
        engine::director().step(0.05f);
    }
    // The director is shared by the whole test program, so the scene must not stay on it for the
    // next test.
    ~StageTest() override { engine::director().shutDown(); }

    // A full touch under one id, begun and ended at the same point. The tests expect it to add one
    // to `caught` on the catcher that gets it.
    void tap() {
        engine::touchDispatcher().began(1, {10, 10});
        engine::touchDispatcher().ended(1, {10, 10});
    }

    engine::Ref<engine::Scene> scene;
    test::Catcher* below;
};

TEST_F(StageTest, APopupTakesTouchesAndRepliesOnlyWhileOnStage) {
    auto popup = engine::make<Popup>();
    popup->menu->setTouchEnabled(true);
    // Lower numbers hear a touch earlier, so at 5 the menu would come after `below` at 0. It can
    // be first only because entering the stage lifts it to -201.
    popup->menu->setTouchPriority(5);
    scene->addChild(popup);
    engine::director().step(0.05f);

    // No director step follows before the check: a post reaches its observers at once.
    engine::post("-411", Reply{7});
    tap();
    EXPECT_EQ(popup->heard, std::vector<int>{7});
    EXPECT_EQ(popup->menu->caught, 1) << "the popup's menu hears its touch first";
    EXPECT_EQ(popup->menu->touchPriority(), -201);
    EXPECT_EQ(below->caught, 0) << "nothing below a modal popup hears a touch";
    EXPECT_EQ(StageScope::modalScreens(), 1);

    popup->removeFromParent();
    // Posted straight after the removal, without a step between, so the popup has to let go of
    // everything during `removeFromParent` and not a frame later.
    engine::post("-411", Reply{8});
    tap();
    EXPECT_EQ(popup->heard, std::vector<int>{7}) << "no reply reaches a popup off the stage";
    EXPECT_EQ(below->caught, 1);
    EXPECT_EQ(popup->menu->touchPriority(), 5) << "the menu gets its own priority back";
    EXPECT_EQ(popup->stage().held(), 0u);
    EXPECT_EQ(StageScope::modalScreens(), 0);

    scene->addChild(popup);
    engine::director().step(0.05f);
    engine::post("-411", Reply{9});
    // 8 is absent, so replies missed off stage are not kept for later. A single 9 shows that
    // re-entry did not leave two observers registered.
    EXPECT_EQ(popup->heard, (std::vector<int>{7, 9})) << "coming back takes everything again";
}

/// A popup whose menus rest at a priority of their own once it has left, whatever they had before it came.
class RestingPopup : public Staged<engine::Layer> {
public:
    test::Catcher* menu = addChild(engine::make<test::Catcher>().get());
    test::Catcher* control = addChild(engine::make<test::Catcher>().get());

protected:
    void onEnter() override {
        // The third argument is the priority the menu is left with. It starts at 5, is held at
        // -200 on stage and ends at 10, where the two-argument form would give back 5.
        stage().modal(-200, {menu}, 10);
        // At -201 the control hears touches just ahead of the menu at -200; on leaving it rests at
        // 1.
        holdPriority(stage(), control, -201, 1);
    }
};

TEST_F(StageTest, AModalScreensMenusRestAtTheirOwnPriorityWhenItLeaves) {
    auto popup = engine::make<RestingPopup>();
    popup->menu->setTouchPriority(5);
    popup->control->setTouchPriority(5);
    // The second round begins from the resting values 10 and 1 instead of 5, and must end the same
    // way.
    for (int round = 0; round < 2; ++round) {
        scene->addChild(popup);
        engine::director().step(0.05f);
        EXPECT_EQ(popup->menu->touchPriority(), -200) << round;
        EXPECT_EQ(popup->control->touchPriority(), -201) << round;
        popup->removeFromParent();
        EXPECT_EQ(popup->menu->touchPriority(), 10) << round;
        EXPECT_EQ(popup->control->touchPriority(), 1) << round;
        EXPECT_EQ(StageScope::modalScreens(), 0) << round;
    }
    tap();
    EXPECT_EQ(below->caught, 1) << "nothing is blocked once the popup has gone";
}

/// A panel whose controls come before it: each has a priority of its own while the panel stands.
class Panel : public Staged<engine::Layer> {
public:
    test::Catcher* button = addChild(engine::make<test::Catcher>().get());
    // Not added to the tree, so this reference is what keeps it alive. Clearing it destroys the
    // control while the stage still has a hold on it.
    engine::Ref<test::Catcher> loose = engine::make<test::Catcher>();

protected:
    void onEnter() override {
        holdPriority(stage(), button, -129);
        holdPriority(stage(), loose.get(), -130);
        // A screen may lack an optional control, so holding a null one must do no harm.
        holdPriority(stage(), nullptr, -131);
    }
};

TEST_F(StageTest, AControlGetsItsPriorityBackWhenTheScreenLeavesUnlessItIsGone) {
    auto panel = engine::make<Panel>();
    panel->button->setTouchPriority(5);
    panel->loose->setTouchPriority(6);
    scene->addChild(panel);
    engine::director().step(0.05f);
    EXPECT_EQ(panel->button->touchPriority(), -129);
    EXPECT_EQ(panel->loose->touchPriority(), -130);

    // The control goes while its priority is held. Leaving must then restore the button to 5 and
    // skip this one without touching freed memory.
    panel->loose = nullptr;
    panel->removeFromParent();
    EXPECT_EQ(panel->button->touchPriority(), 5);
    EXPECT_EQ(panel->stage().held(), 0u);

    // `loose` is null by now, so this second entry passes null for two of the three holds.
    scene->addChild(panel);
    engine::director().step(0.05f);
    EXPECT_EQ(panel->button->touchPriority(), -129) << "coming back takes the priority again";
}

TEST_F(StageTest, AHandlerOfTheWrongPayloadIsSkippedWithAComplaint) {
    auto popup = engine::make<Popup>();
    scene->addChild(popup);
    engine::director().step(0.05f);
    // The name matches but the payload is a string where the handler takes a `Reply`. The handler
    // must not run, and the mismatch must be reported instead of passing silently.
    engine::post("-411", std::string("not a reply"));
    EXPECT_TRUE(popup->heard.empty());
    EXPECT_TRUE(test::complained("-411"));
}

TEST(GuideTest, TheGuideBelongsToItsSceneAndToTheSharedSteps) {
    struct Case {
        uint16_t step;
        int tag;
        bool belongs;
    };
    // The shared steps work one way: step 64 belongs on scenes 60 and 61, yet step 60 does not
    // belong on 64. The tag 0x10005 has 5 in its low 16 bits, so it matches step 5. Step 0 must
    // not match a scene without an id.
    const Case cases[] = {
        {12, 12, true},  {12, 13, false},  {64, 60, true},    {64, 61, true},     {64, 62, false},
        {60, 64, false}, {139, 138, true}, {138, 139, false}, {5, 0x10005, true}, {0, BaseScene::kNoSceneId, false},
    };
    for (const auto& c : cases) EXPECT_EQ(guideBelongsToScene(c.step, c.tag), c.belongs) << c.step << " on " << c.tag;
}

class TestScene : public BaseScene {};

TEST(GuideTest, TheGuideFollowsTheSceneIdThatTheSceneRunsUnder) {
    // The work scene is one class for its three tabs: opened as scene 31 it is the first tab, and step 31 is its.
    struct Case {
        int opened;
        uint16_t step;
        bool shows;
    };
    const Case cases[] = {{31, 31, true}, {32, 31, false}, {33, 33, true}, {33, 31, false}};
    for (const auto& c : cases) {
        test::Driver driver;
        // Set before the scene is opened, so the step is already known when the scene decides
        // whether to show its guide.
        Player::sharedPlayer()->setFuncId(c.step);
        ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(c.opened, false)) << c.opened;
        driver.step();
        auto* scene = dynamic_cast<BaseScene*>(engine::director().runningScene());
        ASSERT_NE(scene, nullptr) << c.opened;
        EXPECT_EQ(scene->getGuilderNode() != nullptr, c.shows) << "step " << c.step << " on scene " << c.opened;
        // The player is shared, so a step left behind would carry over into the next case or test.
        Player::sharedPlayer()->setFuncId(0);
    }
}

TEST(RegistryTest, AScenesIdIsTheOneItsSetUpGivesIt) {
    ScreenRegistry registry;
    registry.scene(151, [] {
        auto scene = engine::make<TestScene>();
        // The maker runs `init` itself and hands over a finished scene.
        scene->init();
        return engine::Ref<BaseScene>(scene);
    });
    // A scene whose set-up gives it no id keeps none, whatever id it was built for (the trade scenes do so).
    EXPECT_EQ(registry.makeScene(151)->getSceneID(), BaseScene::kNoSceneId);
    EXPECT_EQ(registry.makeScene(152), nullptr);

    int opened = 0;
    // Adds the id instead of setting a flag, so a total of 1 proves both that the argument arrived
    // and that the opener ran once.
    registry.opener("recharge", [&](const OpenArgs& args) { opened += static_cast<int>(args.id); });
    EXPECT_TRUE(registry.open("recharge", {.id = 1}));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(registry.open("bagua")) << "a feature not built yet opens nothing";
}

struct SceneTest : testing::Test {
    SceneTest() {
        scene = engine::make<TestScene>();
        // `init` comes before the scene goes on the director, the same order the registry's maker
        // uses.
        scene->init();
        engine::director().replaceScene(scene);
        engine::director().step(0.05f);
    }

    /// The text the ticker shows, or "" when it is hidden.
    std::string shown() const {
        if (!scene->ticker()->isVisible()) return "";
        std::string text;
        // A rich label splits its text into several plain labels, so the pieces are joined in
        // order to get the whole line back.
        for (const auto& child : scene->ticker()->children()) {
            if (auto* label = dynamic_cast<RichLabel*>(child.get())) {
                for (const engine::Label* piece : label->pieces()) text += piece->string();
            }
        }
        return text;
    }
    void wait(float seconds) {
        // Steps of 0.05 s. The small tolerance keeps float rounding from adding a step: `wait(1)`
        // is 20 steps even if the sum of twenty 0.05s lands just under 1.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine::director().step(0.05f);
    }

    // Declared before `scene`, so it is built first and destroyed last, and the scene never
    // outlives it.
    test::Driver driver;  // the pack, for the ticker's picture
    engine::Ref<TestScene> scene;
};

TEST_F(SceneTest, AnnouncementsShowOneAfterAnotherThreeSecondsEach) {
    engine::post(kScrollMessage, "first");
    engine::post(kScrollMessage, "second");
    EXPECT_EQ(shown(), "first");
    wait(1);
    engine::post(kScrollMessage, "third");
    // The clock stands at 2.9 s, just short of the first change. The next wait takes it to 3.1,
    // then 6.1 and 9.1, so the checks fall just after the changes at 3, 6 and 9.
    wait(1.9f);
    EXPECT_EQ(shown(), "first");
    wait(0.2f);
    EXPECT_EQ(shown(), "second");
    wait(3);
    EXPECT_EQ(shown(), "third");
    wait(3);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(BaseScene::scrollMsgPlaying());
}

TEST_F(SceneTest, AOneLineAnnouncementIsCentredAndAWrappedOneStartsAtTheLeft) {
    struct Case {
        std::string text;
        bool wrapped;
    };
    const Case cases[] = {{"天下太平", false},
                          {R"(天下<a href="x" data="1">[查看]</a>)", false},
                          {"恭喜玩家在竞技场中连胜十场,获得了丰厚的奖励,声望大涨,名动天下,四方来贺!", true}};
    for (const auto& c : cases) {
        // Writes the shared list and flag directly, so a case starts afresh although the previous
        // announcement is still showing.
        BaseScene::scrollMessages() = {c.text};
        BaseScene::scrollMsgPlaying() = false;
        scene->runTopMsg();
        RichLabel* label = nullptr;
        engine::Scale9Sprite* background = nullptr;
        for (const auto& child : scene->ticker()->children()) {
            if (auto* found = dynamic_cast<RichLabel*>(child.get())) label = found;
            if (auto* found = dynamic_cast<engine::Scale9Sprite*>(child.get())) background = found;
        }
        ASSERT_TRUE(label && background) << c.text;
        EXPECT_EQ(label->isReline(), c.wrapped) << c.text;
        EXPECT_FLOAT_EQ(background->contentSize().width, 300) << c.text;
        EXPECT_FLOAT_EQ(background->contentSize().height, label->getRealHeight() + 20) << c.text;
        EXPECT_FLOAT_EQ(label->position().y, label->getRealHeight() * 0.5f) << c.text;
        if (c.wrapped) {
            // Half of the 300 width is 150, so on a background centred at 0 the text starts 25 in
            // from the left edge.
            EXPECT_FLOAT_EQ(label->position().x, -125) << c.text;
        } else {
            // Start values beyond any real coordinate, so the first piece replaces both. A line
            // with a link can have several pieces, and it is their joint extent that must be
            // centred.
            float left = 1e9f, right = -1e9f;
            for (const engine::Label* piece : label->pieces()) {
                left = std::min(left, piece->worldBox().origin.x);
                right = std::max(right, piece->worldBox().origin.x + piece->worldBox().size.width);
            }
            EXPECT_NEAR((left + right) * 0.5f, scene->ticker()->worldBox().origin.x, 1) << "centred on the ticker";
        }
    }
}

TEST_F(SceneTest, AnAnnouncementCutShortShowsAgainInTheNextScene) {
    engine::post(kScrollMessage, "war");
    wait(1);
    auto next = engine::make<TestScene>();
    next->init();
    engine::director().replaceScene(next);
    wait(0.1f);
    engine::post(kScrollMessage, "ignored while no scene is on stage");
    EXPECT_EQ(BaseScene::scrollMessages().front(), "war");
    // `shown` reads the fixture's scene, so it has to point at the new one before the next check.
    scene = next;
    // The message had already run for a second in the old scene. If that second counted, it would
    // be gone by now.
    wait(2.9f);
    EXPECT_EQ(shown(), "war") << "a full three seconds again";
}

TEST_F(SceneTest, EveryTouchIsToldBeforeAModalBoxTakesIt) {
    std::vector<std::string> heard;
    engine::Observers observers;
    observers.add(kTouchedBegan, [&] { heard.push_back("told"); });
    auto box = engine::make<test::Catcher>();
    box->setTouchEnabled(true);
    // Far ahead of the priorities the popups use, so the box is early in line for the touch, and
    // the notification must still go out.
    box->setTouchPriority(-10000);
    scene->addChild(box);
    engine::director().step(0.05f);
    engine::touchDispatcher().began(1, {50, 50});
    engine::touchDispatcher().ended(1, {50, 50});
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(box->caught, 1) << "the box still gets the touch";
}

TEST_F(SceneTest, ATapLeavesAMarkWhereItEndedUntilItsAnimationHasPlayed) {
    const auto marks = [&] {
        std::vector<engine::Sprite*> found;
        for (const auto& child : scene->children()) {
            // Marks are told apart from the scene's other children by being sprites at z-order
            // 1000.
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && child->zOrder() == 1000) {
                found.push_back(sprite);
            }
        }
        return found;
    };
    // Begins and ends at different points, so the position check shows which of the two the mark
    // uses.
    engine::touchDispatcher().began(1, {40, 60});
    EXPECT_TRUE(marks().empty()) << "the mark comes with the end of the touch";
    engine::touchDispatcher().ended(1, {70, 90});
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_EQ(marks()[0]->position(), engine::Vec2(70, 90));
    EXPECT_FLOAT_EQ(marks()[0]->scaleX(), 2.2f);
    wait(2);
    EXPECT_TRUE(marks().empty()) << "gone once its animation has played";
}

/// Decodes server message 1 as the socket thread does, then delivers what it queued on the main thread.
void receiveError(int16_t code) {
    SCmd1 message;
    message.commandId = -1;
    message.code = code;
    message.content = "金币不足";
    const std::string body = wire::pack(message);
    wire::MessageDecoder<SCmd1> decoder;
    // The lambda borrows locals by reference, which is sound because `join` waits for it. Joining
    // also ensures the message is queued before the next line delivers it.
    std::thread([&] { net::decodeAndDispatch(decoder, -1, body); }).join();
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
}

TEST(RefusalTest, AScreenTellsWhetherTheServerRefusedSomethingSinceItsRequest) {
    test::Driver driver;
    receiveError(1);  // before the screen was made: not its concern
    auto screen = engine::make<Popup>();
    driver.newScene().addChild(screen);
    EXPECT_FALSE(screen->refusedSinceRequest());

    screen->sendRequest(CCmd111{});
    // Shows that the request really went out, so the checks that follow are about a sent request.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{111});
    EXPECT_FALSE(screen->refusedSinceRequest());
    receiveError(SCmd1::kAccountFailedCode);  // a failed login goes to the login screen, not as an error push
    EXPECT_FALSE(screen->refusedSinceRequest());

    // The push is counted before it is announced, so its own observers already know.
    std::vector<bool> known;
    engine::Observers observers;
    observers.add("-1", [&] { known.push_back(screen->refusedSinceRequest()); });
    receiveError(1);
    // Exactly one entry, so the push was announced once, and the screen already answered true
    // inside that callback.
    EXPECT_EQ(known, std::vector<bool>{true});
    EXPECT_TRUE(screen->refusedSinceRequest()) << "and the reply that follows plays no success effect";

    screen->sendRequest(CCmd111{});
    EXPECT_FALSE(screen->refusedSinceRequest()) << "a new request starts afresh";
}

}  // namespace

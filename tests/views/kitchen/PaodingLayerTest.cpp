// The kitchen: the feast's countdown and enjoying it, the massage's offer, the dishes' buff times, and the pages.
#include <thread>

#include <gtest/gtest.h>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "net/Dispatch.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "services/core/Clock.h"
#include "services/queue/MTNotificationQueue.h"
#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/kitchen/KitchenRules.h"
#include "views/kitchen/PaodingLayer.h"

namespace {

// ---- the rules ----

TEST(KitchenRulesTest, ThePurchasableEnergyIsTheRoomLeftWithinTheDaysPurchases) {
    // A rest of -1 puts no cap of its own on the result; a rest of 0 or more does. From 60 of 100
    // the room is 40, so a rest of 5 gives 5 and a rest of 80 gives 40. The two energies are
    // signed, so 130 of 100 comes out as a room of -30, which counts as zero, where unsigned
    // numbers would wrap to a huge one.
    struct Case {
        int64_t energy, maximum;
        int rest;
        uint32_t most;
    };
    for (const Case& c : std::vector<Case>{{60, 100, 5, 5},
                                           {60, 100, 80, 40},
                                           {60, 100, -1, 40},  // no counter yet: the room alone
                                           {60, 100, 0, 0},    // none left today
                                           {60, 100, -7, 0},   // a rest below -1 leaves none
                                           {100, 100, 5, 0},   // full
                                           {130, 100, -1, 0},  // above the maximum: no room, whatever the rest
                                           {130, 100, 5, 0}}) {
        // EXPECT_EQ lets the loop go on after a failure, so the streamed inputs are what tells one
        // failed row from another.
        EXPECT_EQ(kitchen::purchasable(c.energy, c.maximum, c.rest), c.most)
            << c.energy << " of " << c.maximum << ", rest " << c.rest;
    }
}

TEST(KitchenRulesTest, AFeastThatPassesTheMaximumAsksFirst) {
    // Full means exactly at the maximum, not at or above it: 120 of 100 is a question to the
    // player, since 120 + 30 = 150 passes the limit. The border of Enjoy includes the maximum, so
    // 70 + 30 = 100 goes through and 71 + 30 = 101 asks.
    EXPECT_EQ(kitchen::enjoyFeast(100, 100, 30), kitchen::Feast::Full);
    EXPECT_EQ(kitchen::enjoyFeast(120, 100, 30), kitchen::Feast::AskFirst) << "above the maximum it would pass it";
    EXPECT_EQ(kitchen::enjoyFeast(70, 100, 30), kitchen::Feast::Enjoy) << "exactly to the maximum";
    EXPECT_EQ(kitchen::enjoyFeast(71, 100, 30), kitchen::Feast::AskFirst);
    EXPECT_EQ(kitchen::enjoyFeast(0, 100, 0), kitchen::Feast::Enjoy) << "signed: no wrap below zero";
}

TEST(KitchenRulesTest, TheFeastsClockAndEnergy) {
    EXPECT_EQ(kitchen::feastClock(0), "00 : 00 : 00");
    // 3661 is 3600 + 60 + 1, so each of the three fields shows a one and a mix-up of the divisors
    // would show. Negative time is held at zero.
    EXPECT_EQ(kitchen::feastClock(3661), "01 : 01 : 01");
    EXPECT_EQ(kitchen::feastClock(-5), "00 : 00 : 00");
    Json::Value params;
    // The feast's id is a member name here, so the number 2 passed to feastEnergy has to be looked
    // up as the text "2". Indexing a null value creates the nested objects on the way, which is
    // why nothing is built beforehand.
    params["2"]["prize"]["j"] = 50;
    EXPECT_EQ(kitchen::feastEnergy(params, 2), 50u);
    EXPECT_EQ(kitchen::feastEnergy(params, 1), 0u) << "a feast the row lacks gives nothing";
    EXPECT_EQ(kitchen::feastEnergy(Json::Value(), 2), 0u);
}

// ---- the screen ----

class PaodingLayerTest : public testing::Test {
protected:
    // The buffs' time left reads the wall clock: a still one keeps a slow run from moving what they show.
    PaodingLayerTest() {
        // The members are initialised before this body runs, so the driver and its scene already
        // exist when the clock is replaced. Player and SceneManager are shared by the whole
        // process; a test therefore starts from the values set here and not from those the test
        // before it left.
        gameclock::setClockSource(std::make_shared<ManualClock>(1'798'509'600, 8 * 3600));
        player().resetPlayer();
        player().getPlayerRole().playerId = 10001;
        player().getPlayerResource().gold = 500;
        // This is the starting point the tests reckon from: 60 of a maximum of 100 leaves a room
        // of 40, with five purchases left today.
        energy(60);
        rest(5);
        SceneManager::sharedSceneManager().setPaodingId(1);
    }
    // Undoes the shared state, including the page that enter() may have changed. The body runs
    // before the members are destroyed, so the player is reset while the kitchen can still be on
    // its scene.
    ~PaodingLayerTest() override {
        player().resetPlayer();
        SceneManager::sharedSceneManager().setPaodingId(1);
        gameclock::setClockSource(nullptr);
    }
    static Player& player() { return *Player::sharedPlayer(); }
    // Sets the recovery time together with the value, so that a recovery reckoned from that moment
    // has no elapsed time to add and the tests get the exact energy they asked for.
    static void energy(uint32_t value) {
        player().getPlayerResource().energy = value;
        player().getPlayerResource().energyRecoverTime = model::nowSeconds();
    }
    // The counter holds what is used, not what is left: rest(5) stores 5 used of 10 and rest(0)
    // stores 10 of 10. A negative argument removes the entry, the state before there is a counter.
    // Keep left at 10 or below, as 10 - 11 would wrap to 65535 in the cast.
    static void rest(int left) {
        if (left < 0) {
            player().getPlayerCdNumMap().erase(kitchen::kEnergyCounter);
            return;
        }
        player().getPlayerCdNumMap()[kitchen::kEnergyCounter] = {kitchen::kEnergyCounter,
                                                                 static_cast<uint16_t>(10 - left), 0, 10, 0};
    }
    // createSelf has no parameter for the page, so it travels through the SceneManager and has to
    // be set beforehand. The time and the feast's id are given before addChild, so the layer has
    // them when it comes onto the scene, and one step lets it run a frame. Calling this again
    // replaces the fixture's reference but does not take the former kitchen off the scene; a test
    // has to do that itself.
    PaodingLayer& enter(uint32_t timeLeft, int page = 1) {
        SceneManager::sharedSceneManager().setPaodingId(page);
        kitchen = PaodingLayer::createSelf(nullptr, false);
        kitchen->setTimeLeft(timeLeft);
        kitchen->setId(1);
        scene.addChild(kitchen);
        driver.step();
        return *kitchen;
    }
    // The member must be bound and, for label(), the tag must belong to a Label: the results are
    // dereferenced and cast without a check. The same tag means different things under different
    // members, so the two are passed together.
    engine::Node* part(const char* member, int tag) const { return kitchen->boundMember(member)->childByTag(tag); }
    std::string label(const char* member, int tag) const {
        return static_cast<engine::Label*>(part(member, tag))->string();
    }
    // Searches the kitchen's direct children and gives the first box, or null when there is none.
    // The tests read null as "the player was not asked".
    MessageBoxLayer* box() const {
        for (const auto& child : kitchen->children())
            if (auto* found = dynamic_cast<MessageBoxLayer*>(child.get())) return found;
        return nullptr;
    }
    // The rich label holds its sentence as several Label pieces, so the text can be compared as a
    // whole only after they are joined in order.
    std::string energyText() const {
        std::string text;
        for (engine::Label* piece : kitchen->energyText()->pieces()) text += piece->string();
        return text;
    }

    // The order matters: scene is made by driver, and destruction runs backwards, so the reference
    // to the kitchen is released while the driver still exists.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<PaodingLayer> kitchen;
};

TEST_F(PaodingLayerTest, TheCountdownAsksOnceAtZeroAndHoldsThere) {
    PaodingLayer& shown = enter(2);
    EXPECT_EQ(label("mBottomLayer", 1), "00 : 00 : 02");
    EXPECT_TRUE(part("mBottomLayer", 1)->isVisible());
    EXPECT_FALSE(static_cast<engine::ControlButton*>(shown.boundMember("mXiangyongBtn"))->isEnabled());
    // Drops whatever opening the kitchen sent, so that the numbers checked below come from the
    // countdown alone.
    driver.clearSent();
    // The extra 0.02 puts the checks a little past a whole second instead of right on it. After
    // 1.02 seconds one of the two is left; after 2.02 the count reaches zero and the request goes
    // out.
    driver.wait(1.02f);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{}) << "one second left";
    driver.wait(1.0f);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{411});
    CCmd411 expected;
    expected.activityId = 103;
    EXPECT_EQ(driver.sent().front().body, wire::pack(expected));
    // The feast page carries a second clock, which has to move with the opening view's even while
    // the page is not on show.
    EXPECT_EQ(label("mManhanLayer", 3), "00 : 00 : 00");
    // Three more seconds without an answer. The time left is unsigned, so a countdown that did not
    // stop at zero would jump to 4294967295, and one that asked on every tick at zero would fill
    // the list with further 411s.
    driver.wait(3);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{411}) << "no answer yet: it stays at zero, asked once";
    EXPECT_EQ(shown.getTimeLeft(), 0u);
    EXPECT_EQ(label("mBottomLayer", 1), "00 : 00 : 00");
}

TEST_F(PaodingLayerTest, TheFeastOpensWithTheAnswerAndIsEnjoyedOrAskedAbout) {
    // With no time left the feast is open from the first frame: the button is enabled, and the
    // clocks on both views give way to the picture under tag 4.
    PaodingLayer& shown = enter(0);
    auto* enjoy = static_cast<engine::ControlButton*>(shown.boundMember("mXiangyongBtn"));
    EXPECT_TRUE(enjoy->isEnabled());
    EXPECT_TRUE(part("mManhanLayer", 4)->isVisible());
    EXPECT_FALSE(part("mManhanLayer", 3)->isVisible());
    EXPECT_FALSE(part("mBottomLayer", 1)->isVisible());

    // Feast 1 gives 30: from 70 it fills the energy exactly and goes at once.
    energy(70);
    driver.clearSent();
    shown.onXiangyongBtn(enjoy);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{421});
    EXPECT_EQ(box(), nullptr);

    // From 80 it would pass the maximum: the player is asked, and the box's confirmation sends it.
    energy(80);
    driver.clearSent();
    shown.onXiangyongBtn(enjoy);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{});
    ASSERT_NE(box(), nullptr);
    driver.step();
    // (The label's second line starts at "体力".)
    EXPECT_TRUE(driver.shows("当前体力 80, 享用可得 30 体力, 将超出上限 10 点, 是否继续享用?"))
        << testing::PrintToString(driver.texts());
    ASSERT_TRUE(driver.tap("确定"));
    driver.wait(0.3f);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{421});

    // Full: the tip, and nothing sent.
    energy(100);
    // The driver's list keeps growing, so without this the 421 of the confirmed question would
    // still be in it and hide whether the full case sent something.
    driver.clearSent();
    shown.onXiangyongBtn(enjoy);
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{});
    EXPECT_TRUE(driver.shows("体力已满, 暂时无需享用宴席。")) << testing::PrintToString(driver.texts());

    // A later answer closes it again and starts counting.
    SCmd414 closed;
    closed.timeRest = 3600;
    closed.id = 2;
    // initLayer takes no arguments and draws from what the layer holds, so the new time has to be
    // set first. 3600 seconds then read "01 : 00 : 00" and the button is disabled again.
    shown.setTimeLeft(closed.timeRest);
    shown.initLayer();
    EXPECT_FALSE(enjoy->isEnabled());
    EXPECT_EQ(enjoy->titleFor(engine::ControlButton::Disabled), "未开宴");
    EXPECT_EQ(label("mManhanLayer", 3), "01 : 00 : 00");
}

TEST_F(PaodingLayerTest, TheMassageOffersWhatTheRoomAndTheDaysPurchasesAllow) {
    PaodingLayer& shown = enter(100, 3);
    auto* buy = static_cast<engine::ControlButton*>(shown.boundMember("mAnMoBtn"));
    ASSERT_NE(shown.stepper(), nullptr);
    // The stepper starts at the most that can be bought, min(5, 100 - 60) = 5. The sentence shows
    // the outcome of that choice and not the present state: 60 + 5 = 65, with 5 - 5 = 0 still to
    // buy.
    EXPECT_EQ(shown.stepper()->value(), 5) << "five purchases left, forty below the maximum";
    EXPECT_EQ(label("mTeshuLayer", 2), "70");
    EXPECT_TRUE(buy->isEnabled());
    EXPECT_EQ(energyText(), "       当前体力 65 / 100  , 还能购买 0 体力! ");
    driver.clearSent();
    // Label and sentence follow within this call, with no frame stepped in between. At two the
    // sentence becomes 60 + 2 = 62, and 5 - 2 = 3 remain.
    shown.stepper()->setValue(2, true);
    EXPECT_EQ(label("mTeshuLayer", 2), "40");
    EXPECT_EQ(energyText(), "       当前体力 62 / 100  , 还能购买 3 体力! ");
    shown.onAnMoBtn(buy);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{122});
    CCmd122 two;
    two.energyNum = 2;
    EXPECT_EQ(driver.sent().front().body, wire::pack(two));

    // No counter yet: the room alone limits it.
    rest(-1);
    shown.initLayer();
    // Still 40 after the purchase above, because sending the request does not touch the model: the
    // energy is 60 until an answer changes it.
    EXPECT_EQ(shown.stepper()->value(), 40);

    // None left today.
    rest(0);
    shown.initLayer();
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_EQ(buy->titleFor(engine::ControlButton::Disabled), "无需按摩");
    // The two notes exclude each other and name the reason for a disabled button: 600 when the
    // day's purchases are used up, 700 when there is no room.
    EXPECT_TRUE(part("mTeshuLayer", 600)->isVisible());
    EXPECT_FALSE(part("mTeshuLayer", 700)->isVisible());
    EXPECT_EQ(label("mTeshuLayer", 2), "0");

    // Full with purchases left.
    rest(5);
    energy(100);
    shown.initLayer();
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_FALSE(part("mTeshuLayer", 600)->isVisible());
    EXPECT_TRUE(part("mTeshuLayer", 700)->isVisible());
    EXPECT_EQ(label("mTeshuLayer", 2), "0");
    EXPECT_NE(energyText().find("(已达最大)"), std::string::npos);
}

TEST_F(PaodingLayerTest, EachDishShowsTheTimeItsBuffHasLeft) {
    const uint32_t now = model::nowSeconds();
    // 90061 seconds are 86400 + 3600 + 60 + 1, one day and 01:01:01. The check further down leaves
    // the last digit open, so it accepts 01:01:00 to 01:01:09.
    player().getPlayerBuffMap()[1] = {1, 1, "", 90061};
    player().getPlayerBuffTimeMap()[1] = now;
    // A buff that is in the map but has no time left. It has to read like no buff, which differs
    // from slot 3, where the map has no entry at all.
    player().getPlayerBuffMap()[2] = {2, 2, "", 0};
    player().getPlayerBuffTimeMap()[2] = now;
    enter(100, 2);
    driver.step();
    engine::Node* dishes = kitchen->boundMember("mTeSeNode");
    // Goes from the slot's node to one of its two labels: 1 is the text for no buff and 2 the time
    // left, and the screen shows one of them at a time.
    auto text = [&](int slot, int tag) {
        return static_cast<engine::Label*>(dishes->childByTag(slot)->childByTag(tag));
    };
    EXPECT_TRUE(text(1, 2)->string().starts_with("1天 01:01:0")) << text(1, 2)->string();
    EXPECT_TRUE(text(1, 2)->isVisible());
    EXPECT_FALSE(text(1, 1)->isVisible());
    EXPECT_EQ(text(2, 1)->string(), "暂无增益");
    EXPECT_TRUE(text(2, 1)->isVisible());
    EXPECT_FALSE(text(2, 2)->isVisible());
    EXPECT_TRUE(text(3, 1)->isVisible()) << "a slot without a buff is left as it was";

    // A slot's button opens the chooser for its buff type; a tap beside it closes it.
    engine::Node* panel = dishes->childByTag(4);
    ASSERT_TRUE(driver.tap("选择"));
    driver.step();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(driver.shows("选择增益道具"));
    kitchen->clickBlank(nullptr);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PaodingLayerTest, PagesComeUpFromTheOpeningViewAndSwapWithTheMenuHeld) {
    PaodingLayer& shown = enter(100);
    engine::Node* top = shown.boundMember("mTopLayer");
    engine::Node* bottom = shown.boundMember("mBottomLayer");
    EXPECT_FALSE(top->isVisible());
    EXPECT_TRUE(bottom->isVisible());
    ASSERT_TRUE(driver.tap("按摩"));
    EXPECT_TRUE(shown.boundMember("mTeshuLayer")->isVisible());
    EXPECT_FALSE(shown.boundMember("mManhanLayer")->isVisible());
    driver.wait(0.5f);
    EXPECT_TRUE(top->isVisible());
    EXPECT_FALSE(bottom->isVisible());
    EXPECT_EQ(label("mTopLayer", 2), "花费元宝按摩可恢复体力, 每日次数有限。");

    // The page on show again: nothing happens.
    auto* pages = static_cast<engine::Menu*>(part("mTopLayer", 1));
    // Tapping the page on show must not start a swap. The menu staying enabled is the sign of
    // that, since a real swap disables it at once, as the next tap shows.
    ASSERT_TRUE(driver.tap("按摩"));
    EXPECT_TRUE(pages->isEnabled());
    EXPECT_TRUE(shown.boundMember("mTeshuLayer")->isVisible());

    // Another page slides in; the menu is held for the swap.
    ASSERT_TRUE(driver.tap("满汉全席"));
    EXPECT_FALSE(pages->isEnabled());
    EXPECT_EQ(label("mTopLayer", 2), "满汉全席尚未开宴, 开宴后可来享用。");
    // The tap itself reports success, because the entry is there to be found; it is the disabled
    // menu that ignores it. So the page's visibility has to be checked as well.
    ASSERT_TRUE(driver.tap("特色菜"));
    EXPECT_FALSE(shown.boundMember("mTeSeLayer")->isVisible()) << "a tap during the swap is not heard";
    driver.wait(0.6f);
    EXPECT_TRUE(pages->isEnabled());
    EXPECT_TRUE(shown.boundMember("mManhanLayer")->isVisible());
    EXPECT_FALSE(shown.boundMember("mTeshuLayer")->isVisible());
    // The page that slid in must come to rest at the origin, where a swap cut short would leave it
    // off its place.
    EXPECT_EQ(shown.boundMember("mManhanLayer")->position(), (engine::Vec2{0, 0}));
    // An item's position is relative to its menu while the marker lies outside it, so the menu's
    // own position is added before comparing.
    EXPECT_EQ(shown.marker()->position(), pages->position() + pages->childByTag(1)->position());
}

TEST_F(PaodingLayerTest, LeavingTheOpeningViewHidesTheSignItselfAndAClosedFeastKeepsItsClock) {
    PaodingLayer& shown = enter(100);
    ASSERT_TRUE(driver.tap("按摩"));
    engine::Node* bottom = shown.boundMember("mBottomLayer");
    EXPECT_TRUE(bottom->childByTag(7)->isVisible()) << "the sign's holder stays";
    EXPECT_FALSE(bottom->childByTag(7)->childByTag(1)->isVisible());
    EXPECT_FALSE(bottom->childByTag(1)->isVisible());
    driver.wait(0.5f);
    // A later refresh of a closed feast shows the opening view's clock again, though the view is gone.
    shown.initLayer();
    // isVisible tells of the node's own flag and not of its parents', so the clock can count as
    // visible inside a hidden view. The half second waited is less than one tick, so the text is
    // still that of 100 seconds, 1 minute 40.
    EXPECT_TRUE(bottom->childByTag(1)->isVisible());
    EXPECT_EQ(label("mBottomLayer", 1), "00 : 01 : 40");
}

TEST_F(PaodingLayerTest, LeavingForgetsThePageForTheNextVisit) {
    PaodingLayer& shown = enter(100, 3);
    EXPECT_TRUE(shown.boundMember("mTopLayer")->isVisible());
    EXPECT_TRUE(shown.boundMember("mTeshuLayer")->isVisible());
    EXPECT_FALSE(shown.boundMember("mBottomLayer")->isVisible());
    shown.removeFromParent();
    // The fixture still holds the kitchen at this point, so the page was forgotten on leaving the
    // scene and not on destruction. After the next line the reference shown must not be used any
    // more.
    EXPECT_EQ(SceneManager::sharedSceneManager().getPaodingId(), 1);
    kitchen = nullptr;
    PaodingLayer& again = enter(100, SceneManager::sharedSceneManager().getPaodingId());
    EXPECT_TRUE(again.boundMember("mBottomLayer")->isVisible());
    EXPECT_FALSE(again.boundMember("mTeshuLayer")->isVisible());
}

TEST_F(PaodingLayerTest, TheSceneBuildsTheKitchenFromTheFeastsAnswer) {
    auto kitchenScene = PaodingScene::create();
    // Cleared before the scene is put on, because it sends its request for the feast's state when
    // it comes up.
    driver.clearSent();
    engine::director().replaceScene(kitchenScene);
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{411});
    EXPECT_EQ(kitchenScene->layer(), nullptr) << "empty until the answer";
    SCmd414 answer;
    answer.timeRest = 59;
    answer.id = 2;
    engine::post(SCmd414::kNotification, answer);
    driver.step();
    ASSERT_NE(kitchenScene->layer(), nullptr);
    EXPECT_EQ(kitchenScene->layer()->getId(), 2);
    EXPECT_EQ(kitchenScene->layer()->getTimeLeft(), 59u);
    answer.timeRest = 0;
    // The second answer goes to the kitchen that is already there, and takes effect within the
    // post: no frame is stepped before the checks.
    engine::post(SCmd414::kNotification, answer);
    EXPECT_EQ(kitchenScene->layer()->getTimeLeft(), 0u);
    EXPECT_TRUE(kitchenScene->layer()->boundMember("mManhanLayer")->childByTag(4)->isVisible());
}

/// The server's refusal of the feast's state, decoded as the socket thread does.
void refuseTheFeast() {
    SCmd1 refusal;
    // A refusal names the request it answers by its negated number, here the 411 that the scene
    // sent.
    refusal.commandId = -411;
    refusal.code = 1;
    refusal.content = "服务器繁忙";
    const std::string body = wire::pack(refusal);
    wire::MessageDecoder<SCmd1> decoder;
    // The thread is joined at once, which keeps decoder and body alive for as long as it uses them
    // and makes sure the message is queued before postNotifications delivers it on this thread.
    std::thread([&] { net::decodeAndDispatch(decoder, -1, body); }).join();
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
}

TEST_F(PaodingLayerTest, ARefusalBeforeTheKitchenCameLeavesTheEmptySceneAndOneAfterItKeepsTheKitchen) {
    auto refused = PaodingScene::create();
    engine::director().replaceScene(refused);
    driver.step();
    refuseTheFeast();
    driver.step(3);
    // The local reference keeps the refused scene alive, so this compares against a live object
    // and not an address that a new scene could have taken.
    EXPECT_NE(engine::director().runningScene(), refused.get()) << "an empty scene has nothing to tap";

    auto shown = PaodingScene::create();
    engine::director().replaceScene(shown);
    driver.step();
    // A default answer is enough to build the kitchen. From then on the same refusal must not
    // close the scene, since the player has something on it to use.
    engine::post(SCmd414::kNotification, SCmd414{});
    driver.step();
    ASSERT_NE(shown->layer(), nullptr);
    refuseTheFeast();
    driver.step(3);
    EXPECT_EQ(engine::director().runningScene(), shown.get());
}

/// 200 rounds of opening and closing the kitchen, on each of its starting pages with the feast closed and open, leave
/// no node, observer, timer or touch handler behind.
TEST_F(PaodingLayerTest, TheKitchenGivesBackAllItTookWhenItCloses) {
    int i = 0;
    auto round = [&] {
        // Periods of 2 and 3 combine, so six rounds go through all the pairs: 90 with page 1, 0
        // with 2, 90 with 3, 0 with 1, 90 with 2, 0 with 3. The local reference keeps the layer
        // alive through its removal and ends with the round.
        engine::Ref<PaodingLayer> shown = &enter(i % 2 ? 0 : 90, i % 3 + 1);
        ++i;
        driver.step(2);
        shown->removeFromParent();
        kitchen = nullptr;
        driver.step();
    };
    // The first round is the warm-up, so that what is loaded once and kept does not count as left
    // behind; 201 - 1 leaves the 200 measured ones.
    const auto [before, after] = test::heldAround(driver, round, {.warmUp = 1, .total = 201});
    EXPECT_EQ(after, before);
}

}  // namespace

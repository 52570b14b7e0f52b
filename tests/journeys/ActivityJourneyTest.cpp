// The activity hall as a player meets it: in from home, and each panel used as it offers.
#include "engine/controls/Control.h"
#include "engine/controls/Menu.h"
#include "engine/scene/Director.h"
#include "services/core/Clock.h"
#include "tests/journeys/Journey.h"
#include "views/activity/ActivityBaguaLayer.h"
#include "views/activity/ActivityCanbaiLayer.h"
#include "views/activity/ActivityLayer.h"
#include "views/activity/ActivityMutiplePrizeLayer.h"
#include "views/activity/FlashSaleLayer.h"
#include "views/activity/FundLayer.h"
#include "views/activity/LoginPrizeLayer.h"
#include "views/activity/StoneToGold.h"

namespace test {
namespace {

// Drives the activity hall through its real screens against the test's server: a test enters the
// hall, picks an icon on the strip, uses the panel that opens, and then checks both the message
// sent and what the screen shows. The fixture holds the shared moves, and enterHall has to come
// before openActivity, which needs the strip in the scene. Because the panels animate, a step
// waits for a text, a node or a message before it touches what follows, and settle lets prizes and
// cards come to rest before the strip is used again. Time passes only as the tests move the
// server's clock and the game's together.
class ActivityJourney : public Journey {
protected:
    /// Home, then the hall through the menu strip's activity button.
    void enterHall() {
        play("veteran1");
        enterGame("veteran1");
        // The ASSERT macros return from the function they stand in, so these helpers must return
        // void, and a failure here leaves the helper rather than the test.
        const engine::Node* button = driver->findMember("mActivityMenuItem");
        ASSERT_NE(button, nullptr);
        tapNode(*button);
        ASSERT_TRUE(driver->waitForScene(ActivityScene::kSceneId));
        ASSERT_TRUE(driver->waitForText("登录有礼"));
        // The menu strip's panel of functions folds away, as the player keeps it, to show the panels' foot.
        ASSERT_TRUE(driver->tapMember("mOtherMenuItem"));
        driver->wait(0.5f);
    }
    /// Taps the strip's icon named `name`, dragging the strip along until the icon is inside the window.
    void openActivity(std::string_view name) {
        const engine::Size window = engine::winSize();
        const float y = window.height - 30;
        // Runs afresh at each call, because the answer changes as the strip moves. A cell counts
        // only if its label is exactly the name and its middle lies more than 20 points inside
        // both sides: in a window 320 wide, between 20 and 300. A cell without that label is
        // passed over.
        auto icon = [&]() -> ActivityTableViewCell* {
            return find<ActivityTableViewCell>(driver->scene(), [&](const ActivityTableViewCell& cell) {
                const auto* label = dynamic_cast<const engine::Label*>(cell.boundMember("mPropName"));
                const float x = cell.convertToWorldSpace({cell.contentSize().width / 2, 0}).x;
                return label && label->string() == name && x > 20 && x < window.width - 20;
            });
        };
        // Slow drags of two icons at a time, to the strip's end and back.
        for (int drags = 0; drags < 20 && !icon(); ++drags) {
            // Drags 0 to 9 pull the strip left and 10 to 19 pull it right, up to 1200 points each
            // way, so an icon on either side of the starting place is met. The loop ends as soon
            // as the icon is inside.
            const float step = drags < 10 ? -120.0f : 120.0f;
            driver->drag({window.width / 2, y}, {window.width / 2 + step, y}, 40);
            // Lets the strip stop gliding, so that the position tested next is the one that will
            // be tapped.
            driver->wait(1);
        }
        // Looked up once more after the loop, which also ends when the drags run out; then this is
        // null and the failure names the icon.
        ActivityTableViewCell* found = icon();
        ASSERT_NE(found, nullptr) << name;
        tapNode(*found);
    }
    // Gives null while no such panel is in the scene, so a test can wait on it before using the
    // pointer.
    template <class Panel>
    Panel* panel() {
        return find<Panel>(driver->scene());
    }
    /// What a claim or a draw sets moving comes to rest: the prize that flies in, the cards that turn.
    void settle() { driver->wait(6); }
    // The server and the game keep separate clocks. Both move by the same 86400 seconds, or the
    // two would disagree about which day it is.
    void passADay() {
        server.clock().advance(86400);
        driver->clock()->advance(86400);
    }
};

TEST_F(ActivityJourney, AVeteranClaimsTheDaysLoginPrizeBuysInTheSaleSpinsTheFundTurnsStoneAndEntersACode) {
    enterHall();
    ASSERT_TRUE(driver->waitFor([&] { return panel<LoginPrizeLayer>() != nullptr; }));
    ASSERT_TRUE(driver->waitForText("第一天"));
    ASSERT_TRUE(driver->tap("领取"));
    ASSERT_TRUE(driver->waitForMessage(-418));
    EXPECT_FALSE(driver->shows("领取")) << "day one claimed, day two not reached";

    settle();

    openActivity("限时抢购");
    ASSERT_TRUE(driver->waitForText("银两换包子"));
    // Chosen by exchange number and not by text, and its button is then taken from the cell
    // itself, since mBtn is a name that other parts of the hall use too.
    FlashSaleCell* silverForBuns =
        find<FlashSaleCell>(driver->scene(), [](const FlashSaleCell& cell) { return cell.exchangeId() == 1; });
    ASSERT_NE(silverForBuns, nullptr);
    tapNode(*silverForBuns->boundMember("mBtn"));
    ASSERT_TRUE(driver->waitForMessage(-420));
    settle();
    // One purchase out of five is now counted on the cell.
    EXPECT_TRUE(driver->waitForText("(1/5)"));

    openActivity("聚宝基金");
    ASSERT_TRUE(driver->waitForText("转动"));
    ASSERT_TRUE(driver->tap("转动"));
    ASSERT_TRUE(driver->waitForMessage(-419));
    // Only a part of the text is matched, so the test does not depend on what the spin wins.
    ASSERT_TRUE(driver->waitFor([&] { return showsPart("恭喜您转得"); }));
    ASSERT_TRUE(driver->tap("确定"));
    settle();

    openActivity("点石成金");
    ASSERT_TRUE(driver->waitForText("今日剩余:"));
    ASSERT_TRUE(driver->tapMember("mBtn"));
    ASSERT_TRUE(driver->waitForMessage(-422));
    settle();
    settle();

    openActivity("礼包兑换");
    ASSERT_TRUE(driver->waitForText("输入礼包卡,领取礼包"));
    auto* field = find<engine::EditBox>(driver->scene());
    ASSERT_NE(field, nullptr);
    field->setText("TAOYUAN2027");
    ASSERT_TRUE(driver->tap("兑换"));
    ASSERT_TRUE(driver->waitForMessage(-432));
}

TEST_F(ActivityJourney, TheBaguaIsDrawnOnceADayAndAWorshipIsMadeAlone) {
    enterHall();
    openActivity("八卦参悟");
    ASSERT_TRUE(driver->waitFor([&] { return panel<ActivityBaguaLayer>() != nullptr; }));
    // Good only until the hall opens another panel, so nothing after the activity is reopened uses
    // this pointer.
    ActivityBaguaLayer* bagua = panel<ActivityBaguaLayer>();
    ASSERT_TRUE(driver->waitForText(ActivityBaguaLayer::kReady));
    const auto* emblem =
        dynamic_cast<engine::Menu*>(bagua->boundMember("mCircleMenu"))->childByTag(ActivityBaguaLayer::kEmblemTag);
    tapNode(*emblem);
    // The card backs appear only after the emblem is tapped, so the tap on card 1 has to wait for
    // it to show.
    ASSERT_TRUE(driver->waitFor([&] { return bagua->cardBack(1)->isVisible(); }));
    tapNode(*bagua->cardBack(1));
    ASSERT_TRUE(driver->waitForMessage(-427));
    EXPECT_TRUE(driver->waitForText(ActivityBaguaLayer::kDoneToday));
    settle();
    // Asked again the same day, and the next.
    driver->clearSent();
    // The sent messages were just forgotten, so the -427 awaited next comes from this reopening
    // and not from the draw above.
    openActivity("八卦参悟");
    ASSERT_TRUE(driver->waitForMessage(-427)) << testing::PrintToString(driver->sentNumbers());
    EXPECT_TRUE(driver->shows(ActivityBaguaLayer::kDoneToday));
    settle();
    // Moving the clocks does not by itself refresh the panel; the activity is opened again below,
    // and only then is the ready text expected.
    passADay();
    settle();
    driver->clearSent();
    openActivity("八卦参悟");
    ASSERT_TRUE(driver->waitForMessage(-427)) << testing::PrintToString(driver->sentNumbers());
    EXPECT_TRUE(driver->waitForText(ActivityBaguaLayer::kReady));

    settle();
    openActivity("祭拜");
    ASSERT_TRUE(driver->waitForText("清香"));
    // The day's three worships, before the first is made.
    const auto* header = find<ActivityCanbaiTopCell>(driver->scene());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(dynamic_cast<const engine::Label*>(header->boundMember("mNum"))->string(), "3");
    engine::Node* incense = nullptr;
    // The walk does not stop at a match, so the last shown cell for prop 2046 is kept.
    forEachShown(driver->scene(), [&](engine::Node& node) {
        if (auto* cell = dynamic_cast<ActivityCanbaiCell*>(&node); cell && cell->propId() == 2046) incense = cell;
    });
    ASSERT_NE(incense, nullptr);
    tapNode(*dynamic_cast<ActivityCanbaiCell*>(incense)->boundMember("mButton"));
    ASSERT_TRUE(driver->waitFor([&] { return driver->findMember("mConfirmBtn")->isVisible(); }));
    // Cleared before confirming, so that the wait for -429 is met only by this worship.
    driver->clearSent();
    ASSERT_TRUE(driver->tapMember("mConfirmBtn"));
    ASSERT_TRUE(driver->waitForMessage(-429))
        << testing::PrintToString(driver->sentNumbers()) << testing::PrintToString(driver->texts());
    // A worship made alone offers its prize without any clock being moved, unlike the one made
    // with a friend, which needs a minute to pass.
    ASSERT_TRUE(driver->waitFor([&] { return driver->findMember("mPrizeBtn")->isVisible(); }));
    ASSERT_TRUE(driver->tapMember("mPrizeBtn"));
    ASSERT_TRUE(driver->waitForMessage(-418));
    EXPECT_TRUE(driver->waitForText("1天0小时0分钟")) << "the incense waits a day";
}

TEST_F(ActivityJourney, EachActivityOfTheStripOpensItsOwnPanel) {
    enterHall();
    // The kitchen's feast and the first recharge have panels of their own elsewhere; the hall shows none for them.
    struct Icon {
        std::string_view name;
        uint16_t id;
    };
    // The names must equal the strip's labels exactly, as openActivity compares whole texts; the
    // id tells opened which panel to expect.
    constexpr Icon kIcons[] = {{"登录有礼", 101}, {"聚宝基金", 102}, {"限时抢购", 105}, {"点石成金", 106},
                               {"新服礼包", 107}, {"八卦参悟", 108}, {"祭拜", 109},     {"道具兑换", 110},
                               {"日常翻倍", 112}, {"押镖翻倍", 113}, {"摇钱翻倍", 114}, {"征战经验", 115},
                               {"强化半价", 116}, {"充值返利", 117}, {"礼包兑换", 118}};
    // True only when the panel area holds exactly one child and it is the right one. Some classes
    // serve several activities, so the type alone is not enough: 101 and 107 share one, as do 105
    // and 110, and are told apart by tag. Ids 112 to 117 fall to the default, which compares the
    // activity id, so with 113 just tapped a panel still showing 112 gives false and the wait goes
    // on.
    auto opened = [&](uint16_t id) {
        const ActivityLayer* hall = find<ActivityLayer>(driver->scene());
        if (!hall || hall->panelArea()->children().size() != 1) return false;
        engine::Node* shown = hall->panelArea()->children().front().get();
        switch (id) {
            case 101:
            case 107:
                return dynamic_cast<LoginPrizeLayer*>(shown) && shown->tag() == id;
            case 102:
                return dynamic_cast<FundLayer*>(shown) != nullptr;
            case 105:
            case 110:
                return dynamic_cast<FlashSaleLayer*>(shown) && shown->tag() == id;
            case 106:
                return dynamic_cast<StoneToGold*>(shown) != nullptr;
            case 108:
                return dynamic_cast<ActivityBaguaLayer*>(shown) != nullptr;
            case 109:
                return dynamic_cast<ActivityCanbaiLayer*>(shown) != nullptr;
            case 118:
                return dynamic_cast<ActivityExchange*>(shown) != nullptr;
            default: {
                const auto* multiple = dynamic_cast<ActivityMutiplePrizeLayer*>(shown);
                return multiple && multiple->getActivityId() == id;
            }
        }
    };
    for (const Icon& icon : kIcons) {
        // Adds the icon's name to a failure inside openActivity as well, and EXPECT below lets the
        // remaining icons be tried after one panel fails.
        SCOPED_TRACE(icon.name);
        openActivity(icon.name);
        EXPECT_TRUE(driver->waitFor([&] { return opened(icon.id); }));
        driver->wait(0.5f);
    }
}

TEST_F(ActivityJourney, AWorshipIsMadeWithAFriendWhoAssistsAndItsPrizeIsTaken) {
    enterHall();
    openActivity("祭拜");
    ASSERT_TRUE(driver->waitForText("供果"));
    const auto* fruit =
        find<ActivityCanbaiCell>(driver->scene(), [](const ActivityCanbaiCell& cell) { return cell.propId() == 2091; });
    ASSERT_NE(fruit, nullptr);
    tapNode(*fruit->boundMember("mButton"));
    ASSERT_TRUE(driver->waitFor([&] { return showsPart("邀请好友协助祭拜"); }));
    ASSERT_TRUE(driver->tap("确定"));
    // The picker asks for the friends and lists them; a tap on a row chooses that friend.
    ASSERT_TRUE(driver->waitForMessage(-520));
    ASSERT_TRUE(driver->waitForText("赵云"));
    tapNode(*driver->findText("赵云"));
    ASSERT_TRUE(driver->tap("邀请"));
    // The picker must be gone first, or the friend's name in its row would satisfy the next check.
    ASSERT_TRUE(driver->waitFor([&] { return find<ActivityCanbaiFriendLayer>(driver->scene()) == nullptr; }));
    EXPECT_TRUE(driver->shows("赵云")) << "the chosen friend in the worship view";
    driver->clearSent();
    ASSERT_TRUE(driver->tapMember("mConfirmBtn"));
    ASSERT_TRUE(driver->waitForMessage(-429));
    ASSERT_TRUE(driver->waitForText("正在等待好友协助……"));

    // A minute on, the friend has assisted: the hall asked again shows the prize.
    server.clock().advance(61);
    // One second past the minute, on both clocks.
    driver->clock()->advance(61);
    settle();
    openActivity("祭拜");
    ASSERT_TRUE(driver->waitForText("协助参拜成功！ "));
    ASSERT_TRUE(driver->tapMember("mPrizeBtn"));
    ASSERT_TRUE(driver->waitForMessage(-418));
    EXPECT_TRUE(driver->waitForText("2天0小时0分钟")) << "the fruit waits two days";
}

}  // namespace
}  // namespace test

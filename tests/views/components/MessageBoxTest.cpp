/*
 * Drives message boxes through a simulated game: a test opens a box on a scene, presses buttons by
 * their label, lets time pass and then reads what the box did. The effects show up as request
 * numbers or bodies recorded by the driver, as posted notifications, as calls to a scoped opener,
 * or as boxes left on the scene. A press takes effect at once in these tests, while the closing
 * box needs about 0.3 seconds more, so waits stand between a press and a count of boxes. The code
 * given to a box picks the action of its buttons, and the id and other setters supply the
 * arguments.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Layer.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Support.h"
#include "tests/views/components/Catcher.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/Tips.h"

namespace {

struct MessageBoxTest : testing::Test {
    MessageBoxTest() : scene(&driver.newScene()) {}

    // Puts a box on the scene and runs one frame, so that it can be pressed on return. The
    // reference handed back lets a test go on reading the box after it has left the scene.
    engine::Ref<MessageBoxLayer> open(int type, std::string_view text, uint16_t code = 0, uint32_t id = 0) {
        auto box = MessageBoxLayer::createSelf(scene, true);
        box->setTypeAndString(type, text);
        // A code of 0 means no action is set, and an id passed with it is dropped.
        if (code) box->setCodeAndId(code, id);
        driver.step();
        return box;
    }
    int boxes() const {
        int count = 0;
        // Looks at direct children of the scene only; the cast result adds 0 or 1, so a box that
        // is still closing counts as well.
        for (const auto& child : scene->children()) count += dynamic_cast<MessageBoxLayer*>(child.get()) != nullptr;
        return count;
    }

    // Must stay declared before `scene`: members are initialised in this order, and the scene
    // comes out of `driver.newScene()`.
    test::Driver driver;
    BaseScene* scene;
};

TEST_F(MessageBoxTest, AToastFromATipGoesByItself) {
    // The expected wording is read from the same table as the box's, so a reworded tip does not
    // break the test.
    const std::string text = tables::BaseTip::sharedBaseTip().getBaseTipById(Tip::kGemAtTop).tipText;
    // Made from a tip, the box is not on any scene yet; the caller adds it.
    auto box = MessageBoxLayer::createSelf(Tip::kGemAtTop);
    scene->addChild(box);
    driver.step();
    EXPECT_EQ(box->shownForm(), MessageBoxLayer::kToast);
    EXPECT_TRUE(driver.shows(text));
    // An upper bound: nothing is pressed, so the toast has to leave on its own within 2.1 seconds.
    driver.wait(2.1f);
    EXPECT_EQ(boxes(), 0);
    EXPECT_FALSE(driver.shows(text));
}

TEST_F(MessageBoxTest, OnlyThePressedBoxActsAndOnlyOnce) {
    int confirmed = 0;
    engine::Observers heard;
    // The observer captures the counter by reference and is declared after it, so it is destroyed
    // first.
    heard.add(kConfirmMessage, [&] { ++confirmed; });
    // Both boxes carry the same button label, so the request sent tells which one was pressed:
    // 1002 leads to request 552, 1004 to request 535.
    open(MessageBoxLayer::kTwoButtons, "踢出成员?", 1002, 77);         // kick a member
    auto top = open(MessageBoxLayer::kTwoButtons, "解散联盟?", 1004);  // dissolve the alliance

    ASSERT_TRUE(driver.tap("确定"));
    // Pressed again before any time has passed. The second press must neither repeat 535 nor fall
    // through to the box below, which would send 552.
    ASSERT_TRUE(driver.tap("确定")) << "the box is still closing";
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{535}) << "only the dissolve, once";
    EXPECT_EQ(confirmed, 2) << "the notification is still posted";
    driver.wait(0.3f);
    EXPECT_EQ(boxes(), 1) << "only the pressed box closed";
    EXPECT_TRUE(driver.shows("踢出成员?"));

    // With the upper box gone the same label now belongs to the lower one. The record was not
    // cleared, so 552 is appended after 535.
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{535, 552}));
}

TEST_F(MessageBoxTest, NothingBelowABoxHearsATouch) {
    auto below = engine::make<test::Catcher>();
    scene->addChild(below);
    // With `false` the box is only made, and the test adds it itself; the box must still end at
    // its own z order and touch priority.
    auto box = MessageBoxLayer::createSelf(scene, false);
    scene->addChild(box, 1000);
    box->setTypeAndString(MessageBoxLayer::kOneButton, "公告");
    driver.step();
    EXPECT_EQ(box->zOrder(), MessageBoxLayer::kZOrder);
    // A form is found by the tag that equals its constant, and its menu by tag 3. Both menus are
    // kept by reference because they are read again after the box is gone, including the one of
    // the form that is not in use.
    const engine::Ref<engine::Menu> menus[] = {
        box->childByTag(MessageBoxLayer::kTwoButtons)->childByTag<engine::Menu>(3),
        box->childByTag(MessageBoxLayer::kOneButton)->childByTag<engine::Menu>(3)};
    for (const auto& menu : menus) EXPECT_EQ(menu->touchPriority(), MessageBoxLayer::kTouchPriority);
    // A point away from the button: the box has to swallow the touch without reacting to it.
    driver.tapAt({10, 10});
    EXPECT_EQ(below->caught, 0);
    ASSERT_TRUE(driver.tap("确定"));
    driver.wait(0.3f);
    EXPECT_EQ(boxes(), 0);
    // The same point reaches the catcher now, which proves that the zero above was the box's doing
    // and not a deaf spot.
    driver.tapAt({10, 10});
    EXPECT_EQ(below->caught, 1) << "touches are given back with the box";
    for (const auto& menu : menus)
        EXPECT_EQ(menu->touchPriority(), MessageBoxLayer::kMenuPriorityAfter)
            << "the box's menus rest at 0 once it has left";
}

TEST_F(MessageBoxTest, HidingANodeTakesThatNodeAwayAndNoneTheBox) {
    auto box = open(MessageBoxLayer::kOneButton, "公告");
    auto badge = engine::make<engine::Node>();
    box->addChild(badge);
    // Given a node, the call detaches that node; given null, it takes the box itself off the
    // scene. Both happen within the call, as no frame is stepped before the checks.
    box->onBackHide(badge);
    EXPECT_EQ(badge->parent(), nullptr);
    EXPECT_EQ(boxes(), 1);
    box->onBackHide(nullptr);
    EXPECT_EQ(boxes(), 0);
}

TEST_F(MessageBoxTest, RemovingByItemClosesOnlyTheBoxThatOwnsIt) {
    auto first = open(MessageBoxLayer::kTwoButtons, "一");
    auto second = open(MessageBoxLayer::kOneButton, "二");
    // The posted item is matched against a box's buttons. This one does belong to the first box,
    // but as the cancel button of a two-button form it does not count as a reason to close.
    engine::post(kRemoveMessageBox, MessageBoxItem{first->getCancelMenuItem()});
    EXPECT_EQ(boxes(), 2) << "a cancel button closes nothing";
    engine::post(kRemoveMessageBox, MessageBoxItem{second->getOnlyOneCancelMenuItem()});
    EXPECT_EQ(boxes(), 1);
    // Brings the number back to two, so that the post without an object has more than one box to
    // close.
    open(MessageBoxLayer::kTwoButtons, "三");
    engine::post(kRemoveMessageBox);
    EXPECT_EQ(boxes(), 0) << "no object closes every box";
}

/// The body of a request that names one mail message.
template <class Request>
std::string forMail(uint32_t playerMsgId) {
    // Only the mail id is set and the other fields keep their defaults, so a box that filled in
    // anything else would give a different body.
    Request request;
    request.playerMsgId = playerMsgId;
    return request.pack();
}

// Code 1000 alone does not settle the request; the message type does. Type 2 confirms with 563 and
// cancels with 564, type 3 uses 582 and 583, and type 5 sends nothing either way.
TEST_F(MessageBoxTest, ANoticeCodeAnswersByItsMessageTypeForTheMailMessage) {
    struct Case {
        int32_t type;
        std::vector<std::string> confirm;
        std::vector<std::string> cancel;
    };
    const Case cases[] = {
        {2, {forMail<CCmd563>(42)}, {forMail<CCmd564>(42)}},
        {3, {forMail<CCmd582>(42)}, {forMail<CCmd583>(42)}},
        {5, {}, {}},
    };
    for (const auto& c : cases) {
        for (bool confirming : {true, false}) {
            // One driver serves all six rounds, so the requests of the round before have to be
            // dropped first.
            driver.clearSent();
            auto box = open(MessageBoxLayer::kTwoButtons, "申请", 1000, 42);
            // The type is given after the code, so the answer has to follow the type as it stands
            // when the button is pressed.
            box->setMsgType(c.type);
            ASSERT_TRUE(driver.tap(confirming ? "同意" : "忽略"));
            // Lets this box leave before the next one opens with the same labels.
            driver.wait(0.3f);
            std::vector<std::string> bodies;
            for (const auto& request : driver.sent()) bodies.push_back(request.body);
            EXPECT_EQ(bodies, confirming ? c.confirm : c.cancel) << c.type;
        }
    }
}

TEST_F(MessageBoxTest, TheRechargeDialogOpensOnce) {
    int opened = 0;
    // Takes the place of the real recharge screen. It adds a box under tag 123, the tag by which
    // the second half of the test looks for a dialog that is already open.
    test::ScopedOpener recharge("recharge", [&](const OpenArgs& args) {
        ++opened;
        auto dialog = MessageBoxLayer::createSelf(args.parent, false);
        dialog->setTypeAndString(MessageBoxLayer::kOneButton, "充值");
        args.parent->addChild(dialog, args.zOrder, 123);
    });
    open(MessageBoxLayer::kTwoButtons, "银两不足,去充值?", 2);
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(opened, 1);
    driver.wait(0.3f);
    // Code 7 leads to recharging just as code 2 does. As a dialog already stands on the scene, the
    // opener is not called again; that dialog plays its "in" timeline instead, which ends in its
    // removal.
    open(MessageBoxLayer::kTwoButtons, "银两不足,去充值?", 7);
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(opened, 1) << "no second dialog";
    driver.wait(0.3f);
    EXPECT_EQ(scene->childByTag(123), nullptr) << "the dialog on the scene played its \"in\"";
}

TEST_F(MessageBoxTest, AShortPropOpensTheGoldPurchaseZoomingFromTheLeftEdge) {
    std::vector<OpenArgs> asked;
    test::ScopedOpener goldBuy("goldBuy", [&](const OpenArgs& args) { asked.push_back(args); });
    // The id is cut to its low 16 bits on the way: 0x14007 is 0x10000 + 0x4007, so 0x4007 arrives.
    open(MessageBoxLayer::kTwoButtons, "道具不足,去购买?", 20, 0x14007);
    ASSERT_TRUE(driver.tap("购买"));
    // Stops the test here if nothing was asked for, since `asked[0]` would otherwise read past the
    // end.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].id, 0x4007) << "a 16-bit prop id";
    EXPECT_EQ(asked[0].parent, scene);
    EXPECT_EQ(asked[0].point, engine::Vec2(0, 480));
}

TEST_F(MessageBoxTest, ABeautyToCatchKeepsAllSixtyFourBitsOfHerId) {
    // Needs 45 bits. Squeezed through a 32-bit field it would come out as 3290337403, so a narrow
    // type anywhere between the setter and the opener shows up here.
    constexpr uint64_t kComposed = 25'000'000'000'123;  // beauty 25 of player 000000000123
    std::vector<OpenArgs> fights;
    test::ScopedOpener fight("fight", [&](const OpenArgs& args) { fights.push_back(args); });
    auto box = open(MessageBoxLayer::kTwoButtons, "救下她?", 1012, 5);
    box->setPlayerBeautyId(kComposed);
    ASSERT_TRUE(driver.tap("确定"));
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(static_cast<uint64_t>(fights[0].id), kComposed);
    EXPECT_EQ(fights[0].text, "25000000000123");
}

TEST_F(MessageBoxTest, CatchingABeautyRemovesItsNodeOnlyWhileItLives) {
    std::vector<std::string> fights;
    test::ScopedOpener fight("fight", [&](const OpenArgs& args) {
        // The arguments come from two places: 31 is the beauty's id from `setPlayerBeautyId`, and
        // 5 is the id that was given together with the code.
        EXPECT_EQ(args.kind, 4);
        EXPECT_EQ(args.id, 31) << "the beauty fights as the map";
        EXPECT_EQ(args.value, 5);
        fights.push_back(args.text);
    });
    for (bool alive : {true, false}) {
        auto card = engine::make<engine::Node>();
        scene->addChild(card);
        auto box = open(MessageBoxLayer::kTwoButtons, "救下她?", 1012, 5);
        box->setPlayerBeautyId(31);
        // The box must not keep the card alive. It may only point to it, and has to answer null
        // once the card is destroyed.
        box->setRemoveNode(card);
        if (!alive) {
            card->removeFromParent();
            // The test's own reference has to go too, or the card would outlive its removal and
            // the second round would prove nothing.
            card = nullptr;
            driver.step();  // the removed node is gone at the end of the frame
        }
        EXPECT_EQ(box->getRemoveNode() != nullptr, alive);
        ASSERT_TRUE(driver.tap("确定"));
        if (card) {
            EXPECT_EQ(card->parent(), nullptr);
        }
        driver.wait(0.3f);
    }
    // Both rounds start the fight: a card that is already gone does not hold it back.
    EXPECT_EQ(fights, (std::vector<std::string>{"31", "31"}));
}

TEST_F(MessageBoxTest, ArenaFightsAndReportsStartThroughTheFightOpener) {
    // Holds just the arguments that matter here, so that whole fights can be compared with the
    // defaulted `==` in one go.
    struct Started {
        int64_t id, value, kind;
        std::string text;
        bool operator==(const Started&) const = default;
    };
    std::vector<Started> fights;
    test::ScopedOpener fight("fight", [&](const OpenArgs& args) {
        fights.push_back({args.id, args.value, args.kind, args.text});
    });
    open(MessageBoxLayer::kTwoButtons, "挑战他?", 1009, 77);
    ASSERT_TRUE(driver.tap("确定"));
    driver.wait(0.3f);
    auto report = open(MessageBoxLayer::kTwoButtons, "看战报?", 2000, 0);
    report->setMsgType(4);
    report->setFightReportId("r-17");
    ASSERT_TRUE(driver.tap("战报"));
    driver.wait(0.3f);
    // The arena challenge passes its id 77 as `value` with kind 2 and no text; the report passes
    // only its text and leaves the numbers at 0.
    EXPECT_EQ(fights, (std::vector<Started>{{0, 77, 2, ""}, {0, 0, 0, "r-17"}}));
}

TEST_F(MessageBoxTest, Code199ShowsTheServersTextAsAToast) {
    auto plain = open(MessageBoxLayer::kTwoButtons, "服务器维护中");
    // Code 199 turns a two-button box into a toast at once, before the next frame, and keeps the
    // text it already had.
    plain->setCodeAndId(199, 0);
    EXPECT_EQ(plain->shownForm(), MessageBoxLayer::kToast);
    EXPECT_TRUE(driver.shows("服务器维护中"));

    auto tip = MessageBoxLayer::createSelf(Tip::kEnergyOverflow);
    scene->addChild(tip);
    tip->setCodeAndId(199, 0);
    driver.step();
    EXPECT_EQ(tip->shownForm(), MessageBoxLayer::kToast);
    EXPECT_TRUE(driver.shows("体力将超出上限,确定继续吗?")) << "also when the box was filled from a tip";
    driver.wait(2.1f);
    EXPECT_EQ(boxes(), 0);
}

// Runs each notice through `createSelf` and compares form, code, id and text. Bad attachments must
// not fail: a worship notice whose JSON is missing or unusable keeps code 1018 with id 0, and a
// broken attachment falls back to the plain form.
TEST_F(MessageBoxTest, ANoticeFillsTheBoxByItsKind) {
    struct Case {
        const char* what;
        uint8_t kind;
        std::string attach;
        uint8_t taken;
        int form;
        uint16_t code;
        // Its source depends on the kind: the notice's own id 9 for a request or an attachment to
        // take, `player_id` for worship, `menu_id` for an activity.
        uint32_t id;
    };
    const Case cases[] = {
        {"plain", 1, "", 0, 3, 0, 0},
        {"alliance request", 2, "", 0, 2, 1000, 9},
        {"fight report", 4, R"({"b":"second","a":"r-17"})", 0, 2, 2000, 0},
        {"worship", 6, R"({"player_id":31,"queue_id":4})", 0, 2, 1018, 31},
        {"worship without JSON", 6, "not json", 0, 2, 1018, 0},
        {"worship with ids as text", 6, R"({"player_id":"31","queue_id":"4"})", 0, 2, 1018, 31},
        {"worship with ids of no number", 6, R"({"player_id":-3,"queue_id":[1]})", 0, 2, 1018, 0},
        {"activity", 7, R"({"menu_id":12,"activity_id":109})", 0, 3, 1019, 12},
        {"attachment to take", 9, R"({"prop":1})", 0, 2, 1013, 9},
        {"attachment taken", 9, R"({"prop":1})", 1, 3, 0, 0},
        {"empty attachment", 9, "", 0, 3, 0, 0},
        {"broken attachment", 9, "{", 0, 3, 0, 0},
        {"official rank", 10, "", 0, 2, 1020, 0},
        {"unknown kind", 8, "", 0, 3, 0, 0},
    };
    for (const auto& c : cases) {
        playerMsg notice;
        notice.playerMsgId = 9;
        notice.msgType = c.kind;
        notice.msgAttach = c.attach;
        notice.attachTaken = c.taken;
        notice.msgContent = "来信";
        // Neither added to the scene nor stepped: everything checked below is already filled in
        // when the call returns.
        auto box = MessageBoxLayer::createSelf(scene, notice);
        EXPECT_EQ(box->shownForm(), c.form) << c.what;
        EXPECT_EQ(box->getCode(), c.code) << c.what;
        EXPECT_EQ(box->getId(), c.id) << c.what;
        EXPECT_EQ(box->text(), "来信") << c.what;
        if (c.kind == 2) {
            EXPECT_EQ(box->getMsgType(), 2);
        } else if (c.kind == 4) {
            // Worship rows that expect id 0 are left out, as their attachment holds no usable
            // queue id either.
            EXPECT_EQ(box->getFightReportId(), "r-17") << "the first member in key order";
        } else if (c.kind == 6 && c.id) {
            EXPECT_EQ(box->getCanbaiQueueId(), 4u);
        } else if (c.kind == 7) {
            EXPECT_EQ(box->getActivityId(), 109u);
        }
    }
}

TEST_F(MessageBoxTest, AnActivityNoticeOpensTheActivityHallWhenItCloses) {
    // Registers a bare scene under the hall's id, so that closing the box has a scene to open and
    // the wait below can recognise it.
    screens().scene(scene_id::kActivity, [] {
        auto hall = engine::make<BaseScene>();
        hall->init();
        hall->setSceneID(scene_id::kActivity);
        return hall;
    });
    playerMsg notice;
    notice.playerMsgId = 9;
    notice.msgType = 7;
    // The 5 differs from the 109 expected at the end, so that number cannot have come from the
    // attachment.
    notice.msgAttach = R"({"menu_id":12,"activity_id":5})";
    notice.msgContent = "限时活动开始了";
    scene->addChild(MessageBoxLayer::createSelf(scene, notice));
    driver.step();
    ASSERT_TRUE(driver.tap("确定"));
    ASSERT_TRUE(driver.waitForScene(scene_id::kActivity));
    EXPECT_EQ(SceneManager::sharedSceneManager().getActivityId(), 109) << "the hall opens on its login prizes";
}

TEST_F(MessageBoxTest, TheTextIsCentredOnItsFormWhateverItsLength) {
    for (const char* text : {"短",
                             "一段很长的文字,要折成好几行才能放得下,看看它是不是仍然在框的正中间,一点也没有被切掉。"
                             "再多写一些,让它至少有五六行那么长。"}) {
        auto box = open(MessageBoxLayer::kOneButton, text);
        auto* label = dynamic_cast<RichLabel*>(driver.findText(text));
        ASSERT_NE(label, nullptr);
        // Starts from extremes that the first piece replaces. A long text wraps into several
        // pieces, so only their joint box in window coordinates tells where the text stands.
        float top = -1e9f, bottom = 1e9f, left = 1e9f, right = -1e9f;
        for (const engine::Label* piece : label->pieces()) {
            const engine::Rect shown = piece->worldBox();
            top = std::max(top, shown.origin.y + shown.size.height);
            bottom = std::min(bottom, shown.origin.y);
            left = std::min(left, shown.origin.x);
            right = std::max(right, shown.origin.x + shown.size.width);
        }
        engine::Node* form = box->childByTag(MessageBoxLayer::kOneButton);
        EXPECT_EQ(label->position().x, form->childByTag(2)->position().x) << "it hangs from the plain label's place";
        // Halfway between the highest and the lowest edge has to lie within 4 units of height 60
        // in the form. Text reaching from 40 to 80 passes, for instance, whatever its number of
        // lines.
        EXPECT_NEAR((top + bottom) * 0.5f, form->convertToWorldSpace({0, 60}).y, 4) << text;
        EXPECT_LT(top, form->convertToWorldSpace({0, 130}).y) << "nothing reaches the box's edge";
        EXPECT_GE(left, form->convertToWorldSpace({0, 0}).x) << text;
        EXPECT_LE(right, form->convertToWorldSpace({form->contentSize().width, 0}).x) << text;
        // Clears the scene for the next text, so that two boxes do not overlap.
        box->removeFromParent();
    }
}

class Owner : public engine::Layer {};

TEST_F(MessageBoxTest, AConfirmationRunsOnceAndCannotOutliveItsScreen) {
    auto owner = engine::make<Owner>();
    scene->addChild(owner);
    driver.step();
    int deleted = 0;
    // The braces fill the gaps of the tip's text in order: the name first, then the level.
    confirm(*owner, Tip::kDeleteFriend, {"阿青", 12}, [&] { ++deleted; });
    driver.step();
    EXPECT_TRUE(driver.shows("确定要删除好友 阿青 (12级) 吗?"));
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(deleted, 1);
    // No time passes between press and check, unlike with the boxes above that need 0.3 seconds to
    // close.
    EXPECT_EQ(boxes(), 0) << "the pressed box closes at once";

    confirmText(*owner, "再删一个?", [&] { ++deleted; });
    driver.step();
    owner->removeFromParent();
    driver.step();
    EXPECT_EQ(boxes(), 0) << "the box goes with its screen";

    // Still 1: removing the owner takes the second box away without running its callback.
    EXPECT_EQ(deleted, 1);
}

}  // namespace

/*
 * Runs the real home scene against recorders that note which other screens would open, and checks
 * its requests, badges, notices, chat line and prize flights. A test usually prepares the
 * singleton Player first, since entering home reads it; later changes reach the layer through a
 * posted notification, a delivered message or a direct call such as checkMsg. Settings, static
 * flags and EnterHelper arguments outlive a test, so tests set or clear those they depend on. A
 * second fixture enters home at several phone sizes and compares the mission tracker's boxes with
 * those of the buttons around it.
 */
#include <gtest/gtest.h>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Particles.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "net/ClientSocket.h"
#include "net/protocol/Wire.h"
#include "net/protocol/messages/Mail.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/records/Role.h"
#include "services/config/Layout.h"
#include "services/queue/MTNotificationQueue.h"
#include "services/script/FormulaUtils.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Phones.h"
#include "tests/support/Support.h"
#include "views/common/DotNumSprite.h"
#include "views/common/RichLabel.h"
#include "views/components/EnterHelper.h"
#include "views/components/ScreenRegistry.h"
#include "views/home/HomeRules.h"
#include "views/home/MainLayer.h"
#include "views/home/MainScene.h"

namespace {

// Gives a test a level 10 player with id 5 and an opener log. Nothing of the home scene exists
// until enterHome is called, which leaves room to set up the player before it.
class Home : public testing::Test {
protected:
    Home() {
        Player::sharedPlayer()->resetPlayer();
        // Both flags are static and would carry over from an earlier test: the first affects
        // whether announcements are requested, the second whether a mail reply opens a mail.
        MainScene::alertedAnnouncement = false;
        MainLayer::mIsReadMail = false;
        auto& role = player().getPlayerRole();
        role.playerId = 5;
        role.roleLevel = 10;
        role.npcId = 1;
        // Done in the constructor's body, where `opened` is already built although it is declared
        // after `standIns`. From here on, opening one of these names adds an entry to `opened`
        // with its arguments.
        standIns = test::recordOpenings(
            {"mailList", "friends", "chat", "quickMessages", "mailContent", "mailBox", "newMapOpen", "roleInformation",
             "recharge", "alliance", "guanZhi", "goldBuy", "roleNewItem", "vip"},
            opened);
    }
    ~Home() override { Player::sharedPlayer()->resetPlayer(); }

    static Player& player() { return *Player::sharedPlayer(); }

    /// Runs the home scene and lets its enter transition finish.
    MainLayer& enterHome() {
        // The fixture's reference keeps the scene, and with it the returned layer, alive. A second
        // call swaps the scene, so layer references from an earlier call must not be used after
        // it.
        scene = MainScene::create();
        engine::director().replaceScene(scene);
        driver.step(2);
        return *scene->mainLayer();
    }

    template <class Message>
    void deliver(const Message& message) {
        // Takes the path of a network message: it is packed to bytes and given a header with the
        // negated number, so 610 arrives as -610. Posting the queue then hands it on before the
        // step. The size field has 16 bits, which limits a body to 65535 bytes.
        const std::string body = wire::pack(message);
        net::ClientSocket::sharedClientSocket().notifyMsg(
            {static_cast<int16_t>(-Message::kNumber), static_cast<uint16_t>(body.size())}, body);
        MTNotificationQueue::sharedNotificationQueue().postNotifications();
        driver.step();
    }

    /// Whether some shown text holds `part`: the driver reads a rich label as one text.
    bool showsPart(std::string_view part) const {
        for (const auto& text : driver.texts()) {
            if (text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> openedNames() const {
        std::vector<std::string> names;
        // Keeps the order of opening and any repeats, so comparing the whole list also catches a
        // screen that opened twice.
        for (const auto& [name, args] : opened) names.push_back(name);
        return names;
    }

    test::Driver driver;
    /// Other features' screens, stood in for while the test runs.
    std::vector<test::ScopedOpener> standIns;
    engine::Ref<MainScene> scene;
    std::vector<test::Opened> opened;
};

TEST_F(Home, TheFirstEntryAsksForAnnouncementsMailAndTheTownsPlayers) {
    // Settings persist, so the flag is set here instead of relying on its default. Reading it back
    // below with a default of true can give false only if the entry stored false.
    engine::settings().setBool("needuploaduserinfo", true);
    enterHome();
    // The layer's entry ends before the scene's: the mail list goes out before the announcements.
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{610, 230, 992}));
    EXPECT_FALSE(engine::settings().getBool("needuploaduserinfo", true)) << "the role's facts went up once";

    // A second entry in the same run, with mail and players known, asks for nothing.
    driver.clearSent();
    // Announcements, mail and players have separate conditions. The flag is set and one mail and
    // one online player are put in by hand, because no reply was delivered after the first entry.
    MainScene::alertedAnnouncement = true;
    player().getPlayerMsgMap()[1] = playerMsg{.playerMsgId = 1};
    player().getOnlinePlayerMap()[8] = {};
    enterHome();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{});
}

TEST_F(Home, TheLoadingOverlayCoversTheEntryUntilTheLayerIsBuiltAndTheLevelUpEffectGoesOnLeaving) {
    // Declared before the observers that write to it, so it still exists when they are destroyed.
    std::vector<std::string> heard;
    engine::Observers observers;
    for (const std::string_view name : {net::kAddLoading, net::kRemoveLoading})
        observers.add(std::string(name), [&heard, name] { heard.emplace_back(name); });
    enterHome();
    EXPECT_EQ(heard, (std::vector<std::string>{"ADDLOADINGEVENT", "REMOVELOADINGEVENT"}));

    // The local reference keeps the node alive after the scene lets go of it; otherwise its parent
    // could not be read at the end.
    auto effect = engine::make<engine::Node>();
    scene->addChild(effect, 0, 333222111);
    driver.newScene();
    EXPECT_EQ(effect->parent(), nullptr) << "the level-up effect leaves with the home scene";
}

TEST_F(Home, NoticeIconsSpreadFromTheCentreAndCountOnlyWhenMoreThanOne) {
    // Centre 100 and step 32: odd indexes go left and even ones right, a step further out with
    // each pair. Index 3 is two steps left, 100 - 64 = 36, and index 4 two steps right, 164.
    EXPECT_EQ(home::noticeIconX(0, 100, 32), 100);
    EXPECT_EQ(home::noticeIconX(1, 100, 32), 68);
    EXPECT_EQ(home::noticeIconX(2, 100, 32), 132);
    EXPECT_EQ(home::noticeIconX(3, 100, 32), 36);
    // In a room of 240, the row 40..260 sticks out by 20 and shifts by -20. The row -40..280 is
    // 320 wide, so its scale is 240 / 320 = 0.75; its left edge lands at -30 and a shift of 30
    // brings it to 0.
    EXPECT_EQ(home::noticeIconX(4, 100, 32), 164);
    // A row that fits stays; one that sticks out moves in; one wider than the room shrinks to fill it.
    const std::tuple<float, float, float, float> fits[] = {
        {36, 196, 1, 0}, {40, 260, 1, -20}, {-20, 200, 1, 20}, {-40, 280, 0.75f, 30}};
    for (const auto& [left, right, scale, shift] : fits) {
        const home::RowFit fit = home::fitRow(left, right, 240);
        EXPECT_FLOAT_EQ(fit.scale, scale) << left << ".." << right;
        EXPECT_FLOAT_EQ(fit.shift, shift) << left << ".." << right;
    }

    // Notices are gathered by type, and an icon's tag is that type. The two notices of type 3
    // therefore share one icon with the count 2, and the one of type 1 gets an icon without a
    // count.
    player().addPlayerNotifyMessage({.noticeType = 1, .id = 1});
    player().addPlayerNotifyMessage({.noticeType = 3, .id = 7});
    player().addPlayerNotifyMessage({.noticeType = 3, .id = 8});
    MainLayer& home = enterHome();
    engine::Node* menu = home.noticeMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->childByTag(1));
    ASSERT_TRUE(menu->childByTag(3));
    EXPECT_FALSE(menu->childByTag(1)->childByTag(MainLayer::kCountTag)) << "one notice shows no count";
    auto* count = dynamic_cast<DotNumSprite*>(menu->childByTag(3)->childByTag(MainLayer::kCountTag));
    ASSERT_TRUE(count);
    EXPECT_TRUE(driver.shows("2"));
}

TEST_F(Home, TheMailBadgeCountsUnreadMailsOfTheKindsToRead) {
    std::map<uint32_t, playerMsg> mails;
    // Three of the four mails are unread, yet two are counted: besides the mail already read, one
    // unread mail is of a kind that the badge leaves out.
    mails[1] = {.playerMsgId = 1, .msgType = 2};
    mails[2] = {.playerMsgId = 2, .msgType = 9, .readFlag = 1};
    mails[3] = {.playerMsgId = 3, .msgType = 11};
    mails[4] = {.playerMsgId = 4, .msgType = 4};
    EXPECT_EQ(home::unreadMailCount(mails), 2);

    player().getPlayerMsgMap() = mails;
    MainLayer& home = enterHome();
    ASSERT_TRUE(home.mailButton());
    const engine::Node* badge = home.mailButton()->childByTag(MainLayer::kCountTag);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->scaleX(), 2.0f) << "the badge reads at twice its size over the button";
    // Clearing the map does not touch the button; checkMsg has to run to remove the badge. The
    // `badge` pointer must not be used after that call.
    player().getPlayerMsgMap().clear();
    home.checkMsg();
    EXPECT_FALSE(home.mailButton()->childByTag(MainLayer::kCountTag)) << "the old badge goes";
}

TEST_F(Home, TheRingNeverDividesByALevelWithoutExperience) {
    // The ring runs from 24 to 87, a span of 63. Half a level adds 31.5 and gives 55.5, five
    // levels' worth stops at 87, and a level needing 0 experience stays at 24 instead of dividing
    // by zero.
    EXPECT_FLOAT_EQ(home::experienceRingPercent(0, 100), 24);
    EXPECT_FLOAT_EQ(home::experienceRingPercent(50, 100), 24 + 31.5f);
    EXPECT_FLOAT_EQ(home::experienceRingPercent(500, 100), 87) << "more than a level shows a full ring";
    EXPECT_FLOAT_EQ(home::experienceRingPercent(50, 0), 24);

    MainLayer& home = enterHome();
    auto* ringHolder = driver.findMember("mEnergyLineSprite");
    ASSERT_TRUE(ringHolder);
    // Called twice in a row because a ring added anew on each change would leave two children in
    // the holder.
    home.energyChanged();
    home.energyChanged();
    EXPECT_EQ(ringHolder->children().size(), 1u) << "the ring is made once and reused";
}

TEST_F(Home, SilverBeyondThirtyTwoBitsShowsWhole) {
    MainLayer& home = enterHome();
    SCmd120 purse;
    purse.playerGold = 77;
    // Above 4294967295, the largest 32-bit value. Cut to 32 bits anywhere between the packed
    // message and the label, it would show as 705032704.
    purse.playerSilver = 5'000'000'000ull;
    deliver(purse);
    EXPECT_TRUE(driver.shows("5000000000"));
    EXPECT_TRUE(driver.shows("77"));
    (void)home;
}

TEST_F(Home, ButtonsOpenTheirScreensOnceAndTheMailPanelOnlyOnce) {
    MainLayer& home = enterHome();
    ASSERT_TRUE(driver.tapMember("mRoleMenuItemImage"));
    auto* mail = home.mailButton();
    ASSERT_TRUE(mail);
    // A tap needs world coordinates, so the middle of the button is converted from the button's
    // own space.
    driver.tapAt(mail->convertToWorldSpace({mail->contentSize().width / 2, mail->contentSize().height / 2}));
    // The alliance is reached by its menu notification instead of a tap, and it must come out in
    // the same log, after the two tapped buttons.
    engine::post("MENU_ID_ALLIANCE");
    EXPECT_EQ(openedNames(), (std::vector<std::string>{"roleInformation", "mailList", "alliance"}));
    // The panels open at the layer's default depth and, added last, cover the mission tracker and the ring.
    for (const char* member : {"mMissionTraceLayer", "mCircleMenuNode"}) {
        const engine::Node* below = driver.findMember(member);
        ASSERT_TRUE(below);
        EXPECT_EQ(below->zOrder(), 0) << member;
    }
    for (const auto& [name, args] : opened) EXPECT_EQ(args.zOrder, 0) << name;

    // While the mail panel is up, the mail button opens nothing new.
    auto panel = engine::make<engine::Node>();
    // The recorder for the mail list adds no panel to the layer, so the test adds a node itself.
    // The tag on a direct child is enough for the layer to take the panel as open, and the log
    // stays at three entries.
    home.addChild(panel.get(), 0, MainLayer::kMailListTag);
    home.doMenu(mail);
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(Home, TheEnergyButtonTakesOnlyBelowTheMaximumAndTheEnergyLabelKeepsItsLaidOutText) {
    MainLayer& home = enterHome();
    auto* button = dynamic_cast<engine::MenuItem*>(home.boundMember("mEnergyMenuItemImage"));
    auto* label = dynamic_cast<engine::Label*>(home.boundMember("mEnergyLabel"));
    ASSERT_TRUE(button && label);
    const int max = FormulaUtils::maxEnergy(player().getPlayerRole().vipLevel);
    // Checks both sides of the limit: one below the maximum leaves the button enabled, and exactly
    // the maximum disables it. The maximum depends on the role's VIP level, so it is asked for and
    // not written as a number.
    for (const auto& [energy, enabled] : {std::pair{max - 1, true}, std::pair{max, false}}) {
        auto& purse = player().getPlayerResource();
        purse.energy = static_cast<uint32_t>(energy);
        // With the recovery time set to now, no time has passed that could add to the energy under
        // test.
        purse.energyRecoverTime = model::nowSeconds();
        home.energyChanged();
        EXPECT_EQ(button->isEnabled(), enabled) << energy;
    }
    EXPECT_EQ(label->string(), "");
}

TEST_F(Home, TheEnergyButtonBuysEnergyZoomingFromTheLeftEdge) {
    MainLayer& home = enterHome();
    // The handler is called directly, so the test does not depend on whether the button is enabled
    // at the current energy.
    home.onAddEnergy(nullptr);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"goldBuy"});
    const OpenArgs& args = opened[0].args;
    EXPECT_EQ(args.text, "j");
    EXPECT_EQ(args.parent, &home);
    EXPECT_EQ(args.point, engine::Vec2(0, 480));
}

TEST_F(Home, APrivateChatNoticeForAnUnknownNameStillOpensTheChat) {
    // Nothing in the test gives player 42 a name. The chat must still open with the id, and the
    // name argument stays empty.
    player().addPlayerNotifyMessage({.noticeType = 3, .id = 42});
    MainLayer& home = enterHome();
    auto* icon = home.noticeMenu()->childByTag(3);
    ASSERT_TRUE(icon);
    // The handler finds the notice type from the tag of the node it is given, so the icon itself
    // has to be passed.
    home.onMailMenu(icon);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"chat"});
    EXPECT_EQ(opened[0].args.id, 42);
    EXPECT_EQ(opened[0].args.value, 2);
    EXPECT_EQ(opened[0].args.text, "");
    EXPECT_FALSE(player().getPlayerNotifyMap().contains(3)) << "the notices of the partner are dropped";
}

TEST_F(Home, ANoticeTellsTheScreenItOpensWhatToOpenOn) {
    // A notice decides by its own type; the menu it names opens after.
    MainLayer& home = enterHome();
    const char* const names[] = {"EliteLayer", "EliteTableViewDelegate", "WorkScene"};
    // A row holds a notice type, the node name that receives an argument, and the argument's
    // value. Type 9 names no node, so all three names must then report kNoValue; the other rows
    // also check that the two remaining names got nothing.
    const std::tuple<uint16_t, const char*, int32_t> cases[] = {
        {12, "EliteLayer", 1}, {16, "EliteTableViewDelegate", 10}, {31, "WorkScene", 1}, {9, "", 0}};
    for (const auto& [type, name, value] : cases) {
        // The arguments are kept statically, so those of the previous case would otherwise still
        // be found.
        EnterHelper::resetEnterArgsMap();
        player().getPlayerNotifyMap()[type] = {{.noticeType = type, .id = 0}};
        // A bare node with the right tag is enough for the handler. The notices are written into
        // the map after entry, so the layer has made no icons for them.
        auto icon = engine::make<engine::Node>();
        icon->setTag(type);
        home.onMailMenu(icon.get());
        for (const char* each : names)
            EXPECT_EQ(EnterHelper::getArgForNodeName(each),
                      each == std::string_view(name) ? value : EnterHelper::kNoValue)
                << type << " " << each;
    }
    EnterHelper::resetEnterArgsMap();

    // An equipment notice names the piece that the workshop opens on; the official rank opens over the home.
    for (const uint16_t type : {uint16_t{8}, uint16_t{83}}) {
        // Set back to 0 so that the second type cannot pass on the value which the first one left.
        // The notice's text "1203" has to arrive as the number 1203.
        player().setEquipmentSelected(0);
        player().getPlayerNotifyMap()[type] = {{.noticeType = type, .id = 0, .msg = "1203"}};
        auto icon = engine::make<engine::Node>();
        icon->setTag(type);
        home.onMailMenu(icon.get());
        EXPECT_EQ(player().getEquipmentSelected(), 1203u) << type;
    }
    player().getPlayerNotifyMap().clear();
    player().getPlayerNotifyMap()[15] = {{.noticeType = 15, .id = 0}};
    auto rank = engine::make<engine::Node>();
    rank->setTag(15);
    home.onMailMenu(rank.get());
    // The log is not cleared in this test, so this also shows that none of the notices above
    // opened a recorded screen.
    EXPECT_EQ(openedNames(), std::vector<std::string>{"guanZhi"});
}

TEST_F(Home, ABeautyNoticeAsksFirstWhileTheBattleLineUpHasRoomForABeautyOfTheirOwn) {
    // At level 10 the line-up holds one beauty; the notice's menu (the alliance here) opens after the question.
    MainLayer& home = enterHome();
    struct Case {
        std::vector<uint32_t> owners;  // owner of each beauty held
        model::Ids64 fighting;
        bool asks;
    };
    // The player's id is 5. Two own beauties and an empty line-up ask; with beauty 1 fighting, the
    // single place at level 10 is taken, so the second beauty does not matter. Owners 9 and 0 are
    // not the player, and holding none asks nothing either.
    const Case cases[] = {
        {{5, 5}, {}, true},
        {{5, 5}, {1}, false},  // the line-up is full
        {{9, 0}, {}, false},   // none of them is the player's own
        {{}, {}, false},
    };
    for (const auto& [owners, fighting, asks] : cases) {
        // Each case compares the whole log, so it starts empty.
        opened.clear();
        auto& beauties = player().getPlayerBeautyMap();
        beauties.clear();
        // Ids start at 1, which is how the line-up {1} refers to the first beauty. The owner is
        // carried in the field beautyState.
        for (size_t i = 0; i < owners.size(); ++i)
            beauties[i + 1] = {.playerBeautyId = i + 1, .beautyState = owners[i]};
        player().getPlayerBeautyFight() = fighting;
        player().getPlayerNotifyMap()[6] = {{.noticeType = 6, .id = 201}};
        auto icon = engine::make<engine::Node>();
        icon->setTag(6);
        home.onMailMenu(icon.get());
        driver.step();
        EXPECT_EQ(driver.shows("还有美人未上阵,是否前往布阵?"), asks) << owners.size() << " " << fighting.size();
        // Only the asking case holds the menu back until the confirmation. In the others the
        // alliance has already opened by now, so the final check is the same for all four.
        if (asks) {
            EXPECT_TRUE(opened.empty());
            ASSERT_TRUE(driver.tap("确定"));
            driver.wait(0.5f);
            EXPECT_FALSE(driver.shows("还有美人未上阵,是否前往布阵?"));
        }
        EXPECT_EQ(openedNames(), std::vector<std::string>{"alliance"});
    }
}

TEST_F(Home, AnAllianceInvitationAsksFirstAndAnyOtherAllianceNoticeOpensTheAllianceChat) {
    // The idType of 1 marks the invitation; the second alliance notice further down leaves it out
    // and goes straight to the chat.
    player().addPlayerNotifyMessage({.noticeType = 2, .id = 1, .msg = "青龙盟邀你共建演武场", .idType = 1});
    MainLayer& home = enterHome();
    home.onMailMenu(home.noticeMenu()->childByTag(2));
    driver.step();
    EXPECT_TRUE(driver.shows("青龙盟邀你共建演武场"));
    // The argument is in place while the question is still open, before the confirmation opens the
    // alliance.
    EXPECT_EQ(EnterHelper::getArgForNodeName("AllianceTiledLayer"), 5) << "the party hall of the configuration";
    EXPECT_FALSE(player().getPlayerNotifyMap().contains(2));
    EXPECT_TRUE(openedNames().empty());
    ASSERT_TRUE(driver.tap("确定"));
    driver.wait(0.5f);
    EXPECT_EQ(openedNames(), std::vector<std::string>{"alliance"}) << "the alliance menu, for a player in none";
    EXPECT_FALSE(driver.shows("青龙盟邀你共建演武场"));

    player().addPlayerNotifyMessage({.noticeType = 2, .id = 1, .msg = "盟友上线了"});
    // The first notice was removed when its icon was pressed. Running checkMsg makes an icon for
    // the new one, which the next line looks up by its tag.
    home.checkMsg();
    home.onMailMenu(home.noticeMenu()->childByTag(2));
    EXPECT_EQ(openedNames(), (std::vector<std::string>{"alliance", "chat"}));
    EnterHelper::resetEnterArgsMap();
}

TEST_F(Home, TheChatLineShowsWorldLinesOnlyWithOtherPlayersLinksInert) {
    enterHome();
    // The newest line is at the front of the queue. Its body holds a link to "x", of which only
    // the words "点我" may appear on the chat line.
    player().getPlayerWorldChatMessageQue().push_front(
        {.channelName = "世界", .roleName = "醉清风", .msg = "<a href=\"x\">点我</a>", .playerId = 9, .channel = 1});
    player().setNewMessageCount(4);
    // The number posted is the channel that changed. With 2 the world line stays unread even
    // though it is already in the queue; posting 1 below brings it in.
    engine::post(playerevent::kChatMessage, 2);
    driver.step();
    EXPECT_FALSE(showsPart("醉清风:")) << "another channel changes nothing";

    engine::post(playerevent::kChatMessage, 1);
    driver.step();
    EXPECT_TRUE(showsPart("世界"));
    EXPECT_TRUE(showsPart("醉清风:点我"));
    EXPECT_TRUE(driver.shows("4"));
    int posted = 0;
    engine::Observers heard;
    // Listens both for the link's own target and for the event of a link without one, so neither
    // way of reacting goes unnoticed. The tap's result is left unchecked because only the count of
    // posts matters.
    heard.add("x", [&posted] { ++posted; });
    heard.add(RichLabel::kDefaultLinkEvent, [&posted] { ++posted; });
    driver.tap("点我");
    EXPECT_EQ(posted, 0) << "a link that another player wrote posts nothing";
}

TEST_F(Home, TheChatLineNamesItsSenderEvenWhenBlankAndShowsALongBodyWhole) {
    enterHome();
    const std::string body(240, 'x');
    // No role name is given, which leaves the sender blank. The body of 240 characters is far too
    // long for one line.
    player().getPlayerWorldChatMessageQue().push_front({.channelName = "系统", .msg = body, .channel = 1});
    engine::post(playerevent::kChatMessage, 1);
    driver.step();
    EXPECT_TRUE(showsPart("系统］:")) << "the sender's place is kept, blank";
    const engine::Node* holder = driver.findMember("mQuickMsgLabelTTF");
    ASSERT_TRUE(holder && !holder->children().empty());
    // The chat line is a rich label placed as the first child of the layout's label, so the height
    // is read from that child and not from the holder.
    const auto* line = dynamic_cast<const RichLabel*>(holder->children().front().get());
    ASSERT_TRUE(line);
    EXPECT_GT(line->getRealHeight(), 2 * 14) << "a body of several lines is not cut short";
}

TEST_F(Home, TheMessageControlClearsTheCountAndOpensTheChatOverTheSceneAndTheVipControlTheVipScreen) {
    MainLayer& home = enterHome();
    player().setNewMessageCount(3);
    engine::post(playerevent::kChatMessage, 1);
    driver.step();
    home.message(nullptr);
    EXPECT_EQ(dynamic_cast<DotNumSprite*>(home.boundMember("mMsgCountSprite"))->num(), 0);
    home.vip(nullptr);
    EXPECT_EQ(openedNames(), (std::vector<std::string>{"chat", "vip"}));
    // The chat is given no parent, while the VIP screen gets the home layer as its parent.
    EXPECT_EQ(opened[0].args.parent, nullptr) << "the chat opens over the running scene";
    EXPECT_EQ(opened[1].args.parent, &home);
    // Called last to show that it opens nothing: the log stays at two entries.
    home.buff(nullptr);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(Home, ALayoutMayCallTheNoticeAndControlHandlersByNameWithoutNeedingThem) {
    MainLayer& home = enterHome();
    // Handlers are looked up through the LayoutOwner interface, as a layout that names them would
    // do. Offering a handler which the layout does not use must not appear among the things it
    // lacks.
    auto& owner = static_cast<engine::LayoutOwner&>(home);
    for (const char* name : {"onMailMenu", "buff", "vip", "message"}) EXPECT_TRUE(owner.handlerNamed(name)) << name;
    owner.handlerNamed("vip")(nullptr);
    EXPECT_EQ(openedNames(), std::vector<std::string>{"vip"});
    EXPECT_EQ(home.lacks(), std::vector<std::string>{}) << "the home layout uses none of them";
}

TEST_F(Home, EachEntryRefreshesTheMissionTracker) {
    MainLayer& home = enterHome();
    // The 7 is a marker: only a fresh reading of the missions on entry sets it back to 0.
    player().setFuncId(7);
    // Removing the layer gives up its parent's reference, so this one keeps it alive until it is
    // added again.
    engine::Ref<MainLayer> held(&home);
    home.removeFromParent();
    scene->addChild(held.get());
    driver.step();
    EXPECT_EQ(player().getFuncId(), 0) << "the tracker read the missions again";
}

TEST_F(Home, AMailOpensFromTheListOnlyWhenItHasSomethingToShow) {
    enterHome();
    SCmd610 reply;
    // A mail of type 4 without text. The reply is handled and the flag cleared, but there is
    // nothing to open.
    reply.playerMsgRow = {playerMsg{.playerMsgId = 3, .msgType = 4}};
    // Each reply clears this flag, so it has to be set again before every delivery for the reply
    // to count as one that was asked for by reading a mail.
    MainLayer::mIsReadMail = true;
    deliver(reply);
    EXPECT_TRUE(opened.empty()) << "an empty body opens nothing";
    EXPECT_FALSE(MainLayer::mIsReadMail);

    // The new mail of type 9 makes the difference: the mail of type 4 alone opened nothing. Even
    // with two mails in the reply, one content screen opens.
    reply.playerMsgRow = {playerMsg{.playerMsgId = 4, .msgType = 9}, playerMsg{.playerMsgId = 5, .msgType = 4}};
    MainLayer::mIsReadMail = true;
    deliver(reply);
    MainLayer::mIsReadMail = true;
    reply.playerMsgRow = {};
    deliver(reply);
    EXPECT_EQ(openedNames(), std::vector<std::string>{"mailContent"});
    EXPECT_FALSE(MainLayer::mIsReadMail) << "a reply without mail still clears the flag";
}

TEST_F(Home, TheFootShrinksWhileSomethingCoversTheTown) {
    enterHome();
    engine::Node* foot = driver.findMember("mBottomNode");
    ASSERT_TRUE(foot);
    engine::post("HIDE_OTHER_NODE", 1);
    EXPECT_FLOAT_EQ(foot->scaleX(), 0.6f);
    engine::post("HIDE_OTHER_NODE", 0);
    EXPECT_FLOAT_EQ(foot->scaleX(), 1.0f);
}

TEST_F(Home, ANewMapShowsItsPopupOnceAndMapElevenHundredNone) {
    enterHome();
    // The keys are made of the map's id and are stored in the settings, which outlast a test run.
    // Without removing them, an earlier run could suppress the popup expected here.
    engine::settings().remove("MAP_OPEN_3");
    engine::settings().remove("MAP_OPEN_1100");
    engine::post(playerevent::kNewMapSceneOpen, 3);
    engine::post(playerevent::kNewMapSceneOpen, 3);
    // For map 1100 the key is stored like any other, but no popup opens.
    engine::post(playerevent::kNewMapSceneOpen, 1100);
    EXPECT_EQ(openedNames(), std::vector<std::string>{"newMapOpen"});
    EXPECT_TRUE(engine::settings().getBool("MAP_OPEN_1100"));
}

/// The pictures flying over the home layer now, by their picture's place.
std::vector<engine::Node*> flying(MainLayer& home) {
    std::vector<engine::Node*> shown;
    for (const auto& child : home.children()) {
        // Home has other sprites among its children. A flight is told apart by being visible and
        // having a child of its own, its trail of petals.
        if (dynamic_cast<engine::Sprite*>(child.get()) && child->isVisible() && !child->children().empty()) {
            shown.push_back(child.get());
        }
    }
    return shown;
}

TEST_F(Home, APrizeFliesSilverAtOnceThenGoldThenEachProp) {
    MainLayer& home = enterHome();
    // Counting children before and after shows both that the flights were added and that they
    // cleaned up after themselves. The amounts do not matter: two pieces of prop 1300 make one
    // flight.
    const size_t before = home.children().size();
    SCmd600 prize;
    prize.prizeRow.resourceInfo.gold = 5;
    prize.prizeRow.resourceInfo.silver = 300;
    prize.prizeRow.propInfoRow = {{1200, 1}, {1300, 2}};
    deliver(prize);
    EXPECT_EQ(home.children().size(), before + 4) << "silver, gold and two props";
    std::vector<std::pair<engine::Ref<engine::Node>, engine::Vec2>> starts;  // held: a flight removes itself
    // The starting places are noted right after the delivery, and later movement is measured
    // against them.
    for (auto* node : flying(home)) starts.emplace_back(node, node->position());
    ASSERT_EQ(starts.size(), 4u);
    for (const auto& [node, start] : starts) {
        auto* petals = dynamic_cast<engine::ParticleEmitter*>(node->children().front().get());
        ASSERT_TRUE(petals) << "each flight trails petals";
        EXPECT_EQ(petals->preset(), engine::ParticleEmitter::Preset::Flower);
        EXPECT_EQ(petals->totalParticles(), 100u);
    }
    const auto moved = [&starts] {
        int count = 0;
        // A flight that has landed still counts as moved, since the held node keeps its last
        // position. The count therefore only grows.
        for (const auto& [node, start] : starts)
            count += node->position().x != start.x || node->position().y != start.y;
        return count;
    };
    // Only the silver sets off at once; the gold and the props wait their turn at the start.
    driver.wait(0.4f);
    EXPECT_EQ(moved(), 1);
    driver.wait(0.5f);
    EXPECT_EQ(moved(), 2) << "gold leaves half a second later";
    driver.wait(0.5f);
    EXPECT_EQ(moved(), 3) << "then the first prop";
    driver.wait(2.5f);
    EXPECT_EQ(home.children().size(), before) << "every flight removes itself";
    for (const char* icon : {"mSilverIconSprite", "mGoldIconSprite"})
        EXPECT_EQ(home.boundMember(icon)->scaleX(), 1.0f) << icon << " swells and comes back to its own size";
}

TEST_F(Home, TheLoadedLayoutShowsThePortraitOfTheRolesGenderAndKeepsTheFootOnTop) {
    player().getPlayerRole().npcId = 3;  // a figure of the second gender
    player().setNewMessageCount(4);
    player().getPlayerWorldChatMessageQue().push_front(
        {.channelName = "世界", .roleName = "甲", .msg = "早", .channel = 1});
    // The scale factors are global and are used while the layout loads, so they are set just
    // before entering and put back straight after it. Left in place, they would change the sizes
    // in later tests.
    setContentScaleFactors({1.5f, 1.5f});
    MainLayer& home = enterHome();
    setContentScaleFactors({});
    for (const char* name : {"mEnergyLineSprite", "mRoleMenuItemImage"})
        EXPECT_EQ(home.boundMember(name)->scaleX(), 1.5f) << name << " is drawn at the resource tier's scale";

    auto* portrait = static_cast<engine::MenuItemImage*>(home.boundMember("mRoleMenuItemImage"))->normalImage();
    // The expected picture is loaded separately and compared by texture: figure 3 must lead to the
    // head picture of gender 2, not to a picture numbered 3.
    const engine::Ref<engine::Sprite> expected = engine::Sprite::create("avatar/npc/head/2.png");
    ASSERT_TRUE(portrait && expected);
    EXPECT_EQ(static_cast<engine::Sprite*>(portrait)->texture(), expected->texture());
    EXPECT_EQ(portrait->anchor(), engine::Vec2(0, 0));

    const engine::Node* foot = home.boundMember("mBottomNode");
    EXPECT_EQ(foot->zOrder(), 65313);
    EXPECT_EQ(static_cast<const engine::Menu*>(foot->childByTag(1))->touchPriority(), -400);
    EXPECT_EQ(static_cast<DotNumSprite*>(home.boundMember("mMsgCountSprite"))->num(), 4);
    // A world line is already waiting in the queue, but entering home does not draw it; only the
    // chat notification does. The message count, in contrast, is shown on entry.
    EXPECT_TRUE(home.boundMember("mQuickMsgLabelTTF")->children().empty()) << "the line waits for a world line";
}

TEST_F(Home, APlayerPickedOnTheTownOpensOnePrivateChatAndClearsTheCount) {
    player().setNewMessageCount(4);
    MainLayer& home = enterHome();
    // The event carries both id and name, so the chat receives the name as its text. That differs
    // from a chat notice, where the name has to be looked up and may be missing.
    engine::post("CHAT_WITH_PLAYERRID", playerRoleName{42, "张三"});
    ASSERT_EQ(openedNames(), std::vector<std::string>{"chat"});
    EXPECT_EQ(opened[0].args.id, 42);
    EXPECT_EQ(opened[0].args.value, 2);
    EXPECT_EQ(opened[0].args.text, "张三");
    EXPECT_EQ(static_cast<DotNumSprite*>(home.boundMember("mMsgCountSprite"))->num(), 0);
}

TEST_F(Home, ANewItemFoldsTheMissionPanelAndShowsTheItem) {
    MainLayer& home = enterHome();
    engine::post(playerevent::kNewItem);
    // Folding is an animation, so the test looks for the running timeline and not for a hidden
    // panel.
    EXPECT_EQ(engine::timelinesOf(home.boundMember("mMissionTraceLayer"))->running(), "hideMissionPanel");
    EXPECT_EQ(openedNames(), std::vector<std::string>{"roleNewItem"});
    EXPECT_TRUE(player().getMissionAutoShow());
}

/// The mission tracker among the home's buttons, at the phone sizes the game must fit: a role at level 30 with a main
/// mission accepted and one of another kind, and the ring's nine functions (or all thirteen) open.
class TrackerOnHome : public testing::TestWithParam<test::Phone> {
protected:
    ~TrackerOnHome() override {
        // The player and the "showMenu" setting outlive the fixture. Other tests of the home scene
        // would otherwise start with this role and strip state.
        Player::sharedPlayer()->resetPlayer();
        engine::settings().remove("showMenu");
    }

    /// Enters home with the menu strip's function panel open or closed, as the player left it.
    void enterHome(bool allFunctions, bool stripOpen, uint16_t level = 30) {
        // A test may call this more than once. Starting from a reset player keeps missions,
        // functions, rewards and activities of the previous call out of the next one.
        Player::sharedPlayer()->resetPlayer();
        Player& player = *Player::sharedPlayer();
        player.getPlayerRole().roleLevel = level;
        player.getPlayerRole().npcId = 1;
        std::vector<uint16_t> opened = {30, 31, 52, 71, 74, 81, 84, 91, 135, 151, 172, 210, 232, 240};
        // A role below the folding level has few of the ring's functions: the mission book's (172) alone.
        if (level < 18) std::erase_if(opened, [](uint16_t id) { return id == 151 || id == 210 || id >= 232; });
        // Comes after the filter for low levels, so function 245 would stay even for a role below
        // level 18.
        if (allFunctions) {
            opened.push_back(245);
            player.setPlayerReward({{.playerRewardId = 1, .rewardId = 1}});
            player.setPlayerActivity({{.activityId = 102}});
        }
        player.setPlayFuncRow(opened);
        std::map<uint32_t, playerMission> missions;
        // State 2 is an accepted mission, for which the tracker shows its pointer. State 1, used
        // further down, is one still to be accepted.
        missions[501] = {.playerMissionId = 501, .missionId = 3, .missionState = 2};
        missions[502] = {.playerMissionId = 502, .missionId = 102, .missionState = 2};
        player.setPlayerMissionMap(std::move(missions));
        // Has to be stored before the scene is created, because the strip takes its first state
        // from it.
        engine::settings().setBool("showMenu", stripOpen);
        scene = MainScene::create();
        engine::director().replaceScene(scene);
        driver.step(2);
        driver.wait(0.5f);  // the strip, the ring and the tracker have settled
    }

    // The result is dereferenced without a check, so home must have been entered before this or
    // `plate` is called.
    engine::Node& tracker() const { return *driver.findMember("mMissionTraceLayer"); }
    engine::Node* plate() const { return tracker().childByTag(1); }

    /// The tracker's plate, its hint and its pointer, as far as they show.
    std::vector<std::pair<std::string, engine::Rect>> trackerParts() const {
        // A hidden part is left out, so the length of the list tells how many show. Boxes are in
        // world space and can be compared with those of nodes under other parents.
        std::vector<std::pair<std::string, engine::Rect>> parts;
        if (engine::Node* node = plate(); node && node->isVisible()) parts.emplace_back("plate", node->worldBox());
        if (engine::Node* hint = driver.findMember("mTipsNode"); hint && shown(*hint)) {
            parts.emplace_back("hint", hint->worldBox());
        }
        if (engine::Node* pointer = tracker().childByTag(100); pointer && pointer->isVisible()) {
            parts.emplace_back("pointer", pointer->worldBox());
        }
        return parts;
    }

    static bool shown(const engine::Node& node) {
        // A node's own flag is not enough: it may be set while a parent is hidden. The walk goes
        // up to the root and stops at the first hidden node.
        for (const engine::Node* at = &node; at; at = at->parent()) {
            if (!at->isVisible()) return false;
        }
        return true;
    }

    static bool within(const engine::Node& node, const engine::Node& ancestor) {
        // Starts at the node itself, so a node counts as within itself.
        for (const engine::Node* at = &node; at; at = at->parent()) {
            if (at == &ancestor) return true;
        }
        return false;
    }

    /// Every button that shows on the home screen but the tracker's own: the ring's icons, its extra buttons and
    /// fold button, the buff toggle, the mail column, the notices and the strip's buttons.
    std::vector<engine::Node*> homeButtons() const {
        std::vector<engine::Node*> buttons;
        test::forEachShown(*scene->mainLayer(), [&](engine::Node& node) {
            // Menu items and control buttons are separate kinds of button, and home has both. The
            // tracker's own are left out, as they naturally lie on its plate.
            const bool button = dynamic_cast<engine::MenuItem*>(&node) || dynamic_cast<engine::ControlButton*>(&node);
            if (button && !within(node, tracker())) buttons.push_back(&node);
        });
        return buttons;
    }

    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x =
        // 100 and another starting at 100 are clear of each other.
        return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
    }

    /// The pointer shows while the tracked mission is accepted.
    void expectClearOfTheHomesButtons(bool pointer = true, bool hint = true) const {
        const auto parts = trackerParts();
        // The two flags add 0 or 1 each, so the default expects three parts. Without this check, a
        // part that failed to show would pass the overlap test unnoticed.
        ASSERT_EQ(parts.size(), 1u + pointer + hint) << "the plate, the hint and the pointer of an accepted mission";
        for (engine::Node* button : homeButtons()) {
            const engine::Rect box = button->worldBox();
            for (const auto& [part, rect] : parts) {
                EXPECT_FALSE(overlap(box, rect))
                    << "the tracker's " << part << " covers the button at " << box.minX() << "," << box.minY() << " "
                    << box.size.width << "x" << box.size.height;
            }
        }
    }

    // The test parameter is already set while members are initialised, so the driver starts at the
    // phone's size, width first.
    test::Driver driver{{.width = GetParam().first, .height = GetParam().second}};
    engine::Ref<MainScene> scene;
};

TEST_P(TrackerOnHome, StandsClearOfTheOpenRingAndOfTheStripsOpenPanel) {
    for (const bool allFunctions : {false, true}) {
        SCOPED_TRACE(allFunctions ? "thirteen functions" : "nine functions");
        enterHome(allFunctions, false);
        auto* ring = driver.findMember("mMenuNode");
        ASSERT_TRUE(ring);
        ASSERT_TRUE(ring->isVisible()) << "with the strip's panel closed the ring is open";
        expectClearOfTheHomesButtons();

        // The strip's panel opens, the ring folds, and the tracker stands on the panel, clear of it and of the
        // buttons that stay.
        const engine::Vec2 under = plate()->position();
        enterHome(allFunctions, true);
        ring = driver.findMember("mMenuNode");
        ASSERT_TRUE(ring);
        EXPECT_FALSE(ring->isVisible()) << "the ring folds";
        auto* panel = driver.findMember("mOtherMenuContainer");
        ASSERT_TRUE(panel);
        for (const auto& [part, rect] : trackerParts())
            EXPECT_FALSE(overlap(rect, panel->worldBox())) << "the tracker's " << part << " on the strip's panel";
        expectClearOfTheHomesButtons();

        // Closing the panel brings the tracker back under the ring.
        engine::post("HIDE_OTHER_NODE", 0);
        driver.wait(0.3f);
        EXPECT_FLOAT_EQ(plate()->position().x, under.x);
        EXPECT_FLOAT_EQ(plate()->position().y, under.y);
    }
}

TEST_P(TrackerOnHome, BelowTheFoldingLevelItsHintStepsAsideWhileItStandsOnTheStripsPanel) {
    // Below level 18 the ring stays open over the strip's open panel; a tracker lifted onto the panel keeps clear of
    // the ring's rows, and its hint steps aside where it would lie over them, until the tracker comes down.
    enterHome(false, true, 8);
    auto* ring = driver.findMember("mMenuNode");
    auto* hint = driver.findMember("mTipsNode");
    auto* panel = driver.findMember("mOtherMenuContainer");
    ASSERT_TRUE(ring && hint && panel);
    ASSERT_TRUE(ring->isVisible());
    // Whether the hint has room depends on the phone, so it is read here and passed on to the
    // check. What it must be on particular sizes is settled further down.
    const bool hintShown = shown(*hint);
    for (const auto& [part, rect] : trackerParts())
        EXPECT_FALSE(overlap(rect, panel->worldBox())) << "the tracker's " << part << " on the strip's panel";
    expectClearOfTheHomesButtons(true, hintShown);
    const float open = plate()->position().y;

    engine::post("HIDE_OTHER_NODE", 0);
    driver.wait(0.3f);
    if (!hintShown) {
        EXPECT_GT(open, plate()->position().y) << "the hint steps aside only while the tracker is lifted";
    }
    if (GetParam() == std::pair{768, 1024}) {
        EXPECT_FALSE(hintShown) << "the shortest phone has no room for it under the ring";
    }
    // Compares height / width with 500 / 320 by multiplying across, which avoids rounding. 480x800
    // passes with 256000 against 240000, and 720x1600 does too. 320x480 misses with 153600 against
    // 160000, so neither size rule applies to it.
    if (GetParam().second * 320 >= GetParam().first * 500) {  // at least 500 points high
        EXPECT_TRUE(hintShown) << "a tall phone has room for it";
    }
    EXPECT_TRUE(shown(*hint));
}

TEST_P(TrackerOnHome, StandsOnItsOpenPanelAndCoversNoneOfItsText) {
    enterHome(false, false);
    const engine::Vec2 under = plate()->position();
    // A copy of the map: the changed mission reaches the player only through setPlayerMissionMap
    // below.
    auto missions = Player::sharedPlayer()->getPlayerMissionMap();
    missions[501].missionState = 1;  // to accept: the panel opens
    Player::sharedPlayer()->setPlayerMissionMap(std::move(missions));
    ASSERT_TRUE(driver.tapMember("mMainMissionMenuItemImage"));
    driver.wait(0.4f);
    ASSERT_TRUE(driver.shows("( 可接 )"));
    const engine::Rect box = plate()->worldBox();
    for (const char* member : {"mMissionNpcSprite", "mMissionNpcNameLabel", "mMissionNameLabel", "mMissionStateLabel",
                               "mMissionNpcTalkLabel", "mMissionBtn"}) {
        auto* node = driver.findMember(member);
        ASSERT_TRUE(node) << member;
        EXPECT_FALSE(overlap(box, node->worldBox())) << "the tracker covers " << member;
    }
    // Its close button lets the tracker down again.
    auto* close = driver.findMember("mMissionPanelCloseMenu");
    ASSERT_TRUE(close && !close->children().empty());
    // The close button is the first child of its menu, and the tap goes to the middle of that
    // button's box in world space.
    driver.tapAt(close->children().front()->worldBox().center());
    driver.wait(0.4f);
    EXPECT_FLOAT_EQ(plate()->position().y, under.y);
    // Mission 501 is now waiting to be accepted, so no pointer is expected and only the plate and
    // the hint are counted.
    expectClearOfTheHomesButtons(false);
}

// Runs the three tests above once per size, twelve runs in all. Scaled to a width of 320, the
// heights are 480, about 427, 533 and 711, so 768x1024 is the tightest of them.
INSTANTIATE_TEST_SUITE_P(Phones, TrackerOnHome,
                         testing::Values(std::pair{320, 480}, std::pair{768, 1024}, std::pair{480, 800},
                                         std::pair{720, 1600}),
                         test::phoneName);

}  // namespace

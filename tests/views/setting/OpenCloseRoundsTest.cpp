/*
 * Opens, works and closes six screens many times over and compares what is held before and after,
 * so that anything a screen keeps shows up as a difference. Each screen is a name and a round, a
 * closure that ends with the screen closed; test::heldAround runs the rounds. All of them share
 * one driver, one scene and one player, whose mails have to be in place first.
 */
#include <functional>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "tests/driver/Driver.h"
#include "tests/support/Rounds.h"
#include "views/components/BaseScene.h"
#include "views/entry/PassportLayers.h"
#include "views/mail/MailContentLayer.h"
#include "views/mail/MailListLayer.h"
#include "views/setting/SettingLayer.h"
#include "views/share/SocialShareLayer.h"
#include "views/story/StoryLayer.h"

namespace {

// Opening and closing a screen many times leaves no node, observer, timer or touch handler behind.
TEST(OpenCloseRounds, TheseScreensGiveBackAllTheyTook) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    for (uint32_t id = 1; id <= 6; ++id) {
        playerMsg mail;
        mail.playerMsgId = id;
        // Odd ids are of type 9 and even ones of type 5; ids 1 to 3 are unread and 4 to 6 read, so
        // the list holds both sorts.
        mail.msgType = id % 2 ? 9 : 5;
        mail.sendTime = id;
        mail.readFlag = id > 3;
        mail.msgContent = "正文<br/>第二行";
        player.getPlayerMsgMap()[id] = mail;
    }
    // A copy: the attachment added to it doesn't reach the mail in the map. Both the reading and
    // the share rounds use it.
    playerMsg prize = player.getPlayerMsgMap()[1];
    prize.msgAttach = R"({"g":2,"m":300,"p":{"1300":1}})";

    const struct {
        const char* name;
        std::function<void()> round;
    } screens[] = {
        {"mail list",
         [&] {
             auto layer = MailListLayer::createSelf(&scene, true);
             driver.step();
             // Refreshes the list once it stands, so each round also covers replacing its rows.
             layer->list()->refreshList();
             layer->onCloseMenu(nullptr);
         }},
        {"reading",
         [&] {
             auto layer = MailContentLayer::createSelf(&scene, true);
             driver.step();
             layer->initWithPlayerMsg(prize);
             layer->onCloseMenu(nullptr);
         }},
        {"settings",
         [&] {
             auto layer = SettingLayer::createSelf(&scene, true);
             driver.step();
             layer->onMissionPanelClose(nullptr);
         }},
        {"story",
         [&] {
             auto layer = StoryLayer::createSelf(&scene, true);
             driver.step();
             layer->onTouchBegan({});
             driver.wait(0.5f);
             layer->removeFromParent();
         }},
        {"share",
         [&] {
             auto layer = SocialShareLayer::createSelf(&scene, true);
             layer->setRewardText(prize.msgAttach);
             driver.step();
             layer->onClose(nullptr);
         }},
        {"passport",
         [&] {
             PassportLoginLayer* form = PassportChooseLayer::openLoginForm();
             driver.step();
             // Switches the form to its other mode before closing, so what that change creates has
             // to be given back too.
             form->changeFunToReg(nullptr);
             driver.wait(0.3f);
             form->onClose(nullptr);
         }},
    };
    for (const auto& each : screens) {
        // The check below is the same line for every screen; the trace tells which one failed.
        SCOPED_TRACE(each.name);
        // The first opening loads what later ones share.
        const auto [before, after] = test::heldAround(driver, each.round, {.warmUp = 1, .total = 201});
        // Equal, not merely close: a single thing left over after all the rounds fails.
        EXPECT_EQ(after, before);
    }
    player.resetPlayer();
    // The index is static and outlives the layers, so it goes back to 0 for the tests that follow.
    StoryLayer::testIndex = 0;
}

}  // namespace

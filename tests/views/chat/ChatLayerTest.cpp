/*
 * Drives the chat window in a test scene: lines arrive as posted notifications, the window shows
 * or counts them by channel, and what the player writes is compared with the packed request
 * expected for it. The channel, the partner and the message buffer are static or shared and
 * outlive a window, so the fixture sets the first two before each test. A written line goes to the
 * server first and reaches the window's list when its echo comes back as a received line.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "net/protocol/requests/War.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/chat/ChatLayer.h"
#include "views/chat/ChatMessageBuffer.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr uint32_t kOwnId = 5001;
constexpr uint32_t kLiu = 5002;
constexpr uint32_t kTie = 5003;
constexpr uint32_t kFar = 5004;  ///< not in the town

// The player belongs to alliance 77, and two other members are online in the town with known
// names; kFar is left out so that a test can receive lines from someone absent.
class ChatLayerTest : public testing::Test {
protected:
    ChatLayerTest() {
        // Both values are static and keep what the last test chose, so they are put back to the
        // world channel and no partner.
        ChatLayer::chatTyp = kChatWorld;
        ChatLayer::chatWithSb(0, "");
        player->getPlayerRole().playerId = kOwnId;
        player->getPlayerRole().allianceId = 77;
        for (const auto& [id, name] : {std::pair{kLiu, "柳如烟"}, std::pair{kTie, "铁木"}}) {
            player->getOnlinePlayerMap()[id] = roleShortInfo{.playerId = id, .roleName = name};
            player->getPlayerRoleNameMap()[id] = playerRoleName{id, name};
        }
    }

    // Delivers a line the way the server's chat does. The frame afterwards lets an open window
    // take it up; without a window the line still reaches the message buffer.
    void receive(uint8_t channel, uint32_t from, std::string msg, std::string name = "对方") {
        const chatMessage line{"频道", std::move(name), std::move(msg), kChatLineTime, from, 0, channel};
        engine::post(kChatLineName, line);
        driver.step();
    }
    /// Taps the box to write in and types `text`.
    void write(ChatLayer& layer, std::string_view text) {
        // The tap in the middle of the box comes first because typed text goes to the box that was
        // tapped.
        const engine::Rect box = layer.editBox()->worldBox();
        driver.tapAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        driver.type(text);
    }
    /// Whether a shown text holds `part`: a chat line reads as one text, the writer's name before the words.
    bool showsLine(std::string_view part) const {
        for (const std::string& text : driver.texts())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string countShown(ChatLayer& layer, int tag) {
        // A missing label gives "(none)", which keeps it apart from the empty text a label shows
        // when nothing is unread.
        auto* label = dynamic_cast<engine::Label*>(layer.childByTag(ChatLayer::kListHolderTag)->childByTag(tag));
        return label ? label->string() : "(none)";
    }
    CCmd922 privateLine(uint32_t to, std::string msg) {
        CCmd922 request;
        request.playerId = to;
        request.msg = std::move(msg);
        return request;
    }

    // The order of these members matters: the scene is made by the driver, and all three are ready
    // before the constructor body uses the player.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player* player = Player::sharedPlayer();
};

// The partner is chosen once before opening and once in the window's menu, and each time the next
// request must carry the id of the one chosen last.
TEST_F(ChatLayerTest, ChoosingAnotherPartnerSendsTheNextLineToHim) {
    receive(kChatPrivate, kLiu, "在吗", "柳如烟");
    receive(kChatPrivate, kTie, "来喝酒", "铁木");
    receive(kChatPrivate, kFar, "远道而来", "远客");
    ChatLayer::chatWithSb(kLiu, "柳如烟");
    auto layer = ChatLayer::open(&scene, kChatPrivate);
    ASSERT_TRUE(layer);
    driver.step();
    EXPECT_TRUE(ChatMessageBuffer::isChatLayerShow);
    EXPECT_TRUE(driver.shows("私聊"));
    EXPECT_TRUE(driver.shows("柳如烟"));
    EXPECT_TRUE(showsLine("在吗"));
    EXPECT_FALSE(showsLine("来喝酒"));
    // The private count adds up the lines of all three senders: 1 + 1 + 1.
    EXPECT_EQ(countShown(*layer, 3), "3");

    write(*layer, "你好");
    ASSERT_TRUE(driver.tap("发送"));
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, privateLine(kLiu, "你好").pack());
    EXPECT_EQ(layer->editBox()->text(), "你好") << "kept until the server echoes it";

    EXPECT_EQ(layer->partnerMenu()->touchPriority(), ChatLayer::kTouchPriority);
    ASSERT_TRUE(driver.tap("对象"));
    driver.wait(0.3f);
    // Three people have written, but the menu offers those in the online map, which leaves two.
    ASSERT_EQ(layer->partnerMenu()->children().size(), 2u) << "one who is not in the town is left out";
    EXPECT_FALSE(driver.shows("远客"));
    ASSERT_TRUE(driver.tap("铁木"));
    driver.wait(0.3f);
    EXPECT_TRUE(showsLine("来喝酒"));
    EXPECT_EQ(ChatMessageBuffer::sharedChatMessageBuffer().getPrivateMsgCountMap().at(kTie), 0u);

    driver.clearSent();
    // The first line was never echoed, so it is still in the box and has to be removed before the
    // next one is typed.
    layer->editBox()->setText("");
    write(*layer, "这就来");
    ASSERT_TRUE(driver.tap("发送"));
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, privateLine(kTie, "这就来").pack());

    // The echo of the own line lands with the partner written to, and empties the box.
    receive(kChatPrivate, kOwnId, "这就来", "我");
    // 铁木 now has his own line and the echo, which makes two. 柳如烟 stays at one, because the line
    // written to her got no echo.
    EXPECT_EQ(ChatMessageBuffer::sharedChatMessageBuffer().privateLabels(kTie).size(), 2u);
    EXPECT_EQ(ChatMessageBuffer::sharedChatMessageBuffer().privateLabels(kLiu).size(), 1u);
    EXPECT_EQ(layer->editBox()->text(), "");
    EXPECT_TRUE(showsLine("这就来"));
}

// The window's depth is worked out from what lies in the scene when it opens: with a foot at 65313
// it goes above that, and without one it stays below 65300 so that later popups can cover it.
TEST_F(ChatLayerTest, OnceShownTheWindowGoesUnderLaterPopupsButNotUnderTheFootBelowIt) {
    auto layer = ChatLayer::open(&scene, kChatWorld);
    ASSERT_TRUE(layer);
    driver.step();
    constexpr int kNewMapPopupZ = 65300;  // a popup that may open over the window
    EXPECT_LT(layer->zOrder(), kNewMapPopupZ);
    layer->close(nullptr);
    // The first window has to be gone before the second opens, so that the depth checked below is
    // that of a fresh opening.
    driver.wait(1);

    constexpr int kFootZ = 65313;
    auto foot = engine::make<engine::Node>();
    scene.addChild(foot.get(), kFootZ);
    constexpr int kWindowTag = 90001;
    ASSERT_TRUE(screens().open("chat", {.id = kWindowTag, .value = kChatWorld, .parent = &scene}));
    driver.step();
    auto* opened = dynamic_cast<ChatLayer*>(scene.childByTag(kWindowTag));
    ASSERT_TRUE(opened) << "the window carries the tag it was opened with";
    EXPECT_GT(opened->zOrder(), kFootZ);
}

TEST_F(ChatLayerTest, TheWorldChannelReadsItsLinesAndCountsTheOthers) {
    // The home screen under the window clears the count on each world line, before the window hears it.
    engine::Observers home;
    home.add(playerevent::kChatMessage, [this](int) { player->setNewMessageCount(0); });
    auto layer = ChatLayer::open(&scene, kChatWorld);
    ASSERT_TRUE(layer);
    driver.step();
    player->setNewMessageCount(0);
    receive(kChatWorld, kLiu, "攻城了");
    EXPECT_TRUE(showsLine("攻城了"));
    EXPECT_EQ(ChatMessageBuffer::sharedChatMessageBuffer().getWorldMsgCount(), 0);
    // The observer above has already set the count to 0 when the window takes off the line it has
    // read; a plain subtraction would end at -1.
    EXPECT_EQ(player->getNewMessageCount(), 0) << "the count of new lines never goes below none";
    receive(kChatAlliance, kLiu, "集合");
    EXPECT_EQ(countShown(*layer, 2), "1");
    // A count of zero is an empty text, not "0".
    EXPECT_EQ(countShown(*layer, 1), "");
    EXPECT_FALSE(showsLine("集合"));

    // "all" only clicks here, and an empty box sends nothing.
    ASSERT_TRUE(driver.tap("对象"));
    EXPECT_TRUE(layer->partnerMenu()->children().empty());
    ASSERT_TRUE(driver.tap("发送"));
    EXPECT_TRUE(driver.sent().empty());

    ASSERT_TRUE(driver.tap("联盟"));
    EXPECT_TRUE(showsLine("集合"));
    EXPECT_EQ(countShown(*layer, 2), "");
    write(*layer, "到");
    ASSERT_TRUE(driver.tap("发送"));
    CCmd923 expected;
    expected.allianceId = 77;
    expected.msg = "到";
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());

    layer->close(nullptr);
    // The test still holds the closed window, so its controls can be read after it has left the
    // scene.
    driver.step();
    EXPECT_FALSE(ChatMessageBuffer::isChatLayerShow);
    EXPECT_EQ(ChatMessageBuffer::talkId, 0u);
    for (const engine::TouchNode* held :
         {static_cast<engine::TouchNode*>(layer->partnerMenu()), static_cast<engine::TouchNode*>(layer->editBox()),
          static_cast<engine::TouchNode*>(layer->list()->getTableView())})
        EXPECT_EQ(held->touchPriority(), 0) << "the window gives its controls back at rest";
    receive(kChatAlliance, kLiu, "人呢");
    // The alliance channel was the last one shown, but with the window closed its lines count as
    // unread again.
    EXPECT_EQ(ChatMessageBuffer::sharedChatMessageBuffer().getAllianceMsgCount(), 1);
    EXPECT_EQ(ChatLayer::chatTyp, kChatAlliance) << "the next opening shows the last channel";
}

}  // namespace

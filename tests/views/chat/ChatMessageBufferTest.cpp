/*
 * Posts chat lines the way the connection layer does and checks what the shared message buffer
 * makes of them: rich-text labels per channel, unread counts, notices and a sound. The fixture
 * gives the player an id, sets the buffer's static state to a closed window on the world channel,
 * and records the events the buffer sends back. A test then chooses what the window shows, calls
 * receive() and reads labels and counters straight away. That works only because posting delivers
 * the line before it returns.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/audio/Audio.h"
#include "engine/base/Notifications.h"
#include "tests/views/common/WidgetFixture.h"
#include "views/chat/ChatLayer.h"
#include "views/chat/ChatMessageBuffer.h"

namespace {

constexpr uint32_t kOwnId = 7001;
constexpr uint32_t kPartner = 7002;
constexpr uint32_t kOther = 7003;

class ChatBufferTest : public test::WidgetFixture {
protected:
    ChatBufferTest() {
        // These are static members and outlive a single test, so each test starts by setting them
        // again. Otherwise a window left open by one test would change the counts and notices of
        // the next.
        ChatMessageBuffer::isChatLayerShow = false;
        ChatMessageBuffer::chatTyp = kChatWorld;
        ChatMessageBuffer::talkId = 0;
        ChatLayer::chatPlayerId = 0;
        // The buffer tells the player's own echo from a partner's line by comparing the sender
        // with this id, so it has to differ from kPartner and kOther.
        player->getPlayerRole().playerId = kOwnId;
        observers.add(chatevent::kMsgCountChange, [this](int kind) { countChanges.push_back(kind); });
        observers.add(playerevent::kUpdateNotifyMsg, [this] { ++notifyPosts; });
        observers.add(chatevent::kClearChatEditText, [this] { ++clearPosts; });
    }

    /// A line as the connection layer hands it to the model.
    void receive(uint8_t channel, uint32_t from, std::string msg = "你好", std::string name = "对方") {
        const chatMessage line{
            chatChannelKey(channel), std::move(name), std::move(msg), kChatLineTime, from, 0, channel};
        engine::post(kChatLineName, line);
    }
    // Returns a copy, and a type that has no notices yet gives an empty list. In these tests type
    // 2 holds the alliance notices and type 3 the private ones.
    std::vector<noticeInfo> notices(uint16_t type) { return player->getPlayerNotifyMap()[type]; }
    // Flattens a label into the strings of its pieces in order, so one comparison checks the
    // channel tag, the name and the body together, and also that nothing extra was built.
    static std::vector<std::string> texts(const RichLabel& label) {
        std::vector<std::string> out;
        for (const auto* piece : label.pieces()) out.push_back(piece->string());
        return out;
    }

    Player* player = Player::sharedPlayer();
    ChatMessageBuffer& buffer = ChatMessageBuffer::sharedChatMessageBuffer();
    engine::Observers observers;
    std::vector<int> countChanges;
    int notifyPosts = 0;
    int clearPosts = 0;
};

TEST_F(ChatBufferTest, WorldAndSystemLinesShareTheWorldQueueButOnlyWorldLinesCount) {
    receive(kChatSystem, 0, "天下大赦");
    EXPECT_EQ(buffer.getWorldMsgCount(), 0);
    for (int i = 0; i < 51; ++i) receive(kChatWorld, kPartner, "第" + std::to_string(i) + "句");
    EXPECT_EQ(buffer.getWorldMsgCount(), 50);
    // The labels mirror the model's queue: the system line and the first world line are trimmed.
    ASSERT_EQ(buffer.worldLabels().size(), 50u);
    EXPECT_EQ(texts(*buffer.worldLabels().front()), (std::vector<std::string>{"[world]", "对方:", "第50句"}));
    EXPECT_EQ(texts(*buffer.worldLabels().back()), (std::vector<std::string>{"[world]", "对方:", "第1句"}));
    EXPECT_EQ(buffer.worldLabels().front()->position().y, 14);

    receive(kChatSystem, 0, "又一则");
    EXPECT_EQ(buffer.getWorldMsgCount(), 50);
    EXPECT_EQ(texts(*buffer.worldLabels().front()), (std::vector<std::string>{"[sys]", "又一则"}));
    EXPECT_EQ(buffer.worldLabels().front()->pieces()[0]->color(), (engine::Color{255, 127, 0}));

    // The window now shows the world channel, so the next line there clears the unread count
    // instead of adding to it.
    ChatMessageBuffer::isChatLayerShow = true;
    receive(kChatWorld, kPartner);
    EXPECT_EQ(buffer.getWorldMsgCount(), 0);
    EXPECT_EQ(notifyPosts, 0);
    // One event per line received, whether or not it was counted: 1 system + 51 world + 1 system +
    // 1 world = 54.
    EXPECT_EQ(countChanges.size(), 54u);
    EXPECT_EQ(countChanges.front(), kChatSystem);
}

TEST_F(ChatBufferTest, AnUnknownKindBuildsNothingButIsAnnounced) {
    // Called directly, without a posted line, since the kind alone decides that no label is built.
    // The count event still goes out and carries the same 7.
    buffer.message(7);
    EXPECT_EQ(countChanges, std::vector<int>{7});
    EXPECT_TRUE(buffer.worldLabels().empty());
    EXPECT_TRUE(buffer.allianceLabels().empty());
    EXPECT_TRUE(buffer.allPrivateLabels().empty());
}

TEST_F(ChatBufferTest, TheChannelAskedForChoosesTheLinesPieces) {
    receive(kChatWorld, kPartner, "北门集合");
    // The world queue's newest line, built again as the system channel builds its lines.
    buffer.systemMessage();
    ASSERT_EQ(buffer.worldLabels().size(), 1u) << "trimmed against the one line of the world queue";
    const RichLabel& line = *buffer.worldLabels().front();
    EXPECT_EQ(texts(line), (std::vector<std::string>{"[world]", "北门集合"}));
    EXPECT_EQ(line.pieces()[0]->color(), (engine::Color{255, 127, 0}));
    EXPECT_EQ(buffer.getWorldMsgCount(), 1) << "a system line counts nothing";
}

// An echo carries the player's own id as sender, so the partner cannot be read from the line and
// has to come from the conversation chosen in the chat window.
TEST_F(ChatBufferTest, OwnPrivateEchoGoesToTheChosenPartner) {
    ChatMessageBuffer::isChatLayerShow = true;
    ChatMessageBuffer::chatTyp = kChatPrivate;
    ChatMessageBuffer::talkId = ChatLayer::chatPlayerId = kPartner;
    receive(kChatPrivate, kOwnId, "<font color=\"red\">原样</font>", "我");
    EXPECT_EQ(clearPosts, 1);
    const auto& labels = buffer.privateLabels(kPartner);
    ASSERT_EQ(labels.size(), 1u);
    // The body of a private line is one plain label, its mark-up shown as written.
    EXPECT_EQ(texts(*labels.front()), (std::vector<std::string>{"我:", "<font color=\"red\">原样</font>"}));
    EXPECT_EQ(labels.front()->pieces()[0]->color(), (engine::Color{0, 122, 50}));
    // The conversation is on screen, so the entry for the partner exists but stays at zero.
    EXPECT_EQ(buffer.getPrivateMsgCountMap().at(kPartner), 0u);

    // The window closed before the echo came back: it counts and files a notice with the partner's id.
    ChatMessageBuffer::isChatLayerShow = false;
    receive(kChatPrivate, kOwnId, "再说", "我");
    EXPECT_EQ(buffer.getPrivateMsgCountMap().at(kPartner), 1u);
    ASSERT_EQ(notices(3).size(), 1u);
    EXPECT_EQ(notices(3)[0].id, kPartner);
    EXPECT_EQ(notifyPosts, 1);
}

TEST_F(ChatBufferTest, LinesForAnotherChannelCountAndOnlyAClosedWindowFilesNotices) {
    struct Case {
        bool shown;
        int channelShown;
        uint8_t channel;
        size_t notices;
        bool sound;
    };
    // Columns are window open, channel shown, channel of the line, notices expected, sound
    // expected. A private line behind a closed window is the one case that plays the sound; an
    // alliance line there files a notice silently.
    const Case cases[] = {
        {true, kChatWorld, kChatPrivate, 0, false},   {false, kChatWorld, kChatPrivate, 1, true},
        {true, kChatWorld, kChatAlliance, 0, false},  {false, kChatWorld, kChatAlliance, 1, false},
        {true, kChatPrivate, kChatPrivate, 0, false},  // the window shows another partner
    };
    engine::audio().noteEffects(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " " << c.channelShown << " " << int(c.channel));
        // The buffer and the player's notices are shared between the cases, so both are emptied
        // first. The expected counts of 1 would otherwise grow from case to case.
        buffer.reset();
        player->getPlayerNotifyMap().clear();
        ChatMessageBuffer::isChatLayerShow = c.shown;
        ChatMessageBuffer::chatTyp = c.channelShown;
        // The line comes from kPartner, so in the last case the window is on the private channel
        // but on the wrong conversation, and the line counts as unread.
        ChatMessageBuffer::talkId = kOther;
        engine::audio().clearNotedEffects();
        receive(c.channel, kPartner);
        EXPECT_EQ(engine::audio().notedEffects(),
                  c.sound ? std::vector<std::string>{"music/effect/msg.mp3"} : std::vector<std::string>{});
        if (c.channel == kChatPrivate) {
            EXPECT_EQ(buffer.getPrivateMsgCountMap().at(kPartner), 1u);
            EXPECT_EQ(buffer.getAllNewPrivateMsgCount(), 1);
            EXPECT_EQ(notices(3).size(), c.notices);
        } else {
            EXPECT_EQ(buffer.getAllianceMsgCount(), 1);
            EXPECT_EQ(notices(2).size(), c.notices);
        }
    }
    engine::audio().noteEffects(false);
}

TEST_F(ChatBufferTest, AllianceLinesNameTheSendersPositionWhenHeIsAMember) {
    // Only the sender listed here gets a position piece between the channel tag and the name. The
    // stranger's line has three pieces instead of four. Index 1 is the member's line because newer
    // labels go to the front.
    player->getAllianceMemberMap()[kPartner] = allianceMember{.playerId = kPartner, .positionId = 2};
    receive(kChatAlliance, kPartner, "集合", "副将");
    receive(kChatAlliance, kOther, "来了", "路人");
    ASSERT_EQ(buffer.allianceLabels().size(), 2u);
    EXPECT_EQ(texts(*buffer.allianceLabels()[1]), (std::vector<std::string>{"[alliance]", "副盟主", "副将:", "集合"}));
    EXPECT_EQ(texts(*buffer.allianceLabels()[0]), (std::vector<std::string>{"[alliance]", "路人:", "来了"}));
}

TEST_F(ChatBufferTest, OtherPlayersMarkupKeepsColoursButNotLinksOrSizes) {
    const std::string markup =
        R"(<font size="90" color="red">大</font><a href="RELOGIN" data="1" style="color:green">点我</a>)";
    receive(kChatWorld, kPartner, markup);
    const RichLabel& written = *buffer.worldLabels().front();
    // The same markup is sent twice. From a player the link text is drawn but adds no entry to the
    // link menu, and the size of 90 is held to 24 or less. From the system channel the link does
    // become a menu entry.
    EXPECT_TRUE(written.linkMenu()->children().empty());
    for (const auto* piece : written.pieces()) EXPECT_LE(piece->fontSize(), 24) << piece->string();
    // Pieces 0 and 1 are the channel tag and the sender's name, so index 2 is the first piece of
    // the body.
    EXPECT_EQ(written.pieces()[2]->color(), (engine::Color{255, 0, 0}));

    receive(kChatSystem, 0, markup);
    EXPECT_EQ(buffer.worldLabels().front()->linkMenu()->children().size(), 1u);
}

TEST_F(ChatBufferTest, TrimmedLabelsLeaveTheirCellAndEachPartnerIsTrimmedAgainstTheWholeQueue) {
    for (int i = 0; i < 30; ++i) receive(kChatPrivate, kPartner);
    for (int i = 0; i < 30; ++i) receive(kChatPrivate, kOther);
    // The 60 labels exceed 50 together, yet none is dropped, because each partner's list of 30 is
    // compared with the length of the queue on its own.
    EXPECT_EQ(buffer.privateLabels(kPartner).size() + buffer.privateLabels(kOther).size(), 60u);
    auto cell = engine::make<engine::Node>();
    // Puts the oldest label into a parent, as a visible table cell would hold it. Dropping it from
    // the buffer's list is not enough then: it must also leave the parent, or the cell would go on
    // showing a trimmed line.
    cell->addChild(buffer.privateLabels(kOther).back());
    // These bring kOther to 51 lines, one too many, so the label in the cell is trimmed. The
    // partner's counter stops at 50, and the total is 30 + 50 = 80.
    for (int i = 0; i < 21; ++i) receive(kChatPrivate, kOther);
    EXPECT_EQ(buffer.privateLabels(kOther).size(), 50u);
    EXPECT_TRUE(cell->children().empty());
    EXPECT_EQ(buffer.getPrivateMsgCountMap().at(kOther), 50u);
    EXPECT_EQ(buffer.getAllNewPrivateMsgCount(), 80);
}

TEST_F(ChatBufferTest, ResetForgetsThePreviousAccountsLines) {
    receive(kChatPrivate, kPartner, "只给你看");
    receive(kChatWorld, kPartner);
    receive(kChatAlliance, kPartner);
    auto cell = engine::make<engine::Node>();
    // A label on display during the reset has to leave its cell as well, or the next account would
    // still see the line.
    cell->addChild(buffer.privateLabels(kPartner).front());
    buffer.reset();
    EXPECT_TRUE(buffer.allPrivateLabels().empty());
    EXPECT_TRUE(buffer.worldLabels().empty());
    EXPECT_TRUE(buffer.allianceLabels().empty());
    EXPECT_EQ(buffer.getAllNewPrivateMsgCount(), 0);
    EXPECT_EQ(buffer.getWorldMsgCount(), 0);
    EXPECT_EQ(buffer.getAllianceMsgCount(), 0);
    EXPECT_TRUE(cell->children().empty());
}

}  // namespace

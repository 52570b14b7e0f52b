/*
 * Checks how notices and chat messages from the server turn into chat lines, and in what order
 * lines and messages are announced. A message is packed, decoded and dispatched on a separate
 * thread, and what that queues is then delivered on the test's thread. Observers note each name in
 * `mHeard`, and chat lines also go to `mLines`. Notice texts come from a small keyed database that
 * the fixture writes before it configures the tables.
 */
#include <thread>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "data/tables/Database.h"
#include "data/tables/Table.h"
#include "net/ClientSocket.h"
#include "net/Dispatch.h"
#include "net/Notices.h"
#include "net/protocol/messages/Chat.h"
#include "net/protocol/messages/Refresh.h"
#include "net/protocol/messages/Share.h"
#include "services/text/Catalogue.h"
#include "tests/net/Heard.h"

// Sets the key of an open database, with the length in bytes. It has to be called before the first
// statement touches the file.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace net {
namespace {

// Used both to write the database and to read it back. The length passed to `sqlite3_key` is
// written out as 4, so it must change along with this text.
constexpr const char* kKey = "4096";

/// A chat line's channel name, text, writer id, VIP level, channel and writer name.
using Fields = std::tuple<std::string, std::string, uint32_t, uint8_t, uint8_t, std::string>;

// The time is the same for every line compared here, so it is checked once and left out of the
// tuple.
Fields fields(const chatMessage& line) {
    EXPECT_EQ(line.time, "12:33:32");
    return {line.channelName, line.msg, line.playerId, line.vipLevel, line.channel, line.roleName};
}

/// Messages decoded on a thread of their own, as the socket thread decodes them, with a notice-template table.
class NoticesTest : public testing::Test {
protected:
    void SetUp() override {
        const auto path = test::scratchDir() / "notices.data";
        {
            // The inner scope closes this connection before the tables are pointed at the file.
            // `CREATE TABLE` fails if the table exists, so the file must be new for each test.
            SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            sqlite3_key(db.getHandle(), kKey, 4);
            db.exec(
                "CREATE TABLE base_notice_tpl (notice_tpl_id INTEGER, value1 INTEGER, notice_text TEXT, text3 TEXT);"
                "INSERT INTO base_notice_tpl VALUES (1, 0, '%s 击败了 %s', ''), (2, 0, '%s 获得 %d 金', ''),"
                "(3, 0, '%s%s%s%s%s%s', '');");
        }
        tables::SDb::configure(path, kKey);
        // No catalogue: each channel shows its key.
        VuoGettext::instance().setCatalogueLocation((test::scratchDir() / "nothing").string());
        ClientSocket::sharedClientSocket().init();
        mObservers.add(kChatLineName, [this](const engine::Payload& payload) {
            mHeard.push_back(kChatLineName);
            mLines.push_back(*payload.get<chatMessage>());
        });
        // A text payload is recorded as "name:text" and anything else as the bare name, which is
        // how alerts and web addresses show their content.
        for (const char* name :
             {"-900", "-920", "-921", "-922", "-923", "-924", "-40", "OPENURLBYWEBVIEW", "alert_msg"}) {
            mObservers.add(name, [this, name](const engine::Payload& payload) {
                const auto* text = payload.get<std::string>();
                mHeard.push_back(text ? std::string(name) + ":" + *text : name);
            });
        }
    }

    // Making a line looks up its channel's label, which complains when there is no catalogue. A
    // test that ends with lines must therefore have seen the complaint; one without lines need
    // not.
    void TearDown() override { EXPECT_TRUE(test::complained("no usable text catalogue") || mLines.empty()); }

    /// Dispatches a message on another thread, then delivers what it queued.
    template <class T>
    void receive(T message) {
        // Server messages carry the negated number, so `SCmd920` is sent as -920.
        message.commandId = -T::kNumber;
        receiveBody<T>(wire::pack(message));
    }

    // Takes raw bytes, so a test can send a body that `wire::pack` would not produce. `T` cannot
    // be deduced and must be named by the caller.
    template <class T>
    void receiveBody(const std::string& body) {
        wire::MessageDecoder<T> decoder;
        // Joining first ensures that everything the decoder queued is there when the queue is
        // delivered, and that `decoder` outlives its use.
        std::thread([&] { decodeAndDispatch(decoder, -T::kNumber, body); }).join();
        MTNotificationQueue::sharedNotificationQueue().postNotifications();
    }

    static SCmd920 notice(uint16_t tpl, std::vector<std::string> params) {
        SCmd920 message;
        message.noticeTplId = tpl;
        message.noticeParamRow = std::move(params);
        return message;
    }

    engine::Observers mObservers;
    std::vector<std::string> mHeard;
    std::vector<chatMessage> mLines;
};

TEST_F(NoticesTest, ASystemNoticeFillsItsTemplateAndComesAsALineBeforeTheMessage) {
    receive(notice(1, {"张飞", "吕布"}));
    // A system notice's line precedes its message; chat messages do it the other way round.
    EXPECT_EQ(mHeard, (std::vector<std::string>{kChatLineName, "-920"}));
    ASSERT_EQ(mLines.size(), 1u);
    EXPECT_EQ(fields(mLines[0]), Fields("sys", "张飞 击败了 吕布", 0, 0, kChatSystem, ""));
}

TEST_F(NoticesTest, TheServersTextsNeverActAsConversions) {
    struct Case {
        uint16_t tpl;
        std::vector<std::string> params;
        std::string text;
    };
    // In the first case the "%d" in the result is the second parameter's own text, not the
    // template's conversion left over. Six texts fill template 3 exactly, while a seventh replaces
    // the whole line with a fixed message.
    for (const auto& [tpl, params, text] : {
             Case{2, {"%n%s%s%s", "%d"}, "%n%s%s%s 获得 %d 金"},  // a text under %d shows as the text
             Case{1, {"甲"}, "甲 击败了 "},                       // a conversion without its text shows nothing
             Case{1, {}, "%s 击败了 %s"},                         // no text leaves the template as it stands
             Case{3, {"1", "2", "3", "4", "5", "6"}, "123456"},
             Case{3, {"1", "2", "3", "4", "5", "6", "7"}, "公告参数过多"},
         }) {
        mLines.clear();
        receive(notice(tpl, params));
        ASSERT_EQ(mLines.size(), 1u);
        EXPECT_EQ(mLines[0].msg, text) << tpl;
    }
}

TEST_F(NoticesTest, AMissingTemplateShowsTheTablesBoxOnTheMainThread) {
    std::vector<std::thread::id> shownOn;
    // The row is looked up on the decoding thread, yet the handler must run on the thread that
    // delivers the queue. Recording thread ids shows both where it ran and that it ran once.
    tables::setMissingRowHandler(
        [&](const std::string&, const std::string&) { shownOn.push_back(std::this_thread::get_id()); });
    receive(notice(99, {"x"}));
    EXPECT_EQ(shownOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    ASSERT_EQ(mLines.size(), 1u);
    // The line is still made when the template is missing, with an empty text.
    EXPECT_EQ(mLines[0].msg, "");
}

TEST_F(NoticesTest, ChatLinesComeAfterTheirMessageWithTheWritersIdAndVipLevelFour) {
    SCmd921 world;
    world.playerId = 7;
    world.roleName = "赵云";
    world.msg = "有人组队吗";
    receive(world);
    SCmd922 whisper;  // an empty line is still a line
    whisper.playerId = 8;
    receive(whisper);
    SCmd923 alliance;
    alliance.playerId = 9;
    alliance.msg = "集合";
    receive(alliance);
    EXPECT_EQ(mHeard, (std::vector<std::string>{"-921", kChatLineName, "-922", kChatLineName, "-923", kChatLineName}));
    ASSERT_EQ(mLines.size(), 3u);
    // No message here sets a VIP level, yet each line has 4. Names and texts left unset come
    // through empty.
    const std::vector<Fields> expected = {{"world", "有人组队吗", 7, 4, kChatWorld, "赵云"},
                                          {"private", "", 8, 4, kChatPrivate, ""},
                                          {"alliance", "集合", 9, 4, kChatAlliance, ""}};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(fields(mLines[i]), expected[i]);
}

TEST_F(NoticesTest, TheScrollingNoticeAndTheBarePushMakeNoLine) {
    SCmd924 scroll;
    // The same template and texts make a line when they arrive as message 920, so the difference
    // lies in the message number.
    scroll.noticeTplId = 1;
    scroll.noticeParamRow = {"张飞", "吕布"};
    receive(scroll);
    receiveBody<SCmd900>("\x91\xd1\xfc\x7c");  // [-900]
    EXPECT_EQ(mHeard, (std::vector<std::string>{"-924", "-900"}));
    EXPECT_TRUE(mLines.empty());
}

TEST_F(NoticesTest, AnUndecodableNoticeMakesNoLine) {
    // An array of three that starts with 920, then a list whose one element is 0xc1, a byte
    // MessagePack never uses. Decoding fails there, so neither "-920" nor a line follows the
    // alert.
    receiveBody<SCmd920>("\x93\xcd\x03\x98\x91\xc1");
    EXPECT_EQ(mHeard, std::vector<std::string>{"alert_msg:protocal error: -920"});
}

TEST_F(NoticesTest, AWebAddressIsAnnouncedAsItsTextAlone) {
    for (const std::string url : {"http://127.0.0.1/help", ""}) {
        SCmd40 open;
        open.url = url;
        receive(open);
    }
    // "-40" is observed too but never heard: the address is announced in place of the message. An
    // empty address is still announced, and the trailing colon shows that its payload is a text.
    EXPECT_EQ(mHeard, (std::vector<std::string>{"OPENURLBYWEBVIEW:http://127.0.0.1/help", "OPENURLBYWEBVIEW:"}));
}

}  // namespace
}  // namespace net

// Mail, chat, notices, counters, timers and the re-send of refresh requests.
#include "tests/data/model/ModelFixture.h"

using test::ModelTest;
using test::Posted;

namespace {

// A template apart from the sample pack's own.
constexpr uint16_t kTemplate = 901;

// Points at template 901, so a filled text needs that row in base_msg_tpl first; a test of the
// mail's own text sets msgTplId to 0.
playerMsg mail(uint32_t id, uint8_t type, std::vector<std::string> content = {}) {
    playerMsg m;
    m.playerMsgId = id;
    m.msgType = type;
    m.msgTplId = kTemplate;
    m.msgContentParamRow = std::move(content);
    m.msgTitleParamRow = {"阿青"};
    return m;
}

// Uses find because removing the last unread mail erases the whole entry, and at would then throw.
// An absent entry counts as 0.
size_t mailNotices(Player* player) {
    const auto found = player->getPlayerNotifyMap().find(1);
    return found == player->getPlayerNotifyMap().end() ? 0 : found->second.size();
}

}  // namespace

TEST_F(ModelTest, MailTemplatesAreFilledWithTheCheckedFormatter) {
    addRows("base_msg_tpl", {{{0, "901"}, {3, "%s 的来信"}, {4, "%s 对你说: %s, 第 %d 天"}}});
    addRows("base_notice_tpl", {{{0, "7"}, {2, "%s 击败了 %s"}}});
    // Server texts are data: a conversion inside one stays as written, and a missing value shows nothing.
    playerMsg one = mail(1, 1, {"阿青%n%s", "你好"});
    // The template has three conversions and the mail two values: the first %s takes 阿青%n%s, the
    // second 你好, and %d finds nothing left, which is why two spaces stand between 第 and 天.
    Player::buildMsgTplWithMsgId(one);
    EXPECT_EQ(one.msgContent, "阿青%n%s 对你说: 你好, 第  天");
    EXPECT_EQ(one.msgTitle, "阿青 的来信");
    EXPECT_EQ(Player::getNoticeMsg(7, {"甲", "乙"}), "甲 击败了 乙");
    EXPECT_EQ(Player::getNoticeMsg(7, {}), "%s 击败了 %s") << "no text leaves the template as it stands";
    EXPECT_EQ(Player::getNoticeMsg(7, {"1", "2", "3", "4", "5", "6", "7"}), "公告参数过多")
        << "the chat's system lines and the scrolling notices say the same";

    playerMsg own = mail(2, 1);
    own.msgTplId = 0;
    own.msgTitle = "江湖告示";
    own.msgContent = "明日午时开榜";
    Player::buildMsgTplWithMsgId(own);
    EXPECT_EQ(own.msgTitle, "江湖告示") << "a mail without a template keeps its own texts";
    EXPECT_EQ(own.msgContent, "明日午时开榜");
}

TEST_F(ModelTest, MailsLightOneBadgeEachUnlessTheyAskForAction) {
    addRows("base_msg_tpl", {{{0, "901"}, {3, "%s"}, {4, "%s"}}});
    Posted posted{playerevent::kUpdateNotifyMsg, playerevent::kNewMessage};
    SCmd610 mails;
    mails.playerMsgRow = {mail(10, 1, {"正文"}), mail(11, 2)};
    deliver(mails);
    // The same list a second time must change nothing: the mails are kept by id, and mail 10
    // already has its notice. Mail 11, of type 2, is kept among the mails but gets no notice.
    deliver(mails);
    EXPECT_EQ(player->getPlayerMsgMap().size(), 2u);
    ASSERT_EQ(mailNotices(player), 1u);
    EXPECT_EQ(player->getPlayerNotifyMap().at(1).front().msg, "正文");

    SCmd613 removed;
    removed.playerMsgIdRow = {10};
    deliver(removed);
    EXPECT_FALSE(player->getPlayerNotifyMap().contains(1)) << "the last unread mail takes the type with it";
    EXPECT_EQ(posted.count("UPDATE_NOTIFY_MSG"), 1u);

    SCmd998 pushed;
    pushed.noticeType = 40;
    pushed.id = 3;
    pushed.msg = "有人求援";
    deliver(pushed);
    pushed.id = 77;
    // noticeType is still 40 in the reused struct, but with an idType the push becomes a mail
    // under its own id, and the list under 40 stays at one entry.
    pushed.idType = 5;
    deliver(pushed);
    EXPECT_EQ(player->getPlayerNotifyMap().at(40).size(), 1u);
    EXPECT_EQ(player->getPlayerMsgMap().at(77).msgType, 5);
    EXPECT_EQ(posted.count("NEWMESSAGE"), 2u);
    (void)test::complained("msg.mp3");  // the sample pack may not carry the sound
}

TEST_F(ModelTest, ChatQueuesKeepTheNewestFiftyLines) {
    Posted posted{playerevent::kChatMessage};
    for (int i = 0; i < 51; ++i) {
        chatMessage line;
        line.msg = std::to_string(i);
        line.channel = i % 2 ? kChatSystem : kChatWorld;
        engine::post(kChatLineName, line);
    }
    chatMessage other;
    other.channel = 7;
    engine::post(kChatLineName, other);
    const auto& world = player->getPlayerWorldChatMessageQue();
    ASSERT_EQ(world.size(), 50u);
    EXPECT_EQ(world.front().msg, "50");
    EXPECT_EQ(world.back().msg, "1");
    EXPECT_EQ(player->getNewMessageCount(), 52);
    EXPECT_EQ(posted.lines().back(), "CHATMESSAGE:7");
}

TEST_F(ModelTest, ScrollNoticesOfADungeonNeedThatDungeonCurrent) {
    addRows("base_notice_tpl", {{{0, "65"}, {2, "%s 通关了 %s"}}, {{0, "66"}, {2, "%s 的 %s 通关了 %s"}}});
    addRows("base_team_fuben", {{{0, "2"}, {1, "黑风寨"}}});
    addRows("base_country", {{{0, "1"}, {1, "魏"}}});
    // Puts the player in country 1, which the rows above name 魏. Notice 66 must carry that name
    // first, so the last one, with 蜀, adds nothing.
    signIn(1);
    Posted posted{playerevent::kScrollMsg};
    SCmd924 scroll;
    scroll.noticeTplId = 65;
    scroll.noticeParamRow = {"阿青", "黑风寨"};
    deliver(scroll);
    EXPECT_TRUE(posted.lines().empty()) << "no dungeon is current";
    SCmd725 dungeons;
    dungeons.teamFubenRow = {teamFuben{2, 1, 0}};
    deliver(dungeons);
    deliver(scroll);
    scroll.noticeTplId = 66;
    scroll.noticeParamRow = {"魏", "阿青", "黑风寨"};
    deliver(scroll);
    scroll.noticeParamRow = {"蜀", "阿青", "黑风寨"};
    deliver(scroll);
    EXPECT_EQ(posted.lines(),
              (std::vector<std::string>{"SCROLL_MSG:阿青 通关了 黑风寨", "SCROLL_MSG:魏 的 阿青 通关了 黑风寨"}));
}

TEST_F(ModelTest, ScrollNoticesReadOnlyTheRowsTheirChecksReach) {
    addRows("base_notice_tpl", {{{0, "65"}, {2, "%s 通关了 %s"}}, {{0, "66"}, {2, "%s 的 %s 通关了 %s"}}});
    addRows("base_team_fuben", {{{0, "2"}, {1, "黑风寨"}}});
    // Built by hand because signIn sets the country to 1.
    SCmd110 role;
    role.playerId = 1;
    role.countryId = 9;  // a country the table lacks
    deliver(role);
    Posted posted{playerevent::kScrollMsg};
    struct Case {
        uint8_t dungeon;
        uint16_t tpl;
        std::vector<std::string> params;
        const char* missing;  ///< the row whose lookup shows its box, or null
    };
    const Case cases[] = {
        // Too few texts: the current dungeon's row is never read.
        {200, 65, {"阿青"}, nullptr},
        {200, 66, {"魏", "阿青"}, nullptr},
        // The country is checked before the dungeon's name.
        {2, 66, {"魏", "阿青", "别处"}, "getBaseCountryById"},
    };
    for (const Case& c : cases) {
        SCmd725 dungeons;
        dungeons.teamFubenRow = {teamFuben{c.dungeon, 1, 0}};
        deliver(dungeons);
        SCmd924 scroll;
        scroll.noticeTplId = c.tpl;
        scroll.noticeParamRow = c.params;
        deliver(scroll);
        // The expected complaint is taken first, so the list checked next must be empty; a
        // complaint about dungeon 200 would show up there.
        if (c.missing) {
            EXPECT_TRUE(test::complained(c.missing)) << c.tpl << " with " << c.params.size();
        }
        EXPECT_EQ(test::takeComplaints(), std::vector<std::string>{}) << c.tpl << " with " << c.params.size();
    }
    EXPECT_TRUE(posted.lines().empty());
}

TEST_F(ModelTest, CountersTakeTheirLimitsFromTheTables) {
    // Kind 3 has a VIP privilege (row 20 of the pack: 0, 2, 4, 6, 10 uses for VIP 0 to 4).
    addRows("base_cd_num",
            {{{0, "3"}, {2, "5"}, {6, "1"}, {7, "20"}}, {{0, "4"}, {2, "2"}, {6, "2"}}, {{0, "5"}, {2, "0"}}});
    SCmd240 counters;
    // Kind 4 has a table limit of 2, so 3 uses leave -1, where the sent 9 would have left 6. Kind
    // 5 also answers -1, so an overdrawn counter and a missing one look the same.
    counters.playerCdNumRow = {playerCdNum{.cdNumId = 4, .usedNum = 3, .maxNum = 9}};
    deliver(counters);
    EXPECT_EQ(player->getCdRestTimes(3), 5) << "VIP 0 keeps the table's limit";
    EXPECT_EQ(player->getCdRestTimes(4), -1) << "the table's limit, whatever the server sent";
    EXPECT_EQ(player->getCdRestTimes(5), -1) << "no counter without a default";

    struct Case {
        uint8_t vip;
        int limit;
    };
    // The privilege replaces the table's limit instead of adding to it: VIP 2 gets 4, less than
    // the default 5. VIP 7 lies past the listed levels and takes the value of VIP 4.
    for (const Case c : {Case{2, 4}, Case{4, 10}, Case{7, 10}}) {
        signIn(1, 30, 0, c.vip);
        deliver(SCmd240{});
        EXPECT_EQ(player->getCdRestTimes(3), c.limit) << "VIP " << int(c.vip);
    }
}

TEST_F(ModelTest, CooldownsRememberWhenTheyArrived) {
    const auto now = static_cast<uint32_t>(mClock->wallSeconds());
    SCmd250 cds;
    cds.playerCdRow = {playerCd{1, 600}, playerCd{4, 30}};
    deliver(cds);
    EXPECT_EQ(player->getMissiionDayTimeRest(), (model::Ids32{600, now}));
    // Here timeRest holds the arrival time, not the 30 seconds sent.
    EXPECT_EQ(player->getPlayerCdHelperMap().at(4).timeRest, now);
    mClock->advance(5);
    cds.playerCdRow = {playerCd{4, 20}};
    deliver(cds);
    EXPECT_EQ(player->getMissiionDayTimeRest(), (model::Ids32{600, now})) << "only kind 1 is the daily one";
    EXPECT_EQ(player->getPlayerCdHelperMap().at(4).timeRest, now + 5);
}

TEST_F(ModelTest, MeditationTicksUpToItsLimit) {
    engine::luaHost().runString("function getExpTimeMax() return 10 end", "test");
    Posted posted{playerevent::kRefreshDaZuo};
    SCmd116 dazuo;
    dazuo.expTime = 9;
    deliver(dazuo);
    // The first frame ticks from 9 to 10 and announces it; the other two find the limit reached
    // and do neither.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(player->getDaZuoTime(), 10u);
    EXPECT_EQ(posted.count("REFRESHDAZUO"), 1u);
    dazuo.expTime = 10;
    deliver(dazuo);
    frame();
    EXPECT_EQ(posted.count("REFRESHDAZUO"), 1u);

    // A message at the limit stops a tick that is still running; one below it starts a single tick again.
    dazuo.expTime = 5;
    deliver(dazuo);
    deliver(dazuo);
    frame();
    EXPECT_EQ(player->getDaZuoTime(), 6u) << "scheduling again keeps one tick";
    dazuo.expTime = 10;
    deliver(dazuo);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(player->getDaZuoTime(), 10u);
    // The second announcement is the tick from 5 to 6; the message at 10 and the three frames
    // after it add none.
    EXPECT_EQ(posted.count("REFRESHDAZUO"), 2u);
}

TEST_F(ModelTest, TheMealCountsDown) {
    SCmd414 meal;
    meal.timeRest = 2;
    deliver(meal);
    // Two frames use up the 2 seconds and two more must leave the count at 0, since an unsigned
    // value taken below zero would wrap to a huge one.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(player->getDrinkAndEatTime(), 0u);
}

TEST_F(ModelTest, RefreshRequestsAreSentAgainOnTheNextTick) {
    SCmd997 refresh;
    refresh.cmdIdRefresh = {110, 999, 120, 110};
    deliver(refresh);
    // deliver drains the queue but advances no timer, so the requests wait for the first frame.
    // There 999 is dropped, the repeated 110 goes out twice and the order is kept.
    EXPECT_TRUE(sRequests().empty());
    frame();
    EXPECT_EQ(sRequests(), (std::vector<int16_t>{110, 120, 110}));
    frame();
    EXPECT_EQ(sRequests().size(), 3u);
}

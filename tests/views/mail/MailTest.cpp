/*
 * Checks mail from its ordering rules up to a mail opened from the home screen. The first tests
 * feed plain values to the functions that order mails, shorten bodies and read reward texts and
 * prop ids. The screen tests put mails into the shared Player, build the list or reading layer on
 * a driver's scene, and compare the requests sent with packed expected ones. Server answers are
 * posted as notifications, followed by a driver step before the views are looked at again. A
 * static flag on MainLayer links touching a row with the opening of the mail, so the fixture
 * resets it around each test.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/Mail.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/Rewards.h"
#include "views/common/RubyNode.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/home/MainLayer.h"
#include "views/home/MainScene.h"
#include "views/mail/MailContentLayer.h"
#include "views/mail/MailListLayer.h"
#include "views/mail/MailRules.h"

namespace {

// Builds a mail whose title comes from its id, so a title seen on screen identifies the mail. An
// empty attachment stands for a mail without one.
playerMsg mail(uint32_t id, uint8_t kind, uint32_t time, bool read, std::string body = "正文",
               std::string attachment = "") {
    playerMsg made;
    made.playerMsgId = id;
    made.msgType = kind;
    made.sendTime = time;
    made.readFlag = read ? 1 : 0;
    made.msgTitle = "标题" + std::to_string(id);
    made.msgContent = std::move(body);
    made.msgAttach = std::move(attachment);
    return made;
}

TEST(MailRules, TheListShowsItsKindsUnreadFirstNewestFirstAndOneTimeInIdOrder) {
    // Worked through: mails 2 and 6 drop out by kind. Of the unread ones 5 has time 200 and leads,
    // then 1, 4 and 8 share time 100 and keep id order. The read ones follow with 3 at 300 before
    // 7 at 50, although 3 is newer than the unread mails.
    std::map<uint32_t, playerMsg> mails;
    for (const playerMsg& each :
         {mail(1, 9, 100, false), mail(2, 1, 500, false), mail(3, 11, 300, true), mail(4, 5, 100, false),
          mail(5, 8, 200, false), mail(6, 4, 900, false), mail(7, 2, 50, true), mail(8, 3, 100, false)})
        mails[each.playerMsgId] = each;
    // Kinds 1 and 4 never show; the read mail of time 300 comes after every unread one.
    EXPECT_EQ(mail::listOrder(mails), (std::vector<uint32_t>{5, 1, 4, 8, 3, 7}));
    EXPECT_TRUE(mail::listOrder({}).empty());

    // Kinds 9 and 11 have icons of their own; the other kinds tried here, 0 among them, fall back
    // to icon 1.
    const struct {
        uint8_t kind;
        int icon;
    } icons[] = {{9, 9}, {11, 11}, {2, 1}, {5, 1}, {0, 1}};
    for (const auto& each : icons) EXPECT_EQ(mail::iconOf(each.kind), each.icon) << int{each.kind};

    // The break is removed without a space in its place, and two in a row vanish as well, so a
    // row's text runs on and wraps by width alone.
    EXPECT_EQ(mail::rowText("一<br/>二<br/><br/>三"), "一二三");
    EXPECT_EQ(mail::rowText("无换行"), "无换行");
}

TEST(MailRules, RewardTextsGiveTheirEntriesInKeyOrderUpToTheLimit) {
    using E = RewardEntry;
    // In the first case the members come as g, m, p, y, and p is unfolded in its place into one
    // entry for each prop. That makes g, m, 20, 3, and the limit of 4 is reached before y. Props
    // have an empty key and carry their id instead. In the third, the text "12" is read as 12, -3
    // becomes 0, the id "abc" is passed over, and the amount "many" counts as 0 while its entry
    // stays.
    const struct {
        const char* text;
        size_t limit;
        bool any;
        std::vector<RewardEntry> entries;
    } cases[] = {
        {R"({"m":5,"g":2,"p":{"20":1,"3":4},"y":7})",
         4,
         true,
         {E{"g", 0, 2}, E{"m", 0, 5}, E{{}, 20, 1}, E{{}, 3, 4}}},    // the fifth is left out; ids sort as text
        {R"({"x":1,"e":2})", 4, true, {E{"e", 0, 2}, E{"x", 0, 1}}},  // "x" sorts after "p", "e" before
        {R"({"m":"12","g":-3,"p":{"abc":1,"7":"many"}})", 4, true, {E{"g", 0, 0}, E{"m", 0, 12}, E{{}, 7, 0}}},
        {R"({"m":1,"g":2})", 1, true, {E{"g", 0, 2}}},
        {"[]", 3, false, {}},
        {"{}", 3, false, {}},
        {"[1,2]", 3, false, {}},
        {"not json", 3, false, {}},
        {"", 3, false, {}},
    };
    for (const auto& each : cases) {
        const Rewards rewards = readRewards(each.text, each.limit);
        EXPECT_EQ(rewards.any, each.any) << each.text;
        EXPECT_EQ(rewards.entries, each.entries) << each.text;
    }
}

// A text that is JSON but no object holds nothing, without being a parse error.
TEST(MailRules, RewardTextsSayWhetherTheyWereJson) {
    // std::pair deduces a plain character pointer for these literals of different lengths, which
    // gives the list one element type. Compare "[]" with the table above: it is parsed, yet has no
    // rewards, so the two flags answer different questions.
    for (const auto& [text, parsed] :
         {std::pair{"[]", true}, std::pair{"{}", true}, std::pair{"[1,2]", true}, std::pair{R"({"m":1})", true},
          std::pair{"not json", false}, std::pair{"", false}})
        EXPECT_EQ(readRewards(text, 3).parsed, parsed) << text;
}

// Prop ids come from content as member names: the VIP gifts, travel prizes and recipes read them through this.
TEST(PropIdOf, ReadsAWholeNumberAndPassesOverAnythingElse) {
    // 4294967295 is the largest 32-bit id. One more has to be refused, since wrapping would turn
    // it into 0, which is a result in its own right. Refused too are a number with a tail, as in
    // "2b", and one with a leading blank, both of which the C conversion functions would accept in
    // part.
    EXPECT_EQ(propIdOf("4019"), 4019u);
    EXPECT_EQ(propIdOf("0"), 0u);
    EXPECT_EQ(propIdOf("4294967295"), 4294967295u);
    for (const char* bad : {"", "x", "2b", "-1", " 7", "4294967296"}) EXPECT_EQ(propIdOf(bad), std::nullopt) << bad;
}

class MailScreens : public testing::Test {
protected:
    // Both the player and the flag outlive a test. A flag left set would make a later list answer
    // open a mail nobody touched.
    MailScreens() {
        player().resetPlayer();
        MainLayer::mIsReadMail = false;
    }
    ~MailScreens() override {
        player().resetPlayer();
        MainLayer::mIsReadMail = false;
    }
    static Player& player() { return *Player::sharedPlayer(); }
    // Writes straight into the model and posts no notification, so mails have to be held before
    // the list is built, or be followed by a message that refreshes it.
    void hold(const playerMsg& each) { player().getPlayerMsgMap()[each.playerMsgId] = each; }

    // Collects the rows the table has built at the moment; an index without a cell is skipped, so
    // the result can be shorter than the data. The pointers belong to the table, which is why the
    // tests fetch the rows again after a change.
    std::vector<MailListCell*> rows(MailListDelegate& list) {
        std::vector<MailListCell*> out;
        for (int i = 0; i < list.numberOfCellsInTableView(*list.getTableView()); ++i)
            if (auto* cell = list.getTableView()->cellAtIndex(i))
                for (const auto& child : cell->children())
                    if (auto* row = dynamic_cast<MailListCell*>(child.get())) out.push_back(row);
        return out;
    }
    // Looks at the scene's direct children only: a layer deeper down, such as a list inside home,
    // is not counted.
    template <class T>
    int countOnScene() {
        int count = 0;
        for (const auto& child : scene.children()) count += dynamic_cast<T*>(child.get()) != nullptr;
        return count;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
};

TEST_F(MailScreens, ARowIsReadByATouchAndDeletedOnlyOnceReadUntilTheLastLeavesTheTip) {
    hold(mail(11, 9, 200, false,
              "第一行很长很长很长很长很长很长很长很长很长<br/>第二行很长很长很长很长很长很长<br/>第三行"));
    hold(mail(12, 8, 100, true, "旧公告"));
    hold(mail(13, 4, 900, false, "不在列表"));
    auto layer = MailListLayer::createSelf(&scene, true);
    ASSERT_TRUE(layer);
    driver.step();
    EXPECT_TRUE(driver.sent().empty()) << "the list shows what the model holds";
    MailListDelegate* list = layer->list();
    ASSERT_TRUE(list);
    // Mail 13 is newer than both but of a kind the list leaves out; it stays in the model, which
    // matters at the end of the test.
    EXPECT_EQ(list->getTableViewData(), (std::vector<uint32_t>{11, 12}));
    EXPECT_FALSE(layer->getTip()->isVisible());
    EXPECT_FALSE(driver.shows("不在列表"));
    // The list's page event names the mail of that page; pages outside the list say nothing.
    std::vector<uint32_t> chosen;
    // Declared after chosen, which its callback writes to, and therefore destroyed before it.
    engine::Observers heard;
    heard.add(kClickChapterEvent, [&chosen](uint32_t id) { chosen.push_back(id); });
    // Pages count from 1: page 2 names mail 12 and page 1 mail 11, while 0 and 3 lie outside the
    // two rows and add nothing.
    for (int page : {2, 0, 3, 1}) engine::post(MailListDelegate::kTableName, page);
    EXPECT_EQ(chosen, (std::vector<uint32_t>{12, 11}));

    auto shown = rows(*list);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0]->boundMember("mBtn")->isVisible()) << "an unread mail cannot be deleted";
    EXPECT_TRUE(shown[0]->boundMember("mReadIcon")->isVisible());
    EXPECT_TRUE(shown[1]->boundMember("mBtn")->isVisible());
    EXPECT_FALSE(shown[1]->boundMember("mReadIcon")->isVisible());
    auto* body = shown[0]->childByTag<RichLabel>(MailListCell::kBodyTag);
    ASSERT_TRUE(body);
    // The body has three parts separated by breaks and is far too long for a row, so this holds
    // only if the breaks are dropped and the text is cut.
    EXPECT_LE(body->linesUsed(), 2) << "a row shows two lines of the body";

    // Touching the unread row asks to read it, for home to open.
    list->tableCellTouched(*list->getTableView(), *list->getTableView()->cellAtIndex(0));
    CCmd611 read;
    read.playerMsgId = 11;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, read.pack());
    EXPECT_TRUE(MainLayer::mIsReadMail);

    // The server's list marks it read: the row shows its delete button.
    SCmd610 reply;
    // The row holds a copy of the model's mail, so marking the copy as read leaves the model's own
    // untouched; both are set to agree.
    reply.playerMsgRow = {player().getPlayerMsgMap()[11]};
    reply.playerMsgRow[0].readFlag = 1;
    player().getPlayerMsgMap()[11].readFlag = 1;
    engine::post(SCmd610::kNotification, reply);
    driver.step();
    shown = rows(*list);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0]->boundMember("mBtn")->isVisible());

    driver.clearSent();
    shown[0]->onBtn(nullptr);
    CCmd613 deletion;
    // The deletion carries its id as text, while reading and claiming use a number.
    deletion.playerMsgId = "11";
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, deletion.pack());
    EXPECT_EQ(rows(*list).size(), 2u) << "nothing goes before the server says so";

    SCmd613 gone;
    gone.playerMsgIdRow = {11};
    engine::post(SCmd613::kNotification, gone);
    driver.step();
    EXPECT_EQ(list->getTableViewData(), std::vector<uint32_t>{12});
    EXPECT_FALSE(layer->getTip()->isVisible());
    gone.playerMsgIdRow = {12};
    engine::post(SCmd613::kNotification, gone);
    driver.step();
    EXPECT_TRUE(list->getTableViewData().empty());
    // The tip follows the visible list and not the model: mail 13 is still held, yet the list is
    // empty.
    EXPECT_TRUE(layer->getTip()->isVisible());
    EXPECT_TRUE(player().getPlayerMsgMap().contains(13)) << "mails that the list does not show stay";

    layer->onCloseMenu(nullptr);
    driver.step();
    EXPECT_EQ(countOnScene<MailListLayer>(), 0);
}

TEST_F(MailScreens, TheLayerAndItsListEachTellOfADeletion) {
    hold(mail(31, 8, 100, true));
    auto layer = MailListLayer::createSelf(&scene, true);
    driver.step();
    int told = 0;
    engine::Observers heard;
    // Added after the layer is built, so notices from its opening are not counted. Another teller,
    // or one fewer, on a deletion changes this number.
    heard.add(playerevent::kUpdateNotifyMsg, [&told] { ++told; });
    SCmd613 gone;
    gone.playerMsgIdRow = {31};
    engine::post(SCmd613::kNotification, gone);
    driver.step();
    EXPECT_EQ(told, 3) << "the model, the layer and its list each tell";
    EXPECT_FALSE(player().getPlayerMsgMap().contains(31));
    EXPECT_TRUE(layer->getTip()->isVisible());
}

TEST_F(MailScreens, TheReadingScreenShowsFourThingsAndClaimsOnlyWhatIsUntaken) {
    // Five things in key order: e, g, m, the prop 1300 and y. The screen has four slots, so y with
    // its 9 is the one left out.
    const std::string five = R"({"e":300,"g":20,"m":5000,"p":{"1300":2},"y":9})";
    auto screen = MailContentLayer::createSelf(&scene, true);
    ASSERT_TRUE(screen);
    driver.step();
    screen->initWithPlayerMsg(mail(21, 9, 0, true, "上句<br/>下句", five));
    engine::Node* node = screen->boundMember("mNode");
    engine::Node* plain = node->childByTag(MailContentLayer::kPlainPanel);
    engine::Node* attached = node->childByTag(MailContentLayer::kAttachmentPanel);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_TRUE(attached->isVisible());
    auto* body = attached->childByTag<RichLabel>(MailContentLayer::kBodyTag);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->linesUsed(), 2) << "the reading screen keeps the line break";
    const char* names[] = {"经验", "元宝", "银两"};
    // Slots carry the tags 2 to 5, filled in key order: e, g and m go to 2, 3 and 4, and the prop
    // takes 5 with its amount of 2.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(attached->childByTag<RubyNode>(2 + slot)->getRubyNameLabelTTF()->string(), names[slot]);
    EXPECT_EQ(attached->childByTag<RubyNode>(5)->getRubyNumLabelTTF()->string(), "2");
    EXPECT_FALSE(driver.shows("9")) << "the fifth thing is not shown";
    // The mark for a taken reward has its slot's tag plus 4, so 6 to 9 belong to the slots 2 to 5.
    for (int mark = 6; mark <= 9; ++mark) EXPECT_FALSE(attached->childByTag(mark)->isVisible());

    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    CCmd614 claim;
    claim.playerMsgId = 21;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, claim.pack());
    EXPECT_EQ(countOnScene<MailContentLayer>(), 0);

    // Taken already: the two filled slots are marked, the empty ones show only their frames; confirm only closes.
    driver.clearSent();
    screen = MailContentLayer::createSelf(&scene, true);
    driver.step();
    playerMsg taken = mail(22, 11, 0, true, "排名奖励", R"({"g":20,"m":100})");
    // Two things fill the slots 2 and 3, so the marks 6 and 7 show. Slot 4 is empty: neither its
    // mark 8 nor its name may appear, although the mail counts as taken.
    taken.attachTaken = 1;
    screen->initWithPlayerMsg(taken);
    attached = screen->boundMember("mNode")->childByTag(MailContentLayer::kAttachmentPanel);
    EXPECT_TRUE(attached->childByTag(6)->isVisible());
    EXPECT_TRUE(attached->childByTag(7)->isVisible());
    EXPECT_FALSE(attached->childByTag(8)->isVisible());
    EXPECT_FALSE(attached->childByTag<RubyNode>(4)->getRubyNameLabelTTF()->isVisible());
    screen->onConfirmBtn(nullptr);
    driver.step();
    EXPECT_TRUE(driver.sent().empty());

    // Not JSON: a mail without attachment, whose confirm only closes.
    for (const char* text : {"", "{broken", "[]"}) {
        screen = MailContentLayer::createSelf(&scene, true);
        driver.step();
        screen->initWithPlayerMsg(mail(23, 9, 0, true, "只有正文", text));
        node = screen->boundMember("mNode");
        EXPECT_TRUE(node->childByTag(MailContentLayer::kPlainPanel)->isVisible()) << text;
        EXPECT_FALSE(node->childByTag(MailContentLayer::kAttachmentPanel)->isVisible()) << text;
        screen->onConfirmBtn(nullptr);
        driver.step();
    }
    EXPECT_TRUE(driver.sent().empty());
    EXPECT_EQ(countOnScene<MailContentLayer>(), 0);
}

TEST_F(MailScreens, HomeOpensTheListOnceUnderItsTagAndAMailByItsId) {
    hold(mail(31, 9, 0, false, "礼物到了", R"({"m":10})"));
    hold(mail(32, 5, 0, false, "你被抢了"));
    // The id is here the tag the list gets on its parent, by which it can be found again; for the
    // two mail screens below it is the mail's own id.
    screens().open("mailList", {.id = MainLayer::kMailListTag, .parent = &scene});
    driver.step();
    EXPECT_TRUE(scene.childByTag<MailListLayer>(MainLayer::kMailListTag));

    screens().open("mailContent", {.id = 31});
    driver.step();
    EXPECT_EQ(countOnScene<MailContentLayer>(), 1);
    EXPECT_TRUE(driver.shows("礼物到了"));

    screens().open("mailBox", {.id = 32, .text = "你被抢了"});
    driver.step();
    EXPECT_EQ(countOnScene<MessageBoxLayer>(), 1);

    // A mail the model does not hold opens nothing.
    screens().open("mailContent", {.id = 99});
    driver.step();
    // The one counted is still the screen of mail 31 from above; the unknown id 99 adds no second.
    EXPECT_EQ(countOnScene<MailContentLayer>(), 1);
}

TEST_F(MailScreens, AMailReadFromTheListOpensOnHomeWhenTheServerAnswersAndItsPrizeCanBeTaken) {
    auto& role = player().getPlayerRole();
    role.playerId = 5;
    role.roleLevel = 10;
    role.npcId = 1;
    // As the server sends it: the texts fill the mail template.
    playerMsg gift = mail(41, 9, 100, false, "", R"({"m":500})");
    gift.msgTplId = 1;
    gift.msgTitleParamRow = {"系统奖励"};
    gift.msgContentParamRow = {"这是给你的礼物"};
    // Posting hands the message to the model and the views, and the step gives them a frame to
    // rebuild before the test looks.
    const auto deliver = [this](const SCmd610& message) {
        engine::post(SCmd610::kNotification, message);
        driver.step();
    };
    SCmd610 mails;
    mails.playerMsgRow = {gift};
    deliver(mails);

    auto home = MainScene::create();
    engine::director().replaceScene(home);
    driver.step(2);
    MainLayer& layer = *home->mainLayer();
    layer.doMenu(layer.mailButton());
    driver.step();
    auto* list = layer.childByTag<MailListLayer>(MainLayer::kMailListTag);
    ASSERT_TRUE(list);
    EXPECT_TRUE(driver.shows("系统奖励"));
    // Opening home and the list can send requests of their own, which are dropped here so that the
    // touch accounts for the single 611.
    driver.clearSent();
    list->list()->tableCellTouched(*list->list()->getTableView(), *list->list()->getTableView()->cellAtIndex(0));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{611});

    // Plays the server's answer to the read request: the same mail again, now read. The flag set
    // by the touch makes home take this list as that answer and open its first mail.
    gift.readFlag = 1;
    mails.playerMsgRow = {gift};
    deliver(mails);
    MailContentLayer* reading = nullptr;
    // The reading screen hangs on the scene itself, whereas the list is a child of the main layer,
    // so the two are searched for in different places.
    for (const auto& child : home->children())
        if (auto* found = dynamic_cast<MailContentLayer*>(child.get())) reading = found;
    ASSERT_TRUE(reading) << "home opens the mail that the answer brings first";
    EXPECT_EQ(reading->mailId(), 41u);
    EXPECT_TRUE(driver.shows("这是给你的礼物"));
    // Home clears the flag once it has opened the mail; otherwise the next list to arrive would
    // open one again.
    EXPECT_FALSE(MainLayer::mIsReadMail);
    const auto shown = rows(*list->list());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->boundMember("mBtn")->isVisible()) << "the list follows: the mail is read";

    driver.clearSent();
    reading->onConfirmBtn(nullptr);
    driver.step();
    // The prize has not been taken, so confirming claims it with 614. For a mail without
    // attachment, or with one already taken, the same button sends nothing.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{614});
}

}  // namespace

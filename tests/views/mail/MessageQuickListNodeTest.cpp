/*
 * Drives the mail panel the way a player would and reads the outcome from the tagged children of
 * its rows and from the requests the driver recorded. Mails are announced to the shared Player
 * before the panel is built, because the panel takes its rows from the notices present at that
 * moment. Looking at or ignoring a mail stamps its row at once, but the deletion goes out later,
 * when the last reference to the panel is dropped. The tests therefore take the panel off the
 * scene and also clear their own reference before they look at the sent requests.
 */
#include <vector>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/nodes/Label.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/mail/MessageQuickListNode.h"

namespace {

class MessageQuickListNodeTest : public testing::Test {
protected:
    // Stores the mail under its id and then adds a notice with the same id, so the notice leads to
    // the title and body. Call it before createSelf for the mail to get a row.
    void announce(uint32_t id, const char* title, const char* body) {
        playerMsg mail;
        mail.playerMsgId = id;
        mail.msgTitle = title;
        mail.msgContent = body;
        player->getPlayerMsgMap()[id] = mail;
        player->addPlayerNotifyMessage({1, id, {}, 0});
    }
    engine::Node* row(int index) { return panel->list()->getTableView()->cellAtIndex(index); }
    // Dereferences the row unchecked, so the row has to exist already.
    engine::Node* part(int index, int tag) { return row(index)->childByTag(tag); }
    // The ids travel as one comma-separated string. Their order counts, since the packed bodies
    // are compared.
    static CCmd613 deletion(const char* ids) {
        CCmd613 request;
        request.playerMsgId = ids;
        return request;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player* player = Player::sharedPlayer();
    // An owning reference: the panel outlives its removal from the scene until this is cleared,
    // which lets a test tell removal from destruction.
    engine::Ref<MessageQuickListNode> panel;
};

TEST_F(MessageQuickListNodeTest, LookedAtAndIgnoredMailsAreDeletedOnceWhenThePanelGoes) {
    // Announced first, so 8102 takes row 0 and 8101 row 1.
    announce(8102, "系统通知", "商队已到洛阳");
    announce(8101, "盟主来信", "今晚集结");
    panel = MessageQuickListNode::createSelf(&scene, true);
    driver.step();
    EXPECT_TRUE(driver.shows("系统通知"));
    EXPECT_TRUE(driver.shows("盟主来信"));
    using Q = MessageQuickTableViewDelegate;

    ASSERT_TRUE(row(1));
    panel->list()->look(8101, *row(1));
    // The repeat opens a second box but must not add a second id: the request at the end reads
    // 8101,8102.
    panel->list()->look(8101, *row(1));
    driver.step();
    EXPECT_TRUE(part(1, Q::kStampTag)->isVisible());
    EXPECT_TRUE(part(1, Q::kLookTag)->isVisible()) << "looking keeps the buttons";
    int boxes = 0;
    for (const auto& child : scene.children()) boxes += dynamic_cast<MessageBoxLayer*>(child.get()) != nullptr;
    EXPECT_EQ(boxes, 2) << "each look opens the mail";

    panel->list()->nothing(8102, *row(0));
    EXPECT_TRUE(part(0, Q::kStampTag)->isVisible());
    EXPECT_FALSE(part(0, Q::kLookTag)->isVisible());
    EXPECT_FALSE(part(0, Q::kIgnoreTag)->isVisible());
    // A row built again shows its buttons and keeps its stamp.
    panel->list()->getTableView()->reloadData();
    EXPECT_TRUE(part(0, Q::kStampTag)->isVisible());
    EXPECT_TRUE(part(0, Q::kLookTag)->isVisible());

    // Notices that change while the panel is open change no row.
    announce(8103, "又一封", "");
    player->getPlayerNotifyMap().clear();
    panel->list()->getTableView()->reloadData();
    // A count read live would be 0 after the clear, so 2 shows that the panel kept the list it
    // opened with.
    EXPECT_EQ(panel->list()->numberOfCellsInTableView(*panel->list()->getTableView()), 2);

    // Off the stage and back (a scene pushed over it and popped) deletes nothing and forgets no stamp.
    panel->removeFromParent();
    driver.step();
    EXPECT_TRUE(driver.sent().empty());
    scene.addChild(panel.get());
    driver.step();
    panel->list()->getTableView()->reloadData();
    EXPECT_TRUE(part(0, Q::kStampTag)->isVisible());
    EXPECT_TRUE(part(1, Q::kStampTag)->isVisible());

    // The scene's reference goes here and the test's own on the next line. Both have to go before
    // the request is sent.
    panel->removeFromParent();
    panel = nullptr;
    driver.step();
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, deletion("8101,8102").pack());
}

TEST_F(MessageQuickListNodeTest, TheFirstNoticeIsTheLowestRowAndTheTimeStandsAfterTheTitlesUnscaledWidth) {
    announce(8201, "第一封", "甲");
    announce(8202, "第二封", "乙");
    panel = MessageQuickListNode::createSelf(&scene, true);
    driver.step();
    ASSERT_TRUE(row(0) && row(1));
    EXPECT_LT(row(0)->worldBox().origin.y, row(1)->worldBox().origin.y)
        << "the list fills from the bottom, as lists do unless told otherwise";

    std::vector<engine::Label*> labels;
    for (const auto& child : row(0)->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) labels.push_back(label);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0]->string(), "第一封");
    // contentSize leaves the title's own scale out, so the time starts 5 points after the plain
    // width even if the title is drawn smaller.
    EXPECT_FLOAT_EQ(labels[1]->position().x, labels[0]->contentSize().width + 5);
    EXPECT_FLOAT_EQ(labels[1]->position().y, 55);
}

TEST_F(MessageQuickListNodeTest, WithNothingAnnouncedItOpensEmptyAndLetsOutsideTouchesThrough) {
    panel = MessageQuickListNode::createSelf(&scene, true);
    driver.step();
    EXPECT_EQ(panel->list()->numberOfCellsInTableView(*panel->list()->getTableView()), 0);
    const engine::Rect frame = panel->childByTag(MessageQuickListNode::kFrameTag)->worldBox();
    EXPECT_TRUE(panel->onTouchBegan({.location = {frame.origin.x + 10, frame.origin.y + 10}}));
    EXPECT_FALSE(panel->onTouchBegan({.location = {frame.origin.x - 5, frame.origin.y - 5}}));
    panel->close(nullptr);
    panel = nullptr;
    driver.step();
    EXPECT_TRUE(driver.sent().empty());
}

}  // namespace

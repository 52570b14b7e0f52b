/*
 * Opens the friend panel in a scene run by a test driver and checks what it shows, sends and
 * posts. The singleton Player is the shared state: a test either fills its lists before creating
 * the panel, or leaves them empty and posts a SCmd520 reply. After a creation, post or tap, a
 * driver step lets the result appear before texts and sent messages are read. Further tests cover
 * deletion through the confirm box, row order, touch priorities after closing, and the enemy tab.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Friend.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/War.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/chat/ChatLayer.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/friend/FriendListLayer.h"
#include "views/friend/FriendNode.h"
#include "views/friend/Friends.h"

namespace {

constexpr uint32_t kLiu = 9201;
constexpr uint32_t kTie = 9202;
constexpr uint32_t kQin = 9301;

class FriendListLayerTest : public testing::Test {
protected:
    // The own id differs from the ids of the friends and the enemy, so no row stands for the
    // player.
    FriendListLayerTest() { player->getPlayerRole().playerId = 9000; }

    static SCmd520 friendsReply() {
        SCmd520 reply;
        // The last value is the seconds offline: 90000 is just over one day of 86400, which the
        // list words as "1天前在线", while 7200 is two hours. The second friend's alliance name is
        // empty.
        reply.playerFriendRow = {{kLiu, "柳如烟", 32, 2, "青云盟", 90000}, {kTie, "铁木", 28, 1, "", 7200}};
        return reply;
    }
    /// The rows that the list shows now, visible or not.
    std::vector<FriendNode*> rows(FriendTableViewDelegate& list) {
        // An index without a cell is skipped. The pointers are borrowed from the table, so take
        // the rows again after a redraw instead of keeping them.
        std::vector<FriendNode*> out;
        for (int i = 0; i < list.numberOfCellsInTableView(*list.getTableView()); ++i) {
            if (auto* cell = list.getTableView()->cellAtIndex(i))
                for (const auto& child : cell->children())
                    if (auto* row = dynamic_cast<FriendNode*>(child.get())) out.push_back(row);
        }
        return out;
    }

    // The driver comes first because the scene is made from it in the next initialiser; members
    // are built in the order of declaration.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player* player = Player::sharedPlayer();
};

TEST_F(FriendListLayerTest, AnEmptyListAsksTheServerAndFillsFromItsReply) {
    auto panel = FriendListLayer::createSelf(&scene, true);
    ASSERT_TRUE(panel);
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{520, 524}));
    EXPECT_TRUE(driver.shows("还没有好友,去结交几位吧"));

    const SCmd520 reply = friendsReply();
    engine::post(SCmd520::kNotification, reply);
    driver.step();
    EXPECT_FALSE(driver.shows("还没有好友,去结交几位吧"));
    EXPECT_TRUE(driver.shows("柳如烟"));
    EXPECT_TRUE(driver.shows("(32级)"));
    EXPECT_TRUE(driver.shows("青云盟"));
    EXPECT_TRUE(driver.shows("1天前在线"));

    // Only the friend who is online can be chatted with.
    player->getOnlinePlayerMap()[kLiu] = {.playerId = kLiu, .roleName = "柳如烟"};
    // Writing to the online map tells the panel nothing. This notification, sent without a reply,
    // makes it redraw, and both friends must still be there afterwards.
    engine::post(SCmd520::kNotification);
    driver.step();
    const auto shown = rows(*panel->friendList());
    ASSERT_EQ(shown.size(), 2u);
    for (FriendNode* row : shown) {
        const bool online = row->playerId() == kLiu;
        EXPECT_EQ(row->boundMember("mMenu")->childByTag(FriendNode::kChatItemTag)->isVisible(), online);
    }
    EXPECT_TRUE(driver.shows("当前在线")) << "whatever the seconds offline say";
    EXPECT_FALSE(driver.shows("1天前在线"));

    // The chosen tab is the raised one.
    const auto raised = [&panel](int tag) {
        auto* tab = panel->boundMember("mMenu")->childByTag<engine::MenuItemImage>(tag);
        auto* image = tab ? dynamic_cast<engine::Sprite*>(tab->normalImage()) : nullptr;
        return image && image->texture() == engine::Sprite::create("tab/selected.png")->texture();
    };
    EXPECT_TRUE(raised(FriendListLayer::kFriendsTag));
    EXPECT_FALSE(raised(FriendListLayer::kEnemiesTag));
    ASSERT_TRUE(driver.tap("仇人"));
    EXPECT_TRUE(panel->showsEnemies());
    EXPECT_TRUE(driver.shows("暂无仇人"));
    EXPECT_FALSE(driver.shows("柳如烟"));
    EXPECT_FALSE(raised(FriendListLayer::kFriendsTag));
    EXPECT_TRUE(raised(FriendListLayer::kEnemiesTag));
}

TEST_F(FriendListLayerTest, DeletingAsksFirstAndSurvivesARedrawWhileTheBoxIsOpen) {
    // Both lists are filled before the panel is created, because an empty one would send its
    // request and the later count of exactly one sent message would not hold.
    for (const auto& entry : friendsReply().playerFriendRow) player->getPlayerFriendList()[entry.playerId] = entry;
    player->getPlayerEnemyList()[kQin] = {kQin, "秦风", 41, 1, "赤焰军", 0};
    auto panel = FriendListLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_TRUE(driver.sent().empty()) << "both lists are known";

    ASSERT_EQ(rows(*panel->friendList()).size(), 2u);
    // Usable only until the next redraw, which replaces the row; the test does not touch it after
    // posting the reply below.
    FriendNode* tie = rows(*panel->friendList())[1];
    ASSERT_EQ(tie->playerId(), kTie);
    tie->del(nullptr);
    driver.step();
    EXPECT_TRUE(driver.shows("确定要删除好友 铁木 (28级) 吗?"));
    // A reply redraws the list, and the row that asked is gone; the box still deletes the right friend.
    engine::post(SCmd520::kNotification, friendsReply());
    driver.step();
    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    // The sent bytes are compared with a packed request for the same id. No answer is delivered,
    // so the checks after it show that the friend leaves the local list and the screen on
    // confirming alone.
    CCmd523 expected;
    expected.playerId = kTie;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, expected.pack());
    EXPECT_FALSE(player->getPlayerFriendList().contains(kTie));
    EXPECT_FALSE(driver.shows("铁木"));
    EXPECT_FALSE(driver.shows("确定要删除好友 铁木 (28级) 吗?"));
}

TEST_F(FriendListLayerTest, ConfirmingADeletionRedrawsBeforeTheBoxClosesWithoutASound) {
    for (const auto& entry : friendsReply().playerFriendRow) player->getPlayerFriendList()[entry.playerId] = entry;
    auto panel = FriendListLayer::createSelf(&scene, true);
    driver.step();
    rows(*panel->friendList())[0]->del(nullptr);
    driver.step();
    std::vector<std::string> heard;
    // Added after the box is open, so only notifications caused by the confirmation are recorded.
    // The list they write to is declared before them and therefore outlives them.
    engine::Observers observers;
    observers.add(SCmd520::kNotification, [&heard] { heard.push_back("-520"); });
    observers.add(kRemoveMessageBox, [&heard] { heard.push_back("REMOVE_MESSAGE_BOX"); });
    driver.clearSounds();
    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"-520", "REMOVE_MESSAGE_BOX"}));
    EXPECT_TRUE(driver.sounds().empty());
    EXPECT_FALSE(driver.shows("柳如烟"));
}

TEST_F(FriendListLayerTest, RowsFillFromTheBottomAndTouchesRestAtOneWhenThePanelLeaves) {
    for (const auto& entry : friendsReply().playerFriendRow) player->getPlayerFriendList()[entry.playerId] = entry;
    auto panel = FriendListLayer::createSelf(&scene, true);
    driver.step();
    TableViewExt* table = panel->friendList()->getTableView();
    const auto shown = rows(*panel->friendList());
    ASSERT_EQ(shown.size(), 2u);
    // The engine's own order: the first id lowest, the last at the top.
    EXPECT_LT(table->cellAtIndex(0)->position().y, table->cellAtIndex(1)->position().y);

    // These references keep the nodes alive once the panel has closed, so that their touch
    // priorities can still be read.
    engine::Ref<engine::Menu> menu(dynamic_cast<engine::Menu*>(panel->boundMember("mMenu")));
    engine::Ref<engine::Menu> rowMenu(dynamic_cast<engine::Menu*>(shown[0]->boundMember("mMenu")));
    engine::Ref<TableViewExt> friends(table);
    engine::Ref<TableViewExt> enemies(panel->enemyList()->getTableView());
    ASSERT_TRUE(menu && rowMenu && enemies);
    EXPECT_EQ(menu->touchPriority(), FriendListLayer::kTouchPriority);
    EXPECT_EQ(rowMenu->touchPriority(), friends::kRowMenuPriority);
    panel->close(nullptr);
    driver.step();
    for (const engine::TouchNode* node :
         std::initializer_list<const engine::TouchNode*>{menu.get(), rowMenu.get(), friends.get(), enemies.get()})
        EXPECT_EQ(node->touchPriority(), 1);
}

TEST_F(FriendListLayerTest, AnEnemyRowChatsWithTheEnemyAndCannotDelete) {
    player->getPlayerFriendList()[kLiu] = {kLiu, "柳如烟", 32, 2, "青云盟", 0};
    player->getPlayerEnemyList()[kQin] = {kQin, "秦风", 41, 1, "赤焰军", 0};
    // Being online is what makes the chat item of this row visible, and the tap below needs it.
    player->getOnlinePlayerMap()[kQin] = {.playerId = kQin, .roleName = "秦风"};
    auto panel = FriendListLayer::createSelf(&scene, true);
    driver.step();
    ASSERT_TRUE(driver.tap("仇人"));
    const auto enemies = rows(*panel->enemyList());
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_FALSE(enemies[0]->boundMember("mMenu")->childByTag(FriendNode::kDeleteItemTag)->isVisible());
    ASSERT_TRUE(driver.tap("私聊"));
    driver.step();
    // The chat partner is handed over in static members of ChatLayer, so the values can be read
    // without finding the opened layer.
    EXPECT_EQ(ChatLayer::chatPlayerId, kQin);
    EXPECT_EQ(ChatLayer::chatRoleName, "秦风");
    EXPECT_EQ(ChatLayer::chatTyp, kChatPrivate);
    EXPECT_TRUE(driver.shows("私聊"));
}

}  // namespace

// A buff prop chosen from the home screen's buff panel, as the veteran does it.
#include "data/model/Player.h"
#include "devserver/state/World.h"
#include "net/protocol/messages/Missions.h"
#include "tests/journeys/Journey.h"
#include "views/prizes/BufferNode.h"
#include "views/propselect/PropSelect.h"

namespace {

using test::Journey;

TEST_F(Journey, TheVeteranChoosesABuffPropFromTheHomeScreensBuffPanel) {
    play("veteran1");
    enterGame("veteran1");
    // Two defence charms come into the bag; the defence buff is the one the veteran has not running.
    SCmd260 charms;
    server.inspect([&charms](devserver::World& world) {
        devserver::Account& veteran = *world.byName("veteran1");
        charms.playerPropRow = {{devserver::composedId(4002, veteran.playerId), 4002, 2}};
        veteran.role->props.playerPropRow.push_back(charms.playerPropRow.front());
    });
    ASSERT_TRUE(server.push("veteran1", charms));
    ASSERT_TRUE(driver->waitForMessage(-260));
    auto* buffs = waitForNode<BufferNode>();
    ASSERT_NE(buffs, nullptr);
    // The panel's own toggle (another screen binds a member of that name too).
    tapNode(*buffs->boundMember("mMenuImageItem"));
    driver->wait(0.6f);
    // The defence buff's row: its use button opens the chooser beside it.
    engine::Node* rows = buffs->childByTag(2);
    ASSERT_NE(rows, nullptr);
    engine::Node* use = rows->childByTag(22) ? rows->childByTag(22)->childByTag(2) : nullptr;
    ASSERT_NE(use, nullptr);
    tapNode(*use);
    auto* chooser = waitForNode<PropSelectNode>(3);
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(driver->waitForText("防御符"));
    EXPECT_EQ(static_cast<engine::Label*>(chooser->entry(1)->boundMember("mNumLabelTTF"))->string(), "2");
    EXPECT_FALSE(Player::sharedPlayer()->getPlayerBuffMap().contains(2));

    driver->clearSent();
    tapNode(*chooser->entry(1)->boundMember("mButton"));
    ASSERT_TRUE(driver->waitFor([&] { return Player::sharedPlayer()->getPlayerBuffMap().contains(2); }))
        << testing::PrintToString(driver->sentNumbers());
    EXPECT_EQ(driver->sentNumbers(), std::vector<int>{262});
    EXPECT_FALSE(buffs->propChooser()->isVisible());
    EXPECT_TRUE(Player::sharedPlayer()->getPlayerBuffMap().contains(2)) << "the defence buff runs";
}

}  // namespace

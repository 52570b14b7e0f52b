// The work hall as the veteran meets it: the work he left running cancelled, a new one started from the start
// panel, counted down and collected; a held beauty released and the work protected from the panels that the
// hall's owner opens.
#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/journeys/Journey.h"
#include "views/beauty/WorkScene.h"
#include "views/common/PrizeLayer.h"
#include "views/components/MessageBoxLayer.h"
#include "views/work/WorkLayer.h"
#include "views/work/WorkPanels.h"
#include "views/work/WorkPropLayer.h"

namespace {

class WorkJourney : public test::Journey {
protected:
    static Player& player() { return *Player::sharedPlayer(); }
    std::string shown() const { return testing::PrintToString(driver->texts()); }
    uint32_t props(uint16_t propId) const {
        uint32_t total = 0;
        for (const auto& [id, prop] : player().getPlayerPropMap())
            if (prop.propId == propId) total += prop.propNum;
        return total;
    }
    void confirmBox() {
        ASSERT_TRUE(driver->waitFor([&] { return find<MessageBoxLayer>(driver->scene()) != nullptr; })) << shown();
        driver->wait(0.3f);
        ASSERT_TRUE(driver->tap("确定")) << shown();
    }
};

TEST_F(WorkJourney, TheVeteranStartsAWorkCollectsItsProductReleasesABeautyAndProtectsHisWork) {
    play("veteran1");
    enterGame("veteran1");

    openFromStrip(31);
    ASSERT_TRUE(driver->waitForScene(WorkScene::kSceneId, 30)) << shown();
    auto* hub = find<WorkScene>(driver->scene());
    ASSERT_NE(hub, nullptr);
    driver->wait(1);
    tapNode(*hub->childByTag(WorkScene::kMenuTag)->childByTag(WorkScene::kWorkTab));
    WorkLayer* hall = find<WorkLayer>(driver->scene());
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return hub->childByTag(WorkScene::kWorkTab)->isVisible(); })) << shown();

    // The work of his last visit runs: he calls it off.
    ASSERT_TRUE(driver->waitFor([&] { return showsPart("00:29:"); })) << shown();
    ASSERT_TRUE(driver->tap("取消劳作")) << shown();
    confirmBox();
    ASSERT_TRUE(driver->waitForMessage(-493)) << shown();
    ASSERT_TRUE(driver->waitForText("点击开始劳作")) << shown();

    // A new one from the start panel: the first work, at the hall's efficiency.
    const int efficiency = hall->efficiency();
    EXPECT_GT(efficiency, 100) << "the beauties he holds";
    ASSERT_TRUE(driver->tap("开始劳作")) << shown();
    auto* panel = waitForNode<WorkPropLayer>();
    ASSERT_NE(panel, nullptr);
    driver->wait(0.5f);
    ASSERT_NE(panel->row(1), nullptr);
    tapNode(*panel->row(1)->boundMember("mButton"));
    confirmBox();
    ASSERT_TRUE(driver->waitForMessage(-491)) << shown();
    ASSERT_TRUE(driver->waitFor([&] { return !player().getPlayerWorkInfo().empty(); })) << shown();
    const uint32_t seconds = player().getPlayerWorkInfo().begin()->second.timeRest;
    EXPECT_EQ(seconds, 3600u * 100 / static_cast<uint32_t>(efficiency));
    EXPECT_EQ(find<WorkPropLayer>(driver->scene()), nullptr) << "the panel went";
    ASSERT_TRUE(driver->waitForText("取消劳作")) << shown();

    // Its time passes; he collects the silk.
    server.clock().advance(seconds);
    driver->clock()->advance(seconds);
    ASSERT_TRUE(driver->waitForText("劳作完成, 点击领取")) << shown();
    const uint32_t silk = props(4101);
    ASSERT_TRUE(driver->tap("领取")) << shown();
    ASSERT_TRUE(driver->waitForMessage(-492)) << shown();
    ASSERT_TRUE(driver->waitFor([&] { return props(4101) == silk + 1; })) << shown();
    ASSERT_TRUE(driver->waitForText("点击开始劳作")) << shown();
    // What it brought shows over everything until a tap anywhere.
    ASSERT_TRUE(driver->waitFor([&] { return find<dv::PrizeLayer>(driver->scene()) != nullptr; })) << shown();
    driver->tapAt({engine::winSize().width / 2, engine::winSize().height / 2});
    ASSERT_TRUE(driver->waitFor([&] { return !find<dv::PrizeLayer>(driver->scene()); })) << shown();

    // He lets a rival's beauty go home: her slot empties and the hall slows.
    const uint32_t me = player().getPlayerRole().playerId;
    const playerBeautyRelation* held = nullptr;
    for (const auto& [id, each] : player().getPlayerBeautyRelationMap())
        if (each.ownerId != me) held = &each;
    ASSERT_NE(held, nullptr);
    const uint64_t heldId = held->playerBeautyId;
    engine::Ref<WorkReleaseBeatyLayer> release = WorkReleaseBeatyLayer::createSelf(&driver->scene(), true);
    release->initData(*held);
    driver->wait(0.5f);
    ASSERT_TRUE(driver->tap("释放")) << shown();
    ASSERT_TRUE(driver->waitForMessage(-517)) << shown();
    EXPECT_FALSE(player().getPlayerBeautyRelationMap().contains(heldId));
    EXPECT_LT(hall->efficiency(), efficiency);
    EXPECT_EQ(hall->slot(1)->state(), WorkPlayerBeatyInfoNode::kOpen);

    // And protects his beauties' work for a day.
    const uint32_t gold = player().getPlayerResource().gold;
    WorkBaoHuOrNotLayer::createSelf(&driver->scene(), true);
    driver->wait(0.5f);
    ASSERT_TRUE(driver->tap("保护")) << shown();
    ASSERT_TRUE(driver->waitForMessage(-514)) << shown();
    EXPECT_EQ(player().getPlayerBeautyProtectStateInfo().protectState, 1);
    EXPECT_EQ(player().getPlayerResource().gold, gold - 50);
}

}  // namespace

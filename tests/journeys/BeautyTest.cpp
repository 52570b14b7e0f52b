// The beauties as the veteran meets them: the hall and its pages, a charm raised, the line-up changed, a beauty
// caught from the dance hall's empty slot, a dance, and an own beauty rescued by a fight; and the two screens that
// other features open by name.
#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/journeys/Journey.h"
#include "views/beauty/BeatyCatchLayer.h"
#include "views/beauty/BeatyDanceLayer.h"
#include "views/beauty/BeautyChangeLayer.h"
#include "views/beauty/BeautyLayer.h"
#include "views/beauty/BeautyMood.h"
#include "views/beauty/BeautyRules.h"
#include "views/beauty/BeautySaveLayer.h"
#include "views/beauty/WorkScene.h"
#include "views/common/PrizeLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/menu/MenuNode.h"

namespace {

class BeautyJourney : public test::Journey {
protected:
    static Player& player() { return *Player::sharedPlayer(); }
    uint64_t own(uint8_t beautyId) const { return beauty::composeId(beautyId, player().getPlayerRole().playerId); }
    std::string shown() const {
        std::string all;
        for (const std::string& text : driver->texts()) all += text + " | ";
        return all;
    }
    /// Plays the fight out and closes its result; whether it was won.
    bool fightItOut() { return watchFightToItsEnd().value_or(false) && driver->tapMember("mCommitButton"); }
    BeautyLayer* hall() const { return find<BeautyLayer>(driver->scene()); }
    void dragPages(int pages) {
        const engine::Size window = engine::winSize();
        const float from = pages > 0 ? window.width * 0.55f : window.width * 0.1f;
        const float to = pages > 0 ? window.width * 0.1f : window.width * 0.55f;
        for (int i = 0; i < std::abs(pages); ++i) {
            driver->drag({from, window.height * 0.4f}, {to, window.height * 0.4f});
            driver->wait(1);
        }
    }
};

TEST_F(BeautyJourney, TheVeteranPagesRaisesACharmChangesTheLineUpCatchesDancesAndRescues) {
    play("veteran1");
    enterGame("veteran1");

    // The hall opens on the newest of his four beauties.
    openFromStrip(74);
    ASSERT_TRUE(driver->waitForScene(BeautyScene::kSceneId)) << shown();
    ASSERT_TRUE(driver->waitFor([&] { return hall() && hall()->selectedId() == own(14); })) << shown();
    driver->wait(1);
    dragPages(1);
    EXPECT_EQ(hall()->unopenedId(), 15u) << "the next of the chain, locked";
    dragPages(-2);
    ASSERT_TRUE(driver->waitFor([&] { return hall()->selectedId() == own(13); })) << shown();
    dragPages(1);
    ASSERT_TRUE(driver->waitFor([&] { return hall()->selectedId() == own(14); })) << shown();

    // Her charm: two touches with the rouge take her from low spirits to calm ones.
    ASSERT_TRUE(driver->shows("郁郁寡欢")) << shown();
    ASSERT_TRUE(driver->tap("魅力")) << shown();
    BeautyMood* popup = waitForNode<BeautyMood>();
    ASSERT_NE(popup, nullptr);
    driver->wait(0.5f);
    for (int touch = 0; touch < 2; ++touch) {
        ASSERT_TRUE(driver->tap("抚摸")) << shown();
        ASSERT_TRUE(driver->waitForMessage(-143)) << shown();
        driver->wait(1.2f);
    }
    EXPECT_EQ(player().getPlayerBeautyMap().at(own(14)).beautyExp, 80u);
    tapNode(*popup->boundMember("mMenu")->childByTag(0));
    ASSERT_TRUE(driver->waitFor([&] { return !find<BeautyMood>(driver->scene()); })) << shown();
    EXPECT_TRUE(driver->shows("心平气和")) << shown();

    // The line-up is full: she takes the place of the second beauty in it.
    dragPages(-2);
    ASSERT_TRUE(driver->waitFor([&] { return hall()->selectedId() == own(12); })) << shown();
    ASSERT_TRUE(driver->tap("出战")) << shown();
    BeautyChangeLayer* change = waitForNode<BeautyChangeLayer>();
    ASSERT_NE(change, nullptr);
    driver->wait(0.5f);
    tapNode(*change->boundMember("mMenu")->childByTag(2));
    ASSERT_TRUE(driver->tap("确定")) << shown();
    ASSERT_TRUE(driver->waitForMessage(-141)) << shown();
    EXPECT_EQ(player().getPlayerBeautyFight(), (std::vector<uint64_t>{own(11), own(12), own(14)}));
    EXPECT_TRUE(driver->shows("取消出战")) << shown();
    ASSERT_TRUE(driver->tap("返回")) << shown();
    ASSERT_TRUE(driver->waitForScene(scene_id::kHome, 30)) << shown();
    driver->wait(1);

    // The dance hall: the rival's beauty he holds, two empty slots and one locked.
    openFromStrip(31);
    ASSERT_TRUE(driver->waitForScene(WorkScene::kSceneId, 30)) << shown();
    BeatyDanceLayer* dance = waitForNode<BeatyDanceLayer>();
    ASSERT_NE(dance, nullptr);
    driver->wait(1);
    ASSERT_EQ(dance->slot(1)->face(), BeatyDanceInfoNode::kHeld);
    ASSERT_EQ(dance->slot(2)->face(), BeatyDanceInfoNode::kEmpty);
    EXPECT_EQ(dance->slot(4)->face(), BeatyDanceInfoNode::kLocked);
    tapNode(*dance->slot(2)->boundMember("mButton"));
    BeatyCatchLayer* catching = waitForNode<BeatyCatchLayer>();
    ASSERT_NE(catching, nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return catching->card(2)->isVisible(); })) << shown();
    driver->wait(0.5f);
    const uint64_t caught = catching->card(2)->candidate().playerBeautyId;
    tapNode(*catching->card(2)->boundMember("mButton"));
    ASSERT_TRUE(fightItOut()) << shown();
    ASSERT_TRUE(driver->waitForScene(WorkScene::kSceneId, 30)) << shown();
    ASSERT_TRUE(driver->waitFor([&] {
        const auto& relations = player().getPlayerBeautyRelationMap();
        const auto found = relations.find(caught);
        return found != relations.end() && found->second.catcherId == player().getPlayerRole().playerId;
    })) << shown();

    // A dance with the beauty of the first slot.
    dance = waitForNode<BeatyDanceLayer>();
    ASSERT_NE(dance, nullptr);
    driver->wait(1);
    ASSERT_EQ(dance->slot(1)->face(), BeatyDanceInfoNode::kHeld);
    tapNode(*dance->slot(1)->boundMember("mButton"));
    ASSERT_NE(waitForNode<BeatyDanceFunLayer>(), nullptr);
    driver->wait(0.5f);
    const int dances = player().getCdRestTimes(26);
    ASSERT_TRUE(driver->tap("助兴")) << shown();
    ASSERT_TRUE(driver->waitForMessage(-146)) << shown();
    EXPECT_EQ(player().getCdRestTimes(26), dances - 1);
    ASSERT_TRUE(driver->waitFor([&] { return !driver->shows("可以助兴"); })) << "she rests now";
    // What the dance brought shows over everything until a tap anywhere.
    ASSERT_TRUE(driver->waitFor([&] { return find<dv::PrizeLayer>(driver->scene()) != nullptr; })) << shown();
    driver->tapAt({engine::winSize().width / 2, engine::winSize().height / 2});
    ASSERT_TRUE(driver->waitFor([&] { return !find<dv::PrizeLayer>(driver->scene()); })) << shown();
    tapNode(*find<BeatyDanceFunLayer>(driver->scene())->boundMember("mMenu")->children().back());
    ASSERT_TRUE(driver->waitFor([&] { return !find<BeatyDanceFunLayer>(driver->scene()); })) << shown();

    // The rescue tab: his own beauty that 貂蝉 took, fought for and home again.
    auto* hub = find<WorkScene>(driver->scene());
    ASSERT_NE(hub, nullptr);
    tapNode(*hub->childByTag(WorkScene::kMenuTag)->childByTag(WorkScene::kRescueTab));
    ASSERT_TRUE(driver->waitFor([&] { return driver->shows("貂蝉"); })) << shown();
    ASSERT_TRUE(driver->tap("解救")) << shown();
    ASSERT_TRUE(fightItOut()) << shown();
    ASSERT_TRUE(driver->waitForScene(WorkScene::kSceneId, 30)) << shown();
    ASSERT_TRUE(driver->waitFor([&] {
        return player().getPlayerBeautyRelationMap().at(own(13)).catcherId == player().getPlayerRole().playerId;
    })) << shown();
}

TEST_F(BeautyJourney, OtherScreensOpenTheCharmPopupByTheFullIdAndTheCatchDialog) {
    play("veteran1");
    enterGame("veteran1");
    ASSERT_TRUE(screens().open("beautyMood", {.id = static_cast<int64_t>(own(12))}));
    BeautyMood* popup = waitForNode<BeautyMood>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->playerBeautyId(), own(12));
    driver->wait(0.5f);
    EXPECT_TRUE(driver->shows("梅花镖")) << shown();
    tapNode(*popup->boundMember("mMenu")->childByTag(0));
    ASSERT_TRUE(driver->waitFor([&] { return !find<BeautyMood>(driver->scene()); }));

    ASSERT_TRUE(screens().open("beautyCatch"));
    BeatyCatchLayer* catching = waitForNode<BeatyCatchLayer>();
    ASSERT_NE(catching, nullptr);
    ASSERT_TRUE(driver->waitForMessage(-513)) << shown();
    EXPECT_TRUE(driver->waitFor([&] { return catching->card(4)->isVisible(); })) << shown();
}

}  // namespace

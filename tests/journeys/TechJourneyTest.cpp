// The tech totems, as the veteran meets them: the current tech's page, its last two levels learned for map stars,
// the breakthrough that completes it, and the next tech's page slid in, with the totals the next fight uses.
#include "data/model/Player.h"
#include "devserver/state/World.h"
#include "tests/journeys/Journey.h"
#include "views/tech/TechLayer.h"
#include "views/tech/TechPages.h"

namespace {

using test::Journey;

// Plays the tech page through the driver: levels 6 and 7 are learned, then the breakthrough, and
// page 1 opens beside page 0. The test reaches nodes by page index and tag, and learn() carries
// each tap through its reply and animation, so the steps must run in page order.
class TechJourney : public Journey {
protected:
    TechLayer* layer() { return find<TechLayer>(driver->scene()); }
    // Page indices start at 0. Gives null while the layer or the page is absent, so it can be
    // polled inside waitFor.
    engine::Node* techNode(int index, int tag) {
        TechLayer* shown = layer();
        TechTableViewCell* page = shown && shown->pages() ? shown->pages()->page(index) : nullptr;
        return page ? page->nodes()->childByTag(tag) : nullptr;
    }
    // Returns only once the layer has unlocked, so the next tap does not land mid-animation. The
    // lock is checked right after the reply, before another wait could let it lapse.
    void learn(int index, int tag, int reply) {
        engine::Node* node = techNode(index, tag);
        ASSERT_NE(node, nullptr) << tag;
        tapNode(*node);
        ASSERT_TRUE(driver->waitForMessage(reply));
        ASSERT_TRUE(layer()->locked());
        ASSERT_TRUE(driver->waitFor([&] { return !layer()->locked(); }, 8));
    }
};

TEST_F(TechJourney, TheVeteranLightsATechThroughItsPagesAndOpensTheNext) {
    play("veteran1");
    enterGame("veteran1");
    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(TechScene::kSceneId, true));
    ASSERT_TRUE(driver->waitForScene(TechScene::kSceneId));
    ASSERT_TRUE(driver->waitFor([&] { return techNode(0, 6) != nullptr; }));
    ASSERT_TRUE(driver->waitForText("角宿"));
    driver->wait(0.5f);
    EXPECT_TRUE(driver->shows("45")) << "the map stars held";

    learn(0, 6, -211);
    EXPECT_EQ(Player::sharedPlayer()->getPlayerTech().techLevel, 6);
    EXPECT_TRUE(driver->shows("38")) << "7 stars paid";
    learn(0, 7, -211);
    EXPECT_EQ(techNode(0, TechTableViewCell::kBreakthroughTag)->scaleX(), 1.5f) << "the breakthrough beckons";

    // Read after both levels are learned, so the difference of 15 below comes from the
    // breakthrough alone.
    uint32_t attack = 0;
    server.inspect([&](devserver::World& world) { attack = world.byName("veteran1")->role->attributes.attack; });
    learn(0, TechTableViewCell::kBreakthroughTag, -212);
    ASSERT_TRUE(driver->waitForText("亢宿"));
    EXPECT_EQ(Player::sharedPlayer()->getPlayerTech().techId, 2);
    EXPECT_EQ(layer()->pages()->pages().size(), 2u);
    server.inspect([&](devserver::World& world) {
        EXPECT_EQ(world.byName("veteran1")->role->attributes.attack, attack + 15)
            << "the completion bonus the next fight's hero attacks with";
    });
    // The new page's first node may not exist yet, hence the null check before its scale is read.
    ASSERT_TRUE(driver->waitFor([&] { return techNode(1, 1) != nullptr && techNode(1, 1)->scaleX() == 2; }));
}

}  // namespace

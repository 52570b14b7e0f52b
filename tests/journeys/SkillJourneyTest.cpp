// The veteran's skills, as a player meets them: the tree, a level learned for yueli, the overlay and the flight of
// the yueli, the new state marked in place, and the attributes that the next fight uses.
#include "data/model/Player.h"
#include "tests/journeys/Journey.h"
#include "views/skill/SkillLayer.h"
#include "views/skill/SkillRules.h"
#include "views/skill/SkillTree.h"

namespace {

using test::Journey;

class SkillJourney : public Journey {
protected:
    Player& player() const { return *Player::sharedPlayer(); }
    engine::Node* treeNode(int tag) {
        auto* cell = find<SkillTableViewCell>(driver->scene());
        return cell && cell->background() ? cell->background()->childByTag(tag) : nullptr;
    }
    void openSkills() {
        ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(SkillScene::kSceneId, true));
        ASSERT_TRUE(driver->waitForScene(SkillScene::kSceneId));
        ASSERT_TRUE(driver->waitFor([&] { return treeNode(skill::nodeTag(12, 4)) != nullptr; }));
        driver->wait(0.5f);
    }
};

TEST_F(SkillJourney, TheVeteranLearnsALevelAndTheAttributesOfTheNextFightRise) {
    play("veteran1");
    enterGame("veteran1");
    openSkills();
    const uint32_t yueli = player().getPlayerResource().yueli;
    const uint32_t defence = player().getPlayerAddition().defence;
    ASSERT_TRUE(driver->shows(std::to_string(yueli)));

    driver->clearSent();
    tapNode(*treeNode(skill::nodeTag(12, 4)));
    ASSERT_TRUE(driver->waitForMessage(-132));
    EXPECT_EQ(driver->sentNumbers(), std::vector<int>{132});
    auto* layer = find<SkillLayer>(driver->scene());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->locked()) << "the tree animates";
    EXPECT_TRUE(driver->shows(std::to_string(yueli - 380))) << "the yueli paid";
    ASSERT_TRUE(driver->waitFor([&] { return !layer->locked(); }, 6));
    EXPECT_EQ(treeNode(skill::nodeTag(12, 5))->scaleX(), 2) << "the last level is the next to learn";
    EXPECT_EQ(player().getPlayerAddition().defence, defence + 1);
    server.inspect([&](devserver::World& world) {
        const devserver::Role& role = *world.byName("veteran1")->role;
        EXPECT_EQ(role.attributes.defence, defence + 1) << "what the next fight's hero defends with";
    });

    // The last level opens the next skill, whose icon learns it.
    tapNode(*treeNode(skill::nodeTag(12, 5)));
    ASSERT_TRUE(driver->waitForMessage(-132));
    ASSERT_TRUE(driver->waitFor([&] { return !layer->locked(); }, 6));
    const skill::Current now = skill::current(player().getPlayerSkillMap(), player().getSkillIdSelected());
    EXPECT_EQ(now.skillId, 13);
    EXPECT_EQ(now.level, 0);

    // With too little yueli the server refuses: nothing is paid, and nothing celebrates.
    server.inspect([](devserver::World& world) { world.byName("veteran1")->role->resources.playerYueli = 10; });
    tapNode(*treeNode(skill::nodeTag(13, 1)));
    ASSERT_TRUE(driver->waitForMessage(-1));
    driver->wait(0.5f);
    EXPECT_FALSE(layer->locked());
    EXPECT_EQ(find<SkillTableViewCell>(driver->scene())->childByTag(SkillTableViewCell::kFirstFlyTag), nullptr);
    EXPECT_EQ(skill::current(player().getPlayerSkillMap(), player().getSkillIdSelected()).level, 0);
}

TEST_F(SkillJourney, TheWayBackLeadsHome) {
    play("veteran1");
    enterGame("veteran1");
    openSkills();
    ASSERT_TRUE(driver->tap("返回"));
    EXPECT_TRUE(driver->waitForScene(scene_id::kHome));
}

}  // namespace

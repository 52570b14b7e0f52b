// What a screen sets on a node right after it starts a timeline that keys it stays after the frames that follow: a
// timeline of length 0 sets its keys once, as it starts.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/Missions.h"
#include "services/config/GameConfig.h"
#include "services/core/Clock.h"
#include "tests/driver/Driver.h"
#include "views/activity/ActivityLayer.h"
#include "views/activity/FlashSaleLayer.h"
#include "views/common/RubyNode.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/elite/EliteLayer.h"
#include "views/equipment/ComposeDiamondLayer.h"
#include "views/equipment/StrengthenLayer.h"

namespace {

bool shows(const engine::Node* node) {
    return node && node->isShown();
}

class FlashSaleAfterTheFrames : public testing::Test {
protected:
    FlashSaleAfterTheFrames() {
        gameclock::setClockSource(std::make_shared<ManualClock>(1'798'509'600, 8 * 3600));
        Player::sharedPlayer()->resetPlayer();
    }
    ~FlashSaleAfterTheFrames() override {
        SceneManager::sharedSceneManager().setActivityId(0);
        Player::sharedPlayer()->resetPlayer();
        gameclock::setClockSource(nullptr);
    }

    /// The hall with the flash sale (105) open, as the server answers it.
    void openSale() {
        hall = ActivityScene::create();
        engine::director().replaceScene(hall);
        driver.step();
        SCmd410 list;
        list.playerActivityRow = {{105, 0, 3600}};
        engine::post(SCmd410::kNotification, list);
        driver.step(2);
        SCmd412 reply;
        reply.activityId = 105;
        engine::post(SCmd412::kNotification, reply);
        driver.step(2);
    }
    FlashSaleCell* row(uint32_t id) {
        FlashSaleCell* found = nullptr;
        test::forEachShown(driver.scene(), [&](engine::Node& node) {
            if (auto* cell = dynamic_cast<FlashSaleCell*>(&node); cell && cell->exchangeId() == id) found = cell;
        });
        return found;
    }
    static engine::Label* name(FlashSaleCell& cell, int slot) {
        auto* ruby = cell.childByTag<RubyNode>(slot);
        return ruby ? ruby->getRubyNameLabelTTF() : nullptr;
    }

    test::Driver driver;
    engine::Ref<ActivityScene> hall;
};

TEST_F(FlashSaleAfterTheFrames, AResourceSlotKeepsItsNameHiddenAndAPropSlotShowsIt) {
    openSale();
    FlashSaleCell* gold = row(3);  // 20 gold and 1000 silver for two strengthening stones
    FlashSaleCell* silver = row(1);
    ASSERT_TRUE(gold && silver);
    driver.step(3);
    ASSERT_TRUE(name(*gold, 4) && name(*gold, 5) && name(*gold, 6));
    EXPECT_FALSE(shows(name(*gold, 4))) << "the gold";
    EXPECT_FALSE(shows(name(*gold, 5))) << "the silver";
    EXPECT_TRUE(shows(name(*gold, 6)));
    EXPECT_EQ(name(*gold, 6)->string(), "强化石");
    EXPECT_FALSE(shows(name(*silver, 4)));
    EXPECT_TRUE(shows(name(*silver, 5)));

    // Filled again by the answer to an exchange: the same, frames after.
    engine::post("-420", SCmd420{});
    driver.step(3);
    EXPECT_FALSE(shows(name(*gold, 4)));
    EXPECT_FALSE(shows(name(*gold, 5)));
    EXPECT_TRUE(shows(name(*gold, 6)));
}

class ComposeAfterTheFrames : public testing::Test {
protected:
    ComposeAfterTheFrames() {
        player().resetPlayer();
        player().getPlayerResource().silver = 50000;
        // Four of the first gem, and one of the second, which composes into nothing.
        player().getPlayerPropMap() = {{20011, {20011, 2001, 4}}, {20021, {20021, 2002, 1}}};
    }
    ~ComposeAfterTheFrames() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }
    RubyNode* slot(int tag) const { return layer->childByTag<RubyNode>(tag); }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<ComposeDiamondLayer> layer;
};

TEST_F(ComposeAfterTheFrames, TheSlotsKeepTheirCountsHiddenAndTheirNamesShown) {
    layer = ComposeDiamondLayer::createSelf(&scene, true);
    driver.step(4);
    for (int tag = 1; tag <= ComposeDiamondLayer::kResultSlot; ++tag) {
        ASSERT_TRUE(slot(tag));
        EXPECT_FALSE(shows(slot(tag)->getRubyNumLabelTTF())) << tag;
        EXPECT_TRUE(shows(slot(tag)->getRubyNameLabelTTF())) << tag;
    }
    EXPECT_EQ(slot(1)->getRubyNameLabelTTF()->string(), "一级红宝石");
    EXPECT_EQ(slot(4)->getRubyNameLabelTTF()->string(), "二级红宝石");

    // The compose lights the result, which plays "normal" again: its count, a blank, shows then.
    layer->onComposeBtn(nullptr);
    SCmd260 props;
    props.playerPropRow = {{20011, 2001, 1}, {20021, 2002, 2}};
    engine::post(SCmd260::kNotification, props);
    engine::post(SCmd261::kNotification, SCmd261{});
    driver.wait(1.5f);
    EXPECT_FALSE(shows(slot(1)));
    EXPECT_EQ(slot(4)->getRubySprite()->opacity(), 255);

    // Choosing a gem again fills the inputs as at first, and they stay so.
    layer->gemList()->touchCell(0);
    driver.step(3);
    EXPECT_FALSE(shows(slot(1)->getRubyNumLabelTTF()));
    EXPECT_TRUE(shows(slot(1)->getRubyNameLabelTTF()));
    EXPECT_FALSE(shows(slot(2)->getRubySprite())) << "one held: the second input is empty";
    EXPECT_FALSE(shows(slot(4)->getRubyNumLabelTTF()));
}

// Each prize of a card's preview has its count label hidden.
TEST(EliteAfterTheFrames, ThePreviewsPrizesKeepTheirCountsHidden) {
    test::Driver driver;  // first: the configuration is read from its pack
    GameConfig& config = GameConfig::sharedGameConfig();
    config.initFuncGuilderRow();
    config.initElitePrizeRow();
    config.initRelationRow();
    config.initConstantsMap();
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    player.getPlayerRole().roleLevel = 10;
    player.getPlayerMapMap()[5001] = {50019, 0, 5001, 3, 4};
    EliteLayer::which = -1;
    BaseScene& scene = driver.newScene();
    engine::Ref<EliteLayer> layer = EliteLayer::createSelf(&scene, true);
    driver.step(20);

    EliteTableViewCell* page = layer->list()->pageCell(1);
    engine::Node* holder = page ? page->childByTag(1) : nullptr;
    auto* card = holder ? holder->childByTag<EliteNode>(1) : nullptr;
    ASSERT_TRUE(card);
    engine::Node* face = card->childByTag(1);
    int prizes = 0;
    for (int slot = 4; slot <= 6; ++slot) {
        auto* prize = face->childByTag<RubyNode>(slot);
        if (!prize || !prize->isVisible()) continue;
        ++prizes;
        EXPECT_FALSE(shows(prize->getRubyNumLabelTTF())) << slot;
        EXPECT_TRUE(shows(prize->getRubyNameLabelTTF())) << slot;
    }
    EXPECT_GT(prizes, 0);
    player.resetPlayer();
}

// The icons of the materials show their held counts, their names hidden: labels beside them have the names.
TEST(StrengthenAfterTheFrames, TheMaterialIconsKeepTheirNamesHidden) {
    Player& player = *Player::sharedPlayer();
    player.resetPlayer();
    player.getPlayFuncRow() = {81, 82, 83, 84};
    playerItem sword{};
    sword.playerItemId = 1012;  // at the top level: made into the next sword
    sword.itemId = 101;
    sword.strengthenLevel = 10;
    sword.attack = 55;
    player.getPlayerItemMap()[sword.playerItemId] = sword;
    player.getPlayerPropMap() = {{30011, {30011, 3001, 1}}, {51011, {51011, 5101, 1}}};
    player.getPlayerResource().silver = 100000;
    player.setEquipmentSelected(sword.playerItemId);
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<StrengthenLayer> layer = StrengthenLayer::createSelf(&scene, true);
    driver.step(3);

    std::vector<RubyNode*> icons;
    if (engine::Node* chooser = layer->boundMember("mChooseLayer"))
        for (int slot = 1; slot <= 3; ++slot) icons.push_back(chooser->childByTag<RubyNode>(slot));
    icons.push_back(dynamic_cast<RubyNode*>(layer->boundMember("mMaterial")));
    int shown = 0;
    for (RubyNode* icon : icons) {
        if (!icon || !shows(icon) || !shows(icon->getRubySprite())) continue;
        ++shown;
        EXPECT_FALSE(shows(icon->getRubyNameLabelTTF())) << icon->getRubyNameLabelTTF()->string();
        EXPECT_TRUE(shows(icon->getRubyNumLabelTTF()));
    }
    EXPECT_GT(shown, 0);
    player.resetPlayer();
}

}  // namespace

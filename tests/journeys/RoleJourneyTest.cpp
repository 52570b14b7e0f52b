// The role and its equipment as the veteran meets them: the role screen from the menu strip, an item's detail, the
// strengthen workshop that makes the topped sword into the next and strengthens another, and other players' cards.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/journeys/Journey.h"
#include "tests/support/Support.h"
#include "views/arena/ArenaPlayerNode.h"
#include "views/components/SceneManager.h"
#include "views/equipment/ComposeDiamondLayer.h"
#include "views/equipment/EnchaseLayer.h"
#include "views/equipment/EquipmentPager.h"
#include "views/equipment/ItemLayer.h"
#include "views/equipment/StrengthenLayer.h"
#include "views/equipment/UpgradeStarLayer.h"
#include "views/map/NpcTipsNode.h"
#include "views/menu/MenuNode.h"
#include "views/role/PlayerRoleInfoLayer.h"
#include "views/role/RoleLayer.h"
#include "views/role/RoleNewItemLayer.h"

namespace {

using test::Journey;

// Walks the role screen and the workshops around it through taps and button handlers, waiting for
// the server's replies before it looks at the result. The helpers bring the veteran to the role
// screen or on to his weapon's detail; the tests go on to strengthening, stars, sockets and gems,
// then check the client's player data or the shown texts. Replies are awaited by the negative
// number of the message, and a scene change has to be awaited before nodes of the new scene are
// looked up.
class RoleJourney : public Journey {
protected:
    void openRoleScreen() {
        openFromStrip(71);
        ASSERT_TRUE(driver->waitForScene(scene_id::kRole));
        ASSERT_NE(waitForNode<RoleLayer>(), nullptr);
        driver->wait(0.5f);
    }
    /// The veteran's weapon, the topped sword, in the detail opened from its slot on the role screen.
    void openWeaponDetail(ItemLayer*& detail) {
        // The layer comes back through the reference because gtest's fatal assertions need a
        // function that returns void. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, since a
        // failure here would otherwise let them go on with a null pointer.
        play("veteran1");
        enterGame("veteran1");
        openRoleScreen();
        tapNode(*find<RoleLayer>(driver->scene())->slot(1)->boundMember("mMenuItemImage"));
        detail = waitForNode<ItemLayer>();
        ASSERT_NE(detail, nullptr);
    }
    std::string power() {
        // Gives an empty string when the role layer or its label is not there, so the first
        // reading is checked for being non-empty before it serves as the baseline.
        auto* layer = find<RoleLayer>(driver->scene());
        auto* label = layer ? dynamic_cast<engine::Label*>(layer->boundMember("powerLabelTTF")) : nullptr;
        return label ? label->string() : "";
    }
};

TEST_F(RoleJourney, TheVeteranReadsAnItemMakesTheToppedSwordAndStrengthensAnotherSeeingHisPowerGrow) {
    play("veteran1");
    enterGame("veteran1");
    openRoleScreen();
    const std::string before = power();
    EXPECT_FALSE(before.empty());

    // The weapon's slot holds the topped sword: its detail, then its workshop.
    auto* role = find<RoleLayer>(driver->scene());
    tapNode(*role->slot(1)->boundMember("mMenuItemImage"));
    ItemLayer* detail = waitForNode<ItemLayer>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(driver->waitForText("+10(最高)"));
    tapNode(*detail->button(ItemLayer::kStrengthenButton));
    ASSERT_TRUE(driver->waitForScene(scene_id::kStrengthen));
    StrengthenLayer* workshop = waitForNode<StrengthenLayer>();
    ASSERT_NE(workshop, nullptr);
    // The topped sword brings the workshop up in make mode; the tap on the make button needs that
    // mode's panel.
    ASSERT_TRUE(driver->waitFor([&] { return workshop->makeMode(); }));
    ASSERT_TRUE(driver->waitForText("寒铁剑"));
    ASSERT_TRUE(driver->tap("打造"));
    ASSERT_TRUE(driver->waitForMessage(-174));
    // The pager builds itself again with the sword made.
    ASSERT_TRUE(driver->waitFor([&] { return !workshop->makeMode(); }, 5));
    EXPECT_TRUE(driver->shows("寒铁剑"));

    // The first sword, at level 3: its material, then strengthen.
    StrengthenTableViewDelegate* pager = workshop->pager();
    ASSERT_NE(pager, nullptr);
    // Moves the pager straight to the other sword without a swipe; the text of its level shows
    // that the page has changed before the material is chosen.
    pager->list()->moveToPage(1, engine::winSize(), 0);
    ASSERT_TRUE(driver->waitForText("Lv.3"));
    workshop->onChooseMenu(nullptr);
    driver->wait(0.5f);
    auto* materials = dynamic_cast<engine::Menu*>(workshop->boundMember("mMaterialMenu"));
    tapNode(*materials->childByTag(1));
    // Choosing the material already previews the next level, so this text shows that the choice
    // took effect. The same text after the press proves nothing by itself, which is why the reply
    // -171 is awaited in between.
    ASSERT_TRUE(driver->waitForText("Lv.4"));
    tapNode(*workshop->boundMember("mStrengthenBtn")->children().front());
    ASSERT_TRUE(driver->waitForMessage(-171));
    ASSERT_TRUE(driver->waitForText("Lv.4"));

    // Back home and to the role again: the power has grown.
    ASSERT_TRUE(driver->tap("返回"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kHome));
    reachHome();
    openRoleScreen();
    EXPECT_NE(power(), before);
}

/// The gain that the workshop's reply flies up: the one its preview showed when the player pressed, though the
/// changed item and props come before the reply and rebuild the panel for the level after.
struct GainCase {
    // Also the last part of the test's name in gtest, so it must be unique among the cases and
    // hold only letters, digits or underscores.
    const char* name;
    bool make;  ///< the topped sword made into the next; else the first sword strengthened a level
    // gtest finds this by argument-dependent lookup and prints the name in place of the struct's
    // raw bytes.
    friend void PrintTo(const GainCase& gain, std::ostream* out) { *out << gain.name; }
};

class WorkshopGainJourney : public RoleJourney, public testing::WithParamInterface<GainCase> {};

TEST_P(WorkshopGainJourney, TheReplyShowsTheGainThatThePreviewShowedWhenThePlayerPressed) {
    ItemLayer* detail = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWeaponDetail(detail));
    tapNode(*detail->button(ItemLayer::kStrengthenButton));
    ASSERT_TRUE(driver->waitForScene(scene_id::kStrengthen));
    StrengthenLayer* workshop = waitForNode<StrengthenLayer>();
    ASSERT_NE(workshop, nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return workshop->makeMode(); }));
    // The make case stays on the topped sword; the other one turns to the sword at level 3 and
    // picks a material to get its preview.
    if (!GetParam().make) {
        workshop->pager()->list()->moveToPage(1, engine::winSize(), 0);
        ASSERT_TRUE(driver->waitForText("Lv.3"));
        workshop->onChooseMenu(nullptr);
        driver->wait(0.5f);
        tapNode(*dynamic_cast<engine::Menu*>(workshop->boundMember("mMaterialMenu"))->childByTag(1));
        ASSERT_TRUE(driver->waitForText("Lv.4"));
    }
    // The preview: the current value and the new one of the shown panel.
    engine::Node* panel = workshop->boundMember(GetParam().make ? "mMakeItemLayer" : "mStrengthenLayer");
    // The two panels tag their labels differently: current and new value are 5 and 6 in the make
    // panel, 2 and 3 in the strengthen panel.
    const int first = GetParam().make ? 5 : 2;
    // Taken before the press, as the panel is rebuilt afterwards. Labels of 120 and 135 give 15,
    // and the reply must then fly up "+15"; std::stoi throws if a label doesn't start with a
    // number.
    const int gain = std::stoi(panel->childByTag<engine::Label>(first + 1)->string()) -
                     std::stoi(panel->childByTag<engine::Label>(first)->string());
    EXPECT_GT(gain, 0);

    if (GetParam().make) {
        ASSERT_TRUE(driver->tap("打造"));
        ASSERT_TRUE(driver->waitForMessage(-174));
    } else {
        tapNode(*workshop->boundMember("mStrengthenBtn")->children().front());
        ASSERT_TRUE(driver->waitForMessage(-171));
    }
    driver->step();
    EXPECT_EQ(workshop->boundMember("mAddAttributeNode")->childByTag<engine::Label>(2)->string(),
              "+" + std::to_string(gain));
}

// The last argument names each case, so the runs end in /Strengthen and /Make instead of /0 and
// /1.
INSTANTIATE_TEST_SUITE_P(Replies, WorkshopGainJourney,
                         testing::Values(GainCase{"Strengthen", false}, GainCase{"Make", true}),
                         [](const testing::TestParamInfo<GainCase>& info) { return info.param.name; });

TEST_F(RoleJourney, TheVeteranComposesThreeGemsIntoOneOfTheNext) {
    play("veteran1");
    enterGame("veteran1");
    openFromStrip(84);
    ASSERT_TRUE(driver->waitForScene(scene_id::kComposeDiamond));
    ComposeDiamondLayer* workshop = waitForNode<ComposeDiamondLayer>();
    ASSERT_NE(workshop, nullptr);
    ASSERT_TRUE(driver->waitForText("二级红宝石"));
    ASSERT_TRUE(driver->waitFor([&] { return workshop->composeButton()->isEnabled(); }));
    tapNode(*workshop->composeButton());
    ASSERT_TRUE(driver->waitForMessage(-261));
    driver->wait(1.5f);
    const Player& player = *Player::sharedPlayer();
    // These are absolute counts, not differences, so they hold only for the bag with which the dev
    // server starts the veteran.
    EXPECT_EQ(player.getPlayerPropNum(2002), 6u);
    EXPECT_EQ(player.getPlayerPropNum(2001), 2u);
}

TEST_F(RoleJourney, TheVeteranRaisesASwordsStarFromTheStrengthenWorkshopsTab) {
    play("veteran1");
    enterGame("veteran1");
    openFromStrip(80);
    ASSERT_TRUE(driver->waitForScene(scene_id::kStrengthen));
    StrengthenLayer* strengthen = waitForNode<StrengthenLayer>();
    ASSERT_NE(strengthen, nullptr);
    // An id of zero means that no item is shown yet; the tab is tapped once the workshop has one.
    ASSERT_TRUE(driver->waitFor([&] { return strengthen->currentItem() != 0; }));
    ASSERT_TRUE(driver->tap("升星"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kUpgradeStar));
    UpgradeStarLayer* star = waitForNode<UpgradeStarLayer>();
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return star->currentItem() != 0; }));
    // Kept before the tap so that the star is checked on the item that was raised, whatever the
    // pager shows afterwards.
    const uint32_t item = star->currentItem();
    tapNode(*star->upgradeMenu()->children().front());
    ASSERT_TRUE(driver->waitForMessage(-175));
    ASSERT_TRUE(driver->waitFor([&] { return Player::sharedPlayer()->getPlayerItemMap().at(item).starLevel == 1; }));
    // The star is first awaited in the player's data; the screen is ready when the orbs have
    // landed and the menu takes taps again, and the new star's text is looked for after that.
    ASSERT_TRUE(driver->waitFor([&] { return star->flyingOrbs() == 0 && star->upgradeMenu()->isEnabled(); }, 5));
    EXPECT_TRUE(driver->shows("白魄1星"));
}

TEST_F(RoleJourney, TheVeteranPunchesASocketOfHisSwordAndSetsAGemInIt) {
    ItemLayer* detail = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWeaponDetail(detail));
    tapNode(*detail->button(ItemLayer::kEnchaseButton));
    ASSERT_TRUE(driver->waitForScene(scene_id::kEnchase));
    EnchaseLayer* enchase = waitForNode<EnchaseLayer>();
    ASSERT_NE(enchase, nullptr);
    // The mode is kPunch while a socket is still closed. After the first punch it is kPunch for
    // the second socket, and after the second it turns to kGems.
    ASSERT_TRUE(driver->waitFor([&] { return enchase->mode() == EnchaseLayer::kPunch; }));
    driver->wait(0.6f);
    ASSERT_TRUE(driver->tap("打孔"));
    ASSERT_TRUE(driver->waitForMessage(-173));
    // Both sockets get punched in turn; then the gem panel.
    ASSERT_TRUE(driver->waitFor([&] { return enchase->mode() == EnchaseLayer::kPunch; }));
    driver->wait(0.6f);
    ASSERT_TRUE(driver->tap("打孔"));
    ASSERT_TRUE(driver->waitForMessage(-173));
    ASSERT_TRUE(driver->waitFor([&] { return enchase->mode() == EnchaseLayer::kGems; }));
    driver->wait(0.6f);
    auto* gems = enchase->gemPanel()->childByTag<engine::Menu>(EnchaseLayer::kGemMenuTag);
    tapNode(*gems->childByTag(1));
    ASSERT_TRUE(driver->waitForMessage(-172));
    const uint32_t item = enchase->currentItem();
    ASSERT_TRUE(driver->waitFor([&] {
        const auto& gemsSet = Player::sharedPlayer()->getPlayerItemMap().at(item).diamondIds;
        // Zero stands for a socket without a gem, so ids of {0, 2001} count as one. The comparison
        // is exact: the sword has to start without gems.
        return std::ranges::count_if(gemsSet, [](uint16_t gem) { return gem != 0; }) == 1;
    }));
}

TEST_F(RoleJourney, TheSkillAndTechEntriesOpenOverTheRoleScreenAndTheirReturnComesBackToIt) {
    play("veteran1");
    enterGame("veteran1");
    openRoleScreen();
    for (const int entry : {RoleLayer::kSkillEntry, RoleLayer::kTechEntry}) {
        // Looked up anew in each round, because the trip to the other scene and back may have
        // replaced the layer.
        auto* role = find<RoleLayer>(driver->scene());
        ASSERT_NE(role, nullptr);
        tapNode(*role->skillMenu()->childByTag(entry));
        const int target = entry == RoleLayer::kSkillEntry ? scene_id::kSkill : scene_id::kTech;
        ASSERT_TRUE(driver->waitForScene(target)) << entry;
        driver->wait(0.5f);
        // The return button in the screen's top bar.
        const engine::Node* bar = driver->findMember(entry == RoleLayer::kSkillEntry ? "mLayer" : "mLayerHide");
        const engine::Node* menu = bar ? bar->childByTag(100) : nullptr;
        ASSERT_TRUE(menu && !menu->children().empty()) << entry;
        tapNode(*menu->children().front());
        ASSERT_TRUE(driver->waitForScene(scene_id::kRole)) << entry;
        ASSERT_NE(waitForNode<RoleLayer>(), nullptr);
        driver->wait(0.5f);
    }
}

TEST_F(RoleJourney, AnotherPlayersCardOpensFromTheArenaWithHisDetail) {
    play("veteran1");
    enterGame("veteran1");
    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(scene_id::kArena, false));
    ASSERT_TRUE(driver->waitForScene(scene_id::kArena));
    ASSERT_TRUE(driver->waitForText("吕布"));
    // The third opponent's "more" button.
    auto* rival =
        find<ArenaPlayerNode>(driver->scene(), [](const ArenaPlayerNode& node) { return node.tag() == 1003; });
    ASSERT_NE(rival, nullptr);
    rival->more(nullptr);
    PlayerRoleInfoLayer* card = waitForNode<PlayerRoleInfoLayer>();
    ASSERT_NE(card, nullptr);
    // The card opens before this reply is awaited; the rival's details are looked for after it.
    ASSERT_TRUE(driver->waitForMessage(-114));
    ASSERT_TRUE(driver->waitForText("(35级)"));
    EXPECT_TRUE(driver->shows("虎牢关"));
    ASSERT_TRUE(driver->waitFor([&] { return showsPart("在竞技场击败了韩信"); }));
}

TEST_F(RoleJourney, ANewItemPopsUpWithItsEquipChoiceAndFliesIntoItsSlot) {
    play("veteran1");
    enterGame("veteran1");
    // What a won fight sends for the item it gives.
    SCmd170 won;
    // The braces initialise the fields not set below, so none is sent with an undefined value.
    playerItem boots{};
    boots.playerItemId = 777001;
    boots.itemId = 104;
    boots.crit = 5;
    won.playerItemRow = {boots};
    ASSERT_TRUE(server.push("veteran1", won));
    ASSERT_NE(waitForNode<RoleNewItemLayer>(), nullptr);
    ASSERT_TRUE(driver->tap("装备"));
    ASSERT_TRUE(driver->waitForScene(scene_id::kRole));
    RoleLayer* role = waitForNode<RoleLayer>();
    ASSERT_NE(role, nullptr);
    // The item may reach slot 4 some time after the scene has opened, so the slot is polled and
    // not read once.
    ASSERT_TRUE(driver->waitFor([&] { return role->slot(4)->playerItemId() == 777001u; }, 3));
}

TEST_F(RoleJourney, AnotherPlayersCardOpensFromATownPlayersBubble) {
    play("veteran1");
    enterGame("veteran1");
    // The bubble of a player met on the town map, and its "view" button.
    auto bubble = NpcTipsNode::createSelf(&driver->scene(), true);
    ASSERT_NE(bubble, nullptr);
    // The player id given here decides whose card the button asks for.
    bubble->initData(NpcTipsNode::kPlayer, devserver::kFirstRival, "");
    bubble->run("1");
    driver->wait(0.5f);
    ASSERT_TRUE(driver->tap("查看"));
    ASSERT_NE(waitForNode<PlayerRoleInfoLayer>(), nullptr);
    ASSERT_TRUE(driver->waitForText("赵云"));
}

}  // namespace

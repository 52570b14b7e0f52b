#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "net/protocol/messages/Items.h"
#include "services/script/FormulaUtils.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Phones.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/menu/MenuNode.h"
#include "views/role/RoleLayer.h"

namespace {

constexpr uint64_t kBeautyA = 110000000001ull;  // past 32 bits: the low half alone names another beauty
constexpr uint64_t kBeautyB = 120000000001ull;
constexpr uint32_t kSword = 1011;
constexpr uint32_t kRobe = 1021;

using test::showsPicture;

// A null menu, an unknown tag or an item of another type gives null here, which lets the picture
// check report the failure.
engine::Node* normalImage(engine::Menu* menu, int tag) {
    auto* item = menu ? menu->childByTag<engine::MenuItemImage>(tag) : nullptr;
    return item ? item->normalImage() : nullptr;
}

class RoleLayerTest : public testing::Test {
protected:
    RoleLayerTest() {
        player().resetPlayer();
        auto& role = player().getPlayerRole();
        role.playerId = 1;
        role.roleName = "青云客";
        role.roleLevel = 30;
        role.npcId = 1;
        // The row starts with hp 5200 and attack 640 and ends with unblock 10; the tests expect
        // these numbers on the labels.
        player().getPlayerAddition() = {5200, 640, 410, 120, 50, 40, 60, 30, 20, 10};
        standIns = test::recordOpenings({"beautyMood", "itemDetail"}, opened);
    }
    ~RoleLayerTest() override {
        player().resetPlayer();
        // The flag is static, so a value left by one test would reach the next layer that is made.
        RoleLayer::ShouldOut = false;
    }

    static Player& player() { return *Player::sharedPlayer(); }
    // The slot is not chosen here: it follows from the item id, 101 landing in slot 1 and 102 in
    // slot 2. Fields that aren't passed stay zero.
    static void addItem(uint32_t id, uint16_t itemId, uint16_t strengthen, uint32_t attack, uint32_t hp) {
        playerItem item{};
        item.playerItemId = id;
        item.itemId = itemId;
        item.strengthenLevel = strengthen;
        item.attack = attack;
        item.hp = hp;
        player().getPlayerItemMap()[id] = item;
    }
    // Fills two places, the beauty list and the fighting list. The ids are moved out after the
    // loop because the loop still reads them. An empty argument clears the fighting list and
    // leaves the beauty list alone.
    static void addBeauties(std::vector<uint64_t> fighting) {
        for (const uint64_t id : fighting)
            player().getPlayerBeautyMap()[id] = {id, 1, id == kBeautyA ? uint8_t{11} : uint8_t{12}, 0, 0, 0};
        player().getPlayerBeautyFight() = std::move(fighting);
    }

    // What the captions should show has to be seeded before this call: a reply arriving later
    // opens the beauty entry but leaves its name hidden.
    RoleLayer& enter() {
        layer = RoleLayer::createSelf(&scene, true);
        driver.step();
        return *layer;
    }
    std::string text(const char* member) const {
        auto* label = dynamic_cast<engine::Label*>(layer->boundMember(member));
        return label ? label->string() : "(none)";
    }
    bool shown(const char* member) const {
        engine::Node* node = layer->boundMember(member);
        return node && node->isVisible();
    }
    engine::MenuItem* entry(int tag) const { return layer->skillMenu()->childByTag<engine::MenuItem>(tag); }

    // The scene is made by the driver, so the driver has to be declared before it.
    test::Driver driver;
    std::vector<test::ScopedOpener> standIns;
    BaseScene& scene = driver.newScene();
    engine::Ref<RoleLayer> layer;
    std::vector<test::Opened> opened;
};

TEST_F(RoleLayerTest, ANewcomerSeesEightEmptySlotsAndTheScreenAsksForBothBeautyLists) {
    enter();
    // Both beauty lists are empty, which is why they are asked for. The next test has them filled
    // and expects no request.
    EXPECT_EQ(driver.sentNumbers(), (std::vector<int>{140, 145}));
    for (int position = 1; position <= RoleLayer::kSlots; ++position) {
        ItemCell* cell = layer->slot(position);
        ASSERT_NE(cell, nullptr) << position;
        EXPECT_EQ(cell->playerItemId(), 0u);
        EXPECT_FALSE(cell->boundMember("mItemLevel")->isVisible());
        // An empty slot shows the icon numbered by its position, while a filled one shows the icon
        // of its item id.
        EXPECT_TRUE(showsPicture(cell->boundMember("mItemSprite"), "item/icon/" + std::to_string(position) + ".png"))
            << position;
    }
    EXPECT_TRUE(driver.shows("青云客"));
    // The whole figure is the picture that the npc row's column 7 names, not its head number.
    EXPECT_TRUE(showsPicture(layer->boundMember("person"), "avatar/npc/whole/1.png"));
    EXPECT_EQ(text("roleLevel"), "30");
    EXPECT_EQ(text("hp"), "5200");
    EXPECT_EQ(text("unblock"), "10");
    EXPECT_NE(text("powerLabelTTF"), "0");
    EXPECT_TRUE(showsPicture(normalImage(layer->skillMenu(), 1), "skill/icon/1.png"));
    EXPECT_FALSE(shown("mSkillName"));
    EXPECT_FALSE(entry(RoleLayer::kBeautyEntry)->isEnabled());
    EXPECT_FALSE(shown("mBeautyName"));
    EXPECT_FALSE(entry(RoleLayer::kTechEntry)->isEnabled()) << "the tech is not open";
    EXPECT_FALSE(shown("mTechLevel"));
}

TEST_F(RoleLayerTest, EquipmentSkillsBeautiesAndTechFillTheirPlaces) {
    addItem(kSword, 101, 3, 40, 0);
    addItem(kRobe, 102, 10, 0, 50);
    // Skill 12 ends in 0 and is not counted as learnt, so two skills in the map read as (1/5).
    player().getPlayerSkillMap() = {{11, {11, 11, 5}}, {12, {12, 12, 0}}};
    // The second skill in use is not in the list yet: it changes nothing.
    player().getPlayerSkillUse() = {{1, 11}, {2, 77}};
    addBeauties({kBeautyA});
    player().getPlayerTech() = {.techId = 3, .techLevel = 0};
    player().getPlayFuncRow() = {12, 136};
    enter();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{});

    ItemCell* sword = layer->slot(1);
    EXPECT_EQ(sword->playerItemId(), kSword);
    EXPECT_EQ(static_cast<engine::Label*>(sword->boundMember("mItemLevel"))->string(), "3");
    EXPECT_TRUE(sword->childByTag(ItemCell::kDecorationTag)->isVisible());
    EXPECT_TRUE(showsPicture(sword->boundMember("mItemSprite"), "item/icon/101.png"));
    EXPECT_EQ(layer->slot(2)->playerItemId(), kRobe);
    EXPECT_EQ(layer->slot(3)->playerItemId(), 0u);

    EXPECT_TRUE(entry(RoleLayer::kSkillEntry)->isEnabled());
    EXPECT_TRUE(showsPicture(normalImage(layer->skillMenu(), 1), "skill/icon/11.png"));
    EXPECT_EQ(text("mSkillName"), "破军斩");
    // Two skills, the newest just opened; five skills of the role's profession.
    EXPECT_EQ(text("mSkillLevel"), "(1/5)");
    EXPECT_TRUE(entry(RoleLayer::kBeautyEntry)->isEnabled());
    EXPECT_EQ(text("mBeautyName"), "柳如烟");
    EXPECT_EQ(text("mBeautyLevel"), "(1/7)");
    EXPECT_EQ(text("mTechName"), "氐宿");
    // The tech in progress stands at level 0 and doesn't count yet: tech 3 gives 2 of 28.
    EXPECT_EQ(text("mTechLevel"), "(2/28)");
}

TEST_F(RoleLayerTest, TheBeautyEntryOpensOnceTheListsArriveAndLeadsToTheCharmPopupOrTheCircle) {
    enter();
    ASSERT_FALSE(entry(RoleLayer::kBeautyEntry)->isEnabled());

    // The model keeps what reply 145 brings before the screen hears it.
    addBeauties({});
    // The list is filled by hand before the post, so that the beauty is already known when the
    // screen handles the notification.
    player().getPlayerBeautyMap()[kBeautyA] = {kBeautyA, 1, 11, 0, 0, 0};
    SCmd145 fighting;
    fighting.playerBeautyIds = {kBeautyA};
    engine::post(SCmd145::kNotification, fighting);
    driver.step();
    EXPECT_TRUE(entry(RoleLayer::kBeautyEntry)->isEnabled());
    EXPECT_TRUE(showsPicture(normalImage(layer->skillMenu(), 2), "beauty/circle/10.png"));
    EXPECT_FALSE(shown("mBeautyName")) << "the captions wait for the next visit";

    // One beauty: her charm popup, by her whole id.
    layer->onSkillMenu(entry(RoleLayer::kBeautyEntry));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "beautyMood");
    // The whole 64-bit id is compared, since an id cut to its low half would name another beauty.
    EXPECT_EQ(static_cast<uint64_t>(opened[0].args.id), kBeautyA);

    // Two: the circle opens with two places at 30 % and 70 % of its width; a place opens her popup.
    addBeauties({kBeautyA, kBeautyB});
    layer->onSkillMenu(entry(RoleLayer::kBeautyEntry));
    // The circle needs a moment to open before its places are measured.
    driver.wait(0.5f);
    engine::Node* circle = layer->beautyCircle();
    ASSERT_TRUE(circle->isVisible());
    const float width = circle->contentSize().width;
    auto* menu = circle->childByTag<engine::Menu>(RoleLayer::kCircleMenuTag);
    EXPECT_FLOAT_EQ(menu->childByTag(1)->position().x, 0.3f * width);
    // Buttons and names are tagged apart: place n is tag n in the circle's menu, and its name is
    // tag n + 6 in the circle itself, so 7 and 8 belong to places 1 and 2.
    EXPECT_FLOAT_EQ(circle->childByTag(7)->position().x, 0.3f * width);
    EXPECT_FLOAT_EQ(menu->childByTag(2)->position().x, 0.7f * width);
    EXPECT_FALSE(menu->childByTag(3)->isVisible());
    EXPECT_FALSE(circle->childByTag(3)->isVisible());
    EXPECT_EQ(circle->childByTag<engine::Label>(8)->string(), "秦素衣");
    // Choosing a place opens the popup of that beauty and also closes the circle.
    layer->onBeautyMenu(menu->childByTag(2));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(static_cast<uint64_t>(opened[1].args.id), kBeautyB);
    EXPECT_FALSE(circle->isVisible());
}

TEST_F(RoleLayerTest, TheCircleHasThreePlacesForFourBeautiesAndAnAbsentOneIsSkipped) {
    addBeauties({kBeautyA, kBeautyB, 130000000001ull, 140000000001ull});
    // The third fighting beauty is missing from the beauty list: she is passed over, not read as blank.
    player().getPlayerBeautyMap().erase(130000000001ull);
    enter();
    layer->onSkillMenu(entry(RoleLayer::kBeautyEntry));
    driver.wait(0.5f);
    auto* menu = layer->beautyCircle()->childByTag<engine::Menu>(RoleLayer::kCircleMenuTag);
    for (int place = 1; place <= 3; ++place) EXPECT_TRUE(menu->childByTag(place)->isVisible()) << place;
    // Skipping closes the gap: the fourth fighting beauty moves up to place 3, and her full id is
    // carried as the button's user value.
    EXPECT_EQ(static_cast<uint64_t>(menu->childByTag(3)->userValue()), 140000000001ull);
    EXPECT_EQ(menu->childByTag(4), nullptr);
}

TEST_F(RoleLayerTest, NewEquipmentShowsTheOldValuesItChangesThenRollsThemUp) {
    addItem(kSword, 101, 0, 40, 0);
    // Old and current rows differ in hp (5000 to 5200) and attack (600 to 640), but the sword
    // brings only 40 attack. So attack starts at the old 600, while hp stands at 5200 from the
    // start.
    player().getOldPlayerAddition() = {5000, 600, 410, 120, 50, 40, 60, 30, 20, 10};
    // The new item's row changes attack only; a second new id that the list doesn't hold is passed over.
    player().setPlayerNewItem({kSword, 999});
    enter();
    EXPECT_EQ(layer->slot(1)->playerItemId(), 0u) << "the new item waits outside its slot";
    EXPECT_EQ(text("attack"), "600");
    EXPECT_EQ(text("hp"), "5200") << "an attribute the item doesn't change shows its value at once";
    // Taken before the flight ends, so that the last comparison can tell that the power has really
    // changed.
    const std::string oldPower = text("powerLabelTTF");

    // After 1.1 s the item has reached its slot, while the roll of the attributes is checked only
    // after a further 2.5 s.
    driver.wait(1.1f);
    EXPECT_EQ(layer->slot(1)->playerItemId(), kSword);
    // The power jumps to its new value while it pulses; only the attributes roll.
    const auto& now = player().getPlayerAddition();
    // The expected power is worked out from the nine current attributes, so the test holds
    // whatever numbers the formula gives.
    EXPECT_EQ(text("powerLabelTTF"),
              std::to_string(FormulaUtils::getPower(now.hp, now.attack, now.defence, now.crit, now.uncrit, now.hit,
                                                    now.unhit, now.block, now.unblock)));
    driver.wait(2.5f);
    EXPECT_EQ(text("attack"), "640");
    EXPECT_NE(text("powerLabelTTF"), oldPower);
    EXPECT_EQ(layer->boundMember("attack")->color(), (engine::Color{0, 255, 0}));

    // Leaving clears the new items: the flight plays once.
    layer->removeFromParent();
    // The list of new items is what starts the flight. If it were left filled, the next visit
    // would hold the sword back from its slot again.
    EXPECT_TRUE(player().getPlayerNewItem().empty());
}

TEST_F(RoleLayerTest, ASlotOpensTheDetailOfItsItemAndAnEmptyOneNothing) {
    addItem(kSword, 101, 3, 40, 0);
    enter();
    // The empty slot goes first, while the list of openings is still empty, so an unwanted popup
    // can't be mistaken for the sword's.
    layer->slot(2)->onItemMenu(nullptr);
    EXPECT_TRUE(opened.empty());
    layer->slot(1)->onItemMenu(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "itemDetail");
    // The popup learns its item from the player's selection, so the slot has to set that as well
    // as open the screen.
    EXPECT_EQ(player().getEquipmentSelected(), kSword);
}

TEST_F(RoleLayerTest, TheSceneMakesItsLayerOnceThoughItIsEnteredAgain) {
    engine::Ref<RoleScene> roleScene = RoleScene::create();
    engine::director().replaceScene(roleScene);
    driver.step(2);
    ASSERT_NE(roleScene->layer(), nullptr);
    RoleLayer* first = roleScene->layer();
    // A screen pushed over it, the skills say, and back.
    engine::director().pushScene(engine::make<BaseScene>());
    driver.step(2);
    // Popping makes the role scene run again. A scene that builds its layer on each entry would
    // now hold two.
    engine::director().popScene();
    driver.step(2);
    EXPECT_EQ(roleScene->layer(), first);
    // The children are counted as well, because layer() could still return the first one with a
    // second lying beside it.
    size_t layers = 0;
    for (const auto& child : roleScene->children()) layers += dynamic_cast<RoleLayer*>(child.get()) ? 1 : 0;
    EXPECT_EQ(layers, 1u);
}

/// The role screen at the phone sizes the game must fit, the menu strip's function panel left open.
class RoleScreenOnPhones : public testing::TestWithParam<test::Phone> {
protected:
    // The driver, a member, is already built at the phone's size when this body runs. The setting
    // must be stored before the layer is made, because the strip reads it to decide whether its
    // panel starts open.
    RoleScreenOnPhones() {
        Player::sharedPlayer()->resetPlayer();
        Player::sharedPlayer()->getPlayerRole().npcId = 1;
        engine::settings().setBool(MenuNode::kShowMenuKey, true);
    }
    ~RoleScreenOnPhones() override {
        // Settings are shared by the process, so a key left behind would open the panel in later
        // tests.
        engine::settings().remove(MenuNode::kShowMenuKey);
        Player::sharedPlayer()->resetPlayer();
    }

    test::Driver driver{{.width = GetParam().first, .height = GetParam().second}};
};

TEST_P(RoleScreenOnPhones, TheFootIsTheSharedStripAndItsOpenPanelCoversNothingOfTheScreen) {
    auto layer = RoleLayer::createSelf(&driver.newScene(), true);
    ASSERT_TRUE(layer);
    driver.step();
    driver.wait(0.2f);  // the strip has put its panel open
    auto* strip = dynamic_cast<MenuNode*>(layer->boundMember("mBottomMenu"));
    ASSERT_TRUE(strip && strip->otherMenu()) << "the shared menu strip";
    // Without this check a folded panel would let the overlap tests pass without proving anything.
    ASSERT_FLOAT_EQ(strip->otherMenu()->scaleX(), 1) << "the panel is open";
    const engine::Rect panel = strip->otherMenu()->worldBox();

    std::vector<std::pair<std::string, engine::Node*>> needed;
    // The loop relies on the entries' tags being consecutive from the skill to the tech.
    for (int tag = RoleLayer::kSkillEntry; tag <= RoleLayer::kTechEntry; ++tag)
        needed.emplace_back("entry " + std::to_string(tag), layer->skillMenu()->childByTag(tag));
    for (int position = 1; position <= RoleLayer::kSlots; ++position)
        needed.emplace_back("slot " + std::to_string(position), layer->slot(position));
    for (const char* member : {"mSkillName", "mBeautyName", "mTechName", "powerLabelTTF", "hp", "attack", "defence",
                               "crit", "uncrit", "hit", "unhit", "block", "unblock"})
        needed.emplace_back(member, layer->boundMember(member));
    needed.emplace_back("the way back", driver.findText("返回"));
    for (const auto& [name, node] : needed) {
        ASSERT_NE(node, nullptr) << name;
        // World boxes are compared because these nodes have different parents, and their own
        // positions could not be set against each other.
        EXPECT_FALSE(node->worldBox().intersects(panel)) << name << " under the panel";
    }
    // A real tap goes further than the overlap check: it fails if something else takes the touch,
    // and it must lead to the home scene within 5 s.
    ASSERT_TRUE(driver.tap("返回"));
    EXPECT_TRUE(driver.waitForScene(scene_id::kHome, 5)) << "the way back took no tap";
}

// The test runs once for each size that threePhones gives, and phoneName tells the runs apart in
// the results.
INSTANTIATE_TEST_SUITE_P(Phones, RoleScreenOnPhones, test::threePhones(), test::phoneName);

}  // namespace

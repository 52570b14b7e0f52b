/*
 * Runs the strengthen panel, which also makes an item at its top level into the next one, with the
 * test playing the server. enter() selects an item and puts the panel on a scene; tests then
 * choose materials, press buttons, post replies and read labels by member name or tag. A refusal
 * and a success end in the same reply, so a refusal is delivered first and the panel tells them
 * apart by it. Player, configuration and screen openers are shared by the whole program, so
 * whatever a test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/System.h"
#include "services/config/GameConfig.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Support.h"
#include "tests/views/equipment/Refusals.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"
#include "views/equipment/EquipmentPager.h"
#include "views/equipment/StrengthenLayer.h"
#include "views/equipment/WorkshopRules.h"

namespace {

constexpr uint32_t kSword = 1011;     // level 1, strengthened to 3 of 10, five stars
constexpr uint32_t kTopSword = 1012;  // at the top level: made into the next sword
constexpr uint32_t kShoes = 1031;     // without attack, hp or defence
constexpr uint32_t kRobe = 1021;      // level 1 like the sword, but a robe: a heavier kind

class StrengthenLayerTest : public testing::Test {
protected:
    StrengthenLayerTest() {
        player().resetPlayer();
        // With all four ids the workshops' tabs are open. A later test leaves out 82 and 84, and
        // the enchase and compose tabs go.
        player().getPlayFuncRow() = {81, 82, 83, 84};
        add(kSword, 101, 3, 40);
        add(kTopSword, 101, 10, 55);
        add(kShoes, 103, 0, 0);
        // One stone and one recipe: enough for a strengthen, which needs one stone, but short for
        // a make, which needs three stones and one recipe.
        player().getPlayerPropMap() = {{30011, {30011, 3001, 1}}, {51011, {51011, 5101, 1}}};
        player().getPlayerResource().silver = 100000;
        // Takes the place of the shortage box and only notes the prop id it was opened for, so
        // tests can count openings without a box on the scene.
        standIns.emplace_back("notEnough", [this](const OpenArgs& args) { shortages.push_back(args.id); });
    }
    ~StrengthenLayerTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }
    // Fields not set here are zero, and an item with the same id is replaced. The (0 + 10) in the
    // attack sums below rests on such a zero.
    static void add(uint32_t id, uint16_t itemId, uint16_t level, uint32_t attack) {
        playerItem item{};
        item.playerItemId = id;
        item.itemId = itemId;
        item.strengthenLevel = level;
        item.attack = attack;
        player().getPlayerItemMap()[id] = item;
    }

    StrengthenLayer& enter(uint32_t selected) {
        // The selection must be set before the panel is made, as the pager opens on the item
        // selected then.
        player().setEquipmentSelected(selected);
        layer = StrengthenLayer::createSelf(&scene, true);
        driver.step(2);
        return *layer;
    }
    // A label that is missing, of another type or not shown reads as "(hidden)", which keeps it
    // apart from a label on show with empty text. The recipe test relies on that difference.
    std::string text(const char* member) const {
        auto* label = dynamic_cast<engine::Label*>(layer->boundMember(member));
        return label && label->isShown() ? label->string() : "(hidden)";
    }
    std::string panelText(const char* panel, int tag) const {
        auto* label = layer->boundMember(panel)->childByTag<engine::Label>(tag);
        return label && label->isShown() ? label->string() : "(hidden)";
    }
    std::string hint() const {
        auto* tips = dynamic_cast<TipsNode*>(layer->boundMember("mGuilder"));
        return tips && tips->isVisible() ? tips->getGuilderLabelTTF()->string() : "(hidden)";
    }
    engine::MenuItem* tab(int tag) const {
        return layer->boundMember("mHideLayer")
            ->childByTag(StrengthenLayer::kTabMenuTag)
            ->childByTag<engine::MenuItem>(tag);
    }

    test::Driver driver;
    std::vector<test::ScopedOpener> standIns;
    BaseScene& scene = driver.newScene();
    engine::Ref<StrengthenLayer> layer;
    std::vector<int64_t> shortages;
};

TEST_F(StrengthenLayerTest, ThePagerOpensOnTheSelectedItemAndAMaterialPreviewsTheGainAndTheSilver) {
    enter(kSword);
    EXPECT_EQ(layer->currentItem(), kSword);
    EXPECT_EQ(layer->pager()->index(), 0);
    // The height is scaled from a design of 480: 45 on a window 480 high, 90 on one of 960.
    EXPECT_FLOAT_EQ(layer->pager()->list()->bar()->position().y, 45 * engine::winSize().height / 480)
        << "the page dots stand low under the picture";
    EXPECT_EQ(panelText("mStrengthenLayer", 11), "青锋剑");
    EXPECT_EQ(text("mLevelCurrent"), "Lv.3");
    EXPECT_EQ(hint(), "请选择材料");
    EXPECT_EQ(text("mSilverNeed"), "0");
    EXPECT_EQ(text("mLevelNext"), "(hidden)");
    EXPECT_EQ(text("mPlayerSilver"), "100000");

    layer->chooseMaterial(0);
    EXPECT_EQ(hint(), "(hidden)");
    EXPECT_EQ(text("mLevelNext"), "Lv.4");
    EXPECT_EQ(text("mMaterialName"), "强化石");
    EXPECT_EQ(text("mMaterialNeed"), "1");
    // The silver of level 4 for a sword of level 1: (200 + 20) × 16 × 10 / 10 × 10 / 10.
    EXPECT_EQ(text("mSilverNeed"), "3520");
    // Attack grows by (0 + 10) × 4 × 10 / 200 − (0 + 10) × 3 × 10 / 200 = 2 − 1.
    EXPECT_EQ(panelText("mStrengthenLayer", 1), "攻击");
    EXPECT_EQ(panelText("mStrengthenLayer", 2), "40");
    EXPECT_EQ(panelText("mStrengthenLayer", 3), "41");
    // Each term is cut to a whole number before the subtraction: 10 × 4 × 10 / 200 = 2, while 10 ×
    // 3 × 10 / 200 = 1.5 becomes 1. Subtracting first would give 100 / 200, which is 0.
    EXPECT_EQ(layer->lastGain(), 1u);

    driver.clearSent();
    layer->onStrengthenBtn(nullptr);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{171});
    // The chosen material stays chosen for the next item.
    engine::post("CLICK_ITEM_EVENT", static_cast<int64_t>(kShoes));
    EXPECT_EQ(layer->chosenMaterial(), 0);
    EXPECT_EQ(layer->currentItem(), kShoes);
}

TEST_F(StrengthenLayerTest, TheSilverWeighsTheItemByItsKind) {
    // (200 + 20) × 4² × weight / 10: a sword weighs 10, a robe 12.
    add(kRobe, 102, 3, 0);
    // Both items stand at 3, so the price is that of level 4: 220 × 16 = 3520 for the sword, and
    // 3520 × 12 / 10 = 4224 for the robe.
    const std::pair<uint32_t, const char*> cases[] = {{kSword, "3520"}, {kRobe, "4224"}};
    for (const auto& [item, silver] : cases) {
        enter(item);
        layer->chooseMaterial(0);
        EXPECT_EQ(text("mSilverNeed"), silver) << item;
        // The panel leaves before the next one enters, so the two are not on the scene together.
        layer->removeFromParent();
    }
}

TEST_F(StrengthenLayerTest, AShortMaterialOpensNoSecondShortageBoxBesideTheOneOfARefusal) {
    standIns.clear();  // the shortage boxes themselves
    player().getPlayerPropMap().clear();
    enter(kSword);
    engine::Node* running = engine::director().runningScene();
    // Counts anew on each call among the running scene's direct children, each match adding one.
    // The tag alone marks a shortage box, whoever opened it.
    const auto boxes = [running] {
        int count = 0;
        for (const auto& child : running->children()) count += child->tag() == StrengthenLayer::kShortageTag;
        return count;
    };
    layer->chooseMaterial(1);
    ASSERT_EQ(boxes(), 1);
    EXPECT_EQ(running->childByTag(StrengthenLayer::kShortageTag)->zOrder(), StrengthenLayer::kShortageTag);

    // The box that the server's refusal opened stands far above, yet it is the one box too.
    running->removeChildByTag(StrengthenLayer::kShortageTag);
    // Opened through the registry, as a refusal would do it, with a z order unlike the panel's
    // own. The next choice must still find the box, so the panel can't go by the z order.
    screens().open("notEnough", {.id = 3001, .value = 20, .zOrder = 65400});
    ASSERT_EQ(boxes(), 1);
    layer->chooseMaterial(0);
    EXPECT_EQ(boxes(), 1);
}

TEST_F(StrengthenLayerTest, StrengtheningWithoutAMaterialToastsOnceAndAShortMaterialOpensOneShortageBox) {
    enter(kSword);
    driver.clearSent();
    layer->onStrengthenBtn(nullptr);
    // The second press has to find the first toast still up and add none beside it.
    layer->onStrengthenBtn(nullptr);
    EXPECT_TRUE(driver.sentNumbers().empty());
    int toasts = 0;
    for (const auto& child : engine::director().runningScene()->children())
        toasts += child->tag() == StrengthenLayer::kToastTag ? 1 : 0;
    EXPECT_EQ(toasts, 1);

    player().getPlayerPropMap().clear();
    layer->chooseMaterial(1);
    EXPECT_EQ(hint(), "材料不足");
    EXPECT_EQ(layer->shortage(StrengthenLayer::kShortMaterial), 3001);
    // The list holds one entry, so choosing the short material opened the box once and the presses
    // before it opened none.
    EXPECT_EQ(shortages, std::vector<int64_t>{3001});
    // No check on the client: the request goes, and the server answers.
    layer->onStrengthenBtn(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{171});
}

TEST_F(StrengthenLayerTest, AnItemAtTheTopMakesTheNextFromItsRecipeAndOneWithoutARecipeOffersNothing) {
    enter(kTopSword);
    EXPECT_TRUE(layer->makeMode());
    EXPECT_TRUE(layer->boundMember("mMakeItemLayer")->isVisible());
    EXPECT_EQ(panelText("mMakeItemLayer", 3), "寒铁剑");
    EXPECT_EQ(text("mMaterialMakeName"), "寒铁剑图谱");
    EXPECT_EQ(text("mMaterialMakeNeed"), "1");
    EXPECT_EQ(text("mMaterialNeed"), "3");
    EXPECT_EQ(layer->shortage(StrengthenLayer::kShortMaterial), 3001) << "one stone of three";
    // Zero means that nothing is short: one recipe is needed and one is held. The make below is
    // sent all the same, though the stones are short.
    EXPECT_EQ(layer->shortage(StrengthenLayer::kShortMakeProp), 0);
    driver.clearSent();
    layer->onMakeBtn(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{174});

    // A shoe at its top has no recipe: the sword's recipe is not kept to be made by mistake.
    player().getPlayerItemMap()[kShoes].strengthenLevel = 12;
    engine::post("CLICK_ITEM_EVENT", static_cast<int64_t>(kShoes));
    auto* make = dynamic_cast<engine::Menu*>(layer->boundMember("mMakeBtn"));
    EXPECT_FALSE(make->isEnabled());
    // The name of the next item is emptied but stays on show, while the recipe's label is hidden,
    // hence the two different readings.
    EXPECT_EQ(panelText("mMakeItemLayer", 3), "");
    EXPECT_EQ(text("mMaterialMakeName"), "(hidden)");
    EXPECT_TRUE(test::complained("getBaseItemMakeById")) << "the missing row shows the table box";
}

TEST_F(StrengthenLayerTest, TheMakePanelCountsTheLastStackOfTheRecipeAsOfTheMaterial) {
    // Two stacks of each prop: 2 + 1 recipes and 3 + 1 stones. The panel shows the last stack of
    // each, which is 1 and 1. For the stones that is less than the three needed, so they count as
    // short although four are held in all; one recipe is enough.
    player().getPlayerPropMap() = {
        {51011, {51011, 5101, 2}}, {51012, {51012, 5101, 1}}, {30011, {30011, 3001, 3}}, {30012, {30012, 3001, 1}}};
    enter(kTopSword);
    auto count = [this](const char* member) {
        return static_cast<RubyNode*>(layer->boundMember(member))->getRubyNumLabelTTF()->string();
    };
    EXPECT_EQ(count("mMaterial"), "1");
    EXPECT_EQ(count("mMaterialMake"), "1");
    EXPECT_EQ(layer->shortage(StrengthenLayer::kShortMaterial), 3001);
    EXPECT_EQ(layer->shortage(StrengthenLayer::kShortMakeProp), 0);
}

TEST_F(StrengthenLayerTest, ARefusedStrengthenCelebratesNothingAndEveryRebuildSetsTheTabs) {
    enter(kSword);
    layer->chooseMaterial(0);
    layer->onStrengthenBtn(nullptr);
    auto* gain = layer->boundMember("mAddAttributeNode")->childByTag<engine::Label>(2);
    test::refuse(4);
    engine::post(SCmd171::kNotification, SCmd171{});
    driver.step();
    EXPECT_EQ(gain->string(), "");
    // The same reply without a refusal before it now celebrates, so an earlier refusal must not
    // outlast the reply it belongs to.
    layer->onStrengthenBtn(nullptr);
    engine::post(SCmd171::kNotification, SCmd171{});
    driver.step();
    EXPECT_EQ(gain->string(), "+1");

    // Every rebuild sets the tabs again: a locked workshop's tab goes, the star tab stays for a starred item.
    EXPECT_TRUE(tab(workshop::kStarTab)->isEnabled());
    player().getPlayFuncRow() = {81, 83};
    // The item is the one already on show; the event is posted only to bring about a rebuild with
    // the shorter list of open workshops.
    engine::post("CLICK_ITEM_EVENT", static_cast<int64_t>(kSword));
    EXPECT_FALSE(tab(workshop::kEnchaseTab)->isVisible());
    EXPECT_FALSE(tab(workshop::kComposeTab)->isVisible());
    EXPECT_TRUE(tab(workshop::kStarTab)->isVisible());
    EXPECT_TRUE(tab(workshop::kStarTab)->isEnabled());
}

TEST_F(StrengthenLayerTest, AMakeIntoAWeakerItemFliesItsLossAsASignedNumber) {
    // Heavy swords: level 10's addition, 500, outweighs the next sword's own 90.
    auto& weights = const_cast<Json::Value&>(GameConfig::sharedGameConfig().getItemWeightsRow());
    // The weights belong to the shared configuration and would reach later tests, so they are
    // copied here and put back at the end. The checks between use EXPECT, since a failed ASSERT
    // would return before the weights are restored.
    const Json::Value kept = weights;
    weights["1"] = 1000;
    enter(kTopSword);
    EXPECT_EQ(panelText("mMakeItemLayer", 5), "55");
    // The addition at level 10 is 10 × 10 × 1000 / 200 = 500, so the next sword has 55 − 500 + 90
    // = −355.
    EXPECT_EQ(panelText("mMakeItemLayer", 6), "-355");
    layer->onMakeBtn(nullptr);
    engine::post(SCmd174::kNotification, SCmd174{});
    driver.step();
    // The change is −355 − 55 = −410. The plus sign is put before any number, and the number has
    // to stay signed: as an unsigned value the loss would show as a huge gain.
    EXPECT_EQ(layer->boundMember("mAddAttributeNode")->childByTag<engine::Label>(2)->string(), "+-410");
    weights = kept;
}

TEST_F(StrengthenLayerTest, ThePagerIsMadeOnceThoughTheLayerEntersAgain) {
    enter(kSword);
    StrengthenTableViewDelegate* first = layer->pager();
    ASSERT_NE(first, nullptr);
    layer->removeFromParent(false);
    scene.addChild(layer);
    driver.step();
    EXPECT_EQ(layer->pager(), first);
    // The same pointer doesn't rule out a second pager beside the first, so the holder's children
    // are counted too.
    size_t pagers = 0;
    for (const auto& child : layer->childByTag(StrengthenLayer::kPagerHolderTag)->children())
        pagers += dynamic_cast<StrengthenTableViewDelegate*>(child.get()) ? 1 : 0;
    EXPECT_EQ(pagers, 1u);
}

TEST_F(StrengthenLayerTest, APagerOfManyItemsHasADotForEveryItemAndTheirTapsTurn) {
    // A hundred items beside the fixture's three make 103 pages. Their ids are higher than those
    // of the three, so they come last.
    for (uint32_t id = 2001; id < 2101; ++id) add(id, 101, 0, 30);
    enter(kSword);
    TableViewBar* bar = layer->pager()->list()->bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pageCount(), 103);
    engine::Node* dots = bar->childByTag(TableViewBar::kMenuTag);
    ASSERT_EQ(dots->children().size(), 103u) << "one dot per item, beside the window too";
    EXPECT_FLOAT_EQ(dots->childByTag(1)->position().x, -515);
    EXPECT_FLOAT_EQ(dots->childByTag(103)->position().x, 515);
    // Pages of the list count from one and serve as the tags of the dots, so the page finds its
    // dot directly. The pager's own index() counts from zero.
    const int page = layer->pager()->list()->getPageIndex();
    EXPECT_EQ(bar->childByTag(TableViewBar::kHighlightTag)->position(), dots->childByTag(page)->position());
    // A dot far beside the window still asks for its page.
    bar->select(dots->childByTag(103));
    driver.step();
    EXPECT_EQ(layer->pager()->list()->getPageIndex(), 103);
    // Page 103 is the three fixture items and then the hundredth added one: 2001 + 99 = 2100.
    EXPECT_EQ(layer->currentItem(), 2100u);
    EXPECT_EQ(bar->childByTag(TableViewBar::kHighlightTag)->position(), dots->childByTag(103)->position());
}

TEST_F(StrengthenLayerTest, ARefusedMakeFlashesNothingAndGivesTheMakeButtonBackAtOnce) {
    enter(kTopSword);
    auto* make = dynamic_cast<engine::Menu*>(layer->boundMember("mMakeBtn"));
    auto* gain = layer->boundMember("mAddAttributeNode")->childByTag<engine::Label>(2);
    const int page = layer->pager()->list()->getPageIndex();
    layer->onMakeBtn(nullptr);
    test::refuse(4);
    engine::post(SCmd174::kNotification, SCmd174{});
    driver.step();
    EXPECT_TRUE(make->isEnabled()) << "rebuilt from the model at once, not after the made item's flash";
    EXPECT_EQ(gain->string(), "");
    EXPECT_EQ(layer->pager()->list()->getPageIndex(), page);
    EXPECT_EQ(layer->currentItem(), kTopSword);

    // A make the server carries out disables the button until the new list comes, two seconds on.
    layer->onMakeBtn(nullptr);
    // No new item is pushed with this reply, so the rebuilt list still holds the sword at its top
    // level, and its recipe turns the button on again.
    engine::post(SCmd174::kNotification, SCmd174{});
    driver.step();
    EXPECT_FALSE(make->isEnabled());
    // Must outlast the two seconds before the new list; a shorter wait would still find the button
    // disabled.
    driver.wait(2.5f);
    EXPECT_TRUE(make->isEnabled());
    EXPECT_EQ(layer->pager()->list()->getPageIndex(), page) << "the made item's page, not the first";
    EXPECT_EQ(layer->currentItem(), kTopSword);
    EXPECT_EQ(player().getEquipmentSelected(), kTopSword);
}

}  // namespace

namespace {

TEST_F(StrengthenLayerTest, AMadeItemFlashesOnThePageOnShowAndARefusedOneDoesNot) {
    enter(kTopSword);
    const int index = layer->pager()->index();
    auto* page = dynamic_cast<StrengthenTableViewCell*>(layer->pager()->cellAt(index));
    ASSERT_NE(page, nullptr) << "the pager's pages are its own cells";
    WeaponNode* weapon = page->getWeaponNode();
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->parent(), page) << "the picture the page keeps is the one it shows";
    // A refusal's pushes may build the pages again, so the picture is looked up on the page on show each time.
    const auto flashing = [&] {
        auto* shown = dynamic_cast<StrengthenTableViewCell*>(layer->pager()->cellAt(index));
        WeaponNode* picture = shown != nullptr ? shown->getWeaponNode() : nullptr;
        return picture != nullptr && picture->getItemSprite()->childByTag(WeaponNode::kFlashTag) != nullptr;
    };

    layer->onMakeBtn(nullptr);
    test::refuse(4);
    engine::post(SCmd174::kNotification, SCmd174{});
    driver.step();
    EXPECT_FALSE(flashing());

    // Makes sure that the page is still built after the refusal, so that a failure below means a
    // missing flash and not a missing page.
    ASSERT_NE(dynamic_cast<StrengthenTableViewCell*>(layer->pager()->cellAt(index)), nullptr);
    layer->onMakeBtn(nullptr);
    engine::post(SCmd174::kNotification, SCmd174{});
    // One step only: two seconds on, the list is built again and the flashing picture goes with
    // its old page.
    driver.step();
    EXPECT_TRUE(flashing()) << "the made item flashes before the list is built again";
}

TEST_F(StrengthenLayerTest, ARebuiltPagerTellsOnlyThePageOfTheItemOnShow) {
    enter(kTopSword);
    std::vector<int64_t> told;
    engine::Observers heard;
    // Listening starts after enter(), so the events of the panel's first build are not counted.
    // The observers are declared after the list they write to and are gone before it.
    heard.add("CLICK_ITEM_EVENT", [&told](int64_t id) { told.push_back(id); });
    layer->onMakeBtn(nullptr);
    test::refuse(4);
    engine::post(SCmd174::kNotification, SCmd174{});
    driver.step();
    EXPECT_EQ(told, std::vector<int64_t>{kTopSword}) << "the new list's first page is not told on the way";
    EXPECT_EQ(player().getEquipmentSelected(), kTopSword);
}

TEST_F(StrengthenLayerTest, ThePagerHoldsItsDotsAndCountsNoPageWithoutItems) {
    enter(kSword);
    StrengthenTableViewDelegate* pager = layer->pager();
    EXPECT_NE(pager->childByTag<TableViewBar>(666), nullptr) << "the dots are the pager's own child";
    EXPECT_EQ(pager->list()->getPageNum(), 3);
    player().getPlayerItemMap().clear();
    // Rebuilds the pager directly, as emptying the map alone doesn't reach it. Without items the
    // dots are taken away altogether, not left as an empty bar.
    pager->initTableView();
    EXPECT_EQ(pager->list()->getPageNum(), 0);
    EXPECT_EQ(pager->childByTag(666), nullptr);
}

}  // namespace

namespace {

TEST_F(StrengthenLayerTest, TwoCopiesOfOneItemEachShowTheirOwnStrengthenLevel) {
    const auto shownLevel = [this](uint32_t selected) {
        enter(selected);
        auto* page = dynamic_cast<StrengthenTableViewCell*>(layer->pager()->cellAt(layer->pager()->index()));
        WeaponNode* weapon = page != nullptr ? page->getWeaponNode() : nullptr;
        std::string shown = weapon != nullptr ? weapon->getWeaponInfoLabelTTF()->string() : "(none)";
        // The text has been copied by now, so the panel can go before the next one enters for the
        // other sword.
        layer->removeFromParent();
        driver.step();
        return shown;
    };
    // Both swords have item id 101 and differ only in their own ids. A level looked up by item id
    // would come from the first copy and read 3 for both.
    const std::string sword = shownLevel(kSword);
    const std::string top = shownLevel(kTopSword);
    EXPECT_TRUE(sword.ends_with("  Lv. 3")) << sword;
    EXPECT_TRUE(top.ends_with("  Lv. 10")) << top << ": the copy's own level, not the first copy's";
}

}  // namespace

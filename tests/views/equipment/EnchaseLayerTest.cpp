#include <functional>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/RubyNode.h"
#include "views/components/BaseScene.h"
#include "views/equipment/EnchaseLayer.h"

namespace {

constexpr uint32_t kSword = 1011;  // two sockets
constexpr uint32_t kShoes = 1031;  // none
constexpr char kClick[] = "music/effect/click.mp3";

class EnchaseLayerTest : public testing::Test {
protected:
    EnchaseLayerTest() {
        player().resetPlayer();
        player().getPlayFuncRow() = {81, 82, 83, 84};
        player().getPlayerRole().roleLevel = 30;
        add(kSword, 101, {}, {});
        add(kShoes, 103, {}, {});
        player().setEquipmentSelected(kSword);
        player().getPlayerPropMap() = {{20011, {20011, 2001, 4}}, {60011, {60011, 6001, 5}}};
        player().getPlayerResource().silver = 100000;
    }
    ~EnchaseLayerTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }
    static void add(uint32_t id, uint16_t itemId, std::vector<uint16_t> gems, std::vector<uint8_t> holes) {
        playerItem item{};
        item.playerItemId = id;
        item.itemId = itemId;
        item.diamondIds = std::move(gems);
        item.boreTypes = std::move(holes);
        player().getPlayerItemMap()[id] = item;
    }
    EnchaseLayer& enter() {
        layer = EnchaseLayer::createSelf(&scene, true);
        driver.step(2);
        return *layer;
    }
    std::string overviewText(int tag) const { return layer->overview()->childByTag<engine::Label>(tag)->string(); }
    bool takeOffShown(int socket) const {
        return layer->sockets()->childByTag(EnchaseLayer::kTakeOffMenuTag)->childByTag(socket)->isVisible();
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<EnchaseLayer> layer;
};

TEST_F(EnchaseLayerTest, AnItemWithoutGemsOpensOnSocketOneAndAnUnpunchedOneSlidesThePunchPanelIn) {
    enter();
    EXPECT_EQ(layer->currentItem(), kSword);
    EXPECT_EQ(layer->chosenSocket(), 1);
    EXPECT_EQ(layer->mode(), EnchaseLayer::kPunch);
    driver.wait(0.6f);
    EXPECT_TRUE(layer->punchPanel()->isVisible());
    EXPECT_FALSE(layer->gemPanel()->isVisible());
    EXPECT_EQ(layer->chosenBore(), 1);
    // The first hole: two iron bores (one plus the bore's base) and 4000 silver.
    EXPECT_EQ(layer->punchPanel()->childByTag<engine::Label>(4)->string(), "2");
    EXPECT_TRUE(driver.shows("4000"));
    driver.clearSent();
    layer->onPunchBtn(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{173});
}

TEST_F(EnchaseLayerTest, APunchedSocketKeepsTheGemPanelWithTheFittingGemsAndAShortListReadsAsEmpty) {
    // One hole of kind 3 punched: any kind counts; the socket after it reads as empty though the lists stop.
    add(kSword, 101, {0}, {3});
    enter();
    EXPECT_EQ(layer->mode(), EnchaseLayer::kGems);
    EXPECT_TRUE(layer->gemPanel()->isVisible());
    auto* gems = layer->gemPanel()->childByTag<engine::Menu>(EnchaseLayer::kGemMenuTag);
    auto* first = gems->childByTag<engine::MenuItem>(1);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(first->userValue(), 20011);
    EXPECT_FALSE(gems->childByTag<engine::MenuItem>(2)->isEnabled()) << "bores don't fit a sword's sockets";
    EXPECT_EQ(overviewText(1), "可镶嵌");
    EXPECT_EQ(overviewText(2), "可打孔");
    driver.clearSent();
    layer->onPropMenu(first);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{172});

    // Socket 2 is not punched: the punch panel.
    layer->chooseSocket(2);
    EXPECT_EQ(layer->mode(), EnchaseLayer::kPunch);
}

TEST_F(EnchaseLayerTest, ASetGemShowsInTheOverviewAndItsTakeOffButtonWhenNoEmptyHoleIsLeft) {
    add(kSword, 101, {0, 0}, {1, 0});
    enter();
    add(kSword, 101, {2001, 0}, {1, 0});
    engine::post(SCmd172::kNotification, SCmd172{});
    driver.step();
    EXPECT_EQ(overviewText(1), "一级红宝石");
    EXPECT_EQ(overviewText(7), "生命");
    EXPECT_EQ(overviewText(13), "+40");
    EXPECT_TRUE(takeOffShown(1));
    driver.clearSent();
    layer->onTakeOffMenu(nullptr);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{176});
}

TEST_F(EnchaseLayerTest, AnItemWithoutSocketsShowsThemAllDisabledAndTakesNoTaps) {
    player().setEquipmentSelected(kShoes);
    enter();
    EXPECT_EQ(layer->currentItem(), kShoes);
    layer->chooseSocket(1);
    EXPECT_EQ(layer->chosenSocket(), 0);
    for (int tag = 1; tag <= 6; ++tag) EXPECT_EQ(overviewText(tag), "") << tag;
}

TEST_F(EnchaseLayerTest, BackOnTheStageThePanelShowsTheItemThePagerTurnsTo) {
    enter();
    layer->removeFromParent();
    driver.step();
    player().setEquipmentSelected(kShoes);  // as another workshop's pager leaves it
    scene.addChild(layer);
    driver.step(2);
    EXPECT_EQ(layer->currentItem(), kShoes);
    EXPECT_EQ(layer->chosenSocket(), 0) << "the shoes have no sockets";
}

TEST_F(EnchaseLayerTest, ASnapWithoutAPageMoveLeavesThePanelAsItIs) {
    enter();
    driver.wait(1);
    ASSERT_TRUE(layer->punchPanel()->isVisible());
    // Two fingers let go without moving: the list tells a snap of 0 seconds, though no page moved.
    engine::post("TABLEVIEWEXT_ENCHASE_EVENT|adjustAnimDelay", 0.f);
    driver.step();
    EXPECT_EQ(layer->punchPanel()->opacity(), 255) << "the panel fades in again only after a page move";
}

/// A tap that the workshop makes for the player: on the sword's sockets as they stand, through entering (`reply` 0)
/// or the reply `reply` after which the sockets stand as `gemsAfter` and `holesAfter`.
struct OwnTap {
    const char* what;
    std::vector<uint16_t> gems;
    std::vector<uint8_t> holes;
    int reply;
    std::vector<uint16_t> gemsAfter;
    std::vector<uint8_t> holesAfter;
    bool longPress;  // a gem held before the reply, which leaves the next tap to arm the taps again
    int clicks;
    int socket;
};

void PrintTo(const OwnTap& tap, std::ostream* out) {
    *out << tap.what;
}

class EnchaseOwnTapTest : public EnchaseLayerTest, public testing::WithParamInterface<OwnTap> {};

// The workshop's own taps on a socket and a bore kind go as a finger's would: with the click, and only once a tap is
// armed again after a long press.
TEST_P(EnchaseOwnTapTest, SoundsAsAFingersTapAndWaitsForAnArmedOne) {
    const OwnTap& tap = GetParam();
    add(kSword, 101, tap.gems, tap.holes);
    driver.clearSounds();
    enter();
    driver.wait(0.6f);
    if (tap.reply != 0) {
        if (tap.longPress) engine::post(kEnchaseTouchUnabled);
        driver.clearSounds();
        add(kSword, 101, tap.gemsAfter, tap.holesAfter);
        if (tap.reply == 173) engine::post(SCmd173::kNotification, SCmd173{});
        if (tap.reply == 172) engine::post(SCmd172::kNotification, SCmd172{});
        driver.step();
    }
    EXPECT_EQ(driver.sounds(), std::vector<std::string>(static_cast<size_t>(tap.clicks), kClick));
    EXPECT_EQ(layer->chosenSocket(), tap.socket);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, EnchaseOwnTapTest,
    testing::Values(
        // Entering: socket 1 of an item without gems, and the first bore kind once the workshop is on.
        OwnTap{"NoGemsTapsSocketOneAndTheFirstBore", {}, {}, 0, {}, {}, false, 2, 1},
        OwnTap{"AGemChoosesTheFirstBoreAlone", {2001, 0}, {1, 0}, 0, {}, {}, false, 1, 0},
        // The next socket to punch is tapped; in the punch panel already, it chooses the first bore kind again.
        OwnTap{"APunchTapsTheNextToPunch", {0, 0}, {0, 0}, 173, {0, 0}, {1, 0}, false, 2, 2},
        OwnTap{"TheLastPunchTapsTheChosenSocketAgain", {0, 0}, {0, 1}, 173, {0, 0}, {1, 1}, false, 1, 1},
        OwnTap{"AGemTapsTheNextEmptySocket", {0, 0}, {1, 1}, 172, {2001, 0}, {1, 1}, false, 1, 2},
        OwnTap{"AGemWithNoEmptySocketLeftTapsNone", {0, 0}, {1, 0}, 172, {2001, 0}, {1, 0}, false, 0, 1},
        OwnTap{"AfterALongPressTheTapOnlyArms", {0, 0}, {1, 1}, 172, {2001, 0}, {1, 1}, true, 0, 1},
        OwnTap{"AfterALongPressTheLastPunchKeepsTheChosenSocket", {0, 0}, {0, 1}, 173, {0, 0}, {1, 1}, true, 0, 1}),
    [](const testing::TestParamInfo<OwnTap>& info) { return std::string(info.param.what); });

}  // namespace

namespace {

/// A tap of the player's on the sword, its socket 1 punched and empty (the gem panel on show) unless `holes` say
/// otherwise, and what it sounds like.
struct PlayerTap {
    const char* what;
    std::vector<uint8_t> holes;
    bool longPress;  // a gem held first
    std::function<void(EnchaseLayer&)> tap;
    int clicks;
};

void PrintTo(const PlayerTap& tap, std::ostream* out) {
    *out << tap.what;
}

constexpr int kBoreMenuTag = 20;  // the punch panel's menu of bore kinds

engine::Node* item(engine::Node* panel, int menu, int tag) {
    engine::Node* items = panel ? panel->childByTag(menu) : nullptr;
    return items ? items->childByTag(tag) : nullptr;
}
std::function<void(EnchaseLayer&)> socket(int tag) {
    return [tag](EnchaseLayer& l) { l.onChaseMenu(item(l.sockets(), EnchaseLayer::kSocketMenuTag, tag)); };
}

class EnchasePlayerTapTest : public EnchaseLayerTest, public testing::WithParamInterface<PlayerTap> {};

TEST_P(EnchasePlayerTapTest, ClicksOnceForEachTapThatActs) {
    const PlayerTap& tap = GetParam();
    add(kSword, 101, {0, 0}, tap.holes);
    enter();
    driver.wait(0.6f);
    if (tap.longPress) engine::post(kEnchaseTouchUnabled);
    driver.clearSounds();
    tap.tap(*layer);
    driver.step();
    EXPECT_EQ(driver.sounds(), std::vector<std::string>(static_cast<size_t>(tap.clicks), kClick));
}

INSTANTIATE_TEST_SUITE_P(
    Taps, EnchasePlayerTapTest,
    testing::Values(PlayerTap{"TheChosenSocket", {1, 0}, false, socket(1), 1},
                    PlayerTap{"ASocketToPunch", {1, 0}, false, socket(2), 1},
                    PlayerTap{"ASocketBeyondTheItemsCount", {1, 0}, false, socket(3), 1},
                    PlayerTap{"ASocketAfterALongPressOnlyArms", {1, 0}, true, socket(2), 0},
                    // In the punch panel already: the socket's click and the first bore kind's, chosen again.
                    PlayerTap{"ASocketToPunchFromThePunchPanel", {0, 0}, false, socket(2), 2},
                    PlayerTap{"ABoreKind",
                              {0, 0},
                              false,
                              [](EnchaseLayer& l) { l.onChooseMenu(item(l.punchPanel(), kBoreMenuTag, 2)); },
                              1},
                    PlayerTap{"AGem",
                              {1, 0},
                              false,
                              [](EnchaseLayer& l) { l.onPropMenu(item(l.gemPanel(), EnchaseLayer::kGemMenuTag, 1)); },
                              1},
                    PlayerTap{"AGemAfterALongPressOnlyArms",
                              {1, 0},
                              true,
                              [](EnchaseLayer& l) { l.onPropMenu(item(l.gemPanel(), EnchaseLayer::kGemMenuTag, 1)); },
                              0},
                    PlayerTap{"Punch", {0, 0}, false, [](EnchaseLayer& l) { l.onPunchBtn(nullptr); }, 1},
                    PlayerTap{"TakeOff", {1, 0}, false, [](EnchaseLayer& l) { l.onTakeOffMenu(nullptr); }, 1},
                    PlayerTap{"TheWorkshopsOwnTab", {1, 0}, false, [](EnchaseLayer& l) { l.onEnchMenu(nullptr); }, 1},
                    PlayerTap{"Return", {1, 0}, false, [](EnchaseLayer& l) { l.onReturnMenu(nullptr); }, 1}),
    [](const testing::TestParamInfo<PlayerTap>& info) { return std::string(info.param.what); });

}  // namespace

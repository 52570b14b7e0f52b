// The release, protection and own-beauty panels, and the catch choice: what each sends, what it opens, and the
// touches it takes while it is up.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Control.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/requests/Activities.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Scene.h"
#include "views/beauty/BeautyRules.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/work/CatchHelperLayer.h"
#include "views/work/WorkPanels.h"

namespace {

constexpr uint32_t kSelf = 20516;
constexpr uint32_t kRival = 90001;
// Key of the catch counter in the player's counter map; it is written both as the map key and
// inside the row.
constexpr uint8_t kCatchCounter = 24;

// For beauty 14 of owner 4100000000 the result is 144100000000, which needs 38 bits, so the key
// must stay 64-bit from end to end.
uint64_t idOf(uint8_t beautyId, uint32_t owner) {
    return beauty::composeId(beautyId, owner);
}

// Shared by the panel tests and, through CatchChoiceTest, by the catch choice. Fights and player
// cards are recorded instead of opened, so a test can read the arguments a button passed.
class WorkPanelsTest : public testing::Test {
protected:
    WorkPanelsTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = kSelf;
        standIns = test::recordOpenings({"fight", "playerRoleInfo"}, opened);
    }
    ~WorkPanelsTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }
    // Takes a child looked up by tag. A missing child or one that is not a label gives "(none)",
    // since a dynamic_cast of null is null.
    static std::string labelText(engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->string() : "(none)";
    }

    test::Driver driver;
    std::vector<test::ScopedOpener> standIns;
    std::vector<test::Opened> opened;
};

TEST_F(WorkPanelsTest, TheReleasePanelSendsTheRelationsOwnKeyAndItsLookButtonCanBePressed) {
    // An owner's id past 32 bits keeps every digit of the key.
    const uint32_t owner = 4100000000u;
    // Owner and holder differ, and so do their names. The panel has to show the owner's name while
    // its look button opens the card of holder 777.
    const playerBeautyRelation held{idOf(14, owner), 14, owner, "赵云", 777, "青云客", 30, 0, 31, 0};
    engine::Ref<WorkReleaseBeatyLayer> panel = WorkReleaseBeatyLayer::createSelf(&driver.newScene(), true);
    panel->initData(held);
    // Lets the zoom finish before anything is tapped; the scale is checked to be back at 1 below.
    driver.wait(0.3f);
    EXPECT_TRUE(driver.shows("林婉儿"));
    EXPECT_TRUE(driver.shows("赵云"));
    EXPECT_TRUE(driver.shows("18%"));
    EXPECT_FLOAT_EQ(panel->childByTag(WorkReleaseBeatyLayer::kBodyTag)->scaleX(), 1) << "zoomed in";

    // "look" lies in the panel: a tap on it reaches it, and the card opens for the holder.
    ASSERT_TRUE(driver.tap("查看主人"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "playerRoleInfo");
    EXPECT_EQ(opened[0].args.id, 777);

    driver.clearSent();
    ASSERT_TRUE(driver.tap("释放"));
    CCmd511 release;
    release.playerBeautyId = idOf(14, owner);
    ASSERT_EQ(driver.sent().size(), 1u);
    // Compares the packed bytes, so the command and the whole 64-bit key are checked in one go.
    EXPECT_EQ(driver.sent()[0].body, release.pack());
    EXPECT_EQ(panel->parent(), nullptr);
    // The panel is already off the scene but still alive through the reference, so its menus can
    // be asked which priority closing left them with.
    for (const char* member : {"mCloseButton", "mReleaseButton"})
        EXPECT_EQ(dynamic_cast<engine::Menu*>(panel->boundMember(member))->touchPriority(), 1) << member;
}

TEST_F(WorkPanelsTest, TheProtectionPanelConfirmsOnceOrCloses) {
    BaseScene& scene = driver.newScene();
    engine::Ref<WorkBaoHuOrNotLayer> panel = WorkBaoHuOrNotLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    // One tap must do two things: send 514 a single time and take the panel off the scene.
    ASSERT_TRUE(driver.tap("保护"));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{514});
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Menu*>(panel->boundMember("mMenu"))->touchPriority(), 0);

    driver.clearSent();
    // A second panel on the same scene, since confirming has used up the first. Cancelling closes
    // it too, but sends nothing.
    engine::Ref<WorkBaoHuOrNotLayer> again = WorkBaoHuOrNotLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("取消"));
    EXPECT_TRUE(driver.sentNumbers().empty());
    EXPECT_EQ(again->parent(), nullptr);
}

TEST_F(WorkPanelsTest, TheOwnBeautysCardShowsOnePanelAndFightsOrBuysForHerFullId) {
    BaseScene& scene = driver.newScene();
    engine::Ref<WorkMySelfBeatyInfoNode> card = WorkMySelfBeatyInfoNode::createSelf(&scene, true);
    card->setPosition(160, 240);
    const tables::baseBeauty& row = tables::BaseBeauty::sharedBaseBeauty().getBaseBeautyById(12);
    // The card gets only the static row and a state, no relation. The state picks which of the
    // three panels, tagged 0 to 2, is visible.
    card->initData(row, WorkMySelfBeatyInfoNode::kAtHome);
    driver.step();
    for (int panel : {0, 1, 2}) EXPECT_EQ(card->childByTag(panel)->isVisible(), panel == 1) << panel;
    EXPECT_EQ(labelText(card->childByTag(1)->childByTag(1)), "秦素衣");
    EXPECT_EQ(labelText(card->childByTag(1)->childByTag(2)), "12%");

    card->initData(row, WorkMySelfBeatyInfoNode::kTaken);
    driver.step();
    ASSERT_TRUE(driver.tap("解救"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "fight");
    // The key is put together from the row's id and the player's own: 12 and 20516 give 1220516.
    // The fight and the buy request must carry the same one.
    EXPECT_EQ(opened[0].args.id, static_cast<int64_t>(idOf(12, kSelf)));
    EXPECT_EQ(opened[0].args.value, 0);
    EXPECT_EQ(opened[0].args.kind, 5);
    driver.clearSent();
    ASSERT_TRUE(driver.tap("赎回"));
    CCmd512 buy;
    buy.playerBeautyId = idOf(12, kSelf);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, buy.pack());

    // "HIDE" hides the current card only.
    card->setTag(3);
    // The current index is static and shared by all cards. A card answers "HIDE" only if its tag
    // equals the index, then sets it to -1; tag 3 leaves index 4 alone.
    WorkMySelfBeatyInfoNode::setCurrentIndex(4);
    engine::post("HIDE");
    EXPECT_EQ(WorkMySelfBeatyInfoNode::currentIndex(), 4);
    WorkMySelfBeatyInfoNode::setCurrentIndex(3);
    engine::post("HIDE");
    EXPECT_EQ(WorkMySelfBeatyInfoNode::currentIndex(), -1);
    card->initData(row, WorkMySelfBeatyInfoNode::kFree);
    // Set again because the last "HIDE" already ended it. Ending at -1 also matters beyond this
    // test, as the static index outlives the card.
    WorkMySelfBeatyInfoNode::setCurrentIndex(3);
    card->initData(row, WorkMySelfBeatyInfoNode::kFree);
    EXPECT_EQ(WorkMySelfBeatyInfoNode::currentIndex(), -1) << "filling the current card ends it";
}

class CatchChoiceTest : public WorkPanelsTest {
protected:
    // Rate, number and level rise with the index, so a card filled from the wrong row shows the
    // wrong figures. Keys stay distinct because the owner rises too.
    static std::vector<playerBeautyInfo> candidates(size_t count) {
        std::vector<playerBeautyInfo> list;
        for (uint32_t i = 0; i < count; ++i)
            list.push_back({kRival + i, "赵子龙将军", 0, 30 + i, idOf(14, kRival + i), 36000 + i, uint16_t(28 + i)});
        return list;
    }
    engine::Ref<CatchHelperLayer> openPanel() {
        engine::Ref<CatchHelperLayer> panel = CatchHelperLayer::createSelf(&driver.newScene(), true);
        driver.wait(0.3f);
        return panel;
    }
    // Used is 0 here, so the limit in the fourth field is also the number of catches left.
    static void catchesLeft(uint16_t left) {
        player().getPlayerCdNumMap()[kCatchCounter] = {kCatchCounter, 0, 0, left, 0};
    }
};

TEST_F(CatchChoiceTest, TheGridShowsAtMostEightCardsAndFillsItselfFromEachList) {
    engine::Ref<CatchHelperLayer> panel = openPanel();
    CatchBeatyNode& grid = *panel->grid();
    // Before any data the cards stand as the layout made them. The empty list then hides all
    // eight, so cards seen later come from the message.
    for (int tag = 1; tag <= CatchBeatyNode::kCards; ++tag) EXPECT_TRUE(grid.card(tag)->isVisible()) << "as laid out";
    panel->initData({});
    for (int tag = 1; tag <= CatchBeatyNode::kCards; ++tag) EXPECT_FALSE(grid.card(tag)->isVisible()) << tag;

    SCmd513 list;
    // One more than the grid has cards: the ninth gets no card but stays in the list, as the size
    // check at the end shows.
    list.playerBeautyInfoRow = candidates(9);
    // Beauty 3 of player 20516: 320516, whose first digits are not a beauty.
    list.playerBeautyInfoRow[0] = {20516, "貂蝉", 0, 45, idOf(3, 20516), 50000, 40};
    // The panel is not called directly; posting the message is enough to fill the grid.
    engine::post(SCmd513::kNotification, list);
    for (int tag = 1; tag <= CatchBeatyNode::kCards; ++tag) EXPECT_TRUE(grid.card(tag)->isVisible()) << tag;
    engine::Node* first = grid.card(1);
    EXPECT_EQ(labelText(first->childByTag(CatchBeatyNode::kName)), "小西施");
    EXPECT_EQ(labelText(first->childByTag(CatchBeatyNode::kRate)), "45%");
    EXPECT_EQ(labelText(first->childByTag(CatchBeatyNode::kOwner)), "貂蝉");
    EXPECT_EQ(labelText(first->childByTag(CatchBeatyNode::kLevel)), "40");
    EXPECT_EQ(labelText(first->childByTag(CatchBeatyNode::kNumber)), "50000");
    EXPECT_EQ(labelText(grid.card(2)->childByTag(CatchBeatyNode::kName)), "林婉儿");
    // Five characters are cut to four plus dots, while the two-character name on the first card
    // stays whole.
    EXPECT_EQ(labelText(grid.card(2)->childByTag(CatchBeatyNode::kOwner)), "赵子龙将...");
    EXPECT_EQ(grid.list().size(), 9u);
}

TEST_F(CatchChoiceTest, AChoiceFightsWhileCatchesAreLeftAndAsksFirstWhenNone) {
    catchesLeft(2);
    engine::Ref<CatchHelperLayer> panel = openPanel();
    std::vector<playerBeautyInfo> list = candidates(2);
    list[1].playerId = 4100000000u;
    // The key is 114100000000, whose low 32 bits are 2430850304. The fight gets that as a positive
    // number; read as signed 32 bits it would be -1864116992. The owner's id travels whole in the
    // value.
    list[1].playerBeautyId = idOf(11, 4100000000u);
    panel->initData(list);
    auto* button = dynamic_cast<engine::Control*>(panel->grid()->card(2)->childByTag(CatchBeatyNode::kChoose));
    EXPECT_EQ(button->touchPriority(), CatchHelperLayer::kTouchPriority);
    ASSERT_TRUE(driver.tap("柳如烟"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args.id, int64_t{static_cast<uint32_t>(idOf(11, 4100000000u))}) << "the low 32 bits";
    EXPECT_EQ(opened[0].args.value, 4100000000);
    EXPECT_EQ(opened[0].args.kind, 4);
    EXPECT_EQ(panel->parent(), nullptr);
    // The button outlives the closed panel through the reference, which lets the test see its
    // priority move from the panel's to the one left behind.
    EXPECT_EQ(button->touchPriority(), CatchHelperLayer::kLeftPriority);

    // The first fight must be forgotten here, or the check that no fight starts before the confirm
    // would fail.
    opened.clear();
    catchesLeft(0);
    engine::Ref<CatchHelperLayer> second = openPanel();
    second->initData(candidates(1));
    ASSERT_TRUE(driver.tap("林婉儿"));
    EXPECT_TRUE(opened.empty());
    auto* box = test::onScene<MessageBoxLayer>();
    ASSERT_NE(box, nullptr);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("确定"));
    driver.step();
    ASSERT_EQ(opened.size(), 1u) << "the box starts the same fight";
    // 1490001 fits 32 bits, so cutting the key changes nothing here.
    EXPECT_EQ(opened[0].args.id, int64_t{static_cast<uint32_t>(idOf(14, kRival))});
    EXPECT_EQ(opened[0].args.value, kRival);
    EXPECT_EQ(second->parent(), nullptr) << "and takes the panel away";
}

}  // namespace

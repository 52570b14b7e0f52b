/*
 * Drives the hub scene with its tabs, the dance hall, the catch dialog and the rescue tab, and
 * checks what they show, send and open. Relations and counters are written into the shared player,
 * and an empty reply posted as a notification makes an open screen read them again. The fight and
 * the work hall are replaced by openers that record their arguments, so a test can check what was
 * handed over without entering them. Who owns and who holds a beauty decides where she appears:
 * those held by the player fill the dance hall, and his own held by others fill the rescue tab.
 * The last test stands outside the fixture because it needs a driver for each window size.
 */
#include <gtest/gtest.h>

#include "data/model/ModelStore.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "tests/driver/Driver.h"
#include "tests/support/Openers.h"
#include "tests/support/Scene.h"
#include "tests/support/Support.h"
#include "views/beauty/BeatyCatchLayer.h"
#include "views/beauty/BeatyDanceLayer.h"
#include "views/beauty/BeautyLayer.h"
#include "views/beauty/BeautyRules.h"
#include "views/beauty/BeautySaveLayer.h"
#include "views/beauty/WorkScene.h"
#include "views/common/GuilderNode.h"
#include "views/components/BaseScene.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ScreenRegistry.h"

namespace {

// Large enough that the ids of his own beauties need more than 32 bits, while those of the rivals
// below stay short; this also decides their order in the dance hall.
constexpr uint32_t kSelf = 4000000000u;
constexpr uint32_t kRival = 90001;
constexpr uint32_t kOther = 90002;
constexpr uint8_t kCandid = 3;
// Keys into the player's maps: the first two for daily counters, the third for the running
// cooldown.
constexpr uint8_t kCatchCounter = 24;
constexpr uint8_t kDanceCounter = 26;
constexpr uint8_t kDanceCooldown = 7;

// The beauty's number stands in front of the owner's digits: 3 and 90001 give 390001, while 3 and
// 4000000000 give 34000000000.
uint64_t idOf(uint8_t beautyId, uint32_t owner) {
    return beauty::composeId(beautyId, owner);
}

class BeautyHubTest : public testing::Test {
protected:
    BeautyHubTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = kSelf;
        player().getPlayerRole().roleName = "青云客";
        player().getPlayerRole().roleLevel = 40;
        // The recorder is handed the vector "opened", which is already constructed here because
        // members are initialised before the constructor's body runs.
        standIns = test::recordOpenings({"fight", "workHall"}, opened);
    }
    ~BeautyHubTest() override {
        player().resetPlayer();
        // The tab value lives outside the fixture. Clearing it keeps a test that set it but
        // stopped before a hub read it from choosing the tab of the next one.
        EnterHelper::setArgForNodeName(WorkScene::kTabName, WorkScene::kNoTab);
    }
    static Player& player() { return *Player::sharedPlayer(); }
    // The owner's name, level 31 and power 9000 come before the holder's 33 and 18000. The
    // different numbers let a test see which side a label was filled from.
    static void relate(uint8_t beautyId, uint32_t owner, uint32_t holder, std::string ownerName = "赵云") {
        const uint64_t id = idOf(beautyId, owner);
        player().getPlayerBeautyRelationMap()[id] = {id,     beautyId, owner, ownerName, holder,
                                                     "貂蝉", 31,       9000,  33,        18000};
    }
    // Screens show the limit less the used count, so counter(kCatchCounter, 2, 5) reads as 3 left.
    static void counter(uint8_t id, uint16_t used, uint16_t most) {
        player().getPlayerCdNumMap()[id] = {id, used, 0, most, 0};
    }
    template <class T>
    static std::string text(T& screen, std::string_view member) {
        auto* label = dynamic_cast<engine::Label*>(screen.boundMember(member));
        return label ? label->string() : "(none)";
    }
    /// Confirms the open box after checking its text.
    void confirmBox(std::string_view text) {
        auto* box = test::onScene<MessageBoxLayer>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), text);
        driver.wait(0.3f);
        ASSERT_TRUE(driver.tap("确定"));
    }

    test::Driver driver;
    std::vector<test::ScopedOpener> standIns;
    std::vector<test::Opened> opened;
};

TEST_F(BeautyHubTest, TheHandOverValueChoosesTheTabOnceAndTheWorkHallWaitsForItsFunction) {
    engine::Ref<WorkScene> hub = WorkScene::create();
    EXPECT_EQ(hub->selectedTab(), WorkScene::kDanceTab) << "no value: the dance hall";
    EXPECT_TRUE(hub->childByTag(WorkScene::kDanceTab)->isVisible());
    EXPECT_FALSE(hub->childByTag(WorkScene::kRescueTab)->isVisible());
    auto* menu = hub->childByTag<engine::Menu>(WorkScene::kMenuTag);
    EXPECT_NE(menu->childByTag(WorkScene::kDanceTab)->childByTag(WorkScene::kMarkerTag), nullptr);
    EXPECT_FALSE(menu->childByTag<engine::MenuItem>(WorkScene::kWorkTab)->isEnabled()) << "function 31 not opened";
    // The work hall is the work feature's: its opener fills the third tab.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "workHall");
    // The opener gets the hub itself as parent, so whatever fills the third tab is attached to
    // this scene.
    EXPECT_EQ(opened[0].args.parent, hub.get());
    EXPECT_NE(hub->childByTag(WorkScene::kWorkTab), nullptr) << "an empty third tab without the hall";

    // The value and the opened functions are both set before create(), because the hub reads them
    // while it is being built. The first hub had neither and showed tab 1 with the third item
    // disabled.
    EnterHelper::setArgForNodeName(WorkScene::kTabName, 2);
    player().getPlayFuncRow() = {31};
    engine::Ref<WorkScene> rescue = WorkScene::create();
    EXPECT_EQ(rescue->selectedTab(), WorkScene::kRescueTab);
    EXPECT_TRUE(rescue->childByTag(WorkScene::kRescueTab)->isVisible());
    EXPECT_TRUE(rescue->childByTag<engine::Menu>(WorkScene::kMenuTag)->childByTag<engine::MenuItem>(3)->isEnabled());
    EXPECT_EQ(EnterHelper::getArgForNodeName(WorkScene::kTabName), WorkScene::kNoTab) << "read once";
    // Selecting a tab moves the marker from item 2 to item 3 and shows the third tab's node.
    rescue->select(WorkScene::kWorkTab);
    auto* items = rescue->childByTag<engine::Menu>(WorkScene::kMenuTag);
    EXPECT_EQ(items->childByTag(2)->childByTag(WorkScene::kMarkerTag), nullptr);
    EXPECT_NE(items->childByTag(3)->childByTag(WorkScene::kMarkerTag), nullptr);
    EXPECT_TRUE(rescue->childByTag(WorkScene::kWorkTab)->isVisible());
}

TEST_F(BeautyHubTest, TheDanceHallFillsOneSlotPerHeldBeautyAndLocksTheSlotsAboveTheLevel) {
    counter(kCatchCounter, 2, 5);
    // Four relations, but three slots filled: a slot needs the player as holder, and his own
    // beauty at home counts only when she is the candid one.
    relate(11, kSelf, kSelf, "青云客");       // own, at home: no slot
    relate(kCandid, kRival, kSelf);           // another's candid beauty: one slot, not two
    relate(kCandid, kSelf, kSelf, "青云客");  // the own candid beauty, marked
    relate(14, kRival, kSelf);
    BaseScene& scene = driver.newScene();
    engine::Ref<BeatyDanceLayer> hall = BeatyDanceLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_TRUE(driver.sentNumbers().empty()) << "the relations of the login are enough";
    EXPECT_EQ(text(*hall, "mCatchTimesLabelTTF"), "3");
    std::vector<uint64_t> shown;
    // Slots count from 1. Only held faces are read, since an empty or a locked slot has no beauty
    // to compare.
    for (int slot = 1; slot <= 4; ++slot) {
        BeatyDanceInfoNode* card = hall->slot(slot);
        ASSERT_NE(card, nullptr);
        if (card->face() == BeatyDanceInfoNode::kHeld) shown.push_back(card->relation().playerBeautyId);
    }
    // In key order: 390001, 1490001, then the own candid beauty's longer id.
    EXPECT_EQ(shown, (std::vector<uint64_t>{idOf(kCandid, kRival), idOf(14, kRival), idOf(kCandid, kSelf)}));
    EXPECT_TRUE(hall->slot(3)->boundMember("mPaiSprite")->isVisible()) << "the own candid beauty";
    EXPECT_TRUE(hall->slot(1)->boundMember("mPaiSprite")->isVisible()) << "another's candid beauty, marked too";
    EXPECT_FALSE(hall->slot(2)->boundMember("mPaiSprite")->isVisible());
    EXPECT_EQ(hall->slot(4)->face(), BeatyDanceInfoNode::kLocked);
    EXPECT_EQ(text(*hall->slot(4), "mCondOpenLabelTTF"), "50级开启");

    // A release takes her slot; the empty slot opens the catch dialog, a held one the dance dialog.
    player().getPlayerBeautyRelationMap().erase(idOf(14, kRival));
    engine::post(SCmd511::kNotification, SCmd511{});
    EXPECT_EQ(hall->slot(3)->face(), BeatyDanceInfoNode::kEmpty);
    EXPECT_TRUE(hall->slot(2)->boundMember("mPaiSprite")->isVisible()) << "the candid beauty moves up, marked";
    hall->slot(3)->select(nullptr);
    EXPECT_NE(test::onScene<BeatyCatchLayer>(), nullptr);
    hall->slot(1)->select(nullptr);
    EXPECT_NE(test::onScene<BeatyDanceFunLayer>(), nullptr);
}

TEST_F(BeautyHubTest, AnEmptyModelAsksForTheRelationsAndTheCooldownCountsDownToReady) {
    // The first map holds the length of the cooldown, the second the moment it was noted, so the
    // rest is 2 seconds less the time passed since.
    player().getPlayerCdMap()[kDanceCooldown] = {kDanceCooldown, 2};
    player().getPlayerCdHelperMap()[kDanceCooldown] = {kDanceCooldown, model::nowSeconds()};
    BaseScene& scene = driver.newScene();
    engine::Ref<BeatyDanceLayer> hall = BeatyDanceLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{510});
    EXPECT_EQ(text(*hall, "mCdLabelTTF"), "00:00:02");
    EXPECT_EQ(hall->slot(1)->face(), BeatyDanceInfoNode::kEmpty);
    EXPECT_EQ(hall->slot(3)->face(), BeatyDanceInfoNode::kEmpty) << "level 40 opens the third";
    // Moves the start back instead of waiting: 2 - 3 is below zero, so the label turns to ready
    // and the timer must stop by itself.
    player().getPlayerCdHelperMap()[kDanceCooldown].timeRest -= 3;
    driver.step();
    EXPECT_EQ(text(*hall, "mCdLabelTTF"), "可以助兴");
    EXPECT_FALSE(hall->timers().isRunning("danceCooldown"));
}

TEST_F(BeautyHubTest, ADanceAsksWithItsTypeAndACandidBeautyCannotBeReleased) {
    counter(kDanceCounter, 1, 5);
    relate(12, kRival, kSelf);
    relate(kCandid, kSelf, kSelf, "青云客");
    BaseScene& scene = driver.newScene();
    engine::Ref<BeatyDanceFunLayer> dialog = BeatyDanceFunLayer::createSelf(&scene, true);
    // The dialog is empty until initData() gives it a relation. The at() call throws if relate()
    // did not put that id into the map.
    dialog->initData(player().getPlayerBeautyRelationMap().at(idOf(12, kRival)));
    driver.step(20);
    EXPECT_EQ(text(*dialog, "mPlayerRoleNameLabelTTF"), "赵云");
    EXPECT_EQ(text(*dialog, "mXiaoLvLabelTTF"), "12%");
    // One of five dances is used, which leaves 4; once the counter is raised to 2 and the reply
    // posted, the label shows 3.
    EXPECT_EQ(text(*dialog, "mFunTimesLabelTTF"), "4");
    EXPECT_TRUE(dialog->boundMember("mShiFangButton")->isVisible());
    EXPECT_TRUE(dialog->boundMember("mFunOkLabelTTF")->isVisible()) << "no cooldown";
    driver.clearSent();
    ASSERT_TRUE(driver.tap("共舞"));
    CCmd146 dance;
    dance.playerBeautyId = idOf(12, kRival);
    // The button tapped decides the type; this one stands for 2. No gold is used while dances are
    // left.
    dance.type = 2;
    dance.goldFlag = 0;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, dance.pack());
    counter(kDanceCounter, 2, 5);
    engine::post(SCmd146::kNotification, SCmd146{});
    EXPECT_EQ(text(*dialog, "mFunTimesLabelTTF"), "3");
    EXPECT_TRUE(dialog->danced());

    // Releasing asks first, in a box of the dialog's own; the reply closes the dialog.
    driver.clearSent();
    dialog->shifang(nullptr);
    // The box hangs under the dialog and not under the scene, so the usual search must miss it and
    // findIn() has to look inside the dialog.
    EXPECT_EQ(test::onScene<MessageBoxLayer>(), nullptr);
    auto* box = test::findIn<MessageBoxLayer>(*dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), dialog.get());
    EXPECT_EQ(box->text(), "确定要放走这位美人吗?");
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("确定"));
    CCmd511 release;
    release.playerBeautyId = idOf(12, kRival);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, release.pack());
    engine::post(SCmd511::kNotification, SCmd511{});
    driver.step();
    // The reply has taken the dialog off the scene, but the Ref still holds it, so its parent and
    // its menu can be checked.
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Menu*>(dialog->boundMember("mMenu"))->touchPriority(), 1) << "left low";

    engine::Ref<BeatyDanceFunLayer> candid = BeatyDanceFunLayer::createSelf(&scene, true);
    candid->initData(player().getPlayerBeautyRelationMap().at(idOf(kCandid, kSelf)));
    EXPECT_FALSE(candid->boundMember("mShiFangButton")->isVisible());
    // For the candid beauty the name shown is her own, although the relation carries the player's
    // name as her owner.
    EXPECT_EQ(text(*candid, "mPlayerRoleNameLabelTTF"), "小西施");
    // One of two lines is picked when the dialog is filled, so the test accepts either.
    const std::string words = text(*candid, "mWordsLabelTTF");
    EXPECT_TRUE(words == "公子, 奴家今日只为你一人起舞。" || words == "小西施的舞, 可还入眼?") << words;
}

TEST_F(BeautyHubTest, OnTheGuidesMissionTheTipTakesTheHallsStepsThroughTheDanceDialog) {
    counter(kDanceCounter, 0, 5);
    relate(12, kRival, kSelf);
    // The mission and the guide have to be in place before the hall is made, because the hall sets
    // the tip to its first step on entry.
    player().setMissionIdMainSelected(1081);
    BaseScene& scene = driver.newScene();
    engine::Ref<GuilderNode> guide = GuilderNode::createSelf(&scene, true);
    ASSERT_NE(guide, nullptr);
    scene.setGuilderNode(guide);
    TipsNode& tips = *guide->getMTipsNode();
    // The tip stands where the step says and reads its text; every step has a text of its own.
    auto showsStep = [&](const char* key) -> testing::AssertionResult {
        const Json::Value step = GameConfig::sharedGameConfig().getFuncGuilderRow()["31"][key];
        if (!step.isObject() || step["content"].asString().empty())
            return testing::AssertionFailure() << "no step " << key;
        const engine::Size window = engine::winSize();
        const engine::Vec2 at(static_cast<float>(step["x"].asDouble() * window.width),
                              static_cast<float>(step["y"].asDouble() * window.height));
        if (tips.getGuilderLabelTTF()->string() != step["content"].asString() || tips.position() != at)
            return testing::AssertionFailure() << "shows " << tips.getGuilderLabelTTF()->string();
        return testing::AssertionSuccess();
    };
    engine::Ref<BeatyDanceLayer> hall = BeatyDanceLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_TRUE(showsStep("1")) << "the hall's entry";

    hall->slot(1)->select(nullptr);
    driver.wait(0.3f);
    EXPECT_TRUE(showsStep("2")) << "the dialog's entry";
    // Whether a dance took place decides what leaving does: without one the tip goes back to step
    // 1, after one it stays at step 3.
    test::onScene<BeatyDanceFunLayer>()->back(nullptr);
    EXPECT_TRUE(showsStep("1")) << "back without a dance";

    hall->slot(1)->select(nullptr);
    driver.wait(0.3f);
    ASSERT_TRUE(driver.tap("助兴"));
    engine::post(SCmd146::kNotification, SCmd146{});
    EXPECT_TRUE(showsStep("3")) << "after the dance";
    test::onScene<BeatyDanceFunLayer>()->back(nullptr);
    EXPECT_TRUE(showsStep("3")) << "back after a dance leaves the tip";

    // With another mission the dialog must leave the tip alone, so step 3 from the round before is
    // still expected, not step 2.
    player().setMissionIdMainSelected(1082);
    hall->slot(1)->select(nullptr);
    driver.wait(0.3f);
    EXPECT_TRUE(showsStep("3")) << "another mission: no step";
}

TEST_F(BeautyHubTest, TheCatchDialogShowsThreeCandidatesAndFightsWhileCatchesAreLeft) {
    BaseScene& scene = driver.newScene();
    engine::Ref<BeatyCatchLayer> dialog = BeatyCatchLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{513});
    EXPECT_TRUE(dialog->card(1)->isVisible()) << "the candid card at once";
    EXPECT_FALSE(dialog->card(2)->isVisible());
    // Four candidates for three cards, so the fourth finds no place. Cards 2 to 4 take rows 0 to
    // 2, which makes row 1 the one on card 3.
    SCmd513 list;
    for (uint32_t owner : {kRival, kOther, 90003u, 90004u})
        list.playerBeautyInfoRow.push_back({owner, "赵云", 0, 30, idOf(14, owner), 36000, 28});
    // The id becomes 114100000000. The card has to split it back into beauty 11 and her owner to
    // find the name, and the fight must receive it uncut.
    list.playerBeautyInfoRow[1].playerBeautyId = idOf(11, 4100000000u);  // an owner past 32 bits
    list.playerBeautyInfoRow[1].playerId = 4100000000u;
    engine::post(SCmd513::kNotification, list);
    for (int card = 2; card <= 4; ++card) EXPECT_TRUE(dialog->card(card)->isVisible()) << card;
    EXPECT_EQ(text(*dialog->card(3), "mBeatyNameLabelTTF"), "柳如烟") << "her beauty from the id of a long owner";
    // The level comes from the last number of the row, 28, and not from the 30 further ahead.
    EXPECT_EQ(text(*dialog->card(2), "mPlayerLevelLabelTTF"), "(28级)");

    // No record of the day's catches: the fight starts at once, with the candidate's whole id.
    dialog->card(3)->select(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "fight");
    EXPECT_EQ(static_cast<uint64_t>(opened[0].args.id), idOf(11, 4100000000u));
    EXPECT_EQ(opened[0].args.value, 4100000000);
    // The catch passes kind 4 and the owner as value; the rescue tab opens the same fight with
    // kind 5.
    EXPECT_EQ(opened[0].args.kind, 4);
    driver.step();
    EXPECT_EQ(dialog->parent(), nullptr);

    // An empty list leaves the candid card alone.
    engine::Ref<BeatyCatchLayer> again = BeatyCatchLayer::createSelf(&scene, true);
    // The full list comes first so that cards 2 to 4 are visible; without it, the check that an
    // empty list hides them would prove nothing.
    engine::post(SCmd513::kNotification, list);
    engine::post(SCmd513::kNotification, SCmd513{});
    EXPECT_TRUE(again->card(1)->isVisible());
    for (int card = 2; card <= 4; ++card) EXPECT_FALSE(again->card(card)->isVisible()) << card;
}

TEST_F(BeautyHubTest, WithNoCatchLeftTheBoxOffersTheTokenAndATakenCandidBeautyOnlyBumps) {
    // Five of five catches are used. A missing record lets the fight start, as the test before
    // shows, so the counter has to be there for the box to appear.
    counter(kCatchCounter, 5, 5);
    BaseScene& scene = driver.newScene();
    engine::Ref<BeatyCatchLayer> dialog = BeatyCatchLayer::createSelf(&scene, true);
    SCmd513 list;
    list.playerBeautyInfoRow = {{kRival, "赵云", 0, 30, idOf(14, kRival), 36000, 28}};
    engine::post(SCmd513::kNotification, list);
    dialog->card(2)->select(nullptr);
    EXPECT_TRUE(opened.empty()) << "no fight yet";
    auto* box = test::onScene<MessageBoxLayer>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getCode(), 1012);
    // The box carries what its confirm needs later: the owner of the chosen beauty and the dialog
    // to remove.
    EXPECT_EQ(box->getId(), kRival);
    EXPECT_EQ(box->getRemoveNode(), dialog.get());
    EXPECT_TRUE(driver.shows("今日抓捕次数已用完, 使用捕美令再抓捕一次吗?"));
    // Removed so that the search after the candid card is tapped would find only a new box.
    box->removeFromParent();

    // The relation is what tells the card that she is taken; the empty reply only makes the card
    // read the model again.
    relate(kCandid, kSelf, kSelf, "青云客");
    engine::post(SCmd147::kNotification, SCmd147{});
    driver.clearSent();
    dialog->card(1)->select(nullptr);
    EXPECT_TRUE(driver.sentNumbers().empty());
    EXPECT_EQ(test::onScene<MessageBoxLayer>(), nullptr);
    EXPECT_TRUE(dialog->card(1)->boundMember("mSystemBeatyNode")->childByTag(2)->isVisible());
}

TEST_F(BeautyHubTest, TheCatchDialogHoldsItsPrioritiesWhileOnTheStageAndTakesTheCandidBeautyForGold) {
    BaseScene& scene = driver.newScene();
    engine::Ref<BeatyCatchLayer> dialog = BeatyCatchLayer::createSelf(&scene, true);
    driver.wait(0.3f);
    EXPECT_EQ(text(*dialog, "mNeedSilverLabelTTF"), std::to_string(FormulaUtils::refreshBeautySilver()));
    // The cast to a reference throws std::bad_cast for a node that takes no touches, so a wrong
    // member cannot pass with a made-up priority.
    auto priority = [](engine::Node* node) { return dynamic_cast<engine::TouchNode&>(*node).touchPriority(); };
    engine::Node* change = dialog->boundMember("mChangeControlButton");
    engine::Node* menu = dialog->boundMember("mMenu");
    engine::Node* button = dialog->card(2)->boundMember("mButton");
    EXPECT_EQ(priority(change), -129);
    EXPECT_EQ(priority(menu), -129);
    // The button on a card stands one below the dialog's own controls, -130 against -129, so the
    // two stay distinct.
    EXPECT_EQ(priority(button), -130);

    SCmd513 list;
    list.playerBeautyInfoRow = {{kRival, "赵云", 0, 30, idOf(14, kRival), 36000, 28}};
    engine::post(SCmd513::kNotification, list);
    engine::Node* name = dialog->card(2)->boundMember("mPlayerNameLabelTTF");
    engine::Node* level = dialog->card(2)->boundMember("mPlayerLevelLabelTTF");
    // The name's width depends on its text, so the level can be placed only once the row is filled
    // in.
    EXPECT_FLOAT_EQ(level->position().x, name->position().x + name->contentSize().width) << "right after the name";
    EXPECT_EQ(text(*dialog->card(2), "mZhanliLabelTTF"), "36000");

    // Not yet taken: the box names the day's price, and its confirm asks for her.
    EXPECT_EQ(text(*dialog->card(1), "mGoldBuyNeedLabelTTF"), std::to_string(FormulaUtils::buyBeautyGold()) + "/天");
    dialog->card(1)->select(nullptr);
    driver.clearSent();
    confirmBox("花费 " + std::to_string(FormulaUtils::buyBeautyGold()) + " 金币, 让小西施陪伴你一天吗?");
    driver.step();
    CCmd147 take;
    take.beautyId = kCandid;
    EXPECT_TRUE(driver.sentLast(take));
    EXPECT_EQ(test::onScene<MessageBoxLayer>(), nullptr);

    dialog->back(nullptr);
    EXPECT_EQ(priority(change), 1);
    EXPECT_EQ(priority(menu), 1);
    EXPECT_EQ(priority(button), 1);
    // An empty list hides cards 2 to 4 in a dialog that is listening, as the test of the
    // candidates shows. Card 2 staying visible therefore proves that back() ended the listening.
    engine::post(SCmd513::kNotification, SCmd513{});
    EXPECT_TRUE(dialog->card(2)->isVisible()) << "no longer listening";
}

TEST_F(BeautyHubTest, TheRescueTabFollowsTheModelFromItsEntryAndActsOnTheBeautyOnShow) {
    BaseScene& scene = driver.newScene();
    engine::Ref<BeautySaveLayer> empty = BeautySaveLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_TRUE(empty->boundMember("mInfoEmptyLayer")->isVisible()) << "no relation: the notice, buttons and all";
    EXPECT_FALSE(empty->boundMember("mInfoLayer")->isVisible());
    empty->removeFromParent();

    relate(11, kSelf, kSelf, "青云客");  // at home: not listed
    // The rescue tab lists beauties the player owns and another holds. Beauty 12 qualifies and 11
    // does not, which leaves one page.
    relate(12, kSelf, kOther, "青云客");
    engine::Ref<BeautySaveLayer> tab = BeautySaveLayer::createSelf(&scene, true);
    driver.step();
    EXPECT_FALSE(tab->boundMember("mInfoEmptyLayer")->isVisible());
    EXPECT_EQ(tab->selectedId(), idOf(12, kSelf));
    EXPECT_EQ(text(*tab, "mCatcherName"), "貂蝉");
    EXPECT_EQ(text(*tab, "mCatcherLevel"), "(33级)");
    EXPECT_EQ(text(*tab, "mCatcherPower"), "18000");
    EXPECT_EQ(text(*tab, "mGoldUsed"), "50");
    EXPECT_EQ(tab->list()->getTableView()->bar(), nullptr) << "one page, no dots";
    // The page's portrait is the beauty her record in the player's beauties names.
    player().getPlayerBeautyMap()[idOf(12, kSelf)] = {idOf(12, kSelf), 1, 11, 0, 0, 0};
    engine::post(SCmd510::kNotification, SCmd510{});
    auto* page = test::findIn<BeautyTableViewCell>(*tab->list()->getTableView()->cellAtIndex(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getBeautySprite()->spriteFrame()->texture(), engine::textureCache().addImage("beauty/big/10.png"));

    // Acts on the beauty on show: her whole id goes to the fight, and buying back below sends the
    // same id once the box is confirmed.
    tab->onSaveBtn(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(static_cast<uint64_t>(opened[0].args.id), idOf(12, kSelf));
    EXPECT_EQ(opened[0].args.kind, 5);
    driver.clearSent();
    tab->onBuyBackBtn(nullptr);
    confirmBox("花费 50 金币赎回这位美人吗?");
    CCmd512 buyBack;
    buyBack.playerBeautyId = idOf(12, kSelf);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, buyBack.pack());

    // Two held give two dots; a list without them shows the notice again.
    relate(13, kSelf, kRival, "青云客");
    engine::post(SCmd510::kNotification, SCmd510{});
    ASSERT_NE(tab->list()->getTableView()->bar(), nullptr);
    EXPECT_EQ(tab->list()->childByTag(666), tab->list()->getTableView()->bar()) << "the list's own child 666";
    EXPECT_EQ(tab->list()->getTableView()->bar()->zOrder(), 1000);
    EXPECT_EQ(tab->list()->getTableView()->bar()->pageCount(), 2);
    EXPECT_FLOAT_EQ(tab->list()->getTableView()->bar()->position().y, engine::winSize().height * 0.35f);
    // Beauty 11 stays in the map, held by the player, so the notice must depend on the list being
    // empty and not on the map.
    player().getPlayerBeautyRelationMap().erase(idOf(12, kSelf));
    player().getPlayerBeautyRelationMap().erase(idOf(13, kSelf));
    engine::post(SCmd510::kNotification, SCmd510{});
    EXPECT_TRUE(tab->boundMember("mInfoEmptyLayer")->isVisible());
    EXPECT_FALSE(tab->boundMember("mInfoLayer")->isVisible());
}

// A plain TEST, since the fixture already owns a driver of one fixed size. Every pass makes its
// own driver and scene and resets the player, who is shared by all passes.
TEST(BeautyRescueListTest, PagesAreTheWindowWideAndTheirDotsStandOverItsMiddleClearOfTheDetailAtEveryPhoneSize) {
    // The list's area is narrower than the window and of the window's height: neither gives the pages or the dots.
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{320, 480}, Case{768, 1024}, Case{720, 1600}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Player& player = *Player::sharedPlayer();
        player.resetPlayer();
        player.getPlayerRole().playerId = kSelf;
        // Two beauties are the fewest that bring dots; the second is also the page the tap at the
        // end turns to.
        for (const uint8_t beauty : {12, 13}) {
            const uint64_t id = idOf(beauty, kSelf);
            player.getPlayerBeautyRelationMap()[id] = {id,     beauty, kSelf, "青云客", kRival,
                                                       "貂蝉", 31,     9000,  33,       18000};
        }
        // The window's size is fixed with the driver, so it is made before the scene and before
        // any position is read.
        test::Driver driver({.width = c.width, .height = c.height});
        BaseScene& scene = driver.newScene();
        engine::Ref<BeautySaveLayer> tab = BeautySaveLayer::createSelf(&scene, true);
        ASSERT_NE(tab, nullptr);
        driver.step();
        const engine::Size window = engine::winSize();
        CallbackList& list = *tab->list()->getTableView();
        // A precondition of the checks that follow: if the list's area were as wide as the window,
        // they could not tell which of the two gave the page its width.
        ASSERT_LT(list.viewSize().width, window.width);
        EXPECT_EQ(list.tableCellSizeForIndex(list, 0), (engine::Size{window.width, 100}));
        EXPECT_EQ(list.getCellSize(), (engine::Size{window.width, 100}));
        ASSERT_NE(list.cellAtIndex(0), nullptr);
        EXPECT_FLOAT_EQ(list.cellAtIndex(0)->contentSize().width, window.width);
        ASSERT_NE(list.bar(), nullptr);
        EXPECT_FLOAT_EQ(list.bar()->position().x, window.width * 0.5f);
        EXPECT_FLOAT_EQ(list.bar()->position().y, window.height * 0.35f);
        EXPECT_EQ(list.bar()->width(), 20);

        // World boxes are compared because the dots and the panel sit under different nodes. At a
        // height of 480 the bar stands at 480 * 0.35 = 168.
        const engine::Rect detail = tab->boundMember("mInfoLayer")->worldBox();
        for (const auto& each : list.bar()->childByTag(TableViewBar::kMenuTag)->children())
            EXPECT_FALSE(each->worldBox().intersects(detail)) << "a dot under the detail panel";

        // The second dot turns one page of the window's width.
        engine::Node* dot = list.bar()->childByTag(TableViewBar::kMenuTag)->childByTag(2);
        ASSERT_NE(dot, nullptr);
        const engine::Rect box = dot->worldBox();
        // Taps the middle of the dot's world box, so the touch itself is tested at each size and
        // not just the bar's select().
        driver.tapAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        driver.step();
        // Turning one page moves the content left by a full window: -320 in the first case, -768
        // in the second.
        EXPECT_FLOAT_EQ(list.contentOffset().x, -window.width);
        EXPECT_EQ(tab->selectedId(), idOf(13, kSelf));
    }
    // No fixture cleans up here, so the player is reset by hand for whatever test runs next.
    Player::sharedPlayer()->resetPlayer();
}

}  // namespace

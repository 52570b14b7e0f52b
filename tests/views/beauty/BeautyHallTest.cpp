/*
 * Drives the beauty hall through a test driver and checks its pages, panels, dialogs and the
 * commands it sends. A test usually writes beauties into the shared player, opens the hall with
 * enter(), then posts a server reply as a notification or calls a menu handler directly. The hall
 * draws from the model, so the flower and touch tests change a row before posting the reply, while
 * an unlock reply is posted before the list that brings the new beauty. The player outlives a
 * test, so the fixture resets him before and after. Delayed effects are reached by stepping or
 * waiting on the driver.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/requests/Account.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/beauty/BeautyChangeLayer.h"
#include "views/beauty/BeautyLayer.h"
#include "views/beauty/BeautyMood.h"
#include "views/beauty/BeautyRules.h"
#include "views/common/GuilderNode.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ScreenRegistry.h"

namespace {

/// A player id long enough to carry his beauties' ids past 32 bits.
constexpr uint32_t kSelf = 4000000000u;
constexpr uint32_t kRival = 90002;

// The id puts the beauty's number in front of the player's digits: beauty 12 of player 4000000000
// becomes 124000000000, well beyond 4294967295. If an id were cut to 32 bits on its way through
// the hall, the comparisons with own() would fail.
uint64_t own(uint8_t beautyId) {
    return beauty::composeId(beautyId, kSelf);
}

// Members are built before the constructor's body and destroyed after the destructor's, so the
// driver and scene exist when the player is filled, and the hall may still be held when he is
// reset.
class BeautyHallTest : public testing::Test {
protected:
    BeautyHallTest() {
        player().resetPlayer();
        auto& role = player().getPlayerRole();
        role.playerId = kSelf;
        role.roleName = "青云客";
        role.roleLevel = 30;
        // These four flowers are what the first test reads back from mHeartNum.
        prop(beauty::kFlowerProp, 4);
    }
    ~BeautyHallTest() override { player().resetPlayer(); }

    static Player& player() { return *Player::sharedPlayer(); }
    /// Owns a beauty as a "-140" would bring her: charm, intimacy; held by the player himself.
    static playerBeauty row(uint8_t beautyId, uint32_t charm, uint32_t intimacy) {
        return {own(beautyId), kSelf, beautyId, charm, intimacy, 0};
    }
    // The holder goes into the relation alone; the beauty's own row is the same whoever holds her.
    static void give(uint8_t beautyId, uint32_t charm, uint32_t intimacy, uint32_t holder = kSelf) {
        giveAll({row(beautyId, charm, intimacy)}, holder);
    }
    /// One "-140" with all of them.
    static void giveAll(std::vector<playerBeauty> rows, uint32_t holder = kSelf) {
        // The relations go in before the post, because listeners can run inside it and the hall
        // needs the holder to decide on the mark for a beauty held by a rival.
        for (const playerBeauty& each : rows)
            player().getPlayerBeautyRelationMap()[each.playerBeautyId] = {
                each.playerBeautyId, each.beautyId, kSelf, "青云客", holder, "", 30, 5000, 30, 5000};
        SCmd140 list;
        list.playerBeautyRow = std::move(rows);
        engine::post(SCmd140::kNotification, list);
    }
    static void prop(uint16_t propId, uint32_t count) {
        const uint64_t key = beauty::composeId(propId, kSelf);
        player().getPlayerPropMap()[key] = {key, propId, count};
    }

    // The player has to be set up before this call, since the hall picks its first page and
    // decides whether to ask for the list as it opens. The Ref keeps the layer usable for checks
    // after it has left its parent.
    BeautyLayer& enter() {
        layer = BeautyLayer::createSelf(&scene, true);
        driver.step(40);  // the curtain's timeline
        return *layer;
    }
    // The cast yields null for a member that is not a label and for a null one, so either shows up
    // as a failed comparison with "(none)" and not as a crash.
    std::string text(std::string_view member) const {
        auto* label = dynamic_cast<engine::Label*>(layer->boundMember(member));
        return label ? label->string() : "(none)";
    }
    engine::Node* member(std::string_view name) const { return layer->boundMember(name); }
    // The panel is dereferenced and must exist; a child that is not found can still be compared
    // with null by the caller.
    engine::Node* child(std::string_view panel, int tag) const { return member(panel)->childByTag(tag); }
    std::string childText(std::string_view panel, int tag) const {
        auto* label = dynamic_cast<engine::Label*>(child(panel, tag));
        return label ? label->string() : "(none)";
    }
    // Pages count from 1: in a list of own(11), 12 and 25, page 2 is beauty 12. The step lets the
    // panel follow the move.
    void toPage(int page) {
        layer->list()->moveTo(page, 0);
        driver.step();
    }
    // Looks through the direct children of the running scene and returns the first box found. A
    // test therefore removes one box before it expects another.
    MessageBoxLayer* box() const {
        for (const auto& node : engine::director().runningScene()->children())
            if (auto* found = dynamic_cast<MessageBoxLayer*>(node.get())) return found;
        return nullptr;
    }

    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<BeautyLayer> layer;
};

TEST_F(BeautyHallTest, AnEmptyModelAsksForTheListAndTheFirstReplyBuildsItOnTheNewestBeauty) {
    enter();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{140});
    EXPECT_EQ(layer->list(), nullptr);
    // Beauty 11 stands at intimacy 10, her highest, and 12 at 3. Both are held by the rival, which
    // the mark checked below depends on.
    giveAll({row(11, 130, 10), row(12, 70, 3)}, kRival);
    driver.step(40);
    BeautyTableViewDelegate* list = layer->list();
    ASSERT_NE(list, nullptr);
    // Owned 11 and 12, the next of the chain (13) and beauty 25; 11's next is owned: the newest page shows.
    EXPECT_EQ(list->getTableViewData(), (std::vector<uint64_t>{own(11), own(12), 13, 25}));
    EXPECT_EQ(list->getTableView()->getPageIndex(), 2);
    // One dot a page, across the middle of the window a little above its bottom.
    auto* bar = scene.childByTag<TableViewBar>(BeautyTableViewDelegate::kBarTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pageCount(), 4);
    EXPECT_EQ(layer->selectedId(), own(12)) << "all 64 bits";
    EXPECT_EQ(text("mNameBMFont"), "秦\n素\n衣");
    EXPECT_EQ(text("mBeautyMoonLabelTTFNow"), "70");
    EXPECT_EQ(text("mBeautyMoodLabel"), "郁郁寡欢");
    EXPECT_EQ(text("mChanMianNum"), "3/10");
    EXPECT_EQ(text("mHeartNum"), "4");
    // Level 30 gives three places in the line-up; the toggle test shows that level 1 gives one.
    EXPECT_EQ(text("mFightNum"), "(0/3)");
    EXPECT_EQ(text("mFightLabel"), "点击出战");
    EXPECT_TRUE(member("mCatchedIcon")->isVisible()) << "held by a rival";
    // Two bonuses now and at the next level, side by side; the third row stays empty.
    EXPECT_EQ(childText("mChanMianLayer", 1), "攻击");
    EXPECT_EQ(childText("mChanMianLayer", 4), "24");
    // The next level's column uses the tags of the current one plus 20: 24 stands beside 4, and
    // the hidden 23 belongs to the empty third row.
    EXPECT_EQ(childText("mChanMianLayer", 24), "32");
    EXPECT_EQ(childText("mChanMianLayer", 3), "");
    EXPECT_FALSE(child("mChanMianLayer", 23)->isVisible());

    // A later list changes the model and leaves the hall's list as it was.
    give(13, 0, 0);
    driver.step();
    EXPECT_EQ(list, layer->list());
    EXPECT_EQ(list->getTableViewData().size(), 4u);
}

TEST_F(BeautyHallTest, ThePageDotsStandOnTheRunningSceneAndAreReplacedWithTheList) {
    give(11, 130, 10);
    enter();
    // Collects the bars instead of looking one up by tag, so a bar left behind by a replaced list
    // would raise the count to two.
    auto dotsOnScene = [this] {
        std::vector<TableViewBar*> bars;
        for (const auto& node : scene.children())
            if (auto* bar = dynamic_cast<TableViewBar*>(node.get())) bars.push_back(bar);
        return bars;
    };
    ASSERT_EQ(dotsOnScene().size(), 1u);
    TableViewBar* bar = dotsOnScene()[0];
    EXPECT_EQ(bar->tag(), 666);
    EXPECT_EQ(bar->zOrder(), 2);
    EXPECT_EQ(bar->pageCount(), 3);
    EXPECT_EQ(bar->width(), 30);
    EXPECT_EQ(bar->name(), beauty::kHallListName);
    EXPECT_FLOAT_EQ(bar->position().x, engine::winSize().width * 0.5f);
    EXPECT_FLOAT_EQ(bar->position().y, engine::winSize().height * 0.22f);
    // A dot turns the list to its page.
    bar->select(3);
    driver.step();
    EXPECT_EQ(layer->unopenedId(), 25u);

    // The unlock rebuilds the list: one set of dots, one more page, the new beauty lit.
    toPage(2);
    engine::post(SCmd144::kNotification, SCmd144{});
    give(12, 0, 0);
    driver.wait(0.7f);
    ASSERT_EQ(dotsOnScene().size(), 1u);
    EXPECT_EQ(dotsOnScene()[0]->pageCount(), 4);
    EXPECT_EQ(layer->list()->getTableView()->getPageIndex(), 2);
    EXPECT_EQ(layer->selectedId(), own(12));
}

TEST_F(BeautyHallTest, TheLeaveDialogsConfirmPointsTheGuideAtTheFightingIcon) {
    give(11, 130, 10);
    enter();
    engine::post(SCmd144::kNotification, SCmd144{});
    give(12, 0, 0);
    driver.wait(0.7f);
    layer->onReturnMenu(nullptr);
    ASSERT_NE(box(), nullptr);
    layer->confirmFight(box()->getConfirmMenuItem());
    driver.step();
    auto* guide = dynamic_cast<GuilderNode*>(scene.getGuilderNode());
    ASSERT_NE(guide, nullptr);
    TipsNode* tips = guide->getMTipsNode();
    ASSERT_NE(tips, nullptr);
    engine::Node* icon = member("mFightingIcon");
    // A node's position is relative to its parent, so the tip and the icon are both turned into
    // world space before they are compared.
    const engine::Vec2 at = tips->parent()->convertToWorldSpace(tips->position());
    const engine::Vec2 want = icon->parent()->convertToWorldSpace(icon->position());
    EXPECT_FLOAT_EQ(at.x, want.x);
    EXPECT_FLOAT_EQ(at.y, want.y);
    EXPECT_EQ(tips->getGuilderLabelTTF()->string(), "点击出战");
}

TEST_F(BeautyHallTest, MoreThanThreeBonusesShowTheFirstThreeAndTheHighestLevelHasNoNextColumn) {
    give(13, 90, 10);
    player().getPlayerRole().roleLevel = 29;  // short of 14's level: her page does not open first
    enter();
    // Tags 1 to 3 hold the bonus names and 4 to 6 their values, so 500 at tag 6 belongs to the
    // name at tag 3.
    EXPECT_EQ(childText("mChanMianLayer", 1), "防御");
    EXPECT_EQ(childText("mChanMianLayer", 3), "生命");
    EXPECT_EQ(childText("mChanMianLayer", 6), "500");
    EXPECT_FALSE(child("mChanMianLayer", 21)->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::MenuItem*>(member("mChanmianBtn"))->isEnabled());
    EXPECT_FALSE(member("mCatchedIcon")->isVisible()) << "held by the player himself";
}

TEST_F(BeautyHallTest, OnlyTheHighestIntimacyItselfClosesTheFlowersAndTurnsToTheNextBeauty) {
    struct Case {
        uint32_t intimacy;
        bool open;  // the flower button works and the next level's column shows
    };
    // Beauty 11 reaches her highest at 10; a record past it is not read as at her highest.
    for (const Case& c : {Case{9, true}, Case{10, false}, Case{11, true}}) {
        SCOPED_TRACE(c.intimacy);
        // Each pass starts from a reset player, so that nothing of the last intimacy remains. The
        // id and the level set by the fixture have to be written again after it.
        player().resetPlayer();
        player().getPlayerRole().playerId = kSelf;
        player().getPlayerRole().roleLevel = 1;  // no page of a next beauty opens first
        give(11, 130, c.intimacy);
        enter();
        EXPECT_EQ(dynamic_cast<engine::MenuItem*>(member("mChanmianBtn"))->isEnabled(), c.open);
        EXPECT_EQ(child("mChanMianLayer", 21)->isVisible(), c.open);
        EXPECT_EQ(child("mChanMianLayer", 10)->color(), (c.open ? engine::kWhite : engine::Color{66, 66, 66}));
        // Once the petals have fallen, only the highest level itself turns the list to the next beauty.
        engine::post(SCmd142::kNotification, SCmd142{});
        // The flower test finds the shower present 1.1 seconds after the reply and gone 3.1
        // seconds later, so 4.2 seconds cover the whole fall.
        driver.wait(4.2f);
        EXPECT_EQ(layer->list()->getTableView()->getPageIndex(), c.intimacy == 10 ? 2 : 1);
        // Taken off the scene so that the next pass does not open a second hall beside this one.
        layer->removeFromParent();
    }
}

TEST_F(BeautyHallTest, LockedPagesTellTheirConditionsAndOnlyAChainBeautyCanBeUnlocked) {
    give(11, 130, 10);
    enter();
    // 11 at her highest and 12 due at level 10: the hall opens on 12's page, with the unlock button.
    EXPECT_EQ(layer->list()->getTableView()->getPageIndex(), 2);
    EXPECT_EQ(layer->unopenedId(), 12u);
    EXPECT_TRUE(member("mCurtainLayer")->isVisible());
    EXPECT_TRUE(child("mCurtainLayer", 20)->isVisible());
    EXPECT_FALSE(member("mFightNum")->isVisible());
    driver.clearSent();
    layer->onBackYavDian(nullptr);
    ASSERT_EQ(driver.sent().size(), 1u);
    CCmd144 unlock;
    unlock.beautyId = 12;
    EXPECT_EQ(driver.sent()[0].body, unlock.pack());

    // Beauty 25 is never unlocked here, whatever the level.
    toPage(3);
    EXPECT_EQ(layer->unopenedId(), 25u);
    EXPECT_FALSE(child("mCurtainLayer", 20)->isVisible());
    EXPECT_EQ(childText("mCurtainLayer", 4), "35");
    EXPECT_TRUE(child("mCurtainLayer", 16)->isVisible()) << "level 30 is short of 35";
    player().getPlayerRole().roleLevel = 40;
    // The new level is written straight into the model, so the test turns away and back to have
    // page 3 drawn again with it.
    toPage(2);
    toPage(3);
    EXPECT_FALSE(child("mCurtainLayer", 20)->isVisible());
    EXPECT_TRUE(child("mCurtainLayer", 6)->isVisible());

    // A page outside the list shows nothing new.
    engine::post(beauty::kHallListName, 9);
    driver.step();
    EXPECT_EQ(layer->unopenedId(), 25u);
}

TEST_F(BeautyHallTest, ABeautyShortOfHerIntimacyLeavesTheNextLockedWithItsCondition) {
    // Level 30 is past the 10 that beauty 12 asks for, so the intimacy of 4 out of 10 is what
    // keeps her locked.
    give(11, 130, 4);
    enter();
    toPage(2);
    EXPECT_FALSE(child("mCurtainLayer", 20)->isVisible());
    EXPECT_TRUE(child("mCurtainLayer", 10)->isVisible()) << "intimacy not reached";
    EXPECT_FALSE(child("mCurtainLayer", 15)->isVisible());
    EXPECT_NE(child("mCurtainLayer", 1000), nullptr) << "the condition text";
    EXPECT_TRUE(driver.shows("柳如烟缠绵累计10次"));
}

TEST_F(BeautyHallTest, TheFightToggleKeepsTheLastFighterReplacesTheOnlyOneOrOpensTheChange) {
    give(11, 130, 2);
    player().getPlayerRole().roleLevel = 1;  // a line-up of one
    player().getPlayerBeautyFight() = {own(11)};
    enter();
    driver.clearSent();
    // Beauty 11 is the only fighter, and dismissing her would leave nobody: the hall answers with
    // a notice and sends no command.
    layer->onCancelFighting(nullptr);
    EXPECT_TRUE(driver.sentNumbers().empty());
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), "至少要留一位美人随你出战");
    box()->removeFromParent();

    // A second beauty replaces the only fighter at once.
    give(12, 70, 0);
    // A later "-140" does not rebuild the list, so beauty 12 has no page as an owned beauty yet;
    // she is put on show by her id.
    layer->onRefreshBeauty(own(12));
    layer->onChooseMenu(nullptr);
    CCmd141 replace;
    replace.playerBeautyId = own(12);
    replace.beautyState = 1;
    // With one place and one fighter there is nothing to choose, so the command names both the
    // newcomer and the one she replaces.
    replace.playerBeautyIdReplace = own(11);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, replace.pack());

    // A full line-up of three opens the change dialog for her.
    driver.clearSent();
    player().getPlayerRole().roleLevel = 30;
    // The ids alone fill the line-up; no beauties 13 and 14 were given. With three fighters the
    // player must choose who leaves, so nothing is sent yet.
    player().getPlayerBeautyFight() = {own(11), own(13), own(14)};
    layer->onChooseMenu(nullptr);
    EXPECT_TRUE(driver.sentNumbers().empty());
    EXPECT_TRUE(driver.shows("更换出战美人"));
}

TEST_F(BeautyHallTest, LeavingAfterAnUnlockOffersTheNewBeautyOnceAndAnEmptyLineUpAsks) {
    give(11, 130, 10);
    enter();
    engine::post(SCmd144::kNotification, SCmd144{});
    give(12, 0, 0);
    driver.wait(0.7f);
    EXPECT_EQ(layer->selectedId(), own(12)) << "the new beauty shows";
    layer->onReturnMenu(nullptr);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), "新美人 秦素衣 已经投入你的怀抱, 要让她随你出战吗?");
    // The first box has to be gone before the second press, or box() would find it again and the
    // old text would be compared.
    box()->removeFromParent();
    driver.step();
    // The next press: the line-up is empty.
    layer->onReturnMenu(nullptr);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->text(), "还没有美人随你出战, 确定离开吗?");
}

TEST_F(BeautyHallTest, FlowersAndATouchRedrawTheBeauty) {
    give(12, 140, 3);
    enter();
    driver.clearSent();
    layer->onChanMianMenu(nullptr);
    CCmd142 flowers;
    flowers.playerBeautyId = own(12);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, flowers.pack());
    // The intimacy goes from 3 to 4 in the model first, because the posted reply is empty and the
    // label is drawn from the model.
    give(12, 140, 4);
    engine::post(SCmd142::kNotification, SCmd142{});
    driver.step();
    EXPECT_EQ(text("mChanMianNum"), "4/10");
    driver.wait(1.1f);
    EXPECT_NE(layer->childByTag(BeautyLayer::kFlowerShowerTag), nullptr);
    driver.wait(3.1f);
    EXPECT_EQ(layer->childByTag(BeautyLayer::kFlowerShowerTag), nullptr);

    // After a touch the raw charm shows; past 150 the word stays as it was.
    give(12, 151, 4);
    // No step follows the post, so the redraw has to happen inside it. The word still standing at
    // 151 is the one drawn for 140; at 60 it changes to the word that the first test sees at 70.
    engine::post(SCmd143::kNotification, SCmd143{});
    EXPECT_EQ(text("mBeautyMoonLabelTTFNow"), "151");
    EXPECT_EQ(text("mBeautyMoodLabel"), "心花怒放");
    give(12, 60, 4);
    engine::post(SCmd143::kNotification, SCmd143{});
    EXPECT_EQ(text("mBeautyMoodLabel"), "郁郁寡欢");
}

TEST_F(BeautyHallTest, ATappedPortraitSaysOneOfHerLines) {
    give(11, 130, 2);
    enter();
    ASSERT_NE(layer->list()->cellOfPage(1), nullptr);
    driver.tapAt({100, 230});
    driver.step();
    auto* line = layer->list()->cellOfPage(1)->childByTag<engine::Label>(BeautyTableViewCell::kTalkTag);
    ASSERT_NE(line, nullptr);
    // One tap shows a single line and which one is not fixed, so any of the three is accepted.
    const std::vector<std::string> lines{"公子今日可好?", "听说城外桃花开了。", "一曲霓裳, 为君而舞。"};
    EXPECT_NE(std::find(lines.begin(), lines.end(), line->string()), lines.end()) << line->string();
}

TEST_F(BeautyHallTest, AnUnlockReplyForABeautyOutsideTheListShowsNothingNew) {
    give(11, 130, 2);
    enter();
    // Names 15 as the beauty being unlocked while the list holds own(11), 12 and 25. The search
    // for her page finds nothing, and the beauty on show must stay.
    layer->onRefreshBeautyUnopened(15);  // no page of the list holds her
    engine::post(SCmd144::kNotification, SCmd144{});
    driver.wait(0.7f);
    EXPECT_EQ(layer->selectedId(), own(11)) << "the list's end is not read as a beauty";
    EXPECT_EQ(layer->list()->getTableViewData().size(), 3u);
}

TEST_F(BeautyHallTest, EachSnapOfTheListWaitsItsOwnDelayBeforeThePanelReturns) {
    give(11, 130, 2);
    enter();
    const std::string hall = beauty::kHallListName;
    engine::Node* panel = member("mHideLayer");
    auto drag = [&] { engine::post(hall + "|touchBegan"); };
    auto snap = [&](float seconds) { engine::post(hall + "|adjustAnimDelay", seconds); };
    // Counted from the first snap, the waits end at 0.3 and at 0.2 + 0.3 = 0.5 seconds. At 0.35
    // the panel is back through the first, the drag hides it again, and at 0.6 the second has
    // brought it back. If a new snap cancelled the earlier wait, the check at 0.35 would fail.
    drag();
    snap(0.3f);
    driver.wait(0.2f);
    drag();
    snap(0.3f);
    driver.wait(0.15f);
    EXPECT_TRUE(panel->isVisible()) << "the first snap's wait is over";
    drag();
    EXPECT_FALSE(panel->isVisible());
    driver.wait(0.25f);
    EXPECT_TRUE(panel->isVisible()) << "the second snap's wait ends on its own";
}

TEST_F(BeautyHallTest, AListOfOnePageHasNoDotsAndShowsHer) {
    give(25, 130, 2);
    enter();
    BeautyTableViewDelegate* list = layer->list();
    ASSERT_NE(list->getTableView(), nullptr);
    EXPECT_EQ(list->getTableViewData(), std::vector<uint64_t>{own(25)}) << "she is owned: no page of hers follows";
    EXPECT_EQ(scene.childByTag(BeautyTableViewDelegate::kBarTag), nullptr);
    EXPECT_EQ(layer->selectedId(), own(25));
    EXPECT_EQ(text("mNameBMFont"), "沈\n落\n雁");

    // A list set from outside is the one the view is built over.
    list->setTableViewData({own(25), 15});
    list->initTableView();
    EXPECT_EQ(list->getTableView()->cellCount(), 2);
    ASSERT_NE(scene.childByTag(BeautyTableViewDelegate::kBarTag), nullptr);
}

TEST_F(BeautyHallTest, WithoutBeautiesTheHallHasNoListAndTheDetailStaysAsLaidOut) {
    enter();
    engine::post(SCmd140::kNotification, SCmd140{});
    driver.step();
    // An empty reply does create the list object, which is null until a reply comes, but leaves it
    // without a table view. Code that uses the list has to check for that view, and a selected id
    // of 0 means that no beauty is on show.
    ASSERT_NE(layer->list(), nullptr);
    EXPECT_EQ(layer->list()->getTableView(), nullptr);
    EXPECT_EQ(layer->selectedId(), 0u);
}

}  // namespace

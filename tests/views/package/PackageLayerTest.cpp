// The bag: its pages of twenty, the popup of a tapped icon, and a reply that empties the last page.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Missions.h"
#include "tests/driver/Driver.h"
#include "views/common/PropItemInfoNode.h"
#include "views/common/PropNode.h"
#include "views/components/BaseScene.h"
#include "views/package/PackageLayer.h"

namespace {

Player& player() {
    return *Player::sharedPlayer();
}

/// `n` stacks of the peach, one of them, in key order.
void fill(int n, uint32_t count = 1) {
    // This is a reference into the shared player, so the edits change the model in place. Clearing
    // first makes a second call replace the bag instead of adding to it.
    auto& props = player().getPlayerPropMap();
    props.clear();
    for (int i = 0; i < n; ++i) {
        // The keys lie above the 32-bit range, so a key narrowed on its way to a cell or popup
        // would no longer match its stack.
        const uint64_t key = 10'000'000'000 + static_cast<uint64_t>(i);
        props[key] = {key, 1200, count};
    }
}

class PackageLayerTest : public testing::Test {
protected:
    // The body runs after the members below are built, so the player is reset when the driver and
    // its scene already exist. The reset on both ends keeps one test's props out of the next, as
    // the player is shared.
    PackageLayerTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = 10001;
    }
    ~PackageLayerTest() override { player().resetPlayer(); }

    // Opens the bag over whatever fill() left in the player, so fill() comes first. A test that
    // enters twice takes the earlier layer out of the scene before the second call.
    PackageLayer& enter() {
        bag = PackageLayer::createSelf(&scene, true);
        driver.step(2);
        return *bag;
    }
    // Needs a bag, so it may be called only after enter().
    CallbackList& table() const { return *bag->list()->getTableView(); }
    // Counts cells from zero, while moveToPage() and getPageIndex() count pages from one: after
    // moveToPage(2) the cell to look at is page(1). The result is null when there is no cell, when
    // the cell has no child, or when its first child is of another type.
    PackageTableViewCell* page(int index) const {
        engine::TableViewCell* cell = table().cellAtIndex(index);
        return cell && !cell->children().empty() ? dynamic_cast<PackageTableViewCell*>(cell->children()[0].get())
                                                 : nullptr;
    }

    // The order of these members matters: the scene is made by the driver, so the driver is
    // declared first, and the bag, declared last, lets go of its layer before the driver is
    // destroyed.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<PackageLayer> bag;
};

TEST(PackageRules, StacksWithACountFillPagesOfTwenty) {
    // Key 3 has a count of 0 and is dropped; keys 1 and 2 stay, in the map's key order.
    std::map<uint64_t, playerProp> props = {{3, {3, 1200, 0}}, {1, {1, 1300, 2}}, {2, {2, 1301, 1}}};
    const auto shown = package::shownStacks(props);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].playerPropId, 1u);
    struct Case {
        size_t stacks;
        int pages;
    };
    // Pages are rounded up: 20 stacks fill one, the 21st opens a second, and none at all make zero
    // pages.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{20, 1}, Case{21, 2}, Case{1000, 50}})
        EXPECT_EQ(package::pageCount(c.stacks), c.pages) << c.stacks;
    std::vector<playerProp> many(21);
    // pageOf() counts from zero. Of 21 stacks, page 1 holds the last one, and page 2, past the
    // end, gives an empty list instead of failing.
    EXPECT_EQ(package::pageOf(many, 1).size(), 1u);
    EXPECT_TRUE(package::pageOf(many, 2).empty());
}

TEST_F(PackageLayerTest, AnEmptyBagAsksForThePropsAndBuildsOnTheReply) {
    // Clears earlier requests, so the list checked below holds only what opening the bag sends.
    driver.clearSent();
    enter();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{260});
    // The posted reply carries nothing itself; the list is rebuilt from the player's map, which
    // therefore has to be filled before the post.
    fill(21);
    engine::post(SCmd260::kNotification, SCmd260{});
    driver.step();
    EXPECT_EQ(bag->list()->stacks().size(), 21u);
    ASSERT_NE(table().bar(), nullptr) << "two pages show their dots";
    EXPECT_EQ(table().bar()->pageCount(), 2);
    EXPECT_EQ(table().bar()->width(), 10) << "one gap of ten between the two dots";
    EXPECT_FLOAT_EQ(table().bar()->position().y, engine::winSize().height * 0.18f);
    EXPECT_EQ(table().bar()->zOrder(), -1);
}

TEST_F(PackageLayerTest, AReplyThatKeepsThePageCountKeepsTheDotsOneAPage) {
    fill(1000);
    enter();
    // The reference keeps the old bar alive until the comparison below. With a bare pointer, a new
    // bar built at a freed address could pass for the same one.
    const engine::Ref<TableViewBar> dots = table().bar();
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->pageCount(), 50);
    const engine::Node* menu = dots->childByTag(TableViewBar::kMenuTag);
    EXPECT_EQ(menu->children().size(), 50u) << "490 points of dots across a window of 320, one a page";

    table().moveToPage(20, table().viewSize(), 0);
    driver.step();
    fill(999);  // a prop sold: still fifty pages
    engine::post(SCmd260::kNotification, SCmd260{});
    driver.step();
    EXPECT_EQ(table().bar(), dots.get());
    // The dots are tagged by page number from one, so the highlight must stand on the dot tagged
    // 20, the page on show before the reply.
    EXPECT_EQ(dots->childByTag(TableViewBar::kHighlightTag)->position(), menu->childByTag(20)->position());
    // 980 stacks fill exactly 49 pages, so this time the number of dots has to change while page
    // 20 still exists and stays on show.
    fill(980);
    engine::post(SCmd260::kNotification, SCmd260{});
    driver.step();
    ASSERT_NE(table().bar(), nullptr);
    EXPECT_EQ(table().bar()->pageCount(), 49);
    EXPECT_EQ(table().getPageIndex(), 20);
}

TEST_F(PackageLayerTest, ThePagesShowTwentyIconsAndTheLastOnesRestAreEmpty) {
    fill(21);
    enter();
    ASSERT_NE(page(0), nullptr);
    EXPECT_EQ(page(0)->props().size(), 20u);
    table().moveToPage(2, table().viewSize(), 0);
    driver.step();
    ASSERT_NE(page(1), nullptr);
    EXPECT_EQ(page(1)->props().size(), 1u);
    // The second page has one prop, yet slot 20 is still drawn, as an empty slot.
    EXPECT_TRUE(page(1)->icon(20)->isVisible());
}

TEST_F(PackageLayerTest, TwentyPropsAreOnePageWithoutDotsAndZeroCountsNone) {
    fill(20);
    enter();
    EXPECT_EQ(table().bar(), nullptr);
    bag->removeFromParent();
    // Five stacks of count 0 are in the map but none is shown, so the first page has no cell
    // content either.
    fill(5, 0);
    enter();
    EXPECT_TRUE(bag->list()->stacks().empty());
    EXPECT_EQ(page(0), nullptr);
}

TEST_F(PackageLayerTest, ATappedIconOpensItsPopupAndAnEmptySlotNothing) {
    fill(21);
    enter();
    PackageTableViewCell* first = page(0);
    ASSERT_NE(first, nullptr);
    // The tap is given as the notification that carries the icon, and the popup is checked right
    // after it, with no step between.
    engine::post(kPropOnClick, PropClick{first->icon(3)});
    EXPECT_TRUE(first->popup()->isVisible());
    EXPECT_EQ(first->popup()->position(), first->icon(3)->position());

    table().moveToPage(2, table().viewSize(), 0);
    driver.step();
    PackageTableViewCell* second = page(1);
    ASSERT_NE(second, nullptr);
    // Hidden beforehand, so a visible popup after the click could come only from the click.
    second->popup()->setVisible(false);
    engine::post(kPropOnClick, PropClick{second->icon(5)});
    EXPECT_FALSE(second->popup()->isVisible()) << "a slot past the page's props keeps no stack to show";
}

TEST_F(PackageLayerTest, AReplyThatEmptiesTheLastPageTurnsBackToTheNewLastPage) {
    fill(21);
    enter();
    table().moveToPage(2, table().viewSize(), 0);
    driver.step();
    EXPECT_EQ(table().getPageIndex(), 2);
    // With 20 stacks left page 2 has nothing to show, so the table must go back to page 1, whose
    // offset is 0.
    fill(20);
    engine::post(SCmd260::kNotification, SCmd260{});
    driver.step();
    EXPECT_EQ(table().getPageIndex(), 1);
    EXPECT_FLOAT_EQ(table().contentOffset().x, 0);
    ASSERT_NE(page(0), nullptr);
    EXPECT_EQ(page(0)->props().size(), 20u);
}

TEST_F(PackageLayerTest, AReplyKeepsThePageItShows) {
    // 45 and 44 stacks both fill three pages, so page 2 exists before and after the reply and
    // neither index nor offset may move.
    fill(45);
    enter();
    table().moveToPage(2, table().viewSize(), 0);
    driver.step();
    const float offset = table().contentOffset().x;
    fill(44);
    engine::post(SCmd260::kNotification, SCmd260{});
    driver.step();
    EXPECT_EQ(table().getPageIndex(), 2);
    EXPECT_FLOAT_EQ(table().contentOffset().x, offset);
}

TEST_F(PackageLayerTest, ThePageNumberIsThePagesTheStacksFill) {
    struct Case {
        int stacks;
        uint32_t count;
        int pages;
    };
    for (const Case& c : {Case{5, 0, 0}, Case{20, 1, 1}, Case{21, 1, 2}}) {
        // The bag is null in the first round; later rounds remove the previous layer so that a
        // single one is in the scene.
        if (bag) bag->removeFromParent();
        fill(c.stacks, c.count);
        enter();
        EXPECT_EQ(table().getPageNum(), c.pages) << c.stacks << " stacks of " << c.count;
    }
}

TEST_F(PackageLayerTest, AReplyAsksTheDotsForThePageOnShowAsATapWould) {
    struct Case {
        int before;
        int after;
        int page;
        int asked;
    };
    // 45 to 44 stays on page 2, 10 to 12 stays on the single page, and 21 to 20 loses page 2, so
    // the dots are asked for page 1.
    for (const Case& c : {Case{45, 44, 2, 2}, Case{10, 12, 1, 1}, Case{21, 20, 2, 1}}) {
        if (bag) bag->removeFromParent();
        fill(c.before);
        enter();
        table().moveToPage(static_cast<uint16_t>(c.page), table().viewSize(), 0);
        driver.step();
        std::vector<int> asked;
        // Registered after the move to the page, so only requests caused by the reply are
        // recorded. It is declared after the vector its callback writes to, and so is destroyed
        // before it at the end of each round.
        engine::Observers heard;
        heard.add(std::string(PackageTableViewDelegate::kName) + kClickSuffix, [&asked](int p) { asked.push_back(p); });
        fill(c.after);
        engine::post(SCmd260::kNotification, SCmd260{});
        driver.step();
        // Comparing the whole vector also fails when the dots are asked twice.
        EXPECT_EQ(asked, std::vector<int>{c.asked}) << c.before << " to " << c.after;
        EXPECT_EQ(table().getPageIndex(), c.asked);
    }
}

}  // namespace

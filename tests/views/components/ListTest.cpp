/*
 * Checks the shared list in its paged and plain forms by dragging, tapping and stepping a driven
 * game. The paged fixture lays three pages in an area and listens to the notifications the list
 * posts under its name, so a test sees both where the list stands and what it told. Finger paths
 * are sent either as whole drags or as single touches, the latter when the order of two fingers
 * matters. Further tests cover the page dots, row sizes and fill order, reloading, the tracker
 * that tells taps from drags, and the stepping of a tab strip.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"

namespace {

constexpr char kName[] = "TABLEVIEWEXT_CHAPTER_EVENT";

/// Three chapters, one a page, as the chapter map shows them, and what the list tells.
struct PagedListTest : testing::Test {
    PagedListTest() {
        BaseScene& scene = driver.newScene();
        area = engine::make<engine::Node>();
        area->setContentSize({320, 300});
        scene.addChild(area);
        // The count is read through the fixture, so a test changes the number of pages by setting
        // the field and reloading.
        list = makeList(*area, {.count = [this] { return pages; },
                                .fill =
                                    [](engine::TableViewCell& cell, int row) {
                                        // A cell may come back for another row, so its old label
                                        // has to go or two chapters would lie on top of each
                                        // other.
                                        cell.removeAllChildren();
                                        auto label =
                                            engine::Label::create("第" + std::to_string(row + 1) + "章", "", 16);
                                        label->setPosition(160, 150);
                                        cell.addChild(label);
                                    },
                                .paged = true,
                                .name = kName});
        heard.add(kName, [this](int page) { turned.push_back(page); });
        // The list's name is also the name of its page notification; the delay and the start of a
        // touch come under the same name with a suffix. The types differ too: an int page, a float
        // delay and no argument at all.
        heard.add(std::string(kName) + kAdjustAnimDelaySuffix, [this](float seconds) { delays.push_back(seconds); });
        heard.add(std::string(kName) + kTouchBeganSuffix, [this] { ++dragsBegun; });
        driver.step();
        // Forgets any page told while the list was set up, so the tests see only what their own
        // touches caused.
        turned.clear();
    }

    void dragBy(float dx) {
        // The path is centred on the area: minus 200 runs from x 260 to 60. The second of waiting
        // lets the snap finish before offsets are read.
        driver.drag({160 - dx / 2, 150}, {160 + dx / 2, 150});
        driver.wait(1);
    }
    bool showsChapter(int chapter) const {
        const engine::Node* label = driver.findText("第" + std::to_string(chapter) + "章");
        return label && !label->isClippedAt(label->convertToWorldSpace({0, 0}));
    }

    // Declared first and so destroyed last: the area, the list and the observers go while the
    // driver still exists.
    test::Driver driver;
    engine::Ref<engine::Node> area;
    engine::Ref<CallbackList> list;
    int pages = 3;
    engine::Observers heard;
    std::vector<int> turned;
    std::vector<float> delays;
    int dragsBegun = 0;
};

TEST_F(PagedListTest, LongDragsTurnAPageAndWrapAtBothEnds) {
    dragBy(-200);
    EXPECT_EQ(list->getPageIndex(), 2);
    // Pages count from 1 and page n rests at minus (n - 1) times 320, so page 2 is at -320 and
    // page 3 at -640.
    EXPECT_FLOAT_EQ(list->contentOffset().x, -320);
    dragBy(-200);
    dragBy(-200);
    EXPECT_EQ(turned, (std::vector<int>{2, 3, 1})) << "from the last page to the first";
    EXPECT_FLOAT_EQ(list->contentOffset().x, 0);
    dragBy(200);
    EXPECT_EQ(list->getPageIndex(), 3) << "from the first page to the last";
    EXPECT_FLOAT_EQ(list->contentOffset().x, -640);
    EXPECT_EQ(dragsBegun, 4) << "once a drag";
    EXPECT_EQ(delays.size(), 4u);
}

TEST_F(PagedListTest, AShortDragBringsThePageBack) {
    // Eighty points, a quarter of the page's width, is still too short in either direction. The
    // page springs back without a page being told, yet the delay is still told once.
    for (float dx : {-60.f, -80.f, 80.f}) {
        delays.clear();
        dragBy(dx);
        EXPECT_EQ(list->getPageIndex(), 1) << dx;
        EXPECT_FLOAT_EQ(list->contentOffset().x, 0) << dx;
        EXPECT_TRUE(turned.empty()) << dx;
        EXPECT_EQ(delays.size(), 1u) << dx;
    }
}

// The numbers after the finger's id are 0 for down, 1 for moved and 2 for lifted. Finger 1 moves
// 100 points left, enough to turn a page, but while it is still down the lifting of finger 2 tells
// only a delay of 0.
TEST_F(PagedListTest, ReleasingWithTwoFingersDoesNotSnap) {
    driver.app().touch(1, 0, {200, 150});
    driver.app().touch(2, 0, {100, 150});
    driver.app().touch(1, 1, {100, 150});
    driver.app().touch(2, 2, {100, 150});
    EXPECT_EQ(delays, std::vector<float>{0});
    driver.app().touch(1, 2, {100, 150});
    driver.step();
    EXPECT_EQ(turned, std::vector<int>{2}) << "the last finger snaps";
}

// The finger goes down at x 300 and no move follows. If the end of the drag were read as a
// leftover 0, that would look like 300 points to the left and turn a page.
TEST_F(PagedListTest, AFingerTakenAwayBeforeItMovedTurnsNoPage) {
    driver.app().touch(1, 0, {300, 150});
    engine::touchDispatcher().cancelAll();
    driver.wait(1);
    EXPECT_TRUE(turned.empty());
    EXPECT_EQ(list->getPageIndex(), 1);
    EXPECT_FLOAT_EQ(list->contentOffset().x, 0);
}

TEST_F(PagedListTest, AFingerLiftedFromAHiddenListTurnsNoPageAndTellsNothing) {
    driver.app().touch(1, 0, {260, 150});
    driver.app().touch(1, 1, {60, 150});
    // Hidden in the middle of a drag of 200 points, which would otherwise turn a page. The lift
    // must still be noted, or the list would count one finger too many and the next drag would not
    // snap.
    list->setVisible(false);
    driver.app().touch(1, 2, {60, 150});
    driver.wait(1);
    EXPECT_TRUE(turned.empty());
    EXPECT_TRUE(delays.empty());
    EXPECT_EQ(list->getPageIndex(), 1);

    list->setVisible(true);
    dragBy(-200);
    EXPECT_EQ(turned, std::vector<int>{2}) << "the lifted finger is not left held";
}

TEST_F(PagedListTest, ADragThatLastMovedOnTheWindowsLeftEdgeStillSnaps) {
    driver.app().touch(1, 0, {200, 150});
    // Zero is a real position here, so it cannot double as a sign that no move was seen; the drag
    // is 200 points long.
    driver.app().touch(1, 1, {0, 150});
    driver.app().touch(1, 2, {0, 150});
    driver.wait(1);
    EXPECT_EQ(turned, std::vector<int>{2});
    EXPECT_FLOAT_EQ(list->contentOffset().x, -320);
}

TEST_F(PagedListTest, AFingerThatTheListDoesNotTakeLeavesTheDragAlone) {
    driver.app().touch(1, 0, {60, 150});
    driver.app().touch(1, 1, {260, 150});
    // The second finger lands outside the list's 300 points of height. The first goes from 60 to
    // 262, 202 points to the right, which wraps from page 1 to 3. Measured from the second
    // finger's 240 it would be 22 points and turn nothing.
    driver.app().touch(2, 0, {240, 400});  // above the list
    driver.app().touch(1, 1, {262, 150});
    driver.app().touch(1, 2, {262, 150});
    driver.app().touch(2, 2, {240, 400});
    driver.wait(1);
    EXPECT_EQ(turned, std::vector<int>{3}) << "measured from where the dragging finger began";
    EXPECT_EQ(dragsBegun, 1);
}

TEST_F(PagedListTest, AListInsideAMovedPanelSnapsToo) {
    area->setPosition(0, 150);
    // The area now spans y from 150 to 450. A touch at 380 is inside it, but would be outside if
    // the list took world points for its own.
    driver.drag({260, 380}, {60, 380});
    driver.wait(1);
    EXPECT_EQ(turned, std::vector<int>{2});
}

TEST_F(PagedListTest, AListToldItHasNoPagesNeverTurnsToPageNought) {
    // Going back from page 1 wraps to the last page, which would be 0 when there are no pages; the
    // list has to stay on 1 instead.
    list->setPageNum(0);
    dragBy(200);
    EXPECT_EQ(list->getPageIndex(), 1);
    EXPECT_TRUE(std::find(turned.begin(), turned.end(), 0) == turned.end());
}

TEST_F(PagedListTest, AListWithoutPagingNeverSnaps) {
    // For this list the flag works as the paging switch: the same drag of 200 points that turns a
    // page elsewhere now tells nothing.
    list->setUnscheduleAllSelectorsFlag(false);
    driver.drag({260, 150}, {60, 150});
    EXPECT_TRUE(turned.empty());
    EXPECT_TRUE(delays.empty());
}

TEST_F(PagedListTest, TheDotsFollowThePageAndAskForOne) {
    TableViewBar* bar = list->bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pageCount(), 3);
    engine::Node* highlight = bar->childByTag(TableViewBar::kHighlightTag);
    engine::Node* dots = bar->childByTag(TableViewBar::kMenuTag);
    // Each dot carries its page number as its tag, counted from 1, and the highlight is moved to
    // that dot's position.
    EXPECT_EQ(highlight->position(), dots->childByTag(1)->position());
    bar->select(3);
    EXPECT_EQ(list->getPageIndex(), 3);
    EXPECT_EQ(highlight->position(), dots->childByTag(3)->position());
    bar->select(dots->childByTag(2));
    EXPECT_EQ(list->getPageIndex(), 2) << "a dot asks for the page of its tag";
    EXPECT_EQ(highlight->position(), dots->childByTag(2)->position());
    list->moveToPage(3, {320, 300}, 0);
    // There is no dot for page 7. The highlight is put away by moving it down to -100, not by
    // making it invisible.
    bar->onChangedOver(7);
    EXPECT_FLOAT_EQ(highlight->position().y, -100) << "a page without a dot hides the highlight";

    list->moveToPage(3, {320, 300}, 0);
    EXPECT_EQ(turned.back(), 3) << "moving to the current page still tells it";

    pages = 1;
    // Reloading with one page drops the bar, so the pointer taken at the top of this test must not
    // be used from here on.
    list->reload();
    EXPECT_EQ(list->bar(), nullptr) << "one page shows no dots";
    auto single = TableViewBar::create(kName, 10, 1);
    // A single dot stands in the middle. Spreading dots evenly divides the width by their number
    // less one, which would be zero here.
    EXPECT_FLOAT_EQ(single->childByTag(TableViewBar::kMenuTag)->childByTag(1)->position().x, 0);
}

TEST(PageBarTest, ARebuildKeepsTheWidthItWasMadeWithAndLightsEvenNoDot) {
    test::Driver driver;
    auto bar = TableViewBar::create(kName, 40, 5);
    // The 100 is not taken over: the bar keeps its 40. With no pages there is no dot to follow, so
    // the highlight rests at the origin and stays visible.
    bar->reload(100, 0);
    EXPECT_EQ(bar->width(), 40);
    EXPECT_EQ(bar->pageCount(), 0);
    EXPECT_TRUE(bar->childByTag(TableViewBar::kMenuTag)->children().empty());
    const engine::Node* highlight = bar->childByTag(TableViewBar::kHighlightTag);
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_EQ(highlight->position(), (engine::Vec2{0, 0}));
}

TEST_F(PagedListTest, ARefillWithAsManyPagesKeepsItsDotsAndAnotherCountMakesThemAgain) {
    list->moveToPage(2, {320, 300}, 0);
    // A counted reference, not a plain pointer: it keeps the old bar alive once the list lets go
    // of it. Its parent can then be read, and a new bar cannot come to lie at the same address and
    // pass for the old one.
    const engine::Ref<TableViewBar> before = list->bar();
    ASSERT_NE(before, nullptr);
    list->reload();
    EXPECT_EQ(list->bar(), before.get()) << "the same three pages";
    const engine::Node* dots = before->childByTag(TableViewBar::kMenuTag);
    EXPECT_EQ(dots->children().size(), 3u);
    EXPECT_EQ(before->childByTag(TableViewBar::kHighlightTag)->position(), dots->childByTag(2)->position());

    pages = 4;
    list->reload();
    ASSERT_NE(list->bar(), nullptr);
    EXPECT_NE(list->bar(), before.get());
    EXPECT_EQ(list->bar()->pageCount(), 4);
    EXPECT_EQ(before->parent(), nullptr) << "the old dots are gone from the area";
    EXPECT_EQ(list->bar()->childByTag(TableViewBar::kHighlightTag)->position(),
              list->bar()->childByTag(TableViewBar::kMenuTag)->childByTag(2)->position())
        << "the page shown stays lit";
}

TEST_F(PagedListTest, EveryPageHasItsDotEvenWhereTheBarIsWiderThanTheArea) {
    pages = 50;  // ten points a page: 500 points of dots across 320
    list->reload();
    TableViewBar* bar = list->bar();
    ASSERT_NE(bar, nullptr);
    const engine::Node* dots = bar->childByTag(TableViewBar::kMenuTag);
    ASSERT_EQ(dots->children().size(), 50u);
    for (int page = 1; page <= 50; ++page) {
        const engine::Node* dot = dots->childByTag(page);
        ASSERT_NE(dot, nullptr) << page;
        // The 500 points of dots run from -250 to 250 with 49 gaps between them, about 10.2 each:
        // page 1 is at -250, page 2 near -239.8 and page 50 at 250.
        EXPECT_FLOAT_EQ(dot->position().x, static_cast<float>(-250 + (page - 1) * (500.0 / 49))) << page;
        EXPECT_FLOAT_EQ(dot->position().y, 0) << page;
    }
    list->moveToPage(1, {320, 300}, 0);
    EXPECT_EQ(bar->childByTag(TableViewBar::kHighlightTag)->position(), dots->childByTag(1)->position())
        << "the first page's dot, beside the area, is lit all the same";
    bar->select(50);
    EXPECT_EQ(list->getPageIndex(), 50);
    EXPECT_EQ(bar->childByTag(TableViewBar::kHighlightTag)->position(), dots->childByTag(50)->position());
}

TEST_F(PagedListTest, TheDotsInSightAreDrawnWhereverTheBarStands) {
    pages = 50;  // dots from -90 to 410 across a window 320 wide
    list->reload();
    TableViewBar* bar = list->bar();
    ASSERT_NE(bar, nullptr);
    const engine::Node* dots = bar->childByTag(TableViewBar::kMenuTag);
    // Takes a point 4 points in from the dot's own corner, so that the colour is read on its
    // picture and not at the edge.
    const auto dotAt = [&](int page) { return dots->childByTag(page)->convertToWorldSpace({4, 4}); };
    const auto drawn = [&](const std::vector<int>& pagesToSee) {
        // Two pictures are taken, without and with the bar, and compared at each dot. A difference
        // shows that the dot was really drawn, whatever colour lies behind it.
        bar->setVisible(false);
        const engine::Picture without = driver.picture();
        bar->setVisible(true);
        const engine::Picture with = driver.picture();
        for (const int page : pagesToSee) {
            const engine::Vec2 at = dotAt(page);
            const engine::Color a = without.atWorld(at), b = with.atWorld(at);
            EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b) << "page " << page << " at " << at.x;
        }
    };
    // Page 11 stands near x 12, page 25 near 155 and page 39 near 298, all inside the window.
    drawn({11, 25, 39});  // beside both edges of the window, and in the middle
    area->setPosition(-150, 0);
    // Everything has moved 150 to the left: page 48 was near x 390, outside the window, and is now
    // near 240. A choice of drawable dots made once and kept would miss it.
    drawn({26, 39, 48});  // the bar moved with its area: dots once beyond the right edge come into sight
}

TEST(ListTest, AViewMadeWithAContainerLaysItsCellsInIt) {
    auto rows =
        engine::make<CallbackList>(engine::Size{100, 100}, ListSpec{.count = [] { return 2; }, .cellSize = {100, 50}});
    auto container = engine::make<engine::Node>();
    auto view = TableViewExt::create(rows.get(), {100, 120}, container);
    EXPECT_EQ(view->container(), container.get());
    // Both rows are laid out as soon as the view is created, with no frame stepped. The cell size
    // asked for below is the view's 100 by 120, not the 100 by 50 of the row source.
    EXPECT_EQ(container->children().size(), 2u);
    EXPECT_EQ(view->getCellSize(), (engine::Size{100, 120}));
}

TEST(ListTest, APlainListShowsItsRowsAndHearsTaps) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    auto area = engine::make<engine::Node>();
    area->setContentSize({265, 290});
    area->setPosition(20, 40);
    scene.addChild(area);
    std::vector<int> tapped;
    // The returned list is not kept, so the area has to hold it. At 55 points a row, 290 points
    // show six or seven rows, which leaves row 30 without a cell.
    makeList(*area, {.count = [] { return 40; },
                     .cellSize = {265, 55},
                     .fill =
                         [](engine::TableViewCell& cell, int row) {
                             cell.removeAllChildren();
                             auto label = engine::Label::create("好友" + std::to_string(row), "", 12);
                             label->setPosition(60, 27);
                             cell.addChild(label);
                         },
                     .tapped = [&](int row) { tapped.push_back(row); }});
    driver.step();
    EXPECT_TRUE(driver.shows("好友0"));
    EXPECT_FALSE(driver.shows("好友30")) << "only the rows in view exist";
    ASSERT_TRUE(driver.tap("好友1"));
    EXPECT_EQ(tapped, std::vector<int>{1});
}

TEST(ListTest, RowsFillFromTheBottomUnlessTopDownIsAskedForAndEachRowMayHaveItsSize) {
    using Order = engine::TableView::FillOrder;
    for (const Order order : {Order::BottomUp, Order::TopDown}) {
        SCOPED_TRACE(order == Order::BottomUp ? "bottom-up" : "top-down");
        test::Driver driver;
        BaseScene& scene = driver.newScene();
        auto area = engine::make<engine::Node>();
        area->setContentSize({320, 200});
        scene.addChild(area);
        ListSpec spec{.count = [] { return 3; },
                      .cellSize = {320, 60},
                      .fill =
                          [](engine::TableViewCell& cell, int row) {
                              cell.removeAllChildren();
                              auto label = engine::Label::create("行" + std::to_string(row), "", 12);
                              label->setPosition(cell.contentSize().width / 2, cell.contentSize().height / 2);
                              cell.addChild(label);
                          },
                      .rowSize =
                          [](int row) {
                              return engine::Size{320, row == 0 ? 110.f : 60.f};
                          },
                      .touchPriority = -131};
        // Bottom-up is left unset on purpose, so that the loop's first round checks the default.
        if (order == Order::TopDown) spec.order = kTopDown;
        auto list = makeList(*area, std::move(spec));
        driver.step();
        EXPECT_EQ(list->fillOrder(), order);
        EXPECT_EQ(list->touchPriority(), -131);
        // 110 + 60 + 60 = 230 in a window of 200: the first reload shows row 0 either way.
        const engine::Rect first = list->cellRect(0), second = list->cellRect(1);
        EXPECT_EQ(first.size.height, 110);
        EXPECT_EQ(second.size.height, 60);
        ASSERT_TRUE(list->cellAtIndex(0));
        EXPECT_EQ(list->cellAtIndex(0)->contentSize().height, 110);
        if (order == Order::BottomUp) {
            EXPECT_EQ(first.origin.y, 0);
            EXPECT_EQ(second.origin.y, 110);
        } else {
            // From the top down, row 0 takes the uppermost 110 of the 230 points and starts at
            // 120. Row 1 ends there and starts at 60.
            EXPECT_EQ(first.origin.y, 230 - 110);
            EXPECT_EQ(second.origin.y, 230 - 170);
        }
        EXPECT_TRUE(driver.shows("行0"));
    }
}

TEST(ListTest, AReloadKeepsTheOffsetThePlayerScrolledTo) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    auto area = engine::make<engine::Node>();
    area->setContentSize({265, 290});
    scene.addChild(area);
    int rows = 40, fills = 0;
    auto list = makeList(*area, {.count = [&] { return rows; },
                                 .cellSize = {265, 55},
                                 .fill = [&](engine::TableViewCell&, int) { ++fills; },
                                 .order = kTopDown});
    driver.step();
    EXPECT_EQ(list->contentOffset(), list->minContainerOffset()) << "the first reload shows the top row";
    const engine::Vec2 scrolled = list->offsetShowing(12);
    list->setContentOffset(scrolled);
    // Clears the count of the earlier fills, so that only the reload can raise it.
    fills = 0;
    list->reload();
    EXPECT_EQ(list->contentOffset(), scrolled);
    EXPECT_TRUE(list->cellAtIndex(12));
    EXPECT_GT(fills, 0) << "the rows in view were asked for again";

    rows = 3;  // too few to scroll: the offset comes within the new ends
    list->reload();
    // The limits are asked for after the reload, when three rows of 55 make 165 points in a view
    // of 290; the old offset is fitted to those new ends.
    EXPECT_EQ(list->contentOffset(), list->clamped(scrolled));
    EXPECT_TRUE(list->cellAtIndex(0));
}

TEST(TrackerTest, ATapAfterAShortDragFiresAndAfterALongerOneIsIgnoredOnce) {
    struct Case {
        float longest;
        bool fires;
    };
    // With 320 passed in, a longest drag of 29 fires, 30 and 140 are ignored, and 160, half of
    // that number, fires again. So the ignored stretch has an upper end as well as a lower one.
    for (const Case c : {Case{29, true}, Case{30, false}, Case{140, false}, Case{160, true}}) {
        dv::tvh() = {.start = {}, .current = {c.longest, 0}, .tracking = true, .longest = c.longest};
        EXPECT_EQ(dv::isTapNotDrag(320), c.fires) << c.longest;
        if (!c.fires) {
            EXPECT_FALSE(dv::tvh().tracking) << "the tracker is forgotten";
            // Asking has a side effect: a refusal clears the shared tracker, so the same question
            // then gets the other answer. Code that handles one tap should ask once and keep the
            // result.
            EXPECT_TRUE(dv::isTapNotDrag(320)) << "and the next tap fires";
        }
    }
}

}  // namespace

TEST(ListTest, AnArrowChoosesTheNextTabEvenWhenOneStepLeavesItOutOfView) {
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    auto area = engine::make<engine::Node>();
    area->setContentSize({engine::winSize().width, 56});
    scene.addChild(area);
    auto strip = makeList(
        *area,
        {.count = [] { return 20; }, .cellSize = {60, 56}, .fill = [](engine::TableViewCell&, int) {}, .across = true});
    driver.step();
    const float width = engine::winSize().width;
    struct Case {
        int current, step;
        float offset;  ///< tab `current` dragged far out of view, each way
    };
    // In a window 320 wide, an offset of -600 shows x from 600 to 920, while tab 3 spans 180 to
    // 240. At -800 the view starts at 800, and tab 11 ends at 720.
    for (const Case c : {Case{2, 1, -600}, Case{12, -1, -800}}) {
        SCOPED_TRACE(c.current);
        strip->setContentOffset({c.offset, 0});
        // Makes sure that the wanted tab has no cell before the step; otherwise the case would not
        // test what it is meant to.
        ASSERT_FALSE(strip->cellAtIndex(c.current + c.step));
        EXPECT_EQ(stepTab(*strip, c.current, c.step, 20), c.current + c.step);
        // One step is 0.1875 of the width, 60 points at 320, or one tab. The offsets become -660
        // and -740, so the chosen tab is still out of view and must be picked without its cell.
        EXPECT_FLOAT_EQ(strip->contentOffset().x, c.offset - c.step * 0.1875f * width) << "one step of the strip";
    }
}

/*
 * Opens the announcement popup over a node that counts touches, in a headless app stepped by hand.
 * Each test hands its news to a helper, which stores it in the shared player, creates the popup
 * and runs a frame. The tests then read the finished cards and the table: their heights, places
 * and colours, which cell holds which card, and where touches end up. Since the player and the
 * screen registry are shared objects, the news must be stored before the popup is made, and the
 * registry is cleared after each test.
 */
#include <set>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "devserver/state/World.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/view/App.h"
#include "tests/support/Support.h"
#include "views/common/CommonWidgets.h"
#include "views/common/RichLabel.h"
#include "views/common/announcement/AnnouncementLayer.h"
#include "views/components/ScreenRegistry.h"

namespace {

/// Claims every touch that reaches it.
class Below : public engine::TouchNode {
public:
    // Counts the touch and then claims it; the comma makes the result true whatever the count is.
    bool onTouchBegan(const engine::Touch&) override { return ++heard, true; }
    int heard = 0;
};

class Announcements : public testing::Test {
protected:
    Announcements() {
        engine::fileUtils().setResourceRoot(test::packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphonehd"});
        mApp = std::make_unique<engine::Headless>();
        registerCommonWidgets(screens());
        scene = engine::make<engine::Scene>();
        below = scene->addChild(engine::make<Below>().get());
        // Without this the node would hear nothing, and the check that the popup swallows touches
        // would pass for the wrong reason.
        below->setTouchEnabled(true);
        engine::director().replaceScene(scene);
        mApp->step();
    }
    ~Announcements() override {
        screens().clear();
        // Ends the app while the scene is still referenced. Left to the member order, the scene's
        // reference would go first, as it is declared after the app.
        mApp.reset();
    }

    engine::Ref<AnnouncementLayer> open(std::vector<announcement> news) {
        // The rows go in first because the popup is handed only the scene; its news comes from the
        // shared player. An empty list is allowed and replaces whatever an earlier call stored.
        Player::sharedPlayer()->getAnnouncementRow() = std::move(news);
        auto popup = AnnouncementLayer::createSelf(scene, true);
        mApp->step();
        return popup;
    }

    std::unique_ptr<engine::Headless> mApp;
    engine::Ref<engine::Scene> scene;
    // Not owned here: the scene holds the node as its child, so the pointer is good only while the
    // scene lives.
    Below* below = nullptr;
};

TEST_F(Announcements, ACardIsAsTallAsItsTitleAndBodyLines) {
    auto popup =
        open({{.title = "维护", .content = "一<br/>二<br/>三"}, {.title = "活动", .content = "only one line"}});
    ASSERT_TRUE(popup);
    const auto& cards = popup->list()->cards();
    ASSERT_EQ(cards.size(), 2u);
    // The heading is the card's last child, after the background and the body, so reordering the
    // children breaks this lookup.
    const auto* heading = dynamic_cast<engine::Label*>(cards[0]->children().back().get());
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->string(), "维护");
    // Two breaks make three lines of 14 points each, so the card is the heading's height plus 15
    // plus 42. Against the card with one line, the difference is two lines, 28.
    EXPECT_FLOAT_EQ(cards[0]->contentSize().height, heading->contentSize().height + 15 + 3 * 14);
    EXPECT_FLOAT_EQ(cards[0]->contentSize().height - cards[1]->contentSize().height, 2 * 14);
    EXPECT_EQ(popup->list()->tableView()->cellCount(), 2);
}

TEST_F(Announcements, TheListTakesItsFramesPositionAndSize) {
    auto popup = open({{.title = "维护", .content = "一<br/>二"}});
    engine::Node* frame = popup->infoNode();
    engine::TableView* table = popup->list()->tableView();
    ASSERT_TRUE(frame && table);
    // The layout's frame is the layer's own child with its corner as anchor, so the list lies over it.
    EXPECT_EQ(frame->parent(), popup.get());
    EXPECT_EQ(table->convertToWorldSpace({0, 0}), frame->convertToWorldSpace({0, 0}));
    EXPECT_EQ(table->viewSize(), frame->contentSize());
    // The first card starts at the frame's top.
    const engine::Node* card = popup->list()->cards()[0];
    const float cardTop = card->convertToWorldSpace({0, card->contentSize().height}).y;
    EXPECT_NEAR(cardTop, frame->convertToWorldSpace({0, frame->contentSize().height}).y, 0.01);

    // Whatever the frame's anchor or parent, the list takes the frame's position as it stands.
    auto centred = engine::make<engine::Node>();
    centred->setContentSize({100, 80});
    centred->setAnchor({0.5, 0.5});
    // With a centred anchor the frame's lower left corner is at (0, 20) in its holder, or (7, 29)
    // further out. The list still has to stand at (50, 60): the raw position is taken over without
    // any conversion.
    centred->setPosition(50, 60);
    auto holder = engine::make<engine::Node>();
    holder->setPosition(7, 9);
    holder->addChild(centred);
    popup->list()->initTableView(*centred);
    EXPECT_EQ(popup->list()->tableView()->position(), (engine::Vec2{50, 60}));
    EXPECT_EQ(popup->list()->tableView()->viewSize(), (engine::Size{100, 80}));
    // Building the table a second time must not add the same card again.
    EXPECT_EQ(popup->list()->tableView()->cellCount(), 1);
}

TEST_F(Announcements, TheStandInsNewsIsReadableOnItsCards) {
    // A colour that the label does not know is drawn black, which cannot be read on the dark card.
    auto popup = open(devserver::World().announcements().announcementRow);
    // The loops below would pass over an empty list without checking anything.
    ASSERT_FALSE(popup->list()->cards().empty());
    for (const auto& card : popup->list()->cards()) {
        for (const auto& child : card->children()) {
            auto* body = dynamic_cast<RichLabel*>(child.get());
            // Headings and backgrounds are skipped; only the pieces of a body take their colours
            // from the news text.
            if (!body) continue;
            for (const engine::Label* piece : body->pieces())
                EXPECT_NE(piece->color(), engine::kBlack) << piece->string();
        }
    }
}

TEST_F(Announcements, EachCardShowsInOneCellAtATime) {
    std::vector<announcement> news;
    for (int i = 0; i < 12; ++i) news.push_back({.title = "公告" + std::to_string(i), .content = "第一行<br/>第二行"});
    auto popup = open(news);
    engine::TableView* table = popup->list()->tableView();
    for (int step = 0; step < 4; ++step) {
        // Scrolls to rows 0, 3, 6 and 9 so that cells are handed out again. A card node has one
        // parent at most, so the set catches a card that turns up in a second cell in view.
        table->setContentOffset(table->offsetShowing(step * 3));
        mApp->step();
        std::set<engine::Node*> shown;
        for (const auto& cell : table->cellsInView()) {
            ASSERT_EQ(cell->children().size(), 1u);
            EXPECT_TRUE(shown.insert(cell->children().front().get()).second);
        }
    }
}

TEST_F(Announcements, AnEmptyPopupSwallowsTouchesAndClosesWithItsButton) {
    auto popup = open({});
    EXPECT_EQ(popup->list()->tableView()->cellCount(), 0);
    mApp->tap({20, 20});
    EXPECT_EQ(below->heard, 0);

    engine::Node* close = popup->enterButton()->children().front();
    mApp->tap(close->convertToWorldSpace({close->contentSize().width / 2, close->contentSize().height / 2}));
    // The helper's reference keeps the popup alive after closing, so its missing parent can still
    // be read.
    EXPECT_EQ(popup->parent(), nullptr);
    // The same point as before now reaches the node below, which proves that the popup had been
    // holding the touch back.
    mApp->tap({20, 20});
    EXPECT_EQ(below->heard, 1);
}

TEST_F(Announcements, ACardFramesItsBodyAcrossTheWidthOfTheList) {
    // Twenty-five characters fit on one line of a body 280 wide.
    std::string line;
    for (int i = 0; i < 25; ++i) line += "字";
    auto popup = open({{.title = "维护", .content = line}});
    const engine::Node* card = popup->list()->cards().at(0);
    ASSERT_EQ(card->children().size(), 3u);
    const auto* background = dynamic_cast<const engine::Scale9Sprite*>(card->children()[0].get());
    const auto* body = dynamic_cast<const RichLabel*>(card->children()[1].get());
    ASSERT_TRUE(background && body);
    // The background is 5 points wider than the body on either side: it runs from 15 to 305, and
    // the body, 280 wide, from 20 to 300.
    EXPECT_EQ(background->contentSize(), (engine::Size{290, card->contentSize().height}));
    EXPECT_EQ(background->position(), (engine::Vec2{15, 0}));
    EXPECT_EQ(body->linesUsed(), 1);
    EXPECT_EQ(body->position(), (engine::Vec2{20, body->getRealHeight() + 5}));
}

TEST_F(Announcements, TheListFillsUpwardFromTheFirstCard) {
    auto popup = open({{.title = "一", .content = "a"}, {.title = "二", .content = "b"}});
    engine::TableView* table = popup->list()->tableView();
    EXPECT_EQ(table->fillOrder(), engine::TableView::FillOrder::BottomUp);
    const auto& cards = popup->list()->cards();
    // Row 0 lies at the bottom, so later news stands higher. World positions are compared because
    // each card sits in a cell of its own.
    EXPECT_GT(cards[1]->convertToWorldSpace({0, 0}).y, cards[0]->convertToWorldSpace({0, 0}).y)
        << "the second card rests above the first";
}

TEST_F(Announcements, LeavingTheStageRestsItsControlsAtTen) {
    auto popup = open({{.title = "一", .content = "a"}});
    engine::TableView* table = popup->list()->tableView();
    EXPECT_EQ(table->touchPriority(), AnnouncementLayer::kTouchPriority);
    EXPECT_EQ(popup->enterButton()->touchPriority(), AnnouncementLayer::kButtonPriority);
    // Only the stage is left: the reference still holds the popup, so its table and button can be
    // asked for the priorities set on the way out.
    popup->removeFromParent(false);
    EXPECT_EQ(table->touchPriority(), 10);
    EXPECT_EQ(popup->enterButton()->touchPriority(), 10);
}

}  // namespace

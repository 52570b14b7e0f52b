/*
 * Touches and draws the controls on a headless stage and checks what their handlers heard, how
 * they look in a picture and which of several listeners got a touch. Handlers append to a list, so
 * the order of events is checked along with their number. Touches go through the app's dispatch,
 * where a lower priority is asked first and a listener that takes a touch keeps it from the later
 * ones. The last test puts the controls on one screen and reads single points of one picture.
 */
#include <gtest/gtest.h>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/controls/Slider.h"
#include "engine/editbox/EditBox.h"
#include "engine/lists/TableView.h"
#include "engine/scene/Director.h"
#include "tests/engine/Widgets.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;

// Single touches are sent by `press`, `slide` and `lift` where a test has to look between them;
// otherwise the app's own tap and drag do.
class ControlsTest : public Drawing {
protected:
    /// A menu at (100, 100) with one item of 60 x 40 around that point, whose handler notes "chosen".
    Ref<MenuItemSprite> addMenu(Node& parent) {
        // The item stands at the menu's own position and reaches from x 70 to 130 and from y 80 to
        // 120; the points touched below lie clearly inside or outside of that.
        auto menu = parent.addChild(Menu::create());
        menu->setPosition(100, 100);
        auto item = menu->addChild(MenuItemSprite::create(solid(60, 40, kRed), solid(60, 40, kGreen)));
        item->setHandler([this](Node*) { mHeard.push_back("chosen"); });
        return item;
    }

    // These three send one and the same finger, 1, so a slide or lift belongs to the press before
    // it.
    void press(Vec2 at) { mApp->touch(1, 0, at); }
    void slide(Vec2 to) { mApp->touch(1, 1, to); }
    void lift(Vec2 at) { mApp->touch(1, 2, at); }

    std::vector<std::string> mHeard;
};

TEST_F(ControlsTest, AMenuItemIsChosenByAPressLetGoOnIt) {
    auto item = addMenu(*mScene);
    mApp->tap({110, 105});
    EXPECT_EQ(mHeard, std::vector<std::string>{"chosen"});

    // While pressed it shows its pressed image; slid off and let go, it is not chosen.
    mHeard.clear();
    press({100, 100});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(near(picture().atWorld({100, 100}), kGreen));
    // Leaving the item takes its pressed look at once, but the menu goes on following the finger;
    // that is what lets it be slid back on and chosen below.
    slide({200, 200});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(near(picture().atWorld({100, 100}), kRed));
    lift({200, 200});
    EXPECT_TRUE(mHeard.empty());

    // Slid back on, it is chosen after all.
    press({100, 100});
    slide({300, 300});
    slide({105, 95});
    lift({105, 95});
    EXPECT_EQ(mHeard, std::vector<std::string>{"chosen"});
}

TEST_F(ControlsTest, ADisabledItemIsGreyAndTakesNoTouchAndAHandlerCanReplaceItself) {
    auto item = addMenu(*mScene);
    std::vector<std::string> heard;
    // Priority 2 comes after the menu, so the backdrop hears a touch only when the menu leaves it
    // alone.
    mScene->addChild(make<Listener>("backdrop", 2, heard));

    // A disabled item does not swallow the touch: it goes on to what lies behind.
    item->setEnabled(false);
    auto* normal = dynamic_cast<Sprite*>(item->normalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->isGrey());
    mApp->tap({100, 100});
    EXPECT_TRUE(mHeard.empty());
    EXPECT_EQ(heard, std::vector<std::string>{"backdrop"});

    item->setEnabled(true);
    EXPECT_FALSE(normal->isGrey());
    // The handler replaces itself while it is running, so the item must keep the old one alive
    // until it returns. The first tap still ends in the old handler and the second reaches the new
    // one.
    item->setHandler([&](Node* sender) {
        EXPECT_EQ(sender, item.get());
        mHeard.push_back("first");
        item->setHandler([&](Node*) { mHeard.push_back("second"); });
    });
    mApp->tap({100, 100});
    mApp->tap({100, 100});
    EXPECT_EQ(mHeard, (std::vector<std::string>{"first", "second"}));

    // The images can be replaced too; the item takes the new normal image's size.
    item->setNormalImage(solid(20, 20, kBlue));
    EXPECT_EQ(item->contentSize(), (Size{20, 20}));
    EXPECT_TRUE(near(picture().atWorld({100, 100}), kBlue));
    // A replaced image still lies under what the item holds, such as its title.
    auto title = item->addChild(solid(6, 6, kGreen));
    // The middle of the 20 x 20 item, which is the world point (100, 100) that the picture is read
    // at.
    title->setPosition(10, 10);
    // The new image is added later than the title, so order of arrival alone would put it on top
    // and hide the title.
    item->setNormalImage(solid(20, 20, kRed));
    EXPECT_TRUE(near(picture().atWorld({100, 100}), kGreen));
}

// The growth is a scale on the label and must be back at exactly 1 after letting go, or repeated
// presses would change the size for good.
TEST_F(ControlsTest, ATextItemGrowsWhilePressedAndGreysWhenDisabled) {
    auto menu = mScene->addChild(Menu::create());
    menu->setPosition(160, 240);
    auto item =
        menu->addChild(MenuItemLabel::create("开始游戏", "Helvetica", 20, [&](Node*) { mHeard.push_back("go"); }));
    EXPECT_GT(item->contentSize().width, 60);
    press({160, 240});
    EXPECT_GT(item->label()->scaleX(), 1);
    lift({160, 240});
    EXPECT_EQ(item->label()->scaleX(), 1);
    EXPECT_EQ(mHeard, std::vector<std::string>{"go"});

    item->setEnabled(false);
    EXPECT_EQ(item->label()->color(), item->disabledColor());
}

/// One of each kind of control, each covering the middle of the window.
std::vector<std::pair<std::string, Ref<TouchNode>>> oneOfEach() {
    auto menu = Menu::create();
    menu->setPosition(160, 240);
    menu->addChild(MenuItemSprite::create(solid(100, 100, kRed)));
    auto button = ControlButton::create("确定", "Helvetica", 16);
    button->setPreferredSize({100, 100});
    button->setPosition(160, 240);
    auto list = ScrollView::create({100, 100});
    // A list is placed by its lower left corner, the other three by their middle: 110 to 210 and
    // 190 to 290 also has (160, 240) at its centre.
    list->setPosition(110, 190);
    auto box = EditBox::create({100, 100});
    box->setPosition(160, 240);
    return {{"menu", menu}, {"button", button}, {"list", list}, {"edit box", box}};
}

// Each kind must lie between the two listeners whatever the order of registration. With the popup
// on top it alone hears the tap; without it the control takes the tap and the backdrop hears
// nothing. Raising the control's number to 5 puts it behind the backdrop at 2, which then takes
// the tap.
TEST_F(ControlsTest, ControlsBeatABackdropAndLoseToAPopupUnlessTheirPriorityIsSet) {
    for (auto& [kind, control] : oneOfEach()) {
        SCOPED_TRACE(kind);
        std::vector<std::string> heard;
        // Registered first, a popup at -128 still comes before; registered last, a backdrop at 2 still comes after.
        auto popup = mScene->addChild(make<Listener>("popup", -128, heard));
        mScene->addChild(control);
        auto backdrop = mScene->addChild(make<Listener>("backdrop", 2, heard));
        EXPECT_GE(control->touchPriority(), -128);
        EXPECT_LE(control->touchPriority(), 1);

        mApp->tap({160, 240});
        EXPECT_EQ(heard, std::vector<std::string>{"popup"});
        popup->removeFromParent();
        heard.clear();
        mApp->tap({160, 240});
        EXPECT_TRUE(heard.empty()) << "the control let the backdrop hear it";

        control->setTouchPriority(5);
        heard.clear();
        mApp->tap({160, 240});
        EXPECT_EQ(heard, std::vector<std::string>{"backdrop"});

        control->removeFromParent();
        backdrop->removeFromParent();
        // A frame passes with the listeners of this round gone before the next kind comes on.
        mApp->step();
    }
}

// The control itself is still marked visible here; it is the parent that is hidden. A control
// therefore has to look at its ancestors too before it takes a touch, or an invisible screen would
// swallow taps meant for the one that shows.
TEST_F(ControlsTest, ControlsUnderAHiddenAncestorTakeNoTouchButAHiddenLayerDoes) {
    for (auto& [kind, control] : oneOfEach()) {
        SCOPED_TRACE(kind);
        std::vector<std::string> heard;
        auto backdrop = mScene->addChild(make<Listener>("backdrop", 2, heard));
        auto hidden = mScene->addChild(make<Node>());
        hidden->addChild(control);
        hidden->setVisible(false);
        mApp->tap({160, 240});
        EXPECT_EQ(heard, std::vector<std::string>{"backdrop"});

        // Shown again, the same control takes the tap, so it was the hiding that made the
        // difference.
        hidden->setVisible(true);
        heard.clear();
        mApp->tap({160, 240});
        EXPECT_TRUE(heard.empty());

        hidden->removeFromParent();
        backdrop->removeFromParent();
        mApp->step();
    }

    // A layer's own handler does not look at whether it shows.
    std::vector<std::string> heard;
    auto layer = mScene->addChild(make<Listener>("hidden layer", 0, heard));
    layer->setVisible(false);
    mApp->tap({160, 240});
    EXPECT_EQ(heard, std::vector<std::string>{"hidden layer"});
}

// The numbers heard are the values of the events: 0 is Down, 1 UpInside, 2 UpOutside and 3 Cancel.
// A press let go on the button gives 0 and 1, one let go elsewhere 0 and 2, and neither gives a
// Cancel.
TEST_F(ControlsTest, AButtonSendsDownUpInsideUpOutsideAndShowsEachStatesLook) {
    auto button = mScene->addChild(ControlButton::create("确定", "Helvetica", 16, solid(10, 10, kRed)));
    button->setBackgroundFor(ControlButton::Highlighted, solid(10, 10, kGreen));
    button->setTitleFor(ControlButton::Highlighted, "按下");
    button->setTitleFor(ControlButton::Disabled, "不可用");
    button->setPosition(160, 240);
    for (const auto event :
         {ControlEvent::Down, ControlEvent::UpInside, ControlEvent::UpOutside, ControlEvent::Cancel}) {
        button->addHandler(event,
                           [this, event](Node*) { mHeard.push_back(fmt::format("{}", static_cast<int>(event))); });
    }
    // No size was set, so the button takes its size from its title, with a margin around it.
    EXPECT_GT(button->contentSize().width, button->titleLabel()->contentSize().width);

    press({160, 240});
    EXPECT_EQ(button->state(), ControlButton::Highlighted);
    EXPECT_EQ(button->titleLabel()->string(), "按下");
    // Two points in from the corner the background shows without the title over it.
    EXPECT_TRUE(near(picture().atWorld(button->worldBox().origin + Vec2{2, 2}), kGreen));
    lift({160, 240});
    EXPECT_EQ(button->state(), ControlButton::Normal);
    EXPECT_EQ(button->titleLabel()->string(), "确定");
    EXPECT_TRUE(near(picture().atWorld(button->worldBox().origin + Vec2{2, 2}), kRed));

    press({160, 240});
    slide({10, 10});
    // The look goes back as soon as the finger leaves, before it is lifted.
    EXPECT_EQ(button->state(), ControlButton::Normal);
    lift({10, 10});
    EXPECT_EQ(mHeard, (std::vector<std::string>{"0", "1", "0", "2"}));

    button->setEnabled(false);
    EXPECT_EQ(button->titleLabel()->string(), "不可用");
    mHeard.clear();
    mApp->tap({160, 240});
    EXPECT_TRUE(mHeard.empty());
}

// The same press may become a tap on the button or a drag of the list. Once the list starts to
// move, the button must get a Cancel in place of UpInside, or scrolling would set off the button
// under the finger.
TEST_F(ControlsTest, APressOnAButtonInAListThatTurnsIntoADragIsCancelled) {
    auto list = mScene->addChild(ScrollView::create({200, 200}));
    list->setPosition(60, 140);
    list->setDirection(ScrollView::Direction::Vertical);
    list->setContainerSize({200, 600});
    // Puts the button in the middle: its y is 140 for the list, - 200 for the offset, + 300 in the
    // container = 240.
    list->setContentOffset({0, -200});
    auto button = list->container()->addChild(ControlButton::create("领取", "Helvetica", 16));
    button->setPreferredSize({100, 60});
    button->setPosition(100, 300);  // in the middle of the window
    for (const auto event : {ControlEvent::Down, ControlEvent::UpInside, ControlEvent::Cancel}) {
        button->addHandler(event,
                           [this, event](Node*) { mHeard.push_back(fmt::format("{}", static_cast<int>(event))); });
    }

    mApp->tap({160, 240});
    EXPECT_EQ(mHeard, (std::vector<std::string>{"0", "1"}));
    // A tap without movement must not shift the list.
    EXPECT_EQ(list->contentOffset(), (Vec2{0, -200}));

    // Given the same priority, the list last, the button is still asked before the list.
    button->setTouchPriority(-50);
    // Set after the button's, so that neither the priority nor the order of setting it favours the
    // button.
    list->setTouchPriority(-50);
    mHeard.clear();
    mApp->tap({160, 240});
    EXPECT_EQ(mHeard, (std::vector<std::string>{"0", "1"}));

    mHeard.clear();
    // The finger goes up by 60, and the content goes up with it, to an offset above -200.
    mApp->drag({160, 240}, {160, 300});
    EXPECT_EQ(mHeard, (std::vector<std::string>{"0", "3"}));
    EXPECT_GT(list->contentOffset().y, -200);
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsBounds) {
    auto slider =
        mScene->addChild(ControlSlider::create(solid(200, 10, kBlue), solid(200, 10, kGreen), solid(20, 20, kRed)));
    slider->setPosition(160, 240);  // the track runs from x 60 to 260
    slider->setBounds(0, 10);
    std::vector<float> values;
    slider->addHandler(ControlEvent::ValueChanged, [&](Node*) { values.push_back(slider->value()); });

    // Ends in the middle of the track: (160 - 60) / 200 of the range 0 to 10 is 5. The thumb's
    // position counts from the slider's own left edge and is therefore 100 and not 160.
    mApp->drag({60, 240}, {160, 240}, 2);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(values.back(), 5);
    EXPECT_EQ(slider->thumb()->position().x, 100);
    EXPECT_FLOAT_EQ(slider->progress()->percentage(), 50);
    // Right of the thumb the bare track shows, left of it the progress, and the thumb is drawn
    // over both.
    EXPECT_TRUE(near(picture().atWorld({220, 240}), kBlue));
    EXPECT_TRUE(near(picture().atWorld({100, 240}), kGreen));
    EXPECT_TRUE(near(picture().atWorld({160, 240}), kRed));

    // 319 lies past the end of the track at 260, and the value stops at the upper bound.
    mApp->drag({160, 240}, {319, 240});
    EXPECT_EQ(slider->value(), 10);
    // Narrower bounds pull the value in from 10 to 4, and this change is told to the handlers as
    // well.
    slider->setBounds(0, 4);
    EXPECT_EQ(slider->value(), 4);
    EXPECT_EQ(values.back(), 4);
}

// Setting the value from code is silent, so a handler that sets the stepper again does not call
// itself. A tap counts as an event only when it changes the value.
TEST_F(ControlsTest, AStepperStepsOnAPressAndItsSetterSendsNothing) {
    auto stepper = mScene->addChild(ControlStepper::create(solid(40, 40, kRed), solid(40, 40, kGreen)));
    stepper->setPosition(160, 240);  // minus from x 100 to 140, plus from 180 to 220
    stepper->setBounds(1, 3);
    int events = 0;
    stepper->addHandler(ControlEvent::ValueChanged, [&](Node*) { ++events; });

    stepper->setValue(2);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(stepper->valueLabel()->string(), "2");

    mApp->tap({200, 240});
    EXPECT_EQ(stepper->value(), 3);
    EXPECT_EQ(events, 1);
    // The grey button shows that there is nothing above 3, though a tap on it is still tried
    // below.
    EXPECT_TRUE(stepper->plus()->isGrey());
    mApp->tap({200, 240});  // at the top it stays, and tells nothing
    EXPECT_EQ(stepper->value(), 3);
    EXPECT_EQ(events, 1);

    // With wrapping on, plus at 3 goes to 1 and minus at 1 goes to 3. Both are changes, so the
    // count goes from 1 to 3.
    stepper->setWraps(true);
    mApp->tap({200, 240});
    EXPECT_EQ(stepper->value(), 1);
    mApp->tap({120, 240});
    EXPECT_EQ(stepper->value(), 3);
    EXPECT_EQ(events, 3);
}

/// Rows with a Chinese name each.
struct Names : TableViewDataSource {
    int numberOfCellsInTableView(TableView&) override { return 20; }
    Size tableCellSizeForIndex(TableView&, int) override { return {280, 30}; }
    // A row that scrolled out of sight is used again where there is one; background and label are
    // built only for a new cell. Whatever depends on the index must thus be set outside the `if`,
    // or a reused cell would keep the text of its former row.
    Ref<TableViewCell> tableCellAtIndex(TableView& table, int index) override {
        Ref<TableViewCell> cell = table.dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->addChild(make<LayerColor>(Color{70, 70, 110}, Size{276, 26}))->setPosition(2, 2);
            // Order 1 draws the name over the background, and tag 1 is how it is found again when
            // the cell is reused.
            auto* name = cell->addChild(Label::create("", "Helvetica", 14), 1, 1);
            name->setAnchor({0, 0.5});
            name->setPosition(10, 15);
        }
        cell->childByTag<Label>(1)->setString(fmt::format("第{}名 玩家{}", index + 1, index + 1));
        return cell;
    }
};

// The points read are chosen away from neighbours and text, so each shows one control's own
// colour.
TEST_F(ControlsTest, AScreenOfEveryControlDrawsEachWhereItStands) {
    auto menu = mScene->addChild(Menu::create());
    menu->setPosition(160, 440);
    menu->addChild(MenuItemSprite::create(solid(60, 30, kRed)));
    menu->addChild(MenuItemLabel::create("设置", "Helvetica", 18));
    menu->alignItemsHorizontally(20);

    auto frame = make<Scale9Sprite>();
    // The 30 x 30 picture is cut 10 in from each side, so its corners keep their size while the
    // middle stretches to the button.
    frame->setSpriteFrame(solid(30, 30, kBlue)->spriteFrame());
    frame->setInsets({10, 10, 10, 10});
    auto button = mScene->addChild(ControlButton::create("开始游戏", "Helvetica-Bold", 18, frame));
    button->setPosition(160, 380);

    auto slider = mScene->addChild(
        ControlSlider::create(solid(200, 8, {90, 90, 90}), solid(200, 8, kGreen), solid(20, 20, kWhite)));
    slider->setPosition(160, 330);
    // Three tenths of the 200 wide track put the thumb near x 120, so x 70 lies in the filled part
    // and x 230 in the empty one.
    slider->setValue(0.3f);

    auto box = mScene->addChild(EditBox::create({240, 32}, solid(10, 10, {230, 230, 230})));
    box->setPosition(160, 285);
    box->setFontColor(kBlack);
    box->setText("勇敢的玩家");

    Names names;
    auto table = mScene->addChild(TableView::create(&names, {280, 200}));
    table->setPosition(20, 40);
    // Set before the load, so that the first row is laid out at the top, from y 210 to 240.
    table->setFillOrder(TableView::FillOrder::TopDown);
    table->reloadData();

    const Picture shot = picture();
    // The item's position is relative to its menu, and the alignment has moved it, so it is turned
    // into world coordinates first.
    EXPECT_TRUE(near(shot.atWorld(menu->convertToWorldSpace(menu->children()[0]->position())), kRed));
    EXPECT_TRUE(near(shot.atWorld(button->worldBox().origin + Vec2{3, 3}), kBlue));
    EXPECT_TRUE(near(shot.atWorld({70, 330}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({230, 330}), {90, 90, 90}));
    // Near the right end of the box, which runs from x 40 to 280 and whose short text stops well
    // before that.
    EXPECT_TRUE(near(shot.atWorld({275, 285}), {230, 230, 230}));
    EXPECT_TRUE(near(shot.atWorld({290, 230}), {70, 70, 110}));  // the first row, at the top of the list
    EXPECT_TRUE(near(shot.atWorld({160, 30}), kBackdrop));       // below the list, clipped away
    // The Chinese text of the box and of the rows is drawn in dark and light strokes over their backgrounds.
    const auto inked = [&](Rect area, Color ground) {
        int strokes = 0;
        // One point for each unit of the area, 80 x 20 = 1600 in the calls below. Asking for more
        // than 40 that differ clearly shows that text was drawn, without depending on the exact
        // shapes of the font.
        for (float x = area.minX(); x < area.maxX(); x += 1)
            for (float y = area.minY(); y < area.maxY(); y += 1) strokes += !near(shot.atWorld({x, y}), ground, 40);
        return strokes;
    };
    EXPECT_GT(inked({{50, 275}, {80, 20}}, {230, 230, 230}), 40);
    EXPECT_GT(inked({{28, 220}, {80, 20}}, {70, 70, 110}), 40);
}

}  // namespace
}  // namespace engine

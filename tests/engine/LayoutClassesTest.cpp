/*
 * Builds one screen from a layout text that uses many of the engine's nodes and controls, then
 * checks what the attributes did to the finished nodes. During the build, Screen is asked where a
 * named member goes and which method a named handler stands for, so the test reaches the nodes
 * through Screen's Refs and reads the handlers that ran from heard. Pictures and the sheet frame
 * must exist before the build, because the layout refers to them by name. A second test drives a
 * sprite's frame interface directly, without a layout.
 */
#include <gtest/gtest.h>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/controls/Slider.h"
#include "engine/editbox/EditBox.h"
#include "engine/layout/Layout.h"
#include "engine/lists/TableView.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/timeline/Timeline.h"
#include "tests/engine/Widgets.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;

/// A screen whose layout names its members and handlers.
class Screen : public Layer, public LayoutOwner {
public:
    // Each pair joins a name in the layout to a Ref of its own type, so a node of another type can
    // be refused. A new member needs a pair here as well, or the layout cannot name it.
    Binding bindMember(std::string_view name, Node* node) override {
        return bindMembers(name, node,
                           {{"mIcon", mIcon},
                            {"mTitle", mTitle},
                            {"mFrame", mFrame},
                            {"mShade", mShade},
                            {"mBar", mBar},
                            {"mItem", mItem},
                            {"mButton", mButton},
                            {"mSlider", mSlider},
                            {"mBox", mBox},
                            {"mTable", mTable}});
    }
    // Only the names listed here can be used for handlers in the layout; the methods found are
    // called on this screen.
    Handler handlerNamed(std::string_view name) override {
        return handlerIn(name, this, {{"onOk", &Screen::onOk}, {"onBuy", &Screen::onBuy}});
    }
    void onOk(Node*) { heard.push_back("ok"); }
    void onBuy(Node*) { heard.push_back("buy"); }

    Ref<Sprite> mIcon;
    Ref<Label> mTitle;
    Ref<Scale9Sprite> mFrame;
    Ref<LayerColor> mShade;
    Ref<ProgressTimer> mBar;
    Ref<MenuItemImage> mItem;
    Ref<ControlButton> mButton;
    Ref<ControlSlider> mSlider;
    Ref<EditBox> mBox;
    Ref<TableView> mTable;
    // Holds the handler calls in the order they came. Comparing the whole vector also proves that
    // no other handler ran.
    std::vector<std::string> heard;
};

// The one faulty value is sideways, on the fifteenth line counted from the opening layout tag. A
// picture can be a file, as red.png, or a frame of a sheet, as frame-green; the menu item uses one
// of each.
constexpr char kScreen[] = R"(<layout>
  <Screen>
    <LayerColor member="mShade" color="#204060" size="100,50"/>
    <Sprite id="icon" member="mIcon" picture="red.png" pos="30,40" flipX="true" grey="true"/>
    <Label member="mTitle" text="每日任务" font="Helvetica-Bold" fontSize="20" hAlign="center" dimensions="200,0"/>
    <Scale9Sprite member="mFrame" picture="red.png" insets="2,3,4,5" size="80,60"/>
    <ProgressTimer member="mBar" picture="red.png" type="bar" percentage="40" midpoint="0,0.5" barChangeRate="1,0"/>
    <Menu pos="160,100">
      <MenuItemImage member="mItem" normal="red.png" selected="frame-green" handler="onOk"/>
    </Menu>
    <ControlButton member="mButton" title="购买" titleDisabled="售罄" font="Helvetica" fontSize="18"
                   background="red.png" onUpInside="onBuy" pos="160,200" enabled="false"/>
    <ControlSlider member="mSlider" track="red.png" thumb="frame-green" minimum="0" maximum="20" value="5"/>
    <EditBox member="mBox" size="150,30" placeholder="请输入名字" maxLength="6" password="true"/>
    <TableView member="mTable" size="100,100" direction="horizontal" fillOrder="sideways"/>
  </Screen>
  <timeline name="blink" length="0.1">
    <key node="icon" property="frame" t="0" value="frame-green"/>
  </timeline>
</layout>
)";

class LayoutClasses : public Drawing {};

TEST_F(LayoutClasses, TheEnginesNodesAndControlsAreBuiltWithTheirProperties) {
    layouts().registerClass<Screen>("Screen");
    // The two sizes tell the pictures apart in the checks: 8 by 8 is red.png, 4 by 4 is the green
    // sheet frame.
    writePicture("red.png", 8, 8, [](int, int) { return kRed; });
    writePicture("green.png", 4, 4, [](int, int) { return kGreen; });
    // Frames of a loaded sheet are found by the name they have in it.
    spriteFrameCache().addSpriteFrame(
        "frame-green", make<SpriteFrame>(Ref<Texture>(textureCache().addImage("green.png")), Rect{{0, 0}, {4, 4}}));
    writeFile("Screen.ccbi", kScreen);

    auto screen = layouts().build<Screen>("Screen.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(complained("Screen.ccbi:15")) << "the unknown fill order names the file and line";

    EXPECT_EQ(screen->mShade->contentSize(), (Size{100, 50}));
    EXPECT_EQ(screen->mShade->color(), (Color{0x20, 0x40, 0x60}));
    ASSERT_NE(screen->mIcon, nullptr);
    ASSERT_NE(screen->mIcon->spriteFrame(), nullptr);
    EXPECT_EQ(screen->mIcon->contentSize(), (Size{8, 8}));
    EXPECT_TRUE(screen->mIcon->isFlippedX());
    EXPECT_TRUE(screen->mIcon->isGrey());
    EXPECT_EQ(screen->mTitle->string(), "每日任务");
    EXPECT_EQ(screen->mTitle->fontSize(), 20);
    EXPECT_EQ(screen->mTitle->horizontalAlignment(), HAlign::Center);
    EXPECT_EQ(screen->mTitle->dimensions().width, 200);
    // The bottom inset is the last of the four, so 2,3,4,5 gives 5.
    EXPECT_EQ(screen->mFrame->insets().bottom, 5);
    EXPECT_EQ(screen->mFrame->contentSize(), (Size{80, 60}));
    EXPECT_EQ(screen->mBar->type(), ProgressTimer::Type::Bar);
    EXPECT_EQ(screen->mBar->percentage(), 40);
    EXPECT_EQ(screen->mBar->contentSize(), (Size{8, 8}));

    ASSERT_NE(screen->mItem->selectedImage(), nullptr);
    EXPECT_EQ(screen->mItem->selectedImage()->contentSize(), (Size{4, 4}));
    // Runs the item's handler without a touch. The check of heard further down relies on this call
    // and expects nothing besides its ok.
    screen->mItem->activate();
    EXPECT_FALSE(screen->mButton->isEnabled());
    // The layout gives the button two titles and sets enabled to false, so the label has to show
    // the disabled one.
    EXPECT_EQ(screen->mButton->titleLabel()->string(), "售罄");
    EXPECT_EQ(screen->mSlider->value(), 5);
    EXPECT_EQ(screen->mSlider->maximumValue(), 20);
    EXPECT_EQ(screen->mBox->maxLength(), 6);
    EXPECT_EQ(screen->mBox->inputFlag(), EditBox::InputFlag::Password);
    EXPECT_EQ(screen->mBox->placeholder(), "请输入名字");
    EXPECT_EQ(screen->mTable->direction(), ScrollView::Direction::Horizontal);
    // The complaint about sideways costs only that attribute: the table is built, its direction is
    // applied, and its fill order is BottomUp.
    EXPECT_EQ(screen->mTable->fillOrder(), TableView::FillOrder::BottomUp);
    EXPECT_EQ(screen->heard, std::vector<std::string>{"ok"});

    // A timeline shows a sheet frame on a sprite.
    mScene->addChild(screen);
    // The sprite has been 8 by 8 so far. The key at time 0 puts the 4 by 4 frame on it and the
    // content size follows, so the size alone shows that the key was applied.
    timelinesOf(screen)->play("blink");
    mApp->step(3);
    EXPECT_EQ(screen->mIcon->contentSize(), (Size{4, 4}));
}

TEST_F(LayoutClasses, ASpriteShowsTheFramesOfAnimationsAndTimelines) {
    writePicture("green.png", 4, 4, [](int, int) { return kGreen; });
    auto frame = make<SpriteFrame>(Ref<Texture>(textureCache().addImage("green.png")), Rect{{0, 0}, {4, 4}});
    spriteFrameCache().addSpriteFrame("frame-green", frame);

    EXPECT_EQ(findFrame("frame-green").get(), frame.get());
    // A missing name gives null as well as a complaint, so callers have to be ready for null.
    EXPECT_EQ(findFrame("frame-missing"), nullptr);
    EXPECT_TRUE(complained("frame-missing"));

    auto sprite = Sprite::create();
    // Through this interface a frame is passed as a plain Object, which is why an object that is
    // no picture can be handed over below.
    FrameShowing& showing = *sprite;
    EXPECT_EQ(showing.shownFrame(), nullptr);
    showing.showFrame(frame);
    EXPECT_EQ(sprite->spriteFrame(), frame.get());
    EXPECT_EQ(showing.shownFrame().get(), frame.get());
    showing.showFrame(make<Object>());  // not a picture: nothing changes
    EXPECT_EQ(sprite->spriteFrame(), frame.get());
}

}  // namespace
}  // namespace engine

/*
 * Checks the prop icon, the gem icon and the info box that a held gem opens, with the sample
 * tables as data. A tap arrives as a posted PropClick, and a completed hold as a
 * kEnchaseTouchUnabled post plus a tagged box in the scene; the fixture's observers record both
 * posts. A hold is driven in steps: began on the touch dispatcher, run to let the ticks pass, then
 * ended or cancelled, which starts the fade of the box. Time moves only through run, so the
 * lengths passed to it decide what each test sees.
 */
#include <gtest/gtest.h>

#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "services/config/Layout.h"
#include "services/utils/BaseDataUtils.h"
#include "tests/views/common/WidgetFixture.h"
#include "views/common/PropInfoNode.h"
#include "views/common/PropNode.h"
#include "views/common/RubyNode.h"

namespace {

constexpr uint32_t kPeach = 1200;  // "桃花" in the sample tables

class PropNodeTest : public test::WidgetFixture {
protected:
    PropNodeTest() {
        // Bare pointers are kept for comparing identity, which is enough while the test itself
        // holds the icon. A test that lets its icon go must look at the click's own weak reference
        // instead.
        observers.add(kPropOnClick, [this](const PropClick& click) { clicked.push_back(click.icon.get()); });
        observers.add(kEnchaseTouchUnabled, [this] { ++locked; });
    }
    // The offset of (100, 100) keeps parent space and screen space apart: a gem at (30, 30) in
    // this node is touched at (130, 130). Touch points in the tests below are worked out from it.
    engine::Ref<engine::Node> holder() {
        auto node = scene->addChild(engine::make<engine::Node>());
        node->setPosition(100, 100);
        return node;
    }
    engine::Ref<RubyNode> gem(engine::Node* parent, bool showTip = true) {
        auto ruby = RubyNode::createSelf(parent, true);
        ruby->setPosition(30, 30);
        ruby->initData(kPeach, 2);
        ruby->setShowTipShowOrNot(showTip);
        run(kFrame);
        return ruby;
    }
    // The box is a direct child of the scene, not of the gem, and is found by its tag. The result
    // is null when there is none, since a dynamic_cast of null gives null.
    PropInfoNode* box() const { return dynamic_cast<PropInfoNode*>(scene->childByTag(RubyNode::kInfoBoxTag)); }

    engine::Observers observers;
    std::vector<engine::Node*> clicked;
    int locked = 0;
};

TEST_F(PropNodeTest, CountsNamesAndTheTapOfAPropIcon) {
    auto node = PropNode::createSelf(scene, true);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->lacks().empty());
    node->setPosition(160, 200);
    run(kFrame);

    // The ways to fill the icon treat a count of 0 differently. A prop kind shows a blank, while a
    // player's record and a resource code both show "0"; a resource also has no name to show.
    node->initData(kPeach, 0);
    EXPECT_EQ(node->getRubyNumLabelTTF()->string(), " ") << "a prop kind without a count shows a blank";
    EXPECT_EQ(node->getRubyNameLabelTTF()->string(), "桃花");
    EXPECT_NE(node->getRubySprite()->spriteFrame(), nullptr);
    EXPECT_EQ(node->getPlayerProp().playerPropId, 0u) << "no record is kept for a prop kind";

    node->initData(playerProp{77, kPeach, 0});
    EXPECT_EQ(node->getRubyNumLabelTTF()->string(), "0");
    EXPECT_EQ(node->getPlayerProp().playerPropId, 77u);

    node->initData("m", 0);
    EXPECT_EQ(node->getRubyNumLabelTTF()->string(), "0");
    EXPECT_EQ(node->getRubyNameLabelTTF()->string(), " ");
    EXPECT_EQ(node->getPlayerProp().playerPropId, 77u) << "a resource leaves the kept record";

    tap({160, 200});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], node.get());
}

TEST_F(PropNodeTest, HoldingAGemShowsOneBoxThatFadesOnRelease) {
    auto parent = holder();
    auto ruby = gem(parent);
    EXPECT_TRUE(ruby->lacks().empty());
    const engine::Vec2 onGem{130, 130};

    // The hold is counted in ticks of 0.1. After 0.4 four have passed and nothing shows; the
    // fifth, at 0.5, opens the box and posts the lock once.
    engine::touchDispatcher().began(1, onGem);
    run(0.4f);
    EXPECT_EQ(box(), nullptr) << "four ticks are not enough";
    run(0.1f);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getNameLabelTTF()->string(), "桃花");
    EXPECT_EQ(locked, 1);
    EXPECT_TRUE(ruby->getClickEffectSprite()->isVisible());
    // Ten more ticks' worth of time with the finger still down: a count that went on could open
    // the box or post the lock again.
    run(1);
    EXPECT_EQ(locked, 1) << "the tick stops at the mark";

    engine::touchDispatcher().ended(1, onGem);
    // A release puts the highlight back to the state it had before the press, here hidden. The
    // next test covers a gem whose highlight was already visible.
    EXPECT_FALSE(ruby->getClickEffectSprite()->isVisible()) << "the highlight was hidden before the press";
    run(0.5f);
    EXPECT_EQ(box(), nullptr) << "the box removes itself at the end of its fade";
    EXPECT_EQ(clicked.size(), 1u) << "the button still delivers the tap";
}

TEST_F(PropNodeTest, ASecondHeldGemMakesNoSecondBox) {
    auto parent = holder();
    auto first = gem(parent);
    auto second = gem(parent);
    // In the holder's space this is (100, 30), so the second gem is touched at (200, 130), clear
    // of the first at (130, 130).
    second->setPosition(100, 30);
    engine::touchDispatcher().began(1, {130, 130});
    run(0.5f);
    // Cancelling starts the fade of the first box, and the second press begins while that box is
    // still in the scene.
    engine::touchDispatcher().cancelled(1);
    ASSERT_NE(box(), nullptr);
    // Set before the second press, because the press is what notes the state to go back to on
    // release.
    second->getClickEffectSprite()->setVisible(true);  // a chosen gem keeps its highlight

    engine::touchDispatcher().began(2, {200, 130});
    run(0.1f);
    ASSERT_NE(box(), nullptr) << "the box of the first press is still fading";
    run(0.4f);
    EXPECT_EQ(locked, 2);
    int boxes = 0;
    // Looking up by tag yields one node and would hide a duplicate, so the children are counted.
    for (const auto& child : scene->children()) boxes += child->tag() == RubyNode::kInfoBoxTag;
    EXPECT_EQ(boxes, 1);
    engine::touchDispatcher().ended(2, {200, 130});
    EXPECT_TRUE(second->getClickEffectSprite()->isVisible());
}

TEST_F(PropNodeTest, AGemWithoutATipOrOutsideItsBoxShowsNothing) {
    auto parent = holder();
    auto quiet = gem(parent, false);
    engine::touchDispatcher().began(1, {130, 130});
    // Twice the 0.5 a hold needs, so a missing box is due to the gem's settings and not to a press
    // that was too short.
    run(1);
    engine::touchDispatcher().ended(1, {130, 130});
    EXPECT_EQ(locked, 0);

    quiet->setShowTipShowOrNot(true);
    quiet->setPropId(0);
    engine::touchDispatcher().began(1, {130, 130});
    run(1);
    engine::touchDispatcher().ended(1, {130, 130});
    EXPECT_EQ(locked, 0) << "no prop, no box";

    quiet->setPropId(kPeach);
    // (30, 30) is the gem's position inside the holder, 100 short of its place on the screen on
    // both axes. A hit check that forgot to convert between the two spaces would wrongly open the
    // box here.
    engine::touchDispatcher().began(1, {30, 30});
    run(1);
    engine::touchDispatcher().ended(1, {30, 30});
    EXPECT_EQ(locked, 0) << "the gem's box in its parent's space is not where the finger is";
    EXPECT_EQ(box(), nullptr);
}

TEST_F(PropNodeTest, AnEmptySlotTakesNoTap) {
    auto parent = holder();
    auto ruby = gem(parent);
    // The same point delivers a tap for a filled gem. An empty slot hides the button that would
    // take it and shows the empty mark instead.
    ruby->initEmpty();
    EXPECT_FALSE(ruby->getButton()->isVisible());
    EXPECT_TRUE(ruby->childByTag(RubyNode::kEmptyMarkTag)->isVisible());
    tap({130, 130});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(PropNodeTest, PicturesTakeTheResourceTierScaleAndLabelsKeepTheirs) {
    const ContentScaleFactors before = contentScaleFactors();
    // The factors are global and are read while the nodes are made, so they are set just around
    // the two calls. They go back before the first ASSERT, since a failed one returns at once and
    // would leave the changed factors to later tests. Different values for x and y make swapped
    // axes show up.
    setContentScaleFactors({1.5f, 1.25f});
    auto prop = PropNode::createSelf(scene, true);
    auto ruby = RubyNode::createSelf(scene, true);
    setContentScaleFactors(before);
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(ruby, nullptr);

    const auto scaleOf = [](engine::Node* node) { return engine::Vec2{node->scaleX(), node->scaleY()}; };
    const engine::Vec2 tier{1.5f, 1.25f}, layout{1, 1};
    for (engine::Node* picture :
         std::vector<engine::Node*>{prop->getRubySpriteBg(), prop->getRubySprite(), prop->getRubyFrameSprite(),
                                    ruby->getRubySprite(), ruby->getRubyFrameSprite()}) {
        EXPECT_EQ(scaleOf(picture), tier);
    }
    for (engine::Node* kept :
         std::vector<engine::Node*>{prop->getButton(), prop->getRubyNameLabelTTF(), prop->getRubyNumLabelTTF(),
                                    ruby->getButton(), ruby->getRubyNumLabelTTF(), ruby->getClickEffectSprite()}) {
        EXPECT_EQ(scaleOf(kept), layout);
    }
    // The global factors are already restored here, so the scale has to survive on the sprite
    // itself when its picture changes.
    prop->initData(kPeach, 3);
    EXPECT_EQ(scaleOf(prop->getRubySprite()), tier) << "a new picture keeps the tier's scale";
}

TEST_F(PropNodeTest, AnIconFillsTheNodesItIsGiven) {
    auto node = PropNode::createSelf(scene, true);
    auto count = node->addChild(engine::make<engine::Label>("", "Helvetica", 11));
    auto name = node->addChild(engine::make<engine::Label>("", "Helvetica", 11));
    // From here on initData writes into the given labels in place of those the icon was made with.
    // The info box below follows the same rule.
    node->setRubyNumLabelTTF(count);
    node->setRubyNameLabelTTF(name);
    node->initData(kPeach, 4);
    EXPECT_EQ(count->string(), "4");
    EXPECT_EQ(name->string(), "桃花");
    EXPECT_EQ(node->getRubyNumLabelTTF(), count);

    auto box = PropInfoNode::createSelf(scene, true);
    auto boxName = box->addChild(engine::make<engine::Label>("", "Helvetica", 11));
    box->setNameLabelTTF(boxName);
    box->initWithPropId(kPeach);
    EXPECT_EQ(boxName->string(), "桃花");
}

TEST_F(PropNodeTest, APropIconIsMadeFromItsPictureFileEvenWhereASheetFrameBearsTheName) {
    const std::string file = BaseDataUtils::getPropIconNameByNo(
        static_cast<uint16_t>(tables::BaseProp::sharedBaseProp().getBasePropById(kPeach).iconNo));
    // A decoy: another picture is registered as a sprite frame under the exact name of the prop's
    // file. An icon that asked the frame cache first would show this one.
    engine::Texture* other = engine::textureCache().addImage("icon/prop_empty_icon.png");
    ASSERT_NE(other, nullptr);
    engine::spriteFrameCache().addSpriteFrame(
        file, engine::make<engine::SpriteFrame>(engine::Ref<engine::Texture>(other), engine::Rect{{0, 0}, {8, 8}}));
    auto node = PropNode::createSelf(scene, true);
    auto ruby = RubyNode::createSelf(scene, true);
    node->initData(kPeach, 1);
    ruby->initData(playerProp{5, kPeach, 1});
    // The texture cache returns the same object for a file it has already loaded, so comparing
    // pointers tells the real picture from the decoy.
    engine::Texture* picture = engine::textureCache().addImage(file);
    EXPECT_EQ(node->getRubySprite()->texture(), picture);
    EXPECT_EQ(ruby->getRubySprite()->texture(), picture);
    // The frame cache is shared by the whole process, and a decoy left in it could reach later
    // tests.
    engine::spriteFrameCache().removeSpriteFrameByName(file);
}

TEST_F(PropNodeTest, AGivenMemberIsKeptAndATapOutlivesNoIcon) {
    auto node = PropNode::createSelf(scene, true);
    // A weak reference sees the label without keeping it alive. The label is not added as a child,
    // and the inner scope drops its own reference, so it survives only if the setter made the icon
    // hold it.
    engine::Weak<engine::Label> given;
    {
        auto label = engine::make<engine::Label>("", "Helvetica", 11);
        given = label.get();
        node->setRubyNumLabelTTF(label);
    }
    ASSERT_NE(given.get(), nullptr) << "the icon keeps the node it is given";
    node->initData(kPeach, 6);
    EXPECT_EQ(given->string(), "6");

    std::vector<PropClick> kept;
    engine::Observers keeper;
    // A separate observer keeps the whole PropClick, with its weak reference. The fixture's list
    // holds only a bare pointer, which must not be followed once the icon is gone.
    keeper.add(kPropOnClick, [&kept](const PropClick& click) { kept.push_back(click); });
    node->onClick(nullptr);
    // Both holders let go, the scene by the removal and the test by the assignment, and a frame
    // passes before the kept click is examined.
    node->removeFromParent(true);
    node = nullptr;
    run(kFrame);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].icon.get(), nullptr) << "a kept tap finds the icon gone, not a freed node";
}

TEST_F(PropNodeTest, APressThatIsCancelledOrLeavesTheStageShowsNoBox) {
    auto parent = holder();
    auto ruby = gem(parent);
    engine::touchDispatcher().began(1, {130, 130});
    // Two ticks of the five. The run of 1 after the cancel is long enough for the other three, so
    // a count still going would open the box.
    run(0.2f);
    engine::touchDispatcher().cancelled(1);
    run(1);
    EXPECT_EQ(box(), nullptr) << "a cancelled press ends as a release does";
    EXPECT_EQ(locked, 0);

    engine::touchDispatcher().began(1, {130, 130});
    run(0.2f);
    // The gem leaves and returns at once, with the touch never ended. The local reference keeps it
    // alive in between. If the count went on from two ticks, the run of 1 would finish the hold.
    ruby->removeFromParent(false);
    parent->addChild(ruby);
    run(1);
    EXPECT_EQ(box(), nullptr) << "a gem that left the stage mid-press does not finish the hold later";
    EXPECT_EQ(locked, 0);
}

TEST_F(PropNodeTest, TheInfoBoxHangsLeftOnceItWouldReachTheRightEdge) {
    auto box = PropInfoNode::createSelf(scene, true);
    ASSERT_NE(box, nullptr);
    // The last x at which a box hanging to the right would just touch the window's edge. The side
    // changes at that value, not past it: with a window of 320 and a box of 120, room is 200, so
    // 199 hangs right while 200 and 201 hang left. The position itself stays as given; only the
    // anchor changes.
    const float room = engine::winSize().width - box->contentSize().width;
    const struct {
        float x;
        engine::Vec2 anchor;
    } cases[] = {{0, {0, 1}}, {room - 1, {0, 1}}, {room, {1, 1}}, {room + 1, {1, 1}}};
    for (const auto& c : cases) {
        box->setPositionWithPosition({c.x, 200});
        EXPECT_EQ(box->position(), (engine::Vec2{c.x, 200}));
        EXPECT_EQ(box->anchor(), c.anchor) << "x " << c.x;
    }
}

TEST_F(PropNodeTest, AShortPressMakesNoBoxButFadesOneAlreadyShown) {
    auto parent = holder();
    gem(parent);
    engine::touchDispatcher().began(1, {130, 130});
    run(0.2f);
    engine::touchDispatcher().ended(1, {130, 130});
    run(1);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(locked, 0);

    auto shown = PropInfoNode::createSelf(scene, true);
    // The tag makes this box look like one opened by a gem. The release fades whichever box bears
    // the tag, even though this press was too short to open one.
    shown->setTag(RubyNode::kInfoBoxTag);
    engine::touchDispatcher().began(1, {130, 130});
    run(0.2f);
    engine::touchDispatcher().ended(1, {130, 130});
    // Long enough for the whole fade. The lock count stays at 0 because it belongs to a completed
    // hold, not to the fading of a box.
    run(0.35f);
    EXPECT_EQ(box(), nullptr) << "the box that was there fades and goes";
    EXPECT_EQ(locked, 0);
}

}  // namespace

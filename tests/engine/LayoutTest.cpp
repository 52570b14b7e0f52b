/*
 * Writes small layout files into a scratch directory, builds them through layouts(), and checks
 * the resulting trees, timelines and complaints. Panel, Badge and Leaf append what happens to them
 * to the shared gHeard, so a test can compare a life cycle in order, and clears the list when it
 * wants to look at one stage only. buildPanel supplies the common sample: a file that imports
 * styles and a timeline, and includes a second file with a root of its own. The later tests use
 * faulty, oversized, deeply nested and self-including files, and expect complaints that name the
 * file.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/layout/Layout.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

// Shared by the classes below, so that entries from different nodes end up in one order. It
// outlives each test, which is why SetUp empties it.
std::vector<std::string> gHeard;

/// A layout class that tells what happens to it, in order.
template <class Base>
class Told : public Base, public LayoutOwner {
public:
    explicit Told(std::string name) : mName(std::move(name)) {}

    void onLayoutLoaded() override { gHeard.push_back(mName + " loaded"); }
    // Keeps the manager so that tests can compare it with timelinesOf and play timelines through
    // it. A file's auto-play timeline is already running at this point, and the entry then carries
    // its name.
    void onTimelines(TimelineManager& timelines) override {
        mTimelines = &timelines;
        gHeard.push_back(mName + " timelines" + (timelines.running().empty() ? "" : " playing " + timelines.running()));
    }
    // These overrides do not call Base. The life cycle test still expects the children's entries,
    // so passing the calls down the tree is not the job of an override.
    void onEnter() override { gHeard.push_back(mName + " enter"); }
    void onEnterFinished() override { gHeard.push_back(mName + " finished"); }
    void onExit() override { gHeard.push_back(mName + " exit"); }

    std::string mName;
    Ref<TimelineManager> mTimelines;
};

class Panel : public Told<Layer> {
public:
    Panel() : Told("Panel") {}

    // mTitle and mBadge take any node, but mLayer takes only a Layer. A plain Node that names
    // mLayer stays in the tree, while the Ref is left empty and a complaint is made.
    Binding bindMember(std::string_view name, Node* node) override {
        return bindMembers(name, node, {{"mTitle", mTitle}, {"mBadge", mBadge}, {"mLayer", mLayer}});
    }
    Handler handlerNamed(std::string_view name) override {
        return handlerIn(name, this, {{"onShown", &Panel::onShown}});
    }
    // Members are bound before this call, so they can be used here. The extra entry comes ahead of
    // the one from Told, and is missing when a layout leaves out either member.
    void onLayoutLoaded() override {
        if (mTitle && mBadge) gHeard.push_back("Panel has its members");
        Told::onLayoutLoaded();
    }
    void onShown(Node*) { gHeard.push_back("Panel shown"); }

    Ref<Node> mTitle;
    Ref<Node> mBadge;
    Ref<Layer> mLayer;
};

class Badge : public Told<Node> {
public:
    Badge() : Told("Badge") {}

    // The names in Badge.ccbi are looked up here and not in the Panel whose file includes it, so
    // Panel needs no pair for mDot.
    Binding bindMember(std::string_view name, Node* node) override { return bindMembers(name, node, {{"mDot", mDot}}); }

    Ref<Node> mDot;
};

// Stands for an inner node of a file: it hears that it was loaded, but gets no timelines, since
// those go to the file's root.
class Leaf : public Told<Node> {
public:
    Leaf() : Told("Leaf") {}
};

class Layouts : public testing::Test {
protected:
    void SetUp() override {
        gHeard.clear();
        fileUtils().setResourceRoot(test::scratchDir().string());
        // The panel takes this size, and the expected positions follow from it: t-10 is 568 - 10 =
        // 558. The classes must be registered before a build can find them by name.
        director().setWinSize({320, 568});
        layouts().registerClass<Panel>("Panel");
        layouts().registerClass<Badge>("Badge");
        layouts().registerClass<Leaf>("Leaf");
    }
};

// Has no root node, so it can be imported but not built. The opacity keys name no node and
// therefore act on the root of the importing file.
constexpr std::string_view kShared = R"(<layout>
  <style name="corner" anchor="0,1" pos="l+10,t-10"/>
  <style name="big" scale="2"/>
  <timeline name="in" length="0.2">
    <key property="opacity" t="0" value="0"/>
    <key property="opacity" t="0.2" value="255"/>
  </timeline>
</layout>)";

// In a badge of 40 by 20, r,c puts the dot at (40, 10). The id dot and the timeline pulse belong
// to this file's own root.
constexpr std::string_view kBadge = R"(<layout autoplay="pulse">
  <Badge size="40,20">
    <Node member="mDot" id="dot" pos="r,c"/>
  </Badge>
  <timeline name="pulse" length="0.1"><key node="dot" property="scale" t="0.1" value="1.5"/></timeline>
</layout>)";

// The auto-play timeline in is not defined here but comes from Shared.ccbi. The title takes two
// styles at once, and its own scale of 3 replaces the 2 from big. The slide timeline states no
// length; its last key and its call both lie at 0.1.
constexpr std::string_view kPanel = R"(<layout autoplay="in">
  <import file="Shared.ccbi"/>
  <Panel>
    <Node id="title" member="mTitle" style="corner big" scale="3" size="50%-20,10%" tag="0"/>
    <Node pos="c,c+20" size="100,100" z="-1">
      <Leaf pos="50%,t" visible="false" color="#ff8000"/>
      <include file="Badge.ccbi" member="mBadge" pos="l,b+5"/>
    </Node>
  </Panel>
  <timeline name="slide">
    <key node="title" property="pos" t="0" value="l,t"/>
    <key node="title" property="pos" t="0.1" value="r-1,b+1" ease="sine-out"/>
    <call t="0.1" handler="onShown"/>
  </timeline>
</layout>)";

/// A panel with an imported style sheet and a nested badge.
Ref<Panel> buildPanel() {
    // Only Panel.ccbi is named to the build. The other two are reached through its import and its
    // include, so all three have to be written first.
    test::writeFile("Shared.ccbi", kShared);
    test::writeFile("Badge.ccbi", kBadge);
    test::writeFile("Panel.ccbi", kPanel);
    return layouts().build<Panel>("Panel.ccbi");
}

TEST_F(Layouts, PlacesNodesFromTheirParentsEdgesWithSharedStyles) {
    const Ref<Panel> panel = buildPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), nullptr);

    Node* title = panel->mTitle;
    EXPECT_EQ(title->tag(), 0);
    EXPECT_EQ(title->anchor(), Vec2(0, 1));
    EXPECT_EQ(title->position(), Vec2(10, 558));
    EXPECT_EQ(title->scaleX(), 3);  // its own value beats its style's
    // 50%-20 of 320 is 160 - 20 = 140, and 10% of 568 is 56.8.
    EXPECT_EQ(title->contentSize(), Size(140, 56.8));

    // The box is written after the title, yet comes first among the children because its z is -1.
    // Its place c,c+20 is (160, 284 + 20), which gives (160, 304).
    Node* box = panel->children().front();
    EXPECT_EQ(box->zOrder(), -1);
    EXPECT_EQ(box->position(), Vec2(160, 304));
    Node* leaf = box->children().front();
    EXPECT_EQ(leaf->position(), Vec2(50, 100));
    EXPECT_FALSE(leaf->isVisible());
    EXPECT_EQ(leaf->color(), (Color{255, 128, 0}));

    auto* badge = dynamic_cast<Badge*>(panel->mBadge.get());
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->parent(), box);
    EXPECT_EQ(badge->position(), Vec2(0, 5));  // the include's place beats the file's own
    EXPECT_EQ(badge->mDot->position(), Vec2(40, 10));
}

// A label's text, face, size and box are laid out once, after the last of them: it ends as one made with all four, a
// size set after them still wins, and its children are placed in what it laid out.
TEST_F(Layouts, ALabelIsLaidOutOnceWithAllItsProperties) {
    test::writeFile("Labels.ccbi", R"(<layout>
  <Node>
    <Label text="进入游戏 Enter" font="Helvetica-Bold" fontSize="14" dimensions="60,0">
      <Node pos="r,t"/>
    </Label>
    <Label text="确定" fontSize="12" size="80,30"/>
  </Node>
</layout>)");
    const Ref<Node> root = layouts().build("Labels.ccbi");
    ASSERT_TRUE(root);
    auto* wrapped = dynamic_cast<Label*>(root->children()[0].get());
    auto* sized = dynamic_cast<Label*>(root->children()[1].get());
    ASSERT_TRUE(wrapped && sized);
    // This label gets all four values in one call and serves as the measure for the one from the
    // file. The child at r,t must sit in the corner of the final size, so it can be placed only
    // after the text is laid out.
    const Ref<Label> direct = Label::create("进入游戏 Enter", "Helvetica-Bold", 14, {60, 0});
    EXPECT_EQ(wrapped->lines(), direct->lines());
    EXPECT_EQ(wrapped->contentSize(), direct->contentSize());
    const Size laidOut = wrapped->contentSize();
    EXPECT_EQ(wrapped->children().front()->position(), Vec2(laidOut.width, laidOut.height));
    EXPECT_EQ(sized->contentSize(), Size(80, 30));
}

TEST_F(Layouts, NamesBindToTheirOwnFilesRootInTheLifeCycleOrder) {
    const Ref<Panel> panel = buildPanel();
    ASSERT_TRUE(panel);
    auto* badge = dynamic_cast<Badge*>(panel->mBadge.get());
    ASSERT_TRUE(badge);

    // Inner nodes hear "loaded" first, with the members bound; then the timelines, nested root first, playing.
    EXPECT_EQ(gHeard, (std::vector<std::string>{"Leaf loaded", "Badge loaded", "Panel has its members", "Panel loaded",
                                                "Badge timelines playing pulse", "Panel timelines playing in"}));
    EXPECT_EQ(badge->mDot.get(), badge->children().front().get());
    // Each file has a manager of its own, found from that file's root. The panel's manager knows
    // slide and the badge's does not, so a timeline is looked up only in the file it belongs to.
    EXPECT_EQ(timelinesOf(panel), panel->mTimelines.get());
    EXPECT_EQ(timelinesOf(badge), badge->mTimelines.get());
    EXPECT_NE(panel->mTimelines, badge->mTimelines);
    EXPECT_TRUE(panel->mTimelines->has("slide"));
    EXPECT_FALSE(badge->mTimelines->has("slide"));

    // Then the stage: children enter before their parent's own enter code.
    gHeard.clear();
    const Ref<Scene> scene = make<Scene>();
    director().pushScene(scene);
    director().step(0.05f);
    // No step runs between adding and removing, so the entries come from these two calls alone.
    // Entering is finished at once, and on the way out the parent comes before its children, the
    // reverse of entering.
    scene->addChild(panel);
    scene->removeChild(panel);
    EXPECT_EQ(gHeard,
              (std::vector<std::string>{"Leaf enter", "Badge enter", "Panel enter", "Leaf finished", "Badge finished",
                                        "Panel finished", "Panel exit", "Leaf exit", "Badge exit"}));
}

TEST_F(Layouts, TimelinesOfAFilePlayItsKeysAndCallItsRootsHandlers) {
    const Ref<Panel> panel = buildPanel();
    ASSERT_TRUE(panel);
    const Ref<Scene> scene = make<Scene>();
    director().pushScene(scene);
    director().step(0.05f);
    scene->addChild(panel);
    // Read before any further step: the key at time 0 is already applied, so the panel does not
    // flash at full opacity when it appears.
    EXPECT_EQ(panel->opacity(), 0);  // the imported auto-play timeline

    director().step(0.05f);
    director().step(0.05f);
    auto* badge = dynamic_cast<Badge*>(panel->mBadge.get());
    // Two steps of 0.05 reach the end of pulse at 0.1, where its only key sets the scale to 1.5.
    EXPECT_EQ(badge->mDot->scaleX(), 1.5f);

    gHeard.clear();
    panel->mTimelines->play("slide");
    // play applies the keys at time 0 at once, and l,t is (0, 568). After two more steps r-1,b+1
    // is (320 - 1, 0 + 1), and the call at 0.1 has run exactly once.
    EXPECT_EQ(panel->mTitle->position(), Vec2(0, 568));
    director().step(0.05f);
    director().step(0.05f);
    EXPECT_EQ(panel->mTitle->position(), Vec2(319, 1));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"Panel shown"}));
}

TEST_F(Layouts, ATimelineGoesOnToTheOneItNamesUnlessItsEndPlaysAnother) {
    test::writeFile("Chain.ccbi", R"(<layout autoplay="first">
  <Panel>
    <Node id="title" member="mTitle"/>
    <Node member="mBadge"/>
  </Panel>
  <timeline name="first" length="0.1" next="second"><key node="title" property="scale" t="0" value="2"/></timeline>
  <timeline name="second" length="0.1" next="ghost"><call t="0" handler="onShown"/></timeline>
</layout>)");
    const Ref<Panel> panel = layouts().build<Panel>("Chain.ccbi");
    ASSERT_TRUE(panel);
    // The unknown name in next is reported while the file is built, before anything plays, and the
    // panel is built all the same.
    EXPECT_TRUE(test::complained("Chain.ccbi:7: timeline \"second\" goes on to \"ghost\", which the file lacks"));
    const Ref<Scene> scene = make<Scene>();
    director().pushScene(scene);
    director().step(0.05f);
    scene->addChild(panel);
    std::vector<std::string> ended;
    panel->mTimelines->setCompletionHandler([&](const std::string& name) { ended.push_back(name); });
    gHeard.clear();
    // Six steps make 0.3 s, enough for both timelines of 0.1 s and some time after, in which
    // nothing further may start.
    for (int frame = 0; frame < 6; ++frame) director().step(0.05f);
    // "first" ends and hands over to "second", whose end names nothing that exists.
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"Panel shown"}));
    EXPECT_EQ(panel->mTimelines->running(), "");

    // A completion handler that starts a timeline of its own wins over the chain.
    ended.clear();
    panel->mTimelines->setCompletionHandler([&](const std::string& name) {
        ended.push_back(name);
        if (name == "first") panel->mTimelines->play("first");
    });
    panel->mTimelines->play("first");
    // Three steps make 0.15 s, so the 0.1 s of first are over and the handler has started it
    // again. Had the chain won, second would be running now.
    for (int frame = 0; frame < 3; ++frame) director().step(0.05f);
    EXPECT_EQ(panel->mTimelines->running(), "first");
    // The handler replays first without end and refers to locals of this test, so the panel leaves
    // the running scene before they go out of scope.
    scene->removeChild(panel);
}

TEST_F(Layouts, EachFaultIsOneComplaintAndTheRestIsBuilt) {
    test::writeFile("Faulty.ccbi", R"(<layout>
  <Panel>
    <Gadget/>
    <Node member="mNothing"/>
    <Node member="mLayer" wobble="3"/>
    <Node pos="left,1" opacity="x"/>
    <include file="Missing.ccbi"/>
    <Node style="unknown" id="kept" member="mTitle"/>
  </Panel>
  <timeline name="t">
    <key node="ghost" property="pos" t="0" value="0,0"/>
    <key node="kept" property="size" t="0" value="0,0"/>
    <key node="kept" property="scale" t="0" value="2" ease="wobbly"/>
    <call t="0.1" handler="onGone"/>
  </timeline>
</layout>)");
    test::writeFile("Shared.ccbi", kShared);
    const Ref<Panel> panel = layouts().build<Panel>("Faulty.ccbi");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->mTitle);
    EXPECT_FALSE(panel->mLayer);
    // Of six children four remain, the plain Node elements. Gadget and the missing include give no
    // node at all, whereas a bad attribute, member name or style costs only itself.
    EXPECT_EQ(panel->children().size(), 4u);
    for (const auto* complaint :
         {"Faulty.ccbi:3: no node class named Gadget", "Faulty.ccbi:4: Panel has no member named mNothing",
          "Faulty.ccbi:5: the member mLayer of Panel is not of that node's type",
          "Faulty.ccbi:5: Node has no property \"wobble\"", "Faulty.ccbi:6: pos \"left,1\"",
          "Faulty.ccbi:6: opacity \"x\"", "no layout file Missing.ccbi", "Faulty.ccbi:8: no style named \"unknown\"",
          "Faulty.ccbi:11: no node with the id \"ghost\"", "Faulty.ccbi:12: a timeline has no property \"size\"",
          "Faulty.ccbi:13: no easing named \"wobbly\"", "Faulty.ccbi:14: Panel has no handler named \"onGone\""}) {
        EXPECT_TRUE(test::complained(complaint)) << complaint;
    }

    EXPECT_FALSE(layouts().build("Absent.ccbi"));
    EXPECT_TRUE(test::complained("no layout file Absent.ccbi"));
    test::writeFile("Plain.ccbi", "<layout><Node/></layout>");
    // A root of another class gives null, so the result of a typed build has to be checked before
    // use.
    EXPECT_FALSE(layouts().build<Panel>("Plain.ccbi"));
    EXPECT_TRUE(test::complained("Plain.ccbi: the root is not of the class"));
    test::writeFile("Importing.ccbi", R"(<layout><import file="Shared.ccbi"/><Node/></layout>)");
    EXPECT_TRUE(layouts().build("Importing.ccbi"));
    // The same file has just served as an import. Having been read already does not make it a
    // layout that can be built, as it still has no root.
    EXPECT_FALSE(layouts().build("Shared.ccbi"));  // read for the import
    EXPECT_TRUE(test::complained("Shared.ccbi has no root node"));
}

TEST_F(Layouts, NumbersPastWhatTheirPropertiesHoldAreFaults) {
    // A float ends at about 3.4e38. Each term fits, but 3e38+3e38 and four times 1e38 do not, so
    // it is the sum that has to be checked. A refused property stays at its default, here zero.
    test::writeFile("Vast.ccbi", R"(<layout><Node>
  <Node tag="1e30" pos="3e38+3e38,0" size="100%,1e38+1e38+1e38+1e38"/>
</Node></layout>)");
    const Ref<Node> root = layouts().build("Vast.ccbi");
    ASSERT_TRUE(root);
    const Node& node = *root->children().front();
    EXPECT_EQ(node.tag(), 0);
    EXPECT_EQ(node.position(), Vec2());
    EXPECT_EQ(node.contentSize(), Size());
    for (const auto* complaint : {"tag \"1e30\" of Node: not a whole number that fits", "pos \"3e38+3e38,0\"",
                                  "size \"100%,1e38+1e38+1e38+1e38\""}) {
        EXPECT_TRUE(test::complained(complaint)) << complaint;
    }
}

TEST_F(Layouts, NodesAndFilesNestedPastAnyScreensDepthAreRefused) {
    // Puts all elements on one line, so a complaint about depth can only name the first line. A
    // depth of 64 is still accepted.
    const auto nested = [](int depth) {
        std::string text;
        for (int level = 0; level < depth; ++level) text += "<Node>";
        for (int level = 0; level < depth; ++level) text += "</Node>";
        return "<layout>" + text + "</layout>";
    };
    test::writeFile("Deep.ccbi", nested(64));
    EXPECT_TRUE(layouts().build("Deep.ccbi"));
    // As an update might bring: each level costs every walk of the tree some stack, and enough of them end the game.
    test::writeFile("Deeper.ccbi", nested(50000));
    EXPECT_FALSE(layouts().build("Deeper.ccbi"));
    EXPECT_TRUE(test::complained("Deeper.ccbi:1: nodes nest deeper than 64"));

    // Chain0 to Chain19 each include the next file and Chain20 ends the row, so Chain0 would take
    // 21 files. Starting from Chain5 leaves 16.
    for (int file = 0; file < 20; ++file) {
        test::writeFile(fmt::format("Chain{}.ccbi", file),
                        fmt::format(R"(<layout><Node><include file="Chain{}.ccbi"/></Node></layout>)", file + 1));
    }
    test::writeFile("Chain20.ccbi", "<layout><Node/></layout>");
    EXPECT_FALSE(layouts().build("Chain0.ccbi"));
    EXPECT_TRUE(test::complained("Chain0.ccbi includes more than 16 files deep"));
    EXPECT_TRUE(layouts().build("Chain5.ccbi"));  // sixteen files, the last of them included 15 deep
}

TEST_F(Layouts, ALayoutThatIncludesItselfIsRefused) {
    // Loop includes itself directly, A and B do so by way of each other, and Styles by an import.
    // The complaint lists the path from the file being built to the repeated one, so for
    // UsesStyles it starts one file before the loop.
    test::writeFile("Loop.ccbi", R"(<layout><Node><include file="Loop.ccbi"/></Node></layout>)");
    test::writeFile("A.ccbi", R"(<layout><Node><Node><include file="B.ccbi"/></Node></Node></layout>)");
    test::writeFile("B.ccbi", R"(<layout><Node><include file="A.ccbi"/></Node></layout>)");
    test::writeFile("Styles.ccbi", R"(<layout><import file="Styles.ccbi"/></layout>)");
    test::writeFile("UsesStyles.ccbi", R"(<layout><import file="Styles.ccbi"/><Node/></layout>)");

    EXPECT_FALSE(layouts().build("Loop.ccbi"));
    EXPECT_TRUE(test::complained("Loop.ccbi includes itself: Loop.ccbi > Loop.ccbi"));
    EXPECT_FALSE(layouts().build("A.ccbi"));
    EXPECT_TRUE(test::complained("A.ccbi includes itself: A.ccbi > B.ccbi > A.ccbi"));
    EXPECT_FALSE(layouts().build("UsesStyles.ccbi"));
    EXPECT_TRUE(test::complained("Styles.ccbi imports itself: UsesStyles.ccbi > Styles.ccbi > Styles.ccbi"));
}

TEST_F(Layouts, AMalformedFileIsOneLineWithItsNameAndLine) {
    struct Case {
        const char* text;
        const char* complaint;
    };
    // In the first text the only closing Node tag ends the inner node and leaves the outer one
    // open. The mismatch is therefore noticed at the closing layout tag, on the fifth line, and
    // not where the tag was left out.
    const std::vector<Case> cases = {
        {"<layout>\n  <Node>\n    <Node pos=\"1,2\">\n  </Node>\n</layout>", "Bad.ccbi:5: Start-end tags mismatch"},
        {"<layout>\n<Node/>\n<Node/>\n</layout>", "Bad.ccbi:3: a layout has one root node"},
        {"<layout>\n</layout>", "Bad.ccbi:1: the layout has no root node"},
        {"<screen/>", "Bad.ccbi:1: a layout file holds one <layout> element"},
        {"<layout><Node/><timeline name=\"x\"><key property=\"visible\" t=\"soon\" value=\"1\"/></timeline></layout>",
         "Bad.ccbi:1: t=\"soon\" is not a time"},
    };
    // The loop variable hides the namespace test for ordinary use, but a name in front of :: is
    // looked up only among namespaces, types and templates, so test::writeFile still finds the
    // function.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        // Each round writes new text under the same name. Files once read are kept, so without
        // this call a round could be given the text of an earlier one.
        layouts().forgetFiles();
        test::writeFile("Bad.ccbi", test.text);
        (void)layouts().build("Bad.ccbi");
        EXPECT_TRUE(test::complained(test.complaint));
    }
}

TEST_F(Layouts, ASecondBuildReadsNoFile) {
    const Ref<Panel> first = buildPanel();
    // With the file emptied, a second build can succeed only from what was kept of the first read.
    // It still makes new nodes, the included badge among them.
    std::filesystem::resize_file(test::scratchDir() / "Panel.ccbi", 0);
    const Ref<Panel> second = layouts().build<Panel>("Panel.ccbi");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->mTitle->position(), first->mTitle->position());
    EXPECT_NE(second->mBadge, first->mBadge);

    // Now the emptied file is read again, and the build fails with a complaint about its first
    // line.
    layouts().forgetFiles();
    EXPECT_FALSE(layouts().build("Panel.ccbi"));
    EXPECT_TRUE(test::complained("Panel.ccbi:1: "));
}

}  // namespace
}  // namespace engine

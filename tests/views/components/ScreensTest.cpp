// Every registered layout, built and put on stage as a player would meet it. With YAV_SCREENS_DIR set (`./check
// screens`), each is also photographed at the phone sizes the game must fit; YAV_SCREENS_ONLY limits that to the
// classes it names, separated by commas.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/layout/Layout.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/beauty/BeatyCatchLayer.h"
#include "views/beauty/BeatyDanceLayer.h"
#include "views/common/PropItemInfoNode.h"
#include "views/common/announcement/AnnouncementLayer.h"
#include "views/components/BaseScene.h"
#include "views/components/HelpLayer.h"
#include "views/components/Pictures.h"
#include "views/components/Screen.h"
#include "views/components/ScreenRegistry.h"
#include "views/country/CountryScene.h"
#include "views/country/CountrySelectLayer.h"
#include "views/entry/PassportLayers.h"
#include "views/fight/FightResult.h"
#include "views/fight/JustFightTeamInfoLayer.h"
#include "views/map/FightBatNormalLayer.h"
#include "views/map/NewMapOpenLayer.h"
#include "views/recharge/FirstRecharge.h"
#include "views/role/PlayerRoleInfoLayer.h"
#include "views/setting/SettingLayer.h"
#include "views/share/SocialShareLayer.h"
#include "views/teamwar/TeamWarChooseLayer.h"
#include "views/teamwar/TeamWarLayer.h"
#include "views/teamwar/TeamWarShopLayer.h"
#include "views/teamwar/TeamWarTeamDetailLayer.h"
#include "views/teamwar/TeamWarTeamsInfoLayer.h"

namespace fs = std::filesystem;

namespace {

/// What lies under a popup in the pictures: the town, as most popups are met there.
constexpr char kBackdrop[] = "scene/main.jpg";

/// The box that holds both.
engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    // Takes the outermost edge on each side, so a gap between two separate boxes belongs to the
    // result. Corners (0, 0) to (100, 50) and (80, -20) to (200, 30) give an origin of (0, -20)
    // and a size of 200 by 70.
    const float left = std::min(a.minX(), b.minX()), bottom = std::min(a.minY(), b.minY());
    const float right = std::max(a.maxX(), b.maxX()), top = std::max(a.maxY(), b.maxY());
    return engine::Rect{{left, bottom}, {right - left, top - bottom}};
}

/// What of a node shows: the boxes of its shown children with a size, taken together, in the window.
std::optional<engine::Rect> shownBox(const engine::Node& node) {
    // Stays empty when nothing shows, which `centre` tells apart from a box that merely lies at
    // the origin.
    std::optional<engine::Rect> all;
    for (const auto& child : node.children()) {
        if (!child->isVisible()) continue;
        const engine::Rect box = child->worldBox();
        // A node without a size would stretch the result to the point it stands at. Its own
        // children are not looked into, as the walk goes one level deep.
        if (box.size.width <= 0 || box.size.height <= 0) continue;
        all = all ? unite(*all, box) : box;
    }
    return all;
}

/// A screen, cell or widget with a size is shown whole in the middle of the window, wherever its anchor lies (a
/// screen that fills the window stays where it is). What it shows beyond its box (a help panel that opens beside its
/// button) is framed with it while the two fit the window; a widget whose box holds none of what it shows (a panel
/// that stands beside the point it is placed at) is framed by what it shows.
void centre(engine::Node& node) {
    engine::Rect box = node.boundingBox();
    // Without a size there is nothing to centre, so the node keeps the place it was given on
    // stage.
    if (box.size.width <= 0 || box.size.height <= 0) return;
    const engine::Size window = engine::winSize();
    // The node's own box is useless for framing when none of its visible parts touch it, so the
    // visible parts replace it.
    if (const auto shown = shownBox(node); shown && !shown->intersects(box)) {
        box = *shown;
    } else if (shown) {
        // The joint box counts only if it fits on both axes. In a window 320 wide, a widget that
        // reaches 300 together with its panel is framed whole; at 350 the widget's own box is
        // centred and the panel may run out of view.
        const engine::Rect whole = unite(box, *shown);
        if (whole.size.width <= window.width && whole.size.height <= window.height) box = whole;
    }
    // Shifts the node by the distance from the box's centre to the window's. In a 320 by 480
    // window, a box centred at (100, 200) moves its node by (60, 40). A box that fills the window
    // is already centred there, so the shift is zero.
    node.setPosition(node.position() + engine::Vec2{window.width * 0.5f, window.height * 0.5f} - box.center());
}

/// Builds the class's layout and puts it on a fresh scene with its sample data.
engine::Ref<engine::Node> showOnStage(test::Driver& driver, const LayoutClass& entry) {
    BaseScene& scene = driver.newScene();
    auto backdrop = pictureSprite(kBackdrop);
    backdrop->setPosition(engine::winSize().width * 0.5, engine::winSize().height * 0.5);
    // The negative order keeps the backdrop below the layout, whatever order the two are added in.
    scene.addChild(backdrop, -1);
    engine::Ref<engine::Node> root = engine::layouts().build(entry.file);
    // A layout that was refused or could not be built is passed on as null, and the caller has to
    // check for it.
    if (!root) return nullptr;
    // Layers keep the position their layout gives them. Other nodes start in the middle of the
    // window, and `centre` corrects that later for where their anchor lies.
    if (!dynamic_cast<engine::Layer*>(root.get())) {
        const engine::Size window = engine::winSize();
        root->setPosition(window.width * 0.5, window.height * 0.5);
    }
    scene.addChild(root);
    // One frame runs with the node on the scene before the sample data goes in, so the sample
    // meets a screen that is already on stage.
    driver.step();
    if (entry.sample) entry.sample(*root);
    // Has to follow the sample, because filling a screen can show, hide or resize the parts that
    // `centre` measures.
    centre(*root);
    driver.wait(0.4f);  // the opening timelines have run
    return root;
}

TEST(ScreensTest, EveryLayoutHasWhatItsClassNeeds) {
    test::Driver driver;
    // An empty registry would let the loop below pass without having checked a single layout.
    ASSERT_FALSE(screens().layoutClasses().empty());
    for (const auto& entry : screens().layoutClasses()) {
        // Names the class in each failure, as the same few checks run for all of them.
        SCOPED_TRACE(entry.name);
        engine::Ref<engine::Node> root = engine::layouts().build(entry.file);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(engine::layouts().hasClass(entry.name));
        const auto lacks = entry.lacks(*root);
        EXPECT_TRUE(lacks.empty()) << entry.file << " lacks " << ::testing::PrintToString(lacks);
    }
}

// The layout written here has one of the handlers, the "in" timeline and its call to `onBackHide`,
// and leaves out the rest. The list is compared in order: missing handlers come before missing
// timelines.
TEST(ScreensTest, TheCheckFindsWhatAFileLacks) {
    test::Driver driver;
    const LayoutClass* box = screens().findLayout("MessageBoxLayer");
    ASSERT_NE(box, nullptr);
    const auto file = test::writeFile("layouts/MessageBoxLayer.ccbi", R"(<layout>
  <MessageBoxLayer><Menu><MenuItemLabel text="ok" handler="onConfirmMenu"/></Menu></MessageBoxLayer>
  <timeline name="in" length="0.1"><call t="0.1" handler="onBackHide"/></timeline>
</layout>)");
    engine::Ref<engine::Node> root = engine::layouts().build(file.string());
    // Missing handlers and timelines are only reported and the layout is still built, whereas a
    // missing member makes the build return null, as the tests below show.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(box->lacks(*root), (std::vector<std::string>{"handler onCancelMenu", "handler onCloseMenu",
                                                           "timeline out", "timeline showandhide"}));
}

/// A class that reads nodes below its members by their tags.
class TaggedReader : public Screen<engine::Layer> {
protected:
    void parts(LayoutParts& parts) override {
        parts.member("mInfo", mInfo);
        // A path of tags starting at a member: the child tagged 2 of `mInfo`, then that child's
        // child tagged 1, which has to be a Label. An empty name, as on the next line, starts from
        // the root and accepts any kind of node.
        parts.child<engine::Label>("mInfo", {2, 1});
        parts.child("", {7});
    }

private:
    engine::Ref<engine::Node> mInfo;
};

TEST(ScreensTest, TheCheckFollowsTheChildTagsThatAClassReads) {
    test::Driver driver;
    // The name must equal the element used in the files written below, since that is how a layout
    // finds the class for a node.
    engine::layouts().registerClass<TaggedReader>("TaggedReader");
    struct Case {
        const char* what;
        const char* body;
        std::vector<std::string> lacks;
    };
    // A node of the wrong type counts as lacking, just like an absent one. Without `mInfo` both
    // the member and the path below it are reported, as the path has nowhere to start.
    const Case cases[] = {
        {"all there",
         R"(<Node member="mInfo"><Node tag="2"><Label tag="1" text="+3"/></Node></Node><Node tag="7"/>)",
         {}},
        {"a level short", R"(<Node member="mInfo"><Node tag="2"/></Node><Node tag="7"/>)", {"child 2/1 of mInfo"}},
        {"of another type",
         R"(<Node member="mInfo"><Node tag="2"><Node tag="1"/></Node></Node>)",
         {"child 2/1 of mInfo", "child 7 of the root"}},
        {"no member to start from", R"(<Node tag="7"/>)", {"member mInfo", "child 2/1 of mInfo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round writes the same path with another body. Without this the loader could answer
        // with the layout it remembers from the round before.
        engine::layouts().forgetFiles();
        const auto file = test::writeFile("layouts/TaggedReader.ccbi",
                                          std::string("<layout><TaggedReader>") + c.body + "</TaggedReader></layout>");
        const auto root = engine::layouts().build<TaggedReader>(file.string());
        if (c.lacks.empty()) {
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->lacks(), c.lacks);
            continue;
        }
        // What the class reads and the file lacks would be read through a null: the layout is refused.
        EXPECT_EQ(root, nullptr);
        // Builds the list as the complaint words it, with a comma between the parts: the third
        // case gives "child 2/1 of mInfo, child 7 of the root".
        std::string lacked;
        for (const auto& part : c.lacks) lacked += (lacked.empty() ? "" : ", ") + part;
        EXPECT_TRUE(test::complained("TaggedReader.ccbi: refused, as a node of it lacks " + lacked));
    }
}

TEST(ScreensTest, ALayoutThatLacksAMemberIsRefusedBeforeItsClassReadsIt) {
    test::Driver driver;
    // As an update might bring it: the exit prompt without its menu, nested in a layout or as its root.
    for (const char* body : {"<GameExitTipLayer/>", "<Node><GameExitTipLayer/></Node>"}) {
        SCOPED_TRACE(body);
        // The second body goes into the file that the first one used, so the remembered layout has
        // to go.
        engine::layouts().forgetFiles();
        const auto file = test::writeFile("layouts/Broken.ccbi", std::string("<layout>") + body + "</layout>");
        // Null in both rounds: a refused node takes the whole layout with it, even when it sits
        // inside an ordinary node that lacks nothing.
        EXPECT_EQ(engine::layouts().build(file.string()), nullptr);
        EXPECT_TRUE(test::complained("Broken.ccbi: refused, as a node of it lacks member mMenu"));
    }
}

TEST(ScreensTest, AMemberOfAnotherTypeIsLeftEmptyAndTheLineNamesTheClassSourceAndBinding) {
    struct Case {
        const char* body;
        const char* member;
        // Whether the wrong type costs the whole layout, which depends on whether the class counts
        // the member among the parts it needs.
        bool refused;
        const char* source;  // the file whose line says the member
    };
    const Case cases[] = {
        // The class reads its menu, so a layout that gives it no menu is refused.
        {R"(<Node member="mMenu"/>)", "mMenu", true, "Classes/views/components/HelpLayer"},
        // Every layout class knows its timelines by this name, and a node is never they: the layout is still built.
        {R"(<Menu member="mMenu"/><Node member="mAnimationManager"/>)", "mAnimationManager", false,
         "Classes/views/components/Screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        test::Driver driver;
        engine::layouts().forgetFiles();
        const auto file = test::writeFile("layouts/Mistyped.ccbi", std::string("<layout><GameExitTipLayer>") + c.body +
                                                                       "</GameExitTipLayer></layout>");
        EXPECT_EQ(engine::layouts().build(file.string()) == nullptr, c.refused);
        if (c.refused) {
            EXPECT_TRUE(test::complained("Mistyped.ccbi: refused, as a node of it lacks member mMenu"));
        }
        // Asked for in both cases: the mismatch is reported whether or not the layout is refused.
        EXPECT_TRUE(test::complained(std::string("the member ") + c.member +
                                     " of GameExitTipLayer is not of that "
                                     "node's type"));
        const std::vector<std::string> rest = test::takeComplaints();
        // The complaints checked above have been taken off the list by then, so one line must
        // remain: the one that says where in the source the member is bound. A second one would be
        // an unexpected complaint.
        ASSERT_EQ(rest.size(), 1u) << ::testing::PrintToString(rest);
        const std::string prefix = std::string(c.source) + " function:bindMember line:";
        ASSERT_TRUE(rest[0].starts_with(prefix)) << rest[0];
        // What follows the prefix has to be a bare line number. Only its form is checked, so edits
        // that move the code do not break the test.
        const std::string line = rest[0].substr(prefix.size());
        // Needed beside the next check, because `all_of` is true for an empty string.
        EXPECT_FALSE(line.empty());
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) << rest[0];
    }
}

// Both menus stay in the layout, but the member ends up pointing to the one tagged 2 and not to
// the first.
TEST(ScreensTest, AMemberBoundAgainIsTheLastNodeItWasBoundTo) {
    test::Driver driver;
    engine::layouts().forgetFiles();
    const auto file = test::writeFile(
        "layouts/Twice.ccbi",
        R"(<layout><GameExitTipLayer><Menu member="mMenu" tag="1"/><Menu member="mMenu" tag="2"/></GameExitTipLayer></layout>)");
    engine::Ref<engine::Node> root = engine::layouts().build(file.string());
    auto* prompt = dynamic_cast<GameExitTipLayer*>(root.get());
    ASSERT_NE(prompt, nullptr);
    // Comes before the comparison, which two null pointers would pass as well.
    ASSERT_NE(prompt->boundMember("mMenu"), nullptr);
    EXPECT_EQ(prompt->boundMember("mMenu"), root->childByTag(2));
}

/// Every class name that a layout may give a node, in the order the game registers them.
constexpr const char* kLayoutNames[] = {
    "DynamicLabelTTF",
    "GraySprite",
    "PropItemInfoNode",
    "MenuIconNode",
    "CircleMenuNode",
    "SoulNode",
    "BubbleNode",
    "HelpLayer",
    "TechLayer",
    "TechTableViewCell",
    "PropertyNode",
    "MenuNode",
    "MessageBoxLayer",
    "WeaponNode",
    "TipsNode",
    "GuilderNode",
    "GoalLayer",
    "GoalNode",
    "NpcNode",
    "LoadingLayer",
    "SkillLayer",
    "SkillPropertyNode",
    "SkillBoxLayer",
    "SecretLayer",
    "SecretTableViewCell",
    "DetailLayer",
    "ProtectLayer",
    "ProtectCell",
    "BiaoCell",
    "BiaoLayer",
    "YaBiaoLayer",
    "JieBiaoLayer",
    "PaoshangLayer",
    "RubyNode",
    "PropNode",
    "GuessRubyLayer",
    "WildLayer",
    "ChapterTableViewCell",
    "MapLayer",
    "SectionNode",
    "SectionItemNode",
    "MissionTraceLayer",
    "MissionDayLayer",
    "MissionDayItemNode",
    "MissionInCubNode",
    "MissionsCubLayer",
    "MapInfoLayer",
    "MainLayer",
    "GoalWinLayer",
    "OnlinePrizeLayer",
    "AssistantLayer",
    "AssistantCell",
    "AssistantTopCell",
    "OfflinePrizeLayer",
    "LauncherLayer",
    "UpgradeStarLayer",
    "StrengthenLayer",
    "ItemLayer",
    "EnchaseLayer",
    "ComposeDiamondLayer",
    "BeautyLayer",
    "BeautyTableViewCell",
    "BeautyMood",
    "BeautyChangeLayer",
    "BeatyDanceInfoNode",
    "BeatyDanceLayer",
    "BeatyDanceFunLayer",
    "BeatyCatchNode",
    "BeatyCatchLayer",
    "ArenaLayer",
    "ArenaRankNode",
    "ArenaRankListLayer",
    "ArenaPlayerNode",
    "ArenaHistoryNode",
    "ArenaHistoryLayer",
    "GuanZhiNode",
    "GuanZhiUpNode",
    "GuanZhiLayer",
    "ActivityLayer",
    "ActivityTableViewCell",
    "ActivityLoginCell",
    "ActivityLoginTopCell",
    "LoginPrizeLayer",
    "FundLayer",
    "StoneToGold",
    "FlashSaleLayer",
    "FlashSaleCell",
    "FlashSaleTopCell",
    "ActivityCanbaiFriendLayer",
    "ActivityCanbaiFriendCell",
    "ActivityExchange",
    "ActivityBaguaLayer",
    "ActivityCanbaiLayer",
    "ActivityCanbaiCell",
    "ActivityCanbaiTopCell",
    "ActivityMutiplePrizeLayer",
    "RoleLayer",
    "RoleNewItemLayer",
    "RoleInformationLayer",
    "ItemCell",
    "PlayerRoleInfoLayer",
    "JustFightSprite",
    "JustFightLayer",
    "FightLayer",
    "FightNode",
    "JustFightTeamInfoLayer",
    "JustSprite",
    "JustNode",
    "FightResultLayer",
    "FightSucceedLayer",
    "FightFailedLayer",
    "JustBeautyNode",
    "BeatySkillLayer",
    "EffectSprite",
    "LayoutBaseSprite",
    "Role",
    "SevenDaysPrizeLayer",
    "FightBatNormalLayer",
    "FightBatPrizeNode",
    "LoginLayer",
    "ServerInfoNode",
    "PassportChooseLayer",
    "PassportLoginLayer",
    "PassportRegLayer",
    "CreateRoleLayer",
    "SelectArmsLayer",
    "IntroLayer",
    "IntroStoryNode",
    "BeginLayer",
    "NewFunctionNode",
    "EliteLayer",
    "EliteTableViewCell",
    "EliteNode",
    "EliteBossLayer",
    "DrawPrizeLayer",
    "PackageLayer",
    "PackageTableViewCell",
    "BufferNode",
    "VipLayer",
    "GoldBuyLayer",
    "NotEnoughMessageBoxLayer",
    "PropExchangeLayer",
    "RechargeLayer",
    "RechargeTableViewCell",
    "RobMaterialCell",
    "RobMaterialLayer",
    "SocialShareLayer",
    "MessageQuickListNode",
    "YouLiLayer",
    "YouliMissionNode",
    "WorkLayer",
    "WorkPlayerBeatyInfoNode",
    "WorkPropLayer",
    "WorkPropNode",
    "CatchHelperLayer",
    "CatchBeatyNode",
    "WorkMySelfBeatyInfoNode",
    "WorkReleaseBeatyLayer",
    "WorkBaoHuOrNotLayer",
    "BeautySaveLayer",
    "BeautySaveCell",
    "StoryLayer",
    "StoryStepNode",
    "StoreLayer",
    "BottomTableViewCell",
    "AllianceLayer",
    "AllianceTiledLayer",
    "AllianceApplyLayer",
    "AllianceMemberList",
    "AllianceApplyCell",
    "AllianceMemberListCell",
    "AllianceHomeLayer",
    "AllianceCryOutLayer",
    "AllianceCentreLayer",
    "AllianceCentreCell",
    "AllianceBuilderTopNode",
    "AllianceMissionLayer",
    "AllianceMissionNode",
    "AllianceMissionTipLayer",
    "AllianceEatBuilderLayer",
    "AllianceInfoLayer",
    "AllianceShopLayer",
    "AllianceShopGoodsCell",
    "AllianceShopGoodsNode",
    "AllianceWarBuilderInfoLayer",
    "AllianceWarBuilderInfoNode",
    "AllianceWarHistoryLayer",
    "AllianceWarHoldLayer",
    "AllianceWarLayer",
    "AllianceWarMsgsTipLayer",
    "AllianceWarMenuLayer",
    "AllianceWarPrizeBuilderLayer",
    "AllianceWarInfoLayer",
    "AllianceWarFightInfoLayer",
    "AllianceWarFightInfoNode",
    "AllianceWarScoreRankLayer",
    "AllianceWarScoreRankNode",
    "AllianceWarDoorInfoNode",
    "AllianceWarCampsLayer",
    "AllianceWarCampNode",
    "AllianceWarHelperLayer",
    "LevelUpEffectLayer",
    "ChatLayer",
    "MoveLayer",
    "WorldLayer",
    "NewMapOpenLayer",
    "NpcTipsNode",
    "SettingLayer",
    "PaodingLayer",
    "RechargeFirstPrize",
    "PropSelectNode",
    "PropSelectItemNode",
    "YaoQianShuLayer",
    "DotNumSprite",
    "BiaoWayLayer",
    "FriendListLayer",
    "FriendNode",
    "EnemyNode",
    "ControlStepperLayer",
    "RobMaterialListLayer",
    "RobMaterialListCell",
    "PlayerListLayer",
    "CountrySelectLayer",
    "CountryBuildLayer",
    "CountryBuildOtherLayer",
    "CountryDonateRankLayer",
    "CountryMenuLayer",
    "CountryKingLayer",
    "PracticeLayer",
    "AnnouncementLayer",
    "MailListLayer",
    "MailListCell",
    "MailContentLayer",
    "PropInfoNode",
    "MakeSureFirstRechargeLayer",
    "TeamWarChooseLayer",
    "TeamWarLayer",
    "TeamWarMonsterInfoNode",
    "TeamWarTeamDetailLayer",
    "TeamWarTeamerInfoNode",
    "TeamWarTeamInfoNode",
    "TeamWarTeamsInfoLayer",
    "TeamWarShopLayer",
    "TeamWarShopGoodsNode",
};

TEST(ScreensTest, EveryClassNameALayoutMayGiveIsKnown) {
    test::Driver driver;
    // Pins the length of the list, so a name that gets lost in an edit is noticed. Whoever adds or
    // removes a name has to change this number too.
    EXPECT_EQ(std::size(kLayoutNames), 244u);
    for (const char* name : kLayoutNames) EXPECT_TRUE(engine::layouts().hasClass(name)) << name;
    // The one class whose layout bears another name.
    const LayoutClass* monster = screens().findLayout("TeamWarMonsterInfoNode");
    ASSERT_NE(monster, nullptr);
    // The file's name lacks the first "n" of "Monster", and the entry has to point to it in that
    // spelling. Correcting one side alone would leave the class without its layout. The folder
    // before the name is left open.
    EXPECT_TRUE(monster->file.ends_with("TeamWarMosterInfoNode.ccbi")) << monster->file;
}

// Each factory is called twice on the same parent: first without adding, which must leave the
// parent untouched, then with adding, which must place the screen last and at the order listed.
TEST(ScreensTest, CreateSelfAddsTheScreenLastAtItsOwnZOrderOnlyWhenAsked) {
    test::Driver driver;
    struct Case {
        const char* name;
        // One signature for all the factories, whatever kind of reference each returns, so that
        // they fit into one table.
        std::function<engine::Ref<engine::Node>(engine::Node*, bool)> create;
        int zOrder;
    };
    // Wraps a factory so that its result is converted to a plain node reference. It takes a
    // pointer to one particular function: an overloaded `createSelf` could not be passed like
    // this, as `auto` would have nothing definite to deduce.
    const auto make = [](auto create) {
        return [create](engine::Node* parent, bool add) { return engine::Ref<engine::Node>(create(parent, add)); };
    };
    const Case cases[] = {
        {"PropItemInfoNode", make(&PropItemInfoNode::createSelf), 100000},
        {"FightBatNormalLayer", make(&FightBatNormalLayer::createSelf), 1000},
        {"FightSucceedLayer", make(&FightSucceedLayer::createSelf), 1000},
        {"FightFailedLayer", make(&FightFailedLayer::createSelf), 0},
        {"BeatyCatchLayer", make(&BeatyCatchLayer::createSelf), 2},
        {"BeatyDanceFunLayer", make(&BeatyDanceFunLayer::createSelf), 2},
        {"AnnouncementLayer", make(&AnnouncementLayer::createSelf), 2000},
        {"SettingLayer", make(&SettingLayer::createSelf), 2000},
        {"SocialShareLayer", make(&SocialShareLayer::createSelf), 65310},
        {"CountryMenuLayer", make(&CountryMenuLayer::createSelf), 10},
        {"CountrySelectLayer", make(&CountrySelectLayer::createSelf), 1000000},
        {"JustFightTeamInfoLayer", make(&JustFightTeamInfoLayer::createSelf), 10009},
        {"MakeSureFirstRechargeLayer", make(&MakeSureFirstRechargeLayer::createSelf), 1000222},
        {"PassportChooseLayer", make(&PassportChooseLayer::createSelf), 3900},
        {"PlayerRoleInfoLayer", make(&PlayerRoleInfoLayer::createSelf), 20000},
        {"NewMapOpenLayer", make(&NewMapOpenLayer::createSelf), 65300},
        {"TeamWarChooseLayer", make(&TeamWarChooseLayer::createSelf), 20},
        {"TeamWarShopLayer", make(&TeamWarShopLayer::createSelf), 21},
        {"TeamWarLayer", make(&TeamWarLayer::createSelf), 65301},
        {"TeamWarTeamDetailLayer", make(&TeamWarTeamDetailLayer::createSelf), 65301},
        {"TeamWarTeamsInfoLayer", make(&TeamWarTeamsInfoLayer::createSelf), 65301},
        {"TeamWarMonsterInfoNode", make(&TeamWarMonsterInfoNode::createSelf), 0},
        {"HelpLayer", make(&HelpLayer::createSelf), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = engine::make<engine::Node>();
        // A child that is there beforehand gives "last" a meaning. For the screens at order 0 it
        // also shows that an equal order still puts the newcomer behind the older child.
        parent->addChild(engine::make<engine::Node>());
        EXPECT_NE(c.create(parent.get(), false), nullptr);
        EXPECT_EQ(parent->children().size(), 1u) << "not added unless asked";
        const engine::Ref<engine::Node> added = c.create(parent.get(), true);
        ASSERT_NE(added, nullptr);
        // Stops this test if the screen was not added, since its order and its place among the
        // children would then say nothing.
        ASSERT_EQ(added->parent(), parent.get());
        EXPECT_EQ(added->zOrder(), c.zOrder);
        EXPECT_EQ(parent->children().back().get(), added.get()) << "the last child";
    }
}

// These names stand in `kLayoutNames` too, so a layout may use them, but they yield an ordinary
// node and have no entry among the screens.
TEST(ScreensTest, NamesWithNothingBehindThemBuildAnEmptyNodeAndAreNotScreens) {
    test::Driver driver;
    for (const char* name : {"AllianceHomeLayer", "AllianceCentreCell", "AllianceWarHistoryLayer",
                             "AllianceWarMenuLayer", "AllianceWarPrizeBuilderLayer", "BeautySaveCell"}) {
        SCOPED_TRACE(name);
        // Each name gets a file of its own, so nothing remembered from another round can be picked
        // up. The element sits inside a plain node and is found again by tag 7.
        const auto file = test::writeFile(std::string("layouts/Holds") + name + ".ccbi",
                                          std::string("<layout><Node><") + name + R"( tag="7"/></Node></layout>)");
        engine::Ref<engine::Node> root = engine::layouts().build(file.string());
        ASSERT_NE(root, nullptr);
        engine::Node* named = root->childByTag(7);
        ASSERT_NE(named, nullptr);
        // Compares the exact type. A cast to Node would succeed for any derived class as well and
        // prove nothing.
        EXPECT_EQ(typeid(*named), typeid(engine::Node));
        EXPECT_EQ(screens().findLayout(name), nullptr) << "no layout, sample or picture";
    }
}

/// Whether `name` is among the classes that YAV_SCREENS_ONLY names ("BagLayer,WildLayer"), or it names none.
bool chosen(const std::string& name) {
    const char* only = std::getenv("YAV_SCREENS_ONLY");
    // Unset and empty mean the same: no limit.
    if (!only || !*only) return true;
    // Commas at both ends make each name a complete entry. "MapLayer" is looked up as ",MapLayer,"
    // and so does not match inside ",NewMapLayer,". A blank after a comma in the variable would
    // become part of the name and prevent the match.
    const std::string list = std::string(",") + only + ",";
    return list.find("," + name + ",") != std::string::npos;
}

TEST(ScreensTest, EveryScreenShowsItsSampleWithoutAComplaint) {
    // Null when the variable is not set. The screens are then built and shown at the first size
    // only, and no picture is written.
    const char* folder = std::getenv("YAV_SCREENS_DIR");
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{320, 480}, {768, 1024}, {720, 1600}};
    for (const Size size : sizes) {
        // The window size is settled when the driver is made, so each size gets a driver of its
        // own, which shows all the chosen screens one after another.
        test::Driver driver({.width = size.width, .height = size.height});
        for (const auto& entry : screens().layoutClasses()) {
            if (!chosen(entry.name)) continue;
            SCOPED_TRACE(entry.name + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            // A screen that cannot be built ends the whole test here, so the screens and sizes
            // after it are not tried in that run.
            ASSERT_NE(showOnStage(driver, entry), nullptr);
            if (!folder) continue;
            // Pictures of the first size go straight into the folder, the others into a subfolder
            // named after the size, such as "768x1024". The same file name can thus be used at
            // every size without overwriting another picture.
            const bool first = size.width == sizes[0].width && size.height == sizes[0].height;
            const fs::path place =
                first ? fs::path(folder)
                      : fs::path(folder) / (std::to_string(size.width) + "x" + std::to_string(size.height));
            // Does nothing when the folder is already there, so calling it for each screen is
            // harmless.
            fs::create_directories(place);
            EXPECT_TRUE(driver.savePicture((place / (entry.name + ".png")).string()));
        }
        if (!folder) break;  // one size is enough to find a complaint
    }
}

}  // namespace

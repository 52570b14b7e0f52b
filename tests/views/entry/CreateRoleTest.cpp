/*
 * Drives the way from the login screen through naming a role to choosing its first weapon, without
 * a server. Notifications posted by hand stand in for login results and server replies, the driver
 * supplies frames, taps and typing, and the requests that come out are compared by number and
 * packed body. CreateRoleTest holds the driver and scene; CarouselTest builds on it to put raw
 * touches on the weapon stand. Posted messages and touches are mostly followed by a step or a
 * wait, so that layers and timelines can catch up before anything is checked.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <json/json.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/editbox/EditBox.h"
#include "engine/input/Touch.h"
#include "engine/layout/Layout.h"
#include "engine/settings/Settings.h"
#include "net/ClientSocket.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "platform/Device.h"
#include "platform/PlatformIntergration.h"
#include "services/config/GameConfig.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/BeginLayer.h"
#include "views/entry/CreateRoleLayer.h"
#include "views/entry/IntroStoryNode.h"
#include "views/entry/LoginLayer.h"
#include "views/entry/SelectArmsLayer.h"

namespace {

/// The configuration of the sample pack, which holds the introduction's words.
void loadConfiguration() {
    GameConfig& config = GameConfig::sharedGameConfig();
    // Both hooks are stubs: a config row reads as an empty object and the prop preload does
    // nothing, so load() depends on neither.
    config.setStaticRows(
        {.configRow = [](const std::string&) { return Json::Value(Json::objectValue); }, .preloadRobProps = [] {}});
    config.load();
}

// Searches depth first: a child is tested before its own subtree, and the starting node itself is
// not tested. The result is a borrowed pointer to the first match in child order, or null, which
// the tests also use to show that a layer has gone.
template <class T>
T* find(engine::Node& node) {
    for (const auto& child : node.children()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
        if (T* found = find<T>(*child)) return found;
    }
    return nullptr;
}

// A base class is constructed before the members of the fixture, so listing this as a base brings
// the shared socket into being before the Driver. A call in the fixture's constructor body would
// come too late for that order.
struct SocketFirst {
    SocketFirst() { net::ClientSocket::sharedClientSocket(); }
};

struct CreateRoleTest : testing::Test, SocketFirst {
    // The driver member is already built when this body runs, so it can be asked for the scene
    // here.
    CreateRoleTest() {
        PlatformIntergration::getInstance()->setPlatformType(1);
        scene = &driver.newScene();
    }
    // Stores the account name before the login layer is created, then posts the login result under
    // its own name: "needActive" leads to naming a new role, "needArms" to the weapons of an
    // existing one. The extra steps give the layers time to change over. Returns null if no
    // CreateRoleLayer turned up, so callers assert on it first.
    CreateRoleLayer* openFromLogin(std::string_view result) {
        engine::settings().setString("platform_accout", "li_bai");
        LoginLayer::createSelf(scene, true);
        driver.step();
        engine::post(result);
        driver.step(3);
        return find<CreateRoleLayer>(*scene);
    }
    // Plays the server's answer to request 103. Replies are posted under the negated request
    // number, with the message as payload.
    void suggest(std::string name) {
        SCmd103 reply;
        reply.roleName = std::move(name);
        engine::post("-103", reply);
        driver.step();
    }
    template <class Request>
    std::string packed(Request request) {
        return request.pack();
    }

    test::Driver driver;
    BaseScene* scene = nullptr;
};

TEST_F(CreateRoleTest, ANewAccountTypesAChineseNameCreatesTheRoleAndChoosesAWeapon) {
    loadConfiguration();
    CreateRoleLayer* role = openFromLogin("needActive");
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(find<LoginLayer>(*scene), nullptr);
    EXPECT_EQ(role->getAccout(), "li_bai");
    // The first random name is asked for on arrival, and the opening plays over the whole layer, name box and all.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{103});
    BeginLayer* opening = find<BeginLayer>(*role);
    ASSERT_NE(opening, nullptr) << "a new account sees the opening";
    // Both are added at the layer's own depth: the opening, added last, is drawn over the name box.
    EXPECT_EQ(opening->zOrder(), 0);
    EXPECT_EQ(role->nameBox()->zOrder(), 0);
    const auto& drawn = role->children();
    // Gives a node's place among the children, which is its drawing order at equal depth. A node
    // that is not a child yields the number of children, not -1.
    const auto indexOf = [&drawn](const engine::Node* node) {
        return std::find_if(drawn.begin(), drawn.end(), [node](const auto& child) { return child.get() == node; }) -
               drawn.begin();
    };
    EXPECT_GT(indexOf(opening), indexOf(role->nameBox()));
    EXPECT_FLOAT_EQ(role->nameBox()->textLabel()->fontSize(), 10);
    driver.wait(2.5f);
    EXPECT_EQ(find<BeginLayer>(*role), nullptr) << "the opening goes after its two timelines";
    suggest("云中客");
    EXPECT_EQ(role->nameBox()->text(), "云中客");

    driver.clearSent();
    // The tap gives the box the input focus and setText clears the suggested name; otherwise the
    // typed characters would have the suggestion to contend with.
    driver.tapAt(role->nameBox()->convertToWorldSpace({20, 16}));
    role->nameBox()->setText("");
    driver.type("李太白");
    driver.step();
    ASSERT_EQ(role->nameBox()->text(), "李太白");
    ASSERT_TRUE(driver.tap("创建角色"));
    // The expected request is filled in by hand and packed, so the comparison covers each field's
    // value and its place in the body.
    CCmd102 create;
    create.npcGender = 1;
    create.roleName = "李太白";
    create.playerAccount = "li_bai";
    create.playerAccountType = 1;
    ASSERT_FALSE(driver.sent().empty());
    EXPECT_EQ(driver.sent().back().number, 102);
    EXPECT_EQ(driver.sent().back().body, create.pack());

    engine::post("needArms");
    driver.step(2);
    SelectArmsLayer* arms = find<SelectArmsLayer>(*scene);
    ASSERT_NE(arms, nullptr);
    EXPECT_FALSE(role->nameBox()->isVisible());
    // The introduction comes first; taps take it line by line to its end, which brings the confirm button.
    IntroStoryNode* story = find<IntroStoryNode>(*scene);
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(driver.shows("确定"));
    // The half second lets a line finish, since a tap during a line does not advance it. The limit
    // of 20 taps turns a story that does not end into a failed check instead of an endless loop.
    for (int tap = 0; tap < 20 && find<IntroStoryNode>(*scene); ++tap) {
        driver.tapAt({160, 240});
        driver.wait(0.5f);
    }
    EXPECT_EQ(find<IntroStoryNode>(*scene), nullptr);
    driver.clearSent();
    ASSERT_TRUE(driver.tap("确定"));
    CCmd113 weapon;
    weapon.itemId = 1001;  // the sword stands in front at first
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{113});
    EXPECT_EQ(driver.sent()[0].body, weapon.pack());

    driver.clearSent();
    engine::post("-113");
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{101});
    // The sent list keeps growing until it is cleared, so a request repeated on the next frame
    // would show up here as {101, 101}.
    driver.step();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{101});
}

TEST_F(CreateRoleTest, ARoleWithoutAWeaponGoesStraightToTheWeaponsWithItsOwnFigure) {
    loadConfiguration();
    SCmd110 role;
    role.roleName = "杜子美";
    role.roleState = 102;  // 100 plus the figure: the female one
    // Asks for the shared player first, so that it exists by the time the role message is posted.
    Player::sharedPlayer();
    engine::post("-110", role);
    driver.step();
    CreateRoleLayer* layer = openFromLogin("needArms");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(find<LoginLayer>(*scene), nullptr);
    EXPECT_EQ(find<BeginLayer>(*scene), nullptr) << "no opening for a role that exists";
    EXPECT_EQ(layer->getNpcId(), CreateRoleLayer::kFemale);
    EXPECT_FALSE(layer->nameBox()->isVisible());
    SelectArmsLayer* arms = find<SelectArmsLayer>(*layer);
    ASSERT_NE(arms, nullptr);
    EXPECT_EQ(arms->zOrder(), CreateRoleLayer::kArmsZOrder);
    EXPECT_EQ(arms->tag(), IntroStoryNode::kArmsLayerTag);
    IntroStoryNode* story = find<IntroStoryNode>(*scene);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->parent(), layer) << "the introduction is told beside the weapons, not inside them";
    EXPECT_EQ(story->zOrder(), SelectArmsLayer::kStoryZOrder);
    EXPECT_TRUE(driver.shows("杜子美"));
}

TEST_F(CreateRoleTest, TheNameBoxStandsCentredOnTheNamePlatesPositionWhateverThePlatesAnchor) {
    std::ifstream in(test::packDir() / "resources-iphone" / "CreateRoleLayer.ccbi", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string centred = R"(pos="c-6,b+120" anchor="0.5,0.5")";
    const auto at = text.find(centred);
    // Stops here if the layout no longer has this exact text; replace() with npos as its position
    // would throw.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, centred.size(), R"(pos="c-6,b+120" anchor="0,0")");
    // Forgets layouts already read, so that the build works from the altered file. The same call
    // at the end keeps the altered plate from reaching later tests.
    engine::layouts().forgetFiles();
    const auto file = test::writeFile("layouts/CreateRoleLayer.ccbi", text);
    const auto layer = engine::layouts().build<CreateRoleLayer>(file.string());
    ASSERT_NE(layer, nullptr);
    const engine::Node* plate = layer->boundMember("mNameBgSprite");
    ASSERT_NE(plate, nullptr);
    const engine::EditBox* box = layer->nameBox();
    EXPECT_FLOAT_EQ(box->anchor().x, 0.5f);
    EXPECT_FLOAT_EQ(box->anchor().y, 0.5f);
    // With the plate's anchor moved to its corner, its position is no longer its middle. The box
    // must still put its own centre on that position, so it may not work from the plate's anchor
    // or bounds.
    EXPECT_FLOAT_EQ(box->position().x, plate->position().x);
    EXPECT_FLOAT_EQ(box->position().y, plate->position().y);
    engine::layouts().forgetFiles();
}

// A suggested name is remembered per gender: 云中客 for the male, 月下人 for the female. Switching
// brings back the one that belongs to the chosen gender, asks the server when there is none yet,
// and leaves the box alone when it holds something the player entered.
TEST_F(CreateRoleTest, SwitchingGenderKeepsATypedNameAndOtherwiseShowsTheRememberedOne) {
    CreateRoleLayer* role = openFromLogin("needActive");
    ASSERT_NE(role, nullptr);
    suggest("云中客");
    driver.clearSent();
    role->select(driver.findMember("mButton1"));  // already male: nothing
    EXPECT_TRUE(driver.sentNumbers().empty());

    role->select(driver.findMember("mButton2"));  // no female name yet: ask for one
    EXPECT_EQ(role->getNpcId(), CreateRoleLayer::kFemale);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{103});
    suggest("月下人");
    role->select(driver.findMember("mButton1"));
    EXPECT_EQ(role->nameBox()->text(), "云中客");

    // This text matches neither suggestion, so it counts as the player's own and survives the
    // switch although a female name is remembered.
    role->nameBox()->setText("自取之名");
    role->select(driver.findMember("mButton2"));
    EXPECT_EQ(role->nameBox()->text(), "自取之名");
}

TEST_F(CreateRoleTest, AGuestCreatesWithTheDeviceIdAsAccount) {
    CreateRoleLayer* role = openFromLogin("needActive");
    ASSERT_NE(role, nullptr);
    role->setAccoutType(0);
    // The request asks the device itself, whatever id the login screen handed over.
    role->setDeviceUUID("handed-over-id");
    role->nameBox()->setText("游客");
    driver.clearSent();
    role->enter(nullptr);
    CCmd102 create;
    create.npcGender = 1;
    create.roleName = "游客";
    create.playerAccount = Device::getInstance()->getUUID();
    // Guards the comparison below: with an empty id, a request that left the account out would
    // pack the same body.
    EXPECT_FALSE(create.playerAccount.empty());
    create.playerAccountType = 0;
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{102});
    EXPECT_EQ(driver.sent()[0].body, create.pack());
}

TEST_F(CreateRoleTest, TheCarouselTurnsByItsSidesAndTheFrontItemEndsOnItsMarker) {
    auto arms = SelectArmsLayer::createSelf(scene, true);
    ASSERT_NE(arms, nullptr);
    driver.step();
    // Slot 1 is the front, 2 the left and 3 the right, and the stand starts with items 2, 1 and 3
    // in them. Turning right to front moves right to front, front to left and left to right, which
    // gives 3, 2, 1.
    EXPECT_EQ(arms->itemAt(1), 2);
    arms->turnRightToFront(0.2f);
    // The slots are reassigned as soon as the turn starts, while the nodes are still travelling;
    // itemAt() therefore tells where an item is going, not where it is drawn.
    EXPECT_TRUE(arms->isMoving());
    EXPECT_EQ(arms->itemAt(1), 3);
    EXPECT_EQ(arms->itemAt(2), 2);
    EXPECT_EQ(arms->itemAt(3), 1);
    driver.wait(0.3f);
    EXPECT_FALSE(arms->isMoving());
    // The new front item stands on the front marker, at full size, before it starts to bob.
    engine::Node* front = arms->childByTag(3);
    engine::Node* marker = arms->childByTag(SelectArmsLayer::kFrontMarker);
    EXPECT_NEAR(front->position().x, marker->position().x, 0.01);
    EXPECT_NEAR(front->position().y, marker->position().y, 5.01);
    EXPECT_FLOAT_EQ(front->scaleX(), 1);

    arms->turnLeftToFront(0.2f);
    driver.wait(0.3f);
    EXPECT_EQ(arms->itemAt(1), 2);
    EXPECT_EQ(SelectArmsLayer::itemIdOf(arms->itemAt(1)), 1001);
    // An item number outside the stand maps to id 0.
    EXPECT_EQ(SelectArmsLayer::itemIdOf(7), 0);
}

}  // namespace

namespace {

/// The weapon layer alone, its introduction taken away so that touches reach the carousel.
struct CarouselTest : CreateRoleTest {
    CarouselTest() {
        arms = SelectArmsLayer::createSelf(scene, true);
        driver.step();
        if (IntroStoryNode* story = find<IntroStoryNode>(*scene)) story->removeFromParent();
        driver.step();
    }
    // Looks up the item now assigned to the slot, so the same call gives a different node after a
    // turn. During a drag the assignment stays as it was, and at(1) remains the item that was in
    // front at the start.
    engine::Node& at(int slot) const { return *arms->childByTag(arms->itemAt(slot)); }
    engine::Vec2 marker(int tag) const { return arms->childByTag(tag)->position(); }
    /// A finger put down below the stand, clear of the two side areas, and moved by each of `moves` in turn.
    void press(std::initializer_list<float> moves) {
        engine::touchDispatcher().began(1, kStart);
        // Each value is an offset from kStart, not from the move before: {-40, -80} ends 80 points
        // to the left, not 120.
        for (float dx : moves) move(dx);
    }
    void move(float dx) { engine::touchDispatcher().moved(1, {kStart.x + dx, kStart.y}); }
    void release(float dx) {
        engine::touchDispatcher().ended(1, {kStart.x + dx, kStart.y});
        // Outlasts the turn or snap back that a release sets off, so callers can check resting
        // positions.
        driver.wait(0.3f);
    }

    static constexpr engine::Vec2 kStart{160, 150};
    // Members of a derived fixture are destroyed before those of its base, so this reference is
    // let go while the driver still exists.
    engine::Ref<SelectArmsLayer> arms;
};

TEST_F(CarouselTest, ADragCarriesTheItemsPartOfTheWayBothWays) {
    // Tags 11, 12 and 13 mark the resting places of the front, left and right items.
    const engine::Vec2 m11 = marker(11), m12 = marker(12), m13 = marker(13);
    // A quarter of the window to the left (t = 0.5 of half the window): the right item comes half way forward.
    press({-40, -80});
    EXPECT_NEAR(at(1).position().x, m11.x - (m11.x - m12.x) / 2, 0.01);
    EXPECT_NEAR(at(1).position().y, m11.y + (m12.y - m11.y) / 2, 0.01);
    // Size runs from 1 in front to 0.6 at the sides, so half way it is 1 - 0.5 * 0.4 = 0.8, the
    // same for the item leaving and the item arriving.
    EXPECT_NEAR(at(1).scaleX(), 0.8, 1e-4);
    EXPECT_NEAR(at(3).position().x, m13.x - (m11.x - m12.x) / 2, 0.01);
    EXPECT_NEAR(at(3).position().y, m13.y - (m12.y - m11.y) / 2, 0.01);
    EXPECT_NEAR(at(3).scaleX(), 0.8, 1e-4);
    // The third item passes behind the other two, straight from the left marker towards the right
    // one, which is why it has the lowest depth.
    EXPECT_NEAR(at(2).position().x, m12.x + (m13.x - m12.x) / 2, 0.01);
    EXPECT_EQ(at(2).zOrder(), 98);
    // Past the window's half the items stay where the last move left them.
    move(-200);
    EXPECT_NEAR(at(3).scaleX(), 0.8, 1e-4);
    // Back to a tenth: the front item leads again.
    move(-16);
    EXPECT_NEAR(at(1).scaleX(), 0.96, 1e-4);
    EXPECT_EQ((std::vector<int>{at(1).zOrder(), at(2).zOrder(), at(3).zOrder()}), (std::vector<int>{101, 98, 99}));
    // Further right than the start: the left item comes forward, and once it is the larger it stands in front.
    move(120);
    EXPECT_NEAR(at(1).position().x, m11.x + (m11.x - m12.x) * 0.75, 0.01);
    EXPECT_NEAR(at(2).position().x, m12.x + (m11.x - m12.x) * 0.75, 0.01);
    EXPECT_NEAR(at(2).scaleX(), 0.9, 1e-4);
    EXPECT_NEAR(at(3).position().x, m13.x - (m13.x - m12.x) * 0.75, 0.01);
    EXPECT_EQ((std::vector<int>{at(1).zOrder(), at(2).zOrder(), at(3).zOrder()}), (std::vector<int>{99, 101, 98}));
    release(120);
    EXPECT_EQ(arms->itemAt(1), 1) << "the left item came to the front";
}

TEST_F(CarouselTest, ATapOnEitherSideTurnsTheStandEvenWhileATurnIsRunning) {
    auto middle = [this](int area) {
        engine::Node* node = arms->childByTag(area);
        return node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
    };
    const engine::Vec2 rightSide = middle(SelectArmsLayer::kTurnRightArea);
    const engine::Vec2 leftSide = middle(SelectArmsLayer::kTurnLeftArea);
    auto tap = [](engine::Vec2 at) {
        engine::touchDispatcher().began(1, at);
        // The 100 points matter: a drag that long is past the crossing at 80, so if the stand also
        // followed this touch, it would turn a second time and the slots below would be wrong.
        engine::touchDispatcher().moved(1, {at.x - 100, at.y});  // not claimed: the drag never reaches the stand
        engine::touchDispatcher().ended(1, {at.x - 100, at.y});
    };
    // Starting from front, left, right, one turn gives right, front, left and a second gives left,
    // right, front. The tap on the left side then undoes the second turn.
    const int front = arms->itemAt(1), left = arms->itemAt(2), right = arms->itemAt(3);
    tap(rightSide);
    EXPECT_EQ((std::vector<int>{arms->itemAt(1), arms->itemAt(2), arms->itemAt(3)}),
              (std::vector<int>{right, front, left}));
    EXPECT_TRUE(arms->isMoving());
    driver.wait(0.05f);
    tap(rightSide);  // a second tap before the first turn has ended turns once more
    EXPECT_EQ(arms->itemAt(1), left);
    driver.wait(0.3f);
    tap(leftSide);
    EXPECT_EQ((std::vector<int>{arms->itemAt(1), arms->itemAt(2), arms->itemAt(3)}),
              (std::vector<int>{right, front, left}));
    driver.wait(0.3f);
    EXPECT_FALSE(arms->isMoving());
    EXPECT_NEAR(at(1).position().x, marker(11).x, 0.01);
    EXPECT_NEAR(at(2).position().x, marker(12).x, 0.01);
    EXPECT_NEAR(at(3).position().x, marker(13).x, 0.01);
    EXPECT_NEAR(at(1).scaleX(), 1, 1e-4);
}

// The crossing is where both items are equally large: 1 - 0.4t = 0.6 + 0.4t gives t = 0.5, or 80
// points. So 60 snaps back and 120 turns. In the last case the move to 300 is out of range and
// leaves the 120 in force, so the stand still turns.
TEST_F(CarouselTest, AReleaseTurnsOnlyOnceTheSideItemHasPassedTheFront) {
    struct Case {
        const char* what;
        std::initializer_list<float> moves;
        float end;
        int comesForward;  // the slot whose item stands in front afterwards: 1 when it snaps back
    };
    for (const Case& c :
         {Case{"a 5-point drag", {-1, -2, -3, -4, -5}, -5, 1}, Case{"a drag short of the crossing", {-60}, -60, 1},
          Case{"a drag past the crossing to the left", {-60, -120}, -120, 3},
          Case{"a drag past the crossing to the right", {60, 120}, 120, 2}, Case{"a tap without a move", {}, 0, 1},
          Case{"past the crossing, then too far to count", {-120, -300}, -300, 3}}) {
        SCOPED_TRACE(c.what);
        // Read before the drag, because the release reassigns the slots and the cases run one
        // after another on the same stand.
        const int expected = arms->itemAt(c.comesForward);
        press(c.moves);
        release(c.end);
        EXPECT_EQ(arms->itemAt(1), expected);
        // Whatever the release, every item ends on its marker at its size.
        EXPECT_NEAR(at(1).position().x, marker(11).x, 0.01);
        EXPECT_NEAR(at(1).scaleX(), 1, 1e-4);
        EXPECT_NEAR(at(2).position().x, marker(12).x, 0.01);
        EXPECT_NEAR(at(2).scaleX(), 0.6, 1e-4);
        EXPECT_NEAR(at(3).position().x, marker(13).x, 0.01);
        EXPECT_NEAR(at(3).scaleX(), 0.6, 1e-4);
        EXPECT_FALSE(arms->isMoving());
    }
}

TEST_F(CreateRoleTest, SceneTwoIsTheWeaponStepAlone) {
    engine::Ref<BaseScene> made = screens().makeScene(scene_id::kCreateRole);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getSceneID(), scene_id::kCreateRole);
    // Made through the registry by its id, the scene has the weapon layer without a
    // CreateRoleLayer around it, unlike the way through login.
    EXPECT_NE(find<SelectArmsLayer>(*made), nullptr);
    EXPECT_EQ(find<CreateRoleLayer>(*made), nullptr);
}

}  // namespace

namespace {

TEST_F(CreateRoleTest, TheTwoBackgroundsLeapfrogToTheLeft) {
    struct Case {
        const char* what;
        float leading, trailing;  // the copies' x before a drawn frame; both are 100 wide
        float leadingAfter, trailingAfter;
    };
    // A frame moves both copies 0.15 to the left and then looks at the trailing one. At 0.15 it
    // lands on 0 and the leading copy is put at 0 + 100. At -0.1 it lands on -0.25 and the leading
    // copy goes to 99.75: its place is taken from the other copy, not from a fixed 100, so an
    // overshoot leaves no gap.
    for (const Case& c : {
             Case{"the first frame", 0, 100, -0.15f, 99.85f},
             Case{"the copies' order does not matter", 100, 0, 99.85f, -0.15f},
             Case{"the trailing copy still short of the edge", -99.8f, 0.2f, -99.95f, 0.05f},
             Case{"the trailing copy reaches the edge: the leading one goes behind it", -99.85f, 0.15f, 100, 0},
             Case{"the trailing copy past the edge", -100.1f, -0.1f, 99.75f, -0.25f},
         }) {
        SCOPED_TRACE(c.what);
        auto layer = engine::make<engine::Node>();
        LoginLayer::addScrollingBackground(*layer);
        engine::Node* a = layer->childByTag(100);
        engine::Node* b = layer->childByTag(101);
        ASSERT_TRUE(a && b);
        // Forces a round width, so that the expected positions do not depend on the size of the
        // picture.
        for (engine::Node* back : {a, b}) back->setContentSize({100, back->contentSize().height});
        a->setPositionX(c.leading);
        b->setPositionX(c.trailing);
        LoginLayer::scrollBackground(*layer);
        EXPECT_NEAR(a->position().x, c.leadingAfter, 1e-3);
        EXPECT_NEAR(b->position().x, c.trailingAfter, 1e-3);
    }
}

}  // namespace

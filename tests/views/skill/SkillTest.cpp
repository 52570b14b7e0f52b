/*
 * Checks the skill rules with plain values, then the skill screen as a player would use it. A
 * screen test posts a skill list, opens the layer, taps nodes by tag, posts the list and reply a
 * server would send, and steps or waits before looking. The order of those two messages matters,
 * because the celebration depends on the list that came before the reply. The player is one shared
 * object, so the fixture resets it both before and after a test.
 */
#include <thread>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/Dispatch.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "services/queue/MTNotificationQueue.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/components/BaseScene.h"
#include "views/skill/SkillLayer.h"
#include "views/skill/SkillRules.h"
#include "views/skill/SkillTree.h"

namespace {

constexpr uint32_t kSelf = 10001;

// Gives the whole id under which the test player owns a skill, for example 1110001 for skill 11.
// Lists and requests carry this id, while node and panel tags are built from the bare skill
// number.
uint64_t idOf(uint16_t skill) {
    return skill::composedId(skill, kSelf);
}

// ---- the rules ----

TEST(SkillRulesTest, APlayerSkillIdIsTheSkillsDigitsFollowedByThePlayers) {
    // The skill is shifted by as many digits as the player's id has: 11 * 100000 + 10001 =
    // 1110001. For the ten digits of 4000000000 the shift is ten places, so a fixed factor would
    // not do.
    EXPECT_EQ(skill::composedId(11, 10001), 1110001u);
    EXPECT_EQ(skill::composedId(15, 4000000000u), 154000000000u) << "wider than 32 bits, whole";
}

TEST(SkillRulesTest, TheCurrentSkillIsTheSelectedOneWithTheSkillBeforeIt) {
    const std::map<uint64_t, playerSkill> none;
    EXPECT_EQ(skill::current(none, 0).skillId, 0) << "no skill at all: no current node";

    // The map is ordered by the composed id. With the same player's digits at the end, 1110001
    // sorts before 1210001, which makes skill 11 the one before skill 12. Level 0 stands for a
    // skill that is open but has no level learned.
    const std::map<uint64_t, playerSkill> two = {{idOf(11), {idOf(11), 11, 5}}, {idOf(12), {idOf(12), 12, 0}}};
    const skill::Current now = skill::current(two, idOf(12));
    EXPECT_EQ(now.playerSkillId, idOf(12));
    EXPECT_EQ(now.skillId, 12);
    EXPECT_EQ(now.level, 0);
    ASSERT_TRUE(now.previous);
    EXPECT_EQ(now.previous->skillId, 11);
    EXPECT_FALSE(skill::current(two, idOf(11)).previous);
}

TEST(SkillRulesTest, NodesAndTapsFollowTheCurrentSkillAndLevel) {
    const skill::Current now{idOf(12), 12, 3, {}};
    struct Case {
        uint16_t skill;
        int level;
        skill::Look look;
        bool upgrades;
    };
    // With skill 12 at level 3, the next level is 3 + 1 = 4, and that node alone upgrades. Lower
    // levels and earlier skills count as learned; level 5 and skill 13 stay closed until their
    // turn.
    for (const Case& c : std::vector<Case>{{11, 5, skill::Look::Learned, false},
                                           {12, 3, skill::Look::Learned, false},
                                           {12, 4, skill::Look::Next, true},
                                           {12, 5, skill::Look::Closed, false},
                                           {13, 1, skill::Look::Closed, false}}) {
        EXPECT_EQ(skill::nodeLook(c.skill, c.level, now), c.look) << c.skill << " " << c.level;
        EXPECT_EQ(skill::tapUpgrades(skill::nodeTag(c.skill, c.level), now), c.upgrades) << c.skill << " " << c.level;
    }
    const skill::Current opened{idOf(13), 13, 0, {}};
    EXPECT_TRUE(skill::tapUpgrades(skill::nodeTag(13, 1), opened)) << "a skill just opened learns at its icon";
    // For an empty Current, skill 0 with level 1 looks just like "one above the level reached", so
    // skill 0 has to be refused in its own right.
    EXPECT_FALSE(skill::tapUpgrades(skill::nodeTag(0, 1), skill::Current{})) << "no skill, no upgrade";
}

TEST(SkillRulesTest, SegmentsAreGoldUpToTheLevelReachedOnTheCurrentRow) {
    // Two skills, the second at level 3.
    EXPECT_TRUE(skill::segmentIsGold(0, 4, 2, 3));
    // The arguments are row, point, number of skills and level, with rows and points counted from
    // 0. Two skills make row 1 the current one. At level 3 its points 0 to 2 are gold and point 3
    // is not, while the finished row 0 is gold to its last point.
    EXPECT_TRUE(skill::segmentIsGold(1, 2, 2, 3));
    EXPECT_FALSE(skill::segmentIsGold(1, 3, 2, 3));
    EXPECT_FALSE(skill::segmentIsGold(2, 0, 2, 3));
    EXPECT_FALSE(skill::segmentIsGold(0, 0, 0, 0)) << "nothing learned, nothing gold";
}

TEST(SkillRulesTest, ThePageStartsAtTheRowAfterTheCurrentOneWithinItsRange) {
    // Rows' tops of a page 1000 high in a window 480 high: offsets run from -520 (the top) to 0 (the bottom).
    const std::vector<float> tops = {1000, 800, 600, 400, 200};
    EXPECT_FLOAT_EQ(skill::initialOffsetY(tops, 1, 1000, 480), -520) << "one skill: the first row at the top";
    EXPECT_FLOAT_EQ(skill::initialOffsetY(tops, 0, 1000, 480), -520) << "no skill yet: the top as well";
    // The offset is minus the top of the row whose index equals the skill count: 3 skills take
    // tops[3] = 400 and give -400. Two skills would give -600, which lies beyond the limit of 480
    // - 1000 = -520 and is held there.
    EXPECT_FLOAT_EQ(skill::initialOffsetY(tops, 3, 1000, 480), -400);
    EXPECT_FLOAT_EQ(skill::initialOffsetY(tops, 2, 1000, 480), -520) << "kept within the page";
    // Five skills would index one past the last of the five tops, so no row follows and a fixed
    // -100 is used. A larger count, such as 9, ends the same way instead of reading past the
    // vector.
    EXPECT_FLOAT_EQ(skill::initialOffsetY(tops, 5, 1000, 480), -100) << "every skill open: the page's foot";
    EXPECT_FLOAT_EQ(skill::initialOffsetY(tops, 9, 1000, 480), -100);
}

TEST(SkillRulesTest, TheUpgradeFliesToTheNodeJustLearnedOrToThePreviousSkillsLast) {
    // A level above 0 means the current skill itself was just upgraded. The node tag is 12 * 100 +
    // 4 = 1204, and the row is the skill count less one, 2 - 1 = 1.
    const auto learned = skill::flyTargets({idOf(12), 12, 4, {}}, 2);
    ASSERT_TRUE(learned);
    EXPECT_EQ(learned->node, 1204);
    EXPECT_EQ(learned->panel, 0);
    EXPECT_EQ(learned->row, 1);
    const auto segment = skill::completedSegment({idOf(12), 12, 4, {}}, 2);
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->from, 1204);
    EXPECT_EQ(segment->to, 1205);
    // A segment's tag is row * 100 plus its point, and the point is the level less one: 1 * 100 +
    // (4 - 1) = 103.
    EXPECT_EQ(segment->tag, 103) << "row 1, point 3";

    // Skill 13 at level 0 has no learned node of its own, so the target falls back to the previous
    // skill: node 12 * 100 + 5 = 1205 and panel 12 * 100 = 1200. The segment then belongs to the
    // previous row, giving 1 * 100 + (5 - 1) = 104.
    const skill::Current opened{idOf(13), 13, 0, playerSkill{idOf(12), 12, 5}};
    const auto toPrevious = skill::flyTargets(opened, 3);
    ASSERT_TRUE(toPrevious);
    EXPECT_EQ(toPrevious->node, 1205);
    EXPECT_EQ(toPrevious->panel, 1200);
    const auto joining = skill::completedSegment(opened, 3);
    ASSERT_TRUE(joining);
    EXPECT_EQ(joining->tag, 104) << "from the last point of row 1 to the new row";

    EXPECT_FALSE(skill::flyTargets({idOf(11), 11, 0, {}}, 1)) << "a refused first level has nowhere to fly";
    EXPECT_FALSE(skill::completedSegment({idOf(11), 11, 0, {}}, 1));
    EXPECT_FALSE(skill::flyTargets(skill::Current{}, 0));
}

TEST(SkillRulesTest, ThePanelStacksItsShownRowsInItsSlots) {
    struct Case {
        bool level, cost;
        skill::PanelSlots slots;
    };
    // Shown rows take slots from 21 upwards, and a row that is not shown gets 0. Cost without
    // level therefore puts the cost in 21 and the description in 22. A level without a cost is the
    // exception: no row is given a slot.
    for (const Case& c : std::vector<Case>{{false, true, {0, 21, 22}},
                                           {false, false, {0, 0, 21}},
                                           {true, true, {21, 22, 23}},
                                           {true, false, {0, 0, 0}}}) {
        const skill::PanelSlots slots = skill::panelSlots(c.level, c.cost);
        EXPECT_EQ(slots.levelRow, c.slots.levelRow);
        EXPECT_EQ(slots.costRow, c.slots.costRow);
        EXPECT_EQ(slots.description, c.slots.description);
    }
}

// ---- the screen ----

class SkillScreenTest : public testing::Test {
protected:
    // The members are built before this body runs, so the driver and the scene already exist when
    // the player is reset. Role level 8 is chosen against the tables: skill 13 asks for 10, which
    // one test relies on.
    SkillScreenTest() {
        player().resetPlayer();
        auto& role = player().getPlayerRole();
        role.playerId = kSelf;
        role.npcId = 1;
        role.roleLevel = 8;
        player().getPlayerResource().yueli = 3000;
    }
    ~SkillScreenTest() override { player().resetPlayer(); }

    static Player& player() { return *Player::sharedPlayer(); }
    // Posts a skill list the way the server's message arrives. After an upgrade the tests send
    // just the rows that changed, and the skills from earlier lists still count.
    static void receiveSkills(std::vector<playerSkill> rows) {
        SCmd130 message;
        message.playerSkillRow = std::move(rows);
        engine::post(SCmd130::kNotification, message);
    }
    // Opens the screen and runs one step before returning it. The fixture's layer is overwritten,
    // so a test that enters twice removes the old layer from the scene first.
    SkillLayer& enter() {
        layer = SkillLayer::createSelf(&scene, true);
        driver.step();
        return *layer;
    }
    // Returns null until the tree exists, which is the case while the skill list has not arrived.
    // The node and panel helpers below use the result directly, so a test has to have a tree
    // before calling them.
    SkillTableViewCell* cell() const {
        auto* tree = layer->childByTag<SkillTableViewDelegate>(SkillLayer::kTreeTag);
        return tree ? tree->cell() : nullptr;
    }
    engine::Node* node(int tag) const { return cell()->background()->childByTag(tag); }
    SkillPropertyNode* panel(uint16_t skill) const {
        return cell()->background()->childByTag<SkillPropertyNode>(skill::panelTag(skill));
    }
    // A missing label reads as "(none)" and a blank one as "", so a test expecting "" also proves
    // that the label is there.
    static std::string text(engine::Node* variant, int tag) {
        auto* label = variant ? variant->childByTag<engine::Label>(tag) : nullptr;
        return label ? label->string() : "(none)";
    }
    // A missing node counts as not shown, so a false result does not tell a hidden node from an
    // absent one.
    static bool shown(engine::Node* node) { return node && node->isVisible(); }
    /// Taps the node of the tree as a finger would.
    void tapNode(int tag) {
        engine::Node* target = node(tag);
        ASSERT_NE(target, nullptr) << tag;
        // The centre is converted to world space because the tree scrolls and a node's own
        // position says nothing of where it is on the screen.
        driver.tapAt(target->convertToWorldSpace({target->contentSize().width / 2, target->contentSize().height / 2}));
        driver.step();
    }

    // The order of these members matters: the scene is made by the driver, and members are
    // destroyed in reverse, so the layer's reference is released before the driver goes.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    engine::Ref<SkillLayer> layer;
};

TEST_F(SkillScreenTest, WithNoSkillsKnownItAsksOnceAndBuildsTheTreeOnTheReply) {
    enter();
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{130});
    EXPECT_EQ(layer->childByTag(SkillLayer::kTreeTag), nullptr);
    receiveSkills({{idOf(11), 11, 2}});
    driver.step();
    ASSERT_NE(cell(), nullptr);
    EXPECT_TRUE(driver.shows("3000")) << "the yueli";
    receiveSkills({{idOf(11), 11, 3}});
    driver.step();
    // The sent list was never cleared, so a single 130 covers the opening and both lists.
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{130}) << "a later list only refreshes";
}

TEST_F(SkillScreenTest, PanelsShowTheNextLevelToLearnOrTheLevelReachedWithTheirEffects) {
    receiveSkills({{idOf(11), 11, 5}, {idOf(12), 12, 3}});
    enter();
    EXPECT_TRUE(driver.sentNumbers().empty()) << "the skills are known";
    ASSERT_NE(cell(), nullptr);
    // Skill 12 at level 3: its level, no cost, the values of level 3, its one effect and blanks after it.
    engine::Node* learned = panel(12)->variant(SkillPropertyNode::kPanel);
    EXPECT_EQ(static_cast<engine::Label*>(panel(12)->boundMember("mSkillLevel"))->string(), "Lv.3");
    EXPECT_EQ(text(learned, 1), "防御");
    EXPECT_EQ(text(learned, 2), "13");
    EXPECT_EQ(text(learned, 3), "");
    EXPECT_FALSE(shown(learned->childByTag(SkillPropertyNode::kCostTag)));
    // Skill 13, not opened: level 1 with its cost, and the role level it asks for.
    engine::Node* closed = panel(13)->variant(SkillPropertyNode::kPanel);
    EXPECT_EQ(static_cast<engine::Label*>(panel(13)->boundMember("mSkillLevel"))->string(), "Lv.1");
    EXPECT_TRUE(shown(closed->childByTag(SkillPropertyNode::kCostTag)));
    EXPECT_EQ(text(closed, SkillPropertyNode::kCostTag), "-232");
    EXPECT_EQ(text(closed, 1), "攻击");
    EXPECT_EQ(text(closed, 3), "防御");
    // The requirement is shown for skill 13, which asks for role level 10 while the player has 8.
    EXPECT_TRUE(shown(panel(13)->boundMember("mRoleLevel")));
    EXPECT_EQ(static_cast<engine::Label*>(panel(13)->boundMember("mRoleLevel"))->string(), "10");
    EXPECT_FALSE(shown(panel(12)->boundMember("mRoleLevel")));
    // The tip beside level 4 of skill 12: the increments of that level and its cost.
    auto* tip = cell()->background()->childByTag<SkillPropertyNode>(SkillTableViewCell::kTipTag);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->position(), node(1204)->position());
    EXPECT_EQ(text(tip->variant(SkillPropertyNode::kTipLeft), 2), "+1");
    EXPECT_EQ(text(tip->variant(SkillPropertyNode::kTipLeft), SkillPropertyNode::kCostTag), "-380");
    EXPECT_FALSE(shown(tip->variant(SkillPropertyNode::kPanel)));
}

TEST_F(SkillScreenTest, OnlyTheNextLevelOfTheCurrentSkillAsksForAnUpgradeWithTheWholeId) {
    receiveSkills({{idOf(11), 11, 5}, {idOf(12), 12, 3}});
    enter();
    // These are an earlier skill's node, one two levels ahead, one of the next skill and the level
    // already reached. A tap moves the current tag even where it sends nothing. Node 1204 comes
    // last because the sent list must still be empty here.
    for (const int tag : {1102, 1205, 1301, 1203}) {
        tapNode(tag);
        EXPECT_EQ(cell()->tagCurrent(), tag);
    }
    EXPECT_TRUE(driver.sentNumbers().empty()) << "learned, closed and later nodes ask nothing";
    tapNode(1204);
    ASSERT_EQ(driver.sentNumbers(), std::vector<int>{132});
    CCmd132 expected;
    expected.playerSkillId = idOf(12);
    EXPECT_EQ(driver.sent().back().body, expected.pack());
}

TEST_F(SkillScreenTest, TheReplyLocksTouchesFliesTheYueliAndMarksTheLevelInPlace) {
    receiveSkills({{idOf(11), 11, 5}, {idOf(12), 12, 3}});
    enter();
    tapNode(1204);
    // The server: the skill at level 4, then the reply.
    receiveSkills({{idOf(12), 12, 4}});
    // The reply is posted empty, so what gets celebrated comes from the list just before it, where
    // skill 12 went from level 3 to 4. The same reply without a new list starts nothing.
    engine::post(SCmd132::kNotification, SCmd132{});
    driver.step();
    EXPECT_TRUE(layer->locked());
    EXPECT_NE(cell()->childByTag(SkillTableViewCell::kFirstFlyTag), nullptr) << "the yueli flies";
    // Depths: the overlay's light above its bar, the panels, the tip and the flying yueli among the nodes.
    engine::Node* overlay = layer->children().back();
    ASSERT_EQ(overlay->zOrder(), SkillLayer::kOverlayZ);
    for (const auto& child : overlay->children()) {
        const bool holdsTheBar = !child->children().empty() && !dynamic_cast<engine::LayerColor*>(child.get());
        const bool light = dynamic_cast<engine::Sprite*>(child.get()) != nullptr;
        EXPECT_EQ(child->zOrder(), light ? SkillLayer::kOverlayZ : 0) << (holdsTheBar ? "the bar" : "the veil");
    }
    EXPECT_EQ(panel(12)->zOrder(), 0);
    EXPECT_EQ(cell()->background()->childByTag(SkillTableViewCell::kTipTag)->zOrder(), 0);
    EXPECT_EQ(cell()->childByTag(SkillTableViewCell::kFirstFlyTag)->zOrder(), 0);
    // The waits bracket the sequence: at 1.5 seconds the overlay still holds the level-up panel
    // back, by 2.1 the overlay is gone and the panel shows, and by 4.0 touches are free and the
    // tree is updated.
    driver.wait(1.5f);
    EXPECT_FALSE(driver.shows("+ 14")) << "the level-up panel waits for the overlay";
    driver.wait(0.6f);
    EXPECT_TRUE(std::ranges::none_of(layer->children(), [](const auto& child) {
        return child->zOrder() == SkillLayer::kOverlayZ;
    })) << "the overlay is gone";
    EXPECT_TRUE(driver.shows("+ 14")) << "the level-up panel of the level learned";
    driver.wait(1.9f);
    EXPECT_FALSE(layer->locked());
    EXPECT_EQ(node(1204)->scaleX(), 1) << "the tapped node is learned now";
    EXPECT_EQ(node(1205)->scaleX(), 2) << "the next level is the current one";
    auto* tip = cell()->background()->childByTag<SkillPropertyNode>(SkillTableViewCell::kTipTag);
    EXPECT_EQ(tip->position(), node(1205)->position());
    EXPECT_EQ(static_cast<engine::Label*>(panel(12)->boundMember("mSkillLevel"))->string(), "Lv.4");
    EXPECT_EQ(cell()->childByTag(SkillTableViewCell::kFirstFlyTag), nullptr);
}

TEST_F(SkillScreenTest, ThePageStartsWithTheCurrentRowAtTheWindowsFoot) {
    // Rows' first points stand at 2320, 1845, 1370, 895 and 420 on a page 2420 high.
    const float window = engine::winSize().height;
    struct Case {
        uint16_t skills;
        float offset;
    };
    // Three skills make the row with index 3 the next one. Its first point is at 895, and the
    // offset goes 100 further, to -995. One skill would give -(1845 + 100) = -1945, which is cut
    // off at the page's top, window - 2420. With five there is no next row, hence -100.
    for (const Case& c : std::vector<Case>{{1, window - 2420}, {3, -995}, {5, -100}}) {
        std::vector<playerSkill> rows;
        for (uint16_t id = 11; id < 11 + c.skills; ++id) rows.push_back({idOf(id), id, 2});
        player().resetPlayer();
        // The reset clears the way for this case's rows, so the role has to be filled in again
        // before the list is posted.
        player().getPlayerRole() = {.playerId = kSelf, .npcId = 1, .roleLevel = 40};
        receiveSkills(rows);
        if (layer) layer->removeFromParent(true);
        enter();
        auto* tree = layer->childByTag<SkillTableViewDelegate>(SkillLayer::kTreeTag);
        EXPECT_FLOAT_EQ(tree->getTableView()->contentOffset().y, c.offset) << c.skills << " skills";
    }
}

TEST_F(SkillScreenTest, AReplyAfterARefusalCelebratesNothing) {
    receiveSkills({{idOf(11), 11, 5}, {idOf(12), 12, 3}});
    enter();
    tapNode(1204);
    // The server refuses, then replies: the error push decoded as the socket thread does.
    SCmd1 refusal;
    refusal.commandId = -1;
    refusal.code = 6;
    const std::string body = wire::pack(refusal);
    wire::MessageDecoder<SCmd1> decoder;
    // The decoding runs on a second thread, which is joined before the queue is delivered on this
    // one. That way the refusal has been handled by the time the reply is posted.
    std::thread([&] { net::decodeAndDispatch(decoder, -1, body); }).join();
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
    engine::post(SCmd132::kNotification, SCmd132{});
    driver.step();
    EXPECT_FALSE(layer->locked());
    EXPECT_EQ(cell()->childByTag(SkillTableViewCell::kFirstFlyTag), nullptr);
    EXPECT_NE(layer->children().back()->zOrder(), SkillLayer::kOverlayZ) << "no overlay";
    (void)test::takeComplaints();  // the refusal's box, which this test does not look at
    // The first tap already sent a 132, so the list is cleared to show that the second tap sends
    // its own.
    driver.clearSent();
    tapNode(1204);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{132}) << "the node still asks";
}

TEST_F(SkillScreenTest, LearningTheLastLevelOpensTheNextSkillWhoseIconBlinks) {
    receiveSkills({{idOf(11), 11, 5}, {idOf(12), 12, 4}});
    enter();
    tapNode(1205);
    // Both rows arrive before the reply: skill 12 reaches its last level and skill 13 opens at
    // level 0. The current skill is then 13, and its next node is 1301.
    receiveSkills({{idOf(12), 12, 5}, {idOf(13), 13, 0}});
    engine::post(SCmd132::kNotification, SCmd132{});
    // Four seconds cover the whole celebration, 1.5 + 0.6 + 1.9 in the timed test above.
    driver.wait(4);
    EXPECT_FALSE(layer->locked());
    auto* tip = cell()->background()->childByTag<SkillPropertyNode>(SkillTableViewCell::kTipTag);
    EXPECT_FALSE(tip->isVisible()) << "a skill just opened learns at its icon, with no tip";
    EXPECT_EQ(static_cast<engine::Label*>(panel(13)->boundMember("mSkillLevel"))->string(), "Lv.1");
    EXPECT_EQ(static_cast<engine::Label*>(panel(12)->boundMember("mSkillLevel"))->string(), "Lv.5");
    // The icon blinks: its opacity moves.
    const uint8_t before = node(1301)->opacity();
    driver.wait(0.5f);
    EXPECT_NE(node(1301)->opacity(), before);
    driver.clearSent();
    tapNode(1301);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{132});
}

TEST_F(SkillScreenTest, WithNoSkillLearnedTheTreeShowsWithoutACurrentNode) {
    receiveSkills({});
    SCmd130 empty;
    enter();
    // An empty list is an answer too, and the tree is built from it. The empty list posted before
    // entering did not count as known skills, which is why request 130 still went out.
    engine::post(SCmd130::kNotification, empty);
    driver.step();
    ASSERT_NE(cell(), nullptr);
    EXPECT_EQ(cell()->background()->childByTag(SkillTableViewCell::kTipTag), nullptr);
    tapNode(1101);
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{130}) << "nothing to upgrade";
    engine::post(SCmd132::kNotification, SCmd132{});
    driver.wait(4);
    EXPECT_FALSE(layer->locked()) << "a reply with nowhere to fly gives the touches back";
}

TEST_F(SkillScreenTest, AfterTheLastLevelOfTheLastSkillNothingIsLeftToLearn) {
    std::vector<playerSkill> all;
    for (const uint16_t id : {11, 12, 13, 14}) all.push_back({idOf(id), id, 5});
    all.push_back({idOf(15), 15, 4});
    player().getPlayerRole().roleLevel = 40;
    receiveSkills(all);
    enter();
    tapNode(1505);
    receiveSkills({{idOf(15), 15, 5}});
    // Level 6 does not exist and no skill follows 15, so the celebration has to finish without a
    // next node to mark.
    engine::post(SCmd132::kNotification, SCmd132{});
    driver.wait(4);
    EXPECT_FALSE(layer->locked());
    auto* tip = cell()->background()->childByTag<SkillPropertyNode>(SkillTableViewCell::kTipTag);
    EXPECT_FALSE(tip->isVisible());
    driver.clearSent();
    for (const int tag : {1505, 1501}) tapNode(tag);
    EXPECT_TRUE(driver.sentNumbers().empty());
}

}  // namespace

/*
 * Checks the beauty mood popup and the change dialog from outside: what their labels show and
 * which requests they send. The fixture fills the shared Player object with five beauties before a
 * test body runs, the popups take their data from there, and the destructor resets it again. Shown
 * values are read back through the member names bound to the popup's nodes. Requests are checked
 * by clearing the driver's record, acting on the popup and comparing the single recorded body with
 * a message packed by hand.
 */
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/requests/Account.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/beauty/BeautyChangeLayer.h"
#include "views/beauty/BeautyMood.h"
#include "views/beauty/BeautyRules.h"
#include "views/common/PropNode.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"

namespace {

// Past 2^31, so it fits uint32_t but not a signed 32-bit integer, and the beauty ids built from it
// here need more than 32 bits.
constexpr uint32_t kSelf = 4000000000u;

// Puts the beauty's digits in front of the player's: own(13) is 134000000000.
uint64_t own(uint8_t beautyId) {
    return beauty::composeId(beautyId, kSelf);
}

class BeautyPopupsTest : public testing::Test {
protected:
    // Driver and scene are members, so they already exist when this body runs. The reset comes
    // first because Player is one object shared by the tests of a process.
    BeautyPopupsTest() {
        player().resetPlayer();
        player().getPlayerRole().playerId = kSelf;
        player().getPlayerRole().roleLevel = 30;
        // The fourth value of a record is the charm, beautyExp, and the expected texts are worked
        // out from it: 13 starts at 90 and 14 at 60.
        for (const auto& [id, charm] : {std::pair<uint8_t, uint32_t>{11, 130}, {12, 70}, {13, 90}, {14, 60}, {15, 50}})
            player().getPlayerBeautyMap()[own(id)] = {own(id), kSelf, id, charm, 2, 0};
    }
    // Runs before the driver member is destroyed, so the player data is reset while the driver
    // still exists.
    ~BeautyPopupsTest() override { player().resetPlayer(); }
    static Player& player() { return *Player::sharedPlayer(); }
    // Props are keyed like beauties, by the prop number followed by the player id. Assigning
    // through the key replaces an earlier count.
    static void props(uint32_t count) {
        const uint64_t key = beauty::composeId(beauty::kTouchProp, kSelf);
        player().getPlayerPropMap()[key] = {key, beauty::kTouchProp, count};
    }
    // "(none)" stands for a member that is unbound or not a label, which keeps it apart from a
    // label with empty text. The unknown-beauty test relies on that when it expects "".
    template <class T>
    static std::string text(T& screen, std::string_view member) {
        auto* label = dynamic_cast<engine::Label*>(screen.boundMember(member));
        return label ? label->string() : "(none)";
    }
    /// The texts of the rich labels in a container, joined.
    template <class T>
    static std::string inside(T& screen, std::string_view member) {
        std::string all;
        // The lambda has to call itself, hence a std::function captured by reference. A node is
        // visited before its children, so the pieces join in tree order. An unbound member gives
        // an empty string, just like a container without labels.
        std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
            if (auto* label = dynamic_cast<engine::Label*>(&node)) all += label->string();
            for (const auto& child : node.children()) walk(*child);
        };
        if (engine::Node* node = screen.boundMember(member)) walk(*node);
        return all;
    }
    // Looks at the scene's direct children and gives null when none is a mood popup, which is also
    // how a test sees that the popup has closed.
    BeautyMood* mood() const {
        for (const auto& node : scene.children())
            if (auto* found = dynamic_cast<BeautyMood*>(node.get())) return found;
        return nullptr;
    }

    test::Driver driver;
    // Must stay below driver: members are initialised in order of declaration, and this one calls
    // the driver.
    BaseScene& scene = driver.newScene();
};

TEST_F(BeautyPopupsTest, TheRoleScreensOpenerShowsTheBeautyOfTheFull64BitIdAndATouchSendsIt) {
    props(0);
    ASSERT_TRUE(screens().open("beautyMood", {.id = static_cast<int64_t>(own(13)), .parent = &scene}));
    driver.step(20);
    BeautyMood* popup = mood();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->playerBeautyId(), own(13));
    EXPECT_EQ(text(*popup, "mNameBMFont"), "苏\n小\n蛮");
    EXPECT_EQ(text(*popup, "mSkillNameLabelTTF"), "胡笳声");
    EXPECT_EQ(text(*popup, "mBeautyMoonLabelTTFNow"), "90");
    EXPECT_EQ(text(*popup, "mBeautyMoonLabelTTFNext"), "100");
    EXPECT_EQ(text(*popup, "mMoodAddValue"), "+10");
    EXPECT_EQ(inside(*popup, "mSkillCdNodeContainer"), "发招间隔  3 回合 ");
    // The description is mark-up of the skill table, shown as such.
    EXPECT_EQ(inside(*popup, "mSkillDescNodeContainer"), "招式描述  胡笳一曲, 敌军攻击下降。");
    // A negative fraction: 15 per cent into the formula, both values negated.
    EXPECT_EQ(inside(*popup, "mSkillEffectNodeContainer"), "敌方攻击 -195% → -215%");
    auto* prop = dynamic_cast<PropNode*>(popup->boundMember("mPropNode"));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getRubyNameLabelTTF()->string(), "胭脂");

    // With none of the rouge the touch is still asked for, with all 64 bits of the id.
    driver.clearSent();
    ASSERT_TRUE(driver.tap("抚摸"));
    // Comparing the whole packed body catches a shortened id: 134000000000 cut to 32 bits would be
    // 856013824.
    CCmd143 touch;
    touch.playerBeautyId = own(13);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, touch.pack());

    // The reply redraws the charm and flies the rouge onto her.
    player().getPlayerBeautyMap()[own(13)].beautyExp = 100;
    // The posted reply is default-built and carries no charm of its own, so the 100 shown next has
    // to come from the player's map, which is why the map is changed first.
    engine::post(SCmd143::kNotification, SCmd143{});
    EXPECT_EQ(text(*popup, "mBeautyMoonLabelTTFNow"), "100");
    EXPECT_NE(popup->childByTag(BeautyMood::kFlightTag), nullptr);
    driver.wait(1.1f);
    EXPECT_EQ(popup->childByTag(BeautyMood::kFlightTag), nullptr);
    EXPECT_EQ(text(*popup, "mTalkLabelTTF"), "谢谢公子, 奴家好欢喜!");

    // Menu child 0 closes the popup. Afterwards the scene is searched again, because the raw popup
    // pointer does not keep the object alive.
    popup->onMenu(popup->boundMember("mMenu")->childByTag(0));
    driver.step();
    EXPECT_EQ(mood(), nullptr);
}

TEST_F(BeautyPopupsTest, ASkillWithTwoEffectsShowsTheSecondAndAnUnknownBeautyLeavesThePopupAsLaidOut) {
    engine::Ref<BeautyMood> popup = BeautyMood::createSelf(&scene, true);
    popup->initData(own(14));
    EXPECT_EQ(inside(*popup, "mSkillEffectNodeContainer"), "防御提升 150 → 170") << "30 + 2 x 60, then at 70";
    engine::Ref<BeautyMood> unknown = BeautyMood::createSelf(&scene, true);
    // The fixture owns 11 to 15, so 16 has no record to show.
    unknown->initData(own(16));
    EXPECT_EQ(unknown->playerBeautyId(), own(16));
    EXPECT_EQ(text(*unknown, "mSkillNameLabelTTF"), "");
    driver.clearSent();
    // Menu child 1 is the touch.
    unknown->onMenu(unknown->boundMember("mMenu")->childByTag(1));
    EXPECT_EQ(driver.sentNumbers(), std::vector<int>{143}) << "the kept id is still sent";
}

TEST_F(BeautyPopupsTest, TheNextCharmStepRunsOnToTheTopBandAndNeverGoesBack) {
    // Charm now, the next step and the gain shown.
    const std::tuple<uint32_t, const char*, const char*> cases[] = {
        {130, "140", "+10"}, {145, "150", "+5"}, {150, "150", "+0"}, {160, "160", "+0"}};
    // A step adds 10 but stops at 150: 145 would reach 155 and shows 150, a gain of 5. Charm
    // already past 150 is its own next step, so 160 gains 0 rather than losing 10.
    for (const auto& [charm, next, gain] : cases) {
        player().getPlayerBeautyMap()[own(11)].beautyExp = charm;
        engine::Ref<BeautyMood> popup = BeautyMood::createSelf(&scene, true);
        popup->initData(own(11));
        EXPECT_EQ(text(*popup, "mBeautyMoonLabelTTFNext"), next) << charm;
        EXPECT_EQ(text(*popup, "mMoodAddValue"), gain) << charm;
        // Takes this round's popup off the scene that all the rounds share.
        popup->removeFromParent();
    }
}

TEST_F(BeautyPopupsTest, TheChangeDialogShowsUpToThreeSlotsAndReplacesTheChosenOne) {
    player().getPlayerBeautyFight() = {own(11), own(13)};
    engine::Ref<BeautyChangeLayer> dialog = BeautyChangeLayer::createSelf(&scene, true);
    dialog->setPlayerBeautyId(own(12));
    driver.step(20);
    EXPECT_EQ(text(*dialog, "mNameLeft"), "柳如烟");
    EXPECT_EQ(text(*dialog, "mNameRight"), "秦素衣");
    engine::Node* panel = dialog->childByTag(BeautyChangeLayer::kPanelTag);
    EXPECT_TRUE(panel->childByTag(2)->isVisible());
    EXPECT_FALSE(panel->childByTag(3)->isVisible()) << "a line-up of two";
    engine::Node* menu = dialog->boundMember("mMenu");
    // The empty third slot keeps the choice; the second one moves the marker and the left side.
    dialog->onChooseMenu(menu->childByTag(3));
    // Slots count from 1, and the first is chosen from the start.
    EXPECT_EQ(dialog->selectedSlot(), 1);
    dialog->onChooseMenu(menu->childByTag(2));
    EXPECT_EQ(dialog->selectedSlot(), 2);
    EXPECT_EQ(text(*dialog, "mNameLeft"), "苏小蛮");
    EXPECT_EQ(panel->childByTag(BeautyChangeLayer::kMarkerTag)->position(), menu->childByTag(2)->position());
    driver.clearSent();
    dialog->onConfirmMenu(nullptr);
    CCmd141 change;
    change.playerBeautyId = own(12);
    change.beautyState = 1;
    // Slot 2 holds 13, the second of the line-up, so hers is the id to be replaced.
    change.playerBeautyIdReplace = own(13);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, change.pack());
    // Confirming detaches the dialog; the Ref held here keeps it alive for this check.
    EXPECT_EQ(dialog->parent(), nullptr);
}

TEST_F(BeautyPopupsTest, ConfirmingAtOnceReplacesTheFirstAndALongerLineUpOffersOnlyItsFirstThree) {
    player().getPlayerBeautyFight() = {own(13), own(11), own(12), own(15)};
    engine::Ref<BeautyChangeLayer> dialog = BeautyChangeLayer::createSelf(&scene, true);
    dialog->setPlayerBeautyId(own(14));
    engine::Node* panel = dialog->childByTag(BeautyChangeLayer::kPanelTag);
    EXPECT_TRUE(panel->childByTag(3)->isVisible());
    // The raw charm feeds the effects: 90 for 13's fraction, 60 for 14's two effects, of which the last shows.
    auto* left = panel->childByTag(BeautyChangeLayer::kLeftEffectTag);
    auto* right = panel->childByTag(BeautyChangeLayer::kRightEffectTag);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Joins direct children only, unlike inside(), and takes a node, since these containers are
    // found by tag rather than by member name.
    const auto joined = [](engine::Node& node) {
        std::string all;
        for (const auto& child : node.children())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) all += label->string();
        return all;
    };
    // 195 and 215 agree with 15 + 2 x 90 and 15 + 2 x 100; 150 and 170 with 30 + 2 x 60 and 30 + 2
    // x 70.
    EXPECT_EQ(joined(*left), "敌方攻击 -195% → -215%");
    EXPECT_EQ(joined(*right), "防御提升 150 → 170");
    driver.clearSent();
    dialog->onConfirmMenu(nullptr);
    CCmd141 change;
    change.playerBeautyId = own(14);
    change.beautyState = 1;
    // No slot was chosen, so the first of the line-up, 13, gives way.
    change.playerBeautyIdReplace = own(13);
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, change.pack());
}

TEST_F(BeautyPopupsTest, AnEmptyLineUpLeavesTheLeftSideEmptyAndPlacesTheNewcomerAlone) {
    engine::Ref<BeautyChangeLayer> dialog = BeautyChangeLayer::createSelf(&scene, true);
    dialog->setPlayerBeautyId(own(12));
    engine::Node* panel = dialog->childByTag(BeautyChangeLayer::kPanelTag);
    EXPECT_FALSE(panel->childByTag(1)->isVisible());
    // With nobody to replace, the left effect container is not even created.
    EXPECT_EQ(panel->childByTag(BeautyChangeLayer::kLeftEffectTag), nullptr);
    EXPECT_EQ(text(*dialog, "mNameRight"), "秦素衣");
    driver.clearSent();
    dialog->onConfirmMenu(nullptr);
    CCmd141 place;
    place.playerBeautyId = own(12);
    place.beautyState = 1;
    // Zero in the replace field means that nobody leaves the line-up.
    place.playerBeautyIdReplace = 0;
    ASSERT_EQ(driver.sent().size(), 1u);
    EXPECT_EQ(driver.sent()[0].body, place.pack());
}

}  // namespace

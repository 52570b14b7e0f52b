/*
 * Drives a MenuNode strip and checks which buttons are locked, what the badges count, how the side
 * panel opens and closes, and where new functions land. A test first sets up the shared Player,
 * then calls enter(), which writes the panel's saved state and builds the strip. Results are read
 * from the node tree, from the strip's accessors and from two logs that the fixture fills from
 * notifications. The Player is one shared object, so the fixture resets it before and after each
 * test.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/timeline/Timeline.h"
#include "services/config/GameConfig.h"
#include "services/config/Layout.h"
#include "services/core/BuildSettings.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/DotNumSprite.h"
#include "views/common/GraySprite.h"
#include "views/common/GuilderNode.h"
#include "views/components/BaseScene.h"
#include "views/components/TransitionScene.h"
#include "views/menu/MenuNode.h"

// Declared by hand so that the counter test can open the keyed table database. The linked SQLite
// library has to export it with C linkage and this signature.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace {

class MenuStrip : public testing::Test {
protected:
    // The observers are in place before enter() builds the strip, so posts made during building
    // are logged too. Tests that count later posts therefore clear panel first.
    MenuStrip() {
        player.resetPlayer();
        observers.add("HIDE_OTHER_NODE", [this](int up) { panel.push_back(up); });
        observers.add("MenuNodeShowOver", [this](engine::Vec2 place) { landings.push_back(place); });
    }
    ~MenuStrip() override { player.resetPlayer(); }

    // The setting has to be written before createSelf(), and the player's functions and counters
    // before this call, because the tests expect the strip to show them without further prompting.
    MenuNode& enter(bool leftOpen) {
        engine::settings().setBool(MenuNode::kShowMenuKey, leftOpen);
        strip = MenuNode::createSelf(&scene, true);
        driver.step(3);
        return *strip;
    }
    // A button's tag is its function id. The result is null when the menu has no MenuItemSprite
    // with that tag.
    engine::MenuItemSprite* button(int tag) const {
        return strip->otherMenu()->childByTag<engine::MenuItemSprite>(tag);
    }
    // Works from half the content size in the node's own space and lets the conversion apply scale
    // and parents: a node of 40 by 20 gives the local point (20, 10).
    engine::Vec2 middleOf(engine::Node* node) const {
        return node->convertToWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
    }
    // Counts the spotlight layers among the scene's direct children; one nested deeper would not
    // be counted.
    int veils() const {
        int count = 0;
        for (const auto& child : driver.scene().children())
            count += dynamic_cast<GuilderLayer*>(child.get()) != nullptr;
        return count;
    }

    // Must stay the first member: the scene's initialiser calls it, and it has to outlive the
    // strip.
    test::Driver driver;
    BaseScene& scene = driver.newScene();
    Player& player = *Player::sharedPlayer();
    engine::Ref<MenuNode> strip;
    engine::Observers observers;
    std::vector<int> panel;
    std::vector<engine::Vec2> landings;
};

TEST_F(MenuStrip, ALockedFunctionIsGreyAndInertUntilItsUnlockSpotlightsIt) {
    player.setPlayFuncRow({30});
    enter(true);
    EXPECT_TRUE(button(30)->isEnabled());
    EXPECT_TRUE(button(71)->isEnabled()) << "the role is always there";
    engine::MenuItemSprite* beauty = button(74);
    ASSERT_TRUE(beauty);
    EXPECT_FALSE(beauty->isEnabled());
    ASSERT_TRUE(dynamic_cast<GraySprite*>(beauty->disabledImage()));
    EXPECT_EQ(beauty->disabledImage()->children().size(), 2u) << "its frame and its lock";

    // Building the strip open may already have logged a post; after this only the tap could add
    // one.
    panel.clear();
    driver.tapAt(middleOf(beauty));
    driver.step();
    EXPECT_TRUE(panel.empty()) << "a locked button does not even close the panel";

    // NewFunctionNode posts this with the function's id once its icon has landed; the test posts
    // it directly.
    engine::post("FINISHMENUNODE", 74);
    EXPECT_TRUE(beauty->isEnabled());
    EXPECT_TRUE(beauty->isVisible());
    EXPECT_EQ(veils(), 1);
    // The strengthening functions light up their shared button.
    engine::post("FINISHMENUNODE", 82);
    // Function 82 has no button of its own; it belongs to button 80, as 81 and 83 do.
    EXPECT_TRUE(button(80)->isEnabled());
}

TEST_F(MenuStrip, TheToggleOpensAndClosesThePanelAndTheTotalShowsOnlyWhenClosed) {
    player.setPlayFuncRow({52});
    // One use out of five leaves 4. It is the only counter set, so the button's badge and the
    // total both read 4.
    player.getPlayerCdNumMap()[2] = {.cdNumId = 2, .usedNum = 1, .maxNum = 5};
    enter(false);
    // A strip built closed reports 0 by itself, before the toggle is used.
    EXPECT_EQ(panel, std::vector<int>{0});
    EXPECT_EQ(strip->otherMenu()->scaleX(), 0.0f);
    ASSERT_TRUE(button(52)->childByTag<DotNumSprite>(MenuNode::kBadgeTag));
    EXPECT_EQ(button(52)->childByTag<DotNumSprite>(MenuNode::kBadgeTag)->num(), 4);
    EXPECT_EQ(strip->totalBadge()->num(), 4);

    // The post and the hiding of the total come at once, while the scale and the landing are
    // checked only after the half second the timeline is given.
    strip->more(nullptr);
    EXPECT_EQ(panel.back(), 1);
    EXPECT_FALSE(strip->totalBadge()->isVisible());
    driver.wait(0.5f);
    EXPECT_EQ(strip->otherMenu()->scaleX(), 1.0f);
    EXPECT_EQ(landings.size(), 1u) << "the marker goes out when the panel is open";
    // The fallback is the opposite of the expected value, here and in the closing check below, so
    // a key that was never written fails the test.
    EXPECT_TRUE(engine::settings().getBool(MenuNode::kShowMenuKey, false));
    EXPECT_FALSE(strip->totalBadge()->isVisible());

    strip->more(nullptr);
    EXPECT_EQ(panel.back(), 0);
    driver.wait(0.5f);
    EXPECT_EQ(strip->otherMenu()->scaleX(), 0.0f);
    EXPECT_TRUE(strip->totalBadge()->isVisible());
    EXPECT_FALSE(engine::settings().getBool(MenuNode::kShowMenuKey, true));
}

TEST_F(MenuStrip, TheAllianceButtonWithoutAnAllianceLeavesThePanelOpen) {
    player.setPlayFuncRow({201, 31});
    enter(true);
    panel.clear();
    // The button is unlocked, so only the alliance id decides: at 0 nothing is posted, at 7 the
    // panel is told to close.
    strip->doMenu(button(201));
    EXPECT_TRUE(panel.empty());
    player.getPlayerRole().allianceId = 7;
    strip->doMenu(button(201));
    EXPECT_EQ(panel, std::vector<int>{0});
}

TEST_F(MenuStrip, TheWorkButtonFollowsTheGuideToItsThirdTab) {
    player.setPlayFuncRow({31});
    player.setFuncId(33);
    enter(true);
    // Button 31 is pressed, yet the target is 33: the guide's function id picks the tab, and 33 is
    // one of the functions held by button 31.
    strip->doMenu(button(31));
    driver.step();
    auto* loading = dynamic_cast<TransitionScene*>(engine::director().runningScene());
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->getTargetSceneId(), 33);
}

TEST_F(MenuStrip, ANewFunctionWithoutAButtonStillOpensThePanelAndLands) {
    enter(false);
    strip->initMenu(9999);  // no such button: nothing to mark
    // Function 4 has no button on the strip, so the marker is expected on the middle of the toggle
    // instead.
    engine::post("newFunctionOver", 4);
    driver.wait(0.5f);
    ASSERT_EQ(landings.size(), 1u);
    const engine::Vec2 toggle = middleOf(strip->mainMenu()->childByTag(MenuNode::kToggleTag));
    EXPECT_NEAR(landings[0].x, toggle.x, 1);
    EXPECT_NEAR(landings[0].y, toggle.y, 1);

    engine::post("newFunctionOver", 74);
    driver.wait(0.5f);
    ASSERT_EQ(landings.size(), 2u);
    // A button's position is in its menu's space, hence the conversion through otherMenu(). It has
    // to wait until the panel is open: at a horizontal scale of 0 all buttons would map to the
    // same x.
    const engine::Vec2 beauty = strip->otherMenu()->convertToWorldSpace(button(74)->position());
    EXPECT_NEAR(landings[1].x, beauty.x, 1);
    EXPECT_NEAR(landings[1].y, beauty.y, 1);
}

/// The frames put behind the button pictures, as (z-order, position) pairs, in the order they were added.
std::vector<std::pair<int, engine::Vec2>> framesOf(const engine::Node* image) {
    std::vector<std::pair<int, engine::Vec2>> frames;
    for (const auto& child : image->children()) {
        // A negative z-order tells frames apart from the lock, which sits at 0.
        if (child->zOrder() < 0) frames.emplace_back(child->zOrder(), child->position());
    }
    return frames;
}

TEST_F(MenuStrip, FramesLocksAndScalesAreSetWhenTheStripIsBuilt) {
    // The factors are global, so they are put back as soon as the strip is built. The two axes
    // differ so that a mix-up of x and y would show.
    const ContentScaleFactors before = contentScaleFactors();
    setContentScaleFactors({1.125f, 1.25f});
    player.setPlayFuncRow({30});
    enter(true);
    setContentScaleFactors(before);

    // The frame is 44 wide, the pictures 34: "centred" sits on the picture's middle, "on its own size" at the frame's.
    using Frames = std::vector<std::pair<int, engine::Vec2>>;
    // Half of 34 is 17 and half of 44 is 22, so the position alone tells which way a frame was
    // placed.
    const engine::Vec2 onPicture{17, 17};
    const engine::Vec2 onItsOwn{22, 22};
    EXPECT_EQ(framesOf(button(30)->normalImage()), (Frames{{-2, onPicture}}));
    EXPECT_EQ(framesOf(button(71)->normalImage()), (Frames{{-2, onPicture}, {-1, onItsOwn}}))
        << "the role is lockable and always there: it gets both";
    EXPECT_EQ(framesOf(button(235)->normalImage()), (Frames{{-1, onItsOwn}}));

    engine::Node* grey = button(74)->disabledImage();
    ASSERT_TRUE(grey);
    EXPECT_EQ(framesOf(grey), (Frames{{-1, onItsOwn}}));
    const engine::Node* lock = nullptr;
    for (const auto& child : grey->children())
        if (child->zOrder() == 0) lock = child.get();
    ASSERT_TRUE(lock);
    // 0.8 of the frame's 44 is 35.2; measured on the picture's 34 it would be 27.2.
    EXPECT_NEAR(lock->position().x, 0.8f * 44, 0.01f) << "at the frame's corner, not the picture's";
    EXPECT_NEAR(lock->position().y, 0.8f * 44, 0.01f);

    // Every function button and the toggle are drawn at nine tenths of the window's scale.
    for (engine::Node* node : {static_cast<engine::Node*>(button(30)), static_cast<engine::Node*>(button(135)),
                               strip->boundMember("mOtherMenuItem")}) {
        EXPECT_FLOAT_EQ(node->scaleX(), 0.9f * 1.125f);
        EXPECT_FLOAT_EQ(node->scaleY(), 0.9f * 1.25f);
    }
}

TEST_F(MenuStrip, AnUnlockedButtonIsSpotlitWithoutGainingAFrame) {
    // Function 74 is locked while the strip is built, so its normal picture gets no frame then,
    // and the later unlock adds only the spotlight. A function opened beforehand, such as 30 in
    // the test above, has one.
    enter(true);
    engine::post("FINISHMENUNODE", 74);
    EXPECT_TRUE(framesOf(button(74)->normalImage()).empty());
    EXPECT_EQ(veils(), 1);
}

TEST_F(MenuStrip, RunningATimelineTellsTheHomeScreenWhetherThePanelGoesUp) {
    enter(true);
    const struct {
        const char* timeline;
        int up;
    } cases[] = {{"normal", 1}, {"show", 1}, {"back", 0}, {"hide", 0}};
    // The log is cleared for each case, so exactly one post per run is accepted. It is checked
    // before the wait, which means it must come when the timeline starts, not when it ends.
    for (const auto& c : cases) {
        panel.clear();
        strip->run(c.timeline);
        EXPECT_EQ(panel, std::vector<int>{c.up}) << c.timeline;
        EXPECT_EQ(engine::timelinesOf(strip.get())->running(), c.timeline);
        driver.wait(0.5f);
    }
}

TEST_F(MenuStrip, TheMenusListenAtTheirOwnPriorityAndRestAtZeroOnceTheStripLeaves) {
    enter(true);
    engine::Menu* menus[] = {strip->mainMenu(), strip->otherMenu()};
    for (engine::Menu* menu : menus) EXPECT_EQ(menu->touchPriority(), MenuNode::kTouchPriority);

    // Something else took the panel's priority meanwhile: opening the panel takes it back.
    strip->otherMenu()->setTouchPriority(5);
    strip->run("normal");
    driver.wait(0.5f);
    EXPECT_EQ(strip->otherMenu()->touchPriority(), MenuNode::kTouchPriority);

    // The strip's Ref keeps it and its menus alive after removal, so the raw pointers can still be
    // read.
    strip->removeFromParent();
    for (engine::Menu* menu : menus) EXPECT_EQ(menu->touchPriority(), 0);
}

TEST_F(MenuStrip, CountersThatShareAButtonLeaveTheLastOnesCountThereAndBothInTheTotal) {
    {
        // The arena's counter is made to name the travel button, which the travel counter before it names too.
        SQLite::Database db((test::scratchDir() / GameConfig::sharedGameConfig().getDbName()).string(),
                            SQLite::OPEN_READWRITE);
        // The key has to be given before the first statement touches the file; otherwise the
        // UPDATE could not read it.
        sqlite3_key(db.getHandle(), buildSettings().databaseKey.data(),
                    static_cast<int>(buildSettings().databaseKey.size()));
        db.exec("UPDATE base_cd_num SET value8 = 30, menu_tag = 30 WHERE cd_num_id = 7");
    }
    player.setPlayFuncRow({30});
    // Counter 21 leaves 10 - 8 = 2 and counter 7 leaves 10 - 3 = 7. The button ends up with 7
    // alone, while the total keeps both: 9.
    player.getPlayerCdNumMap()[21] = {.cdNumId = 21, .usedNum = 8, .maxNum = 10};
    player.getPlayerCdNumMap()[7] = {.cdNumId = 7, .usedNum = 3, .maxNum = 10};
    enter(true);
    // Gathers all the badges on the button instead of looking one up by tag, so that a second
    // badge left under the first would fail the test.
    std::vector<int> counts;
    for (const auto& child : button(30)->children()) {
        if (auto* badge = dynamic_cast<DotNumSprite*>(child.get())) counts.push_back(badge->num());
    }
    EXPECT_EQ(counts, std::vector<int>{7});
    EXPECT_EQ(strip->totalBadge()->num(), 9);
}

}  // namespace

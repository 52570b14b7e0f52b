// Each screen's edit box asks the device's keyboard for what its text needs: the return key's kind that fits the
// screen's action, and no suggestions for what must not be learnt.
#include <functional>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/editbox/EditBox.h"
#include "tests/driver/Driver.h"
#include "views/activity/ActivityMutiplePrizeLayer.h"
#include "views/alliance/Alliance.h"
#include "views/alliance/AllianceCentreLayer.h"
#include "views/alliance/AllianceInfoLayer.h"
#include "views/alliance/AllianceLayer.h"
#include "views/alliance/AllianceMemberList.h"
#include "views/chat/ChatLayer.h"
#include "views/components/BaseScene.h"
#include "views/entry/CreateRoleLayer.h"
#include "views/entry/PassportLayers.h"

namespace {

using engine::InputFlag;
using engine::InputMode;
using engine::KeyboardSettings;
using engine::ReturnKey;

// Gives the shared player as a reference, for the fixture and for the rows that change a field.
Player& player() {
    return *Player::sharedPlayer();
}

// The player outlives a single test, so the fixture resets it on both sides: what an earlier test
// left cannot reach the screens, and what a row changes here does not reach later tests.
class KeyboardSettingsTest : public testing::Test {
protected:
    // The reset comes before the sample alliance, since a reset afterwards could wipe what the
    // sample puts into the player.
    KeyboardSettingsTest() {
        player().resetPlayer();
        alliance::sampleAlliance();
    }
    ~KeyboardSettingsTest() override { player().resetPlayer(); }

    // As a member it is built before the constructor's body runs and destroyed after the
    // destructor's, so both resets happen while the driver exists.
    test::Driver driver;
};

TEST_F(KeyboardSettingsTest, EachScreensBoxCarriesItsKeyboard) {
    struct Case {
        // Names the row in the trace of a failure.
        const char* screen;
        /// Builds the screen on the scene and gives its box.
        std::function<engine::EditBox*(BaseScene&)> box;
        // Rows that give just two values leave the input mode at the default of KeyboardSettings.
        KeyboardSettings expected;
    };
    const Case cases[] = {
        {"login account",
         [](BaseScene& s) { return PassportLoginLayer::createSelf(&s, true)->accountBox(); },
         {InputFlag::Sensitive, ReturnKey::Done, InputMode::EmailAddress}},
        {"login password",
         [](BaseScene& s) { return PassportLoginLayer::createSelf(&s, true)->passwordBox(); },
         {InputFlag::Password, ReturnKey::Done, InputMode::SingleLine}},
        {"registration account",
         [](BaseScene& s) { return PassportRegLayer::createSelf(&s, true)->accountBox(); },
         {InputFlag::Sensitive, ReturnKey::Go, InputMode::EmailAddress}},
        {"registration password",
         [](BaseScene& s) { return PassportRegLayer::createSelf(&s, true)->passwordBox(); },
         {InputFlag::Password, ReturnKey::Go, InputMode::SingleLine}},
        {"role name",
         [](BaseScene& s) { return CreateRoleLayer::createSelf(&s, true, false)->nameBox(); },
         {InputFlag::Plain, ReturnKey::Go}},
        {"chat",
         [](BaseScene& s) { return ChatLayer::createSelf(&s, true)->editBox(); },
         {InputFlag::Plain, ReturnKey::Send}},
        {"gift code",
         [](BaseScene& s) {
             // This box is found by its tag among the layer's children; a missing one would give
             // null and stop at the assertion in the loop.
             return ActivityExchange::createSelf(&s, true)->childByTag<engine::EditBox>(ActivityExchange::kFieldTag);
         },
         {InputFlag::Plain, ReturnKey::Go}},
        {"alliance introduction",
         [](BaseScene& s) { return AllianceInfoLayer::createSelf(&s, true)->editor(); },
         {InputFlag::Sensitive, ReturnKey::Send, InputMode::SingleLine}},
        {"alliance name",
         [](BaseScene& s) {
             // With alliance id 0 the popup meets a player without an alliance. The loop does not
             // set the id back, so the rows below run with 0 too.
             player().getPlayerRole().allianceId = 0;
             auto popup = AllianceLayer::createSelf(&s, true);
             // The menu handler is called directly, without a sender, before the name box is asked
             // for.
             popup->onCreatMenu(nullptr);
             return popup->nameBox();
         },
         {InputFlag::Plain, ReturnKey::Go}},
        {"centre invitation",
         [](BaseScene& s) { return AllianceCentreLayer::createSelf(&s, true)->nameBox(); },
         {InputFlag::Plain, ReturnKey::Go}},
        {"member list invitation",
         [](BaseScene& s) {
             auto list = AllianceMemberList::createSelf(&s, true);
             // As with the alliance name, the handler comes first and the box is read after it.
             list->onAddMemberMenu(nullptr);
             return list->nameBox();
         },
         {InputFlag::Plain, ReturnKey::Go}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // A new scene for each row keeps the screens apart.
        BaseScene& on = driver.newScene();
        engine::EditBox* box = c.box(on);
        // A null box ends the whole test, so the rows after it are not tried, while a wrong
        // keyboard lets the loop go on.
        ASSERT_NE(box, nullptr);
        driver.step();
        EXPECT_EQ(box->keyboard(), c.expected);
    }
}

}  // namespace

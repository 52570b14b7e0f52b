/*
 * Shows the travel event of the token's position and carries out the player's choice. checkEvent
 * looks the event up in the tables, fills the labels and picks the buttons, and keeps a copy of
 * the travel record; gooo later reads position, map and target from that copy, so checkEvent has
 * to run first. Declining and claiming send a request and hide the popup, while gooo leads to
 * another screen and leaves the popup's visibility alone.
 */
#include "views/youli/YouliMissionNode.h"

#include <fmt/printf.h>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "views/common/Rewards.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/youli/YouliRules.h"

bool YouliMissionNode::m_bSend116 = false;

namespace {

/// The fight type of a travel event's fight.
constexpr int64_t kTravelFight = 10;
/// The kitchen's two doors: its daily dishes and its feast.
constexpr int kKitchenDishes = 2;
constexpr int kKitchenFeast = 3;

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

// Goes from position to event in two steps: the position is reduced to a row of the country table,
// and that row's value2 is the id of the event. On a table of 80 rows, position 81 reads row 1.
const tables::baseYouliEvent& eventAt(uint16_t position) {
    auto& rows = tables::BaseYouliCountry::sharedBaseYouliCountry();
    const int row = youli::rowOf(position, static_cast<int>(rows.getBaseYouliCountryMap().size()));
    return tables::BaseYouliEvent::sharedBaseYouliEvent().getBaseYouliEventById(
        rows.getBaseYouliCountryById(static_cast<uint32_t>(row)).value2);
}

void push(int sceneId) {
    SceneManager::sharedSceneManager().pushScene(sceneId, true);
}

}  // namespace

void YouliMissionNode::parts(LayoutParts& parts) {
    parts.member("mBeginMenuItem", mBeginMenuItem);
    parts.member("mCancelMenuItem", mCancelMenuItem);
    parts.member("mGetPrizeMenuItem", mGetPrizeMenuItem);
    parts.member("mMenu", mMenu);
    parts.member("mMissionDescLabelTTF", mMissionDescLabelTTF);
    parts.member("mPrizeLabelTTF", mPrizeLabelTTF);
    parts.member("mPrizeNameLabelTTF", mPrizeNameLabelTTF);
    parts.member("mIconSprite", mIconSprite);
    parts.handler("gooo", &YouliMissionNode::gooo);
    parts.handler("cancel", &YouliMissionNode::cancel);
    parts.handler("getPrize", &YouliMissionNode::getPrize);
}

void YouliMissionNode::checkEvent(const playerYouli& info) {
    mYouliInfo = info;
    const tables::baseYouliEvent& event = eventAt(info.youliPositionId);
    if (mMissionDescLabelTTF) mMissionDescLabelTTF->setString(event.eventText);
    // The icon number is padded to three digits: 7 gives youli/007.png.
    if (mIconSprite) showPicture(*mIconSprite, fmt::sprintf("youli/%03d.png", event.iconNo));
    const Json::Value& prize = event.prize;
    if (mPrizeLabelTTF && prize.isObject()) {
        const uint16_t level = Player::sharedPlayer()->getPlayerRole().roleLevel;
        // The amount in the table is a base that eventPrize scales with the role's level, so the
        // label depends on the player as well as on the event.
        if (prize.isMember("m") && prize["m"].asInt() > 0) {
            mPrizeLabelTTF->setString(fmt::sprintf(
                "%s +%d", _("m"), FormulaUtils::eventPrize(static_cast<uint32_t>(prize["m"].asInt()), level)));
        }
        // Reading through a const value yields null for a missing "p" and adds nothing to the
        // table's row. An event with both kinds of prize ends up showing the item, because this
        // text is set second. The first key names the item and its value is the count, so a count
        // of 3 reads "name *3".
        const Json::Value& props = prize["p"];
        if (!props.isNull() && props.isObject() && !props.empty()) {
            const std::string prop = props.getMemberNames().front();
            if (const std::optional<uint32_t> propId = propIdOf(prop))
                mPrizeLabelTTF->setString(fmt::sprintf(
                    "%s *%d", tables::BaseProp::sharedBaseProp().getBasePropById(*propId).name, props[prop].asInt()));
        }
    }
    // State 3 means the event is done: the prize button then replaces go and cancel, and the two
    // sets never show together.
    const bool done = info.youliState == 3;
    if (mCancelMenuItem) mCancelMenuItem->setVisible(!done);
    if (mBeginMenuItem) mBeginMenuItem->setVisible(!done);
    if (mGetPrizeMenuItem) mGetPrizeMenuItem->setVisible(done);
}

// Hides the popup as soon as the request is sent; the board has its own handler for the answer,
// onBack472.
void YouliMissionNode::cancel(engine::Node*) {
    buttonSound();
    CCmd472{}.execute();
    setVisible(false);
}

void YouliMissionNode::getPrize(engine::Node*) {
    buttonSound();
    CCmd473{}.execute();
    setVisible(false);
}

void YouliMissionNode::gooo(engine::Node*) {
    buttonSound();
    SceneManager& scenes = SceneManager::sharedSceneManager();
    // The event's value3 holds its type, one of EventType; a type without a case here plays the
    // sound and does nothing more.
    switch (eventAt(mYouliInfo.youliPositionId).value3) {
        case kFight:
            // The map and the target come from the travel record, not from the event table.
            screens().open("fight", {.id = mYouliInfo.mapId, .value = mYouliInfo.youliTargetId, .kind = kTravelFight});
            break;
        case kRobList:
            screens().open("robMaterialList");
            break;
        case kMeditation:
            // Raised before the request goes out, so that it is already set whenever the answer is
            // handled. It is static, so the board can read it without going through a popup
            // object.
            m_bSend116 = true;
            CCmd116{}.execute();
            break;
        case kKitchen:
            // Both kitchen events push the same scene, so the door is chosen before the push for
            // the scene to find it.
            scenes.setPaodingId(kKitchenDishes);
            push(scene_id::kPaoding);
            break;
        case kDailyMissions:
            engine::post("MENU_ID_MISSION_DAY");
            break;
        case kRole:
            // The role screen, opening straight on the beauties it was sent to.
            screens().open("roleBeauties");
            break;
        case kMoneyTree:
            push(scene_id::kYaoQianShu);
            break;
        case kKitchenFeast:
            scenes.setPaodingId(kKitchenFeast);
            push(scene_id::kPaoding);
            break;
        case kArena:
            push(scene_id::kArena);
            break;
        default:
            break;
    }
}

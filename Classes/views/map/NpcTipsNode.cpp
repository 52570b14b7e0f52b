/*
 * Turns taps on the bubble's buttons into requests, screens and notifications about one player.
 * The owner calls initData first, which stores the player's id and looks up the name; the button
 * handlers then work from these two fields. run prepares a panel before its timeline plays.
 * Befriending is answered later by an SCmd521, which the node observes from the moment it enters
 * the stage.
 */
#include "views/map/NpcTipsNode.h"

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Friend.h"
#include "net/protocol/records/Role.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr uint32_t kTipStrongerRival = 64;
constexpr uint32_t kTipFriendAsked = 23;
constexpr int kTownFight = 6;
inline constexpr char kChatWithPlayer[] = "CHAT_WITH_PLAYERRID";
inline constexpr char kMissionDay[] = "MENU_ID_MISSION_DAY";

}  // namespace

engine::Ref<NpcTipsNode> NpcTipsNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<NpcTipsNode>("NpcTipsNode.ccbi", parent, add);
}

void NpcTipsNode::parts(LayoutParts& parts) {
    parts.handler("doBtn", &NpcTipsNode::doBtn);
    parts.timeline("1");
    parts.timeline("intro");
}

void NpcTipsNode::onEnter() {
    Screen<engine::Node>::onEnter();
    stage().observe(&NpcTipsNode::onBack521, this);
}

void NpcTipsNode::initData(uint8_t kind, uint32_t playerId, const std::string&) {
    mKind = kind;
    mPlayerId = playerId;
    // The name is copied now, so later requests still have it if the player leaves the map. A
    // player who is not in the table gets an empty name.
    const auto& online = Player::sharedPlayer()->getOnlinePlayerMap();
    const auto found = online.find(playerId);
    mPlayerName = found == online.end() ? std::string() : found->second.roleName;
}

void NpcTipsNode::run(std::string_view name) {
    // The button is hidden before the timeline starts, and both lookups may find nothing, in which
    // case the timeline simply plays.
    if (name == "intro" && !Player::sharedPlayer()->isFuncOpened(kDailyMissionFunc)) {
        if (engine::Node* intro = childByTag(kIntroPanelTag)) {
            if (engine::Node* button = intro->childByTag(kDailyMissionTag)) button->setVisible(false);
        }
    }
    Screen<engine::Node>::run(name);
}

void NpcTipsNode::doBtn(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (!sender || !sender->parent()) return;
    // Button tags are unique only within a panel, and they overlap with the panel tags themselves,
    // so the parent's tag is tested first.
    const int panel = sender->parent()->tag();
    if (panel == kPlayerPanelTag) {
        switch (sender->tag()) {
            case kViewTag:
                screens().open("playerRoleInfo", {.id = mPlayerId});
                break;
            case kFriendTag: {
                CCmd521 request;
                request.roleName = mPlayerName;
                request.execute();
                break;
            }
            case kChatTag:
                engine::post(kChatWithPlayer, playerRoleName{mPlayerId, mPlayerName});
                break;
            case kFightTag: {
                const auto& online = Player::sharedPlayer()->getOnlinePlayerMap();
                const auto found = online.find(mPlayerId);
                const int ownLevel = Player::sharedPlayer()->getPlayerRole().roleLevel;
                // With a gap of 4 and an own level of 10, a level 14 player gives 10 > 10 and is
                // fought at once, while level 15 gives 11 > 10 and asks first. The level is
                // widened to int so that a low one can go below zero. A player no longer in the
                // table is fought without asking.
                if (found != online.end() && int{found->second.roleLevel} - kFreeLevelGap > ownLevel) {
                    confirm(kTipStrongerRival, {}, [this] { fight(nullptr); });
                } else {
                    fight(sender);
                }
                break;
            }
            default:
                break;
        }
    } else if (panel == kIntroPanelTag && sender->tag() == kDailyMissionTag) {
        engine::post(kMissionDay);
    }
}

void NpcTipsNode::fight(engine::Node* sender) {
    // Only the box whose button this is closes; other boxes stay.
    engine::post(kRemoveMessageBox, MessageBoxItem{sender});
    screens().open("fight", {.id = 0, .value = mPlayerId, .kind = kTownFight});
}

void NpcTipsNode::onBack521(const SCmd521&) {
    // The tip box is attached to the running scene and not to this node. Its text uses the name
    // stored by the latest initData; the message's own content is not read.
    engine::Node* scene = engine::director().runningScene();
    if (!scene) return;
    if (auto box = MessageBoxLayer::createSelf(scene, true)) {
        box->initWithBaseTip(tables::BaseTip::sharedBaseTip().buildBaseTipById(kTipFriendAsked, mPlayerName));
    }
}

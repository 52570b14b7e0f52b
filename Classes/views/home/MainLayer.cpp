/*
 * Runs the home screen's overlay: purse, level, experience ring, notice icons, mail badge and the
 * latest line of world chat. The layer keeps almost no data: server replies and player events
 * reach it as notifications, and each handler reads the shared `Player` again and redraws its
 * part. Taps open screens by name through the registry or go to `SceneManager` as menu ids. Parts
 * from the layout may be missing, so they are checked before use. The notice icons are rebuilt as
 * a whole by `checkMsg`, which has to follow any change to the notices.
 */
#include "views/home/MainLayer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Particles.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "net/protocol/messages/Chat.h"
#include "net/protocol/messages/Friend.h"
#include "net/protocol/messages/Mail.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/records/Role.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/War.h"
#include "platform/MyUserManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/config/Layout.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/DotNumSprite.h"
#include "views/common/DynamicLabelTTF.h"
#include "views/common/RichLabel.h"
#include "views/components/EnterHelper.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/home/HomeRules.h"
#include "views/map/MissionTraceLayer.h"
#include "views/menu/CircleMenuNode.h"
#include "views/menu/MenuNode.h"

namespace {

constexpr char kLayout[] = "MainLayer.ccbi";
constexpr char kRingFrame[] = "bg/energy_progress_s.png";
constexpr float kBadgeBlink = 0.9f;
// Must equal the start in HomeRules.cpp: the sweep begins here, and a level without experience
// ends here, so a difference would make an empty ring move.
constexpr float kRingStart = 24;
constexpr float kRingSweep = 0.2f;
constexpr float kBadgeScale = 2.0f;
constexpr int kWorldChannel = kChatWorld;
// The opening of this map is recorded like any other but shows no popup.
constexpr uint16_t kMapWithoutPopup = 1100;
constexpr float kChatFontSize = 10;
constexpr float kChatLineHeight = 14;
constexpr float kChatPieceSize = 24;
// The prize fly-in: where it starts (shares of the window), how long a flight takes, and the gap between two.
constexpr float kFlyStartX = 0.606f;
constexpr float kFlyStartY = 0.477f;
constexpr float kFlight = 1;
// Shorter than a flight, so prizes overlap in the air: three of them set off at 0, 0.5 and 1
// second and land at 1, 1.5 and 2.
constexpr float kFlyGap = 0.5f;
// Props have no counter to fly to, so they share one fixed point near the lower left corner.
constexpr engine::Vec2 kPropsLanding{100, 30};
constexpr int kSparks = 100;
constexpr char kSparksTexture[] = "particle/stars.png";
constexpr double kShrunkFoot = 0.6;
/// The foot's chat button answers before the town and the panels under it.
constexpr int kFootMenuTag = 1;
constexpr int kFootMenuPriority = -400;
/// The foot stays above every panel that opens on the layer.
constexpr int kFootZ = 65313;
constexpr uint16_t kTownMap = 1;
constexpr char kChatWithPlayer[] = "CHAT_WITH_PLAYERRID";

// Notice types that the layer opens itself; any other opens the menu that the notice names.
constexpr uint16_t kNoticeMail = 1;
constexpr uint16_t kNoticeAlliance = 2;
constexpr uint16_t kNoticePrivateChat = 3;
constexpr uint16_t kNoticeDaZuo = 20;
constexpr uint16_t kNoticeOfflinePrize = 21;
constexpr uint16_t kNoticeTeamWar = 245;
constexpr uint16_t kNoticeNothing = 201;
constexpr uint16_t kNoticePaoding = 232;
constexpr uint16_t kNoticeElitePrize = 12;
constexpr uint16_t kNoticeNewEliteMap = 16;
constexpr uint16_t kNoticeEquipment = 8;
constexpr uint16_t kNoticeEquipment1 = 81;
constexpr uint16_t kNoticeEquipment2 = 82;
constexpr uint16_t kNoticeEquipment3 = 83;
constexpr uint16_t kNoticeOfficialRank = 15;
constexpr uint16_t kNoticeWork = 31;
constexpr uint16_t kNoticeBeauty = 6;
constexpr uint32_t kTipBeautiesWaiting = 53;
/// The alliance menu, which an alliance invitation opens, and the builder it leads to.
constexpr int kAllianceMenu = 201;
constexpr char kAllianceBuilderKey[] = "ALLIANCE_PINGXIANGE_BUILDER_ID";

// Menu tags of `doMenu`.
constexpr int kMenuNothing = 69;
constexpr int kMenuFriends = 300;
constexpr int kMenuMail = 100;

Player& player() {
    return *Player::sharedPlayer();
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

engine::Node* runningScene() {
    return engine::director().runningScene();
}

}  // namespace

engine::Ref<MainLayer> MainLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MainLayer>(kLayout, parent, add);
}

void MainLayer::parts(LayoutParts& parts) {
    parts.member("mMissionTraceLayer", mMissionTraceLayer);
    parts.member("mLevelBMFont", mLevelBMFont);
    parts.member("mEnergyLabel", mEnergyLabel);
    parts.member("mMsgCountSprite", mMsgCountSprite);
    parts.member("mQuickMsgLabelTTF", mQuickMsgLabelTTF);
    parts.member("mMoneyLabel", mMoneyLabel);
    parts.member("mSilverLabel", mSilverLabel);
    parts.member("mYueliLabel", mYueliLabel);
    parts.member("mVipLevelLabelTTF", mVipLevelLabelTTF);
    parts.member("mEnergyMenuItemImage", mEnergyMenuItemImage);
    parts.member("mRoleMenuItemImage", mRoleMenuItemImage);
    parts.member("mVipMenuItemImage", mVipMenuItemImage);
    parts.member("mEnergyLineSprite", mEnergyLineSprite);
    parts.member("mCountryNameBMFont", mCountryNameBMFont);
    parts.member("mTopNode", mTopNode);
    parts.member("mLeftNode", mLeftNode);
    parts.member("mBottomNode", mBottomNode);
    parts.member("mRightNode", mRightNode);
    parts.member("mMsgMenuContainer", mMsgMenuContainer);
    parts.member("mSilverIconSprite", mSilverIconSprite);
    parts.member("mGoldIconSprite", mGoldIconSprite);
    parts.member("mSecretShopperSprite", mSecretShopperSprite);
    parts.member("mBuilderMenu", mBuilderMenu);
    parts.member("mMsgMenu", mMsgMenu);
    // The string is the layout's name for the part and differs from the field's; renaming the
    // field must leave it alone.
    parts.member("mOtherMenuMenu", mOtherMenu);
    parts.member("mBottomMenu", mBottomMenu);
    parts.member("mCircleMenuNode", mCircleMenuNode);
    parts.member("mBuffNode", mBuffNode);
    parts.handler("onAddEnergy", &MainLayer::onAddEnergy);
    parts.handler("onAddMoney", &MainLayer::onAddMoney);
    parts.handler("onRoleInfo", &MainLayer::onRoleInfo);
    parts.handler("onVip", &MainLayer::onVip);
    parts.handler("onChatPanel", &MainLayer::onChatPanel);
    parts.handler("doMenu", &MainLayer::doMenu);
    parts.handler("doMenuMissionCub", &MainLayer::doMenuMissionCub);
    // The notice icons call the first in code; a layout may give any of them a button of its own.
    parts.mayHandle("onMailMenu", &MainLayer::onMailMenu);
    parts.mayHandle("buff", &MainLayer::buff);
    parts.mayHandle("vip", &MainLayer::vip);
    parts.mayHandle("message", &MainLayer::message);
}

// Sets what has to be right before the layer is first seen. Everything that depends on
// notifications waits for `onEnter`.
void MainLayer::onLayoutLoaded() {
    if (mTopNode) {
        if (engine::Node* plaque = mTopNode->childByTag(1)) fixContentScale(*plaque, 1.0f);
    }
    if (mEnergyLineSprite) fixContentScale(*mEnergyLineSprite, 1.0f);
    if (mTopNode) {
        if (engine::Node* purse = mTopNode->childByTag(2)) fixContentScale(*purse, 1.0f);
    }
    if (mRoleMenuItemImage) fixContentScale(*mRoleMenuItemImage, 1.0f);
    resourceRefresh();
    if (mBottomNode) {
        if (auto* menu = dynamic_cast<engine::Menu*>(mBottomNode->childByTag(kFootMenuTag)))
            menu->setTouchPriority(kFootMenuPriority);
        // Raised here once; panels opened on this layer later must stay below this order to leave
        // the foot reachable.
        mBottomNode->setZOrder(kFootZ);
    }
    if (mVipLevelLabelTTF) mVipLevelLabelTTF->setString(fmt::format("V{}", player().getPlayerRole().vipLevel));
    if (mMsgCountSprite) mMsgCountSprite->setNum(player().getNewMessageCount());
}

// Subscribes first and draws afterwards: changes that came before the layer entered sent it no
// notification, so the calls at the end catch up with the model's present state.
void MainLayer::onEnter() {
    Screen::onEnter();
    stage().observe(&MainLayer::onBack112, this);
    stage().observe(&MainLayer::onBack110, this);
    stage().observe(&MainLayer::onBack450, this);
    stage().observe(&MainLayer::onBack610, this);
    stage().observe(&MainLayer::onBack120, this);
    stage().observe(&MainLayer::onBack522, this);
    stage().observe(&MainLayer::onBack600, this);
    stage().observe(&MainLayer::onBack116, this);
    stage().observe(playerevent::kChatMessage, &MainLayer::chatMessage, this);
    stage().observe(playerevent::kNewMapSceneOpen, &MainLayer::onNewMapSceneOpen, this);
    stage().observe(playerevent::kNewMessage, [this] { onBackNewMessage(); });
    stage().observe(playerevent::kUpdateNotifyMsg, [this] { updateNotifyMsg(); });
    stage().observe("MENU_ID_SETTING", [] { screens().open("setting"); });
    stage().observe("MENU_ID_ALLIANCE", [this] {
        // An alliance id of 0 means that the role belongs to none. Members go to the alliance
        // scene; others get the panel on this layer, and the tag check keeps a repeated event from
        // stacking a second one.
        if (player().getPlayerRole().allianceId != 0) {
            screens().runScene(scene_id::kAlliance, true);
        } else if (!childByTag(kAllianceTag)) {
            screens().open("alliance", {.parent = this});
        }
    });
    stage().observe("MENU_ID_PAODING", [] { SceneManager::sharedSceneManager().openActivityHall(103); });
    stage().observe("ASSISTANT", [this] { addAssistant(); });
    // The mission panel is hidden before the new item is shown over the layer, and the flag lets
    // missions show by themselves again.
    stage().observe(playerevent::kNewItem, [this] {
        if (auto* tracker = dynamic_cast<MissionTraceLayer*>(mMissionTraceLayer.get()))
            tracker->run("hideMissionPanel");
        screens().open("roleNewItem", {.parent = this});
        player().setMissionAutoShow(true);
    });
    stage().observe("HIDE_OTHER_NODE", &MainLayer::onMainNode, this);
    stage().observe(kChatWithPlayer, &MainLayer::onChatWithPlayer, this);
    stage().observe("TEAM_WAR_CHOOSE_LAYER", [this] { screens().open("teamWarChoose", {.parent = this}); });

    if (auto* tracker = dynamic_cast<MissionTraceLayer*>(mMissionTraceLayer.get())) tracker->initMissionData();
    initCircleMenu();
    energyChanged();
    checkMsg();
    if (mLevelBMFont) mLevelBMFont->setString(fmt::format("{}", player().getPlayerRole().roleLevel));
}

// Sends the requests that fill gaps in the model. Each is skipped when its data is already there,
// so coming back to the home screen does not ask again.
void MainLayer::onEnterFinished() {
    resourceRefresh();
    // Next frame, so that the town's own requests go first; by then the players may be known.
    timers().once("send992", 0, [] {
        // Checked when the timer fires, not when it is set, because the players may arrive in the
        // frame between.
        if (!player().getOnlinePlayerMap().empty()) return;
        CCmd992 request;
        request.mapId = kTownMap;
        request.execute();
    });
    if (player().getPlayerMsgMap().empty()) CCmd610{}.execute();
    screens().open("allianceWarNotice");
    uploadRoleFacts();
}

// Reports the role to the platform's user manager once per settings store: the flag counts as true
// when absent and is cleared before the report goes out.
void MainLayer::uploadRoleFacts() {
    auto& settings = engine::settings();
    if (!settings.getBool("needuploaduserinfo", true)) return;
    settings.setBool("needuploaduserinfo", false);
    const playerRole& role = player().getPlayerRole();
    const std::string serverId = std::to_string(settings.getInt("lastServerId"));
    // Server, name and level are given twice, under two spellings of their keys, from the same
    // values; change both together.
    MyUserManager::getInstance()->uploadUserInfo({
        {"server_id", serverId},
        {"role", role.roleName},
        {"grade", std::to_string(role.roleLevel)},
        {"serverId", serverId},
        {"serverName", settings.getString("theServerName")},
        {"roleName", role.roleName},
        {"roleId", std::to_string(role.playerId)},
        {"roleLevel", std::to_string(role.roleLevel)},
    });
}

void MainLayer::onChatWithPlayer(const playerRoleName& who) {
    screens().open("chat", {.id = who.playerId, .value = int64_t{kChatPrivate}, .text = who.roleName});
    // Clears the number on the button; the model's count is left as it is, and `chatMessage` reads
    // it again with the next world line.
    if (mMsgCountSprite) mMsgCountSprite->setNum(0);
}

void MainLayer::updateNotifyMsg() {
    player().initPlayerNotifyData();
    checkMsg();
}

// A value of 1 shrinks the foot to 0.6 and passes false to the circle menu; any other restores
// full size and passes true.
void MainLayer::onMainNode(int shown) {
    if (mBottomNode) {
        // A scaling still under way would overwrite the size set next.
        mBottomNode->stopAllActions();
        mBottomNode->setScale(shown == 1 ? kShrunkFoot : 1.0);
    }
    onHideOtherNode(shown != 1);
}

void MainLayer::addAssistant() {
    // The tag is looked up on the running scene, not on this layer, so one assistant serves the
    // whole scene.
    if (!runningScene()->childByTag(kAssistantTag)) screens().open("assistant", {.id = kAssistantTag});
}

void MainLayer::initCircleMenu() {
    if (mCircleMenuNode) mCircleMenuNode->initNode();
}

void MainLayer::onHideOtherNode(bool flag) {
    if (mCircleMenuNode) mCircleMenuNode->onHideOtherNode(flag);
}

// The menu that the last `checkMsg` built, or null. The next `checkMsg` replaces it, so the
// pointer is not to be kept.
engine::Node* MainLayer::noticeMenu() const {
    return mMsgMenuContainer ? mMsgMenuContainer->childByTag(kNoticeMenuTag) : nullptr;
}

engine::Node* MainLayer::mailButton() const {
    return mOtherMenu ? mOtherMenu->childByTag(kMailButtonTag) : nullptr;
}

// Buttons.

void MainLayer::onAddEnergy(engine::Node*) {
    screens().open("goldBuy", {.text = "j", .parent = this, .point = engine::Vec2{0, 480}});
}

void MainLayer::onAddMoney(engine::Node*) {
    buttonSound();
    screens().open("recharge", {.id = kRechargeTag});
}

void MainLayer::onRoleInfo(engine::Node*) {
    buttonSound();
    screens().open("roleInformation", {.id = kRoleInformationTag, .parent = this});
}

void MainLayer::onVip(engine::Node*) {
    buttonSound();
    screens().open("vip", {.parent = this});
}

void MainLayer::vip(engine::Node*) {
    screens().open("vip", {.parent = this});
}

void MainLayer::message(engine::Node*) {
    if (mMsgCountSprite) mMsgCountSprite->setNum(0);
    screens().open("chat");
}

void MainLayer::onChatPanel(engine::Node*) {
    buttonSound();
    if (mMsgCountSprite) mMsgCountSprite->setNum(0);
    // The quick line stays empty until the next world message draws it again.
    if (mQuickMsgLabelTTF) mQuickMsgLabelTTF->removeAllChildren();
    // The window must carry this tag and be a child of this layer: `chatMessage` finds it that way
    // to know that the player is already reading.
    screens().open("chat", {.id = kChatWindowTag, .value = kWorldChannel, .parent = this});
}

// Decides by the tag of the tapped button. The few tags known here open their screens directly;
// the rest are left to `SceneManager`, which gets the button itself.
void MainLayer::doMenu(engine::Node* sender) {
    if (!sender) return;
    switch (sender->tag()) {
        case kMenuNothing:
            return;
        case kMenuFriends:
            buttonSound();
            screens().open("friends", {.parent = this, .zOrder = kFriendsZ});
            return;
        case kMenuMail:
            buttonSound();
            // A second tap while the list is open must not add another.
            if (!childByTag(kMailListTag)) screens().open("mailList", {.id = kMailListTag, .parent = this});
            return;
        default:
            SceneManager::sharedSceneManager().runMenuByEvent(sender);
    }
}

void MainLayer::doMenuMissionCub(engine::Node*) {
    screens().open("missionsCub", {.parent = this});
}

void MainLayer::onMailMenu(engine::Node* sender) {
    // The tag is the notice type that `checkMsg` gave the icon.
    if (sender) openNotice(static_cast<uint16_t>(sender->tag()));
}

// Works in two stages. The first switch takes the types that this layer handles itself, some of
// which need no stored notice at all. Any other type needs at least one notice: the first one of
// that type may prepare an argument for its screen, and its id is then run as a menu. With several
// notices waiting, just the first is acted on.
void MainLayer::openNotice(uint16_t type) {
    auto& manager = SceneManager::sharedSceneManager();
    auto& notices = player().getPlayerNotifyMap();
    // Sets the id and nothing more; the type then falls through both switches to the common
    // `runMenu` at the end.
    if (type == kNoticePaoding) manager.setPaodingId(1);
    switch (type) {
        case kNoticeMail:
            screens().open("quickMessages", {.parent = this});
            return;
        case kNoticeTeamWar:
            engine::post("TEAM_WAR_CHOOSE_LAYER");
            return;
        case kNoticeNothing:
            return;
        case kNoticeDaZuo:
            engine::post("DAZUO");
            return;
        case kNoticeOfflinePrize:
            engine::post("OFFLINEPRIZE");
            return;
        case kNoticeAlliance: {
            const auto found = notices.find(type);
            // An id type of 1 marks an invitation, whose text goes into a box; any other alliance
            // notice, or none, opens the alliance chat.
            const bool invitation = found != notices.end() && !found->second.empty() && found->second[0].idType == 1;
            if (invitation) {
                openAllianceInvitation(found->second[0].msg);
            } else {
                screens().open("chat", {.value = int64_t{kChatAlliance}});
            }
            if (mMsgCountSprite) mMsgCountSprite->setNum(0);
            // Must come after the invitation has been opened, since `found` and the text passed on
            // live in the map entry that is removed here.
            player().removePlayerNotifyMessage(type);
            checkMsg();
            return;
        }
        case kNoticePrivateChat: {
            const auto found = notices.find(type);
            if (found == notices.end() || found->second.empty()) return;
            // Taken out before the removal below, after which `found` may no longer be read.
            const uint32_t partner = found->second[0].id;
            player().removePlayerNotifyMessage(type);
            // Redraws the icons without the one just answered, before the chat opens.
            checkMsg();
            openPrivateChat(partner);
            return;
        }
        default:
            break;
    }
    const auto found = notices.find(type);
    if (found == notices.end() || found->second.empty()) return;
    // Copied, so that what the branches below open or refresh cannot change the notice under them.
    const noticeInfo first = found->second[0];
    switch (first.noticeType) {
        // The four equipment types differ in number alone and share one treatment.
        case kNoticeEquipment:
        case kNoticeEquipment1:
        case kNoticeEquipment2:
        case kNoticeEquipment3:
            // The notice's text names the equipment that the workshop opens on.
            player().setEquipmentSelected(static_cast<uint32_t>(std::strtoul(first.msg.c_str(), nullptr, 10)));
            break;
        case kNoticeOfficialRank:
            buttonSound();
            screens().open("guanZhi", {.parent = this});
            checkMsg();
            return;
        case kNoticeWork:
            // Arguments are left before `runMenu` at the end, so that they are in place when the
            // screen is made.
            EnterHelper::setArgForNodeName("WorkScene", 1);
            break;
        // A beauty who could join the battle line-up is pointed out before the notice's menu opens.
        case kNoticeBeauty:
            if (player().beautyWaitsForBattle()) {
                // The box holds the notice's menu id, so the menu still opens, but on
                // confirmation; returning here keeps it from opening at once.
                if (auto box = openMenuBox(static_cast<int>(first.id))) box->initWithTipId(kTipBeautiesWaiting);
                return;
            }
            break;
        // The elite maps open on what the notice is about: the waiting prize cards, or the last page, where a newly
        // opened map is.
        case kNoticeElitePrize:
            EnterHelper::setArgForNodeName("EliteLayer", 1);
            break;
        case kNoticeNewEliteMap:
            EnterHelper::setArgForNodeName("EliteTableViewDelegate", 10);
            break;
        default:
            break;
    }
    manager.runMenu(static_cast<int>(first.id));
}

// The builder id is configured as text; text that does not begin with a number becomes 0. It is
// set before the box appears, since confirming leads straight to the alliance menu.
void MainLayer::openAllianceInvitation(const std::string& text) {
    const std::string builder = GameConfig::sharedGameConfig().constantForKey(kAllianceBuilderKey);
    EnterHelper::setArgForNodeName("AllianceTiledLayer", static_cast<int>(std::strtol(builder.c_str(), nullptr, 10)));
    if (auto box = openMenuBox(kAllianceMenu)) box->setTypeAndString(MessageBoxLayer::kTwoButtons, text);
}

// Makes an empty confirmation box that remembers a menu id; the caller fills in the tip or text.
// Gives null when the box cannot be made, which callers must check.
engine::Ref<MessageBoxLayer> MainLayer::openMenuBox(int menuId) {
    auto box = MessageBoxLayer::createSelf(runningScene(), true);
    if (!box) return nullptr;
    box->setUserValue(menuId);
    // Confirming opens the menu that the box holds, and closes the box as any confirmation does.
    if (engine::MenuItem* confirm = box->getConfirmMenuItem()) {
        // The handler belongs to a button inside the box, so a strong reference here would let the
        // box keep itself alive.
        confirm->setHandler([shown = engine::Weak<MessageBoxLayer>(box.get())](engine::Node* sender) {
            if (!shown) return;
            shown->onConfirm(sender);
            // Asked again because `onConfirm` closes the box and may have ended its life.
            if (shown) shown->onConfirmMenu(sender);
        });
    }
    return box;
}

void MainLayer::openPrivateChat(uint32_t playerId) {
    // A partner whose name the model never heard opens the private channel with the id alone, rather than reading
    // a name that is not there.
    const auto& names = player().getPlayerRoleNameMap();
    const auto known = names.find(playerId);
    const std::string name = known != names.end() ? known->second.roleName : std::string();
    screens().open("chat", {.id = playerId, .value = int64_t{kChatPrivate}, .text = name});
    if (mMsgCountSprite) mMsgCountSprite->setNum(0);
}

// The model's refreshes.

void MainLayer::checkMsg() {
    if (!mMsgMenuContainer) return;
    mMsgMenuContainer->removeAllChildren();
    player().initPlayerNotifyData();
    const engine::Size area = mMsgMenuContainer->contentSize();
    auto menu = engine::Menu::create();
    int index = 0;
    // Both ends start at the centre, where the first icon's left edge goes. In an area 200 wide,
    // three icons of 40 stretch them to 60 and 180.
    float left = area.width / 2, right = left;
    for (const auto& [type, notices] : player().getPlayerNotifyMap()) {
        // Skipped without advancing the index, so a type with no notices leaves no gap.
        if (notices.empty()) continue;
        auto item =
            engine::MenuItemImage::create(fmt::format("notify/{}.png", type), fmt::format("notify/{}_s.png", type), {},
                                          [this](engine::Node* sender) { onMailMenu(sender); });
        const float width = item->contentSize().width;
        // The step is this icon's own width, so the spacing is even when the pictures are equally
        // wide.
        const float x = home::noticeIconX(index, area.width / 2, width);
        left = std::min(left, x);
        right = std::max(right, x + width);
        // Anchored at the left edge, because `noticeIconX` gives left edges and the fit below
        // scales from them.
        item->setAnchor({0, 0.5f});
        item->setPosition({x, area.height / 2});
        // The type travels in the tag, and `onMailMenu` reads it back.
        item->setTag(type);
        // A single notice is told by the icon itself; the number appears from two on.
        if (notices.size() > 1) {
            auto count = DotNumSprite::create(static_cast<int>(notices.size()), DotNumSprite::kDefaultFrame);
            count->setAnchor({1, 1});
            count->setPosition({item->contentSize().width, item->contentSize().height});
            item->addChild(count, 1, kCountTag);
        }
        menu->addChild(item);
        ++index;
    }
    // Many notices at once would run past the row's ends: the row is kept within them.
    const home::RowFit fit = home::fitRow(left, right, area.width);
    for (const auto& item : menu->children()) {
        item->setScale(fit.scale);
        // Position and size take the same scale, or the icons would overlap or drift apart; the
        // height stays.
        item->setPosition({item->position().x * fit.scale + fit.shift, item->position().y});
    }
    menu->setContentSize(area);
    menu->setPosition({0, 0});
    mMsgMenuContainer->addChild(menu, 0, kNoticeMenuTag);
    // Done here so that one call brings both the icons and the mail count up to date.
    showMailBadge();
}

void MainLayer::showMailBadge() {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(mailButton());
    if (!button) return;
    // Removed before the count is known, so that reading the last mail leaves no badge behind.
    button->removeChildByTag(kCountTag);
    if (auto* image = button->normalImage()) image->stopAllActions();
    const int unread = home::unreadMailCount(player().getPlayerMsgMap());
    if (unread <= 0) return;
    auto badge = DotNumSprite::create(unread, DotNumSprite::kDefaultFrame);
    badge->setAnchor({1, 1});
    badge->setPosition({button->contentSize().width, button->contentSize().height});
    badge->setScale(kBadgeScale);
    button->addChild(badge, 1, kCountTag);
    // The blink repeats until the badge is removed with the next refresh.
    badge->runAction(engine::forever(engine::blink(kBadgeBlink, 1)));
}

// Redraws the ring and the energy button. In spite of the part's name, the ring shows experience
// towards the next level; energy decides just whether the button that adds more can be pressed.
void MainLayer::energyChanged() {
    if (!mEnergyLineSprite) return;
    const auto& role = player().getPlayerRole();
    // Clamped before the cast: a negative limit would turn into a huge unsigned one and leave the
    // button enabled.
    const uint32_t maxEnergy = static_cast<uint32_t>(std::max(0, FormulaUtils::maxEnergy(role.vipLevel)));
    const uint16_t energy = player().getPlayerEnergy();
    // Before the role is known there is no level to measure against: the ring stays empty.
    const int32_t need =
        role.roleLevel == 0
            ? 0
            : tables::BaseRoleLevel::sharedBaseRoleLevel().getBaseRoleLevelById(role.roleLevel).levelExp;
    const float reach = home::experienceRingPercent(player().getPlayerResource().exp, need);

    // The ring is made on the first call and found by its tag afterwards, so repeated refreshes
    // reuse one node.
    auto* ring = dynamic_cast<engine::ProgressTimer*>(mEnergyLineSprite->childByTag(kRingTag));
    if (!ring) {
        auto made = engine::make<engine::ProgressTimer>(engine::Sprite::create(kRingFrame));
        made->setType(engine::ProgressTimer::Type::Radial);
        made->setAnchor({0, 0});
        ring = mEnergyLineSprite->addChild(made.get(), 0, kRingTag);
    }
    // The ring sweeps from its start to the share reached, in a fifth of a second.
    ring->setPercentage(kRingStart);
    // Shared, so that the progress survives however the callback is copied or stored.
    auto elapsed = std::make_shared<float>(0);
    // A refresh during a sweep starts over; without this, two sweeps could drive the ring at once.
    ring->timers().stop("sweep");
    // The timer belongs to the ring it moves, which is why the callback can hold a plain pointer
    // to it.
    ring->timers().everyFrame("sweep", [ring, reach, elapsed](float frame) {
        *elapsed = std::min(kRingSweep, *elapsed + frame);
        // For half a level the reach is 55.5; after 0.1 of the 0.2 seconds the ring stands at 24 +
        // 31.5 / 2 = 39.75. The elapsed time is capped, so a long frame cannot overshoot.
        ring->setPercentage(kRingStart + (reach - kRingStart) * *elapsed / kRingSweep);
        if (*elapsed >= kRingSweep) ring->timers().stop("sweep");
    });
    if (mEnergyMenuItemImage) mEnergyMenuItemImage->setEnabled(energy < maxEnergy);
    if (mVipLevelLabelTTF) mVipLevelLabelTTF->setString(fmt::format("V{}", role.vipLevel));
}

// Used when silver lands after a flight, letting the number roll; `resourceRefresh` writes the
// amount outright.
void MainLayer::setSilver(uint64_t silver) {
    if (!mSilverLabel) return;
    // The roller counts in 32 bits; a purse beyond that is shown whole instead of wrapping round.
    if (silver <= static_cast<uint64_t>(INT_MAX)) {
        mSilverLabel->setDynamicValue(static_cast<int>(silver));
    } else {
        mSilverLabel->setString(fmt::format("{}", silver));
    }
}

// Writes the purse, level and portrait from the model without any animation, as fits a screen
// being shown or filled. The experience ring is not touched; that takes `energyChanged`.
void MainLayer::resourceRefresh() {
    const auto& resource = player().getPlayerResource();
    if (mMoneyLabel) mMoneyLabel->setString(fmt::format("{}", resource.gold));
    if (mSilverLabel) mSilverLabel->setString(fmt::format("{}", resource.silver));
    if (mLevelBMFont) mLevelBMFont->setString(fmt::format("{}", player().getPlayerRole().roleLevel));
    const uint16_t npcId = player().getPlayerRole().npcId;
    // An id of 0 means that the role is not known yet, and the layout's own picture stays.
    if (mRoleMenuItemImage && npcId != 0) {
        const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId);
        mRoleMenuItemImage->setNormalSpriteFrame(BaseDataUtils::getNpcIconByGender(npc.gender));
        if (engine::Node* portrait = mRoleMenuItemImage->normalImage()) portrait->setAnchor({0, 0});
    }
}

void MainLayer::onBack112(const SCmd112&) {
    const auto& levels = player().getLevelUpRow();
    // Several levels may come in one reply; the last entry is the one shown. With an empty row the
    // label stays, but the level-up event is still sent.
    if (mLevelBMFont && !levels.empty()) mLevelBMFont->setString(fmt::format("{}", levels.back()));
    engine::post(playerevent::kLevelUp, 1);
}

void MainLayer::onBack120(const SCmd120&) {
    const auto& resource = player().getPlayerResource();
    if (mMoneyLabel) mMoneyLabel->setString(fmt::format("{}", resource.gold));
    if (mSilverLabel) mSilverLabel->setString(fmt::format("{}", resource.silver));
    // Needed as well because the resources carry the experience that the ring measures.
    energyChanged();
}

void MainLayer::onBack522(const SCmd522&) {
    engine::post("alert_msg", _("addfriendsuccess"));
}

// Shows the newest world line in the small strip and keeps the count of new messages. Other
// channels change neither.
void MainLayer::chatMessage(int channel) {
    if (channel != kWorldChannel) return;
    // With the chat window open nothing counts as unread; this must precede the next line, which
    // shows the count.
    if (childByTag(kChatWindowTag)) player().setNewMessageCount(0);
    if (mMsgCountSprite) mMsgCountSprite->setNum(player().getNewMessageCount());
    if (!mQuickMsgLabelTTF) return;
    mQuickMsgLabelTTF->removeAllChildren();
    const auto& lines = player().getPlayerWorldChatMessageQue();
    if (lines.empty()) return;
    // The leading colons pick the record type, since inside the class the plain name means this
    // method.
    const ::chatMessage& line = lines.front();
    const engine::Size area = mQuickMsgLabelTTF->contentSize();
    auto rich =
        RichLabel::createWithSize(area.width, kChatFontSize, engine::Color{255, 255, 255, 255}, kChatLineHeight);
    rich->setPosition({0, area.height});
    const auto piece = [](std::string_view text, std::string_view color) {
        // Channel and role names are escaped, so a name containing an angle bracket is shown as
        // written instead of being read as mark-up.
        return fmt::format("<font size=\"{}\" color=\"{}\">{}</font>", kChatPieceSize, color, escapeMarkup(text));
    };
    rich->appendChild(piece(fmt::format("[{}]", line.channelName), "white"));
    rich->appendChild(piece(fmt::format("{}:", line.roleName), "green"));
    // What another player wrote keeps its colours but not its links; a system line keeps its mark-up.
    rich->setPlayerWritten(line.playerId != 0);
    rich->appendChild(line.msg);
    mQuickMsgLabelTTF->addChild(rich);
}

// Answers both the general request for mails and the opening of one. Just when `mIsReadMail` is
// set does it show the first mail of the reply; otherwise it merely refreshes the icons and the
// badge.
void MainLayer::onBack610(const SCmd610& reply) {
    if (mIsReadMail && !reply.playerMsgRow.empty()) {
        // A copy, because filling in the template changes the mail while the reply is constant.
        playerMsg mail = reply.playerMsgRow.front();
        // A mail without a template carries its own texts.
        if (mail.msgTplId != 0) Player::buildMsgTplWithMsgId(mail);
        // These two types have a screen of their own that looks the mail up by id; the others show
        // their text in a box, and an empty text opens nothing.
        if (mail.msgType == 11 || mail.msgType == 9) {
            screens().open("mailContent", {.id = mail.playerMsgId});
        } else if (!mail.msgContent.empty()) {
            screens().open("mailBox", {.id = mail.playerMsgId, .text = mail.msgContent});
        }
    }
    checkMsg();
    // Cleared by any reply, even an empty one, so that a later general reply does not open a mail.
    mIsReadMail = false;
}

void MainLayer::onNewMapSceneOpen(int mapId) {
    const std::string key = fmt::format("MAP_OPEN_{}", mapId);
    if (engine::settings().getBool(key, false)) return;
    // Recorded before the popup is decided, so each map is handled once, including the one that
    // shows none.
    engine::settings().setBool(key, true);
    if (mapId != kMapWithoutPopup) screens().open("newMapOpen", {.id = mapId});
}

// Sends a picture with a trail of sparks along a curve, then hides it, calls `landed` and removes
// it. A delayed picture waits in sight at its start. If the picture cannot be made, nothing flies
// and `landed` is not called.
void MainLayer::fly(std::string_view picture, engine::Vec2 from, engine::Vec2 to, float delay,
                    std::function<void()> landed) {
    auto sprite = engine::Sprite::create(picture);
    if (!sprite) return;
    sprite->setPosition(from);
    auto sparks = engine::make<engine::ParticleEmitter>(engine::ParticleEmitter::Preset::Flower);
    sparks->setTotalParticles(kSparks);
    sparks->setTexture(engine::textureCache().addImage(kSparksTexture));
    sparks->setPosition({sprite->contentSize().width / 2, sprite->contentSize().height / 2});
    sprite->addChild(sparks);
    // One point serves as both controls, halfway across and already at the target's height: from
    // (200, 150) to (40, 300) it is (120, 300), so the path rises first and then levels out.
    const engine::Vec2 control{(from.x + to.x) / 2, to.y};
    std::vector<engine::Ref<engine::Action>> steps;
    if (delay > 0) steps.push_back(engine::delay(delay));
    steps.push_back(engine::eased(engine::bezierTo(kFlight, {control, control, to}), engine::easing::sineInOut));
    steps.push_back(engine::hide());
    // Runs before the sprite removes itself, while the sequence is still sure to be going.
    if (landed) steps.push_back(engine::call(std::move(landed)));
    steps.push_back(engine::removeSelf());
    sprite->runAction(engine::sequence(std::move(steps)));
    addChild(sprite);
}

// Lets each prize fly to its place, one after another in the order silver, gold, props. The
// counters change when their icon lands, not when the reply arrives. Prestige and yueli have no
// flight but still bring the sound.
void MainLayer::onBack600(const SCmd600& message) {
    const prizeInfo& prize = message.prizeRow;
    const engine::Size window = engine::winSize();
    const engine::Vec2 start{window.width * kFlyStartX, window.height * kFlyStartY};
    float delay = 0;
    // Turns the icon's position inside its holder into the holder's parent's coordinates by adding
    // the holder's lower left corner. A holder at (100, 400), 80 by 20 and anchored in its middle,
    // has its corner at (60, 390), so an icon at (10, 10) gives (70, 400). This reckons with an
    // unscaled holder. A missing icon gives the origin.
    const auto target = [](const engine::Sprite* icon) {
        if (!icon) return engine::Vec2{};
        const engine::Node* holder = icon->parent();
        const engine::Vec2 offset =
            holder ? holder->position() - engine::Vec2{holder->contentSize().width * holder->anchor().x,
                                                       holder->contentSize().height * holder->anchor().y}
                   : engine::Vec2{};
        return icon->position() + offset;
    };
    if (prize.resourceInfo.silver != 0) {
        fly("icon/silver_icon.png", start, target(mSilverIconSprite), delay, [this] { refreshSilver(); });
        delay += kFlyGap;
    }
    if (prize.resourceInfo.gold != 0) {
        fly("icon/money_icon.png", start, target(mGoldIconSprite), delay, [this] { refreshGold(); });
        delay += kFlyGap;
    }
    // Called before the first prop sets off towards the foot.
    if (!prize.propInfoRow.empty() && mBottomMenu) mBottomMenu->showOtherMenu();
    for (const propInfo& prop : prize.propInfoRow) {
        const auto& row = tables::BaseProp::sharedBaseProp().getBasePropById(prop.propId);
        // The delay runs on from silver and gold: after both, the first prop starts at 1 second.
        // Props change no counter, so nothing is called on landing.
        fly(BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(row.iconNo)), start, kPropsLanding, delay, {});
        delay += kFlyGap;
    }
    const auto& amounts = prize.resourceInfo;
    // One sound for the whole reply, however many kinds it brings; props alone are silent.
    if (amounts.gold || amounts.silver || amounts.yueli || amounts.prestige) {
        AudioManager::sharedAudioManager().pickUpSilverEffect();
    }
}

namespace {

// Grows to 1.2 and back within half a second. It ends at exactly 1, so it suits icons whose
// resting scale is 1.
void swell(engine::Sprite* icon) {
    if (!icon) return;
    icon->runAction(engine::sequence({engine::scaleTo(0.3f, 1.2f), engine::scaleTo(0.2f, 1.0f)}));
}

}  // namespace

void MainLayer::refreshSilver() {
    swell(mSilverIconSprite);
    setSilver(player().getPlayerResource().silver);
}

void MainLayer::refreshGold() {
    swell(mGoldIconSprite);
    // Gold is unsigned and the roller takes an int, so a larger amount stops at 2147483647 instead
    // of turning negative.
    if (mMoneyLabel)
        mMoneyLabel->setDynamicValue(static_cast<int>(std::min<uint32_t>(player().getPlayerResource().gold, INT_MAX)));
}

/*
 * Restores the last account and server from the settings, keeps them current through notices, and
 * sends the game login when the enter button is pressed. The server list is requested only after
 * onEnter has set the listeners; its reply picks a server by posting kSelectServer, which comes
 * back to this same layer. Platform and social logins both gather their fields in mPendingLogin
 * and end in onBackLogingUpdateOnce, which fills the members that login later sends. What follows
 * that request arrives as a notice too and leads to role creation, the home scene or a fresh
 * platform login.
 */
#include "views/entry/LoginLayer.h"

#include <algorithm>
#include <charconv>

#include "data/model/Player.h"
#include "engine/alert/Alert.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "engine/settings/Settings.h"
#include "engine/view/View.h"
#include "net/ClientSocket.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "platform/CredentialStore.h"
#include "platform/Device.h"
#include "platform/PlatformIntergration.h"
#include "platform/ShareSDKManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/ServerConfig.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "views/common/GraySprite.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/CreateRoleLayer.h"
#include "views/entry/DictionaryText.h"
#include "views/entry/PassportLayers.h"
#include "views/entry/ServerInfoNode.h"
#include "views/entry/ServerList.h"
#include "views/entry/ServerListTableViewDelegate.h"

namespace {

constexpr char kLayout[] = "LoginLayer.ccbi";
// The next three texts name both stored settings and fields of the login dictionary, so a changed
// spelling loses the saved value and also misses the field in a login notice.
constexpr char kAccountKey[] = "platform_accout";
constexpr char kNicknameKey[] = "platform_nickname";
// PassportLayers.cpp reads the stored share id and nickname through its own constants, which must
// hold the same texts as these.
constexpr char kShareIdKey[] = "platform_share_id";
constexpr char kSocialReloginKey[] = "needSocialRelogin";
constexpr char kUploadUserInfoKey[] = "needuploaduserinfo";
constexpr char kCurServerNameKey[] = "curServerName";
constexpr char kTheServerNameKey[] = "theServerName";
constexpr char kLastServerIdKey[] = "lastServerId";
constexpr char kVersionKey[] = "current-version-code";
constexpr int kBackLeftTag = 100;
constexpr int kBackRightTag = 101;
constexpr int kPasswordFormTag = 4001;
constexpr int kRegisterFormTag = 4002;
constexpr uint8_t kStopped = 4;
constexpr char kStoppedTitle[] = "抱歉 ";
// login lets this platform type send its request without a platform login; other types must be
// logged in first.
constexpr company_type kOwnBuild = 1;
constexpr uint32_t kAppRefererId = 1011000;
constexpr char kBackground[] = "scene/active_backend_bg.jpg";
/// The role creation's pictures, loaded here so that the step after login opens without a wait.
constexpr char kCreateRoleSheet[] = "ui_scene/createrole.plist";

// Accepts a text only when the whole of it is a decimal number that fits 16 bits: "10000" gives
// 10000, while "70000", "12a" and an empty text give the fallback.
uint16_t shareIdOf(std::string_view text, uint16_t fallback) {
    uint16_t value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

engine::Ref<LoginLayer> LoginLayer::createSelf(engine::Node* parent, bool add) {
    auto layer = loadScreen<LoginLayer>(kLayout, parent, add, kZOrder);
    if (layer) layer->setTag(kTag);
    return layer;
}

void LoginLayer::parts(LayoutParts& parts) {
    parts.member("mBgSprite", mBgSprite);
    parts.member("mServerButton", mServerButton);
    parts.member("mUserNameButton", mUserNameButton);
    parts.member("mClickToChangeAccoutTipLabelTTF", mClickToChangeAccoutTipLabelTTF);
    parts.member("mClickToChangeServerTipLabelTTF", mClickToChangeServerTipLabelTTF);
    parts.member("mUserNameLabelTTF", mUserNameLabelTTF);
    parts.member("mServerNameLabelTTF", mServerNameLabelTTF);
    parts.member("mVersionLabelTTF", mVersionLabelTTF);
    parts.member("mEnterGameMenuItem", mEnterGameMenuItem);
    // serverList is overloaded; the handler's type selects the form that takes the sender, not the
    // getter for the list.
    parts.handler("serverList", &LoginLayer::serverList);
    parts.handler("clickUserName", &LoginLayer::clickUserName);
    parts.handler("login", &LoginLayer::login);
}

LoginLayer::LoginLayer() {
    // Before the layout's nodes, which thus lie over the hills.
    engine::spriteFrameCache().addSpriteFramesWithFile(kCreateRoleSheet);
    addScrollingBackground(*this, 0);
}

void LoginLayer::onLayoutLoaded() {
    engine::Settings& settings = engine::settings();
    if (mEnterGameMenuItem) mEnterGameMenuItem->setDisabledImage(GraySprite::create("btn/enter.png"));

    mDeviceUuid = Device::getInstance()->getUUID();
    mAccount = settings.getString(kAccountKey);
    mSessionId = credentialStore().get(credential::kPlatformSession);
    // A missing setting reads as 10000, the value of kShareNeverChosen, so missing and unreadable
    // ids end up alike. The number is written back below, so the chooser later reads the same id
    // from the settings.
    mPlatformShareId = shareIdOf(settings.getString(kShareIdKey, "10000"), kShareNeverChosen);
    PassportChooseLayer::curPlatformType = mPlatformShareId;
    settings.setString(kShareIdKey, std::to_string(mPlatformShareId));
    if (!mAccount.empty()) {
        if (mUserNameLabelTTF) mUserNameLabelTTF->setString(settings.getString(kNicknameKey));
        mAccountType = 1;
    } else {
        if (mUserNameLabelTTF) mUserNameLabelTTF->setString(_("noBindUser"));
        mAccountType = 0;
    }
    const std::string serverName = settings.getString(kCurServerNameKey);
    if (mServerNameLabelTTF) mServerNameLabelTTF->setString(serverName.empty() ? _("noServerName") : serverName);
    if (mVersionLabelTTF) mVersionLabelTTF->setString(settings.getString(kVersionKey));

    const engine::Size window = engine::winSize();
    mServerPanel = engine::make<engine::Node>();
    mServerPanel->setContentSize(window);
    if (auto back = engine::Scale9Sprite::create("bg9/paoding_bg.png", {12, 12, 12, 12})) {
        back->setContentSize(listArea());
        back->setAnchor({0, 1});
        // Anchored at its top left corner, the back hangs 40 below the window's top: in a window
        // 480 high its upper edge lies at 440.
        back->setPosition({0, window.height - 40});
        mServerPanel->addChild(back);
    }
    auto list = ServerListTableViewDelegate::create();
    // The getter serverList() finds the list by this tag; without it onServerList would skip
    // filling the panel.
    list->setTag(kPanelListTag);
    mServerPanel->addChild(list);
    mServerPanel->setVisible(false);
    addChild(mServerPanel);
}

// Without a node of this tag in the layout the area is 300 by 300, so the panel and its list still
// get a size.
engine::Size LoginLayer::listArea() const {
    const engine::Node* area = childByTag(kListAreaTag);
    return area ? area->contentSize() : engine::Size{300, 300};
}

// Null until onLayoutLoaded has built the panel, so callers must check the result.
ServerListTableViewDelegate* LoginLayer::serverList() const {
    return mServerPanel ? dynamic_cast<ServerListTableViewDelegate*>(mServerPanel->childByTag(kPanelListTag)) : nullptr;
}

void LoginLayer::onEnter() {
    stage().observe(platform_notice::kFetchGameServerList, [this](const std::string& body) { onServerList(body); });
    stage().observe("-190", [this] { onBack190(); });
    stage().observe("needActive", [this] { active(); });
    stage().observe("needArms", [this] { arms(); });
    stage().observe(kSelectServer, [this](const gameServer* server) { onSelectServer(server); });
    stage().observe(platform_notice::kLoginPlatformSucceeded,
                    [this](const engine::Value::Dictionary& login) { onBackLoginSucessed(login); });
    stage().observe(platform_notice::kAuthorizeSuccess, [this](const int& platform) { onAuthorizeSuccess(platform); });
    stage().observe(platform_notice::kGetUserInfoSuccess,
                    [this](const std::string* name) { onGetUserInfoSuccess(name); });
    // The refusal carries the share id in its id field; it is narrowed to the 16 bits that the
    // layer uses for share ids.
    stage().observe(SCmd1::kAccountFailed,
                    [this](const SCmd1& refused) { onGameAccoutFaile(static_cast<uint16_t>(refused.id)); });
    stage().modal(kTouchPriority, {});
    timers().everyFrame("scrollBackground", [this](float) { scrollBackground(*this); });
}

void LoginLayer::onEnterFinished() {
    Screen::onEnterFinished();
    PlatformIntergration::getInstance()->requestServerList();
    engine::settings().setBool(kUploadUserInfoKey, true);
}

void LoginLayer::addScrollingBackground(engine::Node& layer, int zOrder) {
    for (int tag : {kBackLeftTag, kBackRightTag}) {
        auto back = engine::Sprite::create(kBackground);
        if (!back) continue;
        back->setAnchor({0, 0});
        // The 100 only puts the second copy to the right of the first; the first scroll step sets
        // it flush against the other's edge.
        back->setPosition({tag == kBackLeftTag ? 0.0f : 100.0f, 0});
        back->setTag(tag);
        layer.addChild(back, zOrder);
    }
}

// The right copy is placed from the left one each time, so no gap can build up between them. Once
// the right copy reaches x 0, the left one is out of view and moves behind it, and the two swap
// roles. With a width of 640, a left copy at -639.9 steps to -640.05, the right one lands at
// -0.05, and the left one jumps to 639.95.
void LoginLayer::scrollBackground(engine::Node& layer) {
    engine::Node* a = layer.childByTag(kBackLeftTag);
    engine::Node* b = layer.childByTag(kBackRightTag);
    if (!a || !b) return;
    engine::Node* left = a->position().x <= b->position().x ? a : b;
    engine::Node* right = left == a ? b : a;
    left->setPosition({left->position().x - kScrollStep, left->position().y});
    right->setPosition({left->position().x + left->contentSize().width, right->position().y});
    if (right->position().x <= 0) {
        left->setPosition({right->position().x + right->contentSize().width, left->position().y});
    }
}

void LoginLayer::onServerList(const std::string& body) {
    ServerList list = parseServerList(body, static_cast<uint32_t>(engine::settings().getInt(kLastServerIdKey)));
    // A serverId of 0 means that no server is remembered; the first of the list is then chosen
    // instead.
    if (list.remembered.serverId != 0) {
        engine::post(kSelectServer, list.remembered);
    } else if (!list.servers.empty()) {
        engine::post(kSelectServer, list.servers.front());
    } else {
        engine::post(kSelectServer);
    }
    // The panel is filled last because std::move gives the vector away, and the choice above still
    // reads its first entry.
    if (ServerListTableViewDelegate* panel = serverList()) {
        panel->setServers(std::move(list.servers), {list.remembered.serverId});
        panel->rebuild(listArea());
    }
}

// A null choice only enables the enter button; the label, the server config and the stored server
// keep their earlier values.
void LoginLayer::onSelectServer(const gameServer* chosen) {
    if (mEnterGameMenuItem) mEnterGameMenuItem->setEnabled(true);
    if (!chosen) return;
    // The copy keeps the name, id and tip valid to the end of the method, even if a call below
    // changes or frees the record behind the pointer.
    const gameServer server = *chosen;
    if (mServerNameLabelTTF) mServerNameLabelTTF->setString(server.serverName);
    ServerConfig& config = ServerConfig::sharedServerConfig();
    // Read before the config takes the new server, since the comparison below needs the old id.
    // Going from server 3 to 5 closes the connection; choosing 5 again keeps it.
    const uint16_t before = config.getServerId();
    config.setGameServerInfo(server);
    engine::Settings& settings = engine::settings();
    settings.setInt(kLastServerIdKey, static_cast<int>(server.serverId));
    settings.setString(kCurServerNameKey, server.serverName);
    settings.setString(kTheServerNameKey, formatText("[%s]%s", server.serverPrefix, server.serverName));
    if (server.serverId != before) net::ClientSocket::sharedClientSocket().closeAndClean();
    // A stopped server is still stored as the choice, but it cannot be entered: the panel opens
    // for another pick, and choosing a running server enables the button again.
    if (server.serverType == kStopped) {
        if (mEnterGameMenuItem) mEnterGameMenuItem->setEnabled(false);
        engine::alert(server.serverStopTip, kStoppedTitle);
        if (mServerPanel) mServerPanel->setVisible(true);
    } else if (mServerPanel) {
        mServerPanel->setVisible(false);
    }
}

void LoginLayer::serverList(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (mServerPanel) mServerPanel->setVisible(!mServerPanel->isVisible());
}

void LoginLayer::clickUserName(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    PlatformIntergration::getInstance()->login(0);
}

void LoginLayer::login(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    PlatformIntergration& platform = *PlatformIntergration::getInstance();
    // Without a platform login this press only opens that login and sends nothing; the player has
    // to press enter again afterwards.
    if (!platform.isPlayerLogined() && platform.getPlatformType() != kOwnBuild) {
        engine::logInfo("LoginLayer  enter game need login");
        platform.login(0);
        return;
    }
    // The type is worked out anew from the account, whatever setAccountType left. An empty account
    // goes on as type 0 only where the platform allows temporary accounts; otherwise the press
    // ends here without a request.
    if (!mAccount.empty()) {
        mAccountType = 1;
    } else {
        mAccountType = 0;
        if (!platform.getAllowTempAccout()) return;
    }
    CCmd100 request;
    request.playerAccount = mAccount;
    request.sessionId = mSessionId;
    request.playerAccountType = mAccountType;
    request.deviceUuid = mDeviceUuid;
    request.companyId = static_cast<uint16_t>(platform.getPlatformType());
    // The marker 10000 is for local use only and goes out as 0; other ids are sent unchanged.
    request.platformType = mPlatformShareId == kShareNeverChosen ? 0 : mPlatformShareId;
    request.appRefererId = kAppRefererId;
    request.appVersion = engine::settings().getString(kVersionKey);
    const engine::View* view = engine::currentView();
    // The frame size is preferred, and the window size stands in when there is no view. Fractions
    // are cut off, so 1136 by 640 is sent as "1136*640".
    const engine::Size frame = view ? view->frameSize() : engine::winSize();
    request.deviceResolution = formatText("%d*%d", static_cast<int>(frame.width), static_cast<int>(frame.height));
    // The session id is a secret and stays out of the trace.
    engine::logDebug("CCmd100 account {} type {} device {} company {} platform {} referer {} version {} screen {}",
                     request.playerAccount, request.playerAccountType, request.deviceUuid, request.companyId,
                     request.platformType, request.appRefererId, request.appVersion, request.deviceResolution);
    request.execute();
}

// Values are merged as text over what is already pending: a key in this login replaces the earlier
// one, and a key it lacks keeps its value.
void LoginLayer::onBackLoginSucessed(const engine::Value::Dictionary& login) {
    for (const auto& [key, value] : login) mPendingLogin[key] = engine::Value(value.asString());
    onBackLogingUpdateOnce(mPendingLogin);
}

void LoginLayer::onBackLogingUpdateOnce(const engine::Value::Dictionary& login) {
    engine::Settings& settings = engine::settings();
    settings.setBool(kSocialReloginKey, false);
    // A missing or unreadable id becomes 0 here, not 10000 as in onLayoutLoaded; the chooser
    // treats 0 as an e-mail account.
    mPlatformShareId = shareIdOf(dictionaryText(login, kShareIdKey), 0);
    // A platform without nicknames gives an empty one: the account is shown then too, not a blank.
    const std::string nickname = dictionaryText(login, kNicknameKey);
    const std::string shown = nickname.empty() ? dictionaryText(login, kAccountKey) : nickname;
    if (mUserNameLabelTTF) mUserNameLabelTTF->setString(shown);
    settings.setString(kNicknameKey, shown);
    PassportChooseLayer::curPlatformType = mPlatformShareId;
    settings.setString(kShareIdKey, std::to_string(mPlatformShareId));
    // The account and session go only into the members here, for the next login request; the
    // nickname and share id above are also written to the settings.
    setAccout(dictionaryText(login, kAccountKey));
    setAccountType(1);
    setSessionId(dictionaryText(login, std::string(credential::kPlatformSession)));
    setPosition({0, position().y});
    if (engine::Node* parent = this->parent()) {
        parent->removeChildByTag(kPasswordFormTag);
        parent->removeChildByTag(kRegisterFormTag);
    }
}

void LoginLayer::onAuthorizeSuccess(int platform) {
    // Must be set before the user info arrives, because onGetUserInfoSuccess looks up the
    // credential by this id.
    mPlatformShareId = static_cast<uint16_t>(platform);
    ShareSDKManager::sharedShareSDKManager()->getUserInfo(platform);
}

void LoginLayer::onGetUserInfoSuccess(const std::string* shownName) {
    auto credential = ShareSDKManager::sharedShareSDKManager()->credentialWithType(mPlatformShareId);
    if (!credential) return;
    const std::string uid = dictionaryText(*credential, "uid");
    const std::string token = dictionaryText(*credential, "token");
    std::string name = dictionaryText(*credential, "name");
    // The credential's own name comes first, then the name in the notice, and "nil" when neither
    // is there.
    if (name.empty()) name = shownName ? *shownName : "nil";
    // The token is a secret: it goes to the credential store and stays out of the log.
    engine::logInfo("social login: uid {} name {} platform {}", uid, name, mPlatformShareId);
    engine::Settings& settings = engine::settings();
    const std::string shareId = std::to_string(mPlatformShareId);
    settings.setString(kAccountKey, uid);
    credentialStore().set(credential::kPlatformSession, token);
    settings.setString(kNicknameKey, name);
    settings.setString(kShareIdKey, shareId);
    mPendingLogin[kAccountKey] = engine::Value(uid);
    mPendingLogin[std::string(credential::kPlatformSession)] = engine::Value(token);
    mPendingLogin[kNicknameKey] = engine::Value(name);
    mPendingLogin[kShareIdKey] = engine::Value(shareId);
    // The dictionary is read when the timer fires, not now, so fields merged in during the 0.05
    // seconds are taken along.
    timers().once("onBackLogingUpdateOnce", 0.05f, [this] { onBackLogingUpdateOnce(mPendingLogin); });
}

// Stores the share id from the refusal and raises the relogin flag, so that the chooser's
// changeAccout starts a new login for that platform. onBackLogingUpdateOnce lowers the flag again.
void LoginLayer::onGameAccoutFaile(uint16_t shareId) {
    engine::Settings& settings = engine::settings();
    PassportChooseLayer::curPlatformType = shareId;
    settings.setString(kShareIdKey, std::to_string(shareId));
    settings.setBool(kSocialReloginKey, true);
    PlatformIntergration::getInstance()->login(0);
}

void LoginLayer::openRoleCreation(bool withArms) {
    // On the next frame: the reply that asks for it is still being handed round.
    timers().once("roleCreation", 0, [this, withArms] {
        // Removal from the parent may drop the last other reference to this layer; this one keeps
        // it alive until the callback is done.
        engine::Ref<LoginLayer> keep = this;
        auto role = CreateRoleLayer::createSelf(parent(), true, !withArms);
        if (role) {
            role->setAccout(mAccount);
            role->setAccoutType(mAccountType);
            role->setDeviceUUID(mDeviceUuid);
            if (withArms) {
                // The role state carries the id with 100 added, so a state of 103 gives 3. It is
                // set before the arms layer is created.
                role->setNpcId(static_cast<int>(Player::sharedPlayer()->getPlayerRole().roleState) - 100);
                role->createArmsLayer();
            }
        }
        removeFromParent(true);
    });
}

void LoginLayer::active() {
    openRoleCreation(false);
}

void LoginLayer::arms() {
    openRoleCreation(true);
}

void LoginLayer::onBack190() {
    SceneManager::sharedSceneManager().runScene(scene_id::kHome, true);
}

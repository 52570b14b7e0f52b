/*
 * Connects the game to the account, payment and social plug-ins owned by `plugin::PluginManager`.
 * Each manager here is a singleton in a shared holder: it loads plug-ins by name, registers a
 * listener for their results and keeps plain pointers to them. Since the plug-in manager can end
 * first, the pointers go through `live` before use, and a call without a live plug-in does nothing
 * or returns an empty value. Results come back through the listener callbacks, which store login
 * data, post notices or show alerts.
 */
#include "platform/MyUserManager.h"

#include <source_location>

#include <fmt/format.h>

#include "engine/alert/Alert.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "engine/base/Shared.h"
#include "engine/files/Value.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "platform/CredentialStore.h"
#include "platform/PlatformIntergration.h"
#include "services/core/BuildSettings.h"
#include "services/queue/MTNotificationQueue.h"

namespace {

// The template gives each manager type a shared slot of its own. The slot outlives the manager in
// it, so after a purge `instance` can fill it again.
template <class Manager>
struct Holder {
    std::unique_ptr<Manager> manager;
};

template <class Manager>
Manager* instance() {
    auto& holder = engine::shared<Holder<Manager>>();
    if (!holder.manager) holder.manager = std::make_unique<Manager>();
    return holder.manager.get();
}

template <class Manager>
void purge() {
    // Looks only for a holder that exists, so purging a manager never used doesn't create one. The
    // reset runs the manager's destructor, which unloads its plug-ins.
    if (auto* holder = engine::sharedIfCreated<Holder<Manager>>()) holder->manager.reset();
}

/// `protocol` while the plug-in manager still holds it under `name`; a plug-in that went when the manager ended is
/// forgotten.
template <class Protocol>
Protocol* live(Protocol*& protocol, const std::string& name) {
    // `protocol` is a reference to the caller's own field, so a plug-in that went is cleared there
    // too, not just in the value returned. Being loaded under the name isn't enough: it must be
    // the same object, as another may have been loaded since.
    const auto* manager = plugin::PluginManager::ifCreated();
    if (protocol && (!manager || manager->loaded(name) != protocol)) protocol = nullptr;
    return protocol;
}

/// Forgets `protocol`, unloading it while the plug-in manager, which owns it, still exists.
template <class Protocol, class Listener>
void unload(Protocol*& protocol, const std::string& name, void (Protocol::*setListener)(Listener*)) {
    // The listener is taken off before the plug-in is unloaded, because this also runs from the
    // destructors of managers that are listeners themselves; the plug-in must not keep a pointer
    // to one that is going.
    if (auto* manager = plugin::PluginManager::ifCreated(); manager && live(protocol, name)) {
        (protocol->*setListener)(nullptr);
        manager->unloadPlugin(name);
    }
    protocol = nullptr;
}

/// A configuration must never be empty; the warning names the file that asked for the plug-in.
void warnIfEmpty(const plugin::StringMap& info, const std::string& title,
                 std::source_location where = std::source_location::current()) {
    // `where` is a default argument, so it is evaluated at the call and names the caller's file.
    // In "libs/platform/MyUserManager.cpp" the last slash is at 13 and the text from 14 on is
    // shown; with no slash, npos + 1 wraps to 0 and the whole name stays.
    if (!info.empty()) return;
    const std::string_view file = where.file_name();
    engine::alert(fmt::format("{}: the plug-in's configuration is empty", file.substr(file.find_last_of('/') + 1)),
                  title);
}

/// Loads `name` and keeps it when it is a `Protocol`.
template <class Protocol>
Protocol* loadAs(const std::string& name, const plugin::StringMap& info) {
    // The cast gives null both when nothing was loaded and when the plug-in is of another kind, so
    // callers have one case to check. The configuration is passed before they set a listener.
    auto* loaded = dynamic_cast<Protocol*>(plugin::PluginManager::getInstance()->loadPlugin(name));
    if (loaded) loaded->configDeveloperInfo(info);
    return loaded;
}

// These names are used for loading and again as the key in `live` and `unload`; the two uses must
// agree, or a loaded plug-in would be taken for gone.
const std::string kSocialNd91 = "SocialNd91";
const std::string kQh360 = "IAPOnlineQH360";
const std::string kNd91Payment = "IAPOnlineNd91";
const std::string kUcPayment = "IAPOnlineUC";

// A missing key reads as "", the same as a key with an empty value, and the map is not changed.
std::string entry(const plugin::StringMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

/// The social and payment plug-ins of the other platform, configured with the build's settings.
plugin::StringMap nd91Info() {
    const BuildSettings& build = buildSettings();
    return {{"Nd91AppId", build.nd91AppId}, {"Nd91AppKey", build.nd91AppKey}, {"Nd91Orientation", "portrait"}};
}

std::string productText(const plugin::StringMap& product) {
    return fmt::format("商品名称:{}\n商品价格:{}\n商品描述:{}", entry(product, "productName"),
                       entry(product, "productPrice"), entry(product, "productDesc"));
}

}  // namespace

// The account plug-in

MyUserManager* MyUserManager::getInstance() {
    return instance<MyUserManager>();
}

void MyUserManager::purgeManager() {
    // The manager goes first, while the plug-in manager still exists, so that its destructor can
    // take the listener off and unload. `end` then affects the plug-ins of the other managers too;
    // their pointers are cleared by `live` at the next use.
    purge<MyUserManager>();
    plugin::PluginManager::end();
}

MyUserManager::~MyUserManager() {
    unloadPlugin();
}

void MyUserManager::loadPlugin(const plugin::StringMap& info) {
    warnIfEmpty(info, "warning");
    // Kept because later calls to `live` and `unload` look the plug-in up by this name. When
    // loading fails `mUser` is null and the other methods do nothing.
    mPluginName = entry(info, "pluginName");
    mUser = loadAs<plugin::ProtocolUser>(mPluginName, info);
    if (mUser) mUser->setActionListener(this);
}

void MyUserManager::unloadPlugin() {
    unload(mUser, mPluginName, &plugin::ProtocolUser::setActionListener);
}

bool MyUserManager::isLogined() {
    // Without a live plug-in the answer is false, the same as for a player who isn't logged in.
    plugin::ProtocolUser* user = live(mUser, mPluginName);
    return user && user->isLogined();
}

void MyUserManager::login() {
    // The pointer is checked anew at each call rather than once after loading, since the plug-in
    // may go at any time between two calls.
    if (plugin::ProtocolUser* user = live(mUser, mPluginName)) user->login();
}

void MyUserManager::logout() {
    if (plugin::ProtocolUser* user = live(mUser, mPluginName)) user->logout();
}

void MyUserManager::switchAccount() {
    if (plugin::ProtocolUser* user = live(mUser, mPluginName)) user->switchAccount();
}

std::string MyUserManager::getSessionId() {
    plugin::ProtocolUser* user = live(mUser, mPluginName);
    // An empty string stands for no plug-in, so callers can't tell it from a plug-in that has no
    // session.
    return user ? user->getSessionID() : std::string();
}

std::string MyUserManager::getUID() {
    plugin::ProtocolUser* user = live(mUser, mPluginName);
    return user ? user->getUID() : std::string();
}

std::string MyUserManager::getNickname() {
    plugin::ProtocolUser* user = live(mUser, mPluginName);
    return user ? user->getNickname() : std::string();
}

void MyUserManager::gameExitPage() {
    if (plugin::ProtocolUser* user = live(mUser, mPluginName)) user->gameExitPage();
}

void MyUserManager::gamePausePage() {
    if (plugin::ProtocolUser* user = live(mUser, mPluginName)) user->gamePausePage();
}

void MyUserManager::uploadUserInfo(const plugin::StringMap& info) {
    if (plugin::ProtocolUser* user = live(mUser, mPluginName)) user->uploadUserInfo(info);
}

// Called by the plug-in with the outcome of an action. `user` is used for a successful login only;
// the other cases need just the code and the message.
void MyUserManager::onActionResult(plugin::ProtocolUser* user, int code, const std::string& message) {
    switch (code) {
        case plugin::kLoginSucceed: {
            const std::string account = user->getUID();
            const std::string session = user->getSessionID();
            const std::string nickname = user->getNickname();
            // The session is a secret: it goes to the credential store, never to the log.
            engine::logInfo("platform login succeeded: {} {}", account, nickname);
            // The values are stored before the notice is posted, so a receiver that reads the
            // settings or the credential store finds the new login there. The keys must keep their
            // spelling: values already saved under them would be lost otherwise.
            engine::settings().setString("platform_accout", account);
            credentialStore().set(credential::kPlatformSession, session);
            engine::settings().setString("platform_nickname", nickname);
            engine::post(
                platform_notice::kLoginPlatformSucceeded,
                engine::Value::Dictionary{
                    {"platform_accout", account}, {"platform_session", session}, {"platform_nickname", nickname}});
            break;
        }
        case plugin::kLoginFailed:
            engine::logInfo("platform login failed: {}", message);
            // The same notice as for a logout, so receivers can't tell the two apart; only the log
            // does.
            engine::post(platform_notice::kRelogin);
            break;
        case plugin::kLogout:
            engine::logInfo("platform logout: {}", message);
            engine::post(platform_notice::kRelogin);
            break;
        case plugin::kExit:
            engine::logInfo("platform exit: {}", message);
            // Leaving through the platform's own page ends the game as well.
            engine::director().end();
            break;
        // Codes without a case are logged and change nothing.
        default:
            engine::logInfo("platform action {}: {}", code, message);
            break;
    }
}

// The payment plug-in

MyPurchase* MyPurchase::getInstance() {
    return instance<MyPurchase>();
}

void MyPurchase::purgePurchase() {
    // In the same order as in `MyUserManager::purgeManager`: the payment plug-in is released
    // before the plug-in manager ends.
    purge<MyPurchase>();
    plugin::PluginManager::end();
}

MyPurchase::~MyPurchase() {
    unloadIAPPlugin();
}

void MyPurchase::loadIAPPlugin(const plugin::StringMap& info) {
    // Read before the check for an empty configuration, because the name is also the title of that
    // alert.
    mPluginName = entry(info, "pluginName");
    warnIfEmpty(info, mPluginName);
    mPayment = loadAs<plugin::ProtocolIAP>(mPluginName, info);
    // Leaves here so that no listener is set on a null pointer; `pay` then does nothing.
    if (!mPayment) return engine::logWarning("load Plugin {} faile", mPluginName);
    mPayment->setResultListener(this);
    engine::logInfo("Plugin {} is ok~~~~", mPluginName);
}

void MyPurchase::unloadIAPPlugin() {
    unload(mPayment, mPluginName, &plugin::ProtocolIAP::setResultListener);
}

void MyPurchase::pay(const plugin::StringMap& product) {
    if (plugin::ProtocolIAP* payment = live(mPayment, mPluginName)) payment->payForProduct(product);
}

void MyPurchase::onPayResult(int code, const std::string& message, const plugin::StringMap& product) {
    engine::logInfo("{}", productText(product));
    // Built from the product the plug-in hands back; without a "productOrder" entry the order id
    // is "".
    const engine::Value::Dictionary order{{"orderId", entry(product, "productOrder")}};
    // For this code the message travels as the content of the notice, through the queue and not
    // through `engine::post`.
    if (code == plugin::kPayWebPage)
        MTNotificationQueue::sharedNotificationQueue().postNotification(platform_notice::kOpenUrlByWebView, message);
    engine::post(platform_notice::kBuySucceeded, order);
}

// The social plug-in

MySocialManager* MySocialManager::getInstance() {
    return instance<MySocialManager>();
}

void MySocialManager::purgeManager() {
    // Unlike the account and payment managers, this one leaves the plug-in manager running, so
    // their plug-ins stay loaded.
    purge<MySocialManager>();
}

MySocialManager::~MySocialManager() {
    unloadPlugins();
}

void MySocialManager::loadPlugins() {
    const plugin::StringMap info = nd91Info();
    warnIfEmpty(info, "Nd91 Warning");
    // The configuration is passed inside `loadAs`; the listener comes last, once the plug-in is
    // set up.
    mSocial = loadAs<plugin::ProtocolSocial>(kSocialNd91, info);
    if (!mSocial) return engine::logWarning("load Plugin SocialNd91 faile");
    mSocial->setDebugMode(true);
    mSocial->setListener(this);
}

void MySocialManager::unloadPlugins() {
    unload(mSocial, kSocialNd91, &plugin::ProtocolSocial::setListener);
}

void MySocialManager::submitScore(MySocialMode mode, const std::string& board, long score) {
    // Modes other than `kNd91` are ignored. `live` clears `mSocial` itself when the plug-in is
    // gone, so the field can be used directly after the check.
    if (mode == kNd91 && live(mSocial, kSocialNd91)) mSocial->submitScore(board, score);
}

void MySocialManager::showLeaderboard(MySocialMode mode, const std::string& board) {
    if (mode == kNd91 && live(mSocial, kSocialNd91)) mSocial->showLeaderboard(board);
}

void MySocialManager::showAchievement(MySocialMode mode) {
    if (mode == kNd91 && live(mSocial, kSocialNd91)) mSocial->showAchievement();
}

void MySocialManager::unlockAchievement(MySocialMode mode, const plugin::StringMap& achievement) {
    if (mode == kNd91 && live(mSocial, kSocialNd91)) mSocial->unlockAchievement(achievement);
}

void MySocialManager::onSocialResult(int code, const std::string& message) {
    // The message is the text and the code goes in the title: code 3 gives "Social code 3".
    engine::alert(message, fmt::format("Social code {}", code));
}

// The payment plug-ins of the other platforms

void MyIAPOnlineResult::onPayResult(int code, const std::string& message, const plugin::StringMap& product) {
    // Here the plug-in's message is the title, and the product's name, price and description are
    // the text; missing entries show as blanks.
    engine::alert(productText(product), message);
    if (code == plugin::kPaySuccess)
        engine::logInfo("Pay success locally, should check the real result by game server!");
}

MyIAPOLManager* MyIAPOLManager::getInstance() {
    return instance<MyIAPOLManager>();
}

void MyIAPOLManager::purgeManager() {
    purge<MyIAPOLManager>();
}

MyIAPOLManager::~MyIAPOLManager() {
    // Runs before the members are destroyed, so `mListener` still exists while the plug-ins are
    // told to drop it.
    unloadPlugins();
}

void MyIAPOLManager::loadPlugins() {
    // One listener serves all the plug-ins loaded here. It is made once and kept when they are
    // loaded again, so a pointer they hold stays valid.
    if (!mListener) mListener = std::make_unique<MyIAPOnlineResult>();
    // Returns null for a plug-in that can't be loaded, and that null goes into the field. The
    // plug-ins are independent: when the first fails the second is still tried.
    auto load = [this](const std::string& name, const plugin::StringMap& info) {
        auto* payment = loadAs<plugin::ProtocolIAP>(name, info);
        if (!payment) {
            engine::logWarning("load Plugin {} faile", name);
            return payment;
        }
        payment->setDebugMode(true);
        payment->setResultListener(mListener.get());
        return payment;
    };
    mQh360 = load(kQh360, {{"QHAppName", "HelloPlugins"}, {"QHExchangeRate", "1"}});
    mNd91 = load(kNd91Payment, nd91Info());
}

void MyIAPOLManager::unloadPlugins() {
    // A null field is simply passed over by `unload`, so this can run after a partial load or a
    // second time.
    unload(mQh360, kQh360, &plugin::ProtocolIAP::setResultListener);
    unload(mNd91, kNd91Payment, &plugin::ProtocolIAP::setResultListener);
    unload(mUc, kUcPayment, &plugin::ProtocolIAP::setResultListener);
}

void MyIAPOLManager::payByMode(const plugin::StringMap& product, int mode) {
    // Mode 1 pays through `mQh360` and mode 2 through `mNd91`. Any other, such as 3, gives null,
    // and the payment is dropped without a message, just as when the chosen plug-in is gone.
    plugin::ProtocolIAP* payment = mode == 1 ? live(mQh360, kQh360) : mode == 2 ? live(mNd91, kNd91Payment) : nullptr;
    if (payment) payment->payForProduct(product);
}

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Notifications.h"
#include "engine/files/Value.h"
#include "engine/scene/Node.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

/// The platform types that builds are set up with. The game tests 1 (the maker's own build), 2 and 3 (web views of
/// their own), 4 and 9 (the built-in platform of `PlatformIntergrationUCAndroid`).
using company_type = int;

struct LoginServerInfo {
    std::string host;
    int port = 0;
};

struct UpgradeServerInfo {
    std::string host;
    std::string path;
    int port = 0;
};

/// The one object through which the game talks to the distribution platform it runs on: platform login and account
/// switch, payment, the exit and pause pages, and the two passport requests that every build shares (the version
/// check and the game-server list). A platform build supplies one subclass and `__createPlatformIntergration`.
/// A node so that a passport request can hold it until the answer is handled; it is never added to a scene. Main
/// thread only; every notification it posts is posted at once, not queued.
class PlatformIntergration : public engine::Node {
public:
    /// Created on first use through `__createPlatformIntergration`, and kept until the process ends.
    static PlatformIntergration* getInstance();

    PlatformIntergration();
    ~PlatformIntergration() override;

    virtual void initIntergrationEnv() {}
    virtual std::string getCrashServerURL() = 0;
    virtual LoginServerInfo getLoginServerInfo() = 0;
    virtual UpgradeServerInfo getUpgradeServerInfo() = 0;
    virtual bool enableDeposit() { return true; }
    virtual bool isSwitchAccountSupported() { return true; }
    virtual std::string getCommunityName() { return "  进入社区  "; }
    virtual void onNeedLoginForm() {}
    virtual void onNeedRegisterForm() {}
    virtual void onSwitchAccountNeeded() {}
    /// Code 2 posts "NotificationForceUpgradeNeeded" with the "url" entry, code 3 "NotificationServerPreOpenAlert"
    /// with the dictionary itself.
    virtual void onFetchedGameServerList(const engine::Value::Dictionary* result);
    virtual void onFetchGameServerListFailed(const engine::Value::Dictionary*) {}
    /// Codes 1 and 2 are a login to the game server: `onLoginedToServerSuccessed` with "haverole" and "firstlogin".
    virtual void onGameServerLoginResult(const engine::Value::Dictionary* result);
    virtual void onNeedChooseServerForm() {}
    virtual void onNeedCreateCharacterForm() {}
    virtual void onTryLoginToServer(int serverId) { mTriedServerId = serverId; }
    /// Remembers the tried server as "last_serverid"; without a role, asks for the role form.
    virtual void onLoginedToServerSuccessed(bool haveRole, bool firstLogin);
    virtual void onOAuthLoginSuccessedWithCredential(const std::string&, const std::string&, const std::string&) {}
    virtual void onOAuthLogout();
    virtual void onBuyPackageResult(bool succeeded);
    virtual void onCheckAppUpgradeResult(int result);
    virtual std::string getPlatformIdentifier() { return "appstore"; }
    virtual std::string getMobileOSType() = 0;
    virtual void initStore() {}
    virtual void checkUpdate() {}
    /// Keys "orderId", "id", "name", "price" (an integer), "ext". A platform ends every payment, whatever its outcome,
    /// with "BUY_SUCCESSED": it tells the recharge screens that the flow is over.
    virtual void buyPackage(const engine::Value::Dictionary&) {}
    virtual void enterCommunity() {}
    virtual void enterUserCenter() {}
    virtual int getPreviousLoginedServerId();
    virtual int getPreviousTryLoginServerId() { return mTriedServerId; }
    virtual bool isPlayerLogined() { return false; }
    /// The password comes from the protected credential store, the rest from the settings.
    virtual void getLoginedPlayerCredential(std::string& id, std::string& user, std::string& password);
    virtual bool getPaymentPackageDetailById(int, std::string&, std::string&, float&, float&) { return false; }
    virtual void setLocalNotification(const std::string&, int) {}
    virtual void clearNotifications() {}
    virtual void openURL(const std::string& address) = 0;
    /// Asks the passport service for the current version; an empty `version` asks as the package's version. The
    /// answer is "NotificationVersionCheckResult" or "NotificationVersionCheckFailure".
    virtual void versionCheck(std::string version);
    virtual void onVersionCheckRequestCompleted(engine::HttpClient& client, const engine::HttpResponse& response);
    /// Asks the passport service for the game servers; the answer is "NotificationFetchGameServerList".
    virtual void requestServerList();
    virtual void onServerListRequestCompleted(engine::HttpClient& client, const engine::HttpResponse& response);
    /// Starts the platform login, or switches account when a user is signed in.
    virtual void login(int) {}
    virtual void login(const std::string&, const std::string&) {}
    virtual void reg(const std::string&, const std::string&, const std::string&) {}
    /// Posts "GAME_EXIT_MAKESURE", which the game answers with its own confirmation.
    virtual void gameExitPage();
    virtual void gamePausePage() {}
    virtual void ext() {}
    virtual void uploadUserInfo(const std::map<std::string, std::string>&) {}
    /// The key of the feedback page's address among the configuration's constants.
    virtual std::string getFanKuiUrl() { return "FANKUI_URL_DV"; }
    virtual bool isRoot() { return false; }

    virtual bool getAllowTempAccout() const { return mAllowTempAccout; }
    virtual void setAllowTempAccout(bool allow) { mAllowTempAccout = allow; }
    virtual company_type getPlatformType() const { return mPlatformType; }
    virtual void setPlatformType(company_type type) { mPlatformType = type; }

private:
    /// Posts to a passport page; the request holds this object until `completed` has handled the answer.
    void askPassport(std::string_view query, const std::string& body, const std::string& tag,
                     void (PlatformIntergration::*completed)(engine::HttpClient&, const engine::HttpResponse&));

    bool mAllowTempAccout = true;
    company_type mPlatformType = 1;
    int mTriedServerId = 0;
    engine::Observers mObservers;
};

/// Made by the platform build: a new object, whose first count the caller takes over, behind
/// `PlatformIntergration::getInstance`.
PlatformIntergration* __createPlatformIntergration();

/// Passport values and the notifications of the platform layer.
namespace passport {
/// The package's version, which is also the data version that names the static-data database.
inline constexpr std::string_view kPackageVersion = "1.0.4";
/// A value for a query-style request body: letters, digits, ".", "-" and "_" stay, every other byte becomes "%XX".
std::string encodeValue(std::string_view value);
}  // namespace passport

namespace platform_notice {
inline constexpr std::string_view kVersionCheckResult = "NotificationVersionCheckResult";
inline constexpr std::string_view kVersionCheckFailure = "NotificationVersionCheckFailure";
inline constexpr std::string_view kFetchGameServerList = "NotificationFetchGameServerList";
inline constexpr std::string_view kForceUpgradeNeeded = "NotificationForceUpgradeNeeded";
inline constexpr std::string_view kServerPreOpenAlert = "NotificationServerPreOpenAlert";
inline constexpr std::string_view kSessionExpired = "NotificationPlatformSessionExpired";
inline constexpr std::string_view kBuyPackageResult = "NotificationPlatformBuyPackageResult";
inline constexpr std::string_view kCheckUpgradeResult = "NotificationPlatformCheckUpgradeResult";
inline constexpr std::string_view kGameExitMakeSure = "GAME_EXIT_MAKESURE";
inline constexpr std::string_view kFetchGameServerResult = "NotificationFetchGameServerResult";
inline constexpr std::string_view kFetchGameServerFailed = "NotificationFetchGameServerFailed";
inline constexpr std::string_view kGameServerLoginResult = "NotificationGameServerLoginResult";
inline constexpr std::string_view kLoginPlatformSucceeded = "LOGIN_PLATFORM_SUCCESSED";
inline constexpr std::string_view kRelogin = "RELOGIN";
inline constexpr std::string_view kBuySucceeded = "BUY_SUCCESSED";
inline constexpr std::string_view kOpenUrlByWebView = "OPENURLBYWEBVIEW";
inline constexpr std::string_view kAuthorizeSuccess = "AUTHORIZE_SUCCESS";
inline constexpr std::string_view kGetUserInfoSuccess = "GET_USER_INFO_SUCCESS";
}  // namespace platform_notice

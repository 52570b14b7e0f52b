#pragma once

#include <memory>
#include <string>

#include "platform/Plugins.h"

/// The account plug-in of the platform. Forwarders do nothing, or give false or "", while no plug-in is loaded.
class MyUserManager : public plugin::ProtocolUser::ActionListener {
public:
    static MyUserManager* getInstance();
    /// Drops the manager and ends the plug-in manager, which unloads every plug-in.
    static void purgeManager();

    MyUserManager() = default;
    MyUserManager(const MyUserManager&) = delete;
    MyUserManager& operator=(const MyUserManager&) = delete;
    ~MyUserManager() override;

    /// "pluginName" names the plug-in; the whole map configures it.
    void loadPlugin(const plugin::StringMap& info);
    void unloadPlugin();

    bool isLogined();
    void login();
    void logout();
    void switchAccount();
    std::string getSessionId();
    std::string getUID();
    std::string getNickname();
    void gameExitPage();
    void gamePausePage();
    void uploadUserInfo(const plugin::StringMap& info);

    /// 0: signed in, announced as "LOGIN_PLATFORM_SUCCESSED" with the account, session and nickname, which are also
    /// kept (the session in the credential store); 1 and 2: "RELOGIN"; 10: the game ends.
    void onActionResult(plugin::ProtocolUser* user, int code, const std::string& message) override;

private:
    std::string mPluginName;
    plugin::ProtocolUser* mUser = nullptr;
};

/// The payment plug-in of the platform.
class MyPurchase : public plugin::ProtocolIAP::PayResultListener {
public:
    static MyPurchase* getInstance();
    /// Drops the wrapper and ends the plug-in manager, which unloads every plug-in.
    static void purgePurchase();

    MyPurchase() = default;
    MyPurchase(const MyPurchase&) = delete;
    MyPurchase& operator=(const MyPurchase&) = delete;
    ~MyPurchase() override;

    void loadIAPPlugin(const plugin::StringMap& info);
    void unloadIAPPlugin();
    void pay(const plugin::StringMap& product);

    /// Every outcome ends with "BUY_SUCCESSED" and the order id, which tells the recharge screens that the flow is
    /// over; code 10 first queues its web page as "OPENURLBYWEBVIEW".
    void onPayResult(int code, const std::string& message, const plugin::StringMap& product) override;

private:
    std::string mPluginName;
    plugin::ProtocolIAP* mPayment = nullptr;
};

/// The social plug-in "SocialNd91"; only mode 1 reaches it. Nothing in the game calls it.
class MySocialManager : public plugin::ProtocolSocial::SocialListener {
public:
    enum MySocialMode { kNoSocial = 0, kNd91 = 1 };

    static MySocialManager* getInstance();
    static void purgeManager();

    MySocialManager() = default;
    MySocialManager(const MySocialManager&) = delete;
    MySocialManager& operator=(const MySocialManager&) = delete;
    ~MySocialManager() override;

    void loadPlugins();
    void unloadPlugins();
    void submitScore(MySocialMode mode, const std::string& board, long score);
    void showLeaderboard(MySocialMode mode, const std::string& board);
    void showAchievement(MySocialMode mode);
    void unlockAchievement(MySocialMode mode, const plugin::StringMap& achievement);

    void onSocialResult(int code, const std::string& message) override;

private:
    plugin::ProtocolSocial* mSocial = nullptr;
};

/// Shows what a payment of `MyIAPOLManager` ended with.
class MyIAPOnlineResult : public plugin::ProtocolIAP::PayResultListener {
public:
    void onPayResult(int code, const std::string& message, const plugin::StringMap& product) override;
};

/// The payment plug-ins "IAPOnlineQH360" (mode 1) and "IAPOnlineNd91" (mode 2). Nothing in the game calls it.
class MyIAPOLManager {
public:
    static MyIAPOLManager* getInstance();
    static void purgeManager();

    MyIAPOLManager() = default;
    MyIAPOLManager(const MyIAPOLManager&) = delete;
    MyIAPOLManager& operator=(const MyIAPOLManager&) = delete;
    ~MyIAPOLManager();

    void loadPlugins();
    void unloadPlugins();
    void payByMode(const plugin::StringMap& product, int mode);

private:
    plugin::ProtocolIAP* mQh360 = nullptr;
    plugin::ProtocolIAP* mNd91 = nullptr;
    plugin::ProtocolIAP* mUc = nullptr;
    std::unique_ptr<MyIAPOnlineResult> mListener;
};

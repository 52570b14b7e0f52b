#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

/// The plug-in framework through which the platform's SDKs reach the game: a plug-in is loaded by name and is one of
/// three protocols, configured with a map of texts and answering through a listener on the main thread. The builds
/// of this system carry desktop stand-ins that answer as the real ones do (`registerDesktopPlugins`).
namespace plugin {

using StringMap = std::map<std::string, std::string>;

class PluginProtocol {
public:
    virtual ~PluginProtocol() = default;
    virtual void configDeveloperInfo(const StringMap& info) = 0;
    virtual void setDebugMode(bool) {}
};

/// What a user plug-in reports to its listener.
enum ActionCode { kLoginSucceed = 0, kLoginFailed = 1, kLogout = 2, kExit = 10 };

class ProtocolUser : public PluginProtocol {
public:
    class ActionListener {
    public:
        virtual void onActionResult(ProtocolUser* user, int code, const std::string& message) = 0;
        virtual ~ActionListener() = default;
    };

    void setActionListener(ActionListener* listener) { mListener = listener; }
    ActionListener* actionListener() const { return mListener; }

    virtual bool isLogined() = 0;
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual void switchAccount() = 0;
    virtual std::string getSessionID() = 0;
    virtual std::string getUID() = 0;
    virtual std::string getNickname() = 0;
    virtual void gameExitPage() = 0;
    virtual void gamePausePage() = 0;
    virtual void uploadUserInfo(const StringMap& info) = 0;

private:
    ActionListener* mListener = nullptr;
};

/// What a payment plug-in reports. 10 carries a web page in the message, where the player goes on paying.
enum PayCode { kPaySuccess = 0, kPayFail = 1, kPayCancel = 2, kPayNetworkError = 3, kPayWebPage = 10 };

class ProtocolIAP : public PluginProtocol {
public:
    class PayResultListener {
    public:
        virtual ~PayResultListener() = default;
        virtual void onPayResult(int code, const std::string& message, const StringMap& product) = 0;
    };

    void setResultListener(PayResultListener* listener) { mListener = listener; }
    PayResultListener* resultListener() const { return mListener; }

    virtual void payForProduct(const StringMap& product) = 0;

private:
    PayResultListener* mListener = nullptr;
};

class ProtocolSocial : public PluginProtocol {
public:
    class SocialListener {
    public:
        virtual ~SocialListener() = default;
        virtual void onSocialResult(int code, const std::string& message) = 0;
    };

    void setListener(SocialListener* listener) { mListener = listener; }
    SocialListener* listener() const { return mListener; }

    virtual void submitScore(const std::string& board, long score) = 0;
    virtual void showLeaderboard(const std::string& board) = 0;
    virtual void showAchievement() = 0;
    virtual void unlockAchievement(const StringMap& achievement) = 0;

private:
    SocialListener* mListener = nullptr;
};

/// Loads plug-ins by name from those registered; each is loaded once and kept until it is unloaded.
class PluginManager {
public:
    using Factory = std::function<std::unique_ptr<PluginProtocol>()>;

    static PluginManager* getInstance();
    /// Null once the manager is gone, and with it every plug-in it loaded.
    static PluginManager* ifCreated();
    /// Unloads every plug-in.
    static void end();

    void registerPlugin(std::string name, Factory factory);
    /// Null when no plug-in of that name is known.
    PluginProtocol* loadPlugin(std::string_view name);
    /// The plug-in of that name while it is loaded, else null; loads nothing.
    PluginProtocol* loaded(std::string_view name) const;
    void unloadPlugin(std::string_view name);

private:
    std::map<std::string, Factory, std::less<>> mFactories;
    std::map<std::string, std::unique_ptr<PluginProtocol>, std::less<>> mLoaded;
};

/// Registers the desktop stand-ins "UserUC" and "IAPOnlineUC". The manager does it on first use.
void registerDesktopPlugins(PluginManager& manager);

/// The account that the desktop's user plug-in signs in with: the host's choice, kept among the settings.
std::string desktopAccount();
void setDesktopAccount(std::string_view account);

}  // namespace plugin

/*
 * Sets up a share kit with each social network's keys, then hands login, account and share calls
 * on to it. Calls made through the manager end in its ShareKit, here DesktopShareKit, which keeps
 * the configs and tokens by platform number and answers most calls later on the main thread.
 * initPlatformConfig() has to run before a login, since authorize() fails for a platform without a
 * config. The one-key login and the user query turn a success into a queued notice, while the
 * plain calls give the kit's answer straight to the caller's handler.
 */
#include "platform/ShareSDKManager.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Random.h"
#include "engine/base/Shared.h"
#include "platform/JavaBridge.h"
#include "platform/PlatformIntergration.h"
#include "platform/Plugins.h"
#include "services/core/BuildSettings.h"
#include "services/queue/MTNotificationQueue.h"

namespace {

constexpr std::string_view kShareUtils = "cn/sharesdk/ShareSDKUtils";

struct ManagerHolder {
    ShareSDKManager manager;
    // The bool that init() returns is dropped here; it is true on every path.
    void init() { manager.init(); }
};

/// Stands in for the kit's bridge: every network knows the host's account, and every answer comes later.
class DesktopShareKit final : public ShareKit {
public:
    void open(const std::string&, bool) override {}
    // A second config for the same platform replaces the first one whole. The values are kept but
    // not read: authorize() only asks whether an entry exists.
    void setPlatformConfig(int platform, const engine::Value::Dictionary& config) override {
        mConfigs[platform] = config;
    }
    bool hasAutorized(int platform) override { return mTokens.contains(platform); }

    // The config is looked up when the answer runs, not when the call is made. The token is stored
    // before the handler is called, so a handler can already read it through
    // getCredentialWithType().
    void authorize(int platform, AuthHandler handler) override {
        later([platform, handler = std::move(handler)](DesktopShareKit& self) {
            if (!self.mConfigs.contains(platform)) return handler(kFail, platform, "not configured");
            std::string token;
            // Picks one of the sixteen hex digits per round, which gives a token of 32 characters.
            for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[engine::randomInt(0, 15)];
            self.mTokens[platform] = token;
            handler(kSuccess, platform, {});
        });
    }

    // Only the token goes; the config stays, so the platform can be authorised again without
    // another setup.
    void cancelAuthorize(int platform) override { mTokens.erase(platform); }

    // Needs a token from authorize(); without one the handler gets kFail and an empty dictionary.
    // The host's account serves as both uid and nickname.
    void getUserInfo(int platform, UserInfoHandler handler) override {
        later([platform, handler = std::move(handler)](DesktopShareKit& self) {
            if (!self.hasAutorized(platform)) return handler(kFail, platform, {}, "not authorised");
            const std::string account = plugin::desktopAccount();
            handler(kSuccess, platform, {{"uid", account}, {"nickname", account}}, {});
        });
    }

    void showShareMenu(const std::vector<int>& platforms, const engine::Value::Dictionary&,
                       ShareHandler handler) override {
        // The answer names a single platform, the first on the list: {22, 23} is answered with 22,
        // and an empty list with 0.
        const int platform = platforms.empty() ? 0 : platforms.front();
        later([platform, handler = std::move(handler)](DesktopShareKit&) { handler(kSuccess, platform, {}); });
    }

    void showShareView(int platform, const engine::Value::Dictionary&, ShareHandler handler) override {
        later([platform, handler = std::move(handler)](DesktopShareKit&) { handler(kSuccess, platform, {}); });
    }

    // Unlike the calls with a handler, this one answers at once. Its keys match those that the
    // free credentialWithType() fills, so callers can read either result alike.
    std::shared_ptr<engine::Value::Dictionary> getCredentialWithType(int platform) override {
        const auto token = mTokens.find(platform);
        if (token == mTokens.end()) return nullptr;
        const std::string account = plugin::desktopAccount();
        return std::make_shared<engine::Value::Dictionary>(
            engine::Value::Dictionary{{"token", token->second}, {"uid", account}, {"name", account}});
    }

private:
    // The queued task holds only a weak pointer to mAlive. Once the kit is destroyed, lock() gives
    // null and the answer is dropped without calling its handler.
    void later(std::function<void(DesktopShareKit&)> answer) {
        engine::runOnMainThread([alive = std::weak_ptr(mAlive), answer = std::move(answer)] {
            if (const auto self = alive.lock()) answer(**self);
        });
    }

    std::map<int, engine::Value::Dictionary> mConfigs;
    std::map<int, std::string> mTokens;
    // Lives exactly as long as the kit and points back to it; later() watches it to learn whether
    // the kit is still there.
    std::shared_ptr<DesktopShareKit*> mAlive = std::make_shared<DesktopShareKit*>(this);
};

void queue(std::string_view name, engine::Payload payload = {}) {
    MTNotificationQueue::sharedNotificationQueue().postNotification(name, std::move(payload));
}

}  // namespace

std::unique_ptr<ShareKit> makeShareKit() {
    return std::make_unique<DesktopShareKit>();
}

// The manager is a member of the shared holder, so the caller gets a borrowed pointer and must not
// delete it.
ShareSDKManager* ShareSDKManager::sharedShareSDKManager() {
    return &engine::shared<ManagerHolder>().manager;
}

bool ShareSDKManager::init() {
    mUseAppTrusteeship = false;
    initPlatformConfig();
    return true;
}

void ShareSDKManager::initPlatformConfig() {
    const BuildSettings& build = buildSettings();
    mKit->open(build.shareAppKey, false);
    // Both WeChat targets, session and timeline, share one app id and so one dictionary.
    const engine::Value::Dictionary wechat{{"app_id", build.wechatAppId}};
    // The callback path starts with a slash, so a passportUrl that ends in one would give a double
    // slash in the redirect address.
    mKit->setPlatformConfig(share_platform::kSinaWeibo,
                            {{"app_key", build.weiboAppKey},
                             {"app_secret", build.weiboAppSecret},
                             {"redirect_uri", build.passportUrl + "/app/api/libweibo/callback.php"}});
    mKit->setPlatformConfig(share_platform::kTencentWeibo,
                            {{"app_key", build.tencentWeiboAppKey},
                             {"app_secret", build.tencentWeiboAppSecret},
                             {"redirect_uri", build.passportUrl + "/app/api/qqweibo/demo.php"}});
    mKit->setPlatformConfig(share_platform::kWeChatSession, wechat);
    mKit->setPlatformConfig(share_platform::kWeChatTimeline, wechat);
    mKit->setPlatformConfig(share_platform::kQQ, {{"app_id", build.qqAppId}});
    // QZone takes the same app id as QQ, and a key besides.
    mKit->setPlatformConfig(share_platform::kQZone, {{"app_id", build.qqAppId}, {"app_key", build.qqAppKey}});
}

// With platform 24 not yet authorised, the kit is asked and the notice carries 24 once it
// succeeds. A later call finds the authorisation and queues the same notice without asking again.
void ShareSDKManager::oneKeyLogin(int platform) {
    if (mKit->hasAutorized(platform)) return queue(platform_notice::kAuthorizeSuccess, platform);
    // The bare this relies on the manager owning the kit: DesktopShareKit drops its waiting
    // answers when it is destroyed, be it with the manager or through setKit().
    mKit->authorize(platform, [this](int state, int answered, const std::string& error) {
        authResultHandler(state, answered, error);
    });
}

// A failure (2) or a cancel (3) is only logged. No notice is queued for it, so a listener can't
// tell it from an answer still to come.
void ShareSDKManager::authResultHandler(int state, int platform, const std::string& error) {
    if (state != ShareKit::kSuccess)
        return engine::logInfo("authorisation of {} ended with {}: {}", platform, state, error);
    queue(platform_notice::kAuthorizeSuccess, platform);
}

void ShareSDKManager::getUserInfo(int platform) {
    mKit->getUserInfo(platform, [this](int state, int answered, const engine::Value::Dictionary& user,
                                       const std::string& error) { onBackGetUserInfo(state, answered, user, error); });
}

// The notice carries neither the platform nor the user's data; the dictionary from the kit is
// dropped here.
void ShareSDKManager::onBackGetUserInfo(int state, int platform, const engine::Value::Dictionary&,
                                        const std::string& error) {
    if (state != ShareKit::kSuccess) return engine::logInfo("user of {} not read, {}: {}", platform, state, error);
    queue(platform_notice::kGetUserInfoSuccess);
}

std::shared_ptr<engine::Value::Dictionary> ShareSDKManager::credentialWithType(int platform) {
    // The leading :: picks the free function. Without it the name would find this member, which
    // would call itself without end.
    return javabridge::hasJavaVM() ? ::credentialWithType(platform) : mKit->getCredentialWithType(platform);
}

// The answer goes straight to the handler on whatever thread the kit uses, and no notice is queued
// as oneKeyLogin() would do.
void ShareSDKManager::authorize(int platform, ShareKit::AuthHandler handler) {
    mKit->authorize(platform, std::move(handler));
}

void ShareSDKManager::cancelAuthorize(int platform) {
    mKit->cancelAuthorize(platform);
}

bool ShareSDKManager::hasAutorized(int platform) {
    return mKit->hasAutorized(platform);
}

void ShareSDKManager::showShareMenu(const std::vector<int>& platforms, const engine::Value::Dictionary& content,
                                    ShareKit::ShareHandler handler) {
    mKit->showShareMenu(platforms, content, std::move(handler));
}

void ShareSDKManager::showShareMenu(const std::vector<int>& platforms, const engine::Value::Dictionary& content,
                                    engine::Vec2, int, ShareKit::ShareHandler handler) {
    mKit->showShareMenu(platforms, content, std::move(handler));
}

void ShareSDKManager::showShareView(int platform, const engine::Value::Dictionary& content,
                                    ShareKit::ShareHandler handler) {
    mKit->showShareView(platform, content, std::move(handler));
}

std::shared_ptr<engine::Value::Dictionary> credentialWithType(int platform) {
    auto credential = std::make_shared<engine::Value::Dictionary>();
    // The first element is spelled as std::pair because the bare braces after it can't settle the
    // list's type by themselves.
    for (auto [method, key] :
         {std::pair{"tokenWithType", "token"}, {"uidWithType", "uid"}, {"nicknameWithType", "name"}}) {
        const auto value = javabridge::callStaticStringWithInt(kShareUtils, method, platform);
        // One missing method voids the whole credential: the entries gathered so far are dropped,
        // so a caller gets three keys or null.
        if (!value) {
            engine::logWarning("jni {} function not found", method);
            return nullptr;
        }
        credential->emplace(key, *value);
    }
    return credential;
}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/files/Value.h"

/// The social networks of the share kit, by the kit's numbers. 0 and 10000 are the login screen's own: the passport
/// e-mail account, and none chosen yet.
namespace share_platform {
inline constexpr int kSinaWeibo = 1;
inline constexpr int kTencentWeibo = 2;
inline constexpr int kQZone = 6;
inline constexpr int kWeChatSession = 22;
inline constexpr int kWeChatTimeline = 23;
inline constexpr int kQQ = 24;
}  // namespace share_platform

/// The share kit: authorisation, user information and sharing on the social networks. Its answers may come on any
/// thread; state 1 is success.
class ShareKit {
public:
    using AuthHandler = std::function<void(int state, int platform, const std::string& error)>;
    using UserInfoHandler =
        std::function<void(int state, int platform, const engine::Value::Dictionary& user, const std::string& error)>;
    using ShareHandler = AuthHandler;

    static constexpr int kSuccess = 1;
    static constexpr int kFail = 2;
    static constexpr int kCancel = 3;

    virtual ~ShareKit() = default;
    virtual void open(const std::string& appKey, bool useAppTrusteeship) = 0;
    virtual void setPlatformConfig(int platform, const engine::Value::Dictionary& config) = 0;
    virtual bool hasAutorized(int platform) = 0;
    virtual void authorize(int platform, AuthHandler handler) = 0;
    virtual void cancelAuthorize(int platform) = 0;
    virtual void getUserInfo(int platform, UserInfoHandler handler) = 0;
    virtual void showShareMenu(const std::vector<int>& platforms, const engine::Value::Dictionary& content,
                               ShareHandler handler) = 0;
    virtual void showShareView(int platform, const engine::Value::Dictionary& content, ShareHandler handler) = 0;
    /// "token", "uid" and "name" of the account that `platform` authorised, or null.
    virtual std::shared_ptr<engine::Value::Dictionary> getCredentialWithType(int platform) = 0;
};

/// The kit that this build carries: a stand-in that authorises the host's account on every network and answers later
/// on the main thread, as the kit's own bridge does.
std::unique_ptr<ShareKit> makeShareKit();

/// The game's one object over the share kit: it configures the kit for each network and runs the one-key login.
/// Every answer reaches the login screen through the cross-thread queue, on the main thread, after the call that
/// asked has returned.
class ShareSDKManager : public engine::Object {
public:
    static ShareSDKManager* sharedShareSDKManager();

    virtual bool init();
    virtual bool getUseAppTrusteeship() const { return mUseAppTrusteeship; }
    virtual void setUseAppTrusteeship(bool use) { mUseAppTrusteeship = use; }
    virtual uint16_t getShareId() const { return mShareId; }
    virtual void setShareId(uint16_t id) { mShareId = id; }

    /// Opens the kit and configures the networks in the order 1, 2, 22, 23, 24, 6.
    void initPlatformConfig();
    /// Queues "AUTHORIZE_SUCCESS" with the platform number when it is authorised already or once it is.
    void oneKeyLogin(int platform);
    void authResultHandler(int state, int platform, const std::string& error);
    /// Queues "GET_USER_INFO_SUCCESS" once the network has answered.
    void getUserInfo(int platform);
    void onBackGetUserInfo(int state, int platform, const engine::Value::Dictionary& user, const std::string& error);
    /// "token", "uid" and "name", or null when one of them cannot be read: from the Java side's share utility when the
    /// virtual machine was handed over, else from the kit.
    std::shared_ptr<engine::Value::Dictionary> credentialWithType(int platform);

    void authorize(int platform, ShareKit::AuthHandler handler);
    void cancelAuthorize(int platform);
    bool hasAutorized(int platform);
    void showShareMenu(const std::vector<int>& platforms, const engine::Value::Dictionary& content,
                       ShareKit::ShareHandler handler);
    /// The desktop and the phone show the menu where they like: the point and the arrow are hints the kit may ignore.
    void showShareMenu(const std::vector<int>& platforms, const engine::Value::Dictionary& content, engine::Vec2 point,
                       int arrowDirection, ShareKit::ShareHandler handler);
    void showShareView(int platform, const engine::Value::Dictionary& content, ShareKit::ShareHandler handler);

    /// For tests: the kit in use.
    ShareKit& kit() { return *mKit; }
    void setKit(std::unique_ptr<ShareKit> kit) { mKit = std::move(kit); }

private:
    bool mUseAppTrusteeship = false;
    uint16_t mShareId = 0;
    std::unique_ptr<ShareKit> mKit = makeShareKit();
};

/// The credentials of `platform` as the Java side's share utility gives them; null without the virtual machine or when
/// one of its three methods is missing.
std::shared_ptr<engine::Value::Dictionary> credentialWithType(int platform);

// The desktop's stand-ins for the platform's account and payment SDKs. Like the real ones they never answer inside
// the call that asks: the answer comes on the main thread at the start of a later frame.

#include <cctype>
#include <string>

#include <fmt/format.h>

#include "engine/base/MainThread.h"
#include "engine/base/Notifications.h"
#include "engine/base/Random.h"
#include "engine/network/Http.h"
#include "engine/settings/Settings.h"
#include "platform/PlatformIntergration.h"
#include "platform/Plugins.h"

namespace plugin {
namespace {

constexpr std::string_view kAccountKey = "desktop_account";
constexpr std::string_view kDefaultAccount = "newcomer";

/// Runs `answer` later on the main thread, unless the plug-in is unloaded by then.
template <class Self>
void answerLater(const std::shared_ptr<Self*>& alive, std::function<void(Self&)> answer) {
    engine::runOnMainThread([alive = std::weak_ptr(alive), answer = std::move(answer)] {
        if (const auto self = alive.lock()) answer(**self);
    });
}

/// Signs in at once with the host's account, as a platform whose player has ticked "remember me".
class DesktopUser final : public ProtocolUser {
public:
    void configDeveloperInfo(const StringMap&) override {}

    bool isLogined() override { return mLogined; }

    void login() override {
        answerLater<DesktopUser>(mAlive, [](DesktopUser& self) { self.signIn(); });
    }

    void logout() override {
        answerLater<DesktopUser>(mAlive, [](DesktopUser& self) {
            self.mLogined = false;
            self.mSession.clear();
            self.tell(kLogout, "logout");
        });
    }

    /// The desktop has one account to offer: switching signs in anew, with a new session.
    void switchAccount() override { login(); }

    std::string getSessionID() override { return mSession; }
    std::string getUID() override { return mLogined ? mAccount : std::string(); }
    std::string getNickname() override { return mLogined ? mAccount : std::string(); }

    /// The desktop has no exit page of its own: the game's confirmation stands in for it.
    void gameExitPage() override {
        answerLater<DesktopUser>(mAlive, [](DesktopUser&) { engine::post(platform_notice::kGameExitMakeSure); });
    }

    void gamePausePage() override {}
    void uploadUserInfo(const StringMap&) override {}

private:
    void signIn() {
        mAccount = desktopAccount();
        if (mAccount.empty()) return tell(kLoginFailed, "no account");
        mSession.clear();
        for (int i = 0; i < 32; ++i) mSession += "0123456789abcdef"[engine::randomInt(0, 15)];
        mLogined = true;
        tell(kLoginSucceed, "login success");
    }

    void tell(int code, const std::string& message) {
        if (ActionListener* listener = actionListener()) listener->onActionResult(this, code, message);
    }

    bool mLogined = false;
    std::string mAccount;
    std::string mSession;
    std::shared_ptr<DesktopUser*> mAlive = std::make_shared<DesktopUser*>(this);
};

/// Pays as a vendor's payment service does: the paid order is reported to the order's callback address, whose
/// server credits what was bought; the player hears the outcome afterwards. The setting "desktop_payment" plays a
/// player who cancels ("cancel") or a payment the service refuses ("refuse"): then nothing is reported.
class DesktopPayment final : public ProtocolIAP {
public:
    void configDeveloperInfo(const StringMap&) override {}

    void payForProduct(const StringMap& product) override {
        const std::string outcome = engine::settings().getString(kPaymentKey, kPay);
        if (outcome == kCancel) return answer(kPayCancel, "支付取消", product);
        if (outcome == kRefuse) return answer(kPayFail, "支付失败", product);
        const auto uri = product.find("notifyUri");
        if (uri == product.end() || uri->second.empty()) return answer(kPayFail, "支付失败", product);
        std::string form;
        for (const char* key : {"orderId", "productId", "productPrice", "productExt", "serverId"}) {
            const auto found = product.find(key);
            if (!form.empty()) form += '&';
            form += fmt::format("{}={}", key, encode(found == product.end() ? std::string() : found->second));
        }
        engine::HttpRequest report;
        report.url = uri->second;
        report.post = true;
        report.body = form;
        report.headers = {"Content-Type: application/x-www-form-urlencoded"};
        report.tag = "desktopPayment";
        engine::http().send(std::move(report),
                            [alive = std::weak_ptr(mAlive), product](const engine::HttpResponse& got) {
                                const auto self = alive.lock();
                                if (!self) return;
                                if (got.succeeded() && got.body == "success") {
                                    (*self)->answer(kPaySuccess, "支付成功", product);
                                } else {
                                    (*self)->answer(kPayFail, "支付失败", product);
                                }
                            });
    }

private:
    static constexpr std::string_view kPaymentKey = "desktop_payment";
    static constexpr std::string_view kPay = "pay";
    static constexpr std::string_view kCancel = "cancel";
    static constexpr std::string_view kRefuse = "refuse";

    void answer(int code, std::string message, const StringMap& product) {
        answerLater<DesktopPayment>(mAlive, [code, message = std::move(message), product](DesktopPayment& self) {
            if (PayResultListener* listener = self.resultListener()) listener->onPayResult(code, message, product);
        });
    }
    /// A form value as a URL carries it.
    static std::string encode(const std::string& text) {
        std::string out;
        for (const unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += fmt::format("%{:02X}", c);
            }
        }
        return out;
    }

    std::shared_ptr<DesktopPayment*> mAlive = std::make_shared<DesktopPayment*>(this);
};

}  // namespace

void registerDesktopPlugins(PluginManager& manager) {
    manager.registerPlugin("UserUC", [] { return std::make_unique<DesktopUser>(); });
    manager.registerPlugin("IAPOnlineUC", [] { return std::make_unique<DesktopPayment>(); });
}

std::string desktopAccount() {
    return engine::settings().getString(kAccountKey, kDefaultAccount);
}

void setDesktopAccount(std::string_view account) {
    engine::settings().setString(kAccountKey, account);
}

}  // namespace plugin

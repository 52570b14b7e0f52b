/*
 * Carries out what follows a login reply and supplies the message box that reports a refused one.
 * registerLoginResult hooks handleLoginResult to the decoded message; an accepted login stores the
 * key, authenticates a waiting socket and may send the next request, while a refused one shows a
 * box. Both paths end by announcing the result.
 */
#include "net/Login.h"

#include "engine/alert/Alert.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "net/ClientSocket.h"
#include "net/Dispatch.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "services/utils/TextUtils.h"

namespace net {
namespace {

struct MessageBoxHolder {
    std::mutex lock;
    MessageBox show;
};

}  // namespace

std::string cookieRequest(std::string_view cookie) {
    CCmd104 request;
    request.cookie = cookie;
    return request.pack();
}

void setMessageBox(MessageBox show) {
    auto& holder = engine::shared<MessageBoxHolder>();
    std::lock_guard hold(holder.lock);
    holder.show = std::move(show);
}

// Copies the handler under the lock and uses the copy after releasing it, so a box may replace the
// handler while it is showing.
void showMessageBox(std::string text, std::string title) {
    MessageBox show;
    {
        auto& holder = engine::shared<MessageBoxHolder>();
        std::lock_guard hold(holder.lock);
        show = holder.show;
    }
    // The engine's own box comes up on the main thread whichever thread asks.
    if (!show) return engine::alert(std::move(text), std::move(title));
    engine::runOnMainThread(
        [show = std::move(show), text = std::move(text), title = std::move(title)] { show(text, title); });
}

void handleLoginResult(int code, const std::string& key, const std::function<void(std::string_view)>& announce) {
    static const std::string kTitle = "提示";
    switch (code) {
        // Codes 1, 4 and 5 all count as logged in; they differ only in what follows.
        case 1:
        case 4:
        case 5: {
            auto& config = GameConfig::sharedGameConfig();
            config.setLogined(true);
            // Encoded once, so the stored key and the one sent in request 104 are the same text.
            const std::string cookie = UrlUtils::urlEncode(key);
            config.setCookieKey(cookie);
            auto& socket = ClientSocket::sharedClientSocket();
            // Applies when the socket is connected but not yet authenticated; one that is already
            // authenticated is not sent the key again.
            if (socket.getConnected() && !socket.getSocketLogined()) socket.authenticate(cookieRequest(cookie));
            if (code == 1) socket.sendMessagePack(CCmd101().pack(), CCmd101::kNumber);
            if (code == 4) announce("needActive");
            if (code == 5) announce("needArms");
            break;
        }
        case 2:
            showMessageBox("  用户名错误  ", kTitle);
            break;
        case 3:
            showMessageBox("  密码错误   ", kTitle);
            break;
        case 9:
            showMessageBox("  当前服务器关闭  ", kTitle);
            break;
        default:
            showMessageBox("  错误  ", kTitle);
            break;
    }
    // Reached for every code, refusals included. The registered step replaces the default
    // announcement, so without this line listeners for "-100" would hear nothing.
    announce("-100");
}

void registerLoginResult() {
    // Negated because steps are looked up by the frame's number, which is negative for server
    // messages: 100 is registered as -100.
    registerAfterDecode(-SCmd100::kNumber, [](const engine::Payload& message, const Announce& announce) {
        const auto* result = message.get<SCmd100>();
        handleLoginResult(result->code, result->msg, announce);
    });
}

}  // namespace net

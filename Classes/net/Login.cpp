#include "net/Login.h"

#include <cctype>

#include <msgpack.hpp>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "net/ClientSocket.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"

namespace net {
namespace {

struct MessageBoxHolder {
    std::mutex lock;
    MessageBox show;
};

constexpr int16_t kEnterGame = 101;

/// Keeps the characters that may stand in a query as they are and writes every other byte as %XX.
std::string urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string packNumberOnly(int16_t number) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_array(1);
    packer.pack(number);
    return {buffer.data(), buffer.size()};
}

}  // namespace

std::string cookieRequest(std::string_view cookie) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_array(2);
    packer.pack(kCookieRequest);
    packer.pack_v4raw(static_cast<uint32_t>(cookie.size()));
    packer.pack_v4raw_body(cookie.data(), static_cast<uint32_t>(cookie.size()));
    return {buffer.data(), buffer.size()};
}

void setMessageBox(MessageBox show) {
    auto& holder = engine::shared<MessageBoxHolder>();
    std::lock_guard hold(holder.lock);
    holder.show = std::move(show);
}

void showMessageBox(std::string text, std::string title) {
    engine::runOnMainThread([text = std::move(text), title = std::move(title)] {
        auto& holder = engine::shared<MessageBoxHolder>();
        MessageBox show;
        {
            std::lock_guard hold(holder.lock);
            show = holder.show;
        }
        if (show) return show(text, title);
        engine::logInfo("{}: {}", title, text);
    });
}

void handleLoginResult(int code, const std::string& key, const std::function<void(std::string_view)>& announce) {
    static const std::string kTitle = "提示";
    switch (code) {
        case 1:
        case 4:
        case 5: {
            auto& config = GameConfig::sharedGameConfig();
            config.setLogined(true);
            const std::string cookie = urlEncode(key);
            config.setCookieKey(cookie);
            auto& socket = ClientSocket::sharedClientSocket();
            if (socket.getConnected() && !socket.getSocketLogined()) socket.authenticate(cookieRequest(cookie));
            if (code == 1) socket.sendMessagePack(packNumberOnly(kEnterGame), kEnterGame);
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
    announce("-100");
}

}  // namespace net

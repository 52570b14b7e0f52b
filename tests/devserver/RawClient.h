// A client of the stand-in server that writes and reads frames itself, for what the game's one client can't do:
// several connections at once and frames the client never sends.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devserver/DevServer.h"
#include "net/protocol/Frame.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"
#include "services/utils/TextUtils.h"
#include "tests/net/Peer.h"

namespace test {

class RawClient {
public:
    explicit RawClient(const devserver::DevServer& server) : mServer(server) {
        mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(server.port());
        if (::connect(mFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect to the stand-in server");
        timeval wait{10, 0};  // a missing answer fails the test instead of hanging it
        ::setsockopt(mFd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient() { ::close(mFd); }

    /// Posts one packed request by the HTTP fallback with `cookie`; the reply's bytes, or the status when not 200.
    std::pair<int, std::string> post(std::string_view cookie, std::string_view request) const {
        httplib::Client http("127.0.0.1", mServer.httpPort());
        const auto reply = http.Post("/game", postBody(cookie, request), "application/octet-stream");
        if (!reply) return {-1, {}};
        return {reply->status, reply->body};
    }

    static std::string postBody(std::string_view cookie, std::string_view request) {
        wire::Writer out;
        out.array(2);
        out.raw(cookie);
        out.raw(request);
        return out.take();
    }

    /// Logs `account` in by HTTP, then authenticates the socket with the key, URL-encoded as the client stores it.
    void logIn(const std::string& account) {
        CCmd100 login;
        login.playerAccount = account;
        const auto [status, bytes] = post("", login.pack());
        protocol::FrameWalker frames(bytes);
        const auto result = wire::unpack<SCmd100>(frames.next().value().body);
        CCmd104 cookie;
        cookie.cookie = UrlUtils::urlEncode(result.msg);
        mKey = cookie.cookie;
        send(protocol::frame(104, cookie.pack()));
        if (frame().first != -900) throw std::runtime_error("the key was refused");
    }

    const std::string& key() const { return mKey; }

    /// The port of this end of the socket, by which the server knows the connection.
    uint16_t localPort() const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

    void send(std::string_view bytes) const {
        if (::send(mFd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("send failed");
    }

    /// Sends one request on the socket.
    template <class Request>
    void request(const Request& request) const {
        send(protocol::frame(Request::kNumber, request.pack()));
    }

    /// The frames that answer `request`, all of them: a request for the contact data follows it, and everything
    /// before that one's answer belongs to the first.
    template <class Request>
    std::vector<std::pair<int16_t, std::string>> answer(const Request& request) const {
        this->request(request);
        this->request(CCmd220{});
        std::vector<std::pair<int16_t, std::string>> frames;
        for (auto next = frame(); next.first != -220; next = frame()) {
            if (next.first == 0) throw std::runtime_error("the server said nothing more");
            frames.push_back(std::move(next));
        }
        return frames;
    }

    /// The numbers of the frames that answer `request`, in order.
    template <class Request>
    std::vector<int16_t> numbers(const Request& request) const {
        std::vector<int16_t> numbers;
        for (const auto& [number, body] : answer(request)) numbers.push_back(number);
        return numbers;
    }

    /// One whole frame; number 0 when the server closed or said nothing.
    std::pair<int16_t, std::string> frame() const { return receiveFrame(mFd); }

private:
    const devserver::DevServer& mServer;
    int mFd = -1;
    std::string mKey;
};

}  // namespace test

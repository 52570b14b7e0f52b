#include "net/ClientSocket.h"

#include <array>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/network/Http.h"
#include "net/Login.h"
#include "net/Notices.h"
#include "net/ThreadManager.h"
#include "net/protocol/Command.h"
#include "net/protocol/Registry.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "services/queue/MTNotificationQueue.h"

namespace net {
namespace {

void queue(std::string_view name) {
    MTNotificationQueue::sharedNotificationQueue().postNotification(name);
}

/// Requests that raise the loading overlay until a frame comes back.
bool raisesLoading(int16_t commandId) {
    return commandId >= 30 && commandId <= 899 && commandId != 516 && commandId != 630;
}

}  // namespace

ClientSocket& ClientSocket::sharedClientSocket() {
    return engine::shared<ClientSocket>();
}

bool ClientSocket::init() {
    // The decoders are all made before the first frame can arrive.
    wire::CommandMap::sharedCommandMap();
    registerLoginResult();
    registerNoticeMessages();
    // Every request of the game's HTTP client, the fallback's posts among them, connects within 4 s and gives up after
    // 10 s without data.
    engine::http().setTimeouts(kHttpConnectTimeout, kHttpReadTimeout);
    // Requests are packed by the protocol layer, which knows no socket.
    wire::setSendHook([](int16_t commandId, std::string_view body) {
        ClientSocket::sharedClientSocket().sendMessagePack(body, commandId);
    });
    return true;
}

ClientSocket::~ClientSocket() {
    stop();
}

void ClientSocket::stop() {
    ThreadManager* threads = engine::sharedIfCreated<ThreadManager>();
    if (!threads || !threads->socketThreadRunning()) return;
    {
        std::lock_guard hold(mSendLock);
        mStopping = true;
        mSocket.Shutdown();
    }
    {
        std::lock_guard hold(mPauseLock);
        mPauseWake.notify_all();
    }
    threads->joinSocketThread();
    mStopping = false;
}

bool ClientSocket::running() const {
    const ThreadManager* threads = engine::sharedIfCreated<ThreadManager>();
    return threads && threads->socketThreadRunning();
}

std::string ClientSocket::getIp() const {
    std::lock_guard hold(mEndpointLock);
    return mIp;
}

uint16_t ClientSocket::getPort() const {
    std::lock_guard hold(mEndpointLock);
    return mPort;
}

void ClientSocket::pause() {
    std::unique_lock hold(mPauseLock);
    mPauseWake.wait_for(hold, mRetryPause.load(), [this] { return mStopping.load(); });
}

void ClientSocket::startConnect(const std::string& /*host*/, int /*port*/) {
    // No socket at all at the first attempt: every request goes by HTTP from now on.
    if (connect(true)) recvMessagePack();
}

bool ClientSocket::connect(bool first) {
    while (!mStopping) {
        bool giveUp = false;
        if (connectOnce(first, giveUp)) return true;
        if (giveUp) return false;
        first = false;
    }
    return false;
}

bool ClientSocket::reConnect() {
    closeAndClean();
    return connect(false);
}

void ClientSocket::recvMessagePack() {
    do {
        const bool midFrame = receiveFrames() == Lost::InBody;
        // Requests sent during the pause would go into a dead socket: from now on they go by HTTP.
        dropConnection();
        if (!midFrame) pause();
    } while (reConnect());
}

bool ClientSocket::connectOnce(bool first, bool& giveUp) {
    // Counted before the server is read: a close that comes after this point, however early, sends the attempt to
    // the server set with it; one that came before has set the server read below.
    const unsigned closes = mCloses;
    const ServerConfig& server = ServerConfig::sharedServerConfig();
    const std::string host = server.getSocketServerHost();
    const uint16_t port = server.getSocketServerPort();
    {
        std::lock_guard hold(mEndpointLock);
        mIp = host;
        mPort = port;
    }

    ODSocket socket;
    if (!socket.Create()) {
        if (first) {
            giveUp = true;
            return false;
        }
        pause();
        closeAndClean();
        return false;
    }
    const auto keepWaiting = [&] { return !mStopping && mCloses == closes; };
    if (!socket.Connect(host, port, keepWaiting)) {
        socket.Close();
        if (mCloses != closes) return false;  // closed for another server: go there at once
        pause();
        closeAndClean();
        return false;
    }
    {
        std::lock_guard hold(mSendLock);
        // A close that came while connecting was meant for this connection too: start again with the new server.
        if (mStopping || mCloses != closes) return false;
        mSocket = std::move(socket);
        sockaddr_in local{};
        socklen_t length = sizeof local;
        const bool named = ::getsockname(mSocket.descriptor(), reinterpret_cast<sockaddr*>(&local), &length) == 0;
        mLocalPort = named ? ntohs(local.sin_port) : 0;
        mFramesWritten = 0;
        mFramesReceived = 0;
        mConnected = true;
    }
    queue(kSocketConnected);
    if (const std::string cookie = GameConfig::sharedGameConfig().getCookieKey(); !cookie.empty())
        authenticate(cookieRequest(cookie));
    return true;
}

void ClientSocket::dropConnection() {
    std::lock_guard hold(mSendLock);
    mSocketLogined = false;
    mConnected = false;
    mSocket.Close();
}

bool ClientSocket::closeAndClean() {
    {
        std::lock_guard hold(mSendLock);
        ++mCloses;
        if (mConnected) mSocket.Shutdown();
        mConnected = false;
        mSocketLogined = false;
    }
    queue(kSocketClosed);
    return true;
}

bool ClientSocket::readExactly(char* into, size_t length) {
    while (length > 0) {
        const long received = mSocket.Recv(into, length);
        if (received <= 0) return false;
        into += received;
        length -= static_cast<size_t>(received);
    }
    return true;
}

ClientSocket::Lost ClientSocket::receiveFrames() {
    constexpr size_t kChunk = 1024;
    std::array<char, kChunk> chunk{};
    while (!mStopping) {
        std::array<char, protocol::ProtoHead::kSize> header{};
        if (!readExactly(header.data(), header.size())) return Lost::InHeader;
        const auto head = protocol::ProtoHead::read(std::string_view(header.data(), header.size()));
        lowerLoading();

        std::string body;
        body.reserve(head.uBodyLen);
        for (size_t left = head.uBodyLen; left > 0;) {
            const size_t take = std::min(left, kChunk);
            if (!readExactly(chunk.data(), take)) return Lost::InBody;
            if (head.uCmd <= 0) body.append(chunk.data(), take);
            left -= take;
        }
        if (head.uCmd > 0) {
            ++mFramesReceived;
            continue;  // a client number coming back is not dispatched
        }
        try {
            notifyMsg(head, std::move(body));
        } catch (...) {
            // The dispatcher reports what it can; the next frame is still read.
        }
        ++mFramesReceived;
    }
    return Lost::InHeader;
}

void ClientSocket::raiseLoading(int16_t commandId) {
    if (!raisesLoading(commandId)) return;
    uint16_t idle = 0;
    if (ServerConfig::sharedServerConfig().requestNum().compare_exchange_strong(idle, 1)) queue(kAddLoading);
}

void ClientSocket::lowerLoading() {
    if (ServerConfig::sharedServerConfig().requestNum().exchange(0) <= 1) queue(kRemoveLoading);
}

int ClientSocket::writeFrameLocked(int16_t commandId, std::string_view body) {
    if (body.size() > protocol::ProtoHead::kMaxBody) {
        engine::complain("request {} is {} bytes, more than a frame holds", commandId, body.size());
        return -1;
    }
    std::string header;
    protocol::ProtoHead{commandId, static_cast<uint16_t>(body.size())}.write(header);
    if (mSocket.Send(header.data(), header.size()) < 0 || mSocket.Send(body.data(), body.size()) < 0) {
        // Part of a frame may be on the wire, and the server can't find the next one: end this connection.
        mSocket.Shutdown();
        mSocketLogined = false;
        return -1;
    }
    ++mFramesWritten;
    return 1;
}

int ClientSocket::sendMessagePack(std::string_view body, int16_t commandId) {
    raiseLoading(commandId);
    {
        std::lock_guard hold(mSendLock);
        if (mConnected && mSocketLogined) return writeFrameLocked(commandId, body);
    }
    sendHttpMessagePack(body, commandId);
    return 0;
}

bool ClientSocket::authenticate(std::string_view cookieRequest) {
    std::lock_guard hold(mSendLock);
    if (!mConnected || mSocketLogined) return false;
    // Only a request that goes out raises the overlay: one that is not sent would leave it up with nothing to answer.
    raiseLoading(kCookieRequest);
    mSocketLogined = true;
    return writeFrameLocked(kCookieRequest, cookieRequest) == 1;
}

}  // namespace net

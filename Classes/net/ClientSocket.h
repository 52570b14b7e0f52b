#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "net/ODSocket.h"
#include "net/protocol/Frame.h"

namespace net {

/// Names queued for the game manager, all without payload.
inline constexpr std::string_view kSocketConnected = "SOCKET_CONNECTED_EVENT";
inline constexpr std::string_view kSocketClosed = "SOCKET_CLOSED_EVENT";
inline constexpr std::string_view kAddLoading = "ADDLOADINGEVENT";
inline constexpr std::string_view kRemoveLoading = "REMOVELOADINGEVENT";

/// What the game's HTTP client allows each request, once the socket exists: seconds to connect, and seconds without
/// data.
inline constexpr float kHttpConnectTimeout = 4;
inline constexpr long kHttpReadTimeout = 10;

/// The one connection to the game server. The socket thread connects, authenticates with the stored cookie key,
/// reads frames and dispatches them; any thread sends. Until the socket is authenticated, requests go by HTTP.
///
/// Only the socket thread creates, connects and closes descriptors. Other threads only shut the connection down,
/// which wakes the socket thread; so a descriptor is never closed under a reader or a writer.
class ClientSocket {
public:
    static ClientSocket& sharedClientSocket();
    ~ClientSocket();
    /// Sets the protocol layer's send hook and what the messages that do more than announce do after decoding.
    /// Call before the socket thread starts. Always true.
    bool init();

    /// The socket thread's body, which `ThreadManager::socketThreadStart` runs: connects, then receives, reconnecting
    /// whenever the connection is lost, until `stop`. The host and port always come from the server configuration;
    /// the arguments are not read.
    void startConnect(const std::string& host, int port);
    /// Ends the socket thread and waits for it. The thread can be started again.
    void stop();
    void shutDown() { stop(); }

    /// The wait after a failed connect or read. Tests shorten it.
    void setRetryPause(std::chrono::milliseconds pause) { mRetryPause = pause; }

    /// What went through the present connection: the client end's port and the frames written and read on it.
    /// A test compares it with the server's own count to know that both sides have caught up.
    struct Traffic {
        uint16_t localPort = 0;
        uint64_t written = 0;
        uint64_t received = 0;
    };
    Traffic traffic() const { return {mLocalPort, mFramesWritten, mFramesReceived}; }

    /// Whether the socket thread runs: from its start to `stop`, connected or on its way to a connection. Main
    /// thread.
    bool running() const;
    bool getConnected() const { return mConnected; }
    bool getSocketLogined() const { return mSocketLogined; }
    std::string getIp() const;
    uint16_t getPort() const;

    /// Sends one packed request on the caller's thread: 1 when written to the socket, 0 when handed to the HTTP
    /// fallback, -1 when a socket write failed (the connection is then shut down and later requests go by HTTP).
    int sendMessagePack(std::string_view body, int16_t commandId);

    /// Marks the socket authenticated and writes `cookieRequest` (request 104) under one hold of the send lock, so
    /// that no other request can come before it. Does nothing unless connected and not yet authenticated.
    bool authenticate(std::string_view cookieRequest);

    /// Shuts the connection down from any thread; the socket thread then connects again to the server now set.
    bool closeAndClean();

    /// Dispatches one frame: to its decoder, or as an unknown number. On the thread that received it.
    void notifyMsg(protocol::ProtoHead head, std::string body);

    /// The HTTP fallback's reply, on the main thread: lowers the loading overlay, then reports a failure or
    /// dispatches the reply's frames in order.
    void onHttpRequestCompleted(const std::string& tag, long status, bool failed, const std::string& error,
                                std::string_view data);
    /// Walks an HTTP reply's frames and dispatches each (main thread).
    void onHttpReply(std::string_view data);

    /// The POST body: the array of the cookie key and the packed request, both raw.
    static std::string formatSendData(std::string_view cookie, std::string_view body);

    /// Hands the body of an unregistered message to the script, on the main thread.
    static void protocalEvent(int16_t number, const std::string& body);

private:
    /// Connects to the server now set, retrying after each pause; false when the thread stops, or when no socket can
    /// be made at the first attempt.
    bool connect(bool first);
    bool connectOnce(bool first, bool& giveUp);
    /// Closes what is left of the connection and connects again to the server now set.
    bool reConnect();
    /// Receives frames, and after every lost connection pauses (unless a frame was cut short) and reconnects.
    void recvMessagePack();
    enum class Lost { InHeader, InBody };
    /// Reads and dispatches frames until the connection fails, and says where.
    Lost receiveFrames();
    bool readExactly(char* into, size_t length);
    void dropConnection();
    void pause();
    int writeFrameLocked(int16_t commandId, std::string_view body);
    void raiseLoading(int16_t commandId);
    void lowerLoading();
    bool sendHttpMessagePack(std::string_view body, int16_t commandId);

    ODSocket mSocket;
    std::atomic<bool> mConnected = false;
    std::atomic<bool> mSocketLogined = false;
    std::atomic<unsigned> mCloses = 0;
    std::atomic<uint16_t> mLocalPort = 0;
    std::atomic<uint64_t> mFramesWritten = 0;
    std::atomic<uint64_t> mFramesReceived = 0;  // counts closes, so that one during a connect is noticed
    mutable std::mutex mEndpointLock;
    std::string mIp;
    uint16_t mPort = 0;

    std::mutex mSendLock;    // one frame at a time; taken after the decode lock, never before it
    std::mutex mDecodeLock;  // one decode at a time

    std::atomic<bool> mStopping = false;
    std::mutex mPauseLock;
    std::condition_variable mPauseWake;
    std::atomic<std::chrono::milliseconds> mRetryPause{std::chrono::seconds(5)};
};

}  // namespace net

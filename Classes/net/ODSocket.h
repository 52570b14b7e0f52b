#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>

namespace net {

/// One IPv4 stream socket. Writes never raise SIGPIPE, and a signal that interrupts a call is retried.
class ODSocket {
public:
    ODSocket() = default;
    explicit ODSocket(int descriptor) : mFd(descriptor) {}
    ODSocket(const ODSocket&) = delete;
    ODSocket& operator=(const ODSocket&) = delete;
    ODSocket(ODSocket&& other) noexcept : mFd(other.release()) {}
    ODSocket& operator=(ODSocket&& other) noexcept;
    ~ODSocket() { Close(); }

    /// Nothing to set up or tear down for the process: both return 0.
    static int Init() { return 0; }
    static int Clean() { return 0; }

    /// True when a descriptor was opened.
    bool Create(int family = AF_INET, int type = SOCK_STREAM, int protocol = 0);
    /// `host` must be a dotted IPv4 address: a host name is never looked up and fails like an unreachable server.
    /// `keepWaiting` is asked while the connection is under way; when it says no, the attempt is given up.
    bool Connect(const std::string& host, uint16_t port, const std::function<bool()>& keepWaiting = {});
    /// Writes everything: the length, or -1 when a write fails or writes nothing.
    long Send(const void* bytes, size_t length, int flags = 0);
    /// One receive: what `recv` returns.
    long Recv(void* buffer, size_t length, int flags = 0);
    /// Wakes a blocked receive and fails later writes; the descriptor stays open. Any thread.
    void Shutdown();
    void Close();

    int descriptor() const { return mFd; }
    int release() {
        const int fd = mFd;
        mFd = -1;
        return fd;
    }

private:
    int mFd = -1;
};

}  // namespace net

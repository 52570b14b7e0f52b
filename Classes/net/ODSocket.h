#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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

    bool Create();
    /// `host` must be a dotted IPv4 address: a host name is never looked up and fails like an unreachable server.
    /// `keepWaiting` is asked while the connection is under way; when it says no, the attempt is given up.
    bool Connect(const std::string& host, uint16_t port, const std::function<bool()>& keepWaiting);
    /// Writes everything: the length, or -1 when a write fails or writes nothing.
    long Send(const void* bytes, size_t length);
    /// One receive: what `recv` returns.
    long Recv(void* buffer, size_t length);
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

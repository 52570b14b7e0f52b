// A server end for the client's socket: listens on loopback and does what the test says, one step at a time.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/protocol/Frame.h"

namespace test {

/// Reads `length` bytes, or fewer when the other end closes.
inline std::string receiveBytes(int fd, size_t length) {
    std::string out(length, '\0');
    size_t got = 0;
    while (got < length) {
        const ssize_t n = ::recv(fd, out.data() + got, length - got, 0);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return out;
}

/// Reads one whole frame; the number 0 and an empty body when the other end closed.
inline std::pair<int16_t, std::string> receiveFrame(int fd) {
    const std::string header = receiveBytes(fd, protocol::ProtoHead::kSize);
    if (header.size() < protocol::ProtoHead::kSize) return {};
    const auto head = protocol::ProtoHead::read(header);
    return {head.uCmd, receiveBytes(fd, head.uBodyLen)};
}

class Peer {
public:
    Peer() {
        mListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(mListener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(mListener, 8) != 0 ||
            ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        mPort = ntohs(address.sin_port);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    ~Peer() {
        drop();
        ::close(mListener);
    }

    uint16_t port() const { return mPort; }

    /// Waits for the client to connect; a connection before it is dropped.
    void accept() {
        drop();
        mConnection = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (mConnection < 0) throw std::runtime_error("accept failed");
    }

    void send(std::string_view bytes) const {
        if (::send(mConnection, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
            throw std::runtime_error("peer send failed");
        }
    }

    /// Reads one whole frame; the number 0 and an empty body when the client closed.
    std::pair<int16_t, std::string> frame() const { return receiveFrame(mConnection); }

    /// Ends the connection at once (a reset), so that the client sees it on its next read or write.
    void drop() {
        if (mConnection < 0) return;
        linger off{1, 0};
        ::setsockopt(mConnection, SOL_SOCKET, SO_LINGER, &off, sizeof off);
        ::close(mConnection);
        mConnection = -1;
    }

private:
    int mListener = -1;
    int mConnection = -1;
    uint16_t mPort = 0;
};

}  // namespace test

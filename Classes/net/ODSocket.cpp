/*
 * Wraps a single socket descriptor that the object owns, with -1 meaning none. Create must come
 * before Connect, and Send and Recv work on the descriptor those two prepared. Shutdown only ends
 * the traffic, while Close gives the descriptor back.
 */
#include "net/ODSocket.h"

#include <cerrno>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

ODSocket& ODSocket::operator=(ODSocket&& other) noexcept {
    if (this != &other) {
        Close();
        // release leaves the other object at -1, so only one of the two ever closes the
        // descriptor.
        mFd = other.release();
    }
    return *this;
}

bool ODSocket::Create(int family, int type, int protocol) {
    Close();
    mFd = ::socket(family, type | SOCK_CLOEXEC, protocol);
    return mFd != -1;
}

bool ODSocket::Connect(const std::string& host, uint16_t port, const std::function<bool()>& keepWaiting) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (mFd == -1 || ::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return false;

    // Connect without blocking, so that a close or a stop can give the attempt up.
    const int flags = ::fcntl(mFd, F_GETFL);
    ::fcntl(mFd, F_SETFL, flags | O_NONBLOCK);
    int result = ::connect(mFd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (result != 0 && errno == EINPROGRESS) {
        pollfd waiting{mFd, POLLOUT, 0};
        constexpr int kSliceMs = 50;
        // Polls in 50 ms slices, so keepWaiting is asked about twenty times a second; an
        // interrupted poll asks it too.
        while ((result = ::poll(&waiting, 1, kSliceMs)) == 0 || (result < 0 && errno == EINTR)) {
            if (keepWaiting && !keepWaiting()) return false;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // A refused connection also ends the poll, so being writable proves nothing; SO_ERROR
        // tells whether the attempt succeeded.
        result = result > 0 && ::getsockopt(mFd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 0 : -1;
    }
    ::fcntl(mFd, F_SETFL, flags);
    return result == 0;
}

long ODSocket::Send(const void* bytes, size_t length, int flags) {
    const auto* next = static_cast<const char*>(bytes);
    size_t left = length;
    while (left > 0) {
        const ssize_t written = ::send(mFd, next, left, flags | MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return -1;
        // A send may take only part: if 4 of 10 bytes go out, the next round starts at the fifth
        // with 6 left.
        next += written;
        left -= static_cast<size_t>(written);
    }
    return static_cast<long>(length);
}

long ODSocket::Recv(void* buffer, size_t length, int flags) {
    ssize_t received;
    do {
        received = ::recv(mFd, buffer, length, flags);
    } while (received < 0 && errno == EINTR);
    return received;
}

void ODSocket::Shutdown() {
    if (mFd != -1) ::shutdown(mFd, SHUT_RDWR);
}

void ODSocket::Close() {
    // The field becomes -1 before the close runs, so a repeated Close, or the destructor after it,
    // does nothing.
    if (mFd != -1) ::close(std::exchange(mFd, -1));
}

}  // namespace net

/*
 * Guards the chosen server and the login state with a single mutex. The three server fields change
 * together in one locked step, while the cookie key and the login flag have a setter each, so
 * another thread can see one of them changed before the other. Strings come back by value, so a
 * later set never alters what a caller already holds.
 */
#include "net/Connection.h"

#include "engine/base/Shared.h"

namespace net {

Connection& Connection::shared() {
    return engine::shared<Connection>();
}

std::string Connection::socketHost() const {
    std::lock_guard hold(mLock);
    return mSocketHost;
}

uint16_t Connection::socketPort() const {
    std::lock_guard hold(mLock);
    return mSocketPort;
}

std::string Connection::webUrl() const {
    std::lock_guard hold(mLock);
    return mWebUrl;
}

void Connection::setServer(std::string socketHost, uint16_t socketPort, std::string webUrl) {
    std::lock_guard hold(mLock);
    mSocketHost = std::move(socketHost);
    mSocketPort = socketPort;
    mWebUrl = std::move(webUrl);
}

std::string Connection::cookieKey() const {
    std::lock_guard hold(mLock);
    return mCookieKey;
}

void Connection::setCookieKey(std::string key) {
    std::lock_guard hold(mLock);
    mCookieKey = std::move(key);
}

bool Connection::logined() const {
    std::lock_guard hold(mLock);
    return mLogined;
}

void Connection::setLogined(bool logined) {
    std::lock_guard hold(mLock);
    mLogined = logined;
}

}  // namespace net

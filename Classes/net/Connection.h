#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace net {

/// What the connection needs to know of the chosen server and the login, shared between the main thread (server
/// choice, login result, relogin) and the socket thread (connect, authentication). Every read and write takes one
/// lock for the copy in or out; readers work on copies.
class Connection {
public:
    static Connection& shared();

    std::string socketHost() const;
    uint16_t socketPort() const;
    /// Where requests go by HTTP while the socket is not authenticated, used exactly as stored.
    std::string webUrl() const;
    void setServer(std::string socketHost, uint16_t socketPort, std::string webUrl);

    /// The login's cookie key, kept URL-encoded; empty before the first login and after a relogin. Never logged.
    std::string cookieKey() const;
    void setCookieKey(std::string key);

    bool logined() const;
    void setLogined(bool logined);

private:
    mutable std::mutex mLock;
    std::string mSocketHost;
    uint16_t mSocketPort = 0;
    std::string mWebUrl;
    std::string mCookieKey;
    bool mLogined = false;
};

}  // namespace net

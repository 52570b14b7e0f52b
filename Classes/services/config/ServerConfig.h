#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

/// Guards the connection fields that the main thread and the socket thread share: every `ServerConfig` field but
/// the request count, and `GameConfig`'s cookie key and logged-in flag. Held only to copy a value in or out.
std::mutex& configurationLock();

/// The game server in use, chosen from the server list. Its defaults are those of the build's settings until a server
/// is chosen. Read and written from any thread; texts come and go as copies.
class ServerConfig {
public:
    static ServerConfig& sharedServerConfig();

    ServerConfig();
    virtual ~ServerConfig() = default;

    uint16_t getServerId() const;
    void setServerId(uint16_t id);
    std::string getServerName() const;
    void setServerName(std::string name);
    std::string getSocketServerHost() const;
    void setSocketServerHost(std::string host);
    uint16_t getSocketServerPort() const;
    void setSocketServerPort(uint16_t port);
    std::string getWebServerUrl() const;
    void setWebServerUrl(std::string url);
    std::string getDataKey() const;
    void setDataKey(std::string key);
    std::string getCookieKey() const;
    void setCookieKey(std::string key);

    /// The socket layer's count of requests waiting for their reply; changed only through the atomic itself.
    std::atomic<uint16_t>& requestNum() { return mRequestNum; }
    uint16_t getRequestNum() const { return mRequestNum.load(); }
    void setRequestNum(uint16_t count) { mRequestNum = count; }

    /// Takes id, name, web address, socket host and port of a server-list entry (a `gameServer`). The id and the port
    /// keep their low 16 bits, as the server list's wider numbers are meant to fit.
    template <class Server>
    void setGameServerInfo(Server server) {
        setGameServer(static_cast<uint16_t>(server.serverId), std::move(server.serverName), std::move(server.serverUrl),
                      std::move(server.socketIp), static_cast<uint16_t>(server.socketPort));
    }
    void setGameServer(uint16_t id, std::string name, std::string webUrl, std::string host, uint16_t port);

    void resetProperty() {}

private:
    uint16_t mServerId = 0;
    std::string mServerName = "no get Server";
    std::string mSocketServerHost;
    uint16_t mSocketServerPort = 9999;
    std::string mWebServerUrl;
    std::string mDataKey = "d=";
    std::string mCookieKey = "k=";
    std::atomic<uint16_t> mRequestNum = 0;
};

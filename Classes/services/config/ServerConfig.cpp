#include "services/config/ServerConfig.h"

#include "engine/base/Shared.h"
#include "services/core/BuildSettings.h"

std::mutex& configurationLock() {
    static std::mutex lock;
    return lock;
}

ServerConfig& ServerConfig::sharedServerConfig() {
    return engine::shared<ServerConfig>();
}

ServerConfig::ServerConfig()
    : mSocketServerHost(buildSettings().gameHost),
      mSocketServerPort(static_cast<uint16_t>(buildSettings().gamePort)),
      mWebServerUrl(buildSettings().gameWebUrl) {}

namespace {

template <class T>
T copyOut(const T& field) {
    std::lock_guard hold(configurationLock());
    return field;
}

template <class T>
void copyIn(T& field, T value) {
    std::lock_guard hold(configurationLock());
    field = std::move(value);
}

}  // namespace

uint16_t ServerConfig::getServerId() const {
    return copyOut(mServerId);
}
void ServerConfig::setServerId(uint16_t id) {
    copyIn(mServerId, id);
}
std::string ServerConfig::getServerName() const {
    return copyOut(mServerName);
}
void ServerConfig::setServerName(std::string name) {
    copyIn(mServerName, std::move(name));
}
std::string ServerConfig::getSocketServerHost() const {
    return copyOut(mSocketServerHost);
}
void ServerConfig::setSocketServerHost(std::string host) {
    copyIn(mSocketServerHost, std::move(host));
}
uint16_t ServerConfig::getSocketServerPort() const {
    return copyOut(mSocketServerPort);
}
void ServerConfig::setSocketServerPort(uint16_t port) {
    copyIn(mSocketServerPort, port);
}
std::string ServerConfig::getWebServerUrl() const {
    return copyOut(mWebServerUrl);
}
void ServerConfig::setWebServerUrl(std::string url) {
    copyIn(mWebServerUrl, std::move(url));
}
std::string ServerConfig::getDataKey() const {
    return copyOut(mDataKey);
}
void ServerConfig::setDataKey(std::string key) {
    copyIn(mDataKey, std::move(key));
}
std::string ServerConfig::getCookieKey() const {
    return copyOut(mCookieKey);
}
void ServerConfig::setCookieKey(std::string key) {
    copyIn(mCookieKey, std::move(key));
}

void ServerConfig::setGameServer(uint16_t id, std::string name, std::string webUrl, std::string host, uint16_t port) {
    std::lock_guard hold(configurationLock());
    mServerId = id;
    mServerName = std::move(name);
    mWebServerUrl = std::move(webUrl);
    mSocketServerHost = std::move(host);
    mSocketServerPort = port;
}

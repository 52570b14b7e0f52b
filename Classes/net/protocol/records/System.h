// Records of the system and account messages.
#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/Wire.h"

/// One entry of the game-server list; also filled from the passport service's JSON list.
struct gameServer {
    uint32_t serverId{};
    std::string serverPrefix;  ///< shown as "[%s]" beside the name
    std::string serverName;
    std::string serverUrl;  ///< web address for the HTTP fallback
    uint8_t serverType{};   ///< badge: 1 new, 2 hot, 3 full, 4 stopped (then logging in is refused)
    uint8_t serverState{};
    std::string socketIp;   ///< a dotted IPv4 address
    uint32_t socketPort{};  ///< kept in 16 bits by the server configuration
    std::string serverStopTip;
    WIRE_FIELDS(serverId, serverPrefix, serverName, serverUrl, serverType, serverState, socketIp, socketPort,
                serverStopTip)
};

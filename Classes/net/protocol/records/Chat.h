// A chat line, as the chat screens and the player model keep it. Made from messages 920 to 923, never on the wire.
#pragma once

#include <cstdint>
#include <string>

struct chatMessage {
    std::string channelName;  ///< the looked-up name of the channel
    std::string roleName;     ///< empty for system lines
    std::string msg;          ///< may hold the rich-text mark-up
    std::string time;         ///< always "12:33:32"; no screen shows it
    uint32_t playerId{};      ///< 0 for system lines; the player's own id marks the echo of the player's own line
    uint8_t vipLevel{};
    uint8_t channel{};  ///< 10 system, 1 world, 2 private, 3 alliance
};

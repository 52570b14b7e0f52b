// The chat channels' lines, the system notice and the scrolling notice.
//
// Messages 920 to 923 each become a chat line for the player model besides being announced. The line is announced as
// `kChatLineName`, after the message for 921 to 923 and before it for 920. What a line needs from beyond the wire
// comes in as data: the channel's shown name, looked up by `kNameKey`, and for 920 the notice text built from its
// template.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/protocol/Command.h"
#include "net/protocol/records/Chat.h"

inline constexpr const char* kChatLineName = "CHATMESSAGE_BUFFER";

/// The time every chat line carries, whatever the hour.
inline constexpr const char* kChatLineTime = "12:33:32";

/// The chat channels, as the model keeps them; channels 1 and 10 share one queue.
enum ChatChannel : uint8_t { kChatWorld = 1, kChatPrivate = 2, kChatAlliance = 3, kChatSystem = 10 };

/// The catalogue key of a channel's shown name.
constexpr const char* chatChannelKey(uint8_t channel) {
    switch (channel) {
        case kChatWorld:
            return "world";
        case kChatPrivate:
            return "private";
        case kChatAlliance:
            return "alliance";
        default:
            return "sys";
    }
}

/// A system notice for the chat, from a row of the notice-template table and the texts that go into it.
struct SCmd920 : Message<920> {
    static constexpr uint8_t kChannel = kChatSystem;
    static constexpr const char* kNameKey = chatChannelKey(kChannel);

    uint16_t noticeTplId{};
    std::vector<std::string> noticeParamRow;
    WIRE_FIELDS(noticeTplId, noticeParamRow)

    /// The system line: no writer, VIP level 0, and `text`, the notice built from the template.
    chatMessage chatLine(std::string channelName, std::string text) const {
        return {std::move(channelName), {}, std::move(text), kChatLineTime, 0, 0, kChannel};
    }
};

/// A line written by a player in one channel; also the writer's own line coming back after the request of the same
/// number, which the writer knows by its own `playerId`.
template <int N, uint8_t Channel>
struct ChatLineMessage : Message<N> {
    static constexpr uint8_t kChannel = Channel;
    static constexpr const char* kNameKey = chatChannelKey(kChannel);

    uint32_t playerId{};
    std::string roleName;
    std::string msg;
    WIRE_FIELDS(playerId, roleName, msg)

    /// The line as the chat screens show it. Written lines carry VIP level 4, as the messages have no VIP field.
    chatMessage chatLine(std::string channelName) const {
        return {std::move(channelName), roleName, msg, kChatLineTime, playerId, 4, kChannel};
    }
};

struct SCmd921 : ChatLineMessage<921, kChatWorld> {};
struct SCmd922 : ChatLineMessage<922, kChatPrivate> {};
struct SCmd923 : ChatLineMessage<923, kChatAlliance> {};

/// A notice for the scrolling news line; the model builds its text.
struct SCmd924 : Message<924> {
    uint16_t noticeTplId{};
    std::vector<std::string> noticeParamRow;
    WIRE_FIELDS(noticeTplId, noticeParamRow)
};

// Requests the client sends and messages the server sends, each a type named after its number:
//
//     struct CCmd262 : Request<262> {  // use a count of one of the player's props
//         uint64_t playerPropId{};
//         uint32_t propNum{};
//         WIRE_FIELDS(playerPropId, propNum)
//     };
//     struct SCmd260 : Message<260> {
//         std::vector<playerProp> props;
//         WIRE_FIELDS(props)
//     };
//
// On the wire both are the array of their number and their fields. A type without fields leaves out WIRE_FIELDS.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "net/protocol/Wire.h"

namespace wire {

/// Hands a packed request to whoever sends it. Set once at start-up, before any request is made.
using SendHook = void (*)(int16_t commandId, std::string_view body);
void setSendHook(SendHook hook);

namespace detail {

/// The text of an integer, made at compile time.
template <int Number>
struct NumberText {
    static constexpr auto kText = [] {
        std::array<char, 8> text{};
        int value = Number < 0 ? -Number : Number;
        int length = 0;
        do {
            text[length++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        if (Number < 0) text[length++] = '-';
        for (int i = 0; i < length / 2; ++i) std::swap(text[i], text[length - 1 - i]);
        return text;
    }();
    static constexpr std::string_view kView{kText.data()};
};

}  // namespace detail

class ClientCommand {
public:
    explicit ClientCommand(int16_t number) : commandId(number) {}
    virtual ~ClientCommand() = default;

    /// The array of the number and the fields.
    std::string pack() const;
    /// Packs and hands the bytes to the send hook. Without one (a tool, or a test that doesn't send) the request is
    /// dropped.
    void execute() const;

    /// Written by WIRE_FIELDS; a request without fields is its number alone.
    virtual void wireWrite(Writer& out) const;

    virtual int16_t getCommandId() const { return commandId; }
    virtual void setCommandId(int16_t number) { commandId = number; }

    int16_t commandId;
};

template <int16_t N>
struct Request : ClientCommand {
    static_assert(N > 0);
    static constexpr int16_t kNumber = N;

    Request() : ClientCommand(N) {}
    std::tuple<> wireFields() const { return {}; }
};

template <int16_t N>
struct Message {
    static_assert(N > 0);
    static constexpr int16_t kNumber = N;
    /// What the message is announced as, for observers that name it by their handler's parameter.
    static constexpr std::string_view kNotification = detail::NumberText<-N>::kView;

    std::tuple<> wireFields() const { return {}; }
    /// The name it is announced under. A message that chooses by its contents declares its own.
    std::string notificationName() const { return std::string(kNotification); }

    /// Element 0 of the last body, as the server wrote it (the negative number), unchecked.
    int16_t commandId{};
};

/// A family of requests or messages, as the registry takes it.
template <class... T>
struct Types {};

}  // namespace wire

using wire::Message;
using wire::Request;

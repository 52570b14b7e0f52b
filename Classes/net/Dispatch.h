#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Payload.h"
#include "net/protocol/Registry.h"

namespace net {

/// Names the dispatcher queues.
inline constexpr std::string_view kAlert = "alert_msg";
inline constexpr std::string_view kNetworkError = "network_error";

/// Runs after a message was decoded, instead of announcing it under its name: for the few messages that do more.
/// `announce` queues a name with the message as payload.
using Announce = std::function<void(std::string_view name)>;
using AfterDecode = std::function<void(const engine::Payload& message, const Announce& announce)>;

/// Sets, before the socket thread starts, what follows the decoding of `number` (the negative server number).
void registerAfterDecode(int16_t number, AfterDecode after);

/// Decodes a registered message's body and announces it, or runs what follows its decoding; a body that doesn't
/// decode is reported as "protocal error". `number` is the frame's (negative) number. On the receiving thread.
void decodeAndDispatch(wire::Decoder& decoder, int16_t number, std::string_view body);

/// How many error pushes (message 1 announced as "-1") the main thread has heard. Each is counted on the main thread
/// just before it is announced, so a screen that notes the count when it sends can tell whether the server refused
/// something since. Main thread only.
uint64_t errorPushes();

/// Takes the place of the game's script (its `protocalEvent`) for unregistered numbers, called on the main thread with
/// the number and the body. An empty handler gives them back to the script.
using ScriptHandler = std::function<void(int16_t number, const std::string& body)>;
void setScriptHandler(ScriptHandler handler);

}  // namespace net

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Payload.h"

namespace net {

/// Names the dispatcher queues.
inline constexpr std::string_view kAlert = "alert_msg";
inline constexpr std::string_view kNetworkError = "network_error";

/// Decodes a body into the published message, or throws a standard exception that says why.
using Decoder = std::function<engine::Payload(std::string_view body)>;

/// Runs after a message was decoded, instead of announcing it as "-N": for the few messages that do more.
/// `announce` queues a name with the message as payload.
using AfterDecode =
    std::function<void(const engine::Payload& message, const std::function<void(std::string_view)>& announce)>;

/// The decoder registered for a server number (negative), or null.
const Decoder* findDecoder(int16_t number);

/// Registers, before the socket thread starts, what decodes `number` (the negative server number).
void registerDecoder(int16_t number, Decoder decoder, AfterDecode after = {});
const AfterDecode* findAfterDecode(int16_t number);

/// The script's handler of unregistered numbers, called on the main thread with the number and the body.
using ScriptHandler = std::function<void(int16_t number, const std::string& body)>;
void setScriptHandler(ScriptHandler handler);

}  // namespace net

// The server's refusal as the workshops meet it: message 1 decoded as the socket thread does, then delivered.
#pragma once

#include <string>
#include <thread>

#include "net/Dispatch.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/System.h"
#include "services/queue/MTNotificationQueue.h"

namespace test {

inline void refuse(int16_t code) {
    SCmd1 message;
    message.commandId = -1;
    message.code = code;
    const std::string body = wire::pack(message);
    wire::MessageDecoder<SCmd1> decoder;
    std::thread([&] { net::decodeAndDispatch(decoder, -1, body); }).join();
    MTNotificationQueue::sharedNotificationQueue().postNotifications();
}

}  // namespace test

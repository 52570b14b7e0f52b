/*
 * Turns a received frame into work for the main thread. notifyMsg looks up the frame's number: an
 * unregistered one raises an alert and goes to the script, a registered one goes to
 * decodeAndDispatch, which queues the message under its name or hands it to the step set by
 * registerAfterDecode. Listeners hear of messages through the notification queue, not by a direct
 * call.
 */
#include "net/Dispatch.h"

#include <map>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "net/ClientSocket.h"
#include "net/protocol/Registry.h"
#include "services/queue/MTNotificationQueue.h"
#include "services/script/FormulaUtils.h"

namespace net {
namespace {

// The lock covers only the script handler. The map is read without one, which is why its entries
// must be in place before the socket thread starts.
struct Registry {
    std::map<int16_t, AfterDecode> after;
    std::mutex scriptLock;
    ScriptHandler script;
};

constexpr std::string_view kErrorPush = "-1";

void queue(std::string_view name, engine::Payload payload = {}) {
    MTNotificationQueue::sharedNotificationQueue().postNotification(name, std::move(payload));
}

const AfterDecode* findAfterDecode(int16_t number) {
    auto& after = engine::shared<Registry>().after;
    const auto found = after.find(number);
    return found == after.end() ? nullptr : &found->second;
}

}  // namespace

namespace {
uint64_t gErrorPushes = 0;
}  // namespace

uint64_t errorPushes() {
    return gErrorPushes;
}

void registerAfterDecode(int16_t number, AfterDecode after) {
    engine::shared<Registry>().after[number] = std::move(after);
}

void setScriptHandler(ScriptHandler handler) {
    auto& registry = engine::shared<Registry>();
    std::lock_guard hold(registry.scriptLock);
    registry.script = std::move(handler);
}

void ClientSocket::protocalEvent(int16_t number, const std::string& body) {
    auto& registry = engine::shared<Registry>();
    ScriptHandler script;
    {
        std::lock_guard hold(registry.scriptLock);
        script = registry.script;
    }
    // Called on the copy, after the lock is released, so a handler may itself call
    // setScriptHandler without deadlock.
    if (script) return script(number, body);
    LuaFunc::protocalEvent(number, body);
}

void ClientSocket::notifyMsg(protocol::ProtoHead head, std::string body) {
    // Frames come from the socket thread and, for HTTP replies, from the main thread; holding this
    // through decoding and queueing handles them one at a time.
    std::lock_guard hold(mDecodeLock);
    const int16_t number = head.uCmd;
    wire::Decoder* decoder = wire::CommandMap::sharedCommandMap().getCmdObject(number);
    if (!decoder) {
        queue(kAlert, fmt::format("unknow cmdId: {}", number));
        // Rides the same main-thread list as the queue, so the script sees it after the alert.
        engine::runOnMainThread([number, body = std::move(body)] { protocalEvent(number, body); });
        return;
    }
    decodeAndDispatch(*decoder, number, body);
}

void decodeAndDispatch(wire::Decoder& decoder, int16_t number, std::string_view body) {
    // Also covers the step after decoding, so an exception thrown there is reported as a protocol
    // error too.
    try {
        const wire::Decoded decoded = decoder.decode(body);
        const engine::Payload message(decoded.value, *decoded.type);
        // Rides the main thread's list just ahead of the announcement.
        if (decoded.name == kErrorPush) engine::runOnMainThread([] { ++gErrorPushes; });
        // Can be called more than once for one message: login code 4 announces "needActive" and
        // then "-100", both with the same payload.
        const Announce announce = [&](std::string_view name) { queue(name, message); };
        if (const AfterDecode* after = findAfterDecode(number)) {
            (*after)(message, announce);
        } else {
            announce(decoded.name);
        }
    } catch (const std::exception& error) {
        queue(kAlert, fmt::format("protocal error: {}", number));
        engine::logWarning("ClientSocket::notifyMsg exception: {}", error.what());
    }
}

}  // namespace net

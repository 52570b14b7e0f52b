#include "net/Dispatch.h"

#include <map>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "net/ClientSocket.h"
#include "services/queue/MTNotificationQueue.h"

namespace net {
namespace {

struct Entry {
    Decoder decode;
    AfterDecode after;
};

struct Registry {
    std::map<int16_t, Entry> entries;
    std::mutex scriptLock;
    ScriptHandler script;
};

void queue(std::string_view name, engine::Payload payload = {}) {
    MTNotificationQueue::sharedNotificationQueue().postNotification(name, std::move(payload));
}

}  // namespace

const Decoder* findDecoder(int16_t number) {
    auto& entries = engine::shared<Registry>().entries;
    const auto found = entries.find(number);
    return found == entries.end() ? nullptr : &found->second.decode;
}

const AfterDecode* findAfterDecode(int16_t number) {
    auto& entries = engine::shared<Registry>().entries;
    const auto found = entries.find(number);
    return found == entries.end() || !found->second.after ? nullptr : &found->second.after;
}

void registerDecoder(int16_t number, Decoder decoder, AfterDecode after) {
    engine::shared<Registry>().entries[number] = {std::move(decoder), std::move(after)};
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
    if (script) script(number, body);
}

void ClientSocket::notifyMsg(protocol::ProtoHead head, std::string body) {
    std::lock_guard hold(mDecodeLock);
    const int16_t number = head.uCmd;
    const Decoder* decode = findDecoder(number);
    if (!decode) {
        queue(kAlert, fmt::format("unknow cmdId: {}", number));
        // Rides the same main-thread list as the queue, so the script sees it after the alert.
        engine::runOnMainThread([number, body = std::move(body)] { protocalEvent(number, body); });
        return;
    }
    try {
        const engine::Payload message = (*decode)(body);
        const auto announce = [&](std::string_view name) { queue(name, message); };
        if (const AfterDecode* after = findAfterDecode(number)) {
            (*after)(message, announce);
        } else {
            announce(std::to_string(number));
        }
    } catch (const std::exception& error) {
        queue(kAlert, fmt::format("protocal error: {}", number));
        engine::logWarning("ClientSocket::notifyMsg exception: {}", error.what());
    }
}

}  // namespace net

/*
 * Packs requests into their wire arrays and hands them to one process-wide hook, kept in an atomic
 * so that setting and sending may happen on different threads.
 */
#include "net/protocol/Command.h"

#include <atomic>

namespace wire {
namespace {

std::atomic<SendHook> gSendHook{nullptr};

}  // namespace

void setSendHook(SendHook hook) {
    gSendHook.store(hook);
}

std::string ClientCommand::pack() const {
    Writer out;
    wireWrite(out);
    return out.take();
}

void ClientCommand::execute() const {
    // Loaded once, so the pointer tested is the pointer called.
    const SendHook hook = gSendHook.load();
    if (!hook) return;
    Writer out;
    wireWrite(out);
    hook(commandId, out.bytes());
}

void ClientCommand::wireWrite(Writer& out) const {
    out.array(1);
    write(out, commandId);
}

}  // namespace wire

// Any bytes, read as an HTTP reply's run of frames, are walked to their end, and each whole frame's body is decoded as
// its number says: a message, a decoding error or an unregistered number, never a crash, a hang or a large allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/protocol/Frame.h"
#include "net/protocol/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wire::Decoders& decoders = wire::CommandMap::sharedCommandMap().decoders();
    protocol::FrameWalker walker(std::string_view(reinterpret_cast<const char*>(data), size));
    size_t walked = 0;
    while (const auto frame = walker.next()) {
        walked += protocol::ProtoHead::kSize + frame->body.size();
        if (walked > size) __builtin_trap();
        if (frame->body.size() != frame->head.uBodyLen) continue;
        auto* decoder = decoders.find(frame->head.uCmd);
        if (!decoder) continue;
        try {
            if (!decoder->decode(frame->body).value) __builtin_trap();
        } catch (const wire::UnpackError&) {
        } catch (const wire::TypeError&) {
        }
    }
    return 0;
}

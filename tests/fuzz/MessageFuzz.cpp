// Any bytes, sent as any registered message, give a message or a decoding error: never a crash, a hang or a large
// allocation. The first two bytes choose the message.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/protocol/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const wire::Decoders& decoders = wire::CommandMap::sharedCommandMap().decoders();
    static const std::vector<int16_t> numbers = decoders.numbers();
    if (size < 2) return 0;
    const int16_t number = numbers[(data[0] << 8 | data[1]) % numbers.size()];
    const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
    try {
        const wire::Decoded decoded = decoders.find(static_cast<int16_t>(-number))->decode(body);
        if (decoded.number != number || !decoded.value) __builtin_trap();
    } catch (const wire::UnpackError&) {
    } catch (const wire::TypeError&) {
    }
    return 0;
}

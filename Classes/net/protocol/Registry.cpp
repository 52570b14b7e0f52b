#include "net/protocol/Registry.h"

#include "net/protocol/messages/System.h"

namespace wire {

Decoders Decoders::messages() {
    Decoders decoders;
    decoders.mNegative = true;
    decoders.add<MessageDecoder>(SystemMessages{});
    return decoders;
}

Decoders Decoders::requests() {
    Decoders decoders;
    return decoders;
}

Decoders& Decoders::sharedMessages() {
    static Decoders shared = messages();
    return shared;
}

Decoder* Decoders::find(int16_t frameNumber) const {
    const int number = mNegative ? -frameNumber : frameNumber;
    if (number <= 0 || number >= static_cast<int>(mByNumber.size())) return nullptr;
    return mByNumber[number].get();
}

std::vector<int16_t> Decoders::numbers() const {
    std::vector<int16_t> numbers;
    for (size_t number = 0; number < mByNumber.size(); ++number) {
        if (mByNumber[number]) numbers.push_back(static_cast<int16_t>(number));
    }
    return numbers;
}

}  // namespace wire

/*
 * Builds the tables that turn a frame's number into its decoder, one for server messages and one
 * for requests. Both are indexed by the positive number; the message table flips the sign on
 * lookup, because its frames carry negative numbers. The client's table is filled once, on the
 * first access to the shared map.
 */
#include "net/protocol/Registry.h"

#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/Game.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"
#include "net/protocol/requests/War.h"

namespace wire {

Decoders Decoders::messages() {
    Decoders decoders;
    decoders.mNegative = true;
    decoders.add<MessageDecoder>(SystemMessages{});
    decoders.add<MessageDecoder>(RoleMessages{});
    decoders.add<MessageDecoder>(ItemMessages{});
    decoders.add<MessageDecoder>(MissionMessages{});
    decoders.add<MessageDecoder>(EscortMessages{});
    decoders.add<MessageDecoder>(GameMessages{});
    return decoders;
}

Decoders Decoders::requests() {
    Decoders decoders;
    decoders.add<RequestDecoder>(AccountRequests{});
    decoders.add<RequestDecoder>(MissionRequests{});
    decoders.add<RequestDecoder>(ActivityRequests{});
    decoders.add<RequestDecoder>(AllianceRequests{});
    decoders.add<RequestDecoder>(WarRequests{});
    return decoders;
}

CommandMap& CommandMap::sharedCommandMap() {
    static CommandMap shared;
    static std::once_flag made;
    // Threads that arrive while the table is being filled wait here, so none sees it half made.
    std::call_once(made, [] { shared.init(); });
    return shared;
}

void CommandMap::init() {
    mDecoders = Decoders::messages();
}

Decoder* Decoders::find(int16_t frameNumber) const {
    // Negated as an int, so that -32768 doesn't overflow. In the message table frame -260 finds
    // slot 260, while frame 260 becomes -260 and finds nothing.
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

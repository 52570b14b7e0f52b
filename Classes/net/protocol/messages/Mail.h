// The player's mail, and the short messages that become a mail entry or a notice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Mail.h"

/// The player's mail (request 610).
struct SCmd610 : Message<610> {
    std::vector<playerMsg> playerMsgRow;
    WIRE_FIELDS(playerMsgRow)
};

struct SCmd611 : Result<611> {};  ///< marking a mail as read
struct SCmd612 : Result<612> {};  ///< sending a mail. Not registered: request 612 is never sent
                                  ///< and a frame of this number goes to the script handler

/// The mails that were deleted (request 613).
struct SCmd613 : Message<613> {
    std::vector<uint32_t> playerMsgIdRow;
    WIRE_FIELDS(playerMsgIdRow)
};

struct SCmd614 : Result<614> {};  ///< claiming a mail's attachment

/// A message for the player. Kinds 2, 3, 5, 8, 9 and 11 become a mail entry under `id`; the others a notice.
struct SCmd998 : Message<998> {
    int16_t noticeType{};  ///< the notice group
    uint32_t id{};
    std::string msg;
    uint8_t idType{};  ///< the kinds of a mail's `msgType`
    WIRE_FIELDS(noticeType, id, msg, idType)
};

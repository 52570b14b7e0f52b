// The player's mail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"

/// One mail. The model replaces the title and content with those of template `msgTplId`, filled with the two
/// parameter lists.
struct playerMsg {
    uint32_t playerMsgId{};
    uint32_t extraValue{};
    uint32_t extraValue2{};
    std::string extraText;
    std::vector<std::string> msgTitleParamRow;
    std::vector<std::string> msgContentParamRow;
    uint8_t msgType{};      ///< the kinds of message 998's `idType`; 2 and 3 are alliance requests
    std::string msgAttach;  ///< a JSON object; empty or unparsable means no attachment
    uint8_t attachTaken{};
    uint8_t readFlag{};
    uint32_t sendTime{};  ///< server time
    uint16_t msgTplId{};
    std::string msgTitle;
    std::string msgContent;  ///< may hold the rich-text mark-up
    WIRE_FIELDS(playerMsgId, extraValue, extraValue2, extraText, msgTitleParamRow, msgContentParamRow, msgType,
                msgAttach, attachTaken, readFlag, sendTime, msgTplId, msgTitle, msgContent)
};

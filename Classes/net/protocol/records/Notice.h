// Notices built from a template of the notice-template table and the server's texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Wire.h"

/// One notice: the template's row, the texts that go into it, and a text shown in front of the built notice.
struct noticeTpl {
    uint16_t noticeTplId{};
    std::vector<std::string> noticeParamRow;
    std::string prefixText;
    WIRE_FIELDS(noticeTplId, noticeParamRow, prefixText)
};

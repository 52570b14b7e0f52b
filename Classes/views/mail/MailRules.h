// What the mail list shows, as rules of plain data.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/records/Mail.h"

namespace mail {

/// The kinds of mail that the list shows.
bool listed(uint8_t kind);
/// The kinds that open the reading screen; the others open as a box.
bool readOnScreen(uint8_t kind);
/// The ids that the list shows: unread mails first, then read ones, each newest first, and ids of the same time in
/// ascending order.
std::vector<uint32_t> listOrder(const std::map<uint32_t, playerMsg>& mails);
/// The number of the kind's icon file.
int iconOf(uint8_t kind);
/// A body as a row shows it, with its line breaks taken out.
std::string rowText(std::string_view body);

}  // namespace mail

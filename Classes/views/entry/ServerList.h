#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "net/protocol/records/System.h"

/// The game servers of the passport's list, in list order, and the one the player entered last.
struct ServerList {
    std::vector<gameServer> servers;
    /// The entry whose id is the last server's; an id of 0 when the list lacks it.
    gameServer remembered;
};

/// Reads the passport's JSON array of servers; a body that doesn't parse, or isn't an array, gives no servers.
ServerList parseServerList(std::string_view body, uint32_t lastServerId);

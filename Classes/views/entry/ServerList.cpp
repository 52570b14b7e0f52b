/*
 * Turns the JSON text of the server list into records, tolerating bad fields: a missing or
 * mistyped value becomes a fallback instead of costing the whole list.
 */
#include "views/entry/ServerList.h"

#include <memory>
#include <string>

#include <json/json.h>

#include "engine/base/Log.h"

namespace {

std::string text(const Json::Value& entry, const char* key) {
    const Json::Value& value = entry[key];
    return value.isString() ? value.asString() : std::string();
}

// Takes both 8080 and "8080". A negative number isn't a `UInt` and gives the fallback.
uint32_t number(const Json::Value& entry, const char* key, uint32_t fallback) {
    const Json::Value& value = entry[key];
    if (value.isUInt()) return value.asUInt();
    if (value.isString()) {
        try {
            // `std::stoul` throws on text that doesn't start with a number or is out of its range;
            // the empty catch then lets the fallback through.
            return static_cast<uint32_t>(std::stoul(value.asString()));
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

}  // namespace

ServerList parseServerList(std::string_view body, uint32_t lastServerId) {
    ServerList list;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors)) {
        engine::logInfo("serverList: json parse error");
        return list;
    }
    if (!root.isArray()) return list;
    for (const Json::Value& entry : root) {
        // Looking up a key is valid only on an object, so other values are skipped first.
        if (!entry.isObject()) continue;
        gameServer server;
        server.serverId = number(entry, "server_id", 0);
        server.serverName = text(entry, "server_name");
        server.serverPrefix = text(entry, "server_prefix");
        server.serverUrl = text(entry, "server_url");
        server.socketIp = text(entry, "socket_ip");
        server.socketPort = number(entry, "socket_port", 0);
        server.serverType = static_cast<uint8_t>(number(entry, "server_type", 1));
        server.serverState = static_cast<uint8_t>(number(entry, "server_state", 1));
        server.serverStopTip = text(entry, "server_stop_tip");
        // A last id of 0 means there is none, so an entry whose id fell back to 0 isn't taken for
        // it. The copy has to come before the move below, and of duplicate ids the last one wins.
        if (lastServerId != 0 && server.serverId == lastServerId) list.remembered = server;
        list.servers.push_back(std::move(server));
    }
    return list;
}

// System and account messages: errors and notices, the version check, and what answers before a role is in the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/protocol/Command.h"
#include "net/protocol/messages/Result.h"
#include "net/protocol/records/System.h"

/// An error or notice. Code 30 is a failed account login, announced to the login screen; every other code goes to
/// the game manager, which shows the tip of the code about the thing `id` names.
struct SCmd1 : Message<1> {
    static constexpr std::string_view kAccountFailed = "GAME_ACCOUT_FAILE";
    static constexpr int16_t kAccountFailedCode = 30;

    int16_t code{};
    std::string content;  ///< shown for codes without a fixed tip
    uint32_t id{};
    WIRE_FIELDS(code, content, id)

    std::string notificationName() const {
        return std::string(code == kAccountFailedCode ? kAccountFailed : kNotification);
    }
};

/// The answer to a version check.
struct SCmd10 : Message<10> {
    std::string clientVersion;
    std::string currentVersion;
    std::string latestVersion;
    std::string zipUrl;  ///< the update package
    uint8_t state{};
    WIRE_FIELDS(clientVersion, currentVersion, latestVersion, zipUrl, state)
};

/// One JSON text.
struct SCmd20 : Message<20> {
    std::string jsonRow;
    WIRE_FIELDS(jsonRow)
};

/// The result of logging in. On success `msg` is the session's cookie key: a secret, never to be logged or shown.
struct SCmd100 : Result<100> {};

/// The role of the account entering the game; never decoded by number.
struct SCmd101 : Message<101> {
    std::string roleName;
    int8_t professionId{};
    int8_t roleGender{};
    int32_t unionId{};
    int32_t countryId{};
    WIRE_FIELDS(roleName, professionId, roleGender, unionId, countryId)
};

struct SCmd102 : Result<102> {};  // creating a role

/// A random role name for the gender asked for.
struct SCmd103 : Message<103> {
    std::string roleName;
    WIRE_FIELDS(roleName)
};

struct SCmd105 : Result<105> {};  // registering or binding an account

/// The game-server list: the servers the account is active on, and every server.
struct SCmd106 : Message<106> {
    std::vector<uint32_t> serverIdActive;
    std::vector<gameServer> gameServerRow;
    WIRE_FIELDS(serverIdActive, gameServerRow)
};

struct SCmd107 : Result<107> {};  // logging in with account and password

using SystemMessages = wire::Types<SCmd1, SCmd10, SCmd20, SCmd100, SCmd102, SCmd103, SCmd105, SCmd106, SCmd107>;

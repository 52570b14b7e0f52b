// Every account the stand-in server knows, with the look-ups the handlers need. Not locked itself: the server runs
// one handler at a time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "devserver/state/Account.h"

namespace devserver {

/// The functions a veteran has open: every function of the sample pack.
inline constexpr uint16_t kAllFunctions[] = {1, 2, 3, 4, 12};

/// The weapons a new role may choose from.
inline constexpr uint16_t kFirstWeapons[] = {101};

/// An id made of a table id's digits followed by the player id's, as every per-player row is numbered.
uint64_t composedId(uint64_t tableId, uint32_t playerId);

/// A role as role creation leaves it: the figure, the name, level 1, no weapon yet.
Role newRole(uint32_t playerId, uint16_t figure, std::string name);
/// A role that has played for a long time: every function open and something in every list. Its activity runs
/// for a week from `now` (the server's seconds).
Role veteranRole(uint32_t playerId, std::string name, int64_t now);

class World {
public:
    explicit World(uint32_t seed = 1) : mRandom(seed) {}

    /// The account of `name`, made on first use at `now`: a name that starts with "veteran" comes with a veteran's
    /// role, any other with none.
    Account& account(const std::string& name, int64_t now);
    /// The account whose last login gave `key`, or null.
    Account* byKey(std::string_view key);
    Account* byName(std::string_view name);

    /// A new login key for `account`, which replaces the one before.
    const std::string& issueKey(Account& account);
    /// A role name that no role has yet.
    std::string freeRoleName(uint8_t gender);
    bool nameTaken(std::string_view roleName) const;

private:
    std::map<std::string, std::unique_ptr<Account>, std::less<>> mAccounts;
    std::map<std::string, Account*, std::less<>> mByKey;
    uint32_t mNextPlayerId = 10001;
    std::mt19937 mRandom;
};

}  // namespace devserver

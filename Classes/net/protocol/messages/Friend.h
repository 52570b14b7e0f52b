// Friends and enemies.
#pragma once

#include <cstdint>
#include <vector>

#include "net/protocol/messages/Result.h"
#include "net/protocol/records/Friend.h"

/// Friends (request 520). The friend and enemy nodes also post "-520" with no payload after a deletion, to redraw.
struct SCmd520 : Message<520> {
    std::vector<playerFriend> playerFriendRow;
    WIRE_FIELDS(playerFriendRow)
};

struct SCmd521 : Result<521> {};  ///< adding a friend by role name
struct SCmd522 : Result<522> {};  ///< agreeing to a friend request
struct SCmd523 : Result<523> {};  ///< deleting a friend or an enemy

/// Enemies (request 524).
struct SCmd524 : Message<524> {
    std::vector<playerEnemy> playerEnemyRow;
    WIRE_FIELDS(playerEnemyRow)
};

/// Players to drop from the enemy list.
struct SCmd525 : Message<525> {
    std::vector<uint32_t> playerIdDeleted;
    WIRE_FIELDS(playerIdDeleted)
};

/// Suggested friends. Not registered: a frame of this number goes to the script handler.
struct SCmd526 : Message<526> {
    std::vector<recommendFriend> recommendFriendRow;
    WIRE_FIELDS(recommendFriendRow)
};

// The alliance, the country, friends and enemies, and the players on the town map.
#include "data/model/Player.h"

void Player::observeSocial() {
    mObservers.add(this, &Player::countryDonateRank);
    mObservers.add(this, &Player::friendList);
    mObservers.add(this, &Player::enemyList);
    mObservers.add(this, &Player::onBack525);
    mObservers.add(this, &Player::alliance);
    mObservers.add(this, &Player::allianceApplyList);
    mObservers.add(this, &Player::allianceMoney);
    mObservers.add(this, &Player::allianceMemberList);
    mObservers.add(this, &Player::removeAllianceMember);
    mObservers.add(this, &Player::allianceApplied);
    mObservers.add(this, &Player::allianceBuilding);
    mObservers.add(this, &Player::countryBuildInfo);
    mObservers.add(this, &Player::missionAllianceList);
    mObservers.add(this, &Player::removeMissionAlliance);
    mObservers.add(this, &Player::allianceParty);
    mObservers.add(this, &Player::onBack919);
    mObservers.add(this, &Player::onBack992);
    mObservers.add(this, &Player::onBack994);
    mObservers.add(this, &Player::onBack995);
}

// A field added to PlayerSocialState is emptied here unless it is also copied into `fresh`.
void Player::resetSocial() {
    // Enemies belong to the account: the next one must not see them. The alliance record, the country buildings and
    // the players on the map are kept until the next login's messages replace them.
    PlayerSocialState fresh;
    fresh.mPlayerAlliance = mPlayerAlliance;
    fresh.mAllianceReceivedTime = mAllianceReceivedTime;
    fresh.mAlliancePositionId = mAlliancePositionId;
    fresh.mAllianceMoney = mAllianceMoney;
    fresh.mCountryBuildInfo = mCountryBuildInfo;
    // The kept buildings lose their country id, so the record names no country until
    // `countryBuildInfo` meets a row for the role's own.
    fresh.mCountryBuildInfo.countryId = 0;
    fresh.mCountryBuildInfoMap = mCountryBuildInfoMap;
    fresh.mOnlinePlayerMap = mOnlinePlayerMap;
    static_cast<PlayerSocialState&>(*this) = std::move(fresh);
}

// The same entries are held twice: the row in message order, the map by rank. The map is cleared
// first so that a shorter list leaves no old ranks behind: after ten ranks, a list of eight must
// not keep 9 and 10.
void Player::countryDonateRank(const SCmd381* message) {
    if (!message) return;
    mPlayerRankDonateMap.clear();
    mPlayerRankDonateRow = message->playerRankDonateRow;
    model::storeEach(mPlayerRankDonateMap, mPlayerRankDonateRow, [](const playerRankDonate& r) { return r.rank; });
}

// Unlike `countryDonateRank`, this does not clear the map first, and neither does `enemyList`;
// enemies leave it through `onBack525`.
void Player::friendList(const SCmd520* message) {
    if (!message) return;
    model::storeEach(mPlayerFriendList, message->playerFriendRow, [](const playerFriend& f) { return f.playerId; });
}

void Player::enemyList(const SCmd524* message) {
    if (!message) return;
    model::storeEach(mPlayerEnemyList, message->playerEnemyRow, [](const playerEnemy& e) { return e.playerId; });
}

void Player::onBack525(const SCmd525* message) {
    if (message) model::eraseEach(mPlayerEnemyList, message->playerIdDeleted);
}

void Player::alliance(const SCmd530* message) {
    if (!message) return;
    mPlayerAlliance = message->allianceInfoRow;
    mAllianceReceivedTime = model::nowSeconds();
}

void Player::allianceApplyList(const SCmd537* message) {
    if (message) mAllianceRecommend = message->allianceRecommendRow;
}

void Player::allianceMoney(const SCmd540* message) {
    if (message) mAllianceMoney = message->allianceResourceRow.allianceMoney;
}

// Members are merged by player id. The player's own position is picked out by comparing with
// `mPlayerRole.playerId`, so the role must have arrived earlier; without a matching row the
// position stays as it was.
void Player::allianceMemberList(const SCmd550* message) {
    if (!message) return;
    for (const allianceMember& member : message->allianceMemberRow) {
        mAllianceMemberMap.insert_or_assign(member.playerId, member);
        if (member.playerId == mPlayerRole.playerId) mAlliancePositionId = member.positionId;
    }
}

void Player::removeAllianceMember(const SCmd555* message) {
    if (!message) return;
    for (const uint32_t playerId : message->playerIdRow) {
        // The player's own id ends the loop, since `leaveAlliance` empties the whole member map.
        // With own id 40 and the row {12, 40, 55}, 12 is erased, then everything is cleared and 55
        // is not visited.
        if (playerId == mPlayerRole.playerId) return leaveAlliance();
        mAllianceMemberMap.erase(playerId);
    }
}

// Of the alliance record only the id is zeroed, so test `allianceId` for membership, not the other
// fields, which keep their last values. The event is posted last, so that listeners find the
// cleared state.
void Player::leaveAlliance() {
    mAllianceMemberMap.clear();
    mPlayerAllianceChatMessageQue.clear();
    mPlayerMissionAllianceMap.clear();
    mAllianceRecommend.clear();
    mPlayerAlliance.allianceId = 0;
    mAlliancePositionId = 0;
    mAllianceMoney = 0;
    mAllianceMember.clear();
    mAllianceApplied.clear();
    mAllianceBuilding.clear();
    mPlayerAlliancePartyInfo = {};
    engine::post(playerevent::kOutAlliance);
}

void Player::allianceApplied(const SCmd560* message) {
    if (message) mAllianceApplied = message->allianceId;
}

void Player::allianceBuilding(const SCmd570* message) {
    if (!message) return;
    // An empty list means that no buildings are known yet, so the message is taken whole.
    // `leaveAlliance` empties it, which lets the next alliance bring its own set. Afterwards rows
    // are matched by `buildId`: with 1 and 2 stored, a message with 2 and 3 replaces 2 and drops
    // 3.
    if (mAllianceBuilding.empty()) {
        mAllianceBuilding = message->allianceBuildRow;
        return;
    }
    // Later lists only update the buildings the first one brought.
    for (const allianceBuild& row : message->allianceBuildRow) {
        for (allianceBuild& stored : mAllianceBuilding) {
            if (stored.buildId == row.buildId) stored = row;
        }
    }
}

// The map takes the rows of every country in the message; the one matching the role's `countryId`
// is also copied to `mCountryBuildInfo`, so the role has to be known by then.
void Player::countryBuildInfo(const SCmd650* message) {
    if (!message) return;
    for (const countryBuild& row : message->countryBuildRow) {
        mCountryBuildInfoMap.insert_or_assign(row.countryId, row);
        if (row.countryId == mPlayerRole.countryId) mCountryBuildInfo = row;
    }
}

void Player::missionAllianceList(const SCmd660* message) {
    if (!message) return;
    for (const playerMissionAlliance& row : message->playerMissionAllianceRow) {
        mPlayerMissionAllianceMap.insert_or_assign(row.playerMissionAllianceId, row);
        // A row accepted by this player also sets the current mission and the local second of its
        // arrival. If several rows match, the last one wins.
        if (row.accepterId == mPlayerRole.playerId) {
            mMyMissionAllianceGotTime = model::nowSeconds();
            mMissionAllianceId = row.playerMissionAllianceId;
        }
    }
}

void Player::removeMissionAlliance(const SCmd665* message) {
    if (!message) return;
    for (const uint32_t id : message->playerMissionAllianceIdRow) {
        mPlayerMissionAllianceMap.erase(id);
        // Id and time are zeroed together, because 0 stands for no accepted mission.
        if (id == mMissionAllianceId) {
            mMyMissionAllianceGotTime = 0;
            mMissionAllianceId = 0;
        }
    }
}

void Player::allianceParty(const SCmd670* message) {
    if (!message) return;
    // Filled by position, in the order of `playerAlliancePartyInfo`. The local second is the one
    // value not taken from the message, and it must stay between `restTime` and `tasteFlag`.
    mPlayerAlliancePartyInfo = {message->allianceId, message->partyId,    message->playerId, message->roleName,
                                message->restTime,   model::nowSeconds(), message->tasteFlag};
}

// Only the presence on the map ends, here and in `onBack995`; the player's name stays in
// `mPlayerRoleNameMap`.
void Player::onBack919(const SCmd919* message) {
    if (message) mOnlinePlayerMap.erase(message->playerId);
}

void Player::onBack992(const SCmd992* message) {
    if (!message) return;
    // An id of 0 in the message itself empties the map, and its rows are not read.
    if (message->playerId == 0) {
        mOnlinePlayerMap.clear();
        return;
    }
    for (const roleShortInfo& info : message->roleShortInfoRow) {
        // Players already present keep their entry, and id 0 is skipped. With 7 on the map and
        // rows 0, 7 and 9, only 9 is added, along with its name.
        if (info.playerId == 0 || mOnlinePlayerMap.contains(info.playerId)) continue;
        mPlayerRoleNameMap.insert_or_assign(info.playerId, playerRoleName{info.playerId, info.roleName});
        mOnlinePlayerMap.emplace(info.playerId, info);
    }
}

// Unlike `onBack992`, this overwrites a player already on the map, so it is the way an existing
// entry gets refreshed.
void Player::onBack994(const SCmd994* message) {
    if (!message || message->playerId == 0) return;
    mOnlinePlayerMap.insert_or_assign(message->playerId, static_cast<const roleShortInfo&>(*message));
    mPlayerRoleNameMap.insert_or_assign(message->playerId, playerRoleName{message->playerId, message->roleName});
}

void Player::onBack995(const SCmd995* message) {
    if (message) mOnlinePlayerMap.erase(message->playerId);
}

// Beauties, their work and their relations.
#include "data/model/Player.h"

namespace {

/// Beauty 26 never joins the player's list.
constexpr uint8_t kHiddenBeauty = 26;

}  // namespace

// Subscribes this player's beauty handlers. The messages then work on shared state: beauty and
// beautyRelationDelete both change the held list through removeBeauty, while the fight row, the
// works and the protection each have a handler of their own.
void Player::observeBeauties() {
    mObservers.add(this, &Player::beauty);
    mObservers.add(this, &Player::beautyFight);
    mObservers.add(this, &Player::beautyWorkInfo);
    mObservers.add(this, &Player::beautyRelation);
    mObservers.add(this, &Player::beautyWorkProtect);
    mObservers.add(this, &Player::beautyRelationDelete);
}

// Assigns only the PlayerBeautyState part of the player. Whatever is not copied into the fresh
// state before the move falls back to its default: the held beauties, the fight row, the works and
// the relations.
void Player::resetBeauties() {
    PlayerBeautyState fresh;
    // Only the state goes back; the protection's times stay until the next account's message replaces them.
    fresh.mPlayerBeautyProtectStateInfo = mPlayerBeautyProtectStateInfo;
    // Has to follow the copy of the whole struct, which would otherwise bring the old state back.
    fresh.mPlayerBeautyProtectStateInfo.protectState = playerBeautyProtectStateInfo{}.protectState;
    fresh.mBeautyIdOpen = mBeautyIdOpen;
    fresh.mBeautyIdOpenPassFlag = mBeautyIdOpenPassFlag;
    fresh.mBeautyIdSelected = mBeautyIdSelected;
    static_cast<PlayerBeautyState&>(*this) = std::move(fresh);
}

// Keeps the map and the arrival row in step. An id that is not held changes nothing; the relation
// is left to the caller.
void Player::removeBeauty(uint64_t playerBeautyId) {
    mPlayerBeautyMap.erase(playerBeautyId);
    std::erase(mPlayerBeautyRow, playerBeautyId);
}

void Player::beauty(const SCmd140* message) {
    if (!message) return;
    bool opened = false;
    uint64_t openedId = 0;
    for (const playerBeauty& row : message->playerBeautyRow) {
        if (row.beautyId == kHiddenBeauty) continue;
        // The second field is the owner; 0 means she has left the player.
        if (row.beautyState == 0) {
            removeBeauty(row.playerBeautyId);
            continue;
        }
        // Asked before the insert, since afterwards the id would always be found and no newcomer
        // would reach the row.
        if (!mPlayerBeautyMap.contains(row.playerBeautyId)) mPlayerBeautyRow.push_back(row.playerBeautyId);
        mPlayerBeautyMap.insert_or_assign(row.playerBeautyId, row);
        // The last kept row wins: rows 7 and 8 leave both ids at 8.
        mBeautyIdOpen = row.playerBeautyId;
        mBeautyIdSelected = row.playerBeautyId;
        // A beauty without experience counts as newly opened. One event goes out after the loop,
        // with the last such id, so listeners find the whole message stored.
        if (row.beautyExp == 0) {
            opened = true;
            openedId = row.playerBeautyId;
        }
    }
    if (opened) engine::post(playerevent::kNewBeautyOpen, openedId);
}

void Player::beautyFight(const SCmd145* message) {
    if (message) mPlayerBeautyFight = message->playerBeautyIds;
}

void Player::beautyWorkInfo(const SCmd490* message) {
    if (!message) return;
    // The message replaces the whole work list, so a work it does not name is gone.
    mPlayerWorkInfo.clear();
    const uint32_t now = model::nowSeconds();
    for (playerWork work : message->playerWorkRow) {
        // Stamped on the copy with the local second of arrival, one value for the whole message.
        work.startTime = now;
        mPlayerWorkInfo.insert_or_assign(work.workId, work);
    }
}

void Player::beautyRelation(const SCmd510* message) {
    if (!message) return;
    model::storeEach(mPlayerBeautyRelationMap, message->playerBeautyRelationRow,
                     [](const playerBeautyRelation& r) { return r.playerBeautyId; });
}

void Player::beautyWorkProtect(const SCmd515* message) {
    if (message) mPlayerBeautyProtectStateInfo = {message->protectState, message->protectTime, model::nowSeconds()};
}

void Player::beautyRelationDelete(const SCmd517* message) {
    if (!message) return;
    for (const uint64_t id : message->playerBeautyIdRow) {
        removeBeauty(id);
        mPlayerBeautyRelationMap.erase(id);
    }
}

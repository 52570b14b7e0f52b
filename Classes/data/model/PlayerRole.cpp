// The role and its resources.
#include "data/model/Player.h"

// No command is named in these calls, so the handler's parameter type is what ties it to a
// message; changing that type changes what the handler listens to.
void Player::observeRole() {
    mObservers.add(this, &Player::role);
    mObservers.add(this, &Player::levelUp);
    mObservers.add(this, &Player::roleDetail);
    mObservers.add(this, &Player::playerName);
    mObservers.add(this, &Player::resource);
    mObservers.add(this, &Player::skill);
    mObservers.add(this, &Player::skillUse);
    mObservers.add(this, &Player::roleAddition);
    mObservers.add(this, &Player::buff);
    mObservers.add(this, &Player::tech);
    mObservers.add(this, &Player::func);
}

// Whatever is not copied into `fresh` goes back to its default: skills, buffs, tech, unlocked
// functions, names and details of other players. The role is kept but its id is zeroed, so
// comparisons with `mPlayerRole.playerId` stop matching the previous player.
void Player::resetRole() {
    PlayerRoleState fresh;
    fresh.mPlayerRole = mPlayerRole;
    fresh.mPlayerRole.playerId = 0;
    fresh.mPlayerUpgradeRoleLevel = mPlayerUpgradeRoleLevel;
    fresh.mPlayerResource = mPlayerResource;
    fresh.mCmNum = mCmNum;
    // The cast limits the assignment to this base part of Player; the observers and the other
    // state parts are untouched.
    static_cast<PlayerRoleState&>(*this) = std::move(fresh);
}

void Player::role(const SCmd110* message) {
    if (!message) return;
    mPlayerRole = static_cast<const playerRole&>(*message);
}

// The record is stored before the announcements, so whoever reads the model in response finds the
// new one.
void Player::levelUp(const SCmd112* message) {
    if (!message) return;
    mPlayerUpgradeRoleLevel = static_cast<const playerUpgradeRoleLevel&>(*message);
    postLevelUp(-1);
    engine::post(playerevent::kUpdateNotifyMsg);
}

// Both maps are written together under the same player id, so a detail can be matched with the
// second it arrived.
void Player::roleDetail(const SCmd114* message) {
    if (!message) return;
    mPlayerRoleDetailMap.insert_or_assign(message->playerId, static_cast<const playerRoleDetail&>(*message));
    mTimeLostMap.insert_or_assign(message->playerId, model::nowSeconds());
}

void Player::playerName(const SCmd115* message) {
    if (!message) return;
    model::storeEach(mPlayerRoleNameMap, message->playerRoleNameRow,
                     [](const playerRoleName& n) { return n.playerId; });
}

void Player::resource(const SCmd120* message) {
    if (!message) return;
    // Filled by position: the order must follow the declaration of `playerResource`. Most fields
    // share one type, so two swapped lines would still compile.
    mPlayerResource = {message->playerGold,
                       message->playerSilver,
                       message->playerExp,
                       message->playerEnergy,
                       message->playerYueli,
                       message->playerPrestige,
                       message->playerEnergyRecoverTime,
                       message->playerVipExp,
                       message->playerAllianceMoney,
                       message->playerMapStar,
                       message->playerCountryMoney,
                       message->playerCountryMoneyDonate};
}

// Rows are merged into the map by id. `opened` ends as the last row at level 0, or stays 0 if
// there is none, and the event is posted either way. With rows (101, level 2) and (205, level 0)
// it carries 205, and a selected id of 101 rises to 205.
void Player::skill(const SCmd130* message) {
    if (!message || message->playerSkillRow.empty()) return;
    uint64_t opened = 0;
    for (const playerSkill& row : message->playerSkillRow) {
        mPlayerSkillMap.insert_or_assign(row.playerSkillId, row);
        if (row.skillLevel == 0) opened = row.playerSkillId;
        if (row.playerSkillId > mSkillIdSelected) mSkillIdSelected = row.playerSkillId;
    }
    engine::post(playerevent::kNewSkillOpen, opened);
}

void Player::skillUse(const SCmd134* message) {
    if (message) mPlayerSkillUse = message->playerSkillIdUseRow;
}

// The outgoing attributes are saved first, so old and new can be compared. While the old hp is 0
// there is nothing to compare with, and no event is posted.
void Player::roleAddition(const SCmd150* message) {
    if (!message) return;
    mOldPlayerAddition = mPlayerAddition;
    mPlayerAddition = static_cast<const playerAddition&>(*message);
    if (mOldPlayerAddition.hp != 0) engine::post(playerevent::kPowerChanged);
}

void Player::buff(const SCmd160* message) {
    if (!message) return;
    const uint32_t now = model::nowSeconds();
    for (const playerBuff& row : message->playerBuffRow) {
        mPlayerBuffMap.insert_or_assign(row.buffId, row);
        mPlayerBuffTimeMap.insert_or_assign(row.buffId, now);
    }
}

void Player::tech(const SCmd210* message) {
    if (message) mPlayerTech = static_cast<const playerTech&>(*message);
}

// The length of the list decides its meaning. One id is an addition, appended and announced: {3,
// 7} with message {9} becomes {3, 7, 9}. Any other length, zero included, silently replaces the
// whole row.
void Player::func(const SCmd390* message) {
    if (!message) return;
    if (message->funIds.size() == 1) {
        mPlayFuncRow.push_back(message->funIds.front());
        engine::post(playerevent::kNewFuncOpen, int(message->funIds.front()));
    } else {
        mPlayFuncRow = message->funIds;
    }
}

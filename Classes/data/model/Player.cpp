/*
 * Builds the player model, empties it for another account and answers the questions that screens
 * and badges ask of it. `init` registers the observers of each subject and starts a one-second
 * timer that runs `sendCmd`. `resetPlayer` clears the two war models as well, since their data
 * belongs to the account too. The queries read the fields that the observers fill, so an answer is
 * only as recent as the last message heard.
 */
#include "data/model/Player.h"

#include <limits>

#include "data/model/AllianceWarData.h"
#include "data/model/TeamWarData.h"
#include "data/tables/Tables.h"
#include "engine/base/Shared.h"
#include "services/script/FormulaUtils.h"

Player* Player::sharedPlayer() {
    if (Player* player = engine::sharedIfCreated<Player>()) return player;
    TeamWarData::getIntance();
    return &engine::shared<Player>();
}

bool Player::init() {
    mResendPending = false;
    observeRole();
    observeItems();
    observeBeauties();
    observeMaps();
    observeActivities();
    observeSocial();
    observeMail();
    observeCounters();
    mTimers.every("sendCmd", 1.0f, [this] { sendCmd(); });
    return true;
}

void Player::resetPlayer() {
    AllianceWarData* war = AllianceWarData::getIntance();
    war->resetAllianceWarScoreData();
    war->resetAllianceWarData();
    TeamWarData::getIntance()->resetTeamWarData();
    resetRole();
    resetItems();
    resetBeauties();
    resetMaps();
    resetActivities();
    resetSocial();
    resetMail();
    resetCounters();
}

uint64_t Player::appendFuckIdBeforePlayerId(uint64_t baseId, uint32_t playerId) {
    // The scale is the smallest power of ten above the player id, at least 10, so id 0 still takes
    // one digit. Base 12 with player 345 gives scale 1000 and 12 * 1000 + 345 = 12345.
    uint64_t scale = 10;
    while (scale <= playerId) scale *= 10;
    uint64_t composed = 0;
    if (__builtin_mul_overflow(baseId, scale, &composed) || __builtin_add_overflow(composed, playerId, &composed))
        return 0;
    return composed;
}

bool Player::isFuncOpened(uint16_t funcId) const {
    if (funcId == 0) return true;
    return std::find(mPlayFuncRow.begin(), mPlayFuncRow.end(), funcId) != mPlayFuncRow.end();
}

bool Player::isMapSceneOpened(uint16_t sceneId) const {
    // The id may name an open map or the chapter of one. Scene 0 is compared with map ids only, so
    // a map whose chapter is 0 doesn't open it.
    for (const auto& [mapId, map] : mPlayerMapMap) {
        if (mapId == sceneId) return true;
        if (sceneId != 0 && tables::BaseMap::sharedBaseMap().getBaseMapById(mapId).chapterId == sceneId) return true;
    }
    return false;
}

uint32_t Player::getPlayerPropNum(uint16_t propId) const {
    for (const auto& [id, prop] : mPlayerPropMap) {
        if (prop.propId == propId) return prop.propNum;
    }
    return 0;
}

int Player::getCdRestTimes(uint8_t kind) const {
    const auto found = mPlayerCdNumMap.find(kind);
    if (found == mPlayerCdNumMap.end()) return -1;
    // Both counts become signed first, so more uses than allowed gives a negative number instead
    // of a huge one.
    return int(found->second.maxNum) - int(found->second.usedNum);
}

uint32_t Player::getPlayerPower() const {
    const playerAddition& a = mPlayerAddition;
    return static_cast<uint32_t>(
        FormulaUtils::getPower(a.hp, a.attack, a.defence, a.crit, a.uncrit, a.hit, a.unhit, a.block, a.unblock));
}

uint16_t Player::getPlayerEnergy() const {
    const uint32_t max = static_cast<uint32_t>(FormulaUtils::maxEnergy(mPlayerRole.vipLevel));
    const uint32_t now = model::nowSeconds();
    const uint32_t recover = mPlayerResource.energyRecoverTime;
    // A clock behind the recover time counts as no time passed; the unsigned difference would wrap
    // to about four billion seconds.
    const uint32_t elapsed = now >= recover ? now - recover : 0;
    return static_cast<uint16_t>(FormulaUtils::playerEnergy(max, mPlayerResource.energy, elapsed));
}

void Player::proUsefulResourceInfo(const resourceInfo& info, std::map<std::string, uint32_t>& amounts) {
    const std::pair<const char*, uint32_t> fields[] = {
        {"g", info.gold},    {"m", info.silver},        {"e", info.exp},    {"j", info.energy},
        {"y", info.yueli},   {"s", info.prestige},      {"v", info.vipExp}, {"b", info.allianceMoney},
        {"x", info.mapStar}, {"cm", info.countryMoney},
    };
    for (const auto& [key, amount] : fields) {
        // A zero amount leaves the entry that the map already has.
        if (amount != 0) amounts[key] = amount;
    }
}

void Player::postLevelUp(int level) {
    engine::post(playerevent::kLevelUp, level);
}

// Activities and prizes: running activities, prize lists, online and offline prizes, travel, elite-map prizes,
// worship, escort queues and the rob list.
#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "services/config/GameConfig.h"

namespace {

/// The activities that multiply a resource while they run: the multiple's key and how many steps make one.
struct ResourceMultiple {
    uint16_t activityId;
    const char* key;
    // Keeps part of the fraction in a whole number: a multiple of 1.5 is stored as 15 with scale
    // 10, but as 1 with scale 1. Whoever reads the value must know the scale of its key.
    uint32_t scale;
};
constexpr ResourceMultiple kResourceMultiples[] = {
    {112, "mission_day_resource_multiple", 1}, {113, "yabiao_resource_multiple", 1},
    {114, "yaoqian_silver_multiple", 1},       {115, "fight_exp_multiple", 1},
    {116, "strengthen_silver_multiple", 10},
};
/// The activity that a store build hides on an unmodified device.
constexpr uint16_t kStoreHiddenActivity = 118;
constexpr uint16_t kFirstRechargeActivity = 104;
constexpr uint16_t kSevenDayActivity = 126;

}  // namespace

void Player::observeActivities() {
    mObservers.add(this, &Player::biao);
    mObservers.add(this, &Player::invite);
    mObservers.add(this, &Player::activity);
    mObservers.add(this, &Player::loginPrize);
    mObservers.add(this, &Player::flashsale);
    mObservers.add(this, &Player::onBack417);
    mObservers.add(this, &Player::onBack428);
    mObservers.add(this, &Player::offlinePrize);
    mObservers.add(this, &Player::onlinePrize);
    mObservers.add(this, &Player::youliInfo);
    mObservers.add(this, &Player::elitePrize);
    mObservers.add(this, &Player::removeElitePrize);
    mObservers.add(this, &Player::robList);
}

// Starts from an empty state and carries over only the five fields copied here. A field added to
// the state is therefore emptied on relogin unless it gets a line of its own.
void Player::resetActivities() {
    PlayerActivityState fresh;
    fresh.mYouliInfo = mYouliInfo;
    fresh.mPreYouliInfo = mPreYouliInfo;
    fresh.mRechargePrizeTimeRest = mRechargePrizeTimeRest;
    fresh.mStoneToGoldNum = mStoneToGoldNum;
    fresh.mCanbaiPropCdTimeMap = mCanbaiPropCdTimeMap;
    static_cast<PlayerActivityState&>(*this) = std::move(fresh);
}

// Only the players listed in the message change; the escorts of others stay as they were.
void Player::biao(const SCmd330* message) {
    if (!message) return;
    for (const playerBiaoQueue& row : message->playerBiaoQueueRow) {
        // An escort with no time left has arrived.
        if (row.arriveTime == 0)
            mPlayerBiaoQueueMap.erase(row.playerId);
        else
            mPlayerBiaoQueueMap.insert_or_assign(row.playerId, row);
    }
}

void Player::invite(const SCmd336* message) {
    if (!message) return;
    // The rank is the key, so a new guard at a rank takes the place of the one before.
    model::storeEach(mInviteGuardMap, message->inviteGuardRow, [](const inviteGuard& g) { return g.rank; });
}

void Player::activity(const SCmd410* message) {
    if (!message) return;
    mPlayerActivity = message->playerActivityRow;
    // A multiple lasts only while its activity is listed.
    auto& multiples = GameConfig::sharedGameConfig().getResourceFormulaMultiple();
    // Every multiple goes back to neutral, 1 or 10 by its scale, before the running activities are
    // applied. Without this step the multiple of an ended activity would stay in force.
    for (const ResourceMultiple& multiple : kResourceMultiples) multiples[multiple.key] = multiple.scale;
    for (const playerActivity& running : mPlayerActivity) {
        for (const ResourceMultiple& multiple : kResourceMultiples) {
            if (multiple.activityId != running.activityId) continue;
            const Json::Value& params =
                tables::BaseActivity::sharedBaseActivity().getBaseActivityById(running.activityId).params;
            // The type is tested before the lookup by name, which JsonCpp doesn't accept on a list
            // or a number. Missing or non-numeric data counts as 1.0, the neutral multiple.
            const double number = params.isObject() && params["resource_multiple"].isNumeric()
                                      ? params["resource_multiple"].asDouble()
                                      : 1.0;
            // Zero and negative numbers give 0, because converting a negative double to an
            // unsigned integer is undefined.
            multiples[multiple.key] = number > 0 ? static_cast<uint32_t>(number * multiple.scale) : 0;
        }
    }
    // An unset function is tested first, since calling an empty `std::function` throws.
    if (sHidesActivity118 && sHidesActivity118())
        std::erase_if(mPlayerActivity, [](const playerActivity& a) { return a.activityId == kStoreHiddenActivity; });
}

void Player::loginPrize(const SCmd411* message) {
    if (!message) return;
    // The list is replaced whatever activity the message is about; the two activities below also
    // keep a copy of their own.
    mLoginPrize = message->activityPrizeRow;
    if (message->activityId == kFirstRechargeActivity && !message->activityPrizeRow.empty()) {
        // The first row received is kept, and later messages change only its state. The check for
        // an empty row above is what makes `front` valid here.
        if (mFirstRechargePrize.empty())
            mFirstRechargePrize.push_back(message->activityPrizeRow.front());
        else
            mFirstRechargePrize.front().prizeState = message->activityPrizeRow.front().prizeState;
    }
    if (message->activityId == kSevenDayActivity) mSevenPrize = message->activityPrizeRow;
}

void Player::flashsale(const SCmd412* message) {
    // Replaces the exchanges of this one activity; an empty row empties its list but keeps the
    // entry.
    if (message) mPlayerActivityExchangeMap[message->activityId] = message->activityExchangeRow;
}

void Player::onBack417(const SCmd417* message) {
    if (message) mStoneToGoldNum = message->frequency;
}

void Player::onBack428(const SCmd428* message) {
    if (!message) return;
    mCanbaiPrize = message->canBaiPropRow;
    mCanbaiQueue = message->canBaiQueueRow;
    // The time of receipt is the start from which the worship badge measures each prop's `cdTime`.
    // Prizes and times must change together, and a prop no longer listed loses its time.
    mCanbaiPropCdTimeMap.clear();
    const uint32_t now = model::nowSeconds();
    for (const canBaiProp& prop : mCanbaiPrize) mCanbaiPropCdTimeMap.insert_or_assign(prop.propId, now);
}

void Player::offlinePrize(const SCmd450* message) {
    if (message) mPlayerReward = message->playerRewardRow;
}

void Player::onlinePrize(const SCmd460* message) {
    if (!message) return;
    // A wait below zero is over: the prize is there to fetch.
    const uint32_t values[] = {message->onlinePrizeId, static_cast<uint32_t>(std::max(message->prizeTimeRest, 0)),
                               model::nowSeconds()};
    // Makes room for three values without cutting a longer list. Prize 7 with -5 seconds left,
    // received at second 1000, is stored as 7, 0, 1000.
    mOnlinePrize.resize(std::max<size_t>(mOnlinePrize.size(), 3));
    std::copy(std::begin(values), std::end(values), mOnlinePrize.begin());
}

void Player::youliInfo(const SCmd470* message) {
    if (!message) return;
    // The position is cleared before the copy, so the previous record keeps all the old travel
    // data except where it took place.
    mYouliInfo.youliPositionId = 0;
    mPreYouliInfo = mYouliInfo;
    // Copies just the `playerYouli` part of the message.
    mYouliInfo = static_cast<const playerYouli&>(*message);
}

void Player::elitePrize(const SCmd480* message) {
    if (!message) return;
    // Prizes of maps that the message doesn't list stay until `removeElitePrize` erases them; the
    // badge of type 12 shows while one is left.
    model::storeEach(mPlayerMapPrizeMap, message->playerMapPrizeRow,
                     [](const playerMapPrize& p) { return p.playerMapId; });
}

void Player::removeElitePrize(const SCmd483* message) {
    if (message) mPlayerMapPrizeMap.erase(message->playerMapId);
}

void Player::robList(const SCmd620* message) {
    if (message) mRobList = message->playerRecommendRow;
}

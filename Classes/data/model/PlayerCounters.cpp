// Use counters, cooldowns, the meditation and meal timers, and the re-send of refresh requests.
#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "net/protocol/requests/Alliance.h"
#include "net/protocol/requests/Missions.h"
#include "services/script/FormulaUtils.h"

namespace {

/// The daily-mission cooldown.
constexpr uint8_t kMissionDayCd = 1;
// A timer is started and stopped by the same name, so both calls must use these constants.
constexpr const char* kDaZuoTick = "updateDaZuoTime";
constexpr const char* kDrinkAndEatTick = "drinkAndEat";

// Gives every request type the same plain function signature, so that the table below can hold a
// pointer to it. The request is default-built, which is why only requests without fields fit.
template <class Request>
void send() {
    Request().execute();
}

/// The refresh requests that the server may ask for again, none with fields.
struct Refresh {
    uint16_t number;
    void (*send)();
};
constexpr Refresh kRefreshes[] = {
    {110, send<CCmd110>}, {120, send<CCmd120>}, {240, send<CCmd240>}, {260, send<CCmd260>}, {270, send<CCmd270>},
    {450, send<CCmd450>}, {490, send<CCmd490>}, {510, send<CCmd510>}, {530, send<CCmd530>}, {610, send<CCmd610>},
};

}  // namespace

void Player::observeCounters() {
    mObservers.add(this, &Player::dazuo);
    mObservers.add(this, &Player::cdNum);
    mObservers.add(this, &Player::cd);
    mObservers.add(this, &Player::drinkandeat);
    mObservers.add(this, &Player::onBack997);
}

// Empties the cooldown and counter maps. The running timers are not stopped here, and the two
// values they count are carried over.
void Player::resetCounters() {
    PlayerCounterState fresh;
    fresh.mDrinkAndEatTime = mDrinkAndEatTime;
    fresh.mMissiionDayTimeRest = mMissiionDayTimeRest;
    fresh.mDaZuoTime = mDaZuoTime;
    fresh.mResendPending = mResendPending;
    static_cast<PlayerCounterState&>(*this) = std::move(fresh);
}

void Player::cdNum(const SCmd240* message) {
    if (!message) return;
    model::storeEach(mPlayerCdNumMap, message->playerCdNumRow, [](const playerCdNum& n) { return n.cdNumId; });
    // Every counter of the table has its limit from the table, or from the VIP privileges, whatever the server sent.
    const uint8_t vip = mPlayerRole.vipLevel;
    auto& vipFun = tables::BaseVipFun::sharedBaseVipFun();
    for (const auto& [id, row] : tables::BaseCdNum::sharedBaseCdNum().getBaseCdNum()) {
        // A zero in the table sets no limit: the counter keeps what the server sent, or is not
        // created.
        if (row.maxNum == 0) continue;
        const auto kind = static_cast<uint8_t>(row.cdNumId);
        // Leaves a counter the server sent in place with its other values and adds one holding
        // just the kind where none came, so every limited kind can be looked up.
        playerCdNum& counter = mPlayerCdNumMap.try_emplace(kind, playerCdNum{kind}).first->second;
        // The VIP limit needs both a privilege id in the row and a level above 0. A row with
        // maxNum 5 and a privilege still gives 5 at level 0.
        if (row.vipFunId != 0 && vip != 0)
            counter.maxNum = static_cast<uint16_t>(vipFun.getValueByVipLevel(row.vipFunId, vip));
        else
            counter.maxNum = row.maxNum;
    }
}

void Player::cd(const SCmd250* message) {
    if (!message) return;
    const uint32_t now = model::nowSeconds();
    for (const playerCd& row : message->playerCdRow) {
        mPlayerCdMap.insert_or_assign(row.cdId, row);
        // The arrival second makes the time left computable later: 90 seconds received at local
        // second 1000 leave 60 at second 1030.
        mPlayerCdHelperMap.insert_or_assign(row.cdId, playerCd{row.cdId, now});
        if (row.cdId == kMissionDayCd) mMissiionDayTimeRest = {row.timeRest, now};
    }
}

// The value counts up towards the formula's maximum. The timer runs only below it; a message at or
// above the maximum stops a timer already running.
void Player::dazuo(const SCmd116* message) {
    if (!message) return;
    mDaZuoTime = message->expTime;
    if (mDaZuoTime < static_cast<uint32_t>(FormulaUtils::getExpTimeMax()))
        mTimers.every(kDaZuoTick, 1.0f, [this] { updateDaZuoTime(); });
    else
        mTimers.stop(kDaZuoTick);
}

// Posts before testing the limit, so the final value is announced too. From 98 with a maximum of
// 100, two ticks post 99 and 100, then the timer stops.
void Player::updateDaZuoTime() {
    ++mDaZuoTime;
    engine::post(playerevent::kRefreshDaZuo);
    if (mDaZuoTime >= static_cast<uint32_t>(FormulaUtils::getExpTimeMax())) mTimers.stop(kDaZuoTick);
}

void Player::drinkandeat(const SCmd414* message) {
    if (!message) return;
    mDrinkAndEatTime = message->timeRest;
    // No timer is started for zero. One still running finds the zero at its next tick and stops
    // itself.
    if (mDrinkAndEatTime == 0) return;
    mTimers.stop(kDrinkAndEatTick);
    mTimers.every(kDrinkAndEatTick, 1.0f, [this] {
        // The test keeps the unsigned value from wrapping below zero.
        if (mDrinkAndEatTime > 0) --mDrinkAndEatTime;
        if (mDrinkAndEatTime == 0) mTimers.stop(kDrinkAndEatTick);
    });
}

void Player::onBack997(const SCmd997* message) {
    if (!message) return;
    // Only remembers the numbers, replacing a list not yet sent; sendCmd does the sending.
    mResendCmdIds = message->cmdIdRefresh;
    mResendPending = true;
}

void Player::sendCmd() {
    if (!mResendPending) return;
    // Cleared before the requests go out, so a nested call returns at once instead of sending the
    // list again.
    mResendPending = false;
    for (const uint16_t number : mResendCmdIds) {
        // A number outside the table sends nothing, and a repeated one is sent again: 120, 999,
        // 120 sends request 120 twice.
        for (const Refresh& refresh : kRefreshes) {
            if (refresh.number == number) refresh.send();
        }
    }
    mResendCmdIds.clear();
}

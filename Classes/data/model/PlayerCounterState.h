// Use counters, cooldowns, the two local timers and the pending re-send of refresh requests.
#pragma once

#include "data/model/ModelStore.h"
#include "data/model/PlayerRecords.h"

class PlayerCounterState {
    friend class Player;

public:
    using CdMap = std::map<uint8_t, playerCd>;
    using CdNumMap = std::map<uint8_t, playerCdNum>;

    YAV_MODEL_FIELD(CdMap, PlayerCdMap)
    /// Per kind: the kind, and the local second its cooldown arrived (in the place of the seconds).
    YAV_MODEL_FIELD(CdMap, PlayerCdHelperMap)
    YAV_MODEL_FIELD(CdNumMap, PlayerCdNumMap)
    YAV_MODEL_FIELD(uint32_t, DrinkAndEatTime)
    /// [seconds of the daily-mission cooldown, local second received].
    YAV_MODEL_FIELD(model::Ids32, MissiionDayTimeRest)
    YAV_MODEL_FIELD(uint32_t, DaZuoTime)

protected:
    bool mResendPending = false;
    model::Ids16 mResendCmdIds;
};

// The numbers behind the answers: prizes, levels, props and buffs, as the sample pack's tables hold them, and what
// they do to a role.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "devserver/state/Account.h"
#include "net/protocol/messages/Prize.h"

namespace devserver {

/// A prize of gold, silver, experience and props.
prizeInfo makePrize(uint32_t gold, uint32_t silver, uint32_t exp = 0, std::vector<propInfo> props = {});
/// A mail's attachment text: a resource letter for each amount, the props under "p".
std::string attachmentText(const prizeInfo& prize);

/// The experience that takes a role from `level` to the next, as the role-level table grows it.
uint32_t levelExp(uint16_t level);

struct OnlinePrize {
    uint8_t id = 0;
    int32_t seconds = 0;  ///< online time needed, counted from the claim of the one before
    prizeInfo prize;
};
/// The online prizes, claimed in turn.
std::span<const OnlinePrize> onlinePrizes();
const OnlinePrize* onlinePrize(uint8_t id);

/// The online prize with the seconds left until it can be claimed at `now`; id 0 when all have been claimed.
SCmd460 onlinePrizeAt(const Role& role, int64_t now);

/// The two team battles of a server day, as the battle table gives their windows: battle 1 from 8:00 to 16:00,
/// battle 2 from 16:00 to midnight, in seconds of the day.
inline constexpr int64_t kTeamWarDayStart = 8 * 3600;
inline constexpr int64_t kTeamWarDayEnd = 16 * 3600;
inline constexpr int64_t kTeamWarNightStart = 16 * 3600;
inline constexpr int64_t kTeamWarNightEnd = 24 * 3600;
struct TeamWarWindow {
    uint8_t battleId = 0;
    int64_t start = 0;
    int64_t end = 0;
};
/// The battle that is on at `now`, or the next one.
TeamWarWindow teamWarWindow(int64_t now);
/// The team war as it stands at `now`: the battle on, or the next with its countdown to the start.
SCmd720 teamWarAt(int64_t now);

/// The prize of a row of the reward table, or none.
std::optional<prizeInfo> rewardPrize(uint32_t rewardId);

/// The seven-day activity and the prize of one of its days, or none.
inline constexpr uint16_t kSevenDayActivity = 126;
std::optional<prizeInfo> sevenDayPrize(uint32_t day);

/// The kitchen, whose request 411 is answered by its feast's countdown (message 414).
inline constexpr uint16_t kKitchenActivity = 103;
/// The kitchen's feast as its activity keeps it (`ActivityState::more`): the seconds until it opens, counted from
/// the state's `since`, and the feast's id.
struct Feast {
    uint32_t opensIn = 0;
    uint8_t id = 0;
};

/// What using or selling one of a prop does.
struct PropKind {
    uint32_t propId = 0;
    uint32_t sellPrice = 0;  ///< silver for each; 0: can't be sold
    uint32_t energy = 0;     ///< energy restored by using one
    uint16_t buffId = 0;     ///< the buff type using one starts
    uint32_t buffSeconds = 0;
    std::string buffEffect;
};
const PropKind* propKind(uint32_t propId);

/// What a grant changed, for the messages that tell the client.
struct Granted {
    SCmd260 props;                   ///< the stacks changed
    std::optional<SCmd112> levelUp;  ///< when the experience reached a new level
    std::vector<uint16_t> opened;    ///< functions opened by that level, in id order
};
/// Adds a prize to a role, levelling it up as far as its experience goes.
Granted grant(Role& role, uint32_t playerId, const prizeInfo& prize);

/// Takes `count` of a prop stack; the stack as it is left (count 0: gone), or none when there are too few.
std::optional<playerProp> takeProps(Role& role, uint64_t playerPropId, uint32_t count);

/// Starts or renews buff `kind` until `now + kind.buffSeconds`; the buff as sent.
playerBuff startBuff(Role& role, uint32_t playerId, const PropKind& kind, int64_t now);
/// The role's running buffs with the time each has left at `now`.
SCmd160 buffsAt(const Role& role, int64_t now);

}  // namespace devserver

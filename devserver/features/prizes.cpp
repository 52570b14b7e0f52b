// The home screen's prizes: offline rewards, the online prize, the practice reward and the seven-day prize (an
// activity, whose steps request 418 claims).
#include "devserver/features/Activities.h"
#include "devserver/features/Arena.h"
#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

/// Request 450: the rewards waiting.
void rewards(Exchange& exchange, const CCmd450&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->rewards);
}

/// Request 451: claims one reward, which leaves the list.
void claimReward(Exchange& exchange, const CCmd451& request) {
    Account* playingAccount = playing(exchange);
    if (!playingAccount) return;
    Account& account = *playingAccount;
    auto& waiting = account.role->rewards.playerRewardRow;
    const auto reward = std::ranges::find(waiting, request.playerRewardId, &playerReward::playerRewardId);
    // A row is erased when it is claimed, so a repeated request for the same id ends here and pays
    // nothing twice.
    if (reward == waiting.end()) return exchange.refuse(kRefusedRequest, "奖励不存在", request.playerRewardId);
    // Arena ranking rewards wait in the same list and are tried first. This branch returns early,
    // so the list and SCmd451 sent below belong to ordinary rewards only.
    if (const std::optional<prizeInfo> ranking = arenaPrize(reward->rewardId)) {
        waiting.erase(reward);
        return giveArenaPrize(exchange, account, *ranking);
    }
    // Looked up before the erase: the erase invalidates `reward`, and a reward id without a prize
    // is refused with its row still in the list.
    const std::optional<prizeInfo> prize = rewardPrize(reward->rewardId);
    if (!prize) return exchange.refuse(kRefusedRequest, "奖励不存在", request.playerRewardId);
    waiting.erase(reward);
    givePrize(exchange, account, *prize);
    exchange.send(account.role->rewards);
    exchange.send(SCmd451{});
}

// Request 460: the online prize as it stands at this moment, worked out from the clock rather than
// sent as stored.
void onlinePrizeState(Exchange& exchange, const CCmd460&) {
    if (Account* account = playing(exchange)) exchange.send(onlinePrizeAt(*account->role, exchange.clock().now()));
}

/// Request 461: the online prize, once its time has passed; the next one's countdown starts at the claim.
void claimOnlinePrize(Exchange& exchange, const CCmd461&) {
    Account* playingAccount = playing(exchange);
    if (!playingAccount) return;
    Account& account = *playingAccount;
    Role& role = *account.role;
    const int64_t now = exchange.clock().now();
    const OnlinePrize* prize = onlinePrize(role.onlinePrize.onlinePrizeId);
    // Claiming the last prize stores id 0, so the prize table must have no entry 0, or the series
    // would go on.
    if (!prize) return exchange.refuse(kRefusedRequest, "在线奖励已经领完");
    // The stored prizeTimeRest is the full wait written at the last claim, so the time still left
    // is worked out for `now`.
    if (onlinePrizeAt(role, now).prizeTimeRest > 0) return exchange.refuse(kRefusedRequest, "在线时间还不够");
    // Prizes follow each other by consecutive ids; a gap in the ids would end the series early.
    const OnlinePrize* next = onlinePrize(static_cast<uint8_t>(prize->id + 1));
    role.onlinePrize.onlinePrizeId = next ? next->id : 0;
    role.onlinePrize.prizeTimeRest = next ? next->seconds : 0;
    // The wait restarts at the claim: a prize claimed 100 seconds late does not shorten the next
    // wait.
    role.onlinePrizeSince = now;
    givePrize(exchange, account, prize->prize);
    exchange.send(onlinePrizeAt(role, now));
    succeed<SCmd461>(exchange);
}

/// Request 116: the practice timer.
void practice(Exchange& exchange, const CCmd116&) {
    // The record goes out as stored; nothing is brought up to date here.
    if (Account* account = playing(exchange)) exchange.send(account->role->meditation);
}

/// Request 117: takes the experience gathered by practice, which starts again from nothing.
void claimPractice(Exchange& exchange, const CCmd117&) {
    Account* playingAccount = playing(exchange);
    if (!playingAccount) return;
    Account& account = *playingAccount;
    SCmd116& meditation = account.role->meditation;
    if (meditation.exp == 0) return exchange.refuse(kRefusedRequest, "还没有修炼经验");
    // `meditation` refers to the role's own record, so the amount is copied before the reset;
    // otherwise the prize would carry 0 experience.
    const uint32_t exp = meditation.exp;
    meditation.exp = 0;
    meditation.expTime = 0;
    givePrize(exchange, account, makePrize(0, 0, exp));
    exchange.send(meditation);
    succeed<SCmd117>(exchange);
}

}  // namespace

void addPrizes(Handlers& handlers) {
    handlers.on<CCmd450>(rewards);
    handlers.on<CCmd451>(claimReward);
    handlers.on<CCmd460>(onlinePrizeState);
    handlers.on<CCmd461>(claimOnlinePrize);
    handlers.on<CCmd116>(practice);
    handlers.on<CCmd117>(claimPractice);
    handlers.activity(kSevenDayActivity,
                      {.claim = [](Exchange& exchange, Account& account, ActivityState& state, uint32_t day) {
                          // `day` both names the step to claim and picks its prize. The prize is
                          // looked up before claimStep runs, so sevenDayPrize must cope with any
                          // day passed in.
                          claimStep(exchange, account, kSevenDayActivity, state, day, sevenDayPrize(day));
                      }});
}

}  // namespace devserver

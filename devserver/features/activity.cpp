// The activity hall: which activities run (request 410), and the answers of each activity's panel.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>

#include "devserver/Clock.h"
#include "devserver/features/Activities.h"
#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "devserver/state/World.h"
#include "net/protocol/requests/Activities.h"

namespace devserver {
namespace {

constexpr int64_t kDay = 86400;
constexpr uint16_t kLoginActivity = 101;
constexpr uint16_t kOpeningActivity = 107;
constexpr uint16_t kFundActivity = 102;
constexpr uint8_t kClaimable = 1;

/// The activities that run, and how long the limited ones run from the role's first look at the hall.
struct Running {
    uint16_t id;
    int64_t lasts;  ///< seconds; 0 for one without an end
};
constexpr Running kRunning[] = {{101, 7 * kDay}, {102, 0},        {103, 0},        {104, 0},        {105, 3 * kDay},
                                {106, 0},        {107, 0},        {108, 0},        {109, 0},        {110, 0},
                                {111, 0},        {112, 2 * kDay}, {113, 2 * kDay}, {114, 2 * kDay}, {115, 2 * kDay},
                                {116, 2 * kDay}, {117, 5 * kDay}, {118, 0}};

/// The login prizes of activity 101, day by day, as its content row writes them.
prizeInfo loginPrize(uint32_t day) {
    switch (day) {
        case 1:
            return makePrize(0, 5000);
        case 2:
            return makePrize(0, 8000, 0, {{1300, 2}});
        case 3:
            return makePrize(20, 10000);
        case 4:
            return makePrize(0, 12000, 0, {{1200, 3}});
        case 5:
            return makePrize(30, 15000, 0, {{1300, 5}});
        case 6:
            return makePrize(0, 20000);
        default:
            return makePrize(100, 30000, 0, {{1200, 5}, {1300, 3}});
    }
}

/// The hall's start for the role: when it first asked, the limited activities began.
int64_t hallSince(Role& role, int64_t now) {
    ActivityState& hall = role.activity(0);
    if (hall.since == 0) hall.since = now;
    return hall.since;
}

/// The login steps reached by `now`: one a server day from the first, each claimable until it is claimed.
void reachLoginDays(ActivityState& state, int64_t now, uint32_t days) {
    if (state.since == 0) state.since = now;
    const int64_t reached = std::min<int64_t>(days, serverDay(now) - serverDay(state.since) + 1);
    for (int64_t day = 1; day <= reached; ++day) {
        const auto id = static_cast<uint16_t>(day);
        if (std::ranges::find(state.steps, id, &activityPrize::prizeId) == state.steps.end())
            state.steps.push_back({id, kClaimable});
    }
}

void sendRunning(Exchange& exchange, Role& role);

/// One exchange of a flash sale as the stand-in keeps it: what it takes and gives, and how often it can be made.
struct Sale {
    uint16_t activityId;
    uint16_t id;
    uint32_t gold;
    uint32_t silver;
    std::vector<propInfo> takes;
    std::vector<propInfo> gives;
    uint32_t limit;  ///< 101 or more: none
};
const Sale kSales[] = {{105, 1, 0, 5000, {}, {{1300, 2}}, 5},
                       {105, 2, 0, 0, {{1300, 3}}, {{1200, 1}}, 101},
                       {105, 3, 20, 1000, {}, {{3001, 2}}, 3},
                       {110, 1, 0, 0, {{1300, 2}}, {{1200, 1}}, 10}};
constexpr uint16_t kFlashSales[] = {105, 110};

/// How often each exchange of a flash sale was made.
using SaleCounts = std::map<uint16_t, uint32_t>;

SCmd412 saleCounts(uint16_t activityId, ActivityState& state) {
    SCmd412 message;
    message.activityId = activityId;
    for (const auto& [id, made] : state.more<SaleCounts>()) message.activityExchangeRow.push_back({id, made});
    return message;
}

/// How much of a prop the role holds over all its stacks.
uint32_t heldProp(const Role& role, uint32_t propId) {
    uint32_t held = 0;
    for (const playerProp& stack : role.props.playerPropRow)
        if (stack.propId == propId) held += stack.propNum;
    return held;
}

/// Takes `count` of a prop from its stacks in turn; the stacks as they are left go into `changed`.
void takeProp(Role& role, uint32_t propId, uint32_t count, SCmd260& changed) {
    std::vector<uint64_t> stacks;
    for (const playerProp& stack : role.props.playerPropRow)
        if (stack.propId == propId) stacks.push_back(stack.playerPropId);
    for (const uint64_t stack : stacks) {
        if (count == 0) break;
        const auto it = std::ranges::find(role.props.playerPropRow, stack, &playerProp::playerPropId);
        const uint32_t taken = std::min(count, it->propNum);
        if (const std::optional<playerProp> left = takeProps(role, stack, taken))
            changed.playerPropRow.push_back(*left);
        count -= taken;
    }
}

/// Request 420 of a flash sale: the exchange is made when it is under its limit and the role has what it takes;
/// the resources, the props and the counts follow, then the reply.
void exchangeSale(Exchange& exchange, Account& account, const Sale& sale) {
    Role& role = *account.role;
    ActivityState& state = role.activity(sale.activityId);
    uint32_t& made = state.more<SaleCounts>()[sale.id];
    if (sale.limit < 101 && made >= sale.limit) return exchange.refuse(kRefusedRequest, "兑换次数已用完", sale.id);
    if (role.resources.playerGold < sale.gold) return exchange.refuseFor(Lack::Gold);
    if (role.resources.playerSilver < sale.silver) return exchange.refuseFor(Lack::Silver);
    for (const propInfo& take : sale.takes)
        if (heldProp(role, take.propId) < take.propNum) return exchange.refuseFor(Lack::Prop, take.propId);
    role.resources.playerGold -= sale.gold;
    role.resources.playerSilver -= sale.silver;
    SCmd260 changed;
    for (const propInfo& take : sale.takes) takeProp(role, take.propId, take.propNum, changed);
    const Granted granted = grant(role, account.playerId, makePrize(0, 0, 0, sale.gives));
    for (const playerProp& stack : granted.props.playerPropRow) changed.playerPropRow.push_back(stack);
    ++made;
    exchange.send(role.resources);
    exchange.send(changed);
    exchange.send(saleCounts(sale.activityId, state));
    succeed<SCmd420>(exchange);
}

void exchangeWords(Exchange& exchange, Account& account, uint16_t option);

void exchangeOf(Exchange& exchange, const CCmd420& request) {
    Account* account = playing(exchange);
    if (!account) return;
    for (const Sale& sale : kSales)
        if (sale.activityId == request.activityId && sale.id == request.id)
            return exchangeSale(exchange, *account, sale);
    if (request.activityId == kFundActivity) return exchangeWords(exchange, *account, request.id);
    exchange.refuse(kRefusedRequest, "没有这项兑换", request.id);
}

constexpr uint8_t kSpinCounter = 8;
constexpr uint16_t kSpins = 8;
constexpr uint16_t kSilverSpins = 4;
constexpr uint16_t kFirstWheelProp = 4008;
constexpr uint16_t kFirstWord = 3000;
constexpr uint16_t kSpinNotice = 301;
constexpr uint16_t kExchangeNotice = 302;

/// The fund as the stand-in keeps it for a role: the pool shown and the notices of its spins and exchanges.
struct Fund {
    uint32_t pool = 2'540'000;
    std::vector<noticeTpl> notices;
};

/// The role's counter of the day's spins, made when it has none.
playerCdNum& spinCounter(Role& role) {
    auto& rows = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(rows, kSpinCounter, &playerCdNum::cdNumId);
    if (found != rows.end()) return *found;
    rows.push_back({kSpinCounter, 0, 0, kSpins, 0});
    return rows.back();
}

std::string propName(uint32_t propId) {
    static constexpr std::string_view kWheel = "福禄寿喜财吉祥如";
    const uint32_t index = propId - kFirstWheelProp;
    return index < 8 ? std::string(kWheel.substr(index * 3, 3)) + "字帖" : std::to_string(propId);
}

/// Request 419: a spin for silver (the first four of the day) or gold, which wins a wheel prop and collects its word.
void spin(Exchange& exchange, const CCmd419&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerCdNum& counter = spinCounter(role);
    if (counter.usedNum >= counter.maxNum) return exchange.refuseFor(Lack::Times);
    const uint32_t n = counter.usedNum + 1u;
    if (n <= kSilverSpins) {
        const uint64_t silver = 1000ull * (n + 1);  // the formula turnSilver
        if (role.resources.playerSilver < silver) return exchange.refuseFor(Lack::Silver);
        role.resources.playerSilver -= silver;
    } else if (!payGold(exchange, role, 10 * (n + 1))) {  // the formula turnGold
        return;
    }
    ++counter.usedNum;
    const auto index = static_cast<uint16_t>(exchange.world().random()() % 8);
    const uint16_t won = kFirstWheelProp + index;
    const Granted granted =
        grant(role, account->playerId, makePrize(0, 0, 0, {{won, 1}, {uint16_t(kFirstWord + index), 1}}));
    Fund& fund = role.activity(kFundActivity).more<Fund>();
    fund.pool += 10000;
    fund.notices.push_back({kSpinNotice, {role.role.roleName, propName(won)}, ""});
    exchange.send(role.resources);
    exchange.send(role.counters);
    exchange.send(granted.props);
    SCmd419 reply;
    reply.propId = won;
    exchange.send(reply);
}

/// Request 420 of the fund: an exchange of collected words for gold.
void exchangeWords(Exchange& exchange, Account& account, uint16_t option) {
    Role& role = *account.role;
    struct Option {
        uint32_t firstFour;
        uint32_t lastFour;
        uint32_t gold;
    };
    static constexpr Option kOptions[] = {{2, 0, 50}, {0, 2, 100}, {5, 2, 500}};
    if (option < 1 || option > 3) return exchange.refuse(kRefusedRequest, "没有这项兑换", option);
    const Option& chosen = kOptions[option - 1];
    for (uint16_t word = kFirstWord; word < kFirstWord + 8; ++word) {
        const uint32_t needed = word < kFirstWord + 4 ? chosen.firstFour : chosen.lastFour;
        if (heldProp(role, word) < needed) return exchange.refuseFor(Lack::Prop, word);
    }
    SCmd260 changed;
    for (uint16_t word = kFirstWord; word < kFirstWord + 8; ++word)
        takeProp(role, word, word < kFirstWord + 4 ? chosen.firstFour : chosen.lastFour, changed);
    role.resources.playerGold += chosen.gold;
    role.activity(kFundActivity)
        .more<Fund>()
        .notices.push_back({kExchangeNotice, {role.role.roleName, std::to_string(chosen.gold) + "元宝"}, ""});
    exchange.send(role.resources);
    exchange.send(changed);
    succeed<SCmd420>(exchange);
}

constexpr uint16_t kStoneActivity = 106;
/// The gold of the day's first, second and third conversion, as the activity's table writes it.
constexpr uint32_t kStoneCosts[] = {10, 20, 50};

/// The day's conversions of stone to gold, counted afresh each server day.
struct Stones {
    int64_t day = 0;
    int8_t made = 0;
};

Stones& stonesToday(Role& role, int64_t now) {
    Stones& stones = role.activity(kStoneActivity).more<Stones>();
    if (stones.day != serverDay(now)) stones = {serverDay(now), 0};
    return stones;
}

SCmd417 stoneCount(const Stones& stones) {
    SCmd417 message;
    message.frequency = stones.made;
    return message;
}

/// Request 422: the day's next conversion, which pays its gold and wins between half and four times as much.
void stoneToGold(Exchange& exchange, const CCmd422&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    Stones& stones = stonesToday(role, exchange.clock().now());
    if (stones.made >= int8_t(std::size(kStoneCosts))) return exchange.refuseFor(Lack::Times);
    const uint32_t cost = kStoneCosts[stones.made];
    if (!payGold(exchange, role, cost)) return;
    const uint32_t won = cost / 2 + exchange.world().random()() % (cost * 4 - cost / 2 + 1);
    role.resources.playerGold += won;
    ++stones.made;
    exchange.send(role.resources);
    exchange.send(stoneCount(stones));
    SCmd422 reply;
    reply.gold = won;
    exchange.send(reply);
}

constexpr uint16_t kBaguaActivity = 108;

/// The bagua prizes 1 to 8, as the activity's table writes them.
prizeInfo baguaPrize(uint8_t id) {
    switch (id) {
        case 1:
            return makePrize(0, 10000);
        case 2:
            return makePrize(10, 0);
        case 3:
            return makePrize(0, 0, 0, {{1300, 2}});
        case 5:
            return makePrize(0, 20000);
        case 6:
            return makePrize(0, 0, 0, {{1200, 2}});
        case 7:
            return makePrize(20, 0);
        case 8:
            return makePrize(0, 50000);
        default: {
            prizeInfo yueli = makePrize(0, 0);
            yueli.resourceInfo.yueli = 200;
            return yueli;
        }
    }
}

/// The server day of `now` as the number YYYYMMDD.
uint32_t dayNumber(int64_t now) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(serverDay(now)))};
    return static_cast<uint32_t>(int(date.year()) * 10000 + unsigned(date.month()) * 100 + unsigned(date.day()));
}

SCmd427 baguaDraws(ActivityState& state) {
    SCmd427 message;
    message.yaoJiangPrizeRow = state.more<std::vector<yaoJiangPrize>>();
    return message;
}

/// Request 426: the day's draw, one of the prizes not drawn yet; the prize, the answer and the draws follow.
void drawBagua(Exchange& exchange, const CCmd426&) {
    Account* account = playing(exchange);
    if (!account) return;
    ActivityState& state = account->role->activity(kBaguaActivity);
    auto& drawn = state.more<std::vector<yaoJiangPrize>>();
    const uint32_t today = dayNumber(exchange.clock().now());
    if (drawn.size() >= 8) return exchange.refuse(kRefusedRequest, "已完成全部参悟");
    if (std::ranges::find(drawn, today, &yaoJiangPrize::drawDate) != drawn.end())
        return exchange.refuse(kRefusedRequest, "今日已参悟");
    std::vector<uint8_t> left;
    for (uint8_t id = 1; id <= 8; ++id)
        if (std::ranges::find(drawn, id, &yaoJiangPrize::prizeId) == drawn.end()) left.push_back(id);
    const uint8_t won = left[exchange.world().random()() % left.size()];
    drawn.push_back({won, today});
    const Granted granted = grant(*account->role, account->playerId, baguaPrize(won));
    exchange.send(account->role->resources);
    if (!granted.props.playerPropRow.empty()) exchange.send(granted.props);
    SCmd426 reply;
    reply.prizeId = static_cast<int8_t>(won);
    exchange.send(reply);
    exchange.send(baguaDraws(state));
}

constexpr uint16_t kGiftCodeActivity = 118;
/// The gift code that the stand-in takes, once a role.
constexpr std::string_view kGiftCode = "TAOYUAN2027";

/// Request 432: a gift code, which gives its prize once.
void redeemCode(Exchange& exchange, const CCmd432& request) {
    Account* account = playing(exchange);
    if (!account) return;
    bool& used = account->role->activity(kGiftCodeActivity).more<bool>();
    if (request.cardCode != kGiftCode) return exchange.refuse(kRefusedRequest, "礼包卡无效");
    if (used) return exchange.refuse(kRefusedRequest, "礼包卡已使用");
    used = true;
    givePrize(exchange, *account, makePrize(50, 20000, 0, {{1300, 5}}));
    succeed<SCmd432>(exchange);
}

constexpr uint16_t kWorshipActivity = 109;
constexpr uint8_t kWorshipCounter = 16;
constexpr uint8_t kWorships = 3;
/// Made-up friends answer an invitation this long after it was sent.
constexpr int64_t kAssistAfter = 60;

/// A worship prop as the stand-in knows it: whether friends may assist, the level it asks and the wait after use.
struct Offering {
    uint16_t propId;
    bool alone;
    uint16_t levelSelf;
    int64_t wait;
    prizeInfo prize;
};
const Offering* offering(uint16_t propId) {
    static const Offering kOfferings[] = {{2046, true, 1, kDay, makePrize(0, 5000)},
                                          {2091, false, 5, 2 * kDay, makePrize(10, 10000, 0, {{1300, 2}})},
                                          {2130, false, 20, 3 * kDay, makePrize(50, 20000, 0, {{1200, 3}})}};
    for (const Offering& known : kOfferings)
        if (known.propId == propId) return &known;
    return nullptr;
}

/// The role's worship: the time from which each prop can be used again, and the running queue.
struct Worship {
    std::map<uint16_t, int64_t> usableAt;
    std::optional<canBaiQueue> queue;
    std::vector<uint32_t> invited;
    int64_t since = 0;
    uint32_t nextQueue = 1;
};

playerCdNum& worshipCounter(Role& role) {
    auto& rows = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(rows, kWorshipCounter, &playerCdNum::cdNumId);
    if (found != rows.end()) return *found;
    rows.push_back({kWorshipCounter, 0, 0, kWorships, 0});
    return rows.back();
}

/// Message 428 at `now`: the props with their waits, and the queue with the friends that have assisted by then.
SCmd428 worshipAt(Role& role, int64_t now) {
    Worship& worship = role.activity(kWorshipActivity).more<Worship>();
    SCmd428 message;
    for (const uint16_t prop : {2046, 2091, 2130}) {
        const auto at = worship.usableAt.find(prop);
        const int64_t wait = at == worship.usableAt.end() ? 0 : std::max<int64_t>(0, at->second - now);
        message.canBaiPropRow.push_back({prop, static_cast<uint32_t>(wait)});
    }
    if (worship.queue) {
        const bool assisted = now - worship.since >= kAssistAfter;
        for (canBaiFriend& mate : worship.queue->canBaiFriendRow) mate.assistState = assisted ? 1 : 0;
        if (assisted || worship.queue->canBaiFriendRow.empty()) worship.queue->queueState = 1;
        message.canBaiQueueRow.push_back(*worship.queue);
    }
    return message;
}

/// Request 429: a worship with a prop and the friends invited to assist.
void startWorship(Exchange& exchange, const CCmd429& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const int64_t now = exchange.clock().now();
    Worship& worship = role.activity(kWorshipActivity).more<Worship>();
    const Offering* known = offering(request.propId);
    if (!known) return exchange.refuse(kRefusedRequest, "没有这种祭品", request.propId);
    if (worship.queue) return exchange.refuse(kRefusedRequest, "正在祭拜中");
    if (role.role.roleLevel < known->levelSelf) return exchange.refuse(kRefusedRequest, "等级不足");
    if (const auto at = worship.usableAt.find(request.propId); at != worship.usableAt.end() && at->second > now)
        return exchange.refuse(kRefusedRequest, "祭品尚未冷却", request.propId);
    playerCdNum& counter = worshipCounter(role);
    if (counter.usedNum >= counter.maxNum) return exchange.refuseFor(Lack::Times);
    canBaiQueue queue{worship.nextQueue++, request.propId, 0, {}};
    if (!known->alone) {
        std::string rest = request.playerIdFriends;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const auto id = static_cast<uint32_t>(std::strtoul(rest.substr(0, comma).c_str(), nullptr, 10));
            rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
            // Only the role's own friends can be invited.
            const auto mate = std::ranges::find(role.friends.playerFriendRow, id, &playerFriend::playerId);
            if (mate != role.friends.playerFriendRow.end()) queue.canBaiFriendRow.push_back({mate->roleName, 0});
        }
    }
    ++counter.usedNum;
    worship.queue = queue;
    worship.since = now;
    exchange.send(role.counters);
    exchange.send(role.props);
    exchange.send(worshipAt(role, now));
    succeed<SCmd429>(exchange);
}

/// Request 430: the running worship is called off, and its use of the day given back; the counters and the
/// worship follow, then the reply.
void cancelWorship(Exchange& exchange, const CCmd430&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    Worship& worship = role.activity(kWorshipActivity).more<Worship>();
    if (!worship.queue) return exchange.refuse(kRefusedRequest, "没有进行中的祭拜");
    worship.queue.reset();
    playerCdNum& counter = worshipCounter(role);
    if (counter.usedNum > 0) --counter.usedNum;
    exchange.send(role.counters);
    exchange.send(worshipAt(role, exchange.clock().now()));
    succeed<SCmd430>(exchange);
}

/// Request 418 of the worship: the prize of the finished queue, after which its prop waits.
void claimWorship(Exchange& exchange, Account& account, uint32_t propId) {
    Role& role = *account.role;
    const int64_t now = exchange.clock().now();
    const SCmd428 state = worshipAt(role, now);
    Worship& worship = role.activity(kWorshipActivity).more<Worship>();
    if (!worship.queue || worship.queue->propId != propId || state.canBaiQueueRow.front().queueState == 0)
        return exchange.refuse(kRefusedRequest, "祭拜尚未完成", propId);
    const Offering* known = offering(worship.queue->propId);
    worship.usableAt[worship.queue->propId] = now + (known ? known->wait : 0);
    worship.queue.reset();
    if (known) givePrize(exchange, account, known->prize);
    sendRunning(exchange, role);
    exchange.send(worshipAt(role, now));
    succeed<SCmd418>(exchange);
}

SCmd410 runningAt(Role& role, int64_t now);
void countBadges(Role& role, SCmd410& list);

/// The activity list as it stands after a change, for the strip's counts.
void sendRunning(Exchange& exchange, Role& role) {
    role.activities = runningAt(role, exchange.clock().now());
    countBadges(role, role.activities);
    exchange.send(role.activities);
}

/// Request 418 of a login-prize activity: a claimable step is claimed for its prize; the prize, the list with its
/// counts, the steps and the reply follow. A step without a prize, or not claimable, is refused.
void claimDay(Exchange& exchange, Account& account, uint16_t activityId, ActivityState& state, uint32_t id,
              const std::optional<prizeInfo>& prize) {
    const auto step =
        std::ranges::find(state.steps, id, [](const activityPrize& row) { return static_cast<uint32_t>(row.prizeId); });
    if (!prize || step == state.steps.end() || step->prizeState != kClaimable)
        return exchange.refuse(kRefusedRequest, "不能领取该奖励", id);
    step->prizeState = 2;
    givePrize(exchange, account, *prize);
    sendRunning(exchange, *account.role);
    exchange.send(activitySteps(activityId, state));
    succeed<SCmd418>(exchange);
}

SCmd410 runningAt(Role& role, int64_t now) {
    const int64_t since = hallSince(role, now);
    SCmd410 list;
    for (const Running& running : kRunning) {
        playerActivity entry;
        entry.activityId = running.id;
        if (running.lasts > 0) {
            entry.timeRest = static_cast<uint32_t>(std::max<int64_t>(0, since + running.lasts - now));
            entry.timeBegin = dateText(since);
            entry.timeEnd = dateText(since + running.lasts);
        }
        list.playerActivityRow.push_back(entry);
    }
    return list;
}

/// The login activity's badge: its steps waiting to be claimed.
void countBadges(Role& role, SCmd410& list) {
    for (playerActivity& entry : list.playerActivityRow) {
        if (entry.activityId != kLoginActivity) continue;
        const auto& steps = role.activity(kLoginActivity).steps;
        entry.badgeCount = static_cast<uint32_t>(std::ranges::count(steps, kClaimable, &activityPrize::prizeState));
    }
}

void activities(Exchange& exchange, const CCmd410&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const int64_t now = exchange.clock().now();
    reachLoginDays(role.activity(kLoginActivity), now, 7);
    role.activities = runningAt(role, now);
    countBadges(role, role.activities);
    exchange.send(role.activities);
}

}  // namespace

void addActivity(Handlers& handlers) {
    handlers.on<CCmd410>(activities);
    handlers.on<CCmd420>(exchangeOf);
    handlers.on<CCmd419>(spin);
    handlers.on<CCmd422>(stoneToGold);
    handlers.on<CCmd426>(drawBagua);
    handlers.on<CCmd432>(redeemCode);
    handlers.on<CCmd429>(startWorship);
    handlers.on<CCmd430>(cancelWorship);
    // An invitation answered: the stand-in's made-up players do their own assisting.
    handlers.on<CCmd431>([](Exchange& exchange, const CCmd431&) {
        if (playing(exchange)) succeed<SCmd431>(exchange);
    });
    handlers.activity(kWorshipActivity, {.show =
                                             [](Exchange& exchange, Account& account, ActivityState&) {
                                                 // The day's worships, then the props and the queue.
                                                 worshipCounter(*account.role);
                                                 exchange.send(account.role->counters);
                                                 exchange.send(worshipAt(*account.role, exchange.clock().now()));
                                             },
                                         .claim = [](Exchange& exchange, Account& account, ActivityState&,
                                                     uint32_t id) { claimWorship(exchange, account, id); }});
    handlers.activity(kBaguaActivity, {.show = [](Exchange& exchange, Account&, ActivityState& state) {
                          exchange.send(baguaDraws(state));
                      }});
    handlers.activity(kStoneActivity, {.show = [](Exchange& exchange, Account& account, ActivityState&) {
                          exchange.send(stoneCount(stonesToday(*account.role, exchange.clock().now())));
                      }});
    handlers.on<CCmd433>([](Exchange& exchange, const CCmd433&) {
        Account* account = playing(exchange);
        if (!account) return;
        SCmd433 notices;
        notices.noticeTplRow = account->role->activity(kFundActivity).more<Fund>().notices;
        exchange.send(notices);
    });
    handlers.activity(kFundActivity, {.show = [](Exchange& exchange, Account& account, ActivityState& state) {
                          spinCounter(*account.role);
                          exchange.send(account.role->counters);
                          SCmd413 pool;
                          pool.pool = state.more<Fund>().pool;
                          exchange.send(pool);
                      }});
    for (const uint16_t sale : kFlashSales)
        handlers.activity(sale, {.show = [sale](Exchange& exchange, Account&, ActivityState& state) {
                              exchange.send(saleCounts(sale, state));
                          }});
    handlers.activity(kLoginActivity, {.show =
                                           [](Exchange& exchange, Account&, ActivityState& state) {
                                               reachLoginDays(state, exchange.clock().now(), 7);
                                               exchange.send(activitySteps(kLoginActivity, state));
                                           },
                                       .claim =
                                           [](Exchange& exchange, Account& account, ActivityState& state, uint32_t id) {
                                               reachLoginDays(state, exchange.clock().now(), 7);
                                               claimDay(
                                                   exchange, account, kLoginActivity, state, id,
                                                   id >= 1 && id <= 7 ? std::optional(loginPrize(id)) : std::nullopt);
                                           }});
    // The opening gifts: both days open at once.
    handlers.activity(kOpeningActivity,
                      {.show =
                           [](Exchange& exchange, Account&, ActivityState& state) {
                               if (state.steps.empty()) state.steps = {{1, kClaimable}, {2, kClaimable}};
                               exchange.send(activitySteps(kOpeningActivity, state));
                           },
                       .claim =
                           [](Exchange& exchange, Account& account, ActivityState& state, uint32_t id) {
                               const std::optional<prizeInfo> prize =
                                   id == 1   ? std::optional(makePrize(0, 10000, 0, {{1300, 2}}))
                                   : id == 2 ? std::optional(makePrize(20, 0))
                                             : std::nullopt;
                               claimDay(exchange, account, kOpeningActivity, state, id, prize);
                           }});
}

}  // namespace devserver

/*
 * Holds the prize, prop and level tables and applies them to a role. The look-ups return a null
 * pointer or an empty optional for an unknown id, and the time functions work out what is left
 * from a `now` the caller passes in. grant, takeProps and startBuff change the Role directly and
 * return a copy of what changed, for the caller to send on. Buffs rest on two records that belong
 * together: startBuff writes the row and its end time, and buffsAt reads both.
 */
#include "devserver/state/Rules.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "devserver/Clock.h"
#include "devserver/state/World.h"

namespace devserver {
namespace {

/// Open levels of the function table.
constexpr std::array<std::pair<uint16_t, uint16_t>, 11> kFunctionLevels = {
    {{1, 1}, {2, 1}, {3, 5}, {4, 3}, {5, 1}, {6, 8}, {12, 10}, {60, 1}, {61, 12}, {240, 6}, {74, 7}}};

/// What a level adds to the role's attributes.
constexpr uint32_t kHpPerLevel = 100;
constexpr uint32_t kAttackPerLevel = 10;
constexpr uint32_t kDefencePerLevel = 8;
constexpr uint32_t kSpeedPerLevel = 2;

// At this level grant stops spending experience, so further experience piles up in the role.
constexpr uint16_t kMaxLevel = 200;

}  // namespace

prizeInfo makePrize(uint32_t gold, uint32_t silver, uint32_t exp, std::vector<propInfo> props) {
    prizeInfo prize;
    prize.resourceInfo.gold = gold;
    prize.resourceInfo.silver = silver;
    prize.resourceInfo.exp = exp;
    prize.propInfoRow = std::move(props);
    return prize;
}

// Amounts of 0 are left out: 100 gold with two of prop 1300 gives {"g":100,"p":{"1300":2}}, and a
// prize of nothing gives {}.
std::string attachmentText(const prizeInfo& prize) {
    std::vector<std::string> members;
    const auto& r = prize.resourceInfo;
    for (const auto& [letter, amount] : {std::pair{"g", r.gold}, {"m", r.silver}, {"e", r.exp}, {"j", r.energy}}) {
        if (amount != 0) members.push_back(fmt::format(R"("{}":{})", letter, amount));
    }
    if (!prize.propInfoRow.empty()) {
        std::vector<std::string> props;
        for (const propInfo& prop : prize.propInfoRow)
            props.push_back(fmt::format(R"("{}":{})", prop.propId, prop.propNum));
        // In a format string a doubled brace prints one, so the three here are a literal brace
        // around the placeholder.
        members.push_back(fmt::format(R"("p":{{{}}})", fmt::join(props, ",")));
    }
    return fmt::format("{{{}}}", fmt::join(members, ","));
}

uint32_t levelExp(uint16_t level) {
    return 100u * level * level;
}

std::span<const OnlinePrize> onlinePrizes() {
    static const std::array<OnlinePrize, 4> prizes = {{
        {1, 300, makePrize(0, 1000)},
        {2, 900, makePrize(0, 2000, 0, {{1300, 2}})},
        {3, 1800, makePrize(10, 0, 0, {{1301, 1}})},
        {4, 3600, makePrize(20, 5000, 500, {{3001, 2}})},
    }};
    return prizes;
}

const OnlinePrize* onlinePrize(uint8_t id) {
    for (const OnlinePrize& prize : onlinePrizes()) {
        if (prize.id == id) return &prize;
    }
    return nullptr;
}

// With the count started at 1000, prize 2 (900 seconds) at `now` 1600 has 1000 + 900 - 1600 = 300
// seconds left. The max keeps an overdue prize at 0 instead of below it.
SCmd460 onlinePrizeAt(const Role& role, int64_t now) {
    SCmd460 state;
    state.onlinePrizeId = role.onlinePrize.onlinePrizeId;
    const OnlinePrize* next = onlinePrize(state.onlinePrizeId);
    // Returns a fresh message, not `state`, which already carries the id that wasn't found.
    if (!next) return {};
    state.prizeTimeRest = static_cast<int32_t>(std::max<int64_t>(0, role.onlinePrizeSince + next->seconds - now));
    return state;
}

TeamWarWindow teamWarWindow(int64_t now) {
    const int64_t day = nextMidnight(now) - kSecondsPerDay;
    for (const TeamWarWindow& window : {TeamWarWindow{1, day + kTeamWarDayStart, day + kTeamWarDayEnd},
                                        TeamWarWindow{2, day + kTeamWarNightStart, day + kTeamWarNightEnd}}) {
        // Only the end is tested, so before 8:00 this picks battle 1 although it hasn't begun. The
        // end is exclusive: at 16:00 sharp battle 2 is returned.
        if (now < window.end) return window;
    }
    return {1, day + kSecondsPerDay + kTeamWarDayStart, day + kSecondsPerDay + kTeamWarDayEnd};
}

// At 7:00 the start is 3600 seconds away and the end 32400; at 10:00 the start reads 0 and the end
// 21600.
SCmd720 teamWarAt(int64_t now) {
    const TeamWarWindow window = teamWarWindow(now);
    return {.teamBattleId = window.battleId,
            .startTimeRest = static_cast<uint32_t>(std::max<int64_t>(0, window.start - now)),
            .endTimeRest = static_cast<uint32_t>(window.end - now)};
}

std::optional<prizeInfo> rewardPrize(uint32_t rewardId) {
    switch (rewardId) {
        case 1:
            return makePrize(0, 5000, 0, {{1300, 10}});
        case 2:
            return makePrize(20, 20000, 0, {{3001, 5}});
        case 3:
            return makePrize(50, 50000, 0, {{2001, 2}});
        case 4:
            return makePrize(100, 100000, 0, {{2002, 2}});
        default:
            return std::nullopt;
    }
}

// Silver and the count of prop 1300 grow with the day. Day 7 gives 14000 silver, seven of 1300,
// two of 3001 and 100 gold.
std::optional<prizeInfo> sevenDayPrize(uint32_t day) {
    if (day < 1 || day > 7) return std::nullopt;
    const auto silver = static_cast<uint32_t>(2000 * day);
    std::vector<propInfo> props = {{1300, day}};
    if (day == 4) props.push_back({3001, 3});
    if (day == 5) props.push_back({2001, 1});
    if (day == 7) props.push_back({3001, 2});
    return makePrize(day == 7 ? 100 : 0, silver, 0, std::move(props));
}

// Fields a row leaves out keep the defaults of PropKind, so prop 2001 restores no energy and has
// buff id 0. The pointer is into a static table and stays valid.
const PropKind* propKind(uint32_t propId) {
    static const std::array<PropKind, 10> kinds = {{
        {1200, 50},
        {1300, 20, 5},
        {1301, 80, 10},
        {2001, 100},
        {2002, 300},
        {3001, 100},
        {4001, 0, 0, 1, 3600, R"({"2":{"attack":0.1}})"},
        {4002, 0, 0, 2, 3600, R"({"2":{"defence":0.1}})"},
        {4003, 0, 0, 3, 7200, R"({"2":{"hp":0.1}})"},
        {9008, 0, 20},
    }};
    const auto found = std::ranges::find(kinds, propId, &PropKind::propId);
    return found == kinds.end() ? nullptr : &*found;
}

Granted grant(Role& role, uint32_t playerId, const prizeInfo& prize) {
    Granted granted;
    auto& have = role.resources;
    const auto& add = prize.resourceInfo;
    have.playerGold += add.gold;
    have.playerSilver += add.silver;
    have.playerEnergy += add.energy;
    have.playerYueli += add.yueli;
    have.playerPrestige += add.prestige;
    have.playerVipExp += add.vipExp;
    have.playerExp += add.exp;
    for (const propInfo& prop : prize.propInfoRow) {
        // Skipped before the search, so that a count of 0 doesn't create an empty stack.
        if (prop.propNum == 0) continue;
        auto& rows = role.props.playerPropRow;
        auto stack = std::ranges::find(rows, static_cast<uint32_t>(prop.propId), &playerProp::propId);
        if (stack == rows.end()) {
            rows.push_back({composedId(prop.propId, playerId), prop.propId, 0});
            // push_back may move the rows, which makes the old iterator useless, so it is taken
            // again.
            stack = rows.end() - 1;
        }
        stack->propNum += prop.propNum;
        // A copy of the stack with its new total, not the amount added. A prop listed twice in the
        // prize is reported twice, the last time with the final total.
        granted.props.playerPropRow.push_back(*stack);
    }
    auto& r = role.role;
    const uint16_t before = r.roleLevel;
    // Copied before the attributes rise, because the level-up message needs the old values as
    // well.
    const auto attributes = role.attributes;
    // Each level is paid with the price of the level being left. Level 1 with 550 experience pays
    // 100 and then 400, and stops at level 3 with 50 left, short of the 900 needed there.
    while (r.roleLevel < kMaxLevel && have.playerExp >= levelExp(r.roleLevel)) {
        have.playerExp -= levelExp(r.roleLevel);
        ++r.roleLevel;
    }
    if (r.roleLevel == before) return granted;
    const uint32_t gained = r.roleLevel - before;
    auto& now = role.attributes;
    now.hp += kHpPerLevel * gained;
    now.attack += kAttackPerLevel * gained;
    now.defence += kDefencePerLevel * gained;
    now.speed += kSpeedPerLevel * gained;
    granted.levelUp = SCmd112{};
    auto& up = *granted.levelUp;
    up.roleLevel = static_cast<int16_t>(r.roleLevel);
    up.hpFrom = attributes.hp;
    up.hpTo = now.hp;
    up.attackFrom = attributes.attack;
    up.attackTo = now.attack;
    up.defenceFrom = attributes.defence;
    up.defenceTo = now.defence;
    up.speedFrom = attributes.speed;
    up.speedTo = now.speed;
    for (const auto& [id, level] : kFunctionLevels) {
        auto& open = role.functions.funIds;
        // Takes every level passed, not just the last: rising from 4 to 6 opens functions 3 (level
        // 5) and 240 (level 6). Ids already open are passed over, so none is stored or announced
        // twice.
        if (level > before && level <= r.roleLevel && std::ranges::find(open, id) == open.end()) {
            open.push_back(id);
            granted.opened.push_back(id);
        }
    }
    // The table isn't in id order (240 stands before 74), so the ids are sorted for the caller.
    std::ranges::sort(granted.opened);
    return granted;
}

std::optional<playerProp> takeProps(Role& role, uint64_t playerPropId, uint32_t count) {
    auto& rows = role.props.playerPropRow;
    const auto stack = std::ranges::find(rows, playerPropId, &playerProp::playerPropId);
    // All or nothing: a request for more than the stack holds changes nothing, and a count of 0 is
    // refused too.
    if (stack == rows.end() || count == 0 || stack->propNum < count) return std::nullopt;
    stack->propNum -= count;
    // Copied first, because erasing the row ends the iterator's life.
    const playerProp left = *stack;
    if (left.propNum == 0) rows.erase(stack);
    return left;
}

playerBuff startBuff(Role& role, uint32_t playerId, const PropKind& kind, int64_t now) {
    // A renewal replaces the end and doesn't extend it: 3600 seconds started at 1000 end at 4600,
    // and started again at 2000 they end at 5600.
    role.buffEnds[kind.buffId] = now + kind.buffSeconds;
    auto& rows = role.buffs.playerBuffRow;
    auto buff = std::ranges::find(rows, kind.buffId, &playerBuff::buffId);
    if (buff == rows.end()) {
        rows.push_back({static_cast<uint32_t>(composedId(kind.buffId, playerId)), kind.buffId, kind.buffEffect, 0});
        buff = rows.end() - 1;
    }
    buff->buffEffect = kind.buffEffect;
    buff->timeRest = kind.buffSeconds;
    return *buff;
}

SCmd160 buffsAt(const Role& role, int64_t now) {
    SCmd160 running;
    // Taken by value, so the remaining time is written into the copy and the role stays as it was.
    // Rows that have run out are left out of the answer but remain in the role, where startBuff
    // can renew them.
    for (playerBuff buff : role.buffs.playerBuffRow) {
        const auto end = role.buffEnds.find(buff.buffId);
        // A row without a recorded end falls back on its stored time, which doesn't count down.
        const int64_t left = end == role.buffEnds.end() ? buff.timeRest : end->second - now;
        if (left <= 0) continue;
        buff.timeRest = static_cast<uint32_t>(left);
        running.playerBuffRow.push_back(buff);
    }
    return running;
}

}  // namespace devserver

/*
 * Turns activity content, player records and times into plain results that panels can show: id
 * lists, prize slots, digits, texts and yes-or-no answers. No function keeps state between calls;
 * input comes in as arguments and results go out by value. JSON amounts pass through wholeAmount
 * and keyed ids through idOf, which turn malformed input into 0 instead of failing. Several
 * functions build on others: loginSteps sorts through headedIds, materialIsEnough walks the slots
 * from prizeSlots and looks up letters with resourceHeld, and fundOptionOpen reads sums such as
 * heldProps makes.
 */
#include "views/activity/ActivityRules.h"

#include <algorithm>
#include <cstdlib>

#include "services/core/Clock.h"
#include "services/text/Format.h"

namespace activity {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;
constexpr uint32_t kContentActivity = 107;

int64_t wholeAmount(const Json::Value& value) {
    if (!value.isNumeric()) return 0;
    const double number = value.asDouble();
    return number >= 0 && number < 9.0e18 ? static_cast<int64_t>(number) : 0;
}

// atol yields 0 for a key that doesn't start with a number, so 0 stands for no usable id.
uint32_t idOf(const std::string& key) {
    const long value = std::atol(key.c_str());
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}

void appendProps(const Json::Value& props, std::vector<Slot>& slots) {
    if (!props.isObject()) return;
    for (auto member = props.begin(); member != props.end(); ++member)
        slots.push_back({"", idOf(member.name()), wholeAmount(*member)});
}

}  // namespace

std::vector<uint32_t> stripIds(const std::vector<playerActivity>& running) {
    std::vector<uint32_t> ids;
    for (const playerActivity& entry : running)
        if (entry.activityId != kHiddenActivity) ids.push_back(entry.activityId);
    return ids;
}

// With ids 5, 9, 7, a preselected 7 gives position 2 for both fields; a preselected 3 gives open 0
// and no highlight. An empty list also gives open 0, so check the list before indexing with it.
StripStart stripStart(const std::vector<uint32_t>& ids, int preselected) {
    if (preselected == 0) return {0, ids.empty() ? std::nullopt : std::optional<size_t>(0)};
    const auto found = std::find(ids.begin(), ids.end(), static_cast<uint32_t>(preselected));
    if (found == ids.end()) return {0, std::nullopt};
    const auto position = static_cast<size_t>(found - ids.begin());
    return {position, position};
}

// Widening to 64 bits keeps the sum from wrapping. The result turns negative after the end, which
// daysHoursMinutes maps to zeros.
int64_t secondsLeft(uint32_t timeRest, int64_t receivedAt, int64_t now) {
    return int64_t(timeRest) + receivedAt - now;
}

std::array<int64_t, 3> daysHoursMinutes(int64_t left) {
    if (left <= 0) return {0, 0, 0};
    // For 93784 seconds: 1 day, then 7384 left over gives 2 hours, and 93784 % 3600 = 184 gives 3
    // minutes; the last 4 seconds are dropped.
    return {left / kDay, (left % kDay) / kHour, (left % kHour) / kMinute};
}

// JsonCpp iterates members by key, so {"s":5, "p":{"3000":2}, "g":100} gives g, prop 3000, s; with
// propsFirst it gives prop 3000, g, s. In that mode the loop skips "p", or its props would appear
// twice.
std::vector<Slot> prizeSlots(const Json::Value& prize, bool propsFirst) {
    std::vector<Slot> slots;
    if (!prize.isObject()) return slots;
    if (propsFirst) appendProps(prize["p"], slots);
    for (auto member = prize.begin(); member != prize.end(); ++member) {
        if (member.name() == "p") {
            if (!propsFirst) appendProps(*member, slots);
            continue;
        }
        slots.push_back({member.name(), 0, wholeAmount(*member)});
    }
    return slots;
}

std::optional<Slot> firstSlot(const Json::Value& prize) {
    if (!prize.isObject() || prize.empty()) return std::nullopt;
    const auto first = prize.begin();
    if (first.name() != "p") return Slot{first.name(), 0, wholeAmount(*first)};
    const Json::Value& props = *first;
    if (!props.isObject() || props.empty()) return std::nullopt;
    return Slot{"", idOf(props.begin().name()), wholeAmount(*props.begin())};
}

std::vector<uint32_t> headedIds(const Json::Value& object) {
    std::vector<uint32_t> ids{0};
    if (object.isObject())
        for (const std::string& key : object.getMemberNames()) ids.push_back(idOf(key));
    // Member names come in text order, where "10" precedes "2", hence the numeric sort. It starts
    // after the leading 0 so that the header keeps index 0.
    std::sort(ids.begin() + 1, ids.end());
    return ids;
}

std::vector<uint32_t> loginSteps(uint32_t activityId, const Json::Value& content) {
    const Json::Value& steps = activityId == kContentActivity && content.isObject() ? content["content"] : content;
    return headedIds(steps);
}

// Activity 107 stores a step as an object with prize_title and arr_prize; the others store an
// array with the prize at 0 and the title at 1. A missing or differently shaped entry gives an
// empty step.
LoginStep loginStep(uint32_t activityId, const Json::Value& content, uint32_t stepId) {
    const std::string key = std::to_string(stepId);
    if (activityId == kContentActivity) {
        const Json::Value& steps = content.isObject() ? content["content"] : Json::Value::nullSingleton();
        const Json::Value& entry = steps.isObject() ? steps[key] : Json::Value::nullSingleton();
        if (!entry.isObject()) return {};
        return {entry["prize_title"].isString() ? entry["prize_title"].asString() : "", entry["arr_prize"]};
    }
    const Json::Value& entry = content.isObject() ? content[key] : Json::Value::nullSingleton();
    if (!entry.isArray()) return {};
    LoginStep step;
    if (entry.size() > 1 && entry[1].isString()) step.title = entry[1].asString();
    if (!entry.empty()) step.prize = entry[0];
    return step;
}

std::optional<uint64_t> resourceHeld(const playerResource& resource, const std::string& letter) {
    if (letter == "g") return resource.gold;
    if (letter == "m") return resource.silver;
    if (letter == "e") return resource.exp;
    if (letter == "j") return resource.energy;
    if (letter == "y") return resource.yueli;
    if (letter == "s") return resource.prestige;
    if (letter == "am") return resource.allianceMoney;
    if (letter == "cm") return resource.countryMoney;
    return std::nullopt;
}

// Fails at the first slot that falls short. A letter unknown to resourceHeld doesn't block the
// exchange, and an empty need is met.
bool materialIsEnough(const Json::Value& need, const playerResource& resource,
                      const std::function<uint32_t(uint32_t propId)>& propHeld) {
    for (const Slot& item : prizeSlots(need, true)) {
        if (item.letter.empty()) {
            if (int64_t(propHeld(item.propId)) < item.amount) return false;
            continue;
        }
        const std::optional<uint64_t> held = resourceHeld(resource, item.letter);
        // The cast can't turn a negative into a huge number, because wholeAmount never returns
        // one.
        if (held && *held < static_cast<uint64_t>(item.amount)) return false;
    }
    return true;
}

int wheelPosition(uint32_t propId) {
    static constexpr std::pair<uint32_t, int> kWheel[] = {{4012, 1}, {4013, 2}, {4014, 3}, {4015, 4},
                                                          {4011, 5}, {4010, 6}, {4009, 7}, {4008, 8}};
    for (const auto& [prop, position] : kWheel)
        if (prop == propId) return position;
    return 0;
}

std::map<uint32_t, uint32_t> heldProps(const std::vector<std::pair<uint32_t, uint32_t>>& records) {
    std::map<uint32_t, uint32_t> held;
    for (const auto& [propId, count] : records) {
        uint32_t& sum = held[propId];
        // Compares before adding, so the sum stops at UINT32_MAX instead of wrapping to a small
        // count.
        sum = count > UINT32_MAX - sum ? UINT32_MAX : sum + count;
    }
    return held;
}

bool fundOptionOpen(int option, const std::map<uint32_t, uint32_t>& held) {
    // The count must exceed `above`: with 1 every word in the range needs at least 2, with 4 at
    // least 5. A prop without a record fails.
    auto each = [&held](uint32_t first, uint32_t last, uint32_t above) {
        for (uint32_t prop = first; prop <= last; ++prop) {
            const auto found = held.find(prop);
            if (found == held.end() || found->second <= above) return false;
        }
        return true;
    };
    switch (option) {
        case 1:
            return each(3000, 3003, 1);
        case 2:
            return each(3004, 3007, 1);
        case 3:
            return each(3000, 3003, 4) && each(3004, 3007, 1);
        default:
            return false;
    }
}

uint32_t localDay(int64_t when) {
    const std::tm local = gameclock::localTime(when);
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 is 2024 * 10000 + 3 * 100 + 5 =
    // 20240305.
    return static_cast<uint32_t>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

bool validBaguaPrize(int prizeId) {
    return prizeId >= 1 && prizeId <= kBaguaPrizes;
}

BaguaState baguaState(const std::vector<yaoJiangPrize>& drawn, uint32_t today) {
    // Checked before the dates, so a last prize drawn today still reports DoneForGood.
    if (drawn.size() == kBaguaPrizes) return BaguaState::DoneForGood;
    for (const yaoJiangPrize& prize : drawn)
        if (prize.drawDate == today) return BaguaState::DoneToday;
    return BaguaState::Ready;
}

// With prize 3 drawn and only slot 1 marked, slots 2 to 8 reveal 1, 2, 4, 5, 6, 7, 8. Each prize
// given out is taken at once, so no two slots show the same one.
std::array<int, kBaguaPrizes> baguaReveal(const std::vector<yaoJiangPrize>& drawn,
                                          const std::array<bool, kBaguaPrizes>& marked) {
    std::array<bool, kBaguaPrizes + 1> taken{};
    // The id becomes an array index here, so ids outside 1 to 8 must be dropped first.
    for (const yaoJiangPrize& prize : drawn)
        if (validBaguaPrize(prize.prizeId)) taken[prize.prizeId] = true;
    std::array<int, kBaguaPrizes> reveal{};
    for (int slot = 1; slot <= kBaguaPrizes; ++slot) {
        if (marked[slot - 1]) continue;
        for (int prize = 1; prize <= kBaguaPrizes; ++prize) {
            if (taken[prize]) continue;
            taken[prize] = true;
            reveal[slot - 1] = prize;
            break;
        }
    }
    return reveal;
}

// 120345 gives 5, 4, 3, 0, 2; higher digits are lost and short amounts are padded with zeros.
std::array<int, 5> reelDigits(uint32_t amount) {
    std::array<int, 5> digits{};
    for (int& digit : digits) {
        digit = static_cast<int>(amount % 10);
        amount /= 10;
    }
    return digits;
}

std::string waitText(uint32_t seconds, const std::string& dayWord) {
    const int64_t days = seconds / kDay;
    const int64_t hours = (seconds % kDay) / kHour;
    const int64_t minutes = (seconds % kHour) / kMinute;
    std::string text;
    if (days > 0) text += formatText("%d%s", days, dayWord);
    // Hours are written even when 0 if days come before them: 86400 seconds read as 1 day, 0
    // hours, 0 minutes.
    if (days > 0 || hours > 0) text += formatText("%d小时", hours);
    text += formatText("%d分钟", minutes);
    return text;
}

}  // namespace activity

/*
 * Answers the home menus' questions from the player's records and the base tables; it keeps no
 * state of its own and writes nothing to the player. For the strip it goes from the opened
 * functions and the day's counters to what is locked and which number stands on which button. For
 * the ring it goes from a function to its key, from the key to whether the icon may show, and from
 * the visible keys to numbered slots. The functions at the end count or pick what still waits for
 * the player among counters, goals and daily missions.
 */
#include "views/menu/MenuRules.h"

#include <algorithm>
#include <set>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"

namespace menus {
namespace {

constexpr uint16_t kStrengthen = 80;
constexpr uint16_t kStrengthenOpened = 81;
constexpr uint8_t kFundCounter = 8;
constexpr uint8_t kStoneToGoldCounter = 9;
constexpr uint16_t kFundActivity = 102;
constexpr uint16_t kClaimableType = 3;
constexpr uint32_t kGoalFinished = 3;
constexpr uint32_t kGoalReady = 2;
constexpr uint8_t kDailyMissionDone = 5;

struct RingFunction {
    uint16_t function;
    std::string_view key;
};
// One table feeds both isRingFunction and ringKey. showOrNot tests the same keys in branches of
// its own, so a new entry here needs a branch there too, or its icon is refused.
constexpr RingFunction kRingFunctions[] = {{139, "store"},   {151, "yaoqianshu"}, {172, "missionday"}, {210, "country"},
                                           {232, "paoding"}, {240, "dazuo"},      {245, "teamwar"}};

bool contains(const std::vector<uint16_t>& ids, uint16_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

bool hasActivity(const Player& player, uint16_t activityId) {
    return std::ranges::any_of(player.getPlayerActivity(),
                               [activityId](const playerActivity& entry) { return entry.activityId == activityId; });
}

/// A counter that the player has not used up for the day: the used count, as a byte, differs from the limit.
bool counterOpen(const Player& player, uint8_t counter) {
    const auto& counters = player.getPlayerCdNumMap();
    const auto found = counters.find(counter);
    // Without a record the used count is 0, so the counter is open unless its limit in the table
    // is 0 as well.
    const uint16_t used = found == counters.end() ? 0 : found->second.usedNum;
    const auto& row = tables::BaseCdNum::sharedBaseCdNum().getBaseCdNumById(counter);
    return static_cast<uint8_t>(used) != row.maxNum;
}

}  // namespace

std::vector<uint16_t> alwaysAvailable(const std::vector<uint16_t>& opened) {
    std::vector<uint16_t> ids = {71, 140, 235, 60};
    // 80 follows 81: with only 81 opened the list ends in 80, and isLocked(80) is false though 80
    // itself was not opened.
    if (contains(opened, kStrengthenOpened)) ids.push_back(kStrengthen);
    return ids;
}

bool isLocked(uint16_t function, const std::vector<uint16_t>& opened) {
    return !contains(opened, function) && !contains(alwaysAvailable(opened), function);
}

int usesLeft(const Player& player, uint8_t counter) {
    return std::max(0, player.getCdRestTimes(counter));
}

std::vector<CounterBadge> counterBadges(const Player& player) {
    std::vector<CounterBadge> badges;
    auto& table = tables::BaseCdNum::sharedBaseCdNum();
    for (const uint8_t counter : kBadgeCounters) {
        const auto& row = table.getBaseCdNumById(counter);
        // value8 of the counter's row names the function that must be open. A counter with no uses
        // left gets no entry, rather than a badge reading 0.
        if (!player.getPlayerCdNumMap().contains(counter) || !player.isFuncOpened(row.value8)) continue;
        const int left = usesLeft(player, counter);
        if (left > 0) badges.push_back({counter, row.menuTag, left});
    }
    return badges;
}

int allianceBadge(const Player& player) {
    if (!player.isFuncOpened(kAllianceFunction) || player.getPlayerRole().allianceId == 0) return 0;
    int sum = 0;
    // Each counter is held at 0 before it is added, so a negative one can't eat into the other: -1
    // and 4 give 4.
    for (const uint8_t counter : kAllianceCounters) sum += usesLeft(player, counter);
    return sum;
}

uint16_t buttonOfFunction(uint16_t function) {
    // Several functions share a button: 82 gives 80, 136 gives 71 and 33 gives 31. Any other
    // number comes back unchanged.
    switch (function) {
        case 81:
        case 82:
        case 83:
            return kStrengthen;
        case 12:
        case 136:
            return 71;
        case 33:
            return 31;
        default:
            return function;
    }
}

bool isRingFunction(uint16_t function) {
    return !ringKey(function).empty();
}

std::string_view ringKey(uint16_t function) {
    for (const auto& [known, key] : kRingFunctions) {
        if (known == function) return key;
    }
    // isRingFunction reads the empty view as "not on the ring", so no entry of the table may have
    // an empty key.
    return {};
}

bool showOrNot(const Player& player, std::string_view key) {
    if (key == "country") return player.isFuncOpened(210);
    if (key == "onlineprize") {
        const auto& prize = player.getOnlinePrize();
        // The emptiness test has to come first, as prize[0] may not be read from an empty row.
        return !prize.empty() && prize[0] != 0;
    }
    if (key == "offlineprize") return !player.getPlayerReward().empty();
    if (key == "fund") return hasActivity(player, kFundActivity) && counterOpen(player, kFundCounter);
    if (key == "stonetogold") return hasActivity(player, kFundActivity) && counterOpen(player, kStoneToGoldCounter);
    if (key == "firstrecharge") {
        const auto& prizes = player.getFirstRechargePrize();
        // Having no record counts as showing; once there are records, the first one decides.
        return prizes.empty() || prizes.front().prizeState == 1;
    }
    if (key == "store" || key == "activity" || key == "assistant") return true;
    if (key == "paoding") return player.isFuncOpened(232);
    if (key == "yaoqianshu") return player.isFuncOpened(151);
    if (key == "dazuo") return player.isFuncOpened(240);
    if (key == "missionday") return player.isFuncOpened(172);
    if (key == "teamwar") return player.isFuncOpened(245);
    return false;
}

std::map<std::string, int> layOutSlots(const std::vector<std::string>& keys,
                                       const std::map<std::string, int, std::less<>>& visibility) {
    std::map<std::string, int> slots;
    int next = 1;
    for (const std::string& key : keys) {
        const auto found = visibility.find(key);
        // A hidden key uses up no number, so those behind it move up: with a shown, b hidden and c
        // reserved, a gets 1 and c gets 2.
        if (found == visibility.end() || found->second == kHidden) continue;
        // The ring has fourteen places; a key beyond them waits until one comes free.
        if (next > kSlots) break;
        slots[key] = next++;
    }
    return slots;
}

int claimableCounters(const Player& player) {
    auto& details = tables::BaseCdNumTypeDetail::sharedBaseCdNumTypeDetail();
    auto& counters = tables::BaseCdNum::sharedBaseCdNum();
    int claimable = 0;
    for (const auto& [id, detail] : details.getBaseCdNumTypeDetail()) {
        if (!detail.cdNumIds.isArray()) continue;
        for (const Json::Value& value : detail.cdNumIds) {
            if (!value.isIntegral()) continue;
            const auto counter = static_cast<uint8_t>(value.asUInt());
            const auto& row = counters.getBaseCdNumById(counter);
            const auto found = player.getPlayerCdNumMap().find(counter);
            const playerCdNum record = found == player.getPlayerCdNumMap().end() ? playerCdNum{} : found->second;
            const uint8_t limit = row.maxNum;
            // Without this test an untouched counter with a limit of 0 would pass as used up,
            // since 0 equals 0.
            if (limit == 0) continue;
            // With a limit of 3, a counter used 3 times and with fetchFlag 0 counts; one used once
            // counts only if value11 is 3. Both can't hold together.
            const bool usedUp = record.fetchFlag == 0 && record.usedNum == limit;
            const bool freeUse = record.usedNum < limit && row.value11 == kClaimableType;
            if (usedUp || freeUse) ++claimable;
        }
    }
    return claimable;
}

int goalsToCollect(const Player& player) {
    return static_cast<int>(std::ranges::count_if(player.getPlayerGoalRow(),
                                                  [](const playerGoal& goal) { return goal.goalState == kGoalReady; }));
}

std::optional<CurrentGoal> currentGoal(const Player& player) {
    std::map<uint32_t, uint32_t> states;
    for (const playerGoal& goal : player.getPlayerGoalRow()) states[goal.goalId] = goal.goalState;
    auto& goals = tables::BaseGoal::sharedBaseGoal();
    const auto& rows = goals.getBaseGoalMap().empty() ? goals.getBaseGoal() : goals.getBaseGoalMap();
    // With rows 1, 2 and 3 and the player's states 1:3 and 2:2, row 1 is passed over and goal 2
    // comes back with state 2. Had goal 2 no record, it would come back with state 0.
    for (const auto& [id, row] : rows) {
        const auto found = states.find(row.goalId);
        if (found == states.end()) return CurrentGoal{row.goalId, 0};
        if (found->second != kGoalFinished) return CurrentGoal{row.goalId, found->second};
    }
    return std::nullopt;
}

int dailyMissionsLeft(const Player& player) {
    int left = 0;
    for (const auto& [id, mission] : player.getPlayerMissionDayMap()) {
        if (mission.missionState < kDailyMissionDone) ++left;
    }
    return left;
}

}  // namespace menus

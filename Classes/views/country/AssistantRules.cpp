/*
 * Decides what the assistant lists and how each row stands, working only on the values and
 * callbacks passed in. orderedCounters() sorts a category's ids into three groups, has
 * changeOrder() order each one and joins them; rowState() judges a single row from its record.
 */
#include "views/country/AssistantRules.h"

#include <algorithm>
#include <iterator>

namespace assistant {

// Ids count from 1 and the array from 0: 1 gives "g", 6 gives "s", while 0 and 7 fail the range
// test before any indexing.
std::string_view resourceLetter(int id) {
    constexpr std::string_view kLetters[] = {"g", "m", "e", "j", "y", "s"};
    return id >= 1 && id <= static_cast<int>(std::size(kLetters)) ? kLetters[id - 1] : std::string_view{};
}

// The order of the tests matters: the lock comes before the count. For an open row, 4 of 10 used
// is InProgress; 10 of 10 is PrizeDue until fetchFlag is set, then Finished.
RowState rowState(const CounterRow& row, const playerCdNum& record, bool opened) {
    if (row.counted == 0) return opened ? RowState::NotCounted : RowState::Locked;
    if ((row.action == kGoTo || row.action == kBuy) && !opened) return RowState::Locked;
    if (record.usedNum < record.maxNum) return RowState::InProgress;
    return record.fetchFlag != 0 ? RowState::Finished : RowState::PrizeDue;
}

void changeOrder(std::vector<uint32_t>& group, const std::function<CounterRow(uint32_t)>& rowOf) {
    // A stable sort: counters that share an order value are all listed.
    std::ranges::stable_sort(group, {}, [&rowOf](uint32_t id) { return rowOf(id).order; });
}

std::vector<uint32_t> orderedCounters(const Json::Value& counterIds, const std::function<CounterRow(uint32_t)>& rowOf,
                                      const std::map<uint8_t, playerCdNum>& counters,
                                      const std::function<bool(uint16_t)>& isOpen) {
    std::vector<uint32_t> open, locked, finished;
    if (!counterIds.isArray()) return {};
    for (const Json::Value& id : counterIds) {
        if (!id.isUInt()) continue;
        const CounterRow row = rowOf(id.asUInt());
        if (row.menuId == 0) continue;
        // Claim rows are never put in the locked group.
        if ((row.action == kGoTo || row.action == kBuy) && !isOpen(row.funId)) {
            locked.push_back(row.id);
            continue;
        }
        if (row.counted == 0) {
            open.push_back(row.id);
            continue;
        }
        // The map is keyed by a byte, so counter ids must stay within 255.
        const auto found = counters.find(static_cast<uint8_t>(row.id));
        const playerCdNum record = found == counters.end() ? playerCdNum{} : found->second;
        (record.maxNum <= record.usedNum && record.fetchFlag != 0 ? finished : open).push_back(row.id);
    }
    std::vector<uint32_t> list;
    for (std::vector<uint32_t>* group : {&open, &locked, &finished}) {
        // Order values compare only within a group: a finished counter of order 1 still follows an
        // open one of order 9.
        changeOrder(*group, rowOf);
        list.insert(list.end(), group->begin(), group->end());
    }
    return list;
}

}  // namespace assistant

// The country's rules that are not about nodes: the bonus rows of a country's table, the pages of the building
// list, and the own place in the donation ranking.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "net/protocol/records/Ranking.h"

namespace country {

/// The countries that have a page in the building list, in page order.
inline constexpr uint8_t kPageCountries[] = {2, 3, 4, 5, 6, 7};
/// The bonus rows that a page shows.
inline constexpr int kBonusRows = 2;

/// One attribute of a country's bonus table: its kind ("1" a plain number, "2" a percentage), the attribute's
/// catalogue key and its number.
struct Bonus {
    std::string kind;
    std::string attribute;
    double number = 0;
};

/// The first `kBonusRows` attributes of a bonus table, kinds and attributes in the reader's order.
std::vector<Bonus> firstBonuses(const Json::Value& table);

/// The number times `factor` times 100 after `prefix`: "%.1lf" for kind 1, "%.1lf%%" for kind 2; a blank for any
/// other kind.
std::string bonusValue(const Bonus& bonus, double factor, std::string_view prefix);

/// The page (from 1) of the country in `countries`; 0 when it has none.
int pageOfCountry(std::span<const uint8_t> countries, uint8_t countryId);

/// The rank of the row that bears `roleName`, walking the ranking in ascending rank; none when no row bears it.
std::optional<uint32_t> ownRank(const std::map<uint32_t, playerRankDonate>& ranking, std::string_view roleName);

}  // namespace country

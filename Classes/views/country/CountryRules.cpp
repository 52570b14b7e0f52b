/*
 * Works out bonus rows, page numbers and the own rank from the values passed in, without nodes or
 * shared state.
 */
#include "views/country/CountryRules.h"

#include <algorithm>

#include "services/text/Format.h"

namespace country {

std::vector<Bonus> firstBonuses(const Json::Value& table) {
    std::vector<Bonus> rows;
    // A table that is no object, such as null, gives no rows, and the page shows blanks.
    if (!table.isObject()) return rows;
    for (const std::string& kind : table.getMemberNames()) {
        const Json::Value& attributes = table[kind];
        if (!attributes.isObject()) continue;
        for (const std::string& attribute : attributes.getMemberNames()) {
            // The limit runs across kinds: one attribute in the first kind leaves room for one of
            // the next.
            if (rows.size() >= kBonusRows) return rows;
            const Json::Value& number = attributes[attribute];
            rows.push_back({kind, attribute, number.isNumeric() ? number.asDouble() : 0});
        }
    }
    return rows;
}

std::string bonusValue(const Bonus& bonus, double factor, std::string_view prefix) {
    // A number of 0.05 with factor 2 gives 10: "10.0" for kind 1 and "10.0%" for kind 2.
    const double shown = bonus.number * factor * 100;
    if (bonus.kind == "1") return std::string(prefix) + formatText("%.1lf", shown);
    if (bonus.kind == "2") return std::string(prefix) + formatText("%.1lf%%", shown);
    return " ";
}

int pageOfCountry(std::span<const uint8_t> countries, uint8_t countryId) {
    const auto found = std::ranges::find(countries, countryId);
    return found == countries.end() ? 0 : static_cast<int>(found - countries.begin()) + 1;
}

std::optional<uint32_t> ownRank(const std::map<uint32_t, playerRankDonate>& ranking, std::string_view roleName) {
    for (const auto& [rank, row] : ranking) {
        // The first match wins, and the result is the row's own rank, not the map's key.
        if (row.roleName == roleName) return row.rank;
    }
    return std::nullopt;
}

}  // namespace country

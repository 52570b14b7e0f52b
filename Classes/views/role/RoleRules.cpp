/*
 * Turns plain item, skill and tech records into what the screens show: counts, flags, label texts
 * and button sets. Each function works on its arguments alone and keeps nothing between calls, so
 * they can run in any order. socketState asks gemAt about the gem, which keeps the two in
 * agreement.
 */
#include "views/role/RoleRules.h"

#include <algorithm>

#include <fmt/format.h>

namespace role {

std::array<uint32_t, 9> powerValues(const playerAddition& a) {
    // The order is positional and has to match kPowerAttributes entry for entry.
    return {a.hp, a.attack, a.defence, a.crit, a.uncrit, a.hit, a.unhit, a.block, a.unblock};
}

int learnedSkills(const std::map<uint64_t, playerSkill>& skills) {
    if (skills.empty()) return 0;
    const int count = static_cast<int>(skills.size());
    // The map is sorted by key, so rbegin is the skill with the greatest key. Three skills whose
    // last has level 0 count as 2.
    return skills.rbegin()->second.skillLevel == 0 ? count - 1 : count;
}

int doneTechs(uint16_t techId, int32_t techLevel) {
    return techLevel == 0 ? techId - 1 : techId;
}

std::array<bool, 9> changedBy(const std::array<int32_t, 9>& itemColumns) {
    std::array<bool, 9> changed{};
    for (size_t i = 0; i < changed.size(); ++i) changed[i] = itemColumns[i] != 0;
    return changed;
}

int circlePlacesShown(size_t count) {
    return static_cast<int>(std::min<size_t>(count, kCirclePlaces));
}

float circlePlaceShare(size_t count, int place) {
    // From three beauties on, 0 tells the caller to leave the place where the layout put it.
    if (count >= kCirclePlaces) return 0;
    if (place == 1) return 0.3f;
    if (place == 2) return 0.7f;
    return 0;
}

std::string strengthenLine(bool opened, int level, int maxLevel, std::string_view largest, std::string_view closed) {
    if (!opened) return std::string(closed);
    if (level < maxLevel) return fmt::format("+{}", level);
    return fmt::format("+{}({})", level, largest);
}

std::string starLine(bool opened, int star, int maxStar, int percentPerStar, std::string_view largest,
                     std::string_view closed) {
    if (!opened) return std::string(closed);
    const int bonus = star * percentPerStar;
    // Three stars at 5 percent each read "+15%" below the top star.
    if (star < maxStar) return fmt::format("+{}%", bonus);
    return fmt::format("+{}%({})", bonus, largest);
}

std::vector<ShownAttribute> shownAttributes(const playerItem& item) {
    const std::array<ShownAttribute, 9> all = {{{"attack", item.attack},
                                                {"block", item.block},
                                                {"crit", item.crit},
                                                {"defence", item.defence},
                                                {"hit", item.hit},
                                                {"hp", item.hp},
                                                {"unblock", item.unblock},
                                                {"uncrit", item.uncrit},
                                                {"unhit", item.unhit}}};
    std::vector<ShownAttribute> shown;
    for (const ShownAttribute& attribute : all) {
        if (attribute.value != 0 && shown.size() < 3) shown.push_back(attribute);
    }
    return shown;
}

uint16_t gemAt(int socket, const std::vector<uint16_t>& gems) {
    // Socket 0 wraps to a huge index here, but it never reaches the list because the return tests
    // socket >= 1 first.
    const size_t index = static_cast<size_t>(socket - 1);
    return socket >= 1 && index < gems.size() ? gems[index] : 0;
}

Socket socketState(int socket, int socketCount, const std::vector<uint16_t>& gems, const std::vector<uint8_t>& holes) {
    if (socket > socketCount) return Socket::Disabled;
    // The gem is looked at before the hole, so a filled socket shows as Gem whatever its hole
    // entry says.
    if (gemAt(socket, gems) != 0) return Socket::Gem;
    const size_t index = static_cast<size_t>(socket - 1);
    if (socket >= 1 && index < holes.size() && holes[index] != 0) return Socket::Open;
    return Socket::Punchable;
}

WorkshopButtons workshopButtons(const std::vector<uint16_t>& opened, int maxStar) {
    const auto has = [&opened](uint16_t id) { return std::ranges::find(opened, id) != opened.end(); };
    WorkshopButtons buttons;
    // The highest unlocked function decides alone: with 81 and 83 opened, the 83 set applies even
    // without 82. Only in this branch can starEnabled become false, when maxStar is 0.
    if (has(83)) {
        buttons = {true, true, true, maxStar != 0};
    } else if (has(82)) {
        buttons = {true, true, false, true};
    } else if (has(81)) {
        buttons = {true, false, false, true};
    }
    return buttons;
}

}  // namespace role

// What the role screen and the item detail decide from plain data: counts, the attributes a new item changes, the
// places of the beauty circle, the level lines, the shown attributes, the sockets and the workshop buttons.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/records/Items.h"
#include "net/protocol/records/Role.h"

namespace role {

/// The nine attributes that make the power, in its order: hp, attack, defence, crit, uncrit, hit, unhit, block,
/// unblock (speed takes no part).
inline constexpr std::array<std::string_view, 9> kPowerAttributes = {"hp",  "attack", "defence", "crit",   "uncrit",
                                                                     "hit", "unhit",  "block",   "unblock"};
std::array<uint32_t, 9> powerValues(const playerAddition& addition);

/// The role's skills counted as learned: every skill, less the one with the greatest key when it is just opened.
int learnedSkills(const std::map<uint64_t, playerSkill>& skills);
/// The techs counted as done: the current tech's id, less 1 while its level is 0.
int doneTechs(uint16_t techId, int32_t techLevel);

/// For each of the nine attributes: whether a new item's base row has a non-zero value for it (its label then starts
/// from the old value and rolls).
std::array<bool, 9> changedBy(const std::array<int32_t, 9>& itemColumns);

/// The circle of fighting beauties has three places; with fewer than three, the first two stand at 30 % and 70 % of
/// its width. The places shown for `count` beauties.
inline constexpr int kCirclePlaces = 3;
int circlePlacesShown(size_t count);
/// The x of place 1 or 2 as a share of the circle's width when fewer than three show; 0 when it keeps its place.
float circlePlaceShare(size_t count, int place);

/// The strengthen line of the item detail: "+n" below the top level, "+n(word)" at it; `closed` when the function is
/// locked. `largest` and `closed` are the translated words.
std::string strengthenLine(bool opened, int level, int maxLevel, std::string_view largest, std::string_view closed);
/// The star line: "+p%" of the star bonus below the top star, "+p%(word)" at it.
std::string starLine(bool opened, int star, int maxStar, int percentPerStar, std::string_view largest,
                     std::string_view closed);

/// The attributes that the item detail lists: in the order attack, block, crit, defence, hit, hp, unblock, uncrit,
/// unhit, those that are not zero, at most three.
struct ShownAttribute {
    std::string_view key;
    uint32_t value;
    bool operator==(const ShownAttribute&) const = default;
};
std::vector<ShownAttribute> shownAttributes(const playerItem& item);

/// What socket `socket` (1 to 6) of an item shows. A list shorter than the item's sockets reads its missing entries
/// as 0; a punched hole holds its bore kind, any non-zero value.
enum class Socket { Disabled, Gem, Open, Punchable };
Socket socketState(int socket, int socketCount, const std::vector<uint16_t>& gems, const std::vector<uint8_t>& holes);
/// The gem in socket `socket`, 0 when none or when the list is shorter.
uint16_t gemAt(int socket, const std::vector<uint16_t>& gems);

/// The item detail's workshop buttons (4 strengthen, 5 enchase, 6 star) by the unlocked functions 81, 82 and 83.
struct WorkshopButtons {
    bool strengthen = false;
    bool enchase = false;
    bool star = false;
    bool starEnabled = true;
    bool operator==(const WorkshopButtons&) const = default;
};
WorkshopButtons workshopButtons(const std::vector<uint16_t>& openedFunctions, int maxStar);

}  // namespace role

// The rules of the team war's screens and of the two shops, as plain data: the dungeon header, a full team, the seat
// order of the own team, the shops' goods and pages, and the score that a shop shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "net/protocol/records/TeamWar.h"

namespace teamwar {

/// The score of the team-war shop and of the alliance shop: how many of these props the player holds.
inline constexpr uint16_t kTeamShopScoreProp = 4019;
inline constexpr uint16_t kAllianceShopScoreProp = 4018;
/// The team-war shop's goods, tagged 1 to 6 in its layout.
inline constexpr int kTeamShopGoods = 6;
/// The alliance shop's goods on one page.
inline constexpr size_t kGoodsPerPage = 6;
/// The tips of the own team: leave, dissolved, dissolve.
inline constexpr uint32_t kTipLeave = 91;
inline constexpr uint32_t kTipDissolved = 92;
inline constexpr uint32_t kTipDissolve = 93;
inline constexpr char kEnterTeamFuben[] = "ENTER_TEAM_FUBEN";
inline constexpr uint8_t kTeamWarFight = 9;

/// What the dungeon screens show of a dungeon above their lists.
struct DungeonHeader {
    std::string name;
    /// "name*count" of the first prize prop; empty without one.
    std::string prize;
    /// The half portrait of the dungeon's NPC.
    std::string picture;
};
DungeonHeader dungeonHeader(uint8_t dungeonId);

/// The first member of the object under "p": its name read as a number and its value; none when there is none.
struct Amount {
    uint32_t id = 0;
    uint32_t count = 0;
};
std::optional<Amount> firstOfP(const Json::Value& column);

/// A team is full when its members fill its dungeon's team size.
bool isFull(const teamInfo& team);
/// The team size of a dungeon, 0 without its row.
uint8_t teamSize(uint8_t dungeonId);

/// Which member a seat shows: empty seats come first, then the members in list order. None for an empty seat.
std::optional<size_t> memberOfSeat(size_t seat, size_t seats, size_t members);

/// The buttons and the label a seat row shows for member `memberId`, seen by `ownId` in the team of `leaderId`.
struct SeatMarks {
    bool dissolve = false;
    bool kick = false;
    bool leave = false;
    bool leader = false;
};
SeatMarks seatMarks(uint32_t ownId, uint32_t leaderId, uint32_t memberId);

/// The shop score to show: the count held when the player has a record of the prop; 0 when a props message came and
/// left none (the model drops a stack at 0); none (the layout's text stays) before any record.
std::optional<uint32_t> shopScore(uint16_t propId, bool afterPropsMessage);

/// The alliance shop's pages: its ids in ascending order, six to a page.
std::vector<std::vector<uint16_t>> pagesOf(const std::vector<uint16_t>& ids);

/// A good of a shop: its price and what it gives.
struct Good {
    uint32_t price = 0;
    uint32_t propId = 0;
    uint32_t count = 0;
};
Good goodOf(const Json::Value& price, const Json::Value& goods);

}  // namespace teamwar

/*
 * Works out what the team-war screens and the shops show, without touching a node. The functions
 * read the static tables, TeamWarData and Player, and return plain values for the screens to
 * apply. firstOfP() is the shared reader of the price and prize columns: dungeonHeader() and
 * goodOf() both build on it.
 */
#include "views/teamwar/TeamWarRules.h"

#include <cstdlib>

#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "data/tables/CommonTables.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"

namespace teamwar {

// Reads a column such as {"p": {"9": 1, "10": 5}}. Names sort as text, so "10" comes before "9"
// and the result is id 10, count 5.
std::optional<Amount> firstOfP(const Json::Value& column) {
    if (!column.isObject()) return std::nullopt;
    const Json::Value& p = column["p"];
    // The empty check also protects front() below, which must not be called on an empty list.
    if (!p.isObject() || p.empty()) return std::nullopt;
    // The reader's own order: the first member by name as text.
    const std::string name = p.getMemberNames().front();
    const Json::Value& value = p[name];
    return Amount{static_cast<uint32_t>(std::strtoul(name.c_str(), nullptr, 10)), tables::jsonUInt(value, "p amount")};
}

DungeonHeader dungeonHeader(uint8_t dungeonId) {
    DungeonHeader header;
    const auto& fubens = TeamWarData::getIntance()->getTeamFubenMap();
    const auto record = fubens.find(dungeonId);
    // The map's record may name another table row through teamFubenId; without a record the given
    // id is used directly.
    const uint8_t id = record == fubens.end() ? dungeonId : record->second.teamFubenId;
    const tables::baseTeamFuben& row = tables::BaseTeamFuben::sharedBaseTeamFuben().getBaseTeamFubenById(id);
    header.name = row.name;
    if (const std::optional<Amount> prize = firstOfP(row.prize)) {
        const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(prize->id);
        header.prize = formatText("%s*%d", prop.name, prize->count);
    }
    const tables::baseNpc& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(row.bossNpcId);
    header.picture = BaseDataUtils::getNpcHalfByNo(npc.figureNo);
    return header;
}

uint8_t teamSize(uint8_t dungeonId) {
    return tables::BaseTeamFuben::sharedBaseTeamFuben().getBaseTeamFubenById(dungeonId).value6;
}

// With a team size of 3, a memberNum of 3 is full and 2 is not.
bool isFull(const teamInfo& team) {
    return team.memberNum == teamSize(team.teamFubenId);
}

// With 3 seats and 2 members, seat 0 is empty, seat 1 shows member 0 and seat 2 shows member 1.
std::optional<size_t> memberOfSeat(size_t seat, size_t seats, size_t members) {
    // Both values are unsigned, so the comparison keeps the subtraction from wrapping when there
    // are more members than seats.
    const size_t empty = seats > members ? seats - members : 0;
    if (seat < empty) return std::nullopt;
    const size_t member = seat - empty;
    if (member >= members) return std::nullopt;
    return member;
}

// With leader 7, player 7 sees dissolve on their own row and kick on the others. Player 9 sees
// leave on row 9, the leader mark on row 7 and nothing on row 5.
SeatMarks seatMarks(uint32_t ownId, uint32_t leaderId, uint32_t memberId) {
    SeatMarks marks;
    if (ownId == leaderId) {
        marks.dissolve = memberId == leaderId;
        marks.kick = memberId != leaderId;
    } else {
        marks.leave = memberId == ownId;
        marks.leader = memberId == leaderId;
    }
    return marks;
}

std::optional<uint32_t> shopScore(uint16_t propId, bool afterPropsMessage) {
    Player& player = *Player::sharedPlayer();
    const auto& props = player.getPlayerPropMap();
    const auto held = props.find(player.appendFuckIdBeforePlayerId(propId));
    if (held != props.end()) return held->second.propNum;
    // A present 0 differs from no value: the first is a score to show, the second leaves the label
    // alone.
    if (afterPropsMessage) return 0u;
    return std::nullopt;
}

std::vector<std::vector<uint16_t>> pagesOf(const std::vector<uint16_t>& ids) {
    std::vector<std::vector<uint16_t>> pages;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Opens a new page at indexes 0, 6, 12 and so on: 8 ids give pages of 6 and 2, and no ids
        // give no pages.
        if (i % kGoodsPerPage == 0) pages.emplace_back();
        pages.back().push_back(ids[i]);
    }
    return pages;
}

// Price and goods are read independently; a column without an entry leaves its fields at 0. Only
// the count of the price is kept, not which prop it is paid in.
Good goodOf(const Json::Value& price, const Json::Value& goods) {
    Good good;
    if (const std::optional<Amount> cost = firstOfP(price)) good.price = cost->count;
    if (const std::optional<Amount> gives = firstOfP(goods)) {
        good.propId = gives->id;
        good.count = gives->count;
    }
    return good;
}

}  // namespace teamwar

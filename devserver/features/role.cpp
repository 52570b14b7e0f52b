// The role and its equipment: the beauty lists that the role screen asks for, and another player's card.
#include <algorithm>

#include "devserver/features/Features.h"
#include "net/protocol/requests/Account.h"

namespace devserver {
namespace {

/// What the card of a made-up player shows: his figure and level from the world, the rest made up around them.
playerRoleDetail rivalDetail(const roleShortInfo& rival) {
    playerRoleDetail detail;
    detail.playerId = rival.playerId;
    auto& role = detail.playerDetailRole;
    role.playerId = rival.playerId;
    role.npcId = rival.npcId;
    role.roleName = rival.roleName;
    role.roleLevel = rival.roleLevel;
    role.countryId = static_cast<uint8_t>(1 + rival.playerId % 3);
    const uint32_t level = rival.roleLevel;
    detail.playerDetailAddition = {200 * level, 25 * level, 15 * level, 4 * level, 2 * level,
                                   2 * level,   3 * level,  level,      level,     level};
    detail.playerDetailAlliance = {"虎牢关", 2};
    detail.playerDetailSkill = {11, 2};
    detail.playerDetailBeauty = {12, 1};
    detail.playerDetailTech = {2, 2};
    detail.playerDynamicRow = {{101, {"韩信"}, 3600}, {103, {"秦素衣"}, 86400 * 2}};
    detail.arenaRankId = rival.playerId - kFirstRival + 9;
    return detail;
}

/// The card of a player who has an account: what his role holds.
playerRoleDetail accountDetail(const Account& account) {
    const Role& role = *account.role;
    playerRoleDetail detail;
    detail.playerId = account.playerId;
    detail.playerDetailRole = role.role;
    detail.playerDetailAddition = role.attributes;
    detail.playerDetailAlliance = {"", 0};
    const auto& skills = role.skills.playerSkillRow;
    detail.playerDetailSkill = {skills.empty() ? uint16_t{0} : skills.back().skillId,
                                static_cast<uint8_t>(skills.size())};
    const auto& beauties = role.beauties.playerBeautyRow;
    detail.playerDetailBeauty = {beauties.empty() ? uint8_t{0} : beauties.front().beautyId,
                                 static_cast<uint8_t>(beauties.size())};
    detail.playerDetailTech = {role.tech.techId, static_cast<uint8_t>(role.tech.techId)};
    detail.arenaRankId = role.arena.rank;
    return detail;
}

/// Request 114: the card of a made-up player or of a player with an account; an unknown id is refused.
void roleDetail(Exchange& exchange, const CCmd114& request) {
    if (!playing(exchange)) return;
    SCmd114 reply;
    if (const roleShortInfo* rival = exchange.world().rival(request.playerId)) {
        static_cast<playerRoleDetail&>(reply) = rivalDetail(*rival);
    } else if (Account* other = exchange.world().byPlayerId(request.playerId); other && other->role) {
        static_cast<playerRoleDetail&>(reply) = accountDetail(*other);
    } else {
        exchange.refuse(kRefusedRequest, "查无此人");
        return;
    }
    exchange.send(reply);
}

void beauties(Exchange& exchange, const CCmd140&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->beauties);
}

void beautiesOut(Exchange& exchange, const CCmd145&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->beautiesOut);
}

}  // namespace

void addRole(Handlers& handlers) {
    handlers.on<CCmd114>(roleDetail);
    handlers.on<CCmd140>(beauties);
    handlers.on<CCmd145>(beautiesOut);
}

}  // namespace devserver

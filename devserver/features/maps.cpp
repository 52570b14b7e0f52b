// The chapter map's requests: sweeping a won section, and taking and handing in the main missions that the tracker
// follows.
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Sweep.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

/// How message 600 shows a sweep's prize: on the back of the sweep dialog.
constexpr uint8_t kPrizeOfSweep = 1;
constexpr int8_t kAccepted = 2;
constexpr int8_t kCompleted = 5;
constexpr uint8_t kStepTalk = 3;

uint32_t amount(const Json::Value& reward, const char* key) {
    return reward.isObject() && reward[key].isNumeric() ? reward[key].asUInt() : 0;
}

/// The prize of sweeping `mapId` `times` times: each monster's reward and the section's own, with its drops.
prizeInfo sweepPrize(uint16_t mapId, uint16_t times) {
    uint32_t exp = 0, silver = 0, yueli = 0;
    for (const auto& [position, npcId] : tables::BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(mapId)) {
        const Json::Value& reward = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId).prize;
        exp += amount(reward, "e");
        silver += amount(reward, "m");
        yueli += amount(reward, "y");
    }
    const Json::Value& own = tables::BaseMap::sharedBaseMap().getBaseMapById(mapId).mapInfo;
    exp += amount(own, "e");
    silver += amount(own, "m");
    yueli += amount(own, "y");
    prizeInfo prize;
    prize.resourceInfo.exp = exp * times;
    prize.resourceInfo.silver = silver * times;
    prize.resourceInfo.yueli = yueli * times;
    if (own.isObject() && own["p"].isObject()) {
        for (const std::string& key : own["p"].getMemberNames()) {
            prize.propInfoRow.push_back({static_cast<uint16_t>(std::stoul(key)), own["p"][key].asUInt() * times});
        }
    }
    return prize;
}

/// Request 371: sweeps a section already won, one energy a time; a daily mission fought there moves on.
void sweep(Exchange& exchange, const CCmd371& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const auto& won = role.maps.playerMapRow;
    const auto section = std::ranges::find_if(won, [&](const playerMap& map) { return map.mapId == request.mapId; });
    if (section == won.end() || section->mapStar == 0) return exchange.refuse(kRefusedRequest, "此关尚未通关");
    if (request.times == 0) return exchange.refuse(kRefusedRequest, "扫荡次数不对");
    if (role.resources.playerEnergy < request.times) return exchange.refuse(kRefusedRequest, "体力不足");
    role.resources.playerEnergy -= request.times;
    exchange.send(role.resources);
    for (playerMissionDay& mission : role.dailyMissions.playerMissionDayRow) {
        if (mission.missionState == 1 || mission.missionProcessRow.empty()) continue;
        missionProcess& first = mission.missionProcessRow.front();
        if (first.mapId != request.mapId) continue;
        first.processNum = static_cast<uint16_t>(std::min<int>(first.processNumNeed, first.processNum + request.times));
    }
    exchange.send(role.dailyMissions);
    givePrize(exchange, *account, sweepPrize(static_cast<uint16_t>(request.mapId), request.times), kPrizeOfSweep);
    succeed<SCmd371>(exchange);
}

playerMission* findMission(Role& role, uint32_t playerMissionId) {
    auto& missions = role.missions.playerMissionRow;
    const auto found = std::ranges::find(missions, playerMissionId, &playerMission::playerMissionId);
    return found == missions.end() ? nullptr : &*found;
}

/// Request 201: takes a mission that can be taken; one that only asks to talk to someone is done at once.
void accept(Exchange& exchange, const CCmd201& request) {
    Account* account = playing(exchange);
    if (!account) return;
    playerMission* mission = findMission(*account->role, request.playerMissionId);
    if (!mission || mission->missionState != 1) return exchange.refuse(kRefusedRequest, "此任务不能接受");
    const uint8_t step =
        tables::BaseMissionStep::sharedBaseMissionStep().getBaseMissionStepById(mission->missionId).stepType;
    const bool talk = step == kStepTalk;
    mission->missionState = talk ? 3 : 2;
    exchange.send(account->role->missions);
    SCmd201 reply;
    reply.playerMissionId = request.playerMissionId;
    reply.code = talk ? kCompleted : kAccepted;
    exchange.send(reply);
}

/// Request 202: hands in a mission that is ready, grants its reward and offers the next main mission.
void handIn(Exchange& exchange, const CCmd202& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerMission* mission = findMission(role, request.playerMissionId);
    if (!mission || mission->missionState != 3) return exchange.refuse(kRefusedRequest, "此任务还不能交付");
    const tables::baseMission& row = tables::BaseMission::sharedBaseMission().getBaseMissionById(mission->missionId);
    const uint32_t next = mission->missionId + 1;
    mission->missionState = 5;
    if (tables::BaseMission::sharedBaseMission().getBaseMissionById(next).missionType == "main") {
        role.missions.playerMissionRow.push_back({mission->playerMissionId + 1, 0, next, 1, {}});
    }
    std::erase_if(role.missions.playerMissionRow, [](const playerMission& done) { return done.missionState == 5; });
    exchange.send(role.missions);
    prizeInfo prize;
    prize.resourceInfo.silver = amount(row.missionConfig, "m");
    prize.resourceInfo.exp = amount(row.missionConfig, "e");
    if (row.missionConfig["p"].isObject()) {
        for (const std::string& key : row.missionConfig["p"].getMemberNames()) {
            prize.propInfoRow.push_back({static_cast<uint16_t>(std::stoul(key)), row.missionConfig["p"][key].asUInt()});
        }
    }
    givePrize(exchange, *account, prize);
    SCmd202 reply;
    reply.playerMissionId = request.playerMissionId;
    reply.code = 1;
    exchange.send(reply);
}

}  // namespace

void addMaps(Handlers& handlers) {
    handlers.on<CCmd371>(sweep);
    handlers.on<CCmd201>(accept);
    handlers.on<CCmd202>(handIn);
}

}  // namespace devserver

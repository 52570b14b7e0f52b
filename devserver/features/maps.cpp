// The chapter map's requests: sweeping a won section, and taking and handing in the main missions that the tracker
// follows.
#include "devserver/features/Features.h"
#include "devserver/features/Grant.h"
#include "devserver/state/Rules.h"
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

/// What one sweep of a section brings, as the sample pack's tables hold it: the monsters' rewards and the section's
/// own, and its drops.
struct Sweep {
    uint16_t mapId;
    uint32_t exp;
    uint32_t silver;
    uint32_t yueli;
    std::vector<propInfo> drops;
};
const std::vector<Sweep>& sweeps() {
    static const std::vector<Sweep> known = {
        {1101, 15 + 15 + 30 + 40, 80 + 80 + 200 + 300, 10, {{1300, 1}}},
        {1102, 15 + 15 + 80 + 80, 80 + 80 + 500 + 600, 20, {{3001, 1}}},
    };
    return known;
}

prizeInfo sweepPrize(uint16_t mapId, uint16_t times) {
    prizeInfo prize;
    const auto found = std::ranges::find(sweeps(), mapId, &Sweep::mapId);
    if (found == sweeps().end()) return prize;
    prize.resourceInfo.exp = found->exp * times;
    prize.resourceInfo.silver = found->silver * times;
    prize.resourceInfo.yueli = found->yueli * times;
    for (const propInfo& drop : found->drops) prize.propInfoRow.push_back({drop.propId, drop.propNum * times});
    return prize;
}

/// The main missions of the sample pack: how each is done, what it pays, and the one after it.
struct MainMission {
    uint32_t missionId;
    uint8_t stepType;
    prizeInfo reward;
    uint32_t next;
};
const MainMission* mainMission(uint32_t missionId) {
    static const std::vector<MainMission> known = {
        {1, kStepTalk, makePrize(0, 200, 20), 2},
        {2, 1, makePrize(0, 500, 60, {{1300, 2}}), 3},
        {3, 1, makePrize(0, 1000, 120, {{3001, 1}}), 0},
    };
    const auto found = std::ranges::find(known, missionId, &MainMission::missionId);
    return found == known.end() ? nullptr : &*found;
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
    const MainMission* known = mainMission(mission->missionId);
    const bool talk = known && known->stepType == kStepTalk;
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
    const MainMission* known = mainMission(mission->missionId);
    mission->missionState = 5;
    if (known && known->next != 0) {
        role.missions.playerMissionRow.push_back({mission->playerMissionId + 1, 0, known->next, 1, {}});
    }
    std::erase_if(role.missions.playerMissionRow, [](const playerMission& done) { return done.missionState == 5; });
    exchange.send(role.missions);
    const prizeInfo prize = known ? known->reward : prizeInfo{};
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

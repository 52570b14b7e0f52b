// The chapter map's requests: sweeping a won section. The main missions that the tracker follows are the missions'
// feature's.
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
        {1110, 15 + 15 + 30 + 40, 80 + 80 + 200 + 300, 10, {{1300, 1}}},
        {1111, 15 + 15 + 80 + 80, 80 + 80 + 500 + 600, 20, {{3001, 1}}},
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

/// Request 371: sweeps a section already won, one energy a time; a daily mission fought there moves on.
void sweep(Exchange& exchange, const CCmd371& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const auto& won = role.maps.playerMapRow;
    const auto section = std::ranges::find_if(won, [&](const playerMap& map) { return map.mapId == request.mapId; });
    if (section == won.end() || section->mapStar == 0) return exchange.refuse(kRefusedRequest, "此关尚未通关");
    if (request.times == 0) return exchange.refuse(kRefusedRequest, "扫荡次数不对");
    if (role.resources.playerEnergy < request.times) return exchange.refuseFor(Lack::Energy);
    role.resources.playerEnergy -= request.times;
    exchange.send(role.resources);
    for (playerMissionDay& mission : role.dailyMissions.playerMissionDayRow) {
        if (mission.missionState == 1 || mission.missionProcessRow.empty()) continue;
        missionProcess& first = mission.missionProcessRow.front();
        if (first.processParam != request.mapId) continue;
        first.processNum = static_cast<uint16_t>(std::min<int>(first.processNumNeed, first.processNum + request.times));
        // A mission under way whose count is reached can be claimed.
        if (mission.missionState == 2 && first.processNum >= first.processNumNeed) mission.missionState = 3;
    }
    exchange.send(role.dailyMissions);
    givePrize(exchange, *account, sweepPrize(static_cast<uint16_t>(request.mapId), request.times), kPrizeOfSweep);
    succeed<SCmd371>(exchange);
}

}  // namespace

void addMaps(Handlers& handlers) {
    handlers.on<CCmd371>(sweep);
}

}  // namespace devserver

// What the alliance war costs: its screen with the gates and the fight records of a long war on stage within one
// frame, the refresh after the gates change within a fifth of one, the score ranking and the fight reports scrolling at
// a cost that does not grow with their rows, and a long war that the stand-in server runs well inside a second.
//
// ratio: the war screen, 10 gates and 500 records, built and shown = WarScreen:shown / WarScreen:frame <= 1
// ratio: its refresh after a "-700" push against a frame = WarRefresh:refresh / WarRefresh:frame <= 0.2
// ratio: the score ranking of 1,000 scrolling against 10 = WarRanking:rows1000 / WarRanking:rows10 <= 1.2
// ratio: the fight reports of 500 rounds scrolling against 10 = WarReports:rows500 / WarReports:rows10 <= 1.2
// ratio: a stand-in war of 100 rounds, two alliances of 50 = StandInWar:seconds / StandInWar:second <= 1
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameApplication.h"
#include "bench/Interleaved.h"
#include "bench/screens/Stage.h"
#include "data/model/AllianceWarData.h"
#include "devserver/Clock.h"
#include "devserver/Handlers.h"
#include "devserver/features/Features.h"
#include "devserver/state/AllianceWars.h"
#include "devserver/state/World.h"
#include "engine/base/Notifications.h"
#include "engine/base/Payload.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/requests/War.h"
#include "services/animation/AnimationManager.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/alliancewar/AllianceWarBuilderInfoLayer.h"
#include "views/alliancewar/AllianceWarFightInfoLayer.h"
#include "views/alliancewar/AllianceWarLayer.h"
#include "views/alliancewar/AllianceWarScoreRankLayer.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"

namespace {

using bench::Stage;

constexpr int kGatesEach = 5;
constexpr int kRecords = 500;
constexpr uint8_t kFirstGate = 11;

/// The gates of both sides, 5 each, as "-700" brings them, worn by `wear` points.
SCmd700 gates(int wear) {
    SCmd700 message;
    for (const uint32_t allianceId : {1u, 2u}) {
        for (int n = 0; n < kGatesEach; ++n) {
            const auto doorId = static_cast<uint8_t>(kFirstGate + n);
            message.allianceBattleDoorRow.push_back({uint64_t{doorId} * 100000 + allianceId, allianceId, doorId,
                                                     static_cast<uint16_t>(80 - (wear + n * 7) % 60)});
        }
    }
    return message;
}

/// The records of 500 rounds of the own camp, as "-710" brings them.
SCmd710 records() {
    SCmd710 message;
    for (int round = 1; round <= kRecords; ++round) {
        allianceBattleRecord record = alliancewar::sampleRecord();
        record.allianceBattleRecordId = static_cast<uint32_t>(round);
        record.doorId = static_cast<uint8_t>(kFirstGate + round % 3);
        record.doorDurability = static_cast<uint16_t>(round % 80);
        message.allianceBattleRecordRow.push_back(std::move(record));
    }
    return message;
}

/// A war being fought, the player in the own camp, as the screen finds it.
void fighting() {
    AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);
    alliancewar::sampleWar(3, true);
    alliancewar::sampleCamps();
    engine::post(SCmd700::kNotification, gates(0));
}

/// The war screen, its war buildings with the gates and the fight reports with the records, and their first frame.
engine::Ref<AllianceWarLayer> openWar(Stage& stage, engine::Node& scene, const SCmd710& shown) {
    auto screen = AllianceWarLayer::createSelf(&scene, true);
    if (!screen) return screen;
    screens().open("allianceWarBuildings", {.id = AllianceWarBuilderInfoLayer::kTag, .value = 1, .parent = screen});
    screens().open("allianceWarFightInfo",
                   {.id = AllianceWarBuilderInfoLayer::kFightInfoTag, .value = 1, .parent = screen});
    engine::post(SCmd710::kNotification, shown);
    stage.app.step();
    return screen;
}

/// Whether the screen shows what it was given: the gates' panel and a report list with every record.
bool complete(AllianceWarLayer& screen) {
    auto* reports = screen.childByTag<AllianceWarFightInfoLayer>(AllianceWarFightInfoLayer::kTag);
    std::vector<engine::Node*> open{&screen};
    for (size_t at = 0; at < open.size(); ++at) {
        if (auto* list = dynamic_cast<AllianceWarInfoTableViewDelegate*>(open[at]))
            return reports && list->records().size() == kRecords &&
                   screen.childByTag(AllianceWarBuilderInfoLayer::kTag) != nullptr;
        for (const auto& child : open[at]->children()) open.push_back(child.get());
    }
    return false;
}

void WarScreen(benchmark::State& state) {
    Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    fighting();
    const SCmd710 shown = records();
    engine::Ref<AllianceWarLayer> screen = openWar(stage, *scene, shown);
    if (!screen || !complete(*screen)) return state.SkipWithError("the war screen did not show its gates and records");
    screen->removeFromParent();
    stage.app.step();
    bench::interleave(state,
                      {{.name = "shown",
                        .act = [&] { screen = openWar(stage, *scene, shown); },
                        .leave =
                            [&] {
                                screen->removeFromParent();
                                screen = nullptr;
                                stage.app.step();
                            }}},
                      {.rounds = 30, .batch = 1, .quantile = 0.5});
    state.counters["frame"] = engine::director().frameInterval();
}
BENCHMARK(WarScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The gates changed: "-700" and the frame that shows it, on the war screen with its gates and records open.
void WarRefresh(benchmark::State& state) {
    Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    fighting();
    const engine::Ref<AllianceWarLayer> screen = openWar(stage, *scene, records());
    if (!screen || !complete(*screen)) return state.SkipWithError("the war screen did not show its gates and records");
    int wear = 0;
    bench::interleave(state,
                      {{.name = "refresh",
                        .act =
                            [&] {
                                engine::post(SCmd700::kNotification, gates(++wear));
                                stage.app.step();
                            }}},
                      {.rounds = 30, .batch = 1, .quantile = 0.5});
    state.counters["frame"] = engine::director().frameInterval();
    screen->removeFromParent();
    stage.app.step();
}
BENCHMARK(WarRefresh)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The war score ranking of 1,000 rows and one of 10, scrolled in turns over the same travel.
void WarRanking(benchmark::State& state) {
    Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    alliancewar::sampleWar(3, true);
    stage.compareScrolling(state, {1000, 10}, [&](int rows) -> Stage::OpenList {
        alliancewar::sampleRanking(rows);
        auto popup = AllianceWarScoreRankLayer::createSelf(scene.get(), true);
        if (!popup || !popup->list() || !popup->list()->list()) return {};
        stage.app.step(2);
        return {popup, popup->list()->list()};
    });
}
BENCHMARK(WarRanking)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The fight reports of 500 rounds and of 10 on the war screen, scrolled in turns over the same travel.
void WarReports(benchmark::State& state) {
    Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    fighting();
    const SCmd710 all = records();
    stage.compareScrolling(state, {kRecords, 10}, [&](int rows) -> Stage::OpenList {
        SCmd710 shown;
        shown.allianceBattleRecordRow.assign(all.allianceBattleRecordRow.begin(),
                                             all.allianceBattleRecordRow.begin() + rows);
        auto screen = openWar(stage, *scene, shown);
        if (!screen) return {};
        stage.app.step(20);  // past the panels' opening
        std::vector<engine::Node*> open{screen.get()};
        for (size_t at = 0; at < open.size(); ++at) {
            if (auto* list = dynamic_cast<AllianceWarInfoTableViewDelegate*>(open[at]))
                return {screen, list->records().size() == static_cast<size_t>(rows) ? list->list() : nullptr};
            for (const auto& child : open[at]->children()) open.push_back(child.get());
        }
        return {};
    });
}
BENCHMARK(WarReports)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the stand-in war ----

/// Every account made is online; what is pushed to them is packed and let go.
class Online : public devserver::Peers {
public:
    explicit Online(devserver::World& world) : mWorld(world) {}
    std::vector<devserver::Account*> online() override { return mWorld.accounts(); }
    void deliver(const devserver::Account&, int16_t, const std::string& body) override { delivered += body.size(); }
    size_t delivered = 0;

private:
    devserver::World& mWorld;
};

/// A war challenged by a leader against an alliance of made-up members, both 50 strong, at the end of its countdown.
struct StandInWarRun {
    static constexpr int64_t kStart = 1'800'000'000;
    static constexpr uint32_t kMadeUpLed = 2;

    devserver::World world;
    devserver::ServerClock clock{kStart};
    devserver::Handlers handlers;
    Online peers{world};
    devserver::Account& leader = world.account("veteran1", kStart);

    StandInWarRun() {
        devserver::addFeatures(handlers);
        for (const uint32_t allianceId : {devserver::kVeteranAlliance, kMadeUpLed}) {
            devserver::Alliance& alliance = *world.alliance(allianceId);
            for (auto i = static_cast<uint32_t>(alliance.madeUp.size()); i < 50; ++i)
                alliance.madeUp.push_back({allianceId * 1000 + i, "兵" + std::to_string(i), 20});
        }
        devserver::AllianceWarRules& rules = world.allianceWarRules();
        rules = {
            .answerAfter = 5, .startAfter = 10, .protectFor = 30, .roundEvery = 3, .rounds = 100, .clearAfter = 3600};
        CCmd684 challenge;
        challenge.allianceId = kMadeUpLed;
        devserver::Exchange exchange(
            world, clock, &leader, [](int16_t, std::string) {}, &peers);
        runClock();
        if (const devserver::Handler* handler = handlers.find(CCmd684::kNumber))
            (*handler)(exchange, engine::Payload(challenge));
        pass(rules.answerAfter + rules.startAfter);
    }
    void runClock() {
        for (const devserver::TimedEvent& event : handlers.timed()) {
            devserver::Tick tick(world, clock.now(), &peers);
            event(tick);
        }
    }
    void pass(int64_t seconds) {
        clock.advance(seconds);
        runClock();
    }
    devserver::AllianceWar* war() {
        return world.allianceWars().empty() ? nullptr : &world.allianceWars().begin()->second;
    }
    /// The 100 rounds, the gates repaired after each so that they hold to the last.
    void fight() {
        for (int round = 0; round < 100; ++round) {
            for (allianceBattleDoor& door : war()->doors) door.doorDurability = 100;
            pass(world.allianceWarRules().roundEvery);
        }
    }
};

void StandInWar(benchmark::State& state) {
    std::optional<StandInWarRun> run;
    bool whole = true;
    bench::interleave(state,
                      {{.name = "seconds",
                        .enter = [&] { run.emplace(); },
                        .act =
                            [&] {
                                if (run->war()) run->fight();
                            },
                        .leave =
                            [&] {
                                devserver::AllianceWar* war = run->war();
                                whole = whole && war && war->roundsPlayed == 100 && war->records[0].size() == 100;
                                run.reset();
                            }}},
                      {.rounds = 5, .batch = 1, .quantile = 0.5});
    if (!whole) return state.SkipWithError("the war did not play its 100 rounds");
    state.counters["second"] = 1;
}
BENCHMARK(StandInWar)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

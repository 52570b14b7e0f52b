// Opening and closing each screen of a feature 200 times over, as a player goes in and out all day: after the last
// round there must be no node, observer or timer more than after the first opening. Each ratio is what was left.
//
// ratio: left by 200 rounds of skill, recharge, VIP, buff props = CharacterRounds:left / CharacterRounds:rounds <= 0
// ratio: left by 200 rounds of the tech screens = TechRounds:left / TechRounds:rounds <= 0
// ratio: left by 200 rounds of the kitchen's screens = KitchenRounds:left / KitchenRounds:rounds <= 0
// ratio: left by 200 rounds of the activity hall and its panels = ActivityRounds:left / ActivityRounds:rounds <= 0
// ratio: left by 200 rounds of the work hall's screens = WorkRounds:left / WorkRounds:rounds <= 0
// ratio: left by 200 rounds of the travel board and its missions = TravelRounds:left / TravelRounds:rounds <= 0
// ratio: left by 200 rounds of the escort and trade run screens = EscortRounds:left / EscortRounds:rounds <= 0
// ratio: left by 200 rounds of the alliance's screens = AllianceRounds:left / AllianceRounds:rounds <= 0
// ratio: left by 200 rounds of the alliance war and bounty = WarRounds:left / WarRounds:rounds <= 0
// ratio: left by 200 rounds of the country and its pages = CountryRounds:left / CountryRounds:rounds <= 0
// ratio: left by 200 rounds of the team war and both shops = TeamWarRounds:left / TeamWarRounds:rounds <= 0
#include <initializer_list>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameApplication.h"
#include "bench/screens/Stage.h"
#include "services/animation/AnimationManager.h"
#include "services/config/GameConfig.h"
#include "views/activity/Activity.h"
#include "views/alliance/Alliance.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/bounty/AllianceMissionLayer.h"
#include "views/components/BaseScene.h"
#include "views/country/Country.h"
#include "views/escort/Escort.h"
#include "views/kitchen/Kitchen.h"
#include "views/propselect/PropSelect.h"
#include "views/qiyu/Qiyu.h"
#include "views/recharge/Recharge.h"
#include "views/skill/Skill.h"
#include "views/teamwar/TeamWar.h"
#include "views/tech/Tech.h"
#include "views/vip/Vip.h"
#include "views/work/Work.h"
#include "views/youli/Youli.h"

namespace {

constexpr int kRounds = 200;

using Register = void (*)(ScreenRegistry&);

/// The screens that `features` register, opened and closed `kRounds` times each; "left" sums the nodes, observers
/// and timers that outlived them.
void rounds(benchmark::State& state, std::initializer_list<Register> features, std::string_view what) {
    bench::Stage stage;
    const engine::Ref<BaseScene> scene = stage.runScene();
    // What the screens read as at start-up: the constants, the configuration rows and the animation rows.
    GameApplication::wireStaticRows();
    GameConfig::sharedGameConfig().load();
    AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);
    ScreenRegistry registry;
    for (Register add : features) add(registry);
    std::vector<const LayoutClass*> entries;
    for (const LayoutClass& entry : registry.layoutClasses()) entries.push_back(&entry);
    stage.openAndClose(state, *scene, entries, kRounds, what);
    state.counters["left"] =
        state.counters["nodesLeft"] + state.counters["observersLeft"] + state.counters["timersLeft"];
}

void CharacterRounds(benchmark::State& state) {
    rounds(state, {registerSkill, registerRecharge, registerVip, registerPropSelect}, "character");
}
void TechRounds(benchmark::State& state) {
    rounds(state, {registerTech}, "tech");
}
void KitchenRounds(benchmark::State& state) {
    rounds(state, {registerKitchen}, "kitchen");
}
void ActivityRounds(benchmark::State& state) {
    rounds(state, {registerActivity}, "activity");
}
void WorkRounds(benchmark::State& state) {
    rounds(state, {registerWork}, "work");
}
void TravelRounds(benchmark::State& state) {
    rounds(state, {registerYouli}, "travel");
}
void EscortRounds(benchmark::State& state) {
    rounds(state, {registerEscort, registerQiyu}, "escort and trade run");
}
void AllianceRounds(benchmark::State& state) {
    rounds(state, {registerAlliance}, "alliance");
}
void WarRounds(benchmark::State& state) {
    rounds(state, {registerAllianceWar, registerBounty}, "alliance war and bounty");
}
void CountryRounds(benchmark::State& state) {
    rounds(state, {registerCountry}, "country");
}
void TeamWarRounds(benchmark::State& state) {
    rounds(state, {registerTeamWar}, "team war and shops");
}
BENCHMARK(CharacterRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TechRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(KitchenRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ActivityRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WorkRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TravelRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EscortRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AllianceRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WarRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CountryRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TeamWarRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

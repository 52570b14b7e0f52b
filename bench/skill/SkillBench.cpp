// The skill tree while a finger drags it up and down: the one tall page stays, its current node and the new skill's
// icon keep playing, and a frame that makes nothing new allocates nothing.
//
// ratio: skill tree frame allocations = SkillTreeRedraw:allocations / SkillTreeRedraw:frames <= 0
#include <benchmark/benchmark.h>

#include "bench/CountedAllocations.h"
#include "bench/screens/Stage.h"
#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Account.h"
#include "services/animation/AnimationManager.h"
#include "views/skill/SkillLayer.h"
#include "views/skill/SkillRules.h"
#include "views/skill/SkillTree.h"

namespace {

void SkillTreeRedraw(benchmark::State& state) {
    bench::Stage stage;
    // The nodes' own animations play, as in the game.
    AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);
    Player& player = *Player::sharedPlayer();
    player.getPlayerRole().playerId = 10001;
    player.getPlayerRole().npcId = 1;
    player.getPlayerRole().roleLevel = 30;
    // Two skills learned and the third at its second level: learned, current and closed nodes all on the page.
    SCmd130 skills;
    for (const auto& [id, level] : {std::pair<uint16_t, uint8_t>{11, 5}, {12, 5}, {13, 2}})
        skills.playerSkillRow.push_back({skill::composedId(id, 10001), id, level});
    engine::post(SCmd130::kNotification, skills);
    auto scene = SkillScene::create();
    engine::director().replaceScene(scene);
    stage.app.step(3);
    auto* tree = scene->layer()->childByTag<SkillTableViewDelegate>(SkillLayer::kTreeTag);
    TableViewExt* table = tree ? tree->getTableView() : nullptr;
    if (!table) {
        state.SkipWithError("the skill tree is not on show");
        return;
    }
    const engine::Vec2 start = table->contentOffset();
    auto at = [&](int frame) {
        const int step = frame % 40;
        const float share = static_cast<float>(step < 20 ? step : 40 - step) / 20.f;
        table->setContentOffset({start.x, start.y + 60 * share});
        stage.app.step();
    };
    bench::countFrameAllocations(state, at);
}
BENCHMARK(SkillTreeRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Registers the skill tree, the attribute panel and the skill scene. Both layouts have samples
 * that first overwrite the shared player's role, yueli and skills, since the views read them from
 * there.
 */
#include "views/skill/Skill.h"

#include "data/model/Player.h"
#include "engine/base/Notifications.h"
#include "views/components/ScreenRegistry.h"
#include "views/skill/SkillLayer.h"
#include "views/skill/SkillRules.h"

namespace {

// Serves as the player's id and goes into both composed skill ids, so that the rows belong to the
// sample player.
constexpr uint32_t kSamplePlayer = 10001;

/// A swordsman who has learned the first skill whole and the second to level 3.
void sampleSkills() {
    Player& player = *Player::sharedPlayer();
    auto& role = player.getPlayerRole();
    role.playerId = kSamplePlayer;
    role.npcId = 1;
    role.roleLevel = 8;
    player.getPlayerResource().yueli = 3000;
    SCmd130 skills;
    skills.playerSkillRow = {{skill::composedId(11, kSamplePlayer), 11, 5},
                             {skill::composedId(12, kSamplePlayer), 12, 3}};
    // Skills and selection are cleared before the post, so nothing from an earlier sample is left
    // and whatever an observer stores from the rows stays.
    player.setPlayerSkillMap({});
    player.setSkillIdSelected(0);
    engine::post(SCmd130::kNotification, skills);
}

}  // namespace

void registerSkill(ScreenRegistry& registry) {
    registry.layout<SkillLayer>("SkillLayer", {.sample = [](SkillLayer& layer) {
                                    sampleSkills();
                                    // A tree built before the sample was set would otherwise be
                                    // kept.
                                    layer.rebuildTree();
                                }});
    registry.layout<SkillPropertyNode>("SkillPropertyNode", {.sample = [](SkillPropertyNode& node) {
                                           sampleSkills();
                                           // The panel takes the level after the one reached: 4
                                           // shows Lv.3, which is skill 12's level in the sample.
                                           node.initData(SkillPropertyNode::kPanel, 12, 4);
                                           // As beside an icon at the right of the tree.
                                           node.setPosition(270, 300);
                                       }});
    registry.scene(SkillScene::kSceneId, [] { return engine::Ref<BaseScene>(SkillScene::create()); });
}

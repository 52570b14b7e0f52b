/*
 * Connects the fight to the rest of the program by registering its layouts with samples, its two
 * scenes, the hooks of the loading scene and two named openers. A fight starts when an opener adds
 * a FightHelperNode to a node on screen; that node fetches the report and pushes the loading
 * scene. The loading scene then uses the hooks set here to learn what to preload and to create the
 * FightScene of the right type. The screens that open a fight therefore need only the opener's
 * name and its arguments.
 */
#include "views/fight/Fight.h"

#include "data/model/Player.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TransitionScene.h"
#include "views/fight/FightHelperNode.h"
#include "views/fight/FightLayer.h"
#include "views/fight/FightNode.h"
#include "views/fight/FightResult.h"
#include "views/fight/FighterBody.h"
#include "views/fight/JustFightTeamInfoLayer.h"
#include "views/fight/Samples.h"
#include "views/fight/WildLayer.h"

namespace {

// Falls back to the running scene when the caller names no parent. With no scene running either
// the result is null, so both openers test it before adding a node.
engine::Node* parentOf(const OpenArgs& args) {
    return args.parent ? args.parent : engine::director().runningScene();
}

}  // namespace

void registerFight(ScreenRegistry& registry) {
    using namespace fight::samples;
    // The figures have no layout of their own: the layouts of the fight's sides name them.
    engine::layouts().registerClass<JustNode>("JustNode");
    // Registered by class name rather than through the registry, so these two have neither a
    // layout file nor a sample here.
    engine::layouts().registerClass<JustSprite>("JustSprite");
    registry.layout<JustBeautyNode>("JustBeautyNode", {.sample = [](JustBeautyNode& node) { node.initNode(11); }});
    registry.layout<BeatySkillLayer>("BeatySkillLayer", {.sample = [](BeatySkillLayer& layer) {
                                         // The data goes in before the timeline "1" runs, in the
                                         // same order as FightPlayback::onNextFight() uses for a
                                         // real cut-in.
                                         layer.initData(11, 21, 1);
                                         layer.run("1");
                                     }});
    registry.layout<FightNode>("FightNode", {.sample = [](FightNode& side) { showSide(side); }});
    registry.layout<JustFightSprite>("JustFightSprite", {.sample = [](JustFightSprite& side) { showSide(side); }});
    registry.layout<FightLayer>("FightLayer", {.sample = [](FightLayer& layer) { showFight(layer); }});
    registry.layout<JustFightLayer>("JustFightLayer", {.sample = [](JustFightLayer& layer) { showFight(layer); }});
    registry.layout<FightSucceedLayer>("FightSucceedLayer",
                                       {.sample = [](FightSucceedLayer& panel) { showPanel(panel); }});
    registry.layout<FightFailedLayer>("FightFailedLayer",
                                      {.sample = [](FightFailedLayer& panel) { showPanel(panel); }});
    registry.layout<FightResultLayer>("FightResultLayer",
                                      {.sample = [](FightResultLayer& panel) { showPanel(panel); }});
    registry.layout<JustFightTeamInfoLayer>("JustFightTeamInfoLayer",
                                            {.sample = [](JustFightTeamInfoLayer& layer) { showTeams(layer); }});
    registry.layout<WildLayer>("WildLayer", {.sample = [](WildLayer& layer) { showTalk(layer); }});

    // Opened by its id the scene is a campaign fight, which also brings the story talk. Other
    // types come through createScene below.
    registry.scene(scene_id::kFight, [] { return engine::Ref<BaseScene>(FightScene::create(fight::type::kCampaign)); });
    registry.scene(scene_id::kWild, [] { return engine::Ref<BaseScene>(WildScene::create()); });
    // The list is worked out from the Player's current report at the time of the call, so the
    // report must be in the model before loading begins. FightHelperNode keeps to this by pushing
    // the loading scene only once it has one.
    TransitionScene::setFightHooks(
        {.loadList =
             [] {
                 PreloadList list;
                 FightHelperNode::getFightLoadRes(list);
                 return list;
             },
         .createScene = [](uint32_t type) { return engine::Ref<BaseScene>(FightScene::create(type)); }});

    // Every screen starts its fights here: the map, the target and the type, or a report to watch again.
    registry.opener("fight", [](const OpenArgs& args) {
        engine::Node* parent = parentOf(args);
        if (!parent) return;
        // For kReplay only args.text counts; for the other types args.id is the map and args.value
        // the target. A campaign fight replaces the map, and the target where the section has one,
        // by those of the selected section.
        const auto type = static_cast<uint32_t>(args.kind);
        // A replay is named by its id; any other fight by its map, target and type.
        engine::Ref<FightHelperNode> node =
            type == fight::type::kReplay
                ? FightHelperNode::create(args.text, static_cast<int>(type))
                : FightHelperNode::create(static_cast<uint32_t>(args.id), static_cast<uint32_t>(args.value), type);
        // Adding the node is what sets it going: it sends its request, or finds the report in its
        // cache, once it has entered. The parent keeps it alive until then.
        parent->addChild(node);
    });
    // A report to watch, shown as a fight of its kind (0 unless said).
    registry.opener("fightReport", [](const OpenArgs& args) {
        // Looks the report up by id whatever the kind is, whereas "fight" does so only for
        // kReplay. The kind still becomes the fight scene's type.
        if (engine::Node* parent = parentOf(args))
            parent->addChild(FightHelperNode::create(args.text, static_cast<int>(args.kind)));
    });
}

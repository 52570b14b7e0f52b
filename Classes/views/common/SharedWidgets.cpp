#include "views/common/SharedWidgets.h"

#include "data/tables/CommonTables.h"
#include "engine/render/TextureCache.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GuilderNode.h"
#include "views/common/LevelUpEffectLayer.h"
#include "views/common/PropInfoNode.h"
#include "views/common/PropItemInfoNode.h"
#include "views/common/PropNode.h"
#include "views/common/RubyNode.h"
#include "views/common/SoulNode.h"
#include "views/components/ScreenRegistry.h"

namespace {
/// A stack that a player who has played a while holds: peach blossoms.
constexpr uint32_t kSampleProp = 1200;
/// A guide step of the sample configuration: the first chapter.
constexpr char kSampleGuideStep[] = "64";
/// A sword of level 10, which wears the light of its level.
constexpr uint16_t kSampleWeapon = 111;
/// The leader of the first chapter's last section.
constexpr uint32_t kSampleNpc = 1004;
}  // namespace

void registerSharedWidgets(ScreenRegistry& registry) {
    registry.layout<PropNode>("PropNode", {.sample = [](PropNode& node) { node.initData({1, kSampleProp, 12}); }});
    registry.layout<RubyNode>("RubyNode", {.sample = [](RubyNode& node) { node.initData(kSampleProp, 3); }});
    registry.layout<PropInfoNode>("PropInfoNode",
                                  {.sample = [](PropInfoNode& node) { node.initWithPropId(kSampleProp); }});
    registry.layout<PropItemInfoNode>("PropItemInfoNode", {.sample = [](PropItemInfoNode& node) {
                                          node.setPosition(40, 300);
                                          node.initData({1, kSampleProp, 12}, 1);
                                      }});
    registry.layout<TipsNode>("TipsNode", {.sample = [](TipsNode& node) {
                                  node.setPosition(160, 240);
                                  node.getGuilderLabelTTF()->setString("点这里开始第一章。");
                                  node.run("right");
                              }});
    // The scene puts its guide at its own origin, and the step places the bubble within the window.
    registry.layout<GuilderNode>("GuilderNode", {.sample = [](GuilderNode& node) {
                                     node.setPosition(0, 0);
                                     node.setpos(kSampleGuideStep);
                                 }});
    registry.layout<SoulNode>("SoulNode", {.sample = [](SoulNode& node) { node.setLevel(12); }});
    // A section's leader, as the section panel lists its monsters.
    registry.layout<NpcNode>(
        "NpcNode", {.sample = [](NpcNode& node) {
            const tables::baseNpc& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(kSampleNpc);
            if (engine::Label* name = node.getNpcNameLabelTTF()) name->setString(npc.name);
            if (engine::Label* level = node.getNpcLevelLabelTTF())
                level->setString(formatText(_("(Lv.%d)"), int{npc.value3}));
            if (engine::Label* line = node.getNpcDescLabelTTF()) line->setString(npc.description);
            if (engine::Sprite* head = node.getNpcSprite()) {
                if (engine::Texture* texture =
                        engine::textureCache().addImage(BaseDataUtils::getNpcIconByNo(npc.figureNo)))
                    head->setTexture(texture);
            }
        }});
    registry.layout<WeaponNode>("WeaponNode",
                                {.sample = [](WeaponNode& node) { node.initWeaponInfo(kSampleWeapon, 3); }});
    registry.layout<LevelUpEffectLayer>("LevelUpEffectLayer",
                                        {.sample = [](LevelUpEffectLayer& layer) { layer.setLevel(12); }});
}

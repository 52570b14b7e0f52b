/*
 * Fills a panel from the section selected in Player and turns its three buttons into a fight, a
 * sweep or a plain close. The texts, monster lines and drop slots are written once, while the
 * layout loads, so the section has to be selected before the panel is created. setShowBat is a
 * separate call for the owner, made after loading because it moves buttons that the layout
 * supplies. Whichever button is pressed, the handler ends by removing the panel, after handing any
 * further work to the running scene.
 */
#include "views/map/MapInfoLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GuilderNode.h"
#include "views/common/RubyNode.h"
#include "views/common/SoulNode.h"
#include "views/map/FightBatNormalLayer.h"
#include "views/map/MapFight.h"
#include "views/map/MapRules.h"

namespace {

constexpr uint32_t kGuidedMission = 1020;

}  // namespace

engine::Ref<MapInfoLayer> MapInfoLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<MapInfoLayer>("MapInfoLayer.ccbi", parent, add);
}

void MapInfoLayer::parts(LayoutParts& parts) {
    parts.member("mBatButton", mBatButton);
    parts.member("mFightButton", mFightButton);
    parts.member("mMapNameLabelTTF", mMapNameLabelTTF);
    parts.member("mMapInfoLabelTTF", mMapInfoLabelTTF);
    parts.member("mMissionPanelCloseMenu", mMissionPanelCloseMenu);
    parts.member("mContainerNode", mContainerNode);
    parts.handler("fight", &MapInfoLayer::fight);
    parts.handler("bat", &MapInfoLayer::bat);
    parts.handler("onPanelClose", &MapInfoLayer::onPanelClose);
}

void MapInfoLayer::onLayoutLoaded() {
    const uint16_t section = Player::sharedPlayer()->getSectionIdSelected();
    const tables::baseMap& row = tables::BaseMap::sharedBaseMap().getBaseMapById(section);
    if (mMapInfoLabelTTF) mMapInfoLabelTTF->setString(row.text6);
    if (!mContainerNode) return;
    // This line starts hidden and comes back only if the table has a monster at position 1: the
    // loop below looks for position 1 under tag 10 + 1 = 11. A position without a line in the
    // layout is skipped.
    if (engine::Node* second = mContainerNode->childByTag(kMonsterTagBase + 1)) second->setVisible(false);
    for (const auto& [position, npcId] : tables::BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(section)) {
        auto* line = mContainerNode->childByTag<NpcNode>(kMonsterTagBase + position);
        if (!line) continue;
        const tables::baseNpc& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId);
        line->setVisible(true);
        if (line->getNpcNameLabelTTF()) line->getNpcNameLabelTTF()->setString(npc.name);
        if (line->getNpcLevelLabelTTF()) {
            line->getNpcLevelLabelTTF()->setString(formatText(_("(Lv.%d)"), int{npc.value3}));
        }
        if (engine::Sprite* head = line->getNpcSprite()) {
            // When the icon cannot be loaded, the head keeps the picture it already has.
            if (engine::Texture* texture =
                    engine::textureCache().addImage(BaseDataUtils::getNpcIconByNo(npc.figureNo))) {
                head->setTexture(texture);
            }
        }
        if (line->getNpcDescLabelTTF()) line->getNpcDescLabelTTF()->setString(npc.description);
    }
    // Drop slots carry tags 1 to 3 in the same container as the monster lines, whose tags start at
    // 10, so more slots must stay below that base.
    for (int slot = 1; slot <= kDropSlots; ++slot) {
        if (engine::Node* node = mContainerNode->childByTag(slot)) node->setVisible(false);
    }
    // A row without an object here gives a null value, for which propIds returns an empty list,
    // and the slots stay hidden.
    const Json::Value& props = row.json13.isObject() ? row.json13["p"] : Json::Value::nullSingleton();
    int slot = 0;
    for (const uint32_t propId : maprules::propIds(props)) {
        // Drops beyond the slots are not shown.
        auto* node = mContainerNode->childByTag<RubyNode>(++slot);
        if (!node) break;
        node->setVisible(true);
        node->initData(propId, 0);
    }
}

void MapInfoLayer::onEnterFinished() {
    stage().modal(kTouchPriority, {mBatButton.get(), mFightButton.get(), mMissionPanelCloseMenu.get()},
                  kRestingPriority);
}

void MapInfoLayer::setShowBat(bool show) {
    if (!show && mFightButton) {
        // Nothing here undoes this move: a later call with true neither puts the button back nor
        // shows the sweep button again.
        if (engine::Node* parent = mFightButton->parent()) mFightButton->setPositionX(parent->contentSize().width / 2);
        if (mBatButton) mBatButton->setVisible(false);
    }
    if (Player::sharedPlayer()->getMissionIdMainSelected() == kGuidedMission && mContainerNode && mFightButton) {
        if (auto tip = TipsNode::create(mContainerNode, true)) {
            // The button's centre goes through world coordinates because button and container may
            // have different origins. This must follow the centring above, or the tip would point
            // at the old place.
            tip->setPosition(mContainerNode->convertToNodeSpace(mFightButton->convertToWorldSpace(
                {mFightButton->contentSize().width / 2, mFightButton->contentSize().height / 2})));
        }
    }
}

void MapInfoLayer::fight(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The fight gets the scene as its parent, not this panel, which is about to go.
    mapfight::startSection(engine::director().runningScene());
    removeFromParent();
}

void MapInfoLayer::bat(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    mapfight::moveGuide(3);
    // The sweep layer hangs on the scene, so it outlives the panel. Without a running scene the
    // panel just closes.
    if (engine::Node* scene = engine::director().runningScene()) FightBatNormalLayer::createSelf(scene, true);
    removeFromParent();
}

void MapInfoLayer::onPanelClose(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    removeFromParent();
}

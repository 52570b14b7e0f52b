/*
 * Shows the monsters of one elite map as a row of markers, with the next opponent's picture, name
 * and talk, and starts the fight against it. set() turns a list index into mMapId and
 * mTargetNpcId, and the challenge button and the SCmd480 handler rely on what it stored. It runs
 * whenever the layer has finished entering, so the row follows the player's progress. The
 * challenge button goes off on a tap and comes back on when the layer enters or SCmd120 finds
 * energy left.
 */
#include "views/elite/EliteBossLayer.h"

#include <algorithm>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Elite.h"
#include "net/protocol/messages/Role.h"
#include "services/audio/AudioManager.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/PropNode.h"
#include "views/components/ScreenRegistry.h"
#include "views/elite/Elite.h"
#include "views/elite/EliteLayer.h"

namespace {

constexpr float kNextScale = 1.4f;
constexpr float kMarkerGap = 50;

}  // namespace

// Subscribes on construction, whereas DrawPrizeLayer does so in onEnter, so hearing these messages
// doesn't wait for the layer to enter.
EliteBossLayer::EliteBossLayer() {
    mObservers.add(this, &EliteBossLayer::onBack480);
    mObservers.add(this, &EliteBossLayer::onBack120);
}

EliteBossLayer::~EliteBossLayer() = default;

engine::Ref<EliteBossLayer> EliteBossLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<EliteBossLayer>("EliteBossLayer.ccbi", parent, add);
}

void EliteBossLayer::parts(LayoutParts& parts) {
    parts.member("mBossCome", mBossCome);
    parts.member("mBossSprite", mBossSprite);
    parts.member("mNPCName", mNPCName);
    parts.member("mNPCTalk", mNPCTalk);
    parts.member("mChellengeMenu", mChellengeMenu);
    parts.handler("onChellengeMenu", &EliteBossLayer::onChellengeMenu);
    parts.handler("onBackEnter", &EliteBossLayer::onBackEnter);
    parts.timeline("enter");
}

// Name and talk stay hidden until onBackEnter. The button is switched on again here because
// onChellengeMenu left it off.
void EliteBossLayer::onEnter() {
    run("enter");
    if (mNPCName) mNPCName->setVisible(false);
    if (mNPCTalk) mNPCTalk->setVisible(false);
    if (mChellengeMenu) mChellengeMenu->setEnabled(true);
}

// The layer's own tag is the index into eliteIds(), counted from 0, so whoever creates the layer
// has to tag it first. A tag outside the list leaves everything as it was.
void EliteBossLayer::onEnterFinished() {
    // Also on the way back from a fight, so that the row shows the stage the fight left.
    set(tag());
}

void EliteBossLayer::onBackEnter(engine::Node*) {
    if (mNPCName) mNPCName->setVisible(true);
    if (mNPCTalk) mNPCTalk->setVisible(true);
}

void EliteBossLayer::set(int index) {
    const std::vector<uint16_t> ids = elite::eliteIds();
    if (index < 0 || index >= static_cast<int>(ids.size())) return;
    mMapId = ids[index];
    const auto& maps = Player::sharedPlayer()->getPlayerMapMap();
    const auto record = maps.find(mMapId);
    // No record means stage 0, for which markers() marks no monster as beaten or next.
    const int stage = record == maps.end() ? 0 : record->second.mapItemOrder;
    const auto& monsters = tables::BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(mMapId);
    const int count = static_cast<int>(monsters.size());
    const auto next = monsters.find(static_cast<uint8_t>(stage));
    // A stage that has no monster leaves 0 as the target.
    mTargetNpcId = next == monsters.end() ? 0 : next->second;

    const auto marks = elite::markers(count, stage);
    for (int tag = 1; tag <= elite::kMarkers; ++tag) {
        auto* marker = childByTag<engine::Sprite>(tag);
        if (!marker) continue;
        const elite::Marker mark = marks[tag - 1];
        marker->setVisible(mark != elite::Marker::Hidden);
        if (mark == elite::Marker::Hidden) continue;
        props::showPicture(marker, mark == elite::Marker::Beaten ? "elite/killed.png"
                                   : mark == elite::Marker::Next ? "fight/guai.png"
                                                                 : "elite/next.png");
        // The size is set back to 1 as well, because set() runs again after a fight and the
        // enlarged marker may now be a beaten one.
        marker->setScale(mark == elite::Marker::Next ? kNextScale : 1.0);
        // The row of marks in use stands in the middle of the screen.
        const float shown = static_cast<float>(std::min(count, elite::kMarkers));
        // Three markers stand at -50, 0 and +50 from the middle, four at -75, -25, +25 and +75.
        // The first monster has the highest tag, so the row is fought from right to left.
        marker->setPositionX(contentSize().width * 0.5f + (static_cast<float>(tag) - (shown + 1) * 0.5f) * kMarkerGap);
    }
    // Shown when the next monster is the last of the map, as with stage 3 of 3.
    if (mBossCome) mBossCome->setVisible(stage == count);
    const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(mTargetNpcId);
    if (mBossSprite) {
        props::showPicture(mBossSprite, BaseDataUtils::getNpcHalfByNo(npc.figureNo));
        mBossSprite->setAnchor({0.5, 0});
    }
    if (mNPCName) mNPCName->setString(npc.name);
    if (mNPCTalk) mNPCTalk->setString(formatText("       %s", npc.description));
}

void EliteBossLayer::onChellengeMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Off before the fight opens, so a second tap can't open another.
    if (mChellengeMenu) mChellengeMenu->setEnabled(false);
    if (auto* scene = dynamic_cast<EliteScene*>(engine::director().runningScene())) {
        scene->setFirstGuilder(false);
        if (engine::Node* guide = scene->getGuilderNode()) {
            guide->removeFromParent();
            // The scene's reference goes too, or it would still hand out a guide that is no longer
            // in the tree.
            scene->setGuilderNode(nullptr);
        }
    }
    screens().open("fight", {.id = mMapId, .value = mTargetNpcId, .kind = kFightType});
}

// With no energy left the button stays as it is, so one switched off by a tap remains off until
// the layer enters again.
void EliteBossLayer::onBack120(const SCmd120&) {
    if (mChellengeMenu && Player::sharedPlayer()->getPlayerEnergy() != 0) mChellengeMenu->setEnabled(true);
}

void EliteBossLayer::onBack480(const SCmd480&) {
    // The prize cards take this screen's place only when the set of its map has come: the elite layer opens them
    // for no other, and the boss stays rather than leave nothing in its place.
    Player& player = *Player::sharedPlayer();
    const auto& maps = player.getPlayerMapMap();
    const auto record = maps.find(mMapId);
    // Prize sets are keyed by the player's own map id, not by mMapId, so the record is needed to
    // get from one to the other: in the sample data map 5001 leads to set 50011. Removal comes
    // last because the layer may not outlive it.
    if (record != maps.end() && player.getPlayerMapPrizeMap().contains(record->second.playerMapId)) removeFromParent();
}

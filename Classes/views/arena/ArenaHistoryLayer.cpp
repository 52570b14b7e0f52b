/*
 * Shows recent arena fights in a popup whose layout already holds a fixed set of places.
 * arena::placeHistory decides which record goes to which place, and the layer finds the places by
 * tag, fills or hides them and shows a hint for a half without fights. The layer keeps a copy of
 * the records, because the places hide themselves on entering and have to be filled once more
 * after that. Each place keeps its own record, from which its button opens the replay.
 */
#include "views/arena/ArenaHistoryLayer.h"

#include "data/tables/CommonTables.h"
#include "engine/render/SpriteFrame.h"
#include "services/audio/AudioManager.h"
#include "services/utils/BaseDataUtils.h"
#include "views/arena/ArenaPlayerNode.h"
#include "views/arena/ArenaRules.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr char kArenaSheet[] = "ui_scene/arena.plist";
constexpr char kWonFrame[] = "arena/sheng.png";
constexpr char kLostFrame[] = "arena/bai.png";
constexpr uint8_t kWon = 1;

void showHead(engine::Sprite* sprite, uint8_t npcId) {
    // The head is chosen by the gender value of the NPC's table row, not by the NPC's id.
    const uint8_t portrait = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId).gender;
    arena::showPicture(sprite, BaseDataUtils::getNpcIconByGender(portrait));
}

/// The arena's frames, from its sheet; the scene's loading loads it, a popup opened elsewhere loads it here.
engine::SpriteFrame* arenaFrame(const char* name) {
    auto& frames = engine::spriteFrameCache();
    // Looks in the cache first, so the sheet is loaded only when the frame is missing. The result
    // can still be null, which the caller checks.
    if (engine::SpriteFrame* frame = frames.findSpriteFrame(name)) return frame;
    frames.addSpriteFramesWithFile(kArenaSheet);
    return frames.spriteFrameByName(name);
}

}  // namespace

// A fight.

engine::Ref<ArenaHistoryNode> ArenaHistoryNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ArenaHistoryNode>("ArenaHistoryNode.ccbi", parent, add);
}

void ArenaHistoryNode::parts(LayoutParts& parts) {
    parts.member("mIconSprite", mIconSprite);
    parts.member("mIcon2Sprite", mIcon2Sprite);
    parts.member("mResultSprite", mResultSprite);
    parts.member("mName1Sprite", mName1Sprite);
    parts.member("mName2Sprite", mName2Sprite);
    parts.member("mReadButton", mReadButton);
    parts.handler("read", &ArenaHistoryNode::read);
}

void ArenaHistoryNode::onEnter() {
    // A place that gets no fight stays hidden.
    setVisible(false);
    if (mReadButton) {
        // The priority is raised in initData, when a fight is shown, and put back here. The weak
        // handle covers a button that is gone by the time the step runs.
        stage().onLeave([button = engine::Weak<engine::ControlButton>(mReadButton)] {
            if (button) button->setTouchPriority(0);
        });
    }
}

// Any result other than kWon shows the lost picture. The place becomes visible only here, after
// its parts are filled.
void ArenaHistoryNode::initData(const arenaRecord& record) {
    mRecord = record;
    showHead(mIconSprite, record.firstNpcId);
    showHead(mIcon2Sprite, record.secondNpcId);
    if (mName1Sprite) mName1Sprite->setString(record.firstRoleName);
    if (mName2Sprite) mName2Sprite->setString(record.secondRoleName);
    if (mResultSprite)
        if (engine::SpriteFrame* frame = arenaFrame(record.fightResult == kWon ? kWonFrame : kLostFrame))
            mResultSprite->setSpriteFrame(frame);
    setVisible(true);
    if (mReadButton) mReadButton->setTouchPriority(kReadPriority);
}

void ArenaHistoryNode::read(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The replay is fetched by report id, so the place must have been given a record before its
    // button is used.
    screens().open("fight", {.kind = kReplay, .text = mRecord.fightReportId, .parent = this});
}

// The popup.

engine::Ref<ArenaHistoryLayer> ArenaHistoryLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ArenaHistoryLayer>("ArenaHistoryLayer.ccbi", parent, add);
}

void ArenaHistoryLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.handler("close", &ArenaHistoryLayer::close);
}

void ArenaHistoryLayer::onEnter() {
    stage().modal(kTouchPriority, {mMenu.get()}, kMenuRestingPriority);
}

// Passes a copy because initData assigns to mRecords, which would otherwise also be its own
// argument.
void ArenaHistoryLayer::onEnterFinished() {
    // The places hide themselves on entering; once all are in, they show the stored fights again.
    initData(std::vector<arenaRecord>(mRecords));
}

void ArenaHistoryLayer::initData(const std::vector<arenaRecord>& records) {
    const arena::HistoryPlaces places = arena::placeHistory(records);
    for (size_t place = 0; place < places.records.size(); ++place) {
        auto* node = childByTag<ArenaHistoryNode>(kFirstPlaceTag + static_cast<int>(place));
        if (!node) continue;
        // A place holds an index into the records, or nothing. The test asks whether there is an
        // index, so index 0 counts as a fight.
        if (places.records[place]) {
            node->initData(records[*places.records[place]]);
        } else {
            node->setVisible(false);
        }
    }
    if (engine::Node* hint = childByTag(kFirstHalfEmptyTag)) hint->setVisible(places.firstHalfEmpty());
    if (engine::Node* hint = childByTag(kSecondHalfEmptyTag)) hint->setVisible(places.secondHalfEmpty());
    // Kept for onEnterFinished, so records handed over before the places have entered are not
    // lost.
    mRecords = records;
}

void ArenaHistoryLayer::close(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Has to stay last: the removal may destroy the layer.
    removeFromParent();
}

/*
 * Shows the dungeons of the team war as a scrolling list and leads from a row to that dungeon's
 * teams. TeamWarLayer builds a delegate sized to mPosNode; the delegate's list asks TeamWarData
 * for the dungeon ids on each reload and fills every cell with a TeamWarMonsterInfoNode. A row's
 * button does not know the screen: it posts kEnterTeamFuben with its dungeon id, and the screen,
 * which observes that notification, opens the team list and removes itself. An SCmd725 message
 * makes the list read the model again.
 */
#include "views/teamwar/TeamWarLayer.h"

#include "data/model/TeamWarData.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "views/common/PropNode.h"
#include "views/teamwar/TeamWarRules.h"
#include "views/teamwar/TeamWarTeamsInfoLayer.h"

namespace {

/// Dungeon states: not open, open (two kinds), done.
constexpr uint8_t kNotOpen = 0;
constexpr uint8_t kOpen = 1;
// Handled exactly like kOpen in initData(): the fight button shows and both labels hide.
constexpr uint8_t kReopened = 4;
constexpr uint8_t kFinished = 3;
/// Three rows and a half show at once.
constexpr float kRowsShown = 3.5f;

}  // namespace

// Each of the three nodes may be null and is then skipped, so a layout lacking one of them still
// gets the rest of its header.
void showDungeonHeader(uint8_t dungeonId, engine::Label* name, engine::Label* prize, engine::Sprite* picture) {
    const teamwar::DungeonHeader header = teamwar::dungeonHeader(dungeonId);
    if (name) name->setString(header.name);
    if (prize) prize->setString(header.prize);
    if (picture) {
        props::showPicture(picture, header.picture);
        // The anchor is set after the picture is put in: bottom centre, one unit up, so portraits
        // of different heights share the same foot line.
        picture->setAnchor({0.5, 0});
        picture->setPositionY(1);
    }
}

// A dungeon.

engine::Ref<TeamWarMonsterInfoNode> TeamWarMonsterInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TeamWarMonsterInfoNode>("TeamWarMosterInfoNode.ccbi", parent, add);
}

void TeamWarMonsterInfoNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mFinishedLabelTTF", mFinishedLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mNoOpenLabelTTF", mNoOpenLabelTTF);
    parts.member("mPrizeLabelTTF", mPrizeLabelTTF);
    parts.member("mSprite", mSprite);
    parts.handler("fight", &TeamWarMonsterInfoNode::fight);
}

// Picks one of three looks from the dungeon's state: the closed label, the fight button or the
// finished label. Call it once the layout's parts are bound, since it writes straight into them.
void TeamWarMonsterInfoNode::initData(uint8_t dungeonId) {
    mDungeonId = dungeonId;
    showDungeonHeader(dungeonId, mNameLabelTTF, mPrizeLabelTTF, mSprite);
    const auto& fubens = TeamWarData::getIntance()->getTeamFubenMap();
    const auto record = fubens.find(dungeonId);
    // A dungeon without a record gets -1, which matches no branch below, as does a state such as
    // 2; the visibility of the button and the two labels then stays as it was.
    const int state = record == fubens.end() ? -1 : record->second.fubenState;
    auto show = [](engine::Node* node, bool shown) {
        if (node) node->setVisible(shown);
    };
    if (state == kNotOpen) {
        show(mNoOpenLabelTTF, true);
        show(mButton, false);
        show(mFinishedLabelTTF, false);
    } else if (state == kOpen || state == kReopened) {
        show(mButton, true);
        show(mNoOpenLabelTTF, false);
        show(mFinishedLabelTTF, false);
    } else if (state == kFinished) {
        show(mFinishedLabelTTF, true);
        show(mButton, false);
        show(mNoOpenLabelTTF, false);
    }
    // The value is -201, next to the -200 that TeamWarLayer claims in onEnter(); keep their order
    // when changing either.
    if (mButton) mButton->setTouchPriority(kButtonPriority);
}

void TeamWarMonsterInfoNode::fight(engine::Node*) {
    // The id is widened to int because the observer in TeamWarLayer::onEnter() takes an int and
    // narrows it back to uint8_t.
    engine::post(teamwar::kEnterTeamFuben, int{mDungeonId});
}

// The list.

engine::Ref<TeamWarMonsterTableViewDelegate> TeamWarMonsterTableViewDelegate::create() {
    return engine::make<TeamWarMonsterTableViewDelegate>();
}

// Can be called again with a new size: the old area is taken out with its list before a new one is
// built, so two lists never lie on top of each other.
void TeamWarMonsterTableViewDelegate::initTableView(engine::Size size) {
    mSize = size;
    if (mArea) mArea->removeFromParent();
    mArea = engine::make<engine::Node>();
    mArea->setContentSize(size);
    addChild(mArea);
    // A height of 350 gives rows of 100, so the half row at the edge hints that the list scrolls.
    const engine::Size row{size.width, size.height / kRowsShown};
    mList = makeList(*mArea,
                     {.count = [] { return static_cast<int>(TeamWarData::getIntance()->getTeamFubenIdRow().size()); },
                      .cellSize = row,
                      .fill =
                          [](engine::TableViewCell& cell, int index) {
                              // A cell may come back with the row it showed before; without this
                              // the new row would be drawn over the old one.
                              cell.removeAllChildren();
                              const auto& ids = TeamWarData::getIntance()->getTeamFubenIdRow();
                              // The ids are read from the model afresh here, so the index is
                              // checked against their present number and not the one given by
                              // count.
                              if (index < 0 || static_cast<size_t>(index) >= ids.size()) return;
                              if (auto node = TeamWarMonsterInfoNode::createSelf(&cell, true))
                                  node->initData(ids[static_cast<size_t>(index)]);
                          },
                      .tapped = [](int index) { engine::logInfo("cell touched at index: {}", index); },
                      .newCell = [] { return engine::make<TeamWarMonsterTableViewCell>(); },
                      .touchPriority = kTouchPriority});
    mList->reload();
}

void TeamWarMonsterTableViewDelegate::onEnter() {
    stage().observe(&TeamWarMonsterTableViewDelegate::onBack725, this);
}

// Count and rows both come from the model on reload, so the message itself is not read.
void TeamWarMonsterTableViewDelegate::onBack725(const SCmd725&) {
    if (mList) mList->reload();
}

// The screen.

engine::Ref<TeamWarLayer> TeamWarLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TeamWarLayer>("TeamWarLayer.ccbi", parent, add, kZOrder);
}

void TeamWarLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.member("mPosNode", mPosNode);
    parts.handler("close", &TeamWarLayer::close);
}

void TeamWarLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    mDelegate = TeamWarMonsterTableViewDelegate::create();
    // Without mPosNode there is no size to build from: the delegate exists but stays empty and
    // unattached.
    if (!mPosNode) return;
    mDelegate->initTableView(mPosNode->contentSize());
    mPosNode->addChild(mDelegate);
}

void TeamWarLayer::onEnter() {
    stage().observe(teamwar::kEnterTeamFuben, [this](int dungeonId) { enterFuben(static_cast<uint8_t>(dungeonId)); });
    stage().modal(kTouchPriority, {mMenu}, kLeftPriority);
}

// Opens the team list beside this screen, under the same parent, then leaves. The parent must be
// read before removeFromParent().
void TeamWarLayer::enterFuben(uint8_t dungeonId) {
    // Leaving the parent can drop the last other reference; this one keeps the object alive until
    // the method returns.
    engine::Ref<TeamWarLayer> keep(this);
    if (auto teams = TeamWarTeamsInfoLayer::createSelf(parent(), true)) teams->initData(dungeonId);
    removeFromParent();
}

void TeamWarLayer::close(engine::Node*) {
    removeFromParent();
}

/*
 * Fills and drives the list of one dungeon's open teams, from which the player joins a team or
 * founds one. initData keeps the dungeon and requests its teams; the list and the hint take
 * nothing from the answer itself but read TeamWarData's rows again on each 733 or 734. Joining
 * (742) and founding (731) only send a request here. When one of those is announced, onEnter's
 * observers schedule openOwnTeam, which puts the own team's screen in place of this one.
 */
#include "views/teamwar/TeamWarTeamsInfoLayer.h"

#include "data/model/TeamWarData.h"
#include "engine/base/Log.h"
#include "net/protocol/requests/War.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "views/teamwar/TeamWarLayer.h"
#include "views/teamwar/TeamWarRules.h"
#include "views/teamwar/TeamWarTeamDetailLayer.h"

namespace {

/// The child of the list's place that says no team is open.
constexpr int kHintTag = 0;

}  // namespace

// A team.

engine::Ref<TeamWarTeamInfoNode> TeamWarTeamInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TeamWarTeamInfoNode>("TeamWarTeamInfoNode.ccbi", parent, add);
}

void TeamWarTeamInfoNode::parts(LayoutParts& parts) {
    parts.member("mButton", mButton);
    parts.member("mFinishedLabelTTF", mFinishedLabelTTF);
    parts.member("mLeaderNameLabelTTF", mLeaderNameLabelTTF);
    parts.member("mNumLabelTTF", mNumLabelTTF);
    parts.member("mValueLabelTTF", mValueLabelTTF);
    parts.handler("join", &TeamWarTeamInfoNode::join);
}

// The full label and the join button exclude each other, so a full team offers nothing to press.
// Every part is checked for null, so a layout without one of them still shows the rest.
void TeamWarTeamInfoNode::initData(const teamInfo& team) {
    // The row keeps its own copy because join needs the team id later, when the model's rows may
    // have been replaced.
    mTeam = team;
    const uint8_t size = teamwar::teamSize(team.teamFubenId);
    const bool full = teamwar::isFull(team);
    if (mFinishedLabelTTF) mFinishedLabelTTF->setVisible(full);
    if (mButton) mButton->setVisible(!full);
    if (mLeaderNameLabelTTF) mLeaderNameLabelTTF->setString(formatText(_("teamof%s"), team.leaderName));
    if (mNumLabelTTF) {
        mNumLabelTTF->setString(formatText("%d / %d", team.memberNum, size));
        // The count follows the name directly: a name at x 40 that is 120 wide puts it at 160.
        // This has to come after the name's setString, since the width depends on the text.
        if (mLeaderNameLabelTTF)
            mNumLabelTTF->setPositionX(mLeaderNameLabelTTF->position().x + mLeaderNameLabelTTF->contentSize().width);
    }
    if (mValueLabelTTF) mValueLabelTTF->setString(formatText("%d", team.teamValue));
    if (mButton) mButton->setTouchPriority(kButtonPriority);
}

// Only sends the request; the row changes nothing itself. The screen moves on when 742 is observed
// by TeamWarTeamsInfoLayer.
void TeamWarTeamInfoNode::join(engine::Node*) {
    CCmd742 request;
    request.teamBattleId = TeamWarData::getIntance()->getTeamBattleId();
    request.teamId = mTeam.teamId;
    request.execute();
}

// The list.

engine::Ref<TeamWarTeamsInfoTableViewDelegate> TeamWarTeamsInfoTableViewDelegate::create() {
    return engine::make<TeamWarTeamsInfoTableViewDelegate>();
}

// May be called again: the former area goes first and takes its list with it, so two lists never
// overlap. Each row is a third of the height, so an area 300 high shows three rows of 100.
void TeamWarTeamsInfoTableViewDelegate::initTableView(engine::Size size) {
    mSize = size;
    if (mArea) mArea->removeFromParent();
    mArea = engine::make<engine::Node>();
    mArea->setContentSize(size);
    addChild(mArea);
    // Not filled here: the teams the model still holds may be another dungeon's. The list fills when this
    // dungeon's teams arrive.
    mList = engine::make<CallbackList>(
        size, ListSpec{.count = [] { return static_cast<int>(TeamWarData::getIntance()->getTeamInfoRow().size()); },
                       .cellSize = {size.width, size.height / 3},
                       .fill =
                           [](engine::TableViewCell& cell, int index) {
                               // Cells are filled again for other rows, so the old row node must
                               // go before a new one is added. It goes before the range check too:
                               // with two teams, index 2 leaves the cell empty instead of showing
                               // a stale team.
                               cell.removeAllChildren();
                               const auto& teams = TeamWarData::getIntance()->getTeamInfoRow();
                               if (index < 0 || static_cast<size_t>(index) >= teams.size()) return;
                               if (auto node = TeamWarTeamInfoNode::createSelf(&cell, true))
                                   node->initData(teams[static_cast<size_t>(index)]);
                           },
                       .tapped = [](int index) { engine::logInfo("cell touched at index: {}", index); },
                       .newCell = [] { return engine::make<TeamWarTeamsInfoTableViewCell>(); },
                       .touchPriority = kTouchPriority});
    mArea->addChild(mList);
}

void TeamWarTeamsInfoTableViewDelegate::onEnter() {
    // The list is looked up at each notification, not captured, so a list rebuilt by initTableView
    // is the one reloaded, and none at all is tolerated.
    auto reload = [this] {
        if (mList) mList->reload();
    };
    stage().observe(SCmd733::kNotification, reload);
    stage().observe(SCmd734::kNotification, reload);
}

// The screen.

engine::Ref<TeamWarTeamsInfoLayer> TeamWarTeamsInfoLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TeamWarTeamsInfoLayer>("TeamWarTeamsInfoLayer.ccbi", parent, add, kZOrder);
}

void TeamWarTeamsInfoLayer::parts(LayoutParts& parts) {
    parts.member("mCreateTeamButton", mCreateTeamButton);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mPrizeLabelTTF", mPrizeLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mPosNode", mPosNode);
    parts.member("mSprite", mSprite);
    parts.handler("createTeam", &TeamWarTeamsInfoLayer::createTeam);
    parts.handler("close", &TeamWarTeamsInfoLayer::close);
    parts.child("mPosNode", {kHintTag});
}

void TeamWarTeamsInfoLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // The delegate exists even when the layout has no mPosNode, but then it has neither a list nor
    // a parent.
    mDelegate = TeamWarTeamsInfoTableViewDelegate::create();
    if (!mPosNode) return;
    mDelegate->initTableView(mPosNode->contentSize());
    mPosNode->addChild(mDelegate);
    showHint();
}

// The header appears at once, while the teams wait for the answer to 733. Until then the hint
// reflects whatever rows the model held when the layout was loaded.
void TeamWarTeamsInfoLayer::initData(uint8_t dungeonId) {
    mDungeonId = dungeonId;
    showDungeonHeader(dungeonId, mNameLabelTTF, mPrizeLabelTTF, mSprite);
    CCmd733 request;
    request.teamBattleId = TeamWarData::getIntance()->getTeamBattleId();
    request.teamFubenId = dungeonId;
    request.execute();
}

void TeamWarTeamsInfoLayer::onEnter() {
    // openOwnTeam takes this layer off its parent, so it is put on a timer with no delay instead
    // of running while the notification is still being delivered to the layer.
    auto open = [this] { timers().once("openOwnTeam", 0, [this] { openOwnTeam(); }); };
    stage().observe(SCmd742::kNotification, open);
    stage().observe(SCmd731::kNotification, open);
    stage().observe(SCmd733::kNotification, [this] { showHint(); });
    stage().observe(SCmd734::kNotification, [this] { showHint(); });
    stage().modal(kTouchPriority, {mMenu, mCreateTeamButton}, kLeftPriority);
}

void TeamWarTeamsInfoLayer::showHint() {
    engine::Node* hint = mPosNode ? mPosNode->childByTag(kHintTag) : nullptr;
    if (hint) hint->setVisible(TeamWarData::getIntance()->getTeamInfoRow().empty());
}

void TeamWarTeamsInfoLayer::createTeam(engine::Node*) {
    CCmd731 request;
    request.teamBattleId = TeamWarData::getIntance()->getTeamBattleId();
    request.teamFubenId = mDungeonId;
    request.execute();
}

void TeamWarTeamsInfoLayer::openOwnTeam() {
    // Removing the layer from its parent may drop the last reference to it, so this one keeps it
    // alive until the function ends. The new screen is made first because parent() is needed for
    // it and is gone after the removal.
    engine::Ref<TeamWarTeamsInfoLayer> keep(this);
    if (auto team = TeamWarTeamDetailLayer::createSelf(parent(), true)) team->initData(mDungeonId);
    removeFromParent();
}

void TeamWarTeamsInfoLayer::close(engine::Node*) {
    removeFromParent();
}

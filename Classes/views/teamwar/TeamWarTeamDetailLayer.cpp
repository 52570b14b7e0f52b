/*
 * Shows the player's own team for one dungeon, seat by seat, and lets the leader start the fight,
 * kick members or dissolve the team, and the others leave. initData() builds the seat list and
 * showOwnTeam() picks the leader's or the member's look. Requests go out from the seat buttons and
 * from close(); the answers arrive as notifications, on which the list reloads or the screen goes
 * back to the dungeon list. TeamWarData holds the team that all parts read, while mFighting and
 * mToldDissolved carry the screen's own state between those messages.
 */
#include "views/teamwar/TeamWarTeamDetailLayer.h"

#include <algorithm>

#include "data/model/Player.h"
#include "data/model/TeamWarData.h"
#include "engine/base/Log.h"
#include "net/protocol/requests/War.h"
#include "services/text/Format.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/teamwar/TeamWarLayer.h"
#include "views/teamwar/TeamWarRules.h"

namespace {

uint32_t ownId() {
    return Player::sharedPlayer()->getPlayerRole().playerId;
}

// Request must have teamBattleId, teamId and execute(). The battle id is taken from the model at
// the moment of sending.
template <class Request>
void sendForTeam(uint32_t teamId) {
    Request request;
    request.teamBattleId = TeamWarData::getIntance()->getTeamBattleId();
    request.teamId = teamId;
    request.execute();
}

}  // namespace

// A seat.

engine::Ref<TeamWarTeamerInfoNode> TeamWarTeamerInfoNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TeamWarTeamerInfoNode>("TeamWarTeamerInfoNode.ccbi", parent, add);
}

void TeamWarTeamerInfoNode::parts(LayoutParts& parts) {
    parts.member("mJieSanButton", mJieSanButton);
    parts.member("mLiDuiButton", mLiDuiButton);
    parts.member("mTiChuButton", mTiChuButton);
    parts.member("mLeaderLabelTTF", mLeaderLabelTTF);
    parts.member("mLevelLabelTTF", mLevelLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mValueLabelTTF", mValueLabelTTF);
    parts.handler("jiesan", &TeamWarTeamerInfoNode::jiesan);
    parts.handler("lidui", &TeamWarTeamerInfoNode::lidui);
    parts.handler("tichu", &TeamWarTeamerInfoNode::tichu);
    parts.child("", {kMemberTag});
    parts.child("", {kEmptyTag});
}

// The two tagged children are the occupied and the empty look of a seat; exactly one of them is
// visible after this call.
void TeamWarTeamerInfoNode::look(bool member) {
    if (engine::Node* shown = childByTag(kMemberTag)) shown->setVisible(member);
    if (engine::Node* empty = childByTag(kEmptyTag)) empty->setVisible(!member);
}

void TeamWarTeamerInfoNode::initNull() {
    look(false);
}

// Fills an occupied seat and decides which buttons the player gets on it. The leader id comes from
// the model's team, so that must be current before the list reloads.
void TeamWarTeamerInfoNode::initData(const teamMember& member) {
    look(true);
    // Kept for the button handlers, which read the team and player ids when they are pressed.
    mMember = member;
    if (mNameLabelTTF) mNameLabelTTF->setString(member.roleName);
    if (mLevelLabelTTF) {
        mLevelLabelTTF->setString(formatText("Lv.%d", member.roleLevel));
        // The level follows the name: a name at x 100 that is 80 wide puts it at 180. The name's
        // text must be set first, or the width would be that of the earlier text.
        if (mNameLabelTTF)
            mLevelLabelTTF->setPositionX(mNameLabelTTF->position().x + mNameLabelTTF->contentSize().width);
    }
    if (mValueLabelTTF) mValueLabelTTF->setString(formatText("%d", member.memberValue));
    const teamwar::SeatMarks marks =
        teamwar::seatMarks(ownId(), TeamWarData::getIntance()->getTeamInfo().leaderId, member.playerId);
    const std::pair<engine::Node*, bool> shown[] = {{mJieSanButton, marks.dissolve},
                                                    {mTiChuButton, marks.kick},
                                                    {mLiDuiButton, marks.leave},
                                                    {mLeaderLabelTTF, marks.leader}};
    // Every mark is written, false ones too, so nothing depends on what the layout shows by
    // default.
    for (const auto& [node, visible] : shown) {
        if (node) node->setVisible(visible);
    }
    for (engine::ControlButton* button : {mJieSanButton.get(), mLiDuiButton.get(), mTiChuButton.get()}) {
        if (button) button->setTouchPriority(kButtonPriority);
    }
}

void TeamWarTeamerInfoNode::jiesan(engine::Node*) {
    sendForTeam<CCmd732>(mMember.teamId);
}

void TeamWarTeamerInfoNode::lidui(engine::Node*) {
    sendForTeam<CCmd743>(mMember.teamId);
}

// Built by hand because, besides the battle and the team, this request names the player of the
// row.
void TeamWarTeamerInfoNode::tichu(engine::Node*) {
    CCmd744 request;
    request.teamBattleId = TeamWarData::getIntance()->getTeamBattleId();
    request.teamId = mMember.teamId;
    request.playerId = mMember.playerId;
    request.execute();
}

// The seats.

engine::Ref<TeamWarTeamerInfoTableViewDelegate> TeamWarTeamerInfoTableViewDelegate::create() {
    return engine::make<TeamWarTeamerInfoTableViewDelegate>();
}

// Safe to repeat with another size, as the earlier area is removed first. The seat count must
// already be set, because the reload at the end asks for mSeats.
void TeamWarTeamerInfoTableViewDelegate::initTableView(engine::Size size) {
    mSize = size;
    if (mArea) mArea->removeFromParent();
    mArea = engine::make<engine::Node>();
    mArea->setContentSize(size);
    addChild(mArea);
    // Three rows fill the height: 300 gives rows of 100, and a fourth seat is reached by
    // scrolling. The row count is the team's size and not its member number, so free seats are
    // listed too.
    mList = makeList(*mArea, {.count = [this] { return static_cast<int>(mSeats); },
                              .cellSize = {size.width, size.height / 3},
                              .fill =
                                  [this](engine::TableViewCell& cell, int index) {
                                      // Clears whatever the cell showed before, so that a seat
                                      // changing between member and empty does not keep its old
                                      // node.
                                      cell.removeAllChildren();
                                      auto node = TeamWarTeamerInfoNode::createSelf(&cell, true);
                                      if (!node || index < 0) return;
                                      const auto& members = TeamWarData::getIntance()->getTeamMemberRow();
                                      // Free seats come first, so a row's index is not a member's
                                      // index; memberOfSeat() converts it or reports an empty
                                      // seat.
                                      const auto member =
                                          teamwar::memberOfSeat(static_cast<size_t>(index), mSeats, members.size());
                                      if (member)
                                          node->initData(members[*member]);
                                      else
                                          node->initNull();
                                  },
                              .tapped = [](int index) { engine::logInfo("cell touched at index: {}", index); },
                              .newCell = [] { return TeamWarTeamerInfoTableViewCell::create(); },
                              .order = kTopDown,
                              .touchPriority = kTouchPriority});
    mList->reload();
}

void TeamWarTeamerInfoTableViewDelegate::onEnter() {
    // Members are looked up while the rows are filled, so a plain reload is enough to follow a
    // change; mSeats stays the same.
    auto reload = [this] {
        if (mList) mList->reload();
    };
    stage().observe(SCmd740::kNotification, reload);
    stage().observe(SCmd741::kNotification, reload);
}

// The screen.

engine::Ref<TeamWarTeamDetailLayer> TeamWarTeamDetailLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TeamWarTeamDetailLayer>("TeamWarTeamDetailLayer.ccbi", parent, add, kZOrder);
}

void TeamWarTeamDetailLayer::parts(LayoutParts& parts) {
    parts.member("mFightButton", mFightButton);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mPrizeLabelTTF", mPrizeLabelTTF);
    parts.member("mWaitingFightLabelTTF", mWaitingFightLabelTTF);
    parts.member("mMenu", mMenu);
    parts.member("mComtextNode", mComtextNode);
    parts.member("mPosNode", mPosNode);
    parts.member("mSprite", mSprite);
    parts.handler("fight", &TeamWarTeamDetailLayer::fight);
    parts.handler("close", &TeamWarTeamDetailLayer::close);
}

// Sets the screen up for one dungeon and may be called again, since the earlier list is removed
// first. It can end in back() when the model holds no team.
void TeamWarTeamDetailLayer::initData(uint8_t dungeonId) {
    mDungeonId = dungeonId;
    showDungeonHeader(dungeonId, mNameLabelTTF, mPrizeLabelTTF, mSprite);
    if (mDelegate) mDelegate->removeFromParent();
    mDelegate = TeamWarTeamerInfoTableViewDelegate::create();
    // Hands over the seat count before initTableView(), whose reload already needs it.
    mDelegate->initTableViewData(teamwar::teamSize(dungeonId));
    if (mPosNode) {
        mDelegate->initTableView(mPosNode->contentSize());
        mPosNode->addChild(mDelegate);
    }
    showOwnTeam();
}

// Subscribes to every message that changes or ends the team. Those that end it finish in back();
// they differ in whether the player is told first.
void TeamWarTeamDetailLayer::onEnter() {
    stage().observe(&TeamWarTeamDetailLayer::onBack502, this);
    stage().observe(&TeamWarTeamDetailLayer::onBack730, this);
    stage().observe(SCmd732::kNotification, [this] {
        tellDissolved();
        back();
    });
    stage().observe(kTeamWarTeamJiesan, [this] {
        // Once a fight has been opened from here the box is left out, but the way back is still
        // taken.
        if (!mFighting) tellDissolved();
        back();
    });
    stage().observe(SCmd741::kNotification, [this](const SCmd741& left) {
        // The message lists the players who left the team; the screen reacts only when the player
        // is among them. For others the seat list reloads on its own subscription.
        if (std::ranges::find(left.playerIdRow, ownId()) == left.playerIdRow.end()) return;
        tellDissolved();
        back();
    });
    // Goes back without a box.
    stage().observe(SCmd743::kNotification, [this] { back(); });
    stage().modal(kTouchPriority, {mMenu, mFightButton}, kLeftPriority);
}

// mFighting is set when a fight or a replay is opened, so entering again with it set means the
// player has returned from one, and the dungeon list takes over.
void TeamWarTeamDetailLayer::onEnterFinished() {
    if (mFighting) back();
}

void TeamWarTeamDetailLayer::onBack730(const SCmd730&) {
    showOwnTeam();
}

void TeamWarTeamDetailLayer::showOwnTeam() {
    const teamInfo& team = TeamWarData::getIntance()->getTeamInfo();
    // Team id 0 stands for no team: there is nothing to show, so neither the button nor the label
    // is touched.
    if (team.teamId == 0) return back();
    // Only the leader sees the fight button; everyone else sees the waiting label in its place.
    const bool leader = team.leaderId == ownId();
    if (mFightButton) mFightButton->setVisible(leader);
    if (mWaitingFightLabelTTF) mWaitingFightLabelTTF->setVisible(!leader);
}

// Replaces this screen with the dungeon list. The swap waits for a timer because callers are still
// at work on this object, such as initData() through showOwnTeam() or an observer handling a
// message.
void TeamWarTeamDetailLayer::back() {
    timers().once("back", 0, [this] {
        // Holds the object until the lambda ends, as removeFromParent() may release the last other
        // reference. The list is created first, while parent() still answers.
        engine::Ref<TeamWarTeamDetailLayer> keep(this);
        TeamWarLayer::createSelf(parent(), true);
        removeFromParent();
    });
}

// Several messages can report the same ending, so the flag lets the box appear once per screen.
// Without a parent it returns before setting the flag, and a later call can still tell.
void TeamWarTeamDetailLayer::tellDissolved() {
    if (mToldDissolved || !parent()) return;
    mToldDissolved = true;
    // The box goes on the parent and not on this screen, so it remains when back() removes the
    // screen.
    if (auto box = MessageBoxLayer::createSelf(teamwar::kTipDissolved))
        parent()->addChild(box, MessageBoxLayer::kZOrder);
}

void TeamWarTeamDetailLayer::fight(engine::Node*) {
    // Set before the fight opens, so that onEnterFinished() and the observer of kTeamWarTeamJiesan
    // already see it.
    mFighting = true;
    screens().open("fight", {.id = 0,
                             .value = TeamWarData::getIntance()->getTeamInfo().teamId,
                             .kind = teamwar::kTeamWarFight,
                             .parent = parent()});
}

void TeamWarTeamDetailLayer::onBack502(const SCmd502& message) {
    // The id is kept in a member because the replay opens from a timer, after the message has been
    // handled.
    mFightReportId = message.fightReportId;
    timers().once("replay", 0, [this] {
        mFighting = true;
        screens().open("fightReport", {.kind = teamwar::kTeamWarFight, .text = mFightReportId, .parent = parent()});
    });
}

// Asks before giving up the team: the leader confirms dissolving it, a member confirms leaving.
// The panel stays open until the confirm runs dissolve() or leave().
void TeamWarTeamDetailLayer::close(engine::Node*) {
    if (!parent()) return;
    const teamInfo& team = TeamWarData::getIntance()->getTeamInfo();
    // A team without a leader is one the server has ended: nothing to confirm, only to tell; the ending itself
    // brings the dungeon list back.
    if (team.leaderId == 0) return tellDissolved();
    // The box's confirm plays the click and closes the box before the request goes.
    if (team.leaderId == ownId())
        confirmIn(*parent(), *this, teamwar::kTipDissolve, {}, [this] { dissolve(); });
    else
        confirmIn(*parent(), *this, teamwar::kTipLeave, {}, [this] { leave(); });
}

// The team id is read and sent first, then the panel closes without waiting for the answer.
void TeamWarTeamDetailLayer::dissolve() {
    sendForTeam<CCmd732>(TeamWarData::getIntance()->getTeamInfo().teamId);
    removeFromParent();
}

void TeamWarTeamDetailLayer::leave() {
    sendForTeam<CCmd743>(TeamWarData::getIntance()->getTeamInfo().teamId);
    removeFromParent();
}

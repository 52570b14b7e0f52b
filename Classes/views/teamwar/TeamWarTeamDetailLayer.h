// The player's own team in a dungeon: its seats (empty ones first), the leader's fight button or the others' waiting
// label, and the ways out: leave, kick, dissolve. Every ending leads back to the dungeon list once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/TeamWar.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

class TeamWarTeamerInfoNode : public Screen<engine::Node> {
public:
    static constexpr int kButtonPriority = -201;
    /// The layout's children: a member's look and an empty seat's.
    static constexpr int kMemberTag = 1;
    static constexpr int kEmptyTag = 2;

    static engine::Ref<TeamWarTeamerInfoNode> createSelf(engine::Node* parent, bool add);
    void initNull();
    void initData(const teamMember& member);
    void jiesan(engine::Node* sender);
    void lidui(engine::Node* sender);
    void tichu(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;

private:
    void look(bool member);

    engine::Ref<engine::ControlButton> mJieSanButton;
    engine::Ref<engine::ControlButton> mLiDuiButton;
    engine::Ref<engine::ControlButton> mTiChuButton;
    engine::Ref<engine::Label> mLeaderLabelTTF;
    engine::Ref<engine::Label> mLevelLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mValueLabelTTF;
    teamMember mMember;
};

/// A seat's place in the list.
class TeamWarTeamerInfoTableViewCell : public engine::TableViewCell {
public:
    static engine::Ref<TeamWarTeamerInfoTableViewCell> create() {
        return engine::make<TeamWarTeamerInfoTableViewCell>();
    }
};

/// The seats of the own team, filled from the top, refilled on "-740" and "-741".
class TeamWarTeamerInfoTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr int kTouchPriority = -201;

    static engine::Ref<TeamWarTeamerInfoTableViewDelegate> create();
    void initTableViewData(uint8_t seats) { mSeats = seats; }
    void initTableView(engine::Size size);
    CallbackList* list() const { return mList; }

protected:
    void onEnter() override;

private:
    uint8_t mSeats = 0;
    engine::Size mSize;
    engine::Ref<engine::Node> mArea;
    engine::Ref<CallbackList> mList;
};

class TeamWarTeamDetailLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 65301;
    static constexpr int kTouchPriority = -200;
    static constexpr int kLeftPriority = 5;

    static engine::Ref<TeamWarTeamDetailLayer> createSelf(engine::Node* parent, bool add);
    void initData(uint8_t dungeonId);
    void fight(engine::Node* sender);
    void close(engine::Node* sender);
    TeamWarTeamerInfoTableViewDelegate* list() const { return mDelegate; }
    bool fighting() const { return mFighting; }

    void onBack730(const SCmd730& message);
    void onBack502(const SCmd502& message);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    /// Who may fight: the leader sees the button, the others the waiting label; without a team, back.
    void showOwnTeam();
    /// Back to the dungeon list on the next frame, however many endings ask for it.
    void back();
    /// The box that says the team is no more, at most once.
    void tellDissolved();
    void dissolve();
    void leave();

    engine::Ref<engine::ControlButton> mFightButton;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mPrizeLabelTTF;
    engine::Ref<engine::Label> mWaitingFightLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mComtextNode;
    engine::Ref<engine::Node> mPosNode;
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<TeamWarTeamerInfoTableViewDelegate> mDelegate;
    uint8_t mDungeonId = 0;
    std::string mFightReportId;
    bool mFighting = false;
    bool mToldDissolved = false;
};

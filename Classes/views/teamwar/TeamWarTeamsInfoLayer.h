// The open teams of one dungeon: leader, members and value of each, a way to join one that is not full, and a way
// to found a team of one's own.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/TeamWar.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

class TeamWarTeamInfoNode : public Screen<engine::Node> {
public:
    static constexpr int kButtonPriority = -201;

    static engine::Ref<TeamWarTeamInfoNode> createSelf(engine::Node* parent, bool add);
    void initData(const teamInfo& team);
    void join(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mFinishedLabelTTF;
    engine::Ref<engine::Label> mLeaderNameLabelTTF;
    engine::Ref<engine::Label> mNumLabelTTF;
    engine::Ref<engine::Label> mValueLabelTTF;
    teamInfo mTeam;
};

/// A row of the team list: it holds one team's row node.
class TeamWarTeamsInfoTableViewCell : public engine::TableViewCell {};

/// The list of the model's teams, refilled on "-733" and "-734".
class TeamWarTeamsInfoTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr int kTouchPriority = -201;

    static engine::Ref<TeamWarTeamsInfoTableViewDelegate> create();
    void initTableView(engine::Size size);
    CallbackList* list() const { return mList; }

protected:
    void onEnter() override;

private:
    engine::Size mSize;
    engine::Ref<engine::Node> mArea;
    engine::Ref<CallbackList> mList;
};

class TeamWarTeamsInfoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 65301;
    static constexpr int kTouchPriority = -200;
    static constexpr int kLeftPriority = 5;

    static engine::Ref<TeamWarTeamsInfoLayer> createSelf(engine::Node* parent, bool add);
    void initData(uint8_t dungeonId);
    void createTeam(engine::Node* sender);
    void close(engine::Node* sender);
    TeamWarTeamsInfoTableViewDelegate* list() const { return mDelegate; }
    uint8_t dungeonId() const { return mDungeonId; }

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    /// The hint that no team is open shows only over an empty list.
    void showHint();
    void openOwnTeam();

    engine::Ref<engine::ControlButton> mCreateTeamButton;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mPrizeLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mPosNode;
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<TeamWarTeamsInfoTableViewDelegate> mDelegate;
    uint8_t mDungeonId = 0;
};

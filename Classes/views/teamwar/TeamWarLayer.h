// The dungeons of the battle that is on: one row each, with its prize, its portrait, and the way in while it is open.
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

/// Fills the dungeon header of the three team-war screens: name, prize and portrait of dungeon `dungeonId`.
void showDungeonHeader(uint8_t dungeonId, engine::Label* name, engine::Label* prize, engine::Sprite* picture);

/// One dungeon of the list.
class TeamWarMonsterInfoNode : public Screen<engine::Node> {
public:
    static constexpr int kButtonPriority = -201;

    static engine::Ref<TeamWarMonsterInfoNode> createSelf(engine::Node* parent, bool add);
    void initData(uint8_t dungeonId);
    void fight(engine::Node* sender);
    uint8_t dungeonId() const { return mDungeonId; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mFinishedLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mNoOpenLabelTTF;
    engine::Ref<engine::Label> mPrizeLabelTTF;
    engine::Ref<engine::Sprite> mSprite;
    uint8_t mDungeonId = 0;
};

/// A row of the dungeon list: it holds one dungeon's row node.
class TeamWarMonsterTableViewCell : public engine::TableViewCell {};

/// The list of the model's dungeons, refilled on every "-725".
class TeamWarMonsterTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr int kTouchPriority = -201;

    static engine::Ref<TeamWarMonsterTableViewDelegate> create();
    void initTableView(engine::Size size);
    void onBack725(const SCmd725& message);
    CallbackList* list() const { return mList; }

protected:
    void onEnter() override;

private:
    engine::Size mSize;
    engine::Ref<engine::Node> mArea;
    engine::Ref<CallbackList> mList;
};

class TeamWarLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 65301;
    static constexpr int kTouchPriority = -200;
    static constexpr int kLeftPriority = 5;

    static engine::Ref<TeamWarLayer> createSelf(engine::Node* parent, bool add);
    void close(engine::Node* sender);
    void enterFuben(uint8_t dungeonId);
    TeamWarMonsterTableViewDelegate* list() const { return mDelegate; }

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mPosNode;
    engine::Ref<TeamWarMonsterTableViewDelegate> mDelegate;
};

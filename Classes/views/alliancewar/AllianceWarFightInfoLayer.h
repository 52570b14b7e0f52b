// The fight reports: the records of a camp, one row per round with the gate fought over, its durability and the
// round's events; a row replays the round's fight or shows the round's text report, duel by duel.
#pragma once

#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/AllianceWar.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

/// One record of the list.
class AllianceWarFightInfoNode : public Screen<engine::Node> {
public:
    static constexpr int kButtonPriority = -262;

    static engine::Ref<AllianceWarFightInfoNode> createSelf(engine::Node* parent, bool add);
    void initData(const allianceBattleRecord& record, int index);
    void report(engine::Node* sender);
    void textreport(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;

private:
    allianceBattleRecord mRecord;
    engine::Ref<engine::ControlButton> mReportButton;
    engine::Ref<engine::ControlButton> mWordReportButton;
    engine::Ref<engine::Label> mDoorNameLabelTTF;
    engine::Ref<engine::Label> mNaiJiuLabelTTF;
    engine::Ref<engine::Label> mNaiJiuValueLabelTTF;
    engine::Ref<engine::Label> mRoundLabelTTF;
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Node> mInfoNode;
};

/// The records of the last "-710".
class AllianceWarInfoTableViewDelegate : public Staged<engine::Node> {
public:
    static constexpr int kListPriority = -261;
    static constexpr float kRowHeight = 85;
    static constexpr float kRowX = 20;
    static constexpr int kRowTag = 1;

    static engine::Ref<AllianceWarInfoTableViewDelegate> create();
    void initTableView(engine::Size size);
    const std::vector<allianceBattleRecord>& records() const { return mRecords; }
    CallbackList* list() const { return mList; }

protected:
    void onEnter() override;

private:
    std::vector<allianceBattleRecord> mRecords;
    engine::Ref<CallbackList> mList;
};

/// The text report of the current record detail: the duels round by round, the members' counts and the result.
class AllianceWarTextReportTableViewDelegate : public Staged<engine::Node> {
public:
    static constexpr int kListPriority = -261;

    static engine::Ref<AllianceWarTextReportTableViewDelegate> create();
    void initTableView(engine::Size size);
    void initTableViewData();
    engine::Node* content() const { return mContent; }

private:
    engine::Ref<engine::Node> mContent;
    engine::Ref<CallbackList> mList;
};

/// The fight-report panel, tag 1003 on the war screen.
class AllianceWarFightInfoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 1003;
    static constexpr int kTouchPriority = -260;
    static constexpr int kTextReportTag = 1;

    static engine::Ref<AllianceWarFightInfoLayer> createSelf(engine::Node* parent, bool add);
    /// Remembers the camp in view and asks for the records of the player's own camp.
    void initData(int camp);
    int camp() const { return mCamp; }

    void close(engine::Node* sender);
    void onBack711();

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void placeAt(engine::Node* node, int mark);

    int mCamp = 1;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mListNode;
    engine::Ref<engine::Node> mTextReportNode;
};

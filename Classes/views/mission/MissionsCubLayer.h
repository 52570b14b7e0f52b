// The mission book: the main missions section by section, up to the one the player is on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

/// One card of the strip: a mission's picture, name and state.
class MissionInCubNode : public Screen<engine::Node> {
public:
    static engine::Ref<MissionInCubNode> createSelf(engine::Node* parent, bool add);
    void initData(uint32_t missionId);
    uint32_t missionId() const { return mMissionId; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mStateLabelTTF;
    engine::Ref<engine::Sprite> mCdBgSprite;
    engine::Ref<engine::Sprite> mNpcSprite;
    uint32_t mMissionId = 0;
};

/// The strip of cards of one section.
class MissionsCubTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr int kTouchPriority = -251;
    static constexpr float kCardsInView = 3.5f;
    static constexpr int kHighlightTag = 0;

    static engine::Ref<MissionsCubTableViewDelegate> create();
    void initTableView(engine::Size size);
    void initSection(int section);

    const std::vector<uint32_t>& missions() const { return mMissions; }
    int highlighted() const { return mHighlighted; }
    CallbackList* table() const { return mTable; }
    /// The card that shows `index`, while it is in view.
    MissionInCubNode* card(int index) const;
    /// What a touch on the card at `index` does.
    void touch(int index);

protected:
    void onEnter() override;

private:
    void highlight(MissionInCubNode& card);

    engine::Ref<CallbackList> mTable;
    engine::Size mSize;
    std::vector<uint32_t> mMissions;
    int mHighlighted = -1;
};

class MissionsCubLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -250;
    static constexpr int kReleasedPriority = 0;
    static constexpr int kStripTag = 102020;
    static constexpr int kBeforeTag = 1;
    static constexpr int kAfterTag = 2;

    static engine::Ref<MissionsCubLayer> createSelf(engine::Node* parent, bool add);

    void initSection(int section);
    void initData(uint32_t missionId);

    void before(engine::Node* sender);
    void after(engine::Node* sender);
    void close(engine::Node* sender);
    void gotodo(engine::Node* sender);

    int section() const { return mSection; }
    uint32_t missionShown() const { return mMissionId; }
    MissionsCubTableViewDelegate* strip() const;

protected:
    void parts(LayoutParts& parts) override;
    /// Opens on the tracked mission's section once every icon of the layout can play its timelines.
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void showArrow(int tag, int section);

    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Label> mTitleLabelTTF;
    engine::Ref<engine::Label> mMissionNameLabelTTF;
    engine::Ref<engine::Label> mMissionDescLabelTTF;
    engine::Ref<engine::Label> mMissionNeedLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mCubNode;
    engine::Ref<engine::Node> mInfoNode;
    int mSection = 0;
    uint32_t mMissionId = 0;
};

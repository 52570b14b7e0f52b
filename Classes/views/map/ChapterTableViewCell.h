// One page of the chapter map: the chapter's plate and story and its section buttons, with the popup of a won
// section (fight again, read about it, sweep it).
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "views/common/GuilderNode.h"
#include "views/components/Screen.h"

struct SCmd190;
struct SCmd500;

/// A section's button on its chapter's page.
class SectionNode : public Screen<engine::Node> {
public:
    static constexpr int kHeadTag = 1;
    static constexpr int kHeadBackgroundTag = 2;
    static constexpr int kFirstFrameTag = 10;
    static constexpr int kLastFrameTag = 13;
    static constexpr int kFirstStarTag = 21;
    static constexpr int kDropSlots = 3;
    static constexpr char kEnterMapInfo[] = "ENTER_MAP_INFO_LAYER";

    static engine::Ref<SectionNode> createSelf(engine::Node* parent, bool add);

    uint16_t getMapId() const { return mMapId; }
    void setMapId(uint16_t mapId) { mMapId = mapId; }
    void onMapEnter(engine::Node* sender);
    /// Shows stars 21 to 23 up to the count.
    void showStars(int stars);
    bool won() const;

    engine::ControlButton* enterButton() const { return mMapEnterBtn; }
    engine::Label* sectionName() const { return mSectionNameLabelTTF; }
    engine::Label* missionName() const { return mMissionNameLabelTTF; }
    engine::Node* propNode() const { return mPropNode; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::ControlButton> mMapEnterBtn;
    engine::Ref<engine::Label> mSectionNameLabelTTF;
    engine::Ref<engine::Label> mMissionNameLabelTTF;
    engine::Ref<engine::Node> mPropNode;
    uint16_t mMapId = 0;
};

/// What "ENTER_MAP_INFO_LAYER" carries: the button pressed, gone if the page was rebuilt meanwhile.
struct SectionTapped {
    engine::Weak<SectionNode> button;
};

/// The popup over a won section.
class SectionItemNode : public Screen<engine::Node> {
public:
    static constexpr int kSweepTag = 3;
    static constexpr uint16_t kSweepFunc = 64;

    static engine::Ref<SectionItemNode> createSelf(engine::Node* parent, bool add);

    void fight(engine::Node* sender);
    void detail(engine::Node* sender);
    void bat(engine::Node* sender);
    void remove(engine::Node* sender);
    engine::Menu* menu() const { return mMenu; }
    engine::Node* sweepButton() const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void onBack500(const SCmd500& report);

    engine::Ref<engine::Menu> mMenu;
};

class ChapterTableViewCell : public Screen<engine::TableViewCell> {
public:
    static constexpr int kSections = 12;
    static constexpr int kPopupTagBase = 3000;
    static constexpr int kTipsZ = 10000;
    /// The main mission of the first fight, whose marker points the way.
    static constexpr uint32_t kGuidedMission = 1020;
    static constexpr char kHideGuide[] = "HIDE_CHAPTERCELL_GUILDER";

    static engine::Ref<ChapterTableViewCell> createSelf(engine::Node* owner, bool add);

    void initData(uint16_t chapterId, int flag);
    void onChapter(engine::Node* sender);
    uint16_t chapterId() const { return mChapterId; }
    SectionNode* section(int tag) const;
    TipsNode* marker() const { return mTipsNode; }
    /// Fills one section button of this page from its row and the player's record of it.
    void showSection(SectionNode& button, uint16_t sectionId);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack190(const SCmd190& message);
    void onEnterMapItem(SectionNode* button);
    void hideGuilder();
    void playMarker(const char* timeline);

    engine::Ref<engine::Sprite> mChapterBgSprite;
    engine::Ref<engine::Sprite> mChapterNameSprite;
    engine::Ref<engine::Label> mChapterNameLabelTTF;
    engine::Ref<engine::Label> mChapterDescLabelTTF;
    engine::Ref<TipsNode> mTipsNode;
    engine::Ref<engine::MenuItemImage> mChapterNameItem;
    uint16_t mChapterId = 0;
};

// The activity hall, scene 150: a strip of the running activities' icons along the top and, below it, the panel of
// the one chosen. The server says which activities run; most panels open once it has answered the panel's request,
// and the number of its answer says which panel is built.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Activity.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

class MenuNode;

/// Told with an activity id when its icon is tapped, and once when the strip is first built: the hall opens it.
inline constexpr char kClickActivityEvent[] = "CLICK_ACTIVITY_EVENT";

/// One icon of the strip: the activity's picture and name, the bubble of its count, and the mark of a limited time.
class ActivityTableViewCell : public Screen<engine::Node> {
public:
    static constexpr int kTimeLimitTag = 1;
    static constexpr int kSelectionTag = 100;
    static constexpr engine::Color kSelected{255, 255, 0};
    static constexpr engine::Color kUnselected{148, 17, 0};

    static engine::Ref<ActivityTableViewCell> createSelf(engine::Node* parent, bool add);

    /// Fills the icon for the activity at `position` of the player's activities, or of the strip's `ids`, and shows
    /// whether it is the highlighted one.
    void set(size_t position);
    void set(size_t position, const std::vector<uint32_t>& ids);
    /// Shows whether this icon is the chosen one.
    void onClick(bool selected);
    size_t position() const { return mPosition; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Label> mPropName;
    engine::Ref<engine::Label> mPropNum;
    engine::Ref<engine::Sprite> mBubble;
    engine::Ref<engine::Sprite> mClickEffectSprite;
    engine::Ref<engine::Sprite> mProp;
    size_t mPosition = 0;
};

/// The strip: a list across the top, one icon per running activity but 111.
class ActivityTableViewDelegate : public Staged<engine::Layer>,
                                  public engine::TableViewDataSource,
                                  public engine::TableViewDelegate {
public:
    static constexpr engine::Size kCellSize{60, 56};
    static constexpr float kHeight = 60;
    static constexpr int kTouchPriority = -192;
    static constexpr char kTableName[] = "CCTABLEVIEWEXT_ACTIVITY_EVENT";
    /// The position of the highlighted icon; none (past every position) when the activity asked for is not shown.
    static inline uint32_t mSelectedCellTag = 0;

    static engine::Ref<ActivityTableViewDelegate> create();
    ActivityTableViewDelegate();

    void initTableViewData();
    const std::vector<uint32_t>& getTableViewData() const { return mIds; }
    void setTableViewData(std::vector<uint32_t> ids) { mIds = std::move(ids); }
    TableViewExt* getTableView() const { return mTable; }
    void setTableView(engine::Ref<TableViewExt> table) { mTable = std::move(table); }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mIds.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override { return kCellSize; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

protected:
    void onEnter() override;

private:
    void init();
    void initTableView();
    /// Asks the cells again and keeps the strip where it was scrolled to.
    void reloadKeepingOffset();

    std::vector<uint32_t> mIds;
    engine::Ref<TableViewExt> mTable;
    size_t mOpenFirst = 0;
};

/// The hall's main layer: the strip's holder, the panel area and the bottom menu.
class ActivityLayer : public Screen<engine::Layer> {
public:
    static constexpr int kStripTag = 1;
    static constexpr int kMenuTag = 1;
    static constexpr int kMenuPriority = -192;
    static constexpr int kFundTag = 413;
    static constexpr int kStoneToGoldTag = 417;
    static constexpr int kBaguaTag = 427;
    static constexpr int kWorshipTag = 428;

    static engine::Ref<ActivityLayer> createSelf(engine::Node* parent, bool add);

    void onReturn(engine::Node* sender);
    void onReturnBtn(engine::Node* sender);
    /// Opens an activity: the panels of types 11 and 12 at once, every other after the server's answer.
    void change(int activityId);

    engine::Node* table() const { return mTable; }
    engine::Layer* panelArea() const { return mLayer; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack411(const SCmd411& message);
    void onBack412(const SCmd412& message);
    void onBack413(const SCmd413& message);
    void onBack417(const SCmd417& message);
    void onBack427(const SCmd427& message);
    void onBack428(const SCmd428& message);
    /// The panel tagged `tag`, or null after the area was emptied for a new one.
    engine::Node* existingPanel(int tag);

    engine::Ref<engine::Node> mTable;
    engine::Ref<engine::Layer> mLayer;
    engine::Ref<MenuNode> mBottomMenu;
};

/// Scene 150.
class ActivityScene : public BaseScene {
public:
    static constexpr int kSceneId = 150;
    static constexpr int kLayerTag = 150;
    static constexpr char kSheet[] = "ui_scene/activity.plist";
    /// The local time at which the last activity list arrived; the panels' countdowns count from it.
    static inline uint32_t mReveivedTime = 0;

    static engine::Ref<ActivityScene> create();
    bool init() override;

    ActivityLayer* layer() const;

protected:
    void onEnter() override;

private:
    void onBack410(const SCmd410& message);
    void update();

    bool mListArrived = false;
};

// The chapter map: one page of section buttons per opened chapter, paged sideways over a wide background. Entered
// from the town's camp, it may first walk the figure across the world map to the chapter.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/lists/TableView.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

/// The layer that owns the chapter table: its data source and scroll delegate.
class ChapterTableViewDelegate : public Staged<engine::Layer>,
                                 public engine::TableViewDataSource,
                                 public engine::TableViewDelegate {
public:
    static constexpr char kTableName[] = "TABLEVIEWEXT_CHAPTER_EVENT";
    static constexpr char kClickChapter[] = "CLICK_CHAPTER_EVENT";
    static constexpr int kBarTag = 666;
    static constexpr int kBarZ = 1000;
    static constexpr int kGuideTag = 9999;
    /// The guide shows again only on this page.
    static constexpr int kGuidePage = 2;

    ChapterTableViewDelegate();
    static engine::Ref<ChapterTableViewDelegate> create();

    /// The opened chapters, up to the chapter of the highest opened map.
    void initTableViewData();
    void initTableView();
    std::vector<uint16_t> getTableViewData() const { return mChapters; }
    void setTableViewData(std::vector<uint16_t> chapters) { mChapters = std::move(chapters); }
    TableViewExt* getTableView() const { return mTable; }
    void setTableView(engine::Ref<TableViewExt> table) { mTable = std::move(table); }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mChapters.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView&, engine::TableViewCell& cell) override;

    /// A page snap has begun: once its `seconds` are over, the guide may show again.
    void show(float seconds);
    /// A drag has begun: the guide steps aside.
    void hide();

protected:
    void onEnter() override;

private:
    void onPageIndexChanged(int page);
    void onBackClick(int page);
    void showLayer();
    void showGuide(bool shown) const;

    engine::Ref<TableViewExt> mTable;
    std::vector<uint16_t> mChapters;
};

class MenuNode;

class MapLayer : public Screen<engine::Layer> {
public:
    static constexpr int kBackgroundTag = 999;
    static constexpr int kChaptersTag = 9999;

    static engine::Ref<MapLayer> createSelf(engine::Node* parent, bool add, int tag = 0);
    void onReturnBtn(engine::Node* sender);
    ChapterTableViewDelegate* chapters() const { return mChapters; }
    /// The background follows the table.
    void update();

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    engine::Ref<MenuNode> mBottomMenu;
    engine::Ref<engine::Sprite> mBgSprite;
    engine::Ref<ChapterTableViewDelegate> mChapters;
};

/// Scenes 60, 61 and 64.
class MapScene : public BaseScene {
public:
    static constexpr int kSceneId = 60;
    static constexpr int kWalkTag = 1;
    static constexpr int kMapLayerTag = 2;
    static constexpr int kWalkZ = 10000;

    /// Set by the shortage box: the map was opened to fetch a prop that one of its sections drops.
    static inline bool GetByPlay = false;

    static engine::Ref<MapScene> create();
    bool init() override;
    void onShowMapLayer();

protected:
    void onEnter() override;
};

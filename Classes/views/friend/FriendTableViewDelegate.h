// The two lists of the friends panel: friends and enemies, each a table of rows in ascending id order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/lists/TableView.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"

// One class serves both lists: the flag given at construction picks the model's map and the kind
// of cell and row. The constructor reads the ids but makes no table, so `getTableView` is null
// until `initTableView` has run. The layer is its own data source and delegate, which ties the
// table to its lifetime.
class FriendTableViewDelegate : public engine::Layer,
                                public engine::TableViewDataSource,
                                public engine::TableViewDelegate {
public:
    // With rows 55 high, 290 shows a little over five; seven rows need 385 and scroll.
    static constexpr engine::Size kViewSize{265, 290};
    static constexpr engine::Size kRowSize{265, 55};

    explicit FriendTableViewDelegate(bool enemies = false);

    /// The ids from the model again.
    void initTableViewData();
    void initTableView();

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mIds.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override { return kRowSize; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;

    TableViewExt* getTableView() const { return mTable; }
    const std::vector<uint32_t>& ids() const { return mIds; }

private:
    bool mEnemies;
    engine::Ref<TableViewExt> mTable;
    // A copy of the map's keys; the index of a cell is an index into it.
    std::vector<uint32_t> mIds;
};

class EnemyTableViewDelegate : public FriendTableViewDelegate {
public:
    EnemyTableViewDelegate() : FriendTableViewDelegate(true) {}
};

class FriendTableViewCell : public engine::TableViewCell {};
class EnemyTableViewCell : public engine::TableViewCell {};

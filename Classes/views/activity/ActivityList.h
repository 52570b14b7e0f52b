// The list of an activity panel (the login prizes, the flash sale, the worship): its header row first, then a row per
// entry, each as wide as the window, filled from the top and paged under the list's own name.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/lists/TableView.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Stage.h"

namespace activity {

class PanelList : public Staged<engine::Layer>, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kRowHeight = 86;
    /// The height of the window that the hall keeps outside a panel's list.
    static constexpr float kListMargins = 66 + 50;

    const std::vector<uint32_t>& getTableViewData() const { return mIds; }
    void setTableViewData(std::vector<uint32_t> ids) { mIds = std::move(ids); }
    TableViewExt* getTableView() const { return mTable; }
    void setTableView(TableViewExt* table) { mTable = table; }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mIds.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override;
    void tableCellTouched(engine::TableView&, engine::TableViewCell&) override {}

protected:
    /// Builds the table anew under `name`, `height` high (the window less the hall's margins when none is given), one
    /// page a row, open on its first rows.
    void buildTable(const char* name);
    void buildTable(const char* name, float height);

    std::vector<uint32_t> mIds;

private:
    engine::Ref<TableViewExt> mTable;
};

}  // namespace activity

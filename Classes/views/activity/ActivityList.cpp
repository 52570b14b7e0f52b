/*
 * Builds and sizes the table of an activity panel from the ids in mIds.
 */
#include "views/activity/ActivityList.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/Director.h"
#include "views/common/TopDownTable.h"

namespace activity {

void PanelList::buildTable(const char* name) {
    // The margins are 66 + 50 = 116, so a window 480 high gets a list of 364.
    buildTable(name, engine::winSize().height - kListMargins);
}

void PanelList::buildTable(const char* name, float height) {
    if (mTable) removeChild(mTable);
    mTable = TableViewExt::create(this, {engine::winSize().width, height});
    addTopDownTable(*this, *mTable, this);
    // Filled from the top, the list opens on its first rows.
    mTable->setContentOffset(mTable->minContainerOffset());
    mTable->setTableViewName(name);
    // One page per id, capped at 65535 so the narrowing cannot wrap.
    mTable->setPageNum(static_cast<uint16_t>(std::min<size_t>(mIds.size(), UINT16_MAX)));
}

engine::Size PanelList::tableCellSizeForIndex(engine::TableView&, int) {
    return {engine::winSize().width, kRowHeight};
}

}  // namespace activity

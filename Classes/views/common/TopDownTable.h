// The set-up of a list that shows its first row at the top, shared by the screens that build their own table view.
#pragma once

#include <optional>

#include "engine/lists/TableView.h"

/// Where a list filled from the top stands in its parent, and the touch priority it takes before its first fill.
struct TopDownPlace {
    engine::Vec2 at;
    std::optional<int> touchPriority;
};

/// Sets `table` up as a vertical list filled from the top, its taps told to `delegate`, puts it in `parent` and fills
/// it once.
void addTopDownTable(engine::Node& parent, engine::TableView& table, engine::TableViewDelegate* delegate,
                     TopDownPlace place = {});

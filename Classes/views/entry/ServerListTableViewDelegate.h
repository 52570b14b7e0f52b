#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/System.h"
#include "views/common/TableViewExt.h"

/// The one cell of the server list: a plain cell that the list fills.
class ServerListTableViewCell : public engine::TableViewCell {};

/// The list of the server panel: one cell that holds the servers entered lately on top and every server below, two to
/// a row. Servers are chosen through their own buttons; a tap on the cell does nothing.
class ServerListTableViewDelegate : public engine::Layer {
public:
    static constexpr float kContentWidth = 280;
    static constexpr float kHeaderGap = 40;

    static engine::Ref<ServerListTableViewDelegate> create();

    void setServers(std::vector<gameServer> servers, std::vector<uint32_t> activeIds);
    /// Builds the table view again, sized from the list area (`area` is the size of the layout's list node).
    void rebuild(engine::Size area);
    /// Lays the cell's content out bottom-up, and says its size.
    engine::Size fill(engine::Node& cell) const;

    const std::vector<gameServer>& servers() const { return mServers; }

private:
    std::vector<gameServer> mServers;
    std::vector<uint32_t> mActiveIds;
    engine::Ref<engine::Node> mArea;
    engine::Ref<CallbackList> mTableView;
    engine::Size mContentSize;
};

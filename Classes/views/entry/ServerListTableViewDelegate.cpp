/*
 * Lays the whole server panel out as the content of one table cell. `setServers()` comes first,
 * then `rebuild()`, which runs `fill()` on a throwaway node to learn the content's size and hands
 * the list a callback that runs it again on the real cell. `fill()` stacks upwards from y = 0, so
 * it walks both lists backwards to leave their first entries on top.
 */
#include "views/entry/ServerListTableViewDelegate.h"

#include <algorithm>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "services/text/Catalogue.h"
#include "views/entry/ServerInfoNode.h"

namespace {

constexpr float kOddX = 140;
constexpr float kEvenX = 20;
constexpr float kRowGap = 5;
constexpr float kHeaderPad = 3;
constexpr float kHeaderFontSize = 12;
constexpr engine::Color kHeaderColor{255, 175, 0, 255};
constexpr char kHeaderFont[] = "Helvetica-Bold";
constexpr char kHeaderBack[] = "bg/words_bg_1.png";
/// The list's left edge in the panel.
constexpr float kListX = 40;

/// A header label over its strip, anchored at its bottom-left corner at `y`; says the label's height.
float addHeader(engine::Node& cell, std::string_view key, float y, engine::Scale9Sprite::Insets insets) {
    auto label = engine::make<engine::Label>(_(key), kHeaderFont, kHeaderFontSize);
    label->setColor(kHeaderColor);
    label->setAnchor({0, 0});
    label->setPosition({0, y});
    const engine::Size size = label->contentSize();
    auto back = engine::Scale9Sprite::create(kHeaderBack, insets);
    if (back) {
        // A tenth larger than the label and centred on it; added first so that the text is drawn
        // over it.
        back->setContentSize({size.width * 1.1f, size.height * 1.1f});
        back->setAnchor({0.5f, 0.5f});
        back->setPosition({size.width * 0.5f, y + size.height * 0.5f});
        cell.addChild(back);
    }
    cell.addChild(label);
    return size.height;
}

}  // namespace

engine::Ref<ServerListTableViewDelegate> ServerListTableViewDelegate::create() {
    return engine::make<ServerListTableViewDelegate>();
}

void ServerListTableViewDelegate::setServers(std::vector<gameServer> servers, std::vector<uint32_t> activeIds) {
    mServers = std::move(servers);
    mActiveIds = std::move(activeIds);
}

engine::Size ServerListTableViewDelegate::fill(engine::Node& cell) const {
    // The same cell may be filled more than once, and the entries must not pile up.
    cell.removeAllChildren();
    float y = 0;
    // Testing before the decrement lets an unsigned index count down to 0, and skips an empty
    // list.
    for (size_t i = mServers.size(); i-- > 0;) {
        auto node = ServerInfoNode::createSelf(&cell, true);
        if (!node) continue;
        node->setServer(mServers[i]);
        node->setAnchor({0, 0});
        node->setPosition({i % 2 == 1 ? kOddX : kEvenX, y});
        // The even index is the left column and comes after its odd neighbour, so the height grows
        // once the pair stands. With five servers, index 4 sits alone at the bottom, 3 and 2 share
        // the next row, and 1 and 0 the top one.
        if (i % 2 == 0) y += node->contentSize().height + kRowGap;
    }
    y += kHeaderPad + addHeader(cell, "serversList", y + kHeaderPad, {}) + kHeaderPad;
    for (size_t i = mActiveIds.size(); i-- > 0;) {
        auto found = std::find_if(mServers.begin(), mServers.end(),
                                  [id = mActiveIds[i]](const gameServer& server) { return server.serverId == id; });
        // An id entered lately may no longer be in the list; it then takes no room.
        if (found == mServers.end()) continue;
        auto node = ServerInfoNode::createSelf(&cell, true);
        if (!node) continue;
        node->setServer(*found);
        node->setAnchor({0, 0});
        node->setPosition({kEvenX, y});
        y += node->contentSize().height + kRowGap;
    }
    const float header = addHeader(cell, "activedList", y, {1, 1, 1, 1});
    return {kContentWidth, y + header + kHeaderPad};
}

void ServerListTableViewDelegate::rebuild(engine::Size area) {
    // The old list hangs under this node, so removing it keeps a second `rebuild()` from stacking
    // two lists.
    if (mArea) mArea->removeFromParent();
    // The content decides the one cell's size, so it is laid out once beforehand.
    auto probe = engine::make<engine::Node>();
    mContentSize = fill(*probe);
    const engine::Size window = engine::winSize();
    mArea = engine::make<engine::Node>();
    mArea->setContentSize({area.width, area.height - kHeaderGap});
    mArea->setAnchor({0, 0});
    // The top edge lands 60 below the window's top when this layer stands at the origin: 20 here
    // and the 40 of `kHeaderGap` taken from the height above.
    mArea->setPosition({kListX, window.height - 20 - area.height});
    addChild(mArea);
    mTableView = makeList(*mArea, {.count = [] { return 1; },
                                   .cellSize = mContentSize,
                                   .fill = [this](engine::TableViewCell& cell, int) { fill(cell); },
                                   .tapped = [](int) {},
                                   .newCell = [] { return engine::make<ServerListTableViewCell>(); },
                                   .order = kTopDown});
}

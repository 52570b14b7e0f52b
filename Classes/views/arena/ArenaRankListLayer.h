// The arena ladder in a modal popup: rank, name, level, fighting value and home of every ranked player.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Ranking.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

/// One row of the ladder.
class ArenaRankNode : public Screen<engine::Node> {
public:
    static engine::Ref<ArenaRankNode> createSelf(engine::Node* parent, bool add);
    void fillData(uint32_t rank, const std::string& name, uint16_t level, uint32_t attack, const std::string& home);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mNoLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mLevelLabelTTF;
    engine::Ref<engine::Label> mAttLabelTTF;
    engine::Ref<engine::Label> mHomeLabelTTF;
};

/// The ladder's list. Row 0 lies at the bottom and shows the last entry, so the first entry is the top row.
class ArenaRankTableViewDelegate : public engine::Layer {
public:
    static constexpr engine::Size kViewSize{250, 190};
    static constexpr engine::Vec2 kViewPosition{35, 157};
    /// Wider than the view: a list that scrolls up and down never moves across, so the row's right end stays hidden.
    static constexpr engine::Size kRowSize{320, 18};
    static constexpr int kRowTag = 1;

    static engine::Ref<ArenaRankTableViewDelegate> create();
    void initTableViewData(std::vector<playerRankArena> list);
    TableViewExt* getTableView() const { return mTable; }
    /// A list of ids kept beside the ladder for callers; the ladder itself does not read it.
    const std::vector<uint16_t>& getTableViewData() const { return mTableViewData; }
    void setTableViewData(std::vector<uint16_t> data) { mTableViewData = std::move(data); }
    /// The entry that row `row` shows.
    const playerRankArena& entryOfRow(int row) const { return mList[mList.size() - 1 - static_cast<size_t>(row)]; }

private:
    void initTableView();

    std::vector<playerRankArena> mList;
    std::vector<uint16_t> mTableViewData;
    engine::Ref<engine::Node> mArea;
    engine::Ref<CallbackList> mTable;
};

class ArenaRankListLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -129;
    /// What the list and the menu are given back when the popup goes.
    static constexpr int kLeftPriority = 10;

    static engine::Ref<ArenaRankListLayer> createSelf(engine::Node* parent, std::vector<playerRankArena> list,
                                                      bool add);
    /// Keeps the ranking that the list shows once the popup is on the stage.
    void fillValue(std::vector<playerRankArena> list) { mList = std::move(list); }
    void close(engine::Node* sender);
    ArenaRankTableViewDelegate* list() const { return mDelegate; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    /// The frame's place for the list; the list itself goes where the delegate puts it.
    engine::Ref<engine::Node> mTabelViewRootNode;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<ArenaRankTableViewDelegate> mDelegate;
    std::vector<playerRankArena> mList;
};

// A country's donation ranking: rank, role name and amount of the players who donated the most country money.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/lists/TableView.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Ranking.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

struct SCmd381;

class CountryRankListTableViewCell : public engine::TableViewCell {
public:
    static engine::Ref<CountryRankListTableViewCell> create() { return engine::make<CountryRankListTableViewCell>(); }
};

class CountryRankListTableViewDelegate : public Staged<engine::Layer>,
                                         public engine::TableViewDataSource,
                                         public engine::TableViewDelegate {
public:
    static constexpr engine::Size kRowSize{320, 20};
    static constexpr float kColumns[] = {50, 160, 270};
    static constexpr engine::Color kRowColor{90, 42, 26};

    static engine::Ref<CountryRankListTableViewDelegate> create() {
        return engine::make<CountryRankListTableViewDelegate>();
    }

    /// Fills the list from the model and places it over the space node, showing rank 1 at the top.
    void initTableView(engine::Node& spaceNode);
    void initTableViewData();
    void onBack381(const SCmd381& reply);
    TableViewExt* getTableView() const { return mTable; }
    void setTableView(engine::Ref<TableViewExt> table) { mTable = std::move(table); }
    /// The ranking row that list row `row` shows: the first ranking row is the top one.
    const playerRankDonate& rowAt(int row) const { return mRows[mRows.size() - 1 - static_cast<size_t>(row)]; }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mRows.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override { return kRowSize; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView&, engine::TableViewCell&) override {}

protected:
    void onEnter() override;

private:
    void reloadFromTop();

    std::vector<playerRankDonate> mRows;
    std::map<uint32_t, playerRankDonate> mByRank;
    engine::Ref<TableViewExt> mTable;
};

class CountryDonateRankLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 200;
    static constexpr int kTouchPriority = -192;
    static constexpr int kListPriority = -193;
    /// What the menu is left with when the popup leaves.
    static constexpr int kMenuPriorityAfter = 0;

    static engine::Ref<CountryDonateRankLayer> createSelf(engine::Node* parent, bool add);
    void questDonateRankWithId(uint8_t countryId);
    void menuRankReturn(engine::Node* sender);
    CountryRankListTableViewDelegate* list() const { return mList; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mRankNode;
    engine::Ref<engine::Node> mRankTableViewSpaceNode;
    engine::Ref<CountryRankListTableViewDelegate> mList;
};

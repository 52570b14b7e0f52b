// The alliance shop: every good of the shop table in pages of six that snap across, with their dots, and the shop
// score the player holds. A good is bought with one tap; the server decides.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/Missions.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"
#include "views/teamwar/ShopGoodsNode.h"

class AllianceShopGoodsNode : public ShopGoodsNode {
public:
    static engine::Ref<AllianceShopGoodsNode> createSelf(engine::Node* parent, bool add);
    void initData(uint16_t shopId);

protected:
    void request() override;
};

/// One page: six goods nodes, tagged 1 to 6, those past the page's last good hidden.
class AllianceShopGoodsCell : public Screen<engine::Node> {
public:
    static engine::Ref<AllianceShopGoodsCell> createSelf(engine::Node* parent, bool add);
    void initData(const std::vector<uint16_t>& ids);
    AllianceShopGoodsNode* goods(int tag) const { return childByTag<AllianceShopGoodsNode>(tag); }

protected:
    void parts(LayoutParts& parts) override;

private:
    std::vector<uint16_t> mIds;
};

/// The cell that holds a page.
class AllianceShopGoodsTableViewCell : public engine::TableViewCell {};

/// The pages of the shop table, across, and their dots: the list's data source and its delegate.
class AllianceShopGoodsTableViewDelegate : public Staged<engine::Layer>,
                                           public engine::TableViewDataSource,
                                           public engine::TableViewDelegate {
public:
    static constexpr char kName[] = "AllianceShopGoods";
    static constexpr int kTouchPriority = -201;
    static constexpr int kBarTag = 666;
    static constexpr int kBarZ = 1000;
    static constexpr int kBarWidthPerPage = 10;

    static engine::Ref<AllianceShopGoodsTableViewDelegate> create();
    void initTableViewData();
    /// The pages as large as `sizeNode`, and their dots where `barNode` stands.
    void initTableView(engine::Node& sizeNode, engine::Node* barNode);
    /// A dot asks for its page.
    void onTableViewBarClick(int page);

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mPages.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override { return mCellSize; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView&, engine::TableViewCell& cell) override;

    TableViewExt* table() const { return mTable; }
    TableViewBar* bar() const { return childByTag<TableViewBar>(kBarTag); }
    size_t pages() const { return mPages.size(); }

protected:
    void onEnter() override;

private:
    std::vector<std::vector<uint16_t>> mPages;
    engine::Size mCellSize;
    engine::Ref<TableViewExt> mTable;
};

class AllianceShopLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -200;
    static constexpr int kLeftPriority = 10;

    static engine::Ref<AllianceShopLayer> createSelf(engine::Node* parent, bool add);
    void back(engine::Node* sender);
    void onBack260(const SCmd260& message);
    AllianceShopGoodsTableViewDelegate* list() const { return mDelegate; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    engine::Ref<engine::Label> mSocerLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mTabelViewBarNode;
    engine::Ref<engine::Node> mTabelViewNode;
    engine::Ref<AllianceShopGoodsTableViewDelegate> mDelegate;
};

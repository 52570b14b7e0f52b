// The recharge panel: the gold packages for money, one row each, over whatever scene runs. A row's button starts an
// order; the panel keeps a second order from starting while one is being placed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/input/Touch.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

struct OpenArgs;

inline constexpr char kRechargeTableName[] = "TABLEVIEWEXT_RECHARGE_EVENT";

/// The packages that the platform sells: by gold amount, one package for each (the later row of two alike).
std::vector<uint32_t> rechargeItems(bool appStore);

class RechargeTableViewCell : public Screen<engine::TableViewCell> {
public:
    static constexpr int kMenuTag = 1;
    static constexpr int kMenuPriority = -1922;

    static engine::Ref<RechargeTableViewCell> createSelf(engine::Node* parent, bool add);
    void set(int goodsId);
    void onRechargeBtn(engine::Node* sender);
    int goodsId() const { return mGoodsId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Label> mGoldNum;
    engine::Ref<engine::Label> mRMBNum;
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<engine::Sprite> mClickEffectSprite;
    int mGoodsId = 0;
};

class RechargeTableViewDelegate : public engine::Layer,
                                  public engine::TableViewDataSource,
                                  public engine::TableViewDelegate {
public:
    static constexpr float kRowHeight = 60;
    static constexpr float kHeightShare = 0.68f;

    RechargeTableViewDelegate();
    static engine::Ref<RechargeTableViewDelegate> create();

    void initTableViewData();
    void initTableView();
    const std::vector<uint32_t>& getTableViewData() const { return mItems; }
    void setTableViewData(std::vector<uint32_t> items) { mItems = std::move(items); }
    TableViewExt* getTableView() const { return mTable; }

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mItems.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;

private:
    engine::Ref<TableViewExt> mTable;
    std::vector<uint32_t> mItems;
};

class RechargeLayer : public Screen<engine::Layer> {
public:
    /// The tag of the panel wherever it is opened, and its z-order once on the stage.
    static constexpr int kTag = 123;
    static constexpr int kZOrder = 2000;
    static constexpr int kTouchPriority = -129;
    static constexpr int kButtonPriority = -192;
    static constexpr int kFirstRechargeScene = 233;
    static constexpr float kOrderSeconds = 3;

    RechargeLayer();
    ~RechargeLayer() override;
    static engine::Ref<RechargeLayer> createSelf(engine::Node* parent, bool add);
    /// The one way every screen opens it: the one open on `parent` comes to the front again, or a new one.
    static void open(engine::Node* parent, int zOrder);

    void onCloseBtn(engine::Node* sender);
    void onDetailBtn(engine::Node* sender);
    void onBackIn(engine::Node* sender);
    void beginOrder();
    void endOrder();

    RechargeTableViewDelegate* list() const;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    /// Claims every touch that the panel's own controls leave.
    struct Blocker : engine::TouchHandler {
        bool onTouchBegan(const engine::Touch&) override { return true; }
    };

    Blocker mBlocker;
    engine::Ref<engine::ControlButton> mDetailBtn;
    engine::Ref<engine::Scale9Sprite> mTableViewNode;
    engine::Ref<engine::Layer> mTabelLayer;
    engine::Observers mOrders;
};

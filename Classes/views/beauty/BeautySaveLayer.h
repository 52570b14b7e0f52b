// The rescue tab: the player's own beauties that other players hold, one page each, with the holder beside the
// player's own power; a fight or gold brings the beauty on show back.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

namespace beauty {
inline constexpr char kRescueListName[] = "CCTABLEVIEWEXT_BEAUTY_SAVE_EVENT";
inline constexpr char kClickRescue[] = "CLICK_BEAUTY_SAVE_EVENT";
}  // namespace beauty

/// The pages of the rescue tab: portraits of the held beauties, in key order.
class BeautySaveTableViewDelegate : public Staged<engine::Layer> {
public:
    static engine::Ref<BeautySaveTableViewDelegate> createWithSize(engine::Size size);

    void initTableViewData();
    void initTableView();
    CallbackList* getTableView() const { return mTable; }
    void setTableView(CallbackList* table) { mTable = table; }
    const std::vector<uint64_t>& getTableViewData() const { return mList; }
    void setTableViewData(std::vector<uint64_t> list) { mList = std::move(list); }

protected:
    void onEnter() override;

private:
    void onPageIndexChanged(int page);
    void onBack510();

    engine::Size mSize;
    std::vector<uint64_t> mList;
    engine::Ref<CallbackList> mTable;
};

class BeautySaveLayer : public Screen<engine::Layer> {
public:
    static constexpr int kRescueFight = 5;
    static constexpr uint32_t kTipBuyBack = 58;

    static engine::Ref<BeautySaveLayer> createSelf(engine::Node* parent, bool add);
    /// Shows the held beauty in the detail panel.
    void initLayer(uint64_t playerBeautyId);
    uint64_t selectedId() const { return mSelectedId; }
    BeautySaveTableViewDelegate* list() const { return mDelegate; }

    void onSaveBtn(engine::Node* sender);
    void onBuyBackBtn(engine::Node* sender);
    void onHelpBtn(engine::Node* sender);
    /// The buy-back's confirmation: asks for the beauty on show.
    void buyBack(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    /// The empty notice or the detail panel, as the model's relations say.
    void showPanel();

    engine::Ref<engine::Label> mBeautyName;
    engine::Ref<engine::Label> mCatcherName;
    engine::Ref<engine::Label> mCatcherLevel;
    engine::Ref<engine::Label> mCatcherPower;
    engine::Ref<engine::Label> mGoldUsed;
    engine::Ref<engine::Label> mMyPower;
    engine::Ref<engine::Layer> mTableViewLayer;
    engine::Ref<engine::Layer> mInfoLayer;
    engine::Ref<engine::Layer> mInfoEmptyLayer;
    engine::Ref<engine::Layer> mHelpLayer;
    engine::Ref<engine::Label> mTipLabelTTF;
    engine::Ref<BeautySaveTableViewDelegate> mDelegate;
    uint64_t mSelectedId = 0;
};

// The store: a strip of category tabs along the top, the goods of the chosen category below, each with a buy button
// that opens the buy dialog; the gold held, recharge, the secret shop and the way back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/common/AssistantTopCell.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

struct SCmd264;
class PropNode;

/// "CLICK_TOP_EVENT": a store tab was chosen, with its shop type id.
inline constexpr char kClickTopEvent[] = "CLICK_TOP_EVENT";

namespace store {

struct ShopCategory {
    uint16_t id = 0;
    uint16_t order = 0;
    uint8_t shown = 0;
};
/// The tabs in order of their order value; of shown categories sharing a value the last in id order takes every place
/// of that value.
std::vector<uint32_t> tabOrder(const std::vector<ShopCategory>& byId);

}  // namespace store

/// One row of goods: the prop's icon, name and text, its price with the gold or silver mark, and the buy button.
class BottomTableViewCell : public Screen<engine::Node> {
public:
    static constexpr int kGoldMarkTag = 1;
    static constexpr int kSilverMarkTag = 2;
    static engine::Ref<BottomTableViewCell> createSelf(engine::Node* parent, bool add);

    void set(uint16_t propId);
    void onBuyMenu(engine::Node* sender);
    uint16_t propId() const { return mPropId; }
    engine::Label* price() const { return mPropPrice; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<PropNode> mPropNode;
    engine::Ref<engine::Label> mPropDesc;
    engine::Ref<engine::Label> mPropName;
    engine::Ref<engine::Label> mPropPrice;
    uint16_t mPropId = 0;
};

/// The tab strip.
class TopTableViewDelegate : public TabStripLayer {
public:
    static engine::Ref<TopTableViewDelegate> create();
    TopTableViewDelegate() : TabStripLayer(kClickTopEvent) {}

    void initTableViewData();
    void initTableView();
};

/// The goods of one category.
class BottomTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr engine::Size kRowHeight{0, 62};
    static engine::Ref<BottomTableViewDelegate> create(engine::Size viewSize);

    void setPropTypeId(uint8_t id) { mPropTypeId = id; }
    uint8_t getPropTypeId() const { return mPropTypeId; }
    void initTableViewData();
    void initTableView();
    CallbackList* getTableView() const { return mTable; }
    const std::vector<uint32_t>& getTableViewData() const { return mEntries; }

private:
    engine::Ref<CallbackList> mTable;
    std::vector<uint32_t> mEntries;
    uint8_t mPropTypeId = 0;
    engine::Size mViewSize;
};

class StoreLayer : public Screen<engine::Layer> {
public:
    static constexpr int kListTag = 666;
    static constexpr int kMenuTag = 1;
    static constexpr int kSecretTag = 139;
    static constexpr int kRechargeTag = 123;
    static constexpr int kMenuPriority = -129;
    static constexpr uint16_t kSecretFunction = 139;

    static engine::Ref<StoreLayer> createSelf(engine::Node* parent, bool add);

    void initBottomTable(int shopTypeId);
    void onRechargeMenu(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void onLeftMenu(engine::Node* sender);
    void onRightMenu(engine::Node* sender);
    void onSecretMenu(engine::Node* sender);

    TopTableViewDelegate* tabs() const;
    BottomTableViewDelegate* goods() const;
    engine::Label* gold() const { return mPlayerGold; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void onBack264(const SCmd264&);
    void showGold();

    engine::Ref<engine::Label> mPlayerGold;
    engine::Ref<engine::Layer> mBottomTable;
    engine::Ref<engine::Layer> mTopTable;
};

class StoreScene : public BaseScene {
public:
    static constexpr int kSceneId = 138;
    static engine::Ref<StoreScene> create();
    bool init() override;
};

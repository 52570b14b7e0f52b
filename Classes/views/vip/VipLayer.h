// The VIP screen: four cards, one per VIP level; a card turns into the level's detail (its badge, the player's VIP
// experience against the level's, its gift and its privileges), and a tap on the detail turns it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/controls/Button.h"
#include "engine/input/Touch.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

namespace vip {

/// The share of a level's VIP experience the player has, at most 1; a level that needs none is reached.
float ratio(uint32_t exp, uint32_t need);

/// Where a gift's icons stand: one per resource letter, the props of "p" side by side, a new row after "p" and
/// after the last member; "i" is skipped. The members in the reader's order.
struct GiftIcon {
    std::string letter;  ///< a resource letter, or empty for a prop
    uint32_t propId = 0;
    uint32_t amount = 0;
    float x = 0;
    float y = 0;
};
std::vector<GiftIcon> giftLayout(const Json::Value& prize, float top, float iconHeight);

}  // namespace vip

class VipInfoTableViewCell : public engine::TableViewCell {
public:
    static engine::Ref<VipInfoTableViewCell> create() { return engine::make<VipInfoTableViewCell>(); }
};

class VipInfoTableViewDelegate : public engine::Layer,
                                 public engine::TableViewDataSource,
                                 public engine::TableViewDelegate {
public:
    static engine::Ref<VipInfoTableViewDelegate> create() { return engine::make<VipInfoTableViewDelegate>(); }
    void initTableView(engine::Size size);
    /// The gift and the privileges of the level.
    void fillData(uint8_t level);

    int numberOfCellsInTableView(engine::TableView&) override { return static_cast<int>(mNodes.size()); }
    engine::Size tableCellSizeForIndex(engine::TableView&, int index) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, int index) override;

    engine::TableView* getTableView() const { return mTable; }
    const std::vector<engine::Ref<engine::Node>>& nodes() const { return mNodes; }

private:
    engine::Ref<engine::TableView> mTable;
    std::vector<engine::Ref<engine::Node>> mNodes;
};

class VipLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kLeftPriority = 0;  // what the controls are given when the screen leaves the stage
    static constexpr int kListTag = 1000;
    static constexpr int kChosenOffset = 10;

    static engine::Ref<VipLayer> createSelf(engine::Node* parent, bool add);
    /// Puts the panel where it stands in a window of the present size (done by `createSelf`).
    void placeInWindow();

    void initVipNode(uint8_t level);
    void chooseCard(engine::Node* sender);
    void chongzhi(engine::Node* sender);
    void close(engine::Node* sender);

    bool showsDetail() const;
    VipInfoTableViewDelegate* list() const { return mList; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    /// Claims every touch; a tap on the detail turns it back to the cards.
    struct Flipper : engine::TouchHandler {
        VipLayer* owner = nullptr;
        bool onTouchBegan(const engine::Touch&) override { return true; }
        void onTouchMoved(const engine::Touch& touch) override;
        void onTouchEnded(const engine::Touch& touch) override;
    };
    void flipBack(engine::Vec2 point);

    std::array<engine::Ref<engine::ControlButton>, 4> mCards;
    engine::Ref<engine::ControlButton> mPayButton;
    engine::Ref<engine::ControlButton> mCloseButton;
    engine::Ref<engine::Node> mVipCardsNode;
    engine::Ref<engine::Node> mPosNode;
    engine::Ref<engine::Node> mPos0Node;
    std::array<engine::Ref<engine::Node>, 4> mPosNodes;
    engine::Ref<engine::Node> mVipNode;
    engine::Ref<engine::Sprite> mVipRubySprite;
    engine::Ref<engine::Sprite> mVipNameSprite;
    engine::Ref<engine::Label> mVipNextLabelTTF;
    engine::Ref<engine::Sprite> mBarSprite;
    engine::Ref<engine::Sprite> mBarMoveSprite;
    engine::Ref<engine::Label> mBarLabelTTF;
    engine::Ref<engine::Node> mRootNode;
    engine::Ref<VipInfoTableViewDelegate> mList;
    engine::Ref<engine::ProgressTimer> mBar;
    Flipper mFlipper;
};

// The detail popup of one prop stack that the player holds: what it is, what one sells for, and how many to use or
// sell.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/controls/Button.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "net/protocol/records/Missions.h"
#include "views/common/DVControlStepper.h"
#include "views/components/Screen.h"

struct SCmd160;

namespace props {
/// The colour of a prop's name by its quality, 0 to 5; a quality above the table shows as its best.
engine::Color qualityColor(int quality);
/// What `count` pieces at `price` each come to, without overflowing.
int64_t totalPrice(uint32_t count, int32_t price);
/// Where the popup hangs from the tapped icon of package slot `slot` (1 to 20, four to a row, five rows): to the left
/// from the two right-hand columns, upwards from the last row.
engine::Vec2 anchorForSlot(int slot);
}  // namespace props

class PropItemInfoNode : public Screen<engine::Node>, public engine::TouchHandler {
public:
    static constexpr int kZOrder = 100000;
    static constexpr int kTouchPriority = -192;
    /// The priority that the popup's controls get back when it leaves.
    static constexpr int kControlPriorityOffStage = 10;
    enum Mode : int32_t { kNone = -1, kUse = 1, kSell = 2 };

    static engine::Ref<PropItemInfoNode> createSelf(engine::Node* parent, bool add);

    /// Fills and shows the popup for one stack, opened from package slot `slot`.
    void initData(const playerProp& prop, int slot);

    void use(engine::Node* sender);
    void sell(engine::Node* sender);
    void commit(engine::Node* sender);
    void cancel(engine::Node* sender);

    DVControlStepper* stepper() const { return mStepper; }
    uint32_t chosenCount() const { return mChosenCount; }
    Mode mode() const { return mMode; }
    engine::Label* nameLabel() const { return mNameLabelTTF; }
    engine::Label* totalPriceLabel() const { return mPrizeAllLabelTTF; }
    engine::Label* unitPriceLabel() const { return mPrizeLabelTTF; }
    engine::ControlButton* sellButton() const { return mSellBotton; }
    engine::ControlButton* useButton() const { return mUseBotton; }
    engine::Node* infoView() const { return mInfoNode; }
    engine::Node* quantityView() const { return mSellOrUseNode; }
    engine::Node* sellView() const { return mSellNode; }
    engine::Node* useView() const { return mUseNode; }

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void valueChanged();
    void onBack160(const SCmd160& buffs);
    /// Whether a world point lies inside the popup.
    bool covers(engine::Vec2 world) const;
    void showTotal();

    engine::Ref<engine::ControlButton> mCancelButton;
    engine::Ref<engine::ControlButton> mCommitButton;
    engine::Ref<engine::ControlButton> mSellBotton;
    engine::Ref<engine::ControlButton> mUseBotton;
    engine::Ref<engine::Label> mDeseLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mPrizeAllLabelTTF;
    engine::Ref<engine::Label> mPrizeLabelTTF;
    engine::Ref<engine::Node> mInfoNode;
    engine::Ref<engine::Node> mSellNode;
    engine::Ref<engine::Node> mSellOrUseNode;
    engine::Ref<engine::Node> mStepperNode;
    engine::Ref<engine::Node> mUseNode;
    engine::Ref<DVControlStepper> mStepper;
    playerProp mPlayerProp;
    uint32_t mChosenCount = 0;
    Mode mMode = kNone;
    int mSlot = 0;
};

// The fund wheel of activity 102: eight spins a day (four for silver, four for gold) that each win a word prop, the
// counts of the words won, the pool, an exchange of collected words and the notices of the fund.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Activity.h"
#include "views/components/Screen.h"

class HelpLayer;

class FundLayer : public Screen<engine::Layer> {
public:
    static constexpr uint16_t kActivityId = 102;
    static constexpr uint8_t kSpinCounter = 8;
    static constexpr int kWheelTag = 1;
    static constexpr int kPointerTag = 1;
    static constexpr int kFirstCountTag = 32;  ///< plus the wheel position
    static constexpr int kPoolTag = 666;
    static constexpr int kMenuTag = 1;
    static constexpr int kNoticeHolderTag = 100;
    static constexpr int kNoticeListTag = 1;
    static constexpr int kMenuPriority = -129;
    static constexpr int kPanelPriority = -128;
    static constexpr int kNoticePriority = -192;
    static constexpr uint32_t kPrizeTip = 17;
    static constexpr float kSpinSeconds = 1.5f;

    static engine::Ref<FundLayer> createSelf(engine::Node* parent, bool add);

    void setPool(uint32_t pool);
    void refresh();
    void refreshWords();
    void refreshSilver();
    void refreshExchange();

    void onConfirmMenu(engine::Node* sender);
    void onECloseMenu(engine::Node* sender);
    void onExchangeBtn(engine::Node* sender);
    void onMCloseMenu(engine::Node* sender);
    void onMessageMenu(engine::Node* sender);
    void onRotateBtn(engine::Node* sender);

    bool takesTouches() const { return mSwallowing; }
    uint16_t wonProp() const { return mWonProp; }

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void onBack419(const SCmd419& message);
    void onBack420(const SCmd420& message);
    void onBack433(const SCmd433& message);
    void swallow(bool on);

    /// Takes every touch that reaches it while a sub-panel is open.
    struct Blocker : engine::TouchHandler {
        bool onTouchBegan(const engine::Touch&) override { return true; }
    };
    Blocker mBlocker;
    engine::Ref<engine::ControlButton> mRotateBtn;
    engine::Ref<engine::Label> mMoney;
    engine::Ref<engine::Label> mSilverOrGold;
    engine::Ref<engine::Label> mNeed;
    engine::Ref<engine::Label> mOver;
    engine::Ref<engine::Layer> mExchangeLayer;
    engine::Ref<engine::Layer> mMessageLayer;
    engine::Ref<HelpLayer> mHelpLayer;
    uint16_t mWonProp = 0;
    bool mSwallowing = false;
};

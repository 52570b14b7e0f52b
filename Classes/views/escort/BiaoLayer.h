// The escort hall (scene 52): the player's gold, silver and yueli, the escorts and robs left today, the own caravan
// under way with its bonus, countdown and progress bar, and the start dialog that picks a caravan kind and a guard.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/Role.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

/// The start dialog: the kind buttons (child 1 -> child 20, tagged with their kinds), what the chosen kind brings
/// and costs, and the guard chosen from the offers.
class YaBiaoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 20;
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenusPriority = -129;
    static constexpr int kBodyTag = 1;
    static constexpr int kKindsTag = 20;
    static constexpr int kOtherMenuTag = 50;
    static constexpr int kSelectionTag = 100;
    static constexpr int kGuardListTag = 336;

    static engine::Ref<YaBiaoLayer> createSelf(engine::Node* parent, bool add);

    void onChooseMenu(engine::Node* sender);
    void onCloseMenu(engine::Node* sender);
    void onProtectMenu(engine::Node* sender);
    void onYaBiaoBtn(engine::Node* sender);
    void onBackIn(engine::Node* sender);
    /// The guard offer at `index` of the offers in key order was chosen.
    void invite(int64_t index);
    void remove();

    uint8_t chosenKind() const { return mChosenKind; }
    uint32_t chosenGuard() const { return mChosenGuard; }
    engine::Node* kindButton(int kind) const;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack336(const SCmd336& message);

    engine::Ref<engine::Label> mCoinNeedLabelTTF;
    engine::Ref<engine::Label> mCurrentBiaoLabelTTF;
    engine::Ref<engine::Node> mBiaoTip;
    engine::Ref<engine::Label> mEarnCoinLabelTTF;
    engine::Ref<engine::Label> mEarnPrestigeLabelTTF;
    engine::Ref<engine::Label> mJingCoinLabelTTF;
    engine::Ref<engine::Label> mJingPrestigeLabelTTF;
    engine::Ref<engine::Label> mGoldNeedLabelTTF;
    engine::Ref<engine::Label> mProtecterName;
    engine::Ref<engine::Label> mRankLabelTTF;
    engine::Ref<engine::Label> mRateLabelTTF;
    engine::Ref<engine::Node> mChooseLayer;
    engine::Ref<engine::Node> mProtecterLayer;
    uint8_t mChosenKind = 0;
    uint32_t mChosenGuard = 0;
};

class BiaoLayer : public Screen<engine::Layer> {
public:
    static constexpr int kPanelMenuPriority = -192;
    enum PanelPart { kPanelMenu = 1, kPanelName = 2, kPanelSilver = 3, kPanelYueli = 4 };

    static engine::Ref<BiaoLayer> createSelf(engine::Node* parent, bool add);

    /// Redraws everything from the model.
    void initLayer();
    /// Redraws the countdown, each second while the hall is shown: it reads the clock, not `elapsed`.
    void refreshTime(float elapsed);
    /// Fills the own-caravan panel from the caravan of `playerId`.
    void initMyselfBiaoLayer(uint32_t playerId);
    /// A caravan marker was tapped: the own one opens the panel, another the rob confirmation.
    void jieBiao(int64_t playerId);

    void onYaBiaoBtn(engine::Node* sender);
    void onCloseBtn(engine::Node* sender);
    void onEncourageBtn(engine::Node* sender);
    void onFastBtn(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);

    engine::ProgressTimer* bar() const { return mProgress; }
    engine::Node* myselfPanel() const { return mMyselfBiaoLayer; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack120(const SCmd120& message);
    void onBack330(const SCmd330&) { initLayer(); }
    void onBack331(const SCmd331& message);
    void onBack332(const SCmd332& message);
    void onBack333(const SCmd333& message);
    void showResources();

    engine::Ref<engine::ControlButton> mDoYabiaoBtn;
    engine::Ref<engine::MenuItem> mEncourageBtn;
    engine::Ref<engine::Sprite> mBar;
    engine::Ref<engine::Label> mBonusValueLabelTTF;
    engine::Ref<engine::Label> mJieBiaoNumLabelTTF;
    engine::Ref<engine::Label> mPlayerGoldLabelTTF;
    engine::Ref<engine::Label> mPlayerSilverLabelTTF;
    engine::Ref<engine::Label> mPlayerYueliLabelTTF;
    engine::Ref<engine::Label> mTimeLabelTTF;
    engine::Ref<engine::Label> mYunBiaoNumLabelTTF;
    engine::Ref<engine::Node> mBiaoIsOnLayer;
    engine::Ref<engine::Node> mMyselfBiaoLayer;
    /// Made on the first redraw that shows a caravan and kept.
    engine::Ref<engine::ProgressTimer> mProgress;
};

/// Scene 52: the hall alone.
class BiaoScene : public BaseScene {
public:
    static constexpr int kSceneId = 52;
    static engine::Ref<BiaoScene> create();
    bool init() override;
    BiaoLayer* hall() const { return mHall; }

protected:
    void onEnter() override;

private:
    engine::Weak<BiaoLayer> mHall;
};

namespace escort {
/// The guide's bubble at step `step` of the escort's guide, when the running scene shows the guide.
void guideStep(const char* step);
}  // namespace escort

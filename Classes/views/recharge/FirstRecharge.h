// The first-recharge gift (scene 233): what the gift holds, the way to the recharge panel, and its claim once the
// server reports it claimable; and the popup that confirms a package before the app store's own payment.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/Role.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

namespace first_recharge {

inline constexpr uint16_t kActivity = 104;
inline constexpr uint32_t kGift = 1;
inline constexpr uint8_t kClaimable = 1;
inline constexpr uint8_t kClaimed = 2;

/// What the get-prize button does, by the gift's state (none before the first recharge) and whether a payment ended
/// on this screen.
enum class Action { AskState, Recharge, Claim, HideButton, Nothing };
Action getPrizeAction(const std::vector<activityPrize>& gift, bool bought);

}  // namespace first_recharge

class RechargeFirstPrize : public Screen<engine::Layer> {
public:
    static constexpr int kClaimedMarkTag = 1;

    static engine::Ref<RechargeFirstPrize> createSelf(engine::Node* parent, bool add);

    void initPrize();
    void onGetPrizeBtn(engine::Node* sender);
    void onGetMenu(engine::Node* sender);
    void onRechargeBtn(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void onBuySccessed();
    void runOnce();

    bool bought() const { return mBought; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack120(const SCmd120& message);
    void onBack411(const SCmd411& message);
    void onBack418(const SCmd418& message);

    engine::Ref<engine::ControlButton> mGetPrizeBtn;
    bool mBought = false;
};

class MakeSureFirstRechargeLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 1000222;
    static constexpr int kSecondMenuTag = 1;

    static engine::Ref<MakeSureFirstRechargeLayer> createSelf(engine::Node* parent, bool add);
    void initDataWithGoodsId(int goodsId);
    void todo(engine::Node* sender);
    void close(engine::Node* sender);
    int goodsId() const { return mGoodsId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Label> mGoldLabelTTF;
    engine::Ref<engine::Label> mMoneyLabelTTF;
    engine::Ref<engine::Label> mTypeLabelTTF;
    engine::Ref<engine::ControlButton> mDoBtn;
    int mGoodsId = 0;
};

/// Scene 233: the gift's screen alone, built the first time the scene enters the stage.
class FirstRechargeScene : public BaseScene {
public:
    static constexpr int kSceneId = 233;
    FirstRechargeScene();
    static engine::Ref<FirstRechargeScene> create();
    RechargeFirstPrize* prize() const { return mPrize; }

protected:
    void onEnter() override;

private:
    engine::Ref<RechargeFirstPrize> mPrize;
};

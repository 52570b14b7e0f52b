// The money tree: a day's shakes trade gold for silver; the screen shows the purse, what the next shake brings and
// costs, and the shakes left.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/common/DynamicLabelTTF.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

struct SCmd1;
struct SCmd121;
struct SCmd600;

namespace yaoqianshu {

/// The counter of the day's shakes.
inline constexpr uint8_t kShakeCounter = 10;
/// The prize type of message 600 that the tree shows itself; the other types are the game manager's.
inline constexpr uint8_t kTreePrize = 1;

/// Where the gold label rolls on a shake: the gold left after the cost, or nowhere when the purse is short.
std::optional<uint32_t> goldAfterShake(uint32_t gold, uint32_t cost);

}  // namespace yaoqianshu

class YaoQianShuLayer : public Screen<engine::Layer> {
public:
    static constexpr int kShakeEffectTag = 100;

    static engine::Ref<YaoQianShuLayer> createSelf(engine::Node* parent, bool add);

    /// The offer of the next shake: its silver, its gold and the shakes left.
    void showOffer();
    void shake(engine::Node* sender);
    void sendCmd(engine::Node* sender);
    void back(engine::Node* sender);
    void bat(engine::Node* sender);

    DynamicLabelTTF* gold() const { return mMoneyLabel; }
    DynamicLabelTTF* silver() const { return mSilverLabel; }
    engine::Label* cost() const { return mGoldLabelTTF; }
    engine::Label* yield() const { return mSilverLabelTTF; }
    engine::Label* timesLeft() const { return mTimesLabelTTF; }
    engine::Node* needGold() const { return mNeedGoldNode; }
    engine::Node* free() const { return mNotNeedGoldNode; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void onBack121(const SCmd121&);
    void onBack600(const SCmd600& message);
    void onError(const SCmd1&);
    /// The purse as the model holds it; silver whole, past what a rolling label counts.
    void showPurse(bool rolling);
    uint32_t nextCost() const;

    engine::Ref<DynamicLabelTTF> mMoneyLabel;
    engine::Ref<DynamicLabelTTF> mSilverLabel;
    engine::Ref<engine::Label> mGoldLabelTTF;
    engine::Ref<engine::Label> mSilverLabelTTF;
    engine::Ref<engine::Label> mTimesLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mNeedGoldNode;
    engine::Ref<engine::Node> mNotNeedGoldNode;
};

class YaoQianShuLayerScene : public BaseScene {
public:
    static constexpr int kSceneId = 151;
    static engine::Ref<YaoQianShuLayerScene> create();
    bool init() override;
};

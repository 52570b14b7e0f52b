// The slogan hall: three alliance calls, each with its price and gain, a limited number a day.
#pragma once

#include <cstdint>

#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/alliance/AllianceBuilderTopNode.h"
#include "views/components/Screen.h"

struct SCmd541;

class AllianceCryOutLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = 0;
    /// The parts of each call's panel, which is tagged with the call.
    enum PanelPart { kGain = 1, kCurrency = 2, kCost = 3 };
    static constexpr uint32_t kCalledTip = 12;

    static engine::Ref<AllianceCryOutLayer> createSelf(engine::Node* parent, bool add);

    void initLayer();
    void onBack541(const SCmd541& reply);
    void onReturnMenu(engine::Node* sender);
    void onSloganMenu(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    /// Sends call `id`, noting the refusals so far.
    void sendCall(uint8_t id);

    engine::Ref<AllianceBuilderTopNode> mAllianceBuilderTopNode;
    engine::Ref<engine::Label> mNum;
    engine::Ref<engine::Label> mPlayerCoin;
    engine::Ref<engine::Label> mPlayerGold;
    engine::Ref<engine::Label> mAllianceMoney;
    uint8_t mSloganId = 0;
};

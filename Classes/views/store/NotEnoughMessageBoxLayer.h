// The box that names a prop the player lacks and offers the ways to get it: rob it, buy it, play where it drops, or
// exchange other props for it. With no way at all it shows a short notice instead and goes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

struct SCmd1;

namespace store {

/// The ways the shortage box offers for a prop, in the order the box lays them out.
struct ShortageWays {
    bool rob = false;
    bool buy = false;
    bool play = false;
    bool exchange = false;
    int count() const { return int{rob} + int{buy} + int{play} + int{exchange}; }
};
/// The x of each of `shown` options over a panel `width` wide; empty for four, which keep the layout's places.
std::vector<float> optionPlaces(int shown, float width);

/// The last map of a drop list that the player has passed with every map before it, or 0 when the first is not.
uint16_t lastPassedMap(const std::vector<uint32_t>& maps, const std::function<bool(uint16_t)>& passed);

}  // namespace store

class NotEnoughMessageBoxLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 1001;
    static constexpr int kButtonPriority = -192;
    static constexpr int kPanelTag = 1;
    static constexpr uint8_t kRobCounter = 31;
    static constexpr uint32_t kNoRobsLeftTip = 47;
    /// The opener's kind for a box opened by the server's refusal, whose text replaces the built one, empty or not.
    static constexpr int64_t kFromRefusal = 1;

    static engine::Ref<NotEnoughMessageBoxLayer> createSelf(engine::Node* parent, bool add, int zOrder = 0);

    void initWithId(uint16_t propId);
    /// As the server's refusal names the prop: its own text replaces the built one.
    void initWithSCmd1(const SCmd1& message);

    void onRobButton(engine::Node* sender);
    void buy(engine::Node* sender);
    void play(engine::Node* sender);
    void exchange(engine::Node* sender);
    void close(engine::Node* sender);

    uint16_t propId() const { return mPropId; }
    const store::ShortageWays& ways() const { return mWays; }
    engine::Label* message() const { return mMsgLabelTTF; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void showRobCount();

    engine::Ref<engine::Label> mMsgLabelTTF;
    engine::Ref<engine::Label> mNum;
    engine::Ref<engine::Node> mRudeNode;
    engine::Ref<engine::Node> mBuyNode;
    engine::Ref<engine::Node> mPlayNode;
    engine::Ref<engine::Node> mExchangeNode;
    engine::Ref<engine::ControlButton> mRobButton;
    engine::Ref<engine::ControlButton> mBuyButton;
    engine::Ref<engine::ControlButton> mPlayButton;
    engine::Ref<engine::ControlButton> mExchangeButton;
    engine::Ref<engine::ControlButton> mCloseButton;
    uint16_t mPropId = 0;
    store::ShortageWays mWays;
};

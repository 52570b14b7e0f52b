// Stone to gold, activity 106: a few conversions a day, each for the gold of its turn, whose win the server draws;
// five reels roll to the amount won and a coin flies to the player's gold.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Activity.h"
#include "views/components/Screen.h"

class StoneToGold : public Screen<engine::Layer> {
public:
    static constexpr uint16_t kActivityId = 106;
    static constexpr int kReels = 5;
    static constexpr int kFirstFaceTag = 6;
    static constexpr int kFirstReelTag = 21;
    static constexpr int kScaledTag = 100;
    static constexpr int kCoinTargetTag = 666;
    static constexpr float kRevealSeconds = 5;
    static constexpr float kCoinSeconds = 2;
    static constexpr char kCoin[] = "icon/money_icon.png";

    static engine::Ref<StoneToGold> createSelf(engine::Node* parent, bool add);

    void refresh();
    void moveto();
    void moveover();
    void onTouchBtn(engine::Node* sender);
    /// The conversions a day: the entries of the activity's table, counted modulo 256.
    static int entries();

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void onBack422(const SCmd422& message);

    engine::Ref<engine::ControlButton> mBtn;
    engine::Ref<engine::Label> mGoldNeed;
    engine::Ref<engine::Label> mNum;
    engine::Ref<engine::Label> mPlayerGold;
    engine::Ref<engine::Sprite> mGold;
    engine::Ref<engine::Label> mNeed;
    engine::Ref<engine::Label> mOverOrNot;
    engine::Ref<engine::Node> mNode;
    uint32_t mWon = 0;
};

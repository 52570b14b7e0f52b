// The war notice: over whatever scene runs, once per player, battle and state, it announces a challenge to the
// player's alliance, the start of the fight and the result, with a way to the war.
#pragma once

#include <set>
#include <string>

#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/AllianceWar.h"
#include "views/components/Screen.h"

class AllianceWarMsgsTipLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 1009;
    static constexpr int kButtonPriority = -3000;
    /// The tag of the text in the text area; a new text replaces it.
    static constexpr int kTextTag = 1;
    static constexpr uint32_t kChallengeTip = 84;
    static constexpr uint32_t kStartTip = 85;
    static constexpr uint32_t kBothStandTip = 86;
    static constexpr uint32_t kOwnStandsTip = 87;
    static constexpr uint32_t kOtherStandsTip = 88;
    static constexpr uint32_t kBothDownTip = 89;

    /// Shows the notice when the current war's state calls for one that has not been shown yet.
    static void test();
    static engine::Ref<AllianceWarMsgsTipLayer> createSelf(engine::Node* parent, bool add);
    /// The notices shown in this process, as "player_battle_state".
    static std::set<std::string>& shown() { return mStateSet; }

    void close(engine::Node* sender);
    void gotodo(engine::Node* sender);
    void onBack700(const SCmd700& message);
    void updateOnce(float);

    /// The text of the text area, as shown.
    std::string text() const;

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void showText(const std::string& text);

    static inline std::set<std::string> mStateSet;
    std::string mShownText;
    engine::Ref<engine::ControlButton> mCancelButton;
    engine::Ref<engine::ControlButton> mGotoButton;
    engine::Ref<engine::Sprite> mOtherIconSprite;
    engine::Ref<engine::Sprite> mSelfIconSprite;
    engine::Ref<engine::Label> mOtherNameLabelTTF;
    engine::Ref<engine::Label> mSelfNameLabelTTF;
    engine::Ref<engine::Node> mContextNode;
    engine::Ref<engine::Node> mNode;
};

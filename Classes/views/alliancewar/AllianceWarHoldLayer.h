// The hold panel: the first panel of the war screen. Before a war the leader picks an alliance to challenge; during
// the challenge it shows both sides and lets the defender's leader answer; it counts down the protection and the
// start, hands over to the war buildings and the camps, and shows the result figures once the war has ended.
#pragma once

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/AllianceWar.h"
#include "views/components/Screen.h"

class AllianceWarHoldLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 1006;
    static constexpr int kTouchPriority = -240;
    static constexpr int kSlots = 4;
    static constexpr int kChallengeButtonTag = 6;
    static constexpr uint32_t kChallengeTip = 75;
    static constexpr uint32_t kAcceptTip = 76;
    static constexpr uint32_t kRefuseTip = 77;

    static engine::Ref<AllianceWarHoldLayer> createSelf(engine::Node* parent, bool add);
    /// Fills an alliance card: logo, name, members, the two figures and the marker of own or other alliance.
    static void fillAllianceInfoNode(engine::Node& card, const allianceInfoBattle& side);

    void holdwar(engine::Node* sender);
    void accept(engine::Node* sender);
    void noAccept(engine::Node* sender);
    /// What the confirmed boxes do: the challenge, the acceptance and the refusal.
    void holdwarMakeSure();
    void acceptMakeSure();
    void noAcceptMakeSure();
    void enter(engine::Node* sender);
    void changeOtherAlliance(engine::Node* sender);
    void intoChoose(engine::Node* sender);
    void controlAcceptShow(engine::Node* sender);
    /// The panel's own way out: the war screen closes with it, as by its way back.
    void close(engine::Node* sender);
    void waitResultShown(engine::Node* sender);
    void onBack680(const SCmd680& message);
    void onBack681(const SCmd681& message);
    void onBack684(const SCmd684& message);
    void onBack685(const SCmd685& message);
    void onBack690(const SCmd690& message);
    void onBack700(const SCmd700& message);

    const std::string& stateText() const;

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void fillFigures();
    void update();
    /// Puts `panel` (opened by name) in this panel's place, when it opened.
    void handOver(const char* opener, int tag, int64_t warMode);

    uint32_t mChosenAllianceId = 0;
    engine::Ref<engine::ControlButton> mChangeButton;
    engine::Ref<engine::ControlButton> mCloseButton;
    engine::Ref<engine::ControlButton> mEnterButton;
    engine::Ref<engine::ControlButton> mIntoButton;
    engine::Ref<engine::Label> mHoldWarExtLabelTTF;
    engine::Ref<engine::Label> mMySocerLabelTTF;
    engine::Ref<engine::Label> mOtherBreakLabelTTF;
    engine::Ref<engine::Label> mOurBreakLabelTTF;
    engine::Ref<engine::Menu> mAcceptMenu;
    engine::Ref<engine::Node> mAcceptNoWarNode;
    engine::Ref<engine::Node> mAcceptNode;
    engine::Ref<engine::Node> mAcceptResultNode;
    engine::Ref<engine::Node> mChooseNode;
    engine::Ref<engine::Node> mHoldNode;
    engine::Ref<engine::Node> mWaitResultNode;
    engine::Ref<engine::Node> mWarResultNode;
};

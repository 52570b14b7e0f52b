// The strip at the top of an alliance building's screen: the building's picture, level and bonus, what the next
// level still needs, and the donate button; and the donation popup it opens.
#pragma once

#include <cstdint>

#include "data/model/PlayerRecords.h"
#include "engine/controls/Control.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Alliance.h"
#include "views/alliance/CoveredTouches.h"
#include "views/common/DVControlStepper.h"
#include "views/common/RichLabel.h"
#include "views/components/Screen.h"

struct SCmd538;
struct SCmd570;
struct SCmd571;

class AllianceBuilderTopNode : public Screen<engine::Node> {
public:
    static constexpr int kMenuPriority = -300;
    /// The label that only the alliance's own view uses.
    static constexpr int kMemberLimitTag = 1;
    static constexpr uint32_t kDonatedTip = 55;

    static engine::Ref<AllianceBuilderTopNode> createSelf(engine::Node* parent, bool add);

    /// Shows the building of that table id once the model's building list holds it.
    void initData(uint16_t buildId);
    void initData(const allianceBuild& build);
    /// Shows the alliance itself: its level and member limit.
    void initAllianceCentreData();
    void donate(engine::Node* sender);

    bool showsAlliance() const { return mForAlliance; }
    uint16_t buildId() const { return mBuildId; }

    void onBack538(const SCmd538& reply);
    void onBack570(const SCmd570& reply);
    void onBack571(const SCmd571& reply);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    /// A fresh rich line in the next-level node.
    RichLabel& levelUpLine();
    void setIcon(const std::string& frame);
    /// The level, and at the top level MAX beside it and on the line, with nothing next. Whether it is the top.
    bool showLevel(int level, int max, RichLabel& line);

    engine::Ref<engine::Sprite> mBuilderIconSprite;
    engine::Ref<engine::Label> mBuilderLevelLabelTTF;
    engine::Ref<engine::Label> mEffectNameLabelTTF;
    engine::Ref<engine::Label> mEffectValueLabelTTF;
    engine::Ref<engine::Label> mNextEffectInfoLabelTTF;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mLevelUpInfoNode;
    allianceBuild mBuild;
    uint16_t mBuildId = 0;
    bool mForAlliance = false;
};

/// The donation popup: a stepper over the player's alliance money, bounded by what the next level still needs.
class ControlStepperLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -392;
    static constexpr int kStepperPriority = -400;
    static constexpr int kButtonsTag = 1;

    static engine::Ref<ControlStepperLayer> createSelf(engine::Node* parent, bool add);

    /// Donates to the alliance itself.
    void setForAlliance() { mForAlliance = true; }
    bool forAlliance() const { return mForAlliance; }
    /// Donates to the building with this alliance building id (field 1 of its record).
    void setBuildId(uint32_t id) {
        mBuildId = id;
        mForAlliance = false;
    }
    uint32_t getBuildId() const { return mBuildId; }

    void initLayer();
    /// The stepper's value-changed target.
    void valueChanged(engine::Node* sender, engine::ControlEvent event);
    void onConfirmMenu(engine::Node* sender);
    void onCanceMenu(engine::Node* sender);
    void onBackIn(engine::Node* sender);
    DVControlStepper* stepper() const { return mStepper; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    uint32_t amount() const;
    /// While the popup is up, what it covers hears no touch before it: a list or a button beneath that holds a more
    /// urgent priority than the popup's would take the taps meant for its buttons. Each node silenced hears touches
    /// again once the popup leaves.
    void silenceWhatLiesBeneath();

    engine::Ref<engine::Label> mAllilanceMoney;
    engine::Ref<engine::Node> mStepperNode;
    engine::Ref<DVControlStepper> mStepper;
    CoveredTouches mCovered;
    uint32_t mBuildId = 0;
    /// Whether the donation goes to the alliance itself; a building's id is the server's and may be any number.
    bool mForAlliance = false;
};

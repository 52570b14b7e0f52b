// The party hall: hold a party of one of three kinds for the whole alliance, eat at the running one, or cancel it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "services/text/Format.h"
#include "views/alliance/AllianceBuilderTopNode.h"
#include "views/components/Screen.h"

struct SCmd670;
struct SCmd672;

class AllianceEatBuilderLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -200;
    /// What the menus and the kinds' controls keep once the popup has left the stage.
    static constexpr int kLeftPriority = 10;
    /// The children of each kind's panel in the hold panel, which is tagged with the kind.
    enum KindPart { kMark = 0, kEnergy = 2, kMinutes = 3, kTitle = 10, kIcon = 11, kControl = 12 };
    static constexpr uint32_t kOverflowTip = 54;
    static constexpr uint32_t kHoldTip = 62;
    static constexpr uint32_t kCancelTip = 63;
    static constexpr uint32_t kEatenTip = 65;

    static engine::Ref<AllianceEatBuilderLayer> createSelf(engine::Node* parent, bool add);

    void initPartyType();
    void choosePartyType(uint8_t kind);
    void initState();
    void onBack670(const SCmd670& message);
    void onBack672(const SCmd672& reply);

    void back(engine::Node* sender);
    void hold(engine::Node* sender);
    void eat(engine::Node* sender);
    void cancel(engine::Node* sender);
    /// The confirm buttons of the three boxes: hold the chosen kind, eat though energy is lost, call the party off.
    /// Each closes its box, pressed with `button`.
    void onHoldCommit(engine::Node* button);
    void onConfirmEat(engine::Node* button);
    void onCancelCommit(engine::Node* button);
    void choose(engine::Node* sender);

    uint8_t chosenKind() const { return mKind; }
    engine::MenuItem* holdItem() const { return mHoldMenuItem; }
    engine::MenuItem* eatItem() const { return mEatMenuItem; }
    engine::MenuItem* cancelItem() const { return mCancelMenuItem; }

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    /// The panel of one kind in the hold panel, or null.
    engine::Node* kindPanel(int kind) const;
    void showFigures();
    /// Seconds the running party still has; 0 once it is over.
    int64_t partyLeft() const;
    void partyOver();
    /// Asks with the tip, the box's confirm button pointed at `then`.
    void ask(uint32_t tipId, std::initializer_list<FormatArg> args,
             void (AllianceEatBuilderLayer::*then)(engine::Node*));

    engine::Ref<AllianceBuilderTopNode> mTopNode;
    engine::Ref<engine::Label> mCanGetLabelTTF;
    engine::Ref<engine::Label> mCanHoldTimesInfoLabelTTF;
    engine::Ref<engine::Label> mCanHoldTimesLabelTTF;
    engine::Ref<engine::Label> mGoldLabelTTF;
    engine::Ref<engine::Label> mNeedVipLabelTTF;
    engine::Ref<engine::Label> mNeedGoldLabelTTF;
    engine::Ref<engine::Label> mPlayerNameLabelTTF;
    engine::Ref<engine::Label> mRestTimeLabelTTF;
    engine::Ref<engine::Label> mTiliLabelTTF;
    engine::Ref<engine::Menu> mCloseMenu;
    engine::Ref<engine::Menu> mEatMenu;
    engine::Ref<engine::Menu> mHoldMenu;
    engine::Ref<engine::MenuItem> mHoldMenuItem;
    engine::Ref<engine::MenuItem> mCancelMenuItem;
    engine::Ref<engine::MenuItem> mEatMenuItem;
    engine::Ref<engine::Node> mEatNode;
    engine::Ref<engine::Node> mHoldNode;
    engine::Ref<engine::Node> mPinChangNode;
    engine::Ref<engine::Node> mYiPingChangNode;
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Sprite> mGoldIconSprite;
    engine::Ref<engine::Sprite> mTitleSprite;
    uint8_t mKind = 1;
};

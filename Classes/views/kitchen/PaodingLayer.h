// The kitchen (scene 232): the feast that opens on the server's timer and gives energy, three specialty dishes that
// start buffs through the buff prop chooser, and the massage that trades gold for energy.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "services/utils/Countdown.h"
#include "views/common/DVControlStepper.h"
#include "views/common/RichLabel.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

struct SCmd122;
struct SCmd414;
struct SCmd1;

class PaodingLayer : public Screen<engine::Layer> {
public:
    static constexpr int kToastTag = 1000;
    /// The kitchen's activity, whose countdown is the feast's.
    static constexpr uint16_t kActivityId = 103;
    enum Page { kFeast = 1, kSpecialty = 2, kMassage = 3 };

    static engine::Ref<PaodingLayer> createSelf(engine::Node* owner, bool add);

    uint32_t getTimeLeft() const { return static_cast<uint32_t>(mTimeLeft.seconds()); }
    void setTimeLeft(uint32_t seconds) { mTimeLeft = Countdown(seconds); }
    uint8_t getId() const { return mId; }
    void setId(uint8_t id) { mId = id; }
    int page() const { return mPage; }

    /// The feast's state, the massage's offer and the gold, as the model holds them.
    void initLayer();
    /// One second of the feast's countdown.
    void refreshTime();
    void initEnergyLabelExt(uint32_t energy, uint32_t maximum);
    void valueChanged(engine::Node* sender);

    void onAnMoBtn(engine::Node* sender);
    void onXiangyongBtn(engine::Node* sender);
    void onManMenu(engine::Node* sender);
    void onTeSeMenu(engine::Node* sender);
    void onTeShuMenu(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void onBackMove(engine::Node* node);
    void selectBuff(engine::Node* sender);
    void clickBlank(engine::Node* sender);
    void setMenuEnabledTrue();
    void setMenuEnabledFalse();

    DVControlStepper* stepper() const { return mStepper; }
    RichLabel* energyText() const { return mEnergyText; }
    engine::Sprite* marker() const { return mMarker; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack122(const SCmd122&);
    void choosePage(Page page, engine::Node* sender);
    /// Step F: the time each running buff has left.
    void refreshBuffs();
    engine::Layer* pageLayer(int page) const;
    engine::Menu* pageMenu() const;
    void showClock();
    /// The feast's open sign on the opening view.
    engine::Node* openSign() const;
    void placeMarker();

    engine::Ref<engine::Layer> mBottomLayer;
    engine::Ref<engine::Layer> mManhanLayer;
    engine::Ref<engine::Layer> mTeshuLayer;
    engine::Ref<engine::Layer> mTopLayer;
    engine::Ref<engine::Layer> mTeSeLayer;
    engine::Ref<engine::ControlButton> mXiangyongBtn;
    engine::Ref<engine::ControlButton> mAnMoBtn;
    engine::Ref<engine::Node> mTeSeNode;
    engine::Ref<engine::Node> mPropSelectNode;
    engine::Ref<engine::Label> mMyGoldNum;
    engine::Ref<DVControlStepper> mStepper;
    engine::Ref<RichLabel> mEnergyText;
    engine::Ref<engine::Sprite> mMarker;
    Countdown mTimeLeft;
    uint8_t mId = 0;
    int mPage = kFeast;
};

/// Asks for the feast's state on entering, and builds the kitchen when it comes. Refused before the kitchen came, it
/// leaves as the kitchen's close button does: an empty scene has nothing to tap.
class PaodingScene : public BaseScene {
public:
    static constexpr int kSceneId = 232;
    static engine::Ref<PaodingScene> create();
    PaodingLayer* layer() const { return mLayer; }

protected:
    void onEnter() override;

private:
    void onBack414(const SCmd414& message);
    void onBack1(const SCmd1& message);

    engine::Ref<PaodingLayer> mLayer;
};

// The home ring's prize popups: the rewards the server has kept (offline), the online-time prize and the practice
// result.
#pragma once

#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Prize.h"
#include "views/components/Screen.h"

struct SCmd450;

/// Up to three kept rewards, each claimed with its own button; the next ones move up as earlier ones are claimed.
class OfflinePrizeLayer : public Screen<engine::Layer> {
public:
    /// The ring finds the one popup by this tag on the running scene.
    static constexpr int kTag = 777;
    static constexpr int kTouchPriority = -192;
    static constexpr int kShown = 3;
    /// Children of "mNode": buttons 1 to 3, their name labels 4 to 6, and the close control.
    static constexpr int kCloseTag = 7;

    static engine::Ref<OfflinePrizeLayer> createSelf(engine::Node* parent, bool add);

    /// Shows the first three rewards of the model's list.
    void initPrize();
    /// The sender's tag is the place of the reward, from 1.
    void onEnterBtn(engine::Node* sender);
    void onCloseMenu(engine::Node* sender);
    void onBackIn(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override { initPrize(); }
    void onEnter() override;

private:
    void onBack450(const SCmd450&);

    engine::Ref<engine::Node> mNode;
    engine::Ref<engine::Scale9Sprite> mFrame;
    std::vector<playerReward> mRewards;
    int mPressed = 0;
};

/// The current online prize: what it holds, and a confirm button that works once the online time has passed.
class OnlinePrizeLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 666;
    static constexpr int kTouchPriority = -192;
    /// The layer's child holding the prize icons 1 to 3, and in its child 4 the confirm button (1).
    static constexpr int kIconsTag = 1;
    static constexpr int kButtonsTag = 4;
    static constexpr int kConfirmTag = 1;
    static constexpr int kIcons = 3;

    static engine::Ref<OnlinePrizeLayer> createSelf(engine::Node* parent, bool add);

    /// Fills the icons and the button from the model, as of now.
    void initLayer();
    void onConfirmMenu(engine::Node* sender);
    void onCloseMenu(engine::Node* sender);
    void onRemove(engine::Node* sender);

    bool claimable() const { return mClaimable; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Menu> mMenu;
    bool mClaimable = false;
};

/// What practice has gathered so far, counting up each second to eight hours; a touch anywhere collects it.
class PracticeLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -1280;

    static engine::Ref<PracticeLayer> createSelf(engine::Node* parent, bool add);

    /// The experience shown at the start, the seconds practised and the seconds left, as the server sent them.
    virtual uint32_t getExpp() const { return mExp; }
    virtual void setExpp(uint32_t exp) { mExp = exp; }
    virtual uint32_t getExpTime() const { return mExpTime; }
    virtual void setExpTime(uint32_t seconds) { mExpTime = seconds; }
    virtual uint32_t getExpTimeRest() const { return mExpTimeRest; }
    virtual void setExpTimeRest(uint32_t seconds) { mExpTimeRest = seconds; }

    /// Shows the server's figures and starts the count.
    void initLayer();
    /// One second more, and the formula's experience for it; the timer's elapsed time is not used.
    void updateTime(float elapsed);

    bool onTouchBegan(const engine::Touch&) override { return true; }
    void onTouchEnded(const engine::Touch&) override;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    uint32_t mExp = 0;
    uint32_t mExpTime = 0;
    uint32_t mExpTimeRest = 0;
    engine::Ref<engine::Label> mExpLabel;
    engine::Ref<engine::Label> mRoleLevel;
    engine::Ref<engine::Label> mTimeFull;
    engine::Ref<engine::Label> mTimeUsed;
};

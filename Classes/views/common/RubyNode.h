// The icon of a gem: a prop icon with a highlight, and a box with the gem's name and description while it is held.
#pragma once

#include "engine/input/Touch.h"
#include "views/common/PropNode.h"

/// Told when a gem has been held long enough to show its box; the enchase screen locks its menus.
inline constexpr char kEnchaseTouchUnabled[] = "ENCHASE_TOUCH_UNABLED";

class RubyNode : public PropIcon, public engine::TouchHandler {
public:
    /// The tag of the one info box on the running scene.
    static constexpr int kInfoBoxTag = 369;
    static constexpr int kTouchPriority = -192;
    /// The empty slot shows its child with this tag.
    static constexpr int kEmptyMarkTag = 100;
    static constexpr float kHoldTick = 0.1f;
    static constexpr float kHoldToShow = 0.5f;

    static engine::Ref<RubyNode> createSelf(engine::Node* parent, bool add);

    void initEmpty();
    void initData(std::string_view letter, uint32_t count);
    void initData(const playerProp& prop);
    void initData(uint32_t propId, uint32_t count);

    virtual engine::Sprite* getClickEffectSprite() const { return mClickEffectSprite; }
    virtual void setClickEffectSprite(engine::Sprite* sprite) { mClickEffectSprite = sprite; }
    virtual uint16_t getPropId() const { return mPropId; }
    virtual void setPropId(uint16_t propId) { mPropId = propId; }
    virtual bool getShowTipShowOrNot() const { return mShowTip; }
    virtual void setShowTipShowOrNot(bool show) { mShowTip = show; }

    void onOnlyBgAction(engine::Node* sender);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override { onTouchEnded(touch); }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    /// The hold tick, every 0.1 s while a press on a gem with a tip lasts.
    void update(float dt);

    engine::Ref<engine::Sprite> mClickEffectSprite;
    uint16_t mPropId = 0;
    bool mShowTip = false;
    float mHoldTime = 0;
    bool mEffectWasVisible = false;
};

// The buff prop chooser: for one buff type, the props that give it with the player's count of each; choosing one
// uses it at once and hides the panel that holds the chooser.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "views/components/Screen.h"

class ScreenRegistry;

namespace propselect {

/// A prop name's colour by its grade; a grade outside the table reads as white.
engine::Color nameColour(uint8_t grade);
/// A buff's duration in whole hours.
uint32_t hours(uint32_t seconds);

}  // namespace propselect

class PropSelectItemNode : public Screen<engine::Node> {
public:
    /// Served before the menus of the screen the chooser opens over.
    static constexpr int kButtonPriority = -130;

    static engine::Ref<PropSelectItemNode> createSelf(engine::Node* owner, bool add);
    void initData(uint16_t propId);
    void select(engine::Node* sender);
    uint16_t propId() const { return mPropId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::ControlButton> mButton;
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mEffectNameLabelTTF;
    engine::Ref<engine::Label> mTimeLabelTTF;
    engine::Ref<engine::Label> mNumLabelTTF;
    engine::Ref<engine::Label> mEffectValueLabelTTF;
    uint16_t mPropId = 0;
};

class PropSelectNode : public Screen<engine::Node> {
public:
    /// Where the chooser sits in the panel that holds it.
    static constexpr int kTag = 7701;

    static engine::Ref<PropSelectNode> createSelf(engine::Node* owner, bool add);
    /// Fills the entries with the props of buff type `buffType`, in the configuration's order.
    void initData(uint16_t buffType);
    PropSelectItemNode* entry(int index) const { return childByTag<PropSelectItemNode>(index); }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mDescLabelTTF;
};

void registerPropSelect(ScreenRegistry& registry);

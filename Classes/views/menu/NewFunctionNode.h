// The banner of a function the server has just opened: its icon and name. Once the player confirms it, the icon
// flies to where the function now lives, a button of the menu strip or a slot of the home ring, which then shows it.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "views/components/Screen.h"

class NewFunctionNode : public Screen<engine::Node> {
public:
    static constexpr int kMenuPriority = -130;
    static constexpr float kFlight = 1.2f;

    static engine::Ref<NewFunctionNode> createSelf(engine::Node* parent, bool add);

    void initNode(uint16_t function);
    uint16_t function() const { return mFunction; }

    void ok(engine::Node* sender);
    /// The menu strip has opened on the function's button, at `place` in the window.
    void onMenuNodeShowOver(engine::Vec2 place);
    /// The ring has kept a slot for the function, at `place` in the window.
    void onCircleMenuNodeShowOver(engine::Vec2 place);
    /// The icon has landed: the strip or the ring shows the function, and the banner goes.
    void postMenuInfo();
    void postCircleMenuInfo();

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onTimelineFinished(const std::string& name) override;

private:
    void playOver(engine::Node*) {}
    /// Flies the icon to `place` and hands over with `landed` when it gets there.
    void fly(engine::Vec2 place, void (NewFunctionNode::*landed)());

    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Label> mDescLabelTTF;
    uint16_t mFunction = 0;
    /// The player has confirmed, and the banner waits for its destination; it flies once.
    bool mWaiting = false;
};

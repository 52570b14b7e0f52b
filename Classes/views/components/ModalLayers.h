// The two dimmed sheets for dialogs that want a touch-blocking background.
#pragma once

#include "engine/controls/Menu.h"
#include "engine/scene/Layer.h"
#include "views/components/Stage.h"

/// A dimmed sheet under modal content that takes every touch, handing them to its menu first when it has one.
class ModalDialogLayer : public Staged<engine::LayerColor> {
public:
    static constexpr int kTouchPriority = -228;

    ModalDialogLayer();

    /// Called each time the layer comes on the stage, once it takes touches.
    virtual void initDialog() {}
    /// For a close button: takes the layer away without stopping what runs in it.
    void cancelMenuItemCallback(engine::Node* sender);
    void setMenu(engine::Menu* menu) { mMenu = menu; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

protected:
    void onEnter() override;

private:
    engine::Ref<engine::Menu> mMenu;
    bool mMenuTook = false;
};

/// A darker sheet that swallows the touches it claims, at priority -129, while its touches are enabled.
class ModalLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -129;

    ModalLayer();
    void registerWithTouchDispatcher();
    bool onTouchBegan(const engine::Touch&) override { return true; }
};

/*
 * Holds two dimming sheets that take touches at a raised priority: a dialog that relays them by
 * hand to its own menu, and a plain layer.
 */
#include "views/components/ModalLayers.h"

#include <utility>

namespace {

constexpr engine::Color kDialogDim{0, 0, 0, 125};
constexpr engine::Color kModalDim{0, 0, 0, 170};

}  // namespace

ModalDialogLayer::ModalDialogLayer() : Staged<engine::LayerColor>(kDialogDim) {}

void ModalDialogLayer::onEnter() {
    stage().touches(this, kTouchPriority, true);
    // Runs on each entry to the stage, not once per object.
    initDialog();
}

void ModalDialogLayer::cancelMenuItemCallback(engine::Node*) {
    removeFromParent(false);
}

bool ModalDialogLayer::onTouchBegan(const engine::Touch& touch) {
    // The answer is remembered, since only a menu that accepted the start may get the rest of the
    // touch. The dialog claims the touch either way.
    mMenuTook = mMenu && mMenu->onTouchBegan(touch);
    return true;
}

void ModalDialogLayer::onTouchMoved(const engine::Touch& touch) {
    if (mMenuTook) mMenu->onTouchMoved(touch);
}

void ModalDialogLayer::onTouchEnded(const engine::Touch& touch) {
    // The flag is cleared before the menu is called, because its item may close the dialog.
    if (std::exchange(mMenuTook, false)) mMenu->onTouchEnded(touch);
}

void ModalDialogLayer::onTouchCancelled(const engine::Touch& touch) {
    if (std::exchange(mMenuTook, false)) mMenu->onTouchCancelled(touch);
}

ModalLayer::ModalLayer() : engine::LayerColor(kModalDim) {
    // However its touches are turned on, the sheet takes them at its own priority and keeps them.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
}

void ModalLayer::registerWithTouchDispatcher() {
    setSwallowsTouches(true);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
}

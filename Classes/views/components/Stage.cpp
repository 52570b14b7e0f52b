/*
 * Records an undo step for what a screen takes and runs the steps, last first, when its node
 * leaves the stage. touches(), modal() and holdPriority() all go through onLeave(), which sets up
 * the exit hook by hold() before it stores the step.
 */
#include "views/components/Stage.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "views/components/TouchPriority.h"

namespace {
int gModalScreens = 0;
}  // namespace

int StageScope::modalScreens() {
    return gModalScreens;
}

void StageScope::modal(int priority, std::initializer_list<engine::TouchNode*> menus, std::optional<int> resting) {
    touches(&mBlocker, priority, true);
    ++gModalScreens;
    onLeave([] { --gModalScreens; });
    // Registered after the blocker, so asked before it.
    for (engine::TouchNode* menu : menus) holdPriority(*this, menu, priority, resting);
}

void holdPriority(StageScope& stage, engine::TouchNode* node, int priority, std::optional<int> resting) {
    if (!node) return;
    // Read before the change below, or the node would get the new priority back.
    const int back = resting.value_or(node->touchPriority());
    node->setTouchPriority(priority);
    stage.onLeave([held = engine::Weak<engine::TouchNode>(node), back] {
        if (held) held->setTouchPriority(back);
    });
}

void StageScope::touches(engine::TouchHandler* handler, int priority, bool swallows) {
    engine::touchDispatcher().add(handler, priority, swallows);
    onLeave([handler] { engine::touchDispatcher().remove(handler); });
}

void StageScope::onLeave(std::function<void()> undo) {
    hold();
    mUndo.push_back(std::move(undo));
}

void StageScope::hold() {
    if (!mNode.isOnStage()) engine::complain("a screen took something for the stage while off it");
    // One hook serves a whole stay; giveBack() clears the flag so that the next stay sets up its
    // own.
    if (mHeld) return;
    mHeld = true;
    mNode.atExit([this] { giveBack(); });
}

void StageScope::giveBack() {
    mObservers.clear();
    mObserving = false;
    // Emptied first, so a step that calls onLeave() cannot grow the vector being walked.
    auto undo = std::exchange(mUndo, {});
    for (auto step = undo.rbegin(); step != undo.rend(); ++step) (*step)();
    mHeld = false;
}

/*
 * Implements three small layout-driven screens: a help panel shown while its button is held, an
 * exit prompt, and a node that chains timelines. The prompt is guarded by a shared flag, which is
 * set when it is created and again when it has entered, and cleared when it leaves the stage.
 */
#include "views/components/HelpLayer.h"

#include <cstdio>

#include "engine/base/Shared.h"
#include "engine/controls/Control.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"

namespace {

constexpr char kHelpLayout[] = "HelpLayer.ccbi";
constexpr char kExitLayout[] = "GameExitTipLayer.ccbi";
constexpr char kTestLayout[] = "TestT.ccbi";

}  // namespace

engine::Ref<HelpLayer> HelpLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<HelpLayer>(kHelpLayout, parent, add);
}

void HelpLayer::parts(LayoutParts& parts) {
    parts.member("mHelpLabelTTF", mHelpLabelTTF);
    parts.member("mHelpLayer", mHelpLayer);
    parts.handler("onHelpBtn", &HelpLayer::onHelpBtn);
}

void HelpLayer::setText(std::string_view text) {
    // The label is empty until the layout has bound it, and text set before then is dropped.
    if (mHelpLabelTTF) mHelpLabelTTF->setString(text);
}

void HelpLayer::onHelpBtn(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    // A button is highlighted while it is held down, and at no other event.
    auto* control = dynamic_cast<engine::Control*>(sender);
    // A sender that is null or no control counts as not held, so the panel is hidden.
    if (mHelpLayer) mHelpLayer->setVisible(control && control->isHighlighted());
}

namespace {

/// Whether an exit prompt exists, for the whole game.
struct ExitPrompt {
    bool created = false;
};

}  // namespace

bool& GameExitTipLayer::isGameExitTipLayerCreate() {
    return engine::shared<ExitPrompt>().created;
}

engine::Ref<GameExitTipLayer> GameExitTipLayer::createAndInsert(engine::Node* parent) {
    if (isGameExitTipLayerCreate() || !parent) return nullptr;
    auto prompt = loadScreen<GameExitTipLayer>(kExitLayout, parent, true, kZOrder);
    // Set only after a successful build, so a failed load does not block later attempts.
    if (prompt) isGameExitTipLayerCreate() = true;
    return prompt;
}

void GameExitTipLayer::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.handler("yes", &GameExitTipLayer::yes);
    parts.handler("no", &GameExitTipLayer::no);
}

void GameExitTipLayer::yes(engine::Node*) {
    engine::director().end();
}

void GameExitTipLayer::no(engine::Node*) {
    // Leaving the stage runs onExit, which clears the flag and lets a new prompt be created.
    removeFromParent();
}

void GameExitTipLayer::onEnter() {
    // Given back last first: the menu ends at its priority for after the prompt.
    stage().onLeave([menu = engine::Weak<engine::Menu>(mMenu)] {
        // The weak reference lets this callback run harmlessly if the menu has already been
        // destroyed.
        if (menu) menu->setTouchPriority(kMenuPriorityAfter);
    });
    stage().modal(kTouchPriority, {mMenu});
}

void GameExitTipLayer::onExit() {
    // Cleared here rather than in no(), so that every way of leaving the stage frees the slot.
    isGameExitTipLayerCreate() = false;
}

engine::Ref<TestT> TestT::createSelf(engine::Node* parent, bool add) {
    return loadScreen<TestT>(kTestLayout, parent, add);
}

void TestT::parts(LayoutParts& parts) {
    parts.handler("test", &TestT::test);
    parts.timeline("rote");
    parts.timeline("move");
    parts.timeline("shut");
}

void TestT::test(engine::Node*) {
    run("rote");
}

void TestT::onTimelineFinished(const std::string& name) {
    std::printf("%s:  over.....\n", name.c_str());
    // The end of "shut" starts nothing, so a press plays "rote", then "shut", and the chain stops.
    if (name == "move" || name == "rote") run("shut");
}

// The help panel that screens embed in their layouts (it shows its text while its button is held down), the exit
// prompt, and the node that plays its layout's timelines.
#pragma once

#include <string_view>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class HelpLayer : public Screen<engine::Layer> {
public:
    static engine::Ref<HelpLayer> createSelf(engine::Node* parent, bool add);

    /// The text the panel shows next; owning screens set their own once their layout is ready.
    void setText(std::string_view text);
    /// The help button: every event sounds; pressing down shows the panel, any other event hides it.
    void onHelpBtn(engine::Node* sender);

    engine::Label* label() const { return mHelpLabelTTF; }
    engine::Layer* panel() const { return mHelpLayer; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mHelpLabelTTF;
    engine::Ref<engine::Layer> mHelpLayer;
};

/// An exit prompt with "yes" (end the game) and "no". One at most at a time.
class GameExitTipLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 200000;
    static constexpr int kTouchPriority = -1922;
    /// Where the menu goes back to once the prompt has left.
    static constexpr int kMenuPriorityAfter = 10;

    /// Null while a prompt exists.
    static engine::Ref<GameExitTipLayer> createAndInsert(engine::Node* parent);
    static bool& isGameExitTipLayerCreate();

    void yes(engine::Node* sender);
    void no(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override { isGameExitTipLayerCreate() = true; }
    void onExit() override;

private:
    engine::Ref<engine::Menu> mMenu;
};

/// A node that plays its layout's timelines: "rote" on its button, then "shut" after "move" or "rote".
class TestT : public Screen<engine::Node> {
public:
    static engine::Ref<TestT> createSelf(engine::Node* parent, bool add);

    void test(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelineFinished(const std::string& name) override;
};

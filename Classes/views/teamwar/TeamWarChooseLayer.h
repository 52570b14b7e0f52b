// The team war's entry panel: the two battles of the day with their time windows, the one that is on to choose, and
// the way to the team-war shop.
#pragma once

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/TeamWar.h"
#include "views/components/Screen.h"

class TeamWarChooseLayer : public Screen<engine::Layer> {
public:
    static constexpr int kZOrder = 20;
    static constexpr int kTouchPriority = -192;
    static constexpr int kLeftPriority = 10;

    /// The way in from the home screen: the team-war model starts afresh and the panel opens on `parent`.
    static int test(engine::Node* parent);
    static engine::Ref<TeamWarChooseLayer> createSelf(engine::Node* parent, bool add);

    void choose(engine::Node* sender);
    void shop(engine::Node* sender);
    void onBack720(const SCmd720& message);

    /// A touch that begins outside the panel's box closes it.
    bool touchedOutside(const engine::Touch& touch);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    /// Hears every touch just before the panel's own claim, and lets it go on.
    struct Outside : engine::TouchHandler {
        TeamWarChooseLayer* panel = nullptr;
        bool onTouchBegan(const engine::Touch& touch) override { return panel->touchedOutside(touch); }
    };

    Outside mOutside;
    engine::Ref<engine::ControlButton> mChoose1Button;
    engine::Ref<engine::ControlButton> mChoose2Button;
    engine::Ref<engine::Label> mDesc1LabelTTF;
    engine::Ref<engine::Label> mDesc2LabelTTF;
    engine::Ref<engine::Label> mTime1LabelTTF;
    engine::Ref<engine::Label> mTime2LabelTTF;
    engine::Ref<engine::Node> mNode;
    engine::Ref<engine::Menu> mMenu;
};

// The war help panel: three tabbed pages that explain the alliance war.
#pragma once

#include "engine/controls/Button.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class AllianceWarHelperLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTag = 1004;
    // Lower numbers hear touches first, so this stays below the -345 of the war screen's own menu.
    static constexpr int kButtonPriority = -499;
    // Pages take tags 11 to 13. They share a parent with the buttons tagged 0 to 4, so the two
    // ranges must not overlap.
    static constexpr int kFirstPageTag = 11;

    static engine::Ref<AllianceWarHelperLayer> createSelf(engine::Node* parent, bool add);

    void close(engine::Node* sender);
    void select(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;

private:
    void show(int tab);

    engine::Ref<engine::ControlButton> mCloseButton;
    engine::Ref<engine::Node> mNode;
};

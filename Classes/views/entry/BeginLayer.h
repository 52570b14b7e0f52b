#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

/// The opening over role creation: plays its two timelines, swallowing every touch, then goes.
class BeginLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;

    static engine::Ref<BeginLayer> createSelf(engine::Node* parent, bool add);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onTimelineFinished(const std::string& name) override;
};

#pragma once

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

/// The story told before play, in up to six timelines that follow one another; it goes when the last ends. A touch
/// that ends in the lower-left corner skips it.
class IntroLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    /// The lower-left square, in points, where a touch skips the story.
    static constexpr float kSkipCorner = 100;

    static engine::Ref<IntroLayer> createSelf(engine::Node* parent, bool add);

    bool onTouchBegan(const engine::Touch&) override { return true; }
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onTimelineFinished(const std::string& name) override;

private:
    engine::Ref<engine::Label> mDesc1LabelTTF;
    engine::Ref<engine::Label> mDesc2LabelTTF;
    engine::Ref<engine::Label> mDesc3LabelTTF;
    engine::Ref<engine::Node> mDescNode;
};

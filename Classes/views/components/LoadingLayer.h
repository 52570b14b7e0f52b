#pragma once

#include "engine/base/Ref.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Layer.h"

/// The overlay that covers the running scene while a request waits for its reply. It swallows every touch that
/// reaches its priority; three seconds after it came on stage, a tap on its close area closes it and clears the
/// count of pending requests, so that the next request can raise it again.
class LoadingLayer : public engine::Layer, public engine::LayoutOwner {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kCloseAreaTag = 1;
    static constexpr float kCloseDelay = 3;

    /// Builds the overlay from "LoadingLayer.ccbi". It is never added to `parent`: the caller adds it.
    static engine::Ref<LoadingLayer> create(engine::Node* parent, bool add);

    void setCloseAllowed(float elapsed);
    /// Clears the pending-request count and removes the overlay.
    void close();
    /// Tells the player that the reply did not come, then closes the overlay.
    void timeOut(float elapsed);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void onLayoutLoaded() override;
    /// Keeps the layout's timelines, and turns its "spin" for as long as the overlay is up.
    void onTimelines(engine::TimelineManager& timelines) override;

protected:
    void onEnterFinished() override;

private:
    bool mCloseAllowed = false;
    engine::Ref<engine::TimelineManager> mAnimationManager;
};

// What the four workshops' scenes share: they hold the frame animations while they are on stage and add their panel
// once the player's props are known, asking for them when they are not.
#pragma once

#include "engine/base/Ref.h"
#include "views/components/BaseScene.h"

namespace workshop {

class WorkshopScene : public BaseScene {
protected:
    /// Prepares the scene and shows its panel, or asks for the props it waits for.
    void onEnter() override;
    /// Loads the frame animations for the scene's stay and adds the panel when the props arrive.
    void prepare();
    /// Adds the panel if the player's props are known, else asks the server for them.
    void showOrAsk();
    /// Adds the scene's panel, once.
    virtual void addLayer() = 0;
};

/// The scene `Derived`, numbered `Derived::kSceneId`, whose panel is a `Panel`.
template <class Derived, class Panel>
class PanelScene : public WorkshopScene {
public:
    static engine::Ref<Derived> create() { return createScene<Derived>(Derived::kSceneId); }
    Panel* layer() const { return mLayer; }

protected:
    void addLayer() override {
        if (!mLayer) mLayer = Panel::createSelf(this, true);
    }

private:
    engine::Ref<Panel> mLayer;
};

}  // namespace workshop

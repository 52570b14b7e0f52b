// The tutorial's tips: a bubble with a text beside the button to press, the holder that places it from the guide
// configuration, and the dark veil with one see-through spot.
#pragma once

#include <string_view>

#include <json/json.h>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

class BaseScene;

/// The bubble, with the timelines "right", "left" and "bottom_left" that point it at its button.
class TipsNode : public Screen<engine::Node> {
public:
    /// The children of the bubble's layout that `setCSize` sizes.
    static constexpr int kBackgroundTag = 1;
    static constexpr int kTextTag = 2;

    static engine::Ref<TipsNode> create(engine::Node* parent, bool add);

    engine::Label* getGuilderLabelTTF() const { return mGuilderLabelTTF; }
    void setGuilderLabelTTF(engine::Ref<engine::Label> label) { mGuilderLabelTTF = std::move(label); }
    /// Sizes the bubble, its background and its text box together.
    void setCSize(engine::Size size);

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mGuilderLabelTTF;
};

/// The scene's guide tip: it holds one bubble and places it for a guide step.
class GuilderNode : public Screen<engine::Node> {
public:
    /// Where the base scene keeps its guide tip.
    static constexpr int kSceneTag = 9999;
    static constexpr int kSceneZOrder = 1000;

    static engine::Ref<GuilderNode> createSelf(engine::Node* parent, bool add);

    TipsNode* getMTipsNode() const { return mTipsNode; }
    void setMTipsNode(engine::Ref<TipsNode> tips) { mTipsNode = std::move(tips); }
    /// Places the bubble and sets its text for the guide step `key` (decimal text); with no row for the step the
    /// holder removes itself.
    void setpos(std::string_view key);

    /// What a scene does once its enter transition has finished: while it holds no guide tip and the player's guide
    /// step `step` belongs to its tag, it gets one, placed for the step. Null when none was added.
    static GuilderNode* showOnScene(BaseScene& scene, uint16_t step);

protected:
    void parts(LayoutParts& parts) override;

private:
    /// Places the bubble and sets its text from a step's row; false when the row can't be read so.
    bool place(const Json::Value& row);

    engine::Ref<TipsNode> mTipsNode;
};

/// A dark veil over the whole window with one see-through spot: a touch that begins in the spot removes the veil and
/// goes on to the button below; any other touch goes no further.
class GuilderLayer : public Staged<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    enum Mode { kRectangle = 0, kCircle = 1 };

    /// A veil with nothing drawn, the whole window see-through.
    static engine::Ref<GuilderLayer> create();
    /// A dark veil with `node` pulsing on it; the node's box is the spot.
    static engine::Ref<GuilderLayer> create(engine::Ref<engine::Node> node);
    /// A dark veil with a round (mode 1) or square (mode 0) spot over `area`; another mode draws nothing and leaves
    /// the whole window see-through.
    static engine::Ref<GuilderLayer> create(engine::Rect area, int mode);

    engine::Rect seeThrough() const { return mSeeThrough; }

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    void onEnter() override;

private:
    engine::Rect mSeeThrough;
};

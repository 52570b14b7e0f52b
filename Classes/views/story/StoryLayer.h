// The story dialogue: each tap adds a step, the speakers taking turns left and right, and the steps rise like a chat.
#pragma once

#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/components/Screen.h"

/// Told by a step whose timeline ended, with that step; every step on the stage rises by its height.
inline constexpr char kMoveUpWithNodeHeight[] = "MOVEUPWITHNODEHEIGHT";

class StoryStepNode;

/// What a step that ended carries.
struct StoryStepEnded {
    engine::Weak<StoryStepNode> step;
};

class StoryStepNode : public Screen<engine::Node> {
public:
    static constexpr float kSeconds = 0.3f;
    static constexpr float kShrunk = 0.8f;
    /// A right-speaker step shifts this share of its width.
    static constexpr float kShift = 0.2f;

    static engine::Ref<StoryStepNode> createSelf(engine::Node* parent, bool add);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onTimelineFinished(const std::string& name) override;

private:
    void moveUp(const StoryStepEnded& ended);

    engine::Ref<engine::Label> mLeftNameLabelTTF;
    engine::Ref<engine::Label> mLeftWordLabelTTF;
    engine::Ref<engine::Label> mRightNameLabelTTF;
    engine::Ref<engine::Label> mRightWordLabelTTF;
    engine::Ref<engine::Node> mLeftNode;
    engine::Ref<engine::Node> mRightNode;
    engine::Ref<engine::Scale9Sprite> mTalkBgScaleSprite;
    engine::Ref<engine::Sprite> mLeftSprite;
    engine::Ref<engine::Sprite> mRightSprite;
};

class StoryLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -128;

    /// The index of the next step, counted across every story layer of the run.
    static inline int testIndex = 0;

    static engine::Ref<StoryLayer> createSelf(engine::Node* parent, bool add);

    /// Adds the next step; the touch goes on to what lies below.
    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Node> mStartNode;
};

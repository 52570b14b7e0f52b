// One digit of a slot-machine counter, and a card that flips from its back to its front.
#pragma once

#include <string_view>

#include "engine/actions/Action.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

/// Spins through full turns of 0 to 9 behind a window of one digit and settles on a digit. Digits come from the
/// sheet "number.plist", loaded when the node is made.
class ScrollNumberNode : public engine::Node {
public:
    static constexpr float kCellWidth = 100;
    static constexpr float kCellHeight = 50;
    static constexpr int kClipTag = 1;
    static constexpr int kColumnTag = 1;

    ScrollNumberNode();
    static engine::Ref<ScrollNumberNode> create() { return engine::make<ScrollNumberNode>(); }

    /// Passes `turns` full turns, slowing down, and stops on `digit` after `seconds`. It starts from the digit it shows
    /// now, also when an earlier spin is under way.
    void scrollToValue(int digit, int turns, float seconds);
    /// Spins for ever.
    void scrollForever();
    /// A leap-frog step for two columns, each one turn tall.
    void refreshPosition(engine::Node& first, engine::Node& second);
    void moveBack(engine::Node*) {}

    engine::Rect getShowRect() const { return mShowRect; }
    void setShowRect(engine::Rect rect) { mShowRect = rect; }
    engine::Node* column() const { return mColumn; }
    int targetDigit() const { return mTarget; }
    float speed() const { return mSpeed; }

protected:
    void onExit() override;

private:
    engine::Ref<engine::Node> mColumn;
    engine::Rect mShowRect;
    float mSpeed = 0;
    int mTarget = 0;
    int mTurns = 0;
};

/// Turns its back edge-on in the first half of the time, then its front from edge-on to the viewer.
class TurnCardSprite : public engine::Sprite {
public:
    static constexpr int kFrontTag = 1;
    static constexpr int kBackTag = 2;

    TurnCardSprite(std::string_view front, std::string_view back, float seconds);
    static engine::Ref<TurnCardSprite> create(std::string_view front, std::string_view back, float seconds) {
        return engine::make<TurnCardSprite>(front, back, seconds);
    }

    void openCard();
    engine::Sprite* front() const { return mFront; }
    engine::Sprite* back() const { return mBack; }

private:
    engine::Ref<engine::Sprite> mFront;
    engine::Ref<engine::Sprite> mBack;
    engine::Ref<engine::Action> mOpen;
    engine::Ref<engine::Action> mClose;
};

#pragma once

#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

/// Keeps the scene stack and moves time on. The stack changes at once, the running scene only at the next frame.
class Director {
public:
    /// The design size: the world that scenes are laid out in.
    Size winSize() const { return mWinSize; }
    void setWinSize(Size size) { mWinSize = size; }

    /// Pixels of a picture to one unit of the design world: pictures made for a larger screen show at the design size.
    float contentScaleFactor() const { return mContentScaleFactor; }
    void setContentScaleFactor(float factor) { mContentScaleFactor = factor > 0 ? factor : 1; }

    /// The length of a frame that the frame loop aims for, in seconds.
    float frameInterval() const { return mFrameInterval; }
    void setFrameInterval(float seconds) { mFrameInterval = seconds; }

    /// Null until the first frame after a scene was given.
    Scene* runningScene() const { return mRunning; }
    /// From the bottom up.
    const std::vector<Ref<Scene>>& sceneStack() const { return mStack; }

    /// The covered scene exits and pauses; it enters again when it is uncovered.
    void pushScene(Ref<Scene> scene);
    /// Replaces the top of the stack, or starts an empty one.
    void replaceScene(Ref<Scene> scene);
    /// Popping the last scene ends the game.
    void popScene();
    /// Pops until `depth` scenes are left.
    void popToDepth(size_t depth);

    /// One frame, without drawing: tasks from other threads, timers and actions, the change of scene, then the
    /// destruction of what was removed. While paused, time stands still.
    void step(float seconds);
    void draw(Renderer& renderer);

    bool isPaused() const { return mPaused; }
    void pause() { mPaused = true; }
    void resume() { mPaused = false; }

    /// Asks the frame loop to stop after this frame.
    void end() { mEnded = true; }
    bool hasEnded() const { return mEnded; }

    static void keepUntilFrameEnds(Ref<Object> object);

    void shutDown();

private:
    void dropTop();
    void showTopScene();
    void endFrame();

    Size mWinSize{320, 480};
    float mFrameInterval = 0.05f;
    float mContentScaleFactor = 1;
    std::vector<Ref<Scene>> mStack;
    Ref<Scene> mRunning;
    std::vector<Ref<Scene>> mDropped;
    std::vector<Ref<Object>> mRemoved;
    bool mPaused = false;
    bool mEnded = false;
};

Director& director();

inline Size winSize() {
    return director().winSize();
}

}  // namespace engine

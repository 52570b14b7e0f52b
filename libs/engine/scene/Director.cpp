/*
 * Turns scene changes into work done at one point of the frame. Pushing, popping and replacing
 * touch only the stack and the list of dropped scenes; each step then runs tasks and timers,
 * brings the running scene in line with the top of the stack, and releases what was removed.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "engine/scene/Timers.h"

namespace engine {

Director& director() {
    return shared<Director>();
}

Scene::Scene() {
    setContentSize(winSize());
    setAnchor({0.5, 0.5});
    setIgnoresAnchor(true);
}

void Director::pushScene(Ref<Scene> scene) {
    if (scene) mStack.push_back(std::move(scene));
}

void Director::replaceScene(Ref<Scene> scene) {
    if (!scene) return;
    if (!mStack.empty()) dropTop();
    pushScene(std::move(scene));
}

void Director::popScene() {
    if (!mStack.empty()) dropTop();
}

void Director::popToDepth(size_t depth) {
    while (mStack.size() > depth) dropTop();
}

void Director::dropTop() {
    mDropped.push_back(std::move(mStack.back()));
    mStack.pop_back();
}

void Director::step(float seconds) {
    runMainThreadTasks();
    if (!mPaused) Timers::advanceAll(seconds);
    showTopScene();
    endFrame();
}

void Director::showTopScene() {
    const Ref<Scene> next = mStack.empty() ? nullptr : mStack.back();
    // Taken out first, so scenes dropped by the callbacks below wait for the next call.
    const auto dropped = std::exchange(mDropped, {});
    if (next != mRunning) {
        if (mRunning) mRunning->exit();
        keepUntilFrameEnds(std::exchange(mRunning, next));
        if (!next) end();
    }
    for (const auto& scene : dropped) {
        // A scene replaced by itself is both dropped and on the stack, so it must not be cleaned
        // up.
        if (std::find(mStack.begin(), mStack.end(), scene) == mStack.end() && scene != next) scene->cleanup();
        keepUntilFrameEnds(scene);
    }
    if (next) {
        // Both calls do nothing once the scene has finished entering, so they can run every frame.
        next->enter();
        next->finishEntering();
    }
}

void Director::endFrame() {
    // One at a time, since a destructor may remove more.
    while (!mRemoved.empty()) {
        const Ref<Object> last = std::move(mRemoved.back());
        mRemoved.pop_back();
    }
}

void Director::draw(Renderer& renderer) {
    if (mRunning) mRunning->visit(renderer, {});
}

void Director::keepUntilFrameEnds(Ref<Object> object) {
    director().mRemoved.push_back(std::move(object));
}

void Director::shutDown() {
    // Exit or clean-up code may push scenes again, hence the loop.
    while (mRunning || !mStack.empty() || !mDropped.empty()) {
        popToDepth(0);
        showTopScene();
    }
    endFrame();
}

}  // namespace engine

#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

/// A node that shows one picture out of a sheet at a time: a sprite. Frames are passed as plain objects, so that
/// actions and timelines need not know what a picture is; each frame is held by a counted handle, and an animation that
/// is running keeps its frames after their sheet was unloaded.
class FrameShowing {
public:
    virtual Ref<Object> shownFrame() const = 0;
    virtual void showFrame(Object* frame) = 0;

protected:
    ~FrameShowing() = default;
};

/// The frames of a frame animation and their pace. One animation can be played by many at once.
struct Animation : Object {
    std::vector<Ref<Object>> frames;
    float secondsPerFrame = 0.05f;
    int loops = 1;
    /// Whether the sprite shows again, at the end, what it showed at the start.
    bool restoresFrame = false;

    float duration() const { return secondsPerFrame * frames.size() * loops; }
};

/// How a frame is found by the name it has in its sheet: the frame cache installs it.
void setFrameFinder(std::function<Ref<Object>(std::string_view name)> finder);
/// The frame of that name, or null with a complaint.
Ref<Object> findFrame(std::string_view name);

/// A node that shows a share of itself, from 0 to 100: a bar or radial progress node.
class ProgressShowing {
public:
    virtual float percentage() const = 0;
    virtual void setPercentage(float percentage) = 0;

protected:
    ~ProgressShowing() = default;
};

}  // namespace engine

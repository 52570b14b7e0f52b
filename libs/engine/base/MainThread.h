#pragma once

#include <functional>

namespace engine {

/// Runs `task` on the main thread at the start of the next frame. Callable from any thread; tasks keep their order.
void runOnMainThread(std::function<void()> task);

/// Runs the tasks that are waiting. The director calls it once a frame.
void runMainThreadTasks();

/// Marks work in progress on another thread for as long as it lives, so that a stepped clock can wait for the result
/// instead of racing ahead. Hand the result to the main thread before letting go.
class BackgroundWork {
public:
    BackgroundWork();
    BackgroundWork(const BackgroundWork&) : BackgroundWork() {}
    BackgroundWork& operator=(const BackgroundWork&) = default;
    ~BackgroundWork();

    static bool any();
};

}  // namespace engine

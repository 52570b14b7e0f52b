/*
 * Queues tasks from any thread under a lock and runs them in batches, and counts background work
 * in progress.
 */
#include "engine/base/MainThread.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/base/Shared.h"

namespace engine {
namespace {

struct Tasks {
    std::mutex lock;
    std::vector<std::function<void()>> waiting;
};

std::atomic<int> gBackgroundWork = 0;

}  // namespace

void runOnMainThread(std::function<void()> task) {
    auto& tasks = shared<Tasks>();
    std::lock_guard hold(tasks.lock);
    tasks.waiting.push_back(std::move(task));
}

void runMainThreadTasks() {
    auto& tasks = shared<Tasks>();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard hold(tasks.lock);
        // Taking the whole batch frees the lock before any task runs, so a task can queue another;
        // that one waits for the next call.
        due.swap(tasks.waiting);
    }
    for (const auto& task : due) task();
}

BackgroundWork::BackgroundWork() {
    ++gBackgroundWork;
}

BackgroundWork::~BackgroundWork() {
    --gBackgroundWork;
}

bool BackgroundWork::any() {
    return gBackgroundWork > 0;
}

}  // namespace engine

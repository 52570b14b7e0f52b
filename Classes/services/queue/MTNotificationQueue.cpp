/*
 * Turns each posted notification into a main-thread task, which reaches the observers when the
 * task list is run.
 */
#include "services/queue/MTNotificationQueue.h"

#include "engine/base/MainThread.h"
#include "engine/base/Notifications.h"
#include "engine/base/Shared.h"

MTNotificationQueue& MTNotificationQueue::sharedNotificationQueue() {
    return engine::shared<MTNotificationQueue>();
}

void MTNotificationQueue::postNotification(std::string_view name, engine::Payload payload) {
    // The caller's text may be gone before the task runs, so the task owns a copy.
    engine::runOnMainThread([name = std::string(name), payload = std::move(payload)] { engine::post(name, payload); });
}

void MTNotificationQueue::postNotifications(float /*elapsed*/) {
    engine::runMainThreadTasks();
}

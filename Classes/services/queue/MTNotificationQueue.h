#pragma once

#include <string>
#include <string_view>

#include "engine/base/Payload.h"

/// Hands notifications from any thread to the main thread, where observers run.
///
/// Entries ride on the engine's main-thread task list, so they keep one order with every other hand-over to the main
/// thread: a drain takes what is waiting under the list's lock and posts it, in arrival order, after letting the lock
/// go. An observer that queues a new entry during a drain sees it delivered at the next drain. The director drains at
/// the start of every frame; the game manager may drain more often.
class MTNotificationQueue {
public:
    static MTNotificationQueue& sharedNotificationQueue();

    /// Any thread. The name is copied; the payload is shared, so the poster need not keep it alive.
    void postNotification(std::string_view name, engine::Payload payload = {});

    /// Main thread only: posts everything queued so far. The game manager's timer calls it with the time since its
    /// last call, which it ignores.
    void postNotifications(float elapsed = 0);
};

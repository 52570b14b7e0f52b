// Records what reaches the main thread through the cross-thread queue.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Notifications.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/System.h"
#include "services/queue/MTNotificationQueue.h"
#include "tests/support/Support.h"

namespace test {

class Heard {
public:
    /// Each entry reads "name", or "name:text" when the payload is a text or message 20.
    explicit Heard(std::initializer_list<std::string_view> names) {
        for (const auto name : names) {
            mObservers.add(name, [this, name = std::string(name)](const engine::Payload& payload) {
                if (const auto* text = payload.get<std::string>()) return mLines.push_back(name + ":" + *text);
                if (const auto* json = payload.get<SCmd20>()) return mLines.push_back(name + ":" + json->jsonRow);
                mLines.push_back(name);
            });
        }
    }

    /// Delivers what is queued until `line` has been heard.
    [[nodiscard]] bool until(const std::string& line) {
        return eventually([&] {
            MTNotificationQueue::sharedNotificationQueue().postNotifications();
            return count(line) > 0;
        });
    }

    size_t count(const std::string& line) const { return std::ranges::count(mLines, line); }
    const std::vector<std::string>& lines() const { return mLines; }
    void clear() { mLines.clear(); }

private:
    engine::Observers mObservers;
    std::vector<std::string> mLines;
};

}  // namespace test

// What the platform layer's tests share: a writable folder of their own and a record of what was posted.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/MainThread.h"
#include "engine/base/Notifications.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Value.h"
#include "tests/support/Support.h"

namespace test {

/// One notification as it was heard: its name and, when the payload was a text, number or dictionary, that value.
struct Posted {
    std::string name;
    engine::Value value;
    bool operator==(const Posted&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Posted& posted) {
    return out << posted.name << "(" << posted.value.asString() << ")";
}

class Heard {
public:
    explicit Heard(std::initializer_list<std::string_view> names) {
        for (const auto name : names) {
            mObservers.add(name, [this, name = std::string(name)](const engine::Payload& payload) {
                engine::Value value;
                if (const auto* text = payload.get<std::string>()) value = *text;
                if (const auto* number = payload.get<int>()) value = *number;
                if (const auto* dictionary = payload.get<engine::Value::Dictionary>()) value = *dictionary;
                if (const auto* entry = payload.get<engine::Value>()) value = *entry;
                posted.push_back({name, value});
            });
        }
    }

    /// Runs the main thread's tasks until something was heard.
    [[nodiscard]] bool untilAny() {
        return eventually([&] {
            engine::runMainThreadTasks();
            return !posted.empty();
        });
    }

    std::vector<Posted> posted;

private:
    engine::Observers mObservers;
};

class PlatformTest : public testing::Test {
protected:
    void SetUp() override { engine::fileUtils().setWritablePath(scratchDir().string()); }
};

}  // namespace test

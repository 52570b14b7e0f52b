/*
 * Checks that alerts are noted at once on whichever thread asks, but reach the presenter later,
 * when the main thread runs its tasks.
 */
#include <gtest/gtest.h>

#include "engine/alert/Alert.h"
#include "engine/base/MainThread.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

TEST(Alert, IsAskedForFromAnyThreadAndShownOnTheMainThreadInOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<AlertRequest> shown;
    setAlertPresenter([&](const AlertRequest& request) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        shown.push_back(request);
    });

    alert("unknow cmdId: 77", "提示");
    // Joined before going on, so the order of the two alerts is certain.
    std::thread([] { alert("网络连接失败"); }).join();
    const std::vector<AlertRequest> expected{{"unknow cmdId: 77", "提示"}, {"网络连接失败", ""}};
    EXPECT_EQ(askedAlerts(), expected);  // asked for at once
    EXPECT_TRUE(shown.empty());          // shown in the next frame
    runMainThreadTasks();
    EXPECT_EQ(shown, expected);
}

// 64 are kept and the oldest go first: of 0 to 99, 100 - 64 = 36 are dropped, leaving 36 to 99.
TEST(Alert, KeepsTheLatestWithoutAPresenter) {
    for (int n = 0; n < 100; ++n) alert(std::to_string(n));
    runMainThreadTasks();
    const auto asked = askedAlerts();
    ASSERT_EQ(asked.size(), 64u);
    EXPECT_EQ(asked.front().text, "36");
    EXPECT_EQ(asked.back().text, "99");
}

}  // namespace
}  // namespace engine

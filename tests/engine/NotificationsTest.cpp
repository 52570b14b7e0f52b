/*
 * Checks which observers hear a post, in what order, and what happens when the payload does not
 * fit.
 */
#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

TEST(Notifications, ComeInOrderOfRegistrationAndOncePerObserver) {
    std::string heard;
    Observers first, second;
    second.add("ping", [&] { heard += "2"; });
    first.add("ping", [&] { heard += "1"; });
    // This observer already listens to "ping", so the second registration is ignored and the first
    // stays.
    second.add("ping", [&] { heard += "again"; });
    post("ping");
    EXPECT_EQ(heard, "21");
}

TEST(Notifications, APostSkipsObserversAddedOrRemovedDuringIt) {
    std::string heard;
    Observers first, removed, added;
    first.add("ping", [&] {
        // The callback removes itself while it runs and still uses its captures afterwards, so the
        // post must keep it alive.
        first.clear();
        removed.clear();
        added.add("ping", [&] { heard += "added "; });
        post("ping");
        heard += "first ";
    });
    removed.add("ping", [&] { heard += "removed "; });
    post("ping");
    EXPECT_EQ(heard, "added first ");  // only the inner post reached the new observer
    EXPECT_EQ(Observers::total(), 1u);
}

TEST(Notifications, APayloadOfTheWrongTypeIsSkippedWithAComplaint) {
    std::vector<int> heard;
    Observers required, optional;
    required.add("level", [&](int level) { heard.push_back(level); });
    // The pointer form also accepts a post without a payload, as null: 7 gives 7 and -7, "seven"
    // gives nothing, and the bare post gives 0.
    optional.add("level", [&](const int* level) { heard.push_back(level ? -*level : 0); });

    post("level", 7);
    post("level", "seven");
    post("level");
    EXPECT_EQ(heard, (std::vector{7, -7, 0}));
    EXPECT_TRUE(test::complained("level"));
}

}  // namespace
}  // namespace engine

// Every screen of the entry, the home screen and messaging, opened and closed many times with its sample data, gives
// back every node, observer, timer and touch handler it took.
#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/input/Touch.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Timers.h"
#include "tests/driver/Driver.h"
#include "tests/support/FirstFeatures.h"
#include "views/alliance/Alliance.h"
#include "views/components/BaseScene.h"

namespace {

struct Held {
    size_t nodes, observers, timers, touches;
    bool operator==(const Held&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Held& held) {
    return out << held.nodes << " nodes, " << held.observers << " observers, " << held.timers << " timers, "
               << held.touches << " touch handlers";
}

Held held() {
    return {engine::Node::total(), engine::Observers::total(), engine::Timers::total(),
            engine::touchDispatcher().handlerCount()};
}

/// Opens the class's layout on the scene as a player meets it, lets it run a few frames, and closes it.
void openAndClose(test::Driver& driver, engine::Node& scene, const LayoutClass& entry) {
    engine::Ref<engine::Node> root = engine::layouts().build(entry.file);
    ASSERT_NE(root, nullptr);
    if (!dynamic_cast<engine::Layer*>(root.get())) {
        const engine::Size window = engine::winSize();
        root->setPosition(window.width * 0.5, window.height * 0.5);
    }
    scene.addChild(root);
    driver.step();
    if (entry.sample) entry.sample(*root);
    driver.step(3);
    root->removeFromParent();
    root = nullptr;
    driver.step();
}

/// The first openings load what later ones share and fill what is bounded (the chat buffer keeps its last fifty
/// lines); from then on every round must give back all it took.
constexpr int kWarmUp = 20;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kRounds = 40;  // the sanitizers' frames are slow; a leak of each round still shows
#else
constexpr int kRounds = 200;
#endif

TEST(FirstScreensRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    const ScreenRegistry features = test::firstFeatures();
    ASSERT_FALSE(features.layoutClasses().empty());
    for (const auto& entry : features.layoutClasses()) {
        SCOPED_TRACE(entry.name);
        BaseScene& scene = driver.newScene();
        for (int round = 0; round < kWarmUp && !testing::Test::HasFatalFailure(); ++round) {
            openAndClose(driver, scene, entry);
        }
        driver.step(2);
        const Held before = held();
        for (int round = kWarmUp; round < kRounds && !testing::Test::HasFatalFailure(); ++round) {
            openAndClose(driver, scene, entry);
        }
        driver.step(2);
        EXPECT_EQ(held(), before);
    }
}

}  // namespace

namespace {

// ---- alliance ----
TEST(AllianceScreensRounds, EachScreenGivesBackAllItTookAfter200Rounds) {
    test::Driver driver;
    ScreenRegistry features;
    registerAlliance(features);
    for (const auto& entry : features.layoutClasses()) {
        SCOPED_TRACE(entry.name);
        BaseScene& scene = driver.newScene();
        for (int round = 0; round < kWarmUp && !testing::Test::HasFatalFailure(); ++round)
            openAndClose(driver, scene, entry);
        driver.step(2);
        const Held before = held();
        for (int round = kWarmUp; round < kRounds && !testing::Test::HasFatalFailure(); ++round)
            openAndClose(driver, scene, entry);
        driver.step(2);
        EXPECT_EQ(held(), before);
    }
}
// ---- end alliance ----

}  // namespace

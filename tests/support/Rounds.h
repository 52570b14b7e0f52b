// Screens opened and closed many times: what the stage holds between rounds, which every round must give back.
#pragma once

#include <ostream>
#include <utility>

#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/input/Touch.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Timers.h"
#include "tests/driver/Driver.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"

namespace test {

struct Held {
    size_t nodes, observers, timers, touches;
    bool operator==(const Held&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Held& held) {
    return out << held.nodes << " nodes, " << held.observers << " observers, " << held.timers << " timers, "
               << held.touches << " touch handlers";
}

inline Held held() {
    return {engine::Node::total(), engine::Observers::total(), engine::Timers::total(),
            engine::touchDispatcher().handlerCount()};
}

/// Opens the class's layout on the scene as a player meets it, lets it run `frames` frames, and closes it.
inline void openAndClose(Driver& driver, engine::Node& scene, const LayoutClass& entry, int frames = 3) {
    engine::Ref<engine::Node> root = engine::layouts().build(entry.file);
    ASSERT_NE(root, nullptr) << entry.file;
    if (!dynamic_cast<engine::Layer*>(root.get())) {
        const engine::Size window = engine::winSize();
        root->setPosition(window.width * 0.5, window.height * 0.5);
    }
    scene.addChild(root);
    driver.step();
    if (entry.sample) entry.sample(*root);
    driver.step(frames);
    root->removeFromParent();
    root = nullptr;
    driver.step();
}

/// Opens a screen with `open`, lets it run two frames, and takes it off the stage.
template <class Open>
void openAndClose(Driver& driver, Open&& open) {
    engine::Ref<engine::Node> screen = open();
    ASSERT_NE(screen, nullptr);
    driver.step(2);
    screen->removeFromParent();
    screen = nullptr;
    driver.step();
}

/// The first openings load what later ones share and fill what is bounded (the chat buffer keeps its last fifty
/// lines); from then on every round must give back all it took.
inline constexpr int kWarmUp = 20;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr int kRounds = 40;  // the sanitizers' frames are slow; a leak of each round still shows
#else
inline constexpr int kRounds = 200;
#endif

/// How many rounds to play in all, and how many of the first go uncounted. A screen that must give back all it took
/// from its very first opening on counts from the start.
struct RoundCounts {
    int warmUp = kWarmUp;
    int total = kRounds;
};

/// Plays `round` counts.total times, the first counts.warmUp uncounted: what the stage held before the counted rounds
/// and what it holds after them, which must be the same.
template <class Round>
std::pair<Held, Held> heldAround(Driver& driver, Round&& round, RoundCounts counts = {}) {
    for (int n = 0; n < counts.warmUp && !testing::Test::HasFatalFailure(); ++n) round();
    driver.step(2);
    const Held before = held();
    for (int n = counts.warmUp; n < counts.total && !testing::Test::HasFatalFailure(); ++n) round();
    driver.step(2);
    return {before, held()};
}

/// The class's layout, opened on a scene of its own and closed many times with its sample, gives back all it took.
inline void expectGivesBackAllItTook(Driver& driver, const LayoutClass& entry) {
    SCOPED_TRACE(entry.name);
    engine::Node& scene = driver.newScene();
    const auto [before, after] = heldAround(driver, [&] { openAndClose(driver, scene, entry); });
    EXPECT_EQ(after, before);
}

/// Each of the named screens, opened by its function and closed `counts` times, gives back all it took.
template <class Screens>
void expectEachGivesBackAllItTook(Driver& driver, const Screens& screens, RoundCounts counts) {
    for (const auto& [name, open] : screens) {
        SCOPED_TRACE(name);
        const auto [before, after] = heldAround(
            driver, [&] { openAndClose(driver, open); }, counts);
        EXPECT_EQ(after, before);
    }
}

}  // namespace test

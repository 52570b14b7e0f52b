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

/// The first openings load what later ones share and fill what is bounded (the chat buffer keeps its last fifty
/// lines); from then on every round must give back all it took.
inline constexpr int kWarmUp = 20;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr int kRounds = 40;  // the sanitizers' frames are slow; a leak of each round still shows
#else
inline constexpr int kRounds = 200;
#endif

/// Plays `round` kRounds times, the first kWarmUp uncounted: what the stage held before the counted rounds and what
/// it holds after them, which must be the same.
template <class Round>
std::pair<Held, Held> heldAround(Driver& driver, Round&& round) {
    for (int n = 0; n < kWarmUp && !testing::Test::HasFatalFailure(); ++n) round();
    driver.step(2);
    const Held before = held();
    for (int n = kWarmUp; n < kRounds && !testing::Test::HasFatalFailure(); ++n) round();
    driver.step(2);
    return {before, held()};
}

}  // namespace test

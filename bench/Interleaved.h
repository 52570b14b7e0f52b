// Sides of a ratio measured so that the ratio holds still on a busy machine: the sides take turns, a short batch of
// the same work each, so that a change of load falls on all of them alike; each batch is timed by the processor time
// that the program used, frames drawn on its own thread included and each finished within its own unit (the stage's
// `finishEachFrame`), which the time other programs hold the processor does not swell; and each side's figure is a
// low quantile of its batches, which leaves out the batches that a burst of load or a cache flushed by a neighbour
// slowed.
//
// A benchmark that compares sides runs them through `interleave` and names each side's counter in its ratio line:
//     // ratio: a list of 1000 rows against one of 10 = Ranking:rows1000 / Ranking:rows10 <= 1.2
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

/// For its lifetime, the frames of a window made after it are drawn on the thread that asks for them, where the
/// software renderer that stands in for a graphics card would spread them over threads of its own whose waits and
/// wakeups on a busy machine swing the processor time. The renderer starts once in a program, with its first window,
/// so a program whose benchmarks compare sides makes one of these before anything else; a value set outside stands.
class DrawingOnOneThread {
public:
    DrawingOnOneThread() : mOutside(std::getenv(kThreads) != nullptr) {
        if (!mOutside) setenv(kThreads, "0", 1);
    }
    ~DrawingOnOneThread() {
        if (!mOutside) unsetenv(kThreads);
    }
    DrawingOnOneThread(const DrawingOnOneThread&) = delete;
    DrawingOnOneThread& operator=(const DrawingOnOneThread&) = delete;

private:
    static constexpr const char* kThreads = "LP_NUM_THREADS";
    bool mOutside;
};

/// Seconds of processor time that the program has used, on all its threads.
inline double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// One side of a comparison. `enter` puts its data in place and opens what it measures, `act` is one unit of the work
/// compared (the same player actions on every side), `leave` closes what `enter` opened; only `act` is timed.
struct Side {
    std::string name;
    std::function<void()> enter;
    std::function<void()> act;
    std::function<void()> leave;
};

struct Turns {
    /// Turns of every side; a first turn more warms each up and is not counted.
    int rounds = 30;
    /// Units of work in one timed batch.
    int batch = 10;
    /// Which of a side's batches, slowest last, gives its figure.
    double quantile = 0.2;
};

/// The per-unit seconds at `quantile` of `batches`.
inline double quantileOf(std::vector<double> batches, double quantile) {
    if (batches.empty()) return 0;
    std::sort(batches.begin(), batches.end());
    const auto at = static_cast<size_t>(std::lround(quantile * static_cast<double>(batches.size() - 1)));
    return batches[std::min(at, batches.size() - 1)];
}

/// Runs the sides in turns, in the opposite order every other round so that neither always follows the other, and
/// puts each side's seconds per unit of work in the counter of its name; the state's iteration is the whole of it.
inline void interleave(benchmark::State& state, const std::vector<Side>& sides, Turns turns = {}) {
    std::vector<std::vector<double>> batches(sides.size());
    for (auto _ : state) {
        for (int round = -1; round < turns.rounds; ++round) {
            for (size_t turn = 0; turn < sides.size(); ++turn) {
                const size_t index = round % 2 == 0 ? turn : sides.size() - 1 - turn;
                const Side& side = sides[index];
                if (side.enter) side.enter();
                const double start = cpuSeconds();
                for (int unit = 0; unit < turns.batch; ++unit) side.act();
                const double took = cpuSeconds() - start;
                if (side.leave) side.leave();
                if (round >= 0) batches[index].push_back(took / turns.batch);
            }
        }
    }
    for (size_t index = 0; index < sides.size(); ++index) {
        const double figure = quantileOf(batches[index], turns.quantile);
        state.counters[sides[index].name] = figure;
        std::fprintf(stderr, "%s: %.1f us a unit (of %zu batches, fastest %.1f, median %.1f)\n",
                     sides[index].name.c_str(), figure * 1e6, batches[index].size(),
                     quantileOf(batches[index], 0) * 1e6, quantileOf(batches[index], 0.5) * 1e6);
    }
}

}  // namespace bench

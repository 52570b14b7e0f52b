// Counts every C++ allocation of the benchmark program whose one file includes this (SDL and the driver allocate
// with malloc, which is not counted). Include it in a single file of each program: it replaces the global operators.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

namespace bench {
inline std::atomic<size_t> gAllocations = 0;
}  // namespace bench

void* operator new(size_t size) {
    ++bench::gAllocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace bench {

/// Plays `frame` (called with 0, 1, 2 ...) 40 times to grow what it uses, then once per iteration, and reports the
/// allocations and frames of the measured part as the counters "allocations" and "frames".
template <class Frame>
void countFrameAllocations(benchmark::State& state, Frame frame) {
    for (int warm = 0; warm < 40; ++warm) frame(warm);
    const size_t allocations = gAllocations;
    size_t frames = 0;
    for (auto _ : state) frame(static_cast<int>(frames++));
    state.counters["allocations"] = static_cast<double>(gAllocations - allocations);
    state.counters["frames"] = static_cast<double>(frames);
}

}  // namespace bench

// Counts every C++ allocation of the benchmark program whose one file includes this (SDL and the driver allocate
// with malloc, which is not counted). Include it in a single file of each program: it replaces the global operators.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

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

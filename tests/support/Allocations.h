// Counts the C++ allocations of the calling thread, so that a test can show that a path allocates nothing.
#pragma once

namespace test {

/// Counts every plain and nothrow `new` of the calling thread while it lives. A program that uses it has these forms
/// replaced by ones that take from malloc; SDL, the graphics driver and SQLite allocate with malloc themselves and are
/// not counted.
class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    long count() const;
};

}  // namespace test

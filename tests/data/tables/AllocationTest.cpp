// Counts the allocations of the calling thread while a `CountAllocations` lives, so that a test can show that a path
// allocates nothing. Every plain and nothrow form is replaced, so that each block is freed the way it was taken; the
// aligned forms stay the library's own, whole.
#include <cstdlib>
#include <new>
#include <thread>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "data/tables/Tables.h"
#include "services/core/BuildSettings.h"
#include "tests/support/Support.h"

// Declared by hand because the test keys the raw handle itself; the SQLite library that is linked
// has to supply the function.
extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace {

// Both variables belong to the thread, so what other threads allocate meanwhile does not disturb a
// count, and nothing is counted until a CountAllocations switches it on.
thread_local bool tCounting = false;
thread_local long tAllocations = 0;

// A size of 0 is raised to 1 because malloc(0) may return null, which would be taken here for a
// lack of memory, whereas operator new has to give a real pointer.
void* allocate(std::size_t size) {
    if (tCounting) ++tAllocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

// Use one at a time in a thread: a nested one would reset the shared counter, and its end would
// stop the count of the outer one.
struct CountAllocations {
    CountAllocations() {
        tAllocations = 0;
        tCounting = true;
    }
    ~CountAllocations() { tCounting = false; }
    long count() const { return tAllocations; }
};

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Turns the exception of the shared path into the null that callers of this form test for.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

// Writes a keyed database with the given number of fames. The key is set before the first
// statement, since the pages are written with it, and the inner block closes this connection
// before the tables are pointed at the file.
void useFames(int count) {
    const std::string key = buildSettings().databaseKey;
    const auto path = test::scratchDir() / "fames.data";
    {
        SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        sqlite3_key(db.getHandle(), key.data(), int(key.size()));
        db.exec("CREATE TABLE base_fame (fame_id INTEGER, text1 TEXT)");
        for (int id = 1; id <= count; ++id) db.exec(fmt::format("INSERT INTO base_fame VALUES ({}, '声望{}')", id, id));
    }
    tables::SDb::configure(path, key);
}

}  // namespace

TEST(TablesSpeed, ACachedRowCostsNoAllocation) {
    useFames(20);
    tables::BaseFame& fame = tables::BaseFame::sharedBaseFame();
    // Both lookups run once uncounted: the first caches row 3, the second remembers the miss of 99
    // and raises its complaint.
    fame.getBaseFameById(3);
    fame.getBaseFameById(99);
    EXPECT_TRUE(test::complained("fame_id: 99"));
    {
        CountAllocations counted;
        // The text is compared with a literal, which builds no string, so the checks add nothing
        // to the count.
        EXPECT_EQ(fame.getBaseFameById(3).text1, "声望3");
        EXPECT_EQ(fame.getBaseFameById(99).fameId, 0);
        EXPECT_EQ(counted.count(), 0) << "a row and a miss asked for before, with the table in part";
    }
    // Reads the whole table, so row 20, which was not asked for by itself, is cached too.
    fame.getBaseFame();
    {
        CountAllocations counted;
        EXPECT_EQ(tables::BaseFame::sharedBaseFame().getBaseFameById(20).text1, "声望20");
        EXPECT_EQ(fame.getBaseFameById(99).fameId, 0);
        EXPECT_EQ(counted.count(), 0) << "with the table whole";
    }
}

TEST(TablesSpeed, RowsReadOnTheMainThreadWhileTheLoadingThreadReadsTheTableWhole) {
    useFames(300);
    tables::BaseFame& fame = tables::BaseFame::sharedBaseFame();
    fame.getBaseFameById(1);
    std::thread loader([] { tables::BaseFame::sharedBaseFame().getBaseFame(); });
    int rounds = 0;
    // At least 300 rounds ask for every id once. After that the loop goes on until the loader has
    // finished, and the upper bound keeps a load that never ends from hanging the test.
    for (; rounds < 300 || (!fame.loadedWhole() && rounds < 10'000'000); ++rounds) {
        const uint32_t id = uint32_t(rounds % 300 + 1);
        // The id field has 8 bits, so the expected value is cut the same way: 300 becomes 44.
        ASSERT_EQ(fame.getBaseFameById(id).fameId, uint8_t(id));
    }
    loader.join();
    EXPECT_TRUE(fame.loadedWhole());
    // Rows read by both threads are still held once.
    EXPECT_EQ(fame.getBaseFameMap().size(), 300u);
}

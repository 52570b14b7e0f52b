#include "engine/base/Shared.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::vector<detail::SharedEntry> gEntries;

// The lock is not held while an entry's function runs: a thread that is being joined may still need it.
using Step = void (*)();

Step nextStep() {
    std::lock_guard hold(detail::sharedLock());
    for (auto entry = gEntries.rbegin(); entry != gEntries.rend(); ++entry) {
        if (entry->shutDown) return std::exchange(entry->shutDown, nullptr);
    }
    if (gEntries.empty()) return nullptr;
    const Step destroy = gEntries.back().destroy;
    gEntries.pop_back();
    return destroy;
}

}  // namespace

std::recursive_mutex& detail::sharedLock() {
    static std::recursive_mutex lock;
    return lock;
}

void detail::adoptShared(SharedEntry entry) {
    gEntries.push_back(entry);
}

void destroyShared() {
    while (const Step step = nextStep()) step();
}

}  // namespace engine

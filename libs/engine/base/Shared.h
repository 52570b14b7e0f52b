#pragma once

#include <atomic>
#include <mutex>

namespace engine {
namespace detail {

struct SharedEntry {
    void (*shutDown)();
    void (*destroy)();
};

std::recursive_mutex& sharedLock();
void adoptShared(SharedEntry entry);

template <class T>
inline std::atomic<T*> gShared = nullptr;

}  // namespace detail

/// The process-wide `T` if it exists, else null. For destructors, which must not create one.
template <class T>
T* sharedIfCreated() {
    return detail::gShared<T>.load(std::memory_order_acquire);
}

/// The process-wide `T`, created on first use from any thread and owned here until `destroyShared`.
///
/// A `T` may have either of two members. `init()` runs once the object can be reached through `shared<T>()`, for set-up
/// that calls back to it. `shutDown()` runs while every shared object is still alive: it stops threads and drops nodes.
template <class T>
T& shared() {
    if (T* object = sharedIfCreated<T>()) return *object;

    std::unique_lock hold(detail::sharedLock());
    if (T* object = sharedIfCreated<T>()) return *object;
    T* object = new T;
    detail::gShared<T>.store(object, std::memory_order_release);
    detail::adoptShared({[] {
                             if constexpr (requires(T & t) { t.shutDown(); }) {
                                 if (T* current = sharedIfCreated<T>()) current->shutDown();
                             }
                         },
                         [] { delete detail::gShared<T>.exchange(nullptr); }});
    hold.unlock();
    if constexpr (requires(T & t) { t.init(); }) object->init();
    return *object;
}

/// Deletes the process-wide `T`, if there is one: the next `shared<T>()` makes it afresh. What still refers to the old
/// one must not use it again.
template <class T>
void purgeShared() {
    std::lock_guard hold(detail::sharedLock());
    delete detail::gShared<T>.exchange(nullptr);
}

/// Shuts down every shared object, then destroys them all, newest first. The next use of each creates it afresh.
void destroyShared();

}  // namespace engine

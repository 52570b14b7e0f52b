#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

template <class T>
class Ref;
template <class T>
class Weak;

/// Base of everything that is held by a `Ref`. Made with `make<T>()`; belongs to the main thread.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// How many handles hold the object: a cache lets go of what only it holds.
    int referenceCount() const { return mCount; }

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Weak;

    void retain() { ++mCount; }
    void release();
    const std::shared_ptr<Object*>& watchCell();

    int mCount = 1;  // the count that `make` adopts, so that a constructor may hand out `this`
    std::shared_ptr<Object*> mWatchCell;
};

/// A counted handle. It converts to and from a plain pointer, which is how objects are lent.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mObject(object) {
        if (mObject) mObject->retain();
    }
    Ref(const Ref& other) : mObject(other.mObject) {
        if (mObject) mObject->retain();
    }
    Ref(Ref&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (mObject) mObject->release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }

    T* get() const { return static_cast<T*>(mObject); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    template <class U, class... Args>
    friend Ref<U> make(Args&&... args);
    template <class U>
    friend Ref<U> adopt(U* object);

    Object* mObject = nullptr;  // not T*, so that a member Ref<T> needs only a declaration of T
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    Ref<T> handle;
    handle.mObject = new T(std::forward<Args>(args)...);
    return handle;
}

/// Takes over an object that a factory made with `new`: the count it starts with becomes the handle's.
template <class T>
Ref<T> adopt(T* object) {
    Ref<T> handle;
    handle.mObject = object;
    return handle;
}

/// Watches an object without keeping it: null once the object is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) {
        if (object) mCell = static_cast<Object*>(object)->watchCell();
    }
    template <class U>
    requires std::convertible_to<U*, T*> Weak(const Ref<U>& object) : Weak(object.get()) {}

    T* get() const { return mCell ? static_cast<T*>(*mCell) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    std::shared_ptr<Object*> mCell;
};

}  // namespace engine

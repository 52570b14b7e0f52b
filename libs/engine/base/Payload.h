#pragma once

#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

/// What a notification carries: nothing, or one immutable value that knows its type. Cheap to copy, safe across
/// threads.
class Payload {
public:
    Payload() = default;
    Payload(const char* text) : Payload(std::string(text)) {}

    template <class T>
    Payload(T value) : mValue(std::make_shared<const T>(std::move(value))), mType(&typeid(T)) {}

    /// Shares the value instead of copying it.
    template <class T>
    Payload(std::shared_ptr<T> value) : mValue(std::move(value)), mType(&typeid(T)) {}

    /// For a value whose type is known only at run time: `value` points at an object of exactly `type`.
    Payload(std::shared_ptr<const void> value, const std::type_info& type) : mValue(std::move(value)), mType(&type) {}

    bool empty() const { return !mValue; }

    /// Null unless the value is exactly a `T`.
    template <class T>
    const T* get() const {
        return mValue && *mType == typeid(T) ? static_cast<const T*>(mValue.get()) : nullptr;
    }

    /// Like `get`, for a receiver that keeps the value.
    template <class T>
    std::shared_ptr<const T> share() const {
        return get<T>() ? std::static_pointer_cast<const T>(mValue) : nullptr;
    }

private:
    std::shared_ptr<const void> mValue;
    const std::type_info* mType = nullptr;
};

}  // namespace engine

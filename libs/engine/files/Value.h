#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// A value read from a property list: nothing, a bool, an integer, a real, a string, an array or a dictionary.
/// Reading asks for a type and gets that type's empty value when the value holds another, so that a caller need not
/// check every step of a path into a file.
class Value {
public:
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(bool value) : mData(value) {}
    /// Any integer, whatever its width on the platform.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T value) : mData(static_cast<int64_t>(value)) {}
    Value(double value) : mData(value) {}
    Value(const char* value) : mData(std::string(value)) {}
    Value(std::string value) : mData(std::move(value)) {}
    Value(Array value) : mData(std::make_shared<Array>(std::move(value))) {}
    Value(Dictionary value) : mData(std::make_shared<Dictionary>(std::move(value))) {}

    bool isNull() const { return mData.index() == 0; }
    bool isBool() const { return std::holds_alternative<bool>(mData); }
    bool isInt() const { return std::holds_alternative<int64_t>(mData); }
    bool isReal() const { return std::holds_alternative<double>(mData); }
    bool isString() const { return std::holds_alternative<std::string>(mData); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(mData); }
    bool isDictionary() const { return std::holds_alternative<std::shared_ptr<Dictionary>>(mData); }

    /// Numbers convert to one another; a string is read as a number; anything else gives 0 or false.
    bool asBool() const;
    int64_t asInt() const;
    double asReal() const;
    /// Numbers and bools are written out; arrays and dictionaries give "".
    std::string asString() const;
    const Array& asArray() const;
    const Dictionary& asDictionary() const;

    /// The member `key` of a dictionary, or null.
    const Value& operator[](std::string_view key) const;
    /// The element at `index` of an array, or null.
    const Value& operator[](size_t index) const;
    /// Elements of an array, members of a dictionary, else 0.
    size_t size() const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Dictionary>>
        mData;
};

}  // namespace engine

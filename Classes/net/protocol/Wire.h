// The wire codec: MessagePack as first published, written and read through one field list per type.
//
// A type takes part by naming its fields, in wire order:
//
//     struct playerProp {
//         uint64_t playerPropId{};
//         uint32_t propId{};
//         WIRE_FIELDS(playerPropId, propId)
//     };
//
// A field is an integer of any width, a std::string, a record (a type with WIRE_FIELDS), or a std::vector of any of
// these. A record travels as the array of its fields.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace wire {

/// The body is not one whole value: "insufficient bytes" when it ends early (or a count promises more than is left),
/// "parse error" for a type byte this format does not have or nesting beyond `kMaxDepth`.
class UnpackError : public std::runtime_error {
    using runtime_error::runtime_error;
};

/// The body is one whole value, but an element does not fit the field it goes into: the wrong kind, or an integer out
/// of the field's range.
class TypeError : public std::runtime_error {
    using runtime_error::runtime_error;
};

/// The deepest nesting of arrays and maps a body may have. The deepest message nests five.
inline constexpr int kMaxDepth = 32;

/// Appends values in the shortest form the format has for them. Strings go out as raw values.
class Writer {
public:
    explicit Writer(size_t capacity = 8192) { mBytes.reserve(capacity); }

    void unsignedInteger(uint64_t value);
    void signedInteger(int64_t value);
    void raw(std::string_view text);
    void array(size_t count);

    const std::string& bytes() const { return mBytes; }
    std::string take() { return std::move(mBytes); }

private:
    void bigEndian(uint8_t type, uint64_t value, int width);

    std::string mBytes;
};

/// Reads one body. The constructor checks the whole first value, so that conversion never meets the end of the bytes;
/// bytes after that value are ignored.
class Reader {
public:
    /// Throws UnpackError.
    explicit Reader(std::string_view body);

    /// The count of the array here. Throws TypeError when the value here is not an array.
    size_t array();
    /// Throws TypeError when the value here is not a raw string.
    std::string_view raw();
    /// Throws TypeError when the value here is not an integer that fits `T`.
    template <std::integral T>
    T integer();
    /// Passes over the value here, whatever it is.
    void skip();

private:
    struct Integer {
        bool negative;
        uint64_t magnitude;  // the value when not negative
        int64_t value;       // the value when negative
    };
    Integer anyInteger();
    uint64_t bigEndian(int width);

    const uint8_t* mAt;
    const uint8_t* mEnd;
};

[[noreturn]] void throwTypeError(const char* what);

template <std::integral T>
T Reader::integer() {
    static_assert(!std::is_same_v<T, bool>, "the protocol has no boolean fields");
    const Integer number = anyInteger();
    if (!number.negative) {
        if (number.magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) throwTypeError("integer too big");
        return static_cast<T>(number.magnitude);
    }
    if constexpr (std::is_unsigned_v<T>) {
        throwTypeError("negative integer in an unsigned field");
    } else {
        if (number.value < static_cast<int64_t>(std::numeric_limits<T>::min())) throwTypeError("integer too small");
        return static_cast<T>(number.value);
    }
}

/// A request or a message: a type with a number, which goes first in its array.
template <class T>
concept Numbered = requires {
    T::kNumber;
}
&&requires(const T& value) {
    value.commandId;
};

template <class T>
concept Record = requires(T& value) {
    value.wireFields();
};

template <class T>
void write(Writer& out, const T& value);
template <class T>
void read(Reader& in, T& value);

template <class Tuple, size_t... I>
void writeFields(Writer& out, const Tuple& fields, std::index_sequence<I...>) {
    (write(out, std::get<I>(fields)), ...);
}

/// Reads the first `count` fields; those beyond keep what they held.
template <class Tuple, size_t... I>
void readFields(Reader& in, Tuple&& fields, size_t count, std::index_sequence<I...>) {
    ((I < count ? read(in, std::get<I>(fields)) : void()), ...);
}

template <class T>
void write(Writer& out, const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        out.raw(value);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(!std::is_same_v<T, bool>, "the protocol has no boolean fields");
        if constexpr (std::is_signed_v<T>) {
            out.signedInteger(value);
        } else {
            out.unsignedInteger(value);
        }
    } else if constexpr (Record<T>) {
        const auto fields = value.wireFields();
        constexpr size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;
        if constexpr (Numbered<T>) {
            out.array(count + 1);
            write(out, value.commandId);
        } else {
            out.array(count);
        }
        writeFields(out, fields, std::make_index_sequence<count>());
    } else {
        out.array(value.size());
        for (const auto& element : value) write(out, element);
    }
}

/// Reads into what `value` holds: a field that the bytes don't reach keeps its value, in records and in each list
/// position alike.
template <class T>
void read(Reader& in, T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        value = in.raw();
    } else if constexpr (std::is_integral_v<T>) {
        value = in.integer<T>();
    } else if constexpr (Record<T>) {
        size_t count = in.array();
        if constexpr (Numbered<T>) {
            if (count == 0) return;
            read(in, value.commandId);
            --count;
        }
        auto fields = value.wireFields();
        constexpr size_t known = std::tuple_size_v<decltype(fields)>;
        readFields(in, fields, count, std::make_index_sequence<known>());
        for (size_t extra = known; extra < count; ++extra) in.skip();
    } else {
        const size_t count = in.array();
        value.resize(count);
        for (auto& element : value) read(in, element);
    }
}

/// The bytes of one value.
template <class T>
std::string pack(const T& value) {
    Writer out;
    write(out, value);
    return out.take();
}

/// Reads `body` into `value`, keeping what the body doesn't reach. Throws UnpackError before changing anything, or
/// TypeError with the fields before the faulty one already changed.
template <class T>
void unpack(std::string_view body, T& value) {
    Reader in(body);
    read(in, value);
}

template <class T>
T unpack(std::string_view body) {
    T value;
    unpack(body, value);
    return value;
}

}  // namespace wire

/// Names a type's fields in wire order; see the top of this file. The lists are templates, so that a record costs
/// nothing in a source that includes it and neither reads nor writes it.
#define WIRE_FIELDS(...)              \
    template <class = void>           \
    auto wireFields() {               \
        return std::tie(__VA_ARGS__); \
    }                                 \
    template <class = void>           \
    auto wireFields() const {         \
        return std::tie(__VA_ARGS__); \
    }

/// The same for a request, which also writes itself when it is sent.
#define WIRE_REQUEST_FIELDS(...)                         \
    WIRE_FIELDS(__VA_ARGS__)                             \
    void wireWrite(::wire::Writer& out) const override { \
        ::wire::write(out, *this);                       \
    }

/*
 * Writes values in their shortest form and reads them back through a cursor. A Reader first runs
 * `check` over the whole first value; the typed reads after it rely on that and test only the kind
 * of value, not the bytes left. Each read leaves the cursor on what follows, so calls must keep to
 * the order and nesting of the body.
 */
#include "net/protocol/Wire.h"

namespace wire {
namespace {

[[noreturn]] void insufficient() {
    throw UnpackError("insufficient bytes");
}
[[noreturn]] void malformed() {
    throw UnpackError("parse error");
}

uint64_t bigEndianAt(const uint8_t* at, int width) {
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | at[i];
    return value;
}

/// Checks one value from `at` and returns where it ends. A count is held against the bytes left before anything
/// trusts it: every element takes at least one byte.
const uint8_t* check(const uint8_t* at, const uint8_t* end, int depth) {
    // Reached by an empty body, and by an array whose earlier elements used up the bytes its later
    // ones need.
    if (at == end) insufficient();
    const uint8_t type = *at++;
    const auto left = [&] { return static_cast<uint64_t>(end - at); };
    const auto fixed = [&](uint64_t width) {
        if (left() < width) insufficient();
        return at + width;
    };
    const auto length = [&](int width) {
        if (left() < static_cast<uint64_t>(width)) insufficient();
        const uint64_t value = bigEndianAt(at, width);
        at += width;
        return value;
    };
    const auto elements = [&](uint64_t count) {
        // Bounds the recursion: containers at depths 0 to 31 pass, and one nested a level deeper
        // fails even when it is empty.
        if (depth >= kMaxDepth) malformed();
        if (count > left()) insufficient();
        for (uint64_t i = 0; i < count; ++i) at = check(at, end, depth + 1);
        return at;
    };

    // These integers are their own type byte: 0x00 to 0x7f hold 0 to 127, and 0xe0 to 0xff hold
    // -32 to -1.
    if (type <= 0x7f || type >= 0xe0) return at;
    if (type >= 0xa0 && type <= 0xbf) return fixed(type & 0x1f);
    if (type >= 0x90 && type <= 0x9f) return elements(type & 0x0f);
    // A map is keys and values in turn, so 0x82 is followed by four values.
    if (type >= 0x80 && type <= 0x8f) return elements(2 * (type & 0x0f));
    switch (type) {
        case 0xc0:  // nil
        case 0xc2:  // false
        case 0xc3:  // true
            return at;
        case 0xca:
            return fixed(4);
        case 0xcb:
            return fixed(8);
        case 0xcc:
        case 0xd0:
            return fixed(1);
        case 0xcd:
        case 0xd1:
            return fixed(2);
        case 0xce:
        case 0xd2:
            return fixed(4);
        case 0xcf:
        case 0xd3:
            return fixed(8);
        case 0xda:
            // `length` runs first and moves `at` past the length bytes, so `fixed` measures only
            // the text.
            return fixed(length(2));
        case 0xdb:
            return fixed(length(4));
        case 0xdc:
            return elements(length(2));
        case 0xdd:
            return elements(length(4));
        case 0xde:
            return elements(2 * length(2));
        case 0xdf:
            // The count is held in 64 bits, so doubling a 32-bit one can't wrap.
            return elements(2 * length(4));
        default:
            malformed();  // later additions (str8, bin, ext) and the reserved byte
    }
}

}  // namespace

[[noreturn]] void throwTypeError(const char* what) {
    throw TypeError(std::string("type error: ") + what);
}

void Writer::bigEndian(uint8_t type, uint64_t value, int width) {
    mBytes.push_back(static_cast<char>(type));
    // Highest byte first: 300 in two bytes goes out as 0x01 0x2c.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) mBytes.push_back(static_cast<char>(value >> shift));
}

void Writer::unsignedInteger(uint64_t value) {
    if (value <= 0x7f) {
        mBytes.push_back(static_cast<char>(value));
    } else if (value <= 0xff) {
        bigEndian(0xcc, value, 1);
    } else if (value <= 0xffff) {
        bigEndian(0xcd, value, 2);
    } else if (value <= 0xffffffff) {
        bigEndian(0xce, value, 4);
    } else {
        bigEndian(0xcf, value, 8);
    }
}

void Writer::signedInteger(int64_t value) {
    // The sign of the value, not of its type, picks the form: a signed 200 goes out as 0xcc 0xc8,
    // just as an unsigned one does.
    if (value >= 0) return unsignedInteger(static_cast<uint64_t>(value));
    // `bigEndian` keeps the low bytes of the two's complement: -200 becomes 0xd1 0xff 0x38.
    const auto bits = static_cast<uint64_t>(value);
    if (value >= -32) {
        mBytes.push_back(static_cast<char>(value));
    } else if (value >= INT8_MIN) {
        bigEndian(0xd0, bits, 1);
    } else if (value >= INT16_MIN) {
        bigEndian(0xd1, bits, 2);
    } else if (value >= INT32_MIN) {
        bigEndian(0xd2, bits, 4);
    } else {
        bigEndian(0xd3, bits, 8);
    }
}

void Writer::raw(std::string_view text) {
    if (text.size() <= 31) {
        mBytes.push_back(static_cast<char>(0xa0 | text.size()));
    } else if (text.size() <= 0xffff) {
        // Texts of 32 to 255 bytes take the two-byte length too, since `check` rejects the
        // one-byte form.
        bigEndian(0xda, text.size(), 2);
    } else {
        bigEndian(0xdb, text.size(), 4);
    }
    mBytes.append(text);
}

void Writer::array(size_t count) {
    if (count <= 15) {
        mBytes.push_back(static_cast<char>(0x90 | count));
    } else if (count <= 0xffff) {
        bigEndian(0xdc, count, 2);
    } else {
        bigEndian(0xdd, count, 4);
    }
}

// `mEnd` is where the first value ends, not the end of the body. Its initializer uses `mAt`, which
// must therefore stay declared before it.
Reader::Reader(std::string_view body)
    : mAt(reinterpret_cast<const uint8_t*>(body.data())), mEnd(check(mAt, mAt + body.size(), 0)) {}

uint64_t Reader::bigEndian(int width) {
    const uint64_t value = bigEndianAt(mAt, width);
    mAt += width;
    return value;
}

// Consumes the header only; the caller must then read or skip each element.
size_t Reader::array() {
    const uint8_t type = *mAt;
    if (type >= 0x90 && type <= 0x9f) return ++mAt, type & 0x0f;
    if (type == 0xdc) return ++mAt, bigEndian(2);
    if (type == 0xdd) return ++mAt, bigEndian(4);
    throwTypeError("not an array");
}

// The result points into the body and is valid only as long as those bytes are.
std::string_view Reader::raw() {
    const uint8_t type = *mAt;
    size_t length;
    if (type >= 0xa0 && type <= 0xbf) {
        length = type & 0x1f;
        ++mAt;
    } else if (type == 0xda) {
        ++mAt;
        length = bigEndian(2);
    } else if (type == 0xdb) {
        ++mAt;
        length = bigEndian(4);
    } else {
        throwTypeError("not a raw string");
    }
    const std::string_view text(reinterpret_cast<const char*>(mAt), length);
    mAt += length;
    return text;
}

Reader::Integer Reader::anyInteger() {
    const uint8_t type = *mAt;
    if (type <= 0x7f) return ++mAt, Integer{false, type, 0};
    if (type >= 0xe0) return ++mAt, Integer{true, 0, static_cast<int8_t>(type)};
    if (type >= 0xcc && type <= 0xcf) {
        ++mAt;
        // The type byte gives the width: 0xcc is 1 byte, 0xcd 2, 0xce 4 and 0xcf 8.
        return {false, bigEndian(1 << (type - 0xcc)), 0};
    }
    if (type >= 0xd0 && type <= 0xd3) {
        ++mAt;
        const int width = 1 << (type - 0xd0);
        const uint64_t bits = bigEndian(width);
        // Sign-extend from the value's own width.
        const int64_t value = width == 8 ? static_cast<int64_t>(bits)
                                         : static_cast<int64_t>(bits << (64 - 8 * width)) >> (64 - 8 * width);
        // A signed form may carry a value that isn't negative; reporting it as a magnitude lets it
        // go into unsigned fields as well.
        if (value >= 0) return {false, static_cast<uint64_t>(value), 0};
        return {true, 0, value};
    }
    throwTypeError("not an integer");
}

void Reader::skip() {
    // Run again only to find where this value ends. Its bytes passed at construction, and counting
    // depth from 0 here is no stricter than it was then.
    mAt = check(mAt, mEnd, 0);
}

}  // namespace wire

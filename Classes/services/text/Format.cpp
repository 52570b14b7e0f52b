/*
 * Fills printf-style templates and defuses mark-up characters. The main loop copies plain text
 * through and, at a percent sign, has the template parsed into a Spec, which holds flags, width,
 * precision and conversion letter. The next argument is then shown by its own stored type as well
 * as by that letter, and a fresh specification is built for fmt from the Spec, so the template
 * itself never reaches fmt. Arguments are taken strictly in order, and text arguments are views
 * whose characters must live until the call returns.
 */
#include "services/text/Format.h"

#include <cmath>
#include <limits>

#include <fmt/printf.h>

#include "services/utils/TextUtils.h"

namespace {

/// Wider fields than this come only from broken data; they would cost memory and show nothing useful.
constexpr int kMaxWidth = 256;

// A width or precision of -1 means the template gave none, which differs from a written 0: "%.0f"
// asks for no decimals, "%f" for the default number.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

/// Reads the conversion that starts after a '%' at `at`; on success `at` ends after it.
bool readSpec(std::string_view pattern, size_t& at, Spec& spec) {
    // Works on a copy of the position, so a failed parse leaves `at` where it was and the caller
    // can show the percent sign as written.
    size_t i = at;
    while (i < pattern.size() && std::string_view("-+ #0").find(pattern[i]) != std::string_view::npos)
        spec.flags += pattern[i++];
    auto number = [&](int& into) {
        if (i >= pattern.size() || pattern[i] < '0' || pattern[i] > '9') return;
        into = 0;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') {
            // Capping at each digit also keeps the product from overflowing: "9999" goes 9, 99,
            // 256, 256.
            into = std::min(into * 10 + (pattern[i] - '0'), kMaxWidth);
            ++i;
        }
    };
    number(spec.width);
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        // A dot without digits means precision 0, as in printf.
        spec.precision = 0;
        number(spec.precision);
    }
    while (i < pattern.size() && std::string_view("hlLqjzt").find(pattern[i]) != std::string_view::npos) ++i;
    // Length modifiers before this point are skipped, not stored, because the argument's own type
    // decides its size. "*" and "n" are missing from the list, so they fail here.
    if (i >= pattern.size() || std::string_view("diouxXeEfFgGaAcs").find(pattern[i]) == std::string_view::npos)
        return false;
    spec.conversion = pattern[i];
    at = i + 1;
    return true;
}

std::string specText(const Spec& spec, char conversion, bool withPrecision = true) {
    std::string text = "%" + spec.flags;
    if (spec.width >= 0) text += std::to_string(spec.width);
    if (withPrecision && spec.precision >= 0) text += "." + std::to_string(spec.precision);
    return text + conversion;
}

std::string utf8(uint32_t code) {
    std::string out;
    StringUtils::appendUtf8(code, out);
    return out;
}

std::string asText(const FormatArg::Value& value) {
    struct {
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(uint64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(std::string_view v) const { return std::string(v); }
    } visit;
    return std::visit(visit, value);
}

// Width and precision still apply to the text, so a number shown this way can be padded or cut:
// 12345 under "%.2s" gives "12".
std::string showText(const Spec& spec, const std::string& text) {
    return fmt::sprintf(specText(spec, 's'), text);
}

std::string showSigned(const Spec& spec, int64_t value) {
    return fmt::sprintf(specText(spec, 'd'), static_cast<long long>(value));
}

std::string showUnsigned(const Spec& spec, char conversion, uint64_t value) {
    return fmt::sprintf(specText(spec, conversion), static_cast<unsigned long long>(value));
}

std::string showOne(const Spec& spec, const FormatArg::Value& value) {
    if (const auto* text = std::get_if<std::string_view>(&value)) return showText(spec, std::string(*text));
    switch (spec.conversion) {
        case 's':
            return showText(spec, asText(value));
        case 'c': {
            // The cap for unsigned values is one past the last Unicode code point: a huge value
            // becomes U+FFFD instead of turning negative in the cast.
            int64_t code = std::holds_alternative<double>(value) ? static_cast<int64_t>(std::get<double>(value))
                           : std::holds_alternative<int64_t>(value)
                               ? std::get<int64_t>(value)
                               : static_cast<int64_t>(std::min<uint64_t>(std::get<uint64_t>(value), 0x110000));
            // The precision is left out, since "%.0c" would otherwise cut the character away. A
            // negative code gives an empty text, still padded to the width.
            return showText(Spec{spec.flags, spec.width, -1, 's'}, code >= 0 ? utf8(static_cast<uint32_t>(code)) : "");
        }
        case 'd':
        case 'i':
            if (const auto* v = std::get_if<int64_t>(&value)) return showSigned(spec, *v);
            if (const auto* v = std::get_if<uint64_t>(&value)) {
                // Above the signed maximum the cast would turn the value negative, so it is
                // printed as unsigned.
                if (*v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return showUnsigned(spec, 'u', *v);
                return showSigned(spec, static_cast<int64_t>(*v));
            }
            // The bound lies just under 2^63, because casting a double outside the range of
            // int64_t is undefined. In range the fraction is dropped: 3.9 shows 3. Infinity and
            // NaN go on to be shown as text.
            if (double v = std::get<double>(value); std::isfinite(v) && std::fabs(v) < 9.2e18)
                return showSigned(spec, static_cast<int64_t>(v));
            return showText(spec, asText(value));
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            if (const auto* v = std::get_if<uint64_t>(&value)) return showUnsigned(spec, spec.conversion, *v);
            if (const auto* v = std::get_if<int64_t>(&value)) {
                // As a 32-bit printf shows a negative int: its two's complement in 32 bits.
                uint64_t bits = *v >= std::numeric_limits<int32_t>::min() && *v < 0 ? static_cast<uint32_t>(*v)
                                                                                    : static_cast<uint64_t>(*v);
                // For example -1 under "%x" shows "ffffffff", while a value below the 32-bit
                // minimum keeps all its 64 bits.
                return showUnsigned(spec, spec.conversion, bits);
            }
            // Here the bound lies just under 2^64. A negative double fails the test and is shown
            // as its decimal text.
            if (double v = std::get<double>(value); std::isfinite(v) && v >= 0 && v < 1.8e19)
                return showUnsigned(spec, spec.conversion, static_cast<uint64_t>(v));
            return showText(spec, asText(value));
        default: {  // floating point
            double number = std::holds_alternative<double>(value)    ? std::get<double>(value)
                            : std::holds_alternative<int64_t>(value) ? static_cast<double>(std::get<int64_t>(value))
                                                                     : static_cast<double>(std::get<uint64_t>(value));
            return fmt::sprintf(specText(spec, spec.conversion), number);
        }
    }
}

}  // namespace

std::string formatTextArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t next = 0;
    for (size_t at = 0; at < pattern.size();) {
        const char c = pattern[at];
        if (c != '%') {
            out += c;
            ++at;
            continue;
        }
        if (at + 1 < pattern.size() && pattern[at + 1] == '%') {
            out += '%';
            at += 2;
            continue;
        }
        Spec spec;
        size_t end = at + 1;
        if (!readSpec(pattern, end, spec)) {
            // Only the percent sign is consumed, so the characters after it pass through the loop
            // as plain text and "%n" comes out unchanged.
            out += c;  // not a conversion: shown as written
            ++at;
            continue;
        }
        // A conversion without an argument is still skipped as a whole: "%d/%d" with the single
        // argument 5 gives "5/".
        if (next < args.size()) out += showOne(spec, args[next++].value());
        at = end;
    }
    return out;
}

std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is sound for UTF-8, as the bytes of a multi-byte character are all 0x80
    // or above and cannot match these ASCII cases.
    for (char c : text) {
        switch (c) {
            case '<':
                out += "\xEF\xBC\x9C";
                break;  // ＜
            case '>':
                out += "\xEF\xBC\x9E";
                break;  // ＞
            case '[':
                out += "\xEF\xBC\xBB";
                break;  // ［
            case ']':
                out += "\xEF\xBC\xBD";
                break;  // ］
            default:
                out += c;
        }
    }
    return out;
}

/*
 * Turns the text of a layout property into numbers, sizes, places, colours and handlers. The
 * helpers at the top parse one number, split at a comma, or add up terms against a length of the
 * parent; they report failure as nullopt and stay silent. The member function that called them
 * then complains and hands back a fallback, so a bad value does not stop its caller. File, line,
 * parent size and owner come from the `Site` the value refers to.
 */
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Site.h"

namespace engine {
namespace {

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<float> toNumber(std::string_view text) {
    text = trim(text);
    // `from_chars` takes a leading minus but no plus, so one plus is dropped here for "+5" to read
    // as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "12px" is refused though its start parses. The finite
    // test is for "inf" and "nan", which `from_chars` accepts.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

/// Two parts split at the one comma.
std::optional<std::pair<std::string_view, std::string_view>> halves(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == text.npos || text.find(',', comma + 1) != text.npos) return std::nullopt;
    return std::pair{text.substr(0, comma), text.substr(comma + 1)};
}

/// A sum of terms: numbers of points, shares of `extent` ("50%"), and the letters of `edges` standing for the start,
/// the middle and the end of it.
std::optional<float> length(std::string_view text, float extent, std::string_view edges) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    float sum = 0;
    size_t at = 0;
    while (at < text.size()) {
        float sign = 1;
        if (text[at] == '+' || text[at] == '-') {
            sign = text[at] == '-' ? -1 : 1;
            ++at;
        } else if (at > 0) {
            return std::nullopt;
        }
        // Searching from the term's second character leaves a sign at its front in place: "c+-10"
        // is the middle less 10. An exponent is cut at its sign, so "1e-5" is refused for its
        // first term "1e".
        const size_t end = text.find_first_of("+-", at + 1);
        std::string_view term = trim(text.substr(at, end == text.npos ? text.npos : end - at));
        at = end == text.npos ? text.size() : end;
        if (term.size() == 1 && edges.find(term[0]) != edges.npos) {
            // The letter's index counts halves of the extent. In a parent 320 wide, "r-10" with
            // the edges "lcr" gives 320 * 2 / 2 - 10 = 310.
            sum += sign * extent * static_cast<float>(edges.find(term[0])) / 2;
        } else if (!term.empty() && term.back() == '%') {
            const auto share = toNumber(term.substr(0, term.size() - 1));
            if (!share) return std::nullopt;
            sum += sign * extent * *share / 100;
        } else {
            const auto points = toNumber(term);
            if (!points) return std::nullopt;
            sum += sign * *points;
        }
    }
    // Terms that each fit may still add up past what a float holds.
    if (!std::isfinite(sum)) return std::nullopt;
    return sum;
}

}  // namespace

void LayoutValue::fault(std::string_view why) const {
    complain("{}:{}: {} \"{}\" of {}: {}", mSite.file, mSite.line, mName, mText, mSite.className, why);
}

float LayoutValue::number() const {
    if (const auto number = toNumber(mText)) return *number;
    fault("not a number");
    return 0;
}

int LayoutValue::integer() const {
    const float value = number();
    // The float nearest each end of an int's range that lies inside it.
    constexpr float kLeast = -2147483648.0f, kMost = 2147483520.0f;
    // Text that is no number came back from `number` as 0, already complained about, and passes
    // here without a second complaint. The range test must precede the cast, which is undefined
    // for a float outside an int's range.
    if (value < kLeast || value > kMost) {
        fault("not a whole number that fits");
        return 0;
    }
    if (value != std::floor(value)) fault("not a whole number");
    return static_cast<int>(value);
}

bool LayoutValue::flag() const {
    const std::string_view text = trim(mText);
    if (text == "true" || text == "yes" || text == "1") return true;
    if (text != "false" && text != "no" && text != "0") fault("not true or false");
    return false;
}

Vec2 LayoutValue::pair() const {
    const auto parts = halves(mText);
    const auto x = parts ? toNumber(parts->first) : std::nullopt;
    const auto y = parts ? toNumber(parts->second) : std::nullopt;
    if (x && y) return {*x, *y};
    fault("not two numbers");
    return {};
}

Vec2 LayoutValue::scale() const {
    if (mText.find(',') != mText.npos) return pair();
    const float both = number();
    return {both, both};
}

Color LayoutValue::color() const {
    const std::string_view text = trim(mText);
    if (!text.empty() && text.front() == '#' && (text.size() == 7 || text.size() == 9)) {
        uint32_t value = 0;
        const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        if (error == std::errc() && end == text.data() + text.size()) {
            // Six digits get a full alpha so that both forms unpack alike: "#102030" becomes
            // 0x102030ff, hence 16, 32, 48 and 255.
            if (text.size() == 7) value = value << 8 | 0xff;
            return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                    static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
        }
    }
    if (const auto first = text.find(','); first != text.npos) {
        const auto second = text.find(',', first + 1);
        const auto r = toNumber(text.substr(0, first));
        const auto g = second == text.npos ? std::nullopt : toNumber(text.substr(first + 1, second - first - 1));
        // A fourth part stays in this last piece, so "1,2,3,4" is refused because "3,4" is no
        // number.
        const auto b = second == text.npos ? std::nullopt : toNumber(text.substr(second + 1));
        const auto channel = [](std::optional<float> v) { return v && *v >= 0 && *v <= 255 && *v == std::floor(*v); };
        if (channel(r) && channel(g) && channel(b)) {
            return {static_cast<uint8_t>(*r), static_cast<uint8_t>(*g), static_cast<uint8_t>(*b)};
        }
    }
    fault("not a colour");
    return kWhite;
}

Vec2 LayoutValue::point() const {
    const auto parts = halves(mText);
    const auto x = parts ? length(parts->first, mSite.parentSize.width, "lcr") : std::nullopt;
    const auto y = parts ? length(parts->second, mSite.parentSize.height, "bct") : std::nullopt;
    if (x && y) return {*x, *y};
    fault("not a place");
    return {};
}

Size LayoutValue::size() const {
    const auto parts = halves(mText);
    const auto width = parts ? length(parts->first, mSite.parentSize.width, "") : std::nullopt;
    const auto height = parts ? length(parts->second, mSite.parentSize.height, "") : std::nullopt;
    // A difference can fall below zero when the parent is small: "100%-20" in a parent 10 wide
    // gives -10, which is refused.
    if (width && height && *width >= 0 && *height >= 0) return {*width, *height};
    fault("not a size");
    return {};
}

Handler LayoutValue::handler() const {
    const std::string name(trim(mText));
    // A site without an owner ends like an unknown name: one complaint and a null handler.
    Handler handler = mSite.owner ? mSite.owner->handlerNamed(name) : nullptr;
    if (!handler) complain("{}:{}: {} has no handler named \"{}\"", mSite.file, mSite.line, mSite.ownerName, name);
    return handler;
}

}  // namespace engine

#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

/// One argument of `formatText`: a number or a text. The template decides how it is shown, so any argument fits any
/// conversion: a text under "%d" is shown as the text, a number under "%s" as its decimal form.
class FormatArg {
public:
    using Value = std::variant<int64_t, uint64_t, double, std::string_view>;

    template <std::signed_integral T>
    FormatArg(T value) : mValue(static_cast<int64_t>(value)) {}
    template <std::unsigned_integral T>
    FormatArg(T value) : mValue(static_cast<uint64_t>(value)) {}
    FormatArg(double value) : mValue(value) {}
    FormatArg(std::string_view text) : mValue(text) {}
    FormatArg(const std::string& text) : mValue(std::string_view(text)) {}
    FormatArg(const char* text) : mValue(text ? std::string_view(text) : std::string_view()) {}

    const Value& value() const { return mValue; }

private:
    Value mValue;
};

/// Fills a printf-style template that comes from data (tables, the text catalogue, the server), where the caller cannot
/// know what the template holds. A conversion without its argument shows nothing, arguments left over are ignored, a
/// conversion that does not suit its argument shows the argument as best it can, and "%n", "*" widths and unknown
/// conversions are shown as written. Nothing in the template can read past the arguments or crash.
std::string formatTextArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string formatText(std::string_view pattern, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(int64_t{})};  // the last one only keeps the array non-empty
    return formatTextArgs(pattern, std::span(list, sizeof...(Args)));
}

/// Makes a text that a player wrote safe to put inside rich-label mark-up: the characters that open or close an
/// element or a link ("<", ">", "[", "]") become their full-width look-alikes, so they show but never act.
std::string escapeMarkup(std::string_view text);

/*
 * Converts between UTF-8, wide text and numbers, and splits, shortens and encodes strings. The
 * UTF-8 work rests on one decoder and one encoder: the decoder steps through a text a character at
 * a time and always advances, so loops over broken input still end, and the encoder replaces code
 * points that UTF-8 cannot carry. Methods that count or separate characters use the decoder only
 * to find byte boundaries and copy the original bytes.
 */
#include "services/utils/TextUtils.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "engine/base/Shared.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes the character at `at`, moving `at` past it; a broken sequence gives U+FFFD and moves by one byte.
char32_t decode(std::string_view text, size_t& at) {
    // The cast matters: a plain char may be signed, and the comparisons of the lead byte would
    // then go wrong. `at` must be inside the text.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte gives the length. Zero marks a byte that cannot start a character: a
    // continuation byte (0x80 to 0xBF) or 0xF8 and above.
    size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Moving by one byte rather than the expected length lets a sound character right
            // after the damage still be read.
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return code;
}

}  // namespace

void StringUtils::appendUtf8(char32_t code, std::string& out) {
    // Surrogates and values past U+10FFFF have no valid UTF-8 form. A valid one such as U+4F60
    // takes the three-byte branch and gives E4 BD A0.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

namespace {

/// The byte length of the first `count` characters of `text` (all of it when shorter).
size_t prefixBytes(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n) decode(text, at);
    return at;
}

}  // namespace

NumberUtils& NumberUtils::sharedNumberUtils() {
    return engine::shared<NumberUtils>();
}

StringUtils& StringUtils::sharedStringUtils() {
    return engine::shared<StringUtils>();
}

UrlUtils& UrlUtils::sharedUrlUtils() {
    return engine::shared<UrlUtils>();
}

std::string NumberUtils::int2str(int value) {
    return std::to_string(value);
}

// Reads an optional sign and the digits after leading white space and stops at the first other
// character: " 12ab" gives 12, and a text without digits gives 0.
int NumberUtils::str2int(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Stopping at INT_MAX + 1 prevents overflow on long digit runs yet leaves room for
        // INT_MIN, whose magnitude is one larger than INT_MAX. The last line clamps the positive
        // side.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    value = negative ? -value : value;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

std::wstring StringUtils::UTF8to16(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t code = decode(text, at);
        // The decoder can return surrogates or values past U+10FFFF from well-shaped bytes, so
        // they are replaced before the pair arithmetic.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
        if (code > 0xFFFF) {
            // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
            code -= 0x10000;
            wide += static_cast<wchar_t>(0xD800 + (code >> 10));
            wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(code);
        }
    }
    return wide;
}

std::string StringUtils::UTF16to8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = static_cast<char32_t>(text[i]);
        // A high surrogate joins the next unit only if that is a low one; the extra step of `i`
        // then skips the second half.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            const char32_t low = static_cast<char32_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                ++i;
                continue;
            }
        }
        appendUtf8(unit, out);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

std::string StringUtils::relineString(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        decode(text, at);
        // The break goes before each character but the first, so "ab" becomes "a", a line break
        // and "b", with none at the end.
        if (start > 0) out += '\n';
        out.append(text.substr(start, at - start));
    }
    return out;
}

std::wstring StringUtils::replace(std::wstring text, std::wstring_view from, std::wstring_view to) {
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so replacing "a" with "aa" ends instead of
    // matching its own output. An empty `from` would match everywhere and is turned away first.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Removes what it returns from `text`, so repeated calls walk through it. `count` is in wide units
// and is capped at what is left.
std::string StringUtils::getcCharacterFromHead(std::wstring& text, size_t count) {
    count = std::min(count, text.size());
    std::string head = UTF16to8(std::wstring_view(text).substr(0, count));
    text.erase(0, count);
    return head;
}

// Adds to `parts` without clearing it. Empty pieces between delimiters are dropped, but the last
// piece is kept even when empty: ",a,,b," split at "," gives "a", "b" and "".
void StringUtils::split(const std::string& text, const std::string& delimiter, std::vector<std::string>& parts) {
    if (delimiter.empty()) {
        parts.push_back(text);
        return;
    }
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        if (at > start) parts.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    parts.push_back(text.substr(start));
}

// Cuts the buffer in place: delimiters are overwritten with zeros and the tokens point into it, so
// it must be writable and outlive them. Each character of `delimiters` separates on its own, and
// at most `capacity` tokens are stored.
void StringUtils::split(char* buffer, const char* delimiters, char** tokens, size_t capacity, size_t& count) {
    count = 0;
    if (!buffer || !delimiters || !*buffer || !*delimiters || !tokens) return;
    char* at = buffer;
    while (*at && count < capacity) {
        at += std::strspn(at, delimiters);
        if (!*at) break;
        tokens[count++] = at;
        at += std::strcspn(at, delimiters);
        if (*at) *at++ = '\0';
    }
}

std::string StringUtils::dropStringWithLength(std::string_view text, int, std::string_view suffix) {
    constexpr size_t kKept = 4;
    const size_t kept = prefixBytes(text, kKept);
    // A text of four characters or fewer comes back whole, without the suffix.
    if (kept == text.size()) return std::string(text);
    return std::string(text.substr(0, kept)) + std::string(suffix);
}

std::string UrlUtils::urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned type keeps the shift below from giving a negative index for bytes of 0x80 and
    // above. Only ASCII letters and digits stay as they are: a space becomes "%20" and "-" becomes
    // "%2D".
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

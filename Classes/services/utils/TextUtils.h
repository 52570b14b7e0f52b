#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class NumberUtils {
public:
    /// The one object, for callers that reach the functions through it.
    static NumberUtils& sharedNumberUtils();

    static std::string int2str(int value);
    /// The int at the start of the text (after blanks, with an optional sign); 0 when it does not start with one.
    static int str2int(std::string_view text);
};

/// Texts are UTF-8; "wide" texts hold UTF-16 code units, one per element, with surrogate pairs above U+FFFF.
/// Broken UTF-8 (a sequence cut short or a stray byte) becomes U+FFFD and is never read past its end.
class StringUtils {
public:
    static StringUtils& sharedStringUtils();

    static std::string int2str(int value) { return NumberUtils::int2str(value); }

    static std::wstring UTF8to16(std::string_view text);
    static std::wstring StringToWString(std::string_view text) { return UTF8to16(text); }
    static std::string UTF16to8(std::wstring_view text);
    /// One code point as UTF-8; a surrogate or a value past U+10FFFF gives U+FFFD.
    static void appendUtf8(char32_t code, std::string& out);
    static std::string WStringToString(std::wstring_view text) { return UTF16to8(text); }

    /// A line break between every two characters, for names written top to bottom.
    static std::string relineString(std::string_view text);
    /// Every occurrence of `from`, scanning on after each replacement. An empty `from` changes nothing.
    static std::wstring replace(std::wstring text, std::wstring_view from, std::wstring_view to);
    /// Removes the first `count` code units (all, when fewer) from `text` and returns them as UTF-8.
    static std::string getcCharacterFromHead(std::wstring& text, size_t count);
    /// Adds each part before a delimiter that is not empty, then the rest after the last one, even when empty.
    /// An empty delimiter splits nothing: the text is the only part.
    static void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& parts);
    /// Splits `buffer` in place at any of the `delimiters` characters, skipping empty tokens, into at most
    /// `capacity` token pointers; `count` is how many were stored. Nothing happens without a buffer or delimiters.
    static void split(char* buffer, const char* delimiters, char** tokens, size_t capacity, size_t& count);
    /// A text of more than 4 characters becomes its first 4 followed by `suffix`. `length` does not change the cut.
    static std::string dropStringWithLength(std::string_view text, int length, std::string_view suffix);
};

class UrlUtils {
public:
    static UrlUtils& sharedUrlUtils();

    /// Letters and digits stay; every other byte becomes "%" and two upper-case hexadecimal digits.
    static std::string urlEncode(std::string_view text);
};

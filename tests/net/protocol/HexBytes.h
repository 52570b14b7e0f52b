// Bytes written by hand in tests, as hexadecimal pairs with comments.
#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

/// The bytes of `text`, a run of lines of two-digit hexadecimal numbers. On each line, the first word that is not two
/// hexadecimal digits begins a comment that runs to the end of the line.
inline std::string hexBytes(std::string_view text) {
    std::string bytes;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            if (word.size() != 2 || !std::isxdigit(static_cast<unsigned char>(word[0])) ||
                !std::isxdigit(static_cast<unsigned char>(word[1]))) {
                break;
            }
            bytes.push_back(static_cast<char>(std::stoi(word, nullptr, 16)));
        }
    }
    return bytes;
}

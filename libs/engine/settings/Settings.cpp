/*
 * Keeps typed values in a sorted map and mirrors them to a small text file. The constructor loads
 * the file before other threads can see the object; after that the getters and setters share one
 * lock. A change goes through set() or remove(), which update the map, render all of it with
 * text() and hand that to writeFileAtomically while still holding the lock. Escaping on the way
 * out and unescaping on the way in keep each entry on one line.
 */
#include "engine/settings/Settings.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/settings/AtomicFile.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// One entry a line: a letter for the type, the key, "=", the value. Values escape backslashes and line ends.
//
//     s account=li\nsi
//     i server=3
//     f musicVolume=0.5
//     b soundOn=1
constexpr std::string_view kHeader = "# settings\n";

// Backslash is escaped too, otherwise a text holding a real backslash followed by "n" would come
// back as a line end.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            out += text[at];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the value counts as damaged, as it
        // does after an unknown letter.
        if (++at == text.size()) return std::nullopt;
        switch (text[at]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

template <class Number>
std::optional<Number> parsed(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "3x" stops early and is refused, and so is a number too
    // large for the type.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

}  // namespace

Settings::Settings(fs::path file) : mFile(std::move(file)) {
    load();
}

void Settings::load() {
    std::error_code error;
    // A temporary file left behind was cut short by a crash: the file it was to replace still holds.
    if (fs::remove(temporaryFileFor(mFile), error))
        logInfo("dropped the unfinished {}", temporaryFileFor(mFile).string());

    std::ifstream in(mFile, std::ios::binary);
    if (!in) return;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        std::optional<Value> value;
        // Requires a letter, a space and at least one character of key. For "i server=3" the "="
        // is at 8, so the key is the 6 characters from position 2; "i =3" has it at 2 and is
        // refused.
        if (line.size() >= 3 && line[1] == ' ' && equals != line.npos && equals > 2) {
            const std::string_view text = std::string_view(line).substr(equals + 1);
            switch (line[0]) {
                case 's':
                    if (auto string = unescaped(text)) value = std::move(*string);
                    break;
                case 'i':
                    if (auto whole = parsed<int>(text)) value = *whole;
                    break;
                case 'f':
                    if (auto fraction = parsed<float>(text)) value = *fraction;
                    break;
                case 'b':
                    // Anything but "0" or "1" leaves the value unset and so makes the line
                    // unreadable.
                    if (text == "0" || text == "1") value = text == "1";
                    break;
            }
        }
        if (!value) {
            complain("{}:{}: unreadable setting, starting with none", mFile.string(), number);
            // Drops the entries read so far as well, so the store never holds half a file.
            mValues.clear();
            return;
        }
        mValues.insert_or_assign(line.substr(2, equals - 2), std::move(*value));
    }
}

// Takes no lock itself: set() and remove() call it while holding the mutex, which cannot be locked
// twice by one thread. The map is ordered, so the same values give the same text.
std::string Settings::text() const {
    std::string text(kHeader);
    for (const auto& [key, value] : mValues) {
        if (const auto* string = std::get_if<std::string>(&value)) {
            text += fmt::format("s {}={}\n", key, escaped(*string));
        } else if (const auto* whole = std::get_if<int>(&value)) {
            text += fmt::format("i {}={}\n", key, *whole);
        } else if (const auto* fraction = std::get_if<float>(&value)) {
            // The shortest text that reads back as the same float. 1.0 is written as "1", and the
            // letter "f" is what keeps it a float on loading.
            text += fmt::format("f {}={}\n", key, *fraction);
        } else {
            text += fmt::format("b {}={}\n", key, std::get<bool>(value) ? 1 : 0);
        }
    }
    return text;
}

bool Settings::has(std::string_view key) const {
    std::lock_guard hold(mLock);
    return mValues.contains(key);
}

template <class T>
T Settings::get(std::string_view key, T fallback) const {
    std::lock_guard hold(mLock);
    const auto found = mValues.find(key);
    if (found == mValues.end()) return fallback;
    // The stored type must match exactly: a value saved with setInt gives getFloat its fallback,
    // with no conversion.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    return get<std::string>(key, std::string(fallback));
}

int Settings::getInt(std::string_view key, int fallback) const {
    return get(key, fallback);
}

float Settings::getFloat(std::string_view key, float fallback) const {
    return get(key, fallback);
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    return get(key, fallback);
}

bool Settings::set(std::string_view key, Value value) {
    // The first "=" ends the key and a line end would split the entry, so a key with either could
    // not be read back.
    if (key.empty() || key.find_first_of("=\n\r") != key.npos) {
        complain("a setting cannot be called \"{}\"", escaped(key));
        return false;
    }
    std::lock_guard hold(mLock);
    const auto found = mValues.find(key);
    if (found != mValues.end() && found->second == value) return true;
    mValues.insert_or_assign(std::string(key), std::move(value));
    return writeFileAtomically(mFile, text());
}

bool Settings::setString(std::string_view key, std::string_view value) {
    // The text is made a std::string first, because the variant holds no string_view.
    return set(key, std::string(value));
}

bool Settings::setInt(std::string_view key, int value) {
    return set(key, value);
}

bool Settings::setFloat(std::string_view key, float value) {
    return set(key, value);
}

bool Settings::setBool(std::string_view key, bool value) {
    return set(key, value);
}

bool Settings::remove(std::string_view key) {
    std::lock_guard hold(mLock);
    const auto found = mValues.find(key);
    // Removing a key that is not there succeeds without writing the file.
    if (found == mValues.end()) return true;
    mValues.erase(found);
    return writeFileAtomically(mFile, text());
}

namespace {

// Settings has no default constructor; this wrapper supplies the path, so that the shared instance
// can be made without arguments.
struct GameSettings {
    Settings store{fs::path(fileUtils().writablePath()) / "settings.txt"};
};

}  // namespace

Settings& settings() {
    return shared<GameSettings>().store;
}

}  // namespace engine

#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Small values kept by key across runs: strings, whole numbers, fractions and switches, in one text file of the
/// writable folder. Every change is written at once, so that a crash at any moment leaves the old file or the new
/// one. Usable from any thread.
///
/// A file that cannot be read is one complaint with its name and line; the store then starts empty. A value of
/// another type than asked for, or none, gives the fallback.
class Settings {
public:
    explicit Settings(std::filesystem::path file);

    const std::filesystem::path& file() const { return mFile; }

    bool has(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    /// Each returns false when the file could not be written; the value is kept for this run all the same. A key
    /// must be a single line without "=".
    bool setString(std::string_view key, std::string_view value);
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setBool(std::string_view key, bool value);
    bool remove(std::string_view key);

private:
    using Value = std::variant<std::string, int, float, bool>;

    void load();
    bool set(std::string_view key, Value value);
    template <class T>
    T get(std::string_view key, T fallback) const;
    std::string text() const;

    std::filesystem::path mFile;
    mutable std::mutex mLock;
    std::map<std::string, Value, std::less<>> mValues;
};

/// The game's settings, kept as "settings.txt" in the writable folder; created on first use.
Settings& settings();

}  // namespace engine

#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>

/// One integer per screen name, handed from the screen that opens another to the one it opens: the opener stores a
/// value under the name of the screen it is about to open, and that screen reads it when it is built, acts on it and
/// removes it. Main thread only.
class EnterHelper {
public:
    /// What a read of an absent name gives; a reader may store it to mark its name as used.
    static constexpr int32_t kNoValue = std::numeric_limits<int32_t>::max();

    /// The value stored under `name`, or `kNoValue`. Reading leaves the name stored.
    static int32_t getArgForNodeName(const std::string& name);
    /// Stores `value` under `name`, replacing an earlier one.
    static bool setArgForNodeName(const std::string& name, int32_t value);
    static void resetArgName(const std::string& name);
    static void resetEnterArgsMap();

private:
    /// The values by screen name, for the whole process.
    static std::map<std::string, int32_t, std::less<>>& enterArgsMap();
};

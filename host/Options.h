#pragma once

#include <map>
#include <optional>
#include <string>

/// What the desktop program is started with.
struct HostOptions {
    /// The passport service's address: version check and server list.
    std::string passport;
    /// The platform account to sign in with; empty lets the player choose.
    std::string account;
    /// Where the game keeps its settings, database and downloads.
    std::string dataDir;
    int width = 640;
    int height = 960;

    /// The environment that hands these to the library.
    std::map<std::string, std::string> environment() const;
};

/// The default data directory: $XDG_DATA_HOME/yav, else ~/.local/share/yav.
std::string defaultDataDir(const char* xdgDataHome, const char* home);

/// The options, or none when the program must end at once with `exitCode` after printing `message` (help, or a fault
/// in the options).
std::optional<HostOptions> parseOptions(int argc, const char* const* argv, std::string& message, int& exitCode);

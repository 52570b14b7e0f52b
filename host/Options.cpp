/*
 * Turns the command line into the desktop game's options, and those into the environment variables
 * that carry them to the library. Defaults go in first and parsing overwrites them, so a data
 * directory and a window size exist whatever the player leaves out.
 */
#include "host/Options.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

#include <CLI/CLI.hpp>

std::map<std::string, std::string> HostOptions::environment() const {
    std::map<std::string, std::string> values{{"YAV_DATA_DIR", dataDir}};
    // An empty value is left out, so a variable the player has already exported stays in force.
    if (!passport.empty()) values["YAV_PASSPORT_URL"] = passport;
    if (!account.empty()) values["YAV_ACCOUNT"] = account;
    return values;
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
    // A variable that is set but empty counts as unset.
    if (xdgDataHome && *xdgDataHome) return (std::filesystem::path(xdgDataHome) / "yav").string();
    return (std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "yav").string();
}

std::optional<HostOptions> parseOptions(int argc, const char* const* argv, std::string& message, int& exitCode) {
    HostOptions options;
    options.dataDir = defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);

    CLI::App app("The game, played in a window.", "yav");
    app.add_option("--passport", options.passport, "address of the passport service (version check, server list)");
    app.add_option("--account", options.account, "platform account to sign in with");
    app.add_option("--data-dir", options.dataDir, "where the game keeps its files")->capture_default_str();
    app.add_option("--size", size, "window size in pixels, WxH")
        ->capture_default_str()
        ->check(CLI::Validator(
            [](const std::string& text) {
                return std::regex_match(text, std::regex("[1-9][0-9]{1,4}x[1-9][0-9]{1,4}"))
                           ? std::string()
                           : "must be WxH, as 640x960";
            },
            "WxH"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out, err;
        // A request for help arrives here as well; its exit code is 0, on which main prints to
        // stdout.
        exitCode = app.exit(error, out, err);
        message = out.str() + err.str();
        return std::nullopt;
    }
    const auto cross = size.find('x');
    // The check admits two to five digits a side, 10 to 99999, so neither conversion can throw.
    options.width = std::stoi(size.substr(0, cross));
    options.height = std::stoi(size.substr(cross + 1));
    return options;
}

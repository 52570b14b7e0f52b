// What the fuzz targets of the content readers share: a folder of their own for the files they are given, and the
// complaints that the readers made about them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace fuzz {

/// A folder of this process's own, made once and removed as the process ends.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "yav-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        static const std::filesystem::path made = pattern;
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(made, error);
        });
        return made;
    }();
    return folder;
}

inline std::filesystem::path writeInput(const std::filesystem::path& name, const uint8_t* data, size_t size) {
    const std::filesystem::path path = scratch() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

/// Every complaint since the last `take`.
class Complaints {
public:
    Complaints() {
        // Checked here rather than printed: past the highest level, no line is written.
        engine::setLogLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        engine::setComplaintListener([this](const std::string& line) { mLines.push_back(line); });
    }

    std::vector<std::string> take() { return std::exchange(mLines, {}); }

    /// Traps unless some complaint since the last `take` names `file` (a part of a file's name, such as ".ccbi"); then
    /// forgets them.
    void expectNaming(std::string_view file) {
        bool named = false;
        for (const std::string& line : take()) named = named || line.find(file) != std::string::npos;
        if (!named) __builtin_trap();
    }

private:
    std::vector<std::string> mLines;
};

}  // namespace fuzz

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/FileUtils.h"

/// The game's files: its own writable directory (the engine's writable path followed by the resource directory), and
/// beside it the engine's writable path and the packaged files that the engine's search paths find.
class YavFileUtils {
public:
    static YavFileUtils& sharedYavFileUtils();
    virtual ~YavFileUtils() = default;

    bool init() { return true; }

    /// The game's writable directory, ending with "/" once start-up has set it.
    virtual std::string getWriteablePath() const { return mWriteablePath; }
    virtual void setWriteablePath(std::string path) { mWriteablePath = std::move(path); }

    /// The full path of the packaged file `name` through the search paths, or "".
    static std::string packagedPath(const std::string& name);
    /// The same, but only as the package itself ships it: never a copy that an update put in the writable folders
    /// that come first in the search paths. "" when the package has none.
    static std::string shippedPath(const std::string& name);

    /// The file `name` (a relative name such as "config/constants.json") as the game reads it: from its writable
    /// directory when it is there (an update put it there), else from the package. None when neither has it.
    std::optional<std::filesystem::path> readablePath(const std::string& name) const;

    /// Whether the file at the engine's writable path + name exists. An empty file counts as absent, so that a copy
    /// cut short before its first byte is made again.
    bool isExisted(const std::string& name) const;

    /// Creates the directory and every missing parent, mode 0755. 0 on success, -1 on failure.
    static int mkDir(const std::string& path);

    /// Copies the packaged file `name` byte for byte to the engine's writable path + name. The copy is written under
    /// a temporary name and renamed when complete, so an interrupted copy never leaves a cut file under the real name.
    /// A source that cannot be read or a destination that cannot be written leaves the destination as it was.
    void copyData(const std::string& name) const;

    /// `base` / `name` when `name` is a plain relative name that stays inside `base` (no root, no "..", not empty);
    /// else none. For names that come from outside, such as a download's file name.
    static std::optional<std::filesystem::path> childPath(const std::filesystem::path& base, std::string_view name);

private:
    std::string mWriteablePath;
};

using engine::readWholeFile;

/// Writes a whole file under a temporary name beside it and renames it into place. False when any step fails; the
/// file under the real name is then as it was.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/files/Value.h"

namespace engine {

/// Reads a whole file; none when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

/// Finds the game's files. A relative name is looked for under each search path in order, then under the resource
/// root itself; an absolute name is taken as it stands. Callable from any thread.
class FileUtils {
public:
    /// The folder that relative search paths start from: the built pack.
    std::string resourceRoot() const;
    void setResourceRoot(std::string root);

    /// Relative entries start from the resource root.
    std::vector<std::string> searchPaths() const;
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path);

    /// Where the game may write, ending in "/". Made when first asked for.
    std::string writablePath() const;
    void setWritablePath(std::string path);

    /// Names that stand for other names, applied before the search: a pack can rename files without touching code.
    void setFilenameLookup(const Value::Dictionary& lookup);
    /// Loads the renaming from a property list whose top dictionary holds "filenames". False if it can't be read.
    bool loadFilenameLookup(std::string_view file);

    /// The full path of `name`, or "" when no search path holds it.
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const { return !fullPathForFilename(name).empty(); }

    /// The whole file, or nothing when it can't be found or read. Says nothing: the caller knows whether that is a
    /// fault.
    std::optional<std::string> readFile(std::string_view name) const;

    /// The top dictionary of a property list. A missing or malformed file is a complaint that names it, and gives an
    /// empty dictionary.
    Value::Dictionary dictionaryFromFile(std::string_view name) const;
    Value valueFromFile(std::string_view name) const;

private:
    std::string lookUp(std::string_view name) const;

    mutable std::mutex mLock;
    std::string mRoot;
    std::vector<std::string> mSearchPaths;
    mutable std::string mWritablePath;
    std::unordered_map<std::string, std::string> mLookup;
    mutable std::unordered_map<std::string, std::string> mFound;
};

FileUtils& fileUtils();

/// Reads an XML property list. On a fault, returns nothing and sets `error` to a line that names `fileName` and the
/// line of the fault.
std::optional<Value> parsePropertyList(std::string_view text, std::string_view fileName, std::string& error);

}  // namespace engine

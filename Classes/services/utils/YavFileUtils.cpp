/*
 * Finds, checks, copies and writes the game's files across the writable folders and the package.
 * Lookups that may meet an updated copy try the writable side first, while shippedPath leaves it
 * out. Copies go through writeFileAtomically, which fills a neighbouring temporary file and then
 * renames it. File system errors mostly come back as an empty path, none, false or -1 rather than
 * as exceptions.
 */
#include "services/utils/YavFileUtils.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

YavFileUtils& YavFileUtils::sharedYavFileUtils() {
    return engine::shared<YavFileUtils>();
}

std::string YavFileUtils::packagedPath(const std::string& name) {
    return engine::fileUtils().fullPathForFilename(name);
}

std::string YavFileUtils::shippedPath(const std::string& name) {
    const engine::FileUtils& files = engine::fileUtils();
    const std::string root = files.resourceRoot();
    if (root.empty()) return packagedPath(name);
    std::vector<fs::path> folders;
    for (const std::string& path : files.searchPaths()) {
        // Relative search paths lie under the resource root; absolute ones, starting with "/", are
        // skipped because updated copies can live there. The engine's search order is kept, with
        // the root itself tried last.
        if (!path.empty() && path.front() != '/') folders.push_back(fs::path(root) / path);
    }
    folders.emplace_back(root);
    std::error_code error;
    for (const fs::path& folder : folders) {
        if (fs::is_regular_file(folder / name, error)) return (folder / name).string();
    }
    return "";
}

std::optional<fs::path> YavFileUtils::readablePath(const std::string& name) const {
    std::error_code error;
    // With an empty directory the joined path would be just `name`, looked up in the process's
    // working directory.
    if (!mWriteablePath.empty()) {
        fs::path written = fs::path(mWriteablePath) / name;
        if (fs::is_regular_file(written, error)) return written;
    }
    if (std::string packaged = packagedPath(name); !packaged.empty() && fs::is_regular_file(packaged, error))
        return fs::path(packaged);
    return std::nullopt;
}

bool YavFileUtils::isExisted(const std::string& name) const {
    std::error_code error;
    const fs::path path = engine::fileUtils().writablePath() + name;
    if (!fs::exists(path, error)) return false;
    // An empty file is what a copy that died before its first write leaves: it holds nothing to keep.
    return !fs::is_regular_file(path, error) || fs::file_size(path, error) > 0;
}

int YavFileUtils::mkDir(const std::string& path) {
    std::string whole = path;
    // The closing separator makes the loop reach the last level too: "a/b" becomes "a/b/" and
    // yields "a", then "a/b".
    if (whole.empty() || (whole.back() != '/' && whole.back() != '\\')) whole += '/';
    // Starting at 1 keeps the leading "/" of an absolute path from yielding an empty level.
    for (size_t at = 1; at < whole.size(); ++at) {
        if (whole[at] != '/' && whole[at] != '\\') continue;
        const std::string level = whole.substr(0, at);
        struct stat info {};
        if (stat(level.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return -1;
            continue;
        }
        // EEXIST is accepted because something else may create the level between the stat and this
        // call.
        if (mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) return -1;
    }
    return 0;
}

void YavFileUtils::copyData(const std::string& name) const {
    const std::string source = packagedPath(name);
    if (source.empty()) return;
    if (std::optional<std::string> contents = readWholeFile(source))
        writeFileAtomically(engine::fileUtils().writablePath() + name, *contents);
}

std::optional<fs::path> YavFileUtils::childPath(const fs::path& base, std::string_view name) {
    const fs::path relative{std::string(name)};
    // Joining a rooted path with `/` would discard `base` altogether, so such names are refused
    // before the join.
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    // Whole components are compared, so "a..b" passes while "a/../b" does not.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    if (relative.filename().empty()) return std::nullopt;  // a folder, not a file
    return base / relative;
}

bool writeFileAtomically(const fs::path& path, std::string_view contents) {
    // The temporary file sits in the same folder, so the rename normally stays within one file
    // system. "a.json" is written as "a.json.part".
    const fs::path temporary = fs::path(path).concat(".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Flushing brings buffered write errors out before the check below. The enclosing block
        // then closes the stream before the rename.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (!error) return true;
    fs::remove(temporary, error);
    return false;
}

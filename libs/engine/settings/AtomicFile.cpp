/*
 * Replaces a file in one step: the contents are written to a neighbour file, flushed with fsync,
 * and renamed over the target. The order matters, since a rename before the flush could leave the
 * new name on incomplete data after a power cut. The hook runs between flush and rename, under its
 * own lock.
 */
#include "engine/settings/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::mutex gHookLock;
std::function<void(const fs::path&)> gBeforeReplace;

bool writeAll(int file, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(file, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        // A short write is no failure: the loop carries on with the rest.
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself last across a power cut.
void syncFolder(const fs::path& folder) {
    // A bare file name has no parent path, so the current folder is opened instead.
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    ::fsync(handle);
    ::close(handle);
}

}  // namespace

fs::path temporaryFileFor(const fs::path& path) {
    fs::path temporary = path;
    return temporary += ".tmp";
}

bool writeFileAtomically(const fs::path& path, std::string_view contents) {
    const fs::path temporary = temporaryFileFor(path);
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        logWarning("cannot write {}: {}", temporary.string(), std::strerror(errno));
        return false;
    }
    const bool written = writeAll(file, contents) && ::fsync(file) == 0;
    // Saved at once, because close may overwrite errno before the warning is written.
    const int error = errno;
    if (::close(file) != 0 || !written) {
        logWarning("cannot write {}: {}", temporary.string(), std::strerror(written ? errno : error));
        ::unlink(temporary.c_str());
        return false;
    }
    {
        std::lock_guard hold(gHookLock);
        // If the hook throws, the temporary file stays behind and the target is untouched.
        if (gBeforeReplace) gBeforeReplace(temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        logWarning("cannot replace {}: {}", path.string(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

void setBeforeReplaceHook(std::function<void(const fs::path&)> hook) {
    std::lock_guard hold(gHookLock);
    gBeforeReplace = std::move(hook);
}

}  // namespace engine

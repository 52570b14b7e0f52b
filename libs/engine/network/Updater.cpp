/*
 * Brings a folder of files up to the version a server names. start runs the work once on its own
 * thread: run asks for the version, compares it with the recorded one, downloads a zip archive
 * beside the target, unpacks it into a staging folder, moves the files into place and records the
 * new version last. Progress and result go to the main thread, where mAlive tells whether the
 * updater still exists. mStopping cuts a transfer short.
 */
#include "engine/network/Updater.h"

#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/network/Transfer.h"
#include "engine/settings/Settings.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Entries may use either slash; none may start at the root or a drive, or climb out.
bool staysInside(std::string name) {
    // Backslashes are turned first, so that "a\..\b" is tested as "a/../b" and refused.
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':')) return false;
    size_t start = 0;
    while (start <= name.size()) {
        // Whole parts are compared: "a..b" passes, while "a/.." gives the parts "a" (0 to 1) and
        // ".." (2 to 4) and is refused.
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool isLink(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
    // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, a
    // symbolic link.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// A file that was made is added to `made`, whether or not it was written whole.
bool writeEntry(zip_t* zip, zip_uint64_t index, const fs::path& path, std::vector<fs::path>& made) {
    zip_file_t* entry = zip_fopen_index(zip, index, 0);
    if (!entry) return false;
    // O_EXCL fails on a file that is already there, so an archive naming the same file twice is
    // refused.
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out >= 0) made.push_back(path);
    bool good = out >= 0;
    char buffer[64 * 1024];
    while (good) {
        const zip_int64_t got = zip_fread(entry, buffer, sizeof buffer);
        // Zero is the end of the entry, a negative count a read error.
        if (got <= 0) {
            good = got == 0;
            break;
        }
        good = ::write(out, buffer, static_cast<size_t>(got)) == got;
    }
    // On the disk before the version that needs it is recorded.
    if (out >= 0) good = ::fsync(out) == 0 && ::close(out) == 0 && good;
    zip_fclose(entry);
    return good;
}

// Moves every file of `from` to the same place in `to`, replacing what is there.
bool moveInto(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // The files are listed before the first one moves, so that the renames do not disturb the
    // walk. Folders are not listed, so an empty one does not reach the target.
    std::vector<fs::path> files;
    for (auto item = fs::recursive_directory_iterator(from, error); !error && item != fs::end(item);
         item.increment(error)) {
        if (item->is_regular_file()) files.push_back(item->path().lexically_relative(from));
    }
    for (const fs::path& file : files) {
        if (error) break;
        fs::create_directories((to / file).parent_path(), error);
        if (!error) fs::rename(from / file, to / file, error);
    }
    if (error) logWarning("cannot move the update into {}: {}", to.string(), error.message());
    return !error;
}

}  // namespace

// Goes through the archive twice: every name is checked before anything is written, so a bad last
// entry leaves no trace of the first. The folder must already exist, since just what lies below it
// is made.
bool unpackZip(const fs::path& archive, const fs::path& folder) {
    int code = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        logWarning("cannot open the update {}: {}", archive.string(), zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    // The archive is only read, so it is discarded rather than closed with changes to write.
    const std::unique_ptr<zip_t, void (*)(zip_t*)> closer(zip, zip_discard);
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(index), 0);
        if (!name || !staysInside(name) || isLink(zip, static_cast<zip_uint64_t>(index))) {
            logWarning("refused the update {}: its entry \"{}\" leaves its folder", archive.string(), name ? name : "");
            return false;
        }
    }
    // What this unpacking made, so that a refusal takes it all away again.
    std::vector<fs::path> made;
    const auto refuse = [&] {
        std::error_code ignored;
        // Backwards, because a folder is noted before what it holds and remove takes only an empty
        // one.
        for (auto path = made.rbegin(); path != made.rend(); ++path) fs::remove(*path, ignored);
        return false;
    };
    // Makes each missing folder of `path` below `folder`, one at a time.
    const auto makeFolders = [&](const fs::path& path) {
        fs::path at = folder;
        // For an entry at the top the relative path is ".", which is the folder itself and is
        // passed over.
        for (const auto& part : path.lexically_relative(folder)) {
            at /= part;
            std::error_code error;
            // symlink_status does not follow links, so a link to a folder is not taken for a
            // folder, and create_directory then fails on it.
            if (fs::is_directory(fs::symlink_status(at, error))) continue;
            if (!fs::create_directory(at, error)) return false;
            made.push_back(at);
        }
        return true;
    };
    for (zip_int64_t index = 0; index < count; ++index) {
        std::string name = zip_get_name(zip, static_cast<zip_uint64_t>(index), 0);
        // The check above turned the slashes in its own copy of the name, so they are turned again
        // here.
        std::replace(name.begin(), name.end(), '\\', '/');
        const fs::path path = folder / name;
        bool good;
        // A trailing slash marks a folder entry; the parent path of "a/b/" is "a/b", so the folder
        // itself is made too.
        if (name.back() == '/') {
            good = makeFolders(path.parent_path());
        } else {
            good = makeFolders(path.parent_path()) && writeEntry(zip, static_cast<zip_uint64_t>(index), path, made);
        }
        if (!good) {
            logWarning("cannot unpack {} of the update {}: {}", name, archive.string(), zip_strerror(zip));
            return refuse();
        }
    }
    return true;
}

Updater::Updater(Settings& settings, UpdateSource source) : mSettings(settings), mSource(std::move(source)) {}

Updater::~Updater() {
    *mAlive = false;
    // Ends a transfer at its next progress call. Unpacking does not look at it, so the join waits
    // until that is done; the thread uses this object until then.
    mStopping = true;
    if (mThread.joinable()) mThread.join();
}

std::string Updater::currentVersion() const {
    return mSettings.getString(mSource.versionKey, mSource.packageVersion);
}

void Updater::start(std::function<void(int)> progress, std::function<void(UpdateResult)> done) {
    // A finished thread stays joinable until it is joined, which happens in the destructor, so an
    // updater runs once in its life.
    if (mThread.joinable()) {
        complain("the update of {} was started twice", mSource.target.string());
        return;
    }
    mThread = std::thread([this, alive = mAlive, progress = std::move(progress), done = std::move(done)] {
        BackgroundWork work;
        // The posted calls hold alive, not this, so they may run after the updater is gone and
        // then do nothing.
        const auto told = [alive, progress](int percent) {
            runOnMainThread([alive, progress, percent] {
                if (*alive && progress) progress(percent);
            });
        };
        const UpdateResult result = run(told);
        runOnMainThread([alive, done, result] {
            if (*alive && done) done(result);
        });
    });
}

UpdateResult Updater::run(const std::function<void(int)>& progress) {
    std::string version;
    // An answer of 256 bytes or more is stopped as no version; 255 still pass.
    const auto asked = detail::perform({
        .url = mSource.versionUrl,
        .timeout = mSource.connectTimeout * 3,
        .connectTimeout = mSource.connectTimeout,
        .receive = [&](const char* data, size_t size) { return version.append(data, size).size() < 256; },
        .progress = [this](int64_t, int64_t) { return !mStopping; },
    });
    // For " 1.2\n" this cuts from 4, and the next line removes the leading blank. With nothing but
    // blanks, npos + 1 is 0 and the text becomes empty.
    version.erase(version.find_last_not_of(" \t\r\n") + 1);
    version.erase(0, version.find_first_not_of(" \t\r\n"));
    if (asked.status != 200 || version.empty()) {
        logWarning("no update version ({}): {}", asked.status, asked.error);
        return UpdateResult::kNetworkFailed;
    }
    // Versions are compared as text for equality alone, so a server that names an older one has it
    // installed too.
    if (version == currentVersion()) return UpdateResult::kUpToDate;

    // Beside the target, so that the files move into place within one disk.
    const fs::path folder = mSource.target.parent_path();
    const std::string name = mSource.target.filename().string();
    const fs::path archive = folder / ("." + name + ".download");
    const fs::path unpacked = folder / ("." + name + ".unpack");
    std::error_code error;
    fs::create_directories(folder, error);
    // Leftovers of an interrupted run would make create_directory below return false and so fail
    // the update.
    fs::remove_all(unpacked, error);
    const auto cleanUp = [&] {
        fs::remove(archive, error);
        fs::remove_all(unpacked, error);
    };

    if (!download(archive, progress)) {
        cleanUp();
        return UpdateResult::kNetworkFailed;
    }
    // Each step runs only if the one before it succeeded, so the target is untouched until the
    // whole archive has been unpacked.
    if (!fs::create_directory(unpacked, error) || !unpackZip(archive, unpacked) ||
        !moveInto(unpacked, mSource.target)) {
        cleanUp();
        return UpdateResult::kUnpackFailed;
    }
    cleanUp();
    // Recorded after the files are in place: a run cut off earlier keeps the old version and is
    // done again next time.
    if (!mSettings.setString(mSource.versionKey, version)) {
        logWarning("the update to {} is in place but its version could not be recorded", version);
    }
    logInfo("updated {} to {}", mSource.target.string(), version);
    return UpdateResult::kUpdated;
}

bool Updater::download(const fs::path& file, const std::function<void(int)>& progress) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Starts below 0, so that 0 percent is told as well.
    int told = -1;
    const auto got = detail::perform({
        .url = mSource.packageUrl,
        .timeout = mSource.timeout,
        .connectTimeout = mSource.connectTimeout,
        .receive = [&](const char* data,
                       size_t size) { return bool(out.write(data, static_cast<std::streamsize>(size))); },
        .progress =
            [&](int64_t received, int64_t total) {
                // Tells each percent once: 500 of 2000 bytes give 25, and 510 give 25 again and
                // stay silent. An unknown size, 0, is never divided by.
                if (total > 0 && received * 100 / total > told) {
                    told = static_cast<int>(received * 100 / total);
                    progress(told);
                }
                return !mStopping;
            },
    });
    // Closing writes out what is still buffered, so a full disk may show only now; the test of out
    // has to come after it.
    out.close();
    if (got.status != 200 || !out) {
        logWarning("no update package ({}): {}", got.status, got.error);
        return false;
    }
    return true;
}

}  // namespace engine

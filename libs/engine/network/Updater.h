#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class Settings;

struct UpdateSource {
    /// Answers with the newest version, as the whole body.
    std::string versionUrl;
    /// A zip of the files that change, with paths inside `target`.
    std::string packageUrl;
    /// The folder of downloaded files, in the writable folder.
    std::filesystem::path target;
    /// The setting that holds the version that `target` has.
    std::string versionKey = "downloadedVersion";
    /// The version of the package itself, for when nothing was downloaded yet.
    std::string packageVersion;
    float timeout = 600;
    float connectTimeout = 10;
};

enum class UpdateResult {
    kUpToDate,
    kUpdated,
    /// No version or no complete package came.
    kNetworkFailed,
    /// The package was broken or had an entry that leaves its folder.
    kUnpackFailed,
};

/// Brings the downloaded files up to the server's version: asks for the version, downloads the zip, unpacks it beside
/// the target, moves the files into place and records the new version last. Whatever fails before that leaves the
/// old files and the old version.
///
/// Runs on its own thread; progress and the end are told on the main thread. Destroying the updater gives up the work
/// under way, and its handlers are then not called.
class Updater {
public:
    /// `settings` must outlive the updater.
    Updater(Settings& settings, UpdateSource source);
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;
    ~Updater();

    /// `progress` hears the share of the package that came, from 0 to 1, at most once a percent.
    void start(std::function<void(float)> progress, std::function<void(UpdateResult)> done);

    /// The version that the target has now.
    std::string currentVersion() const;

private:
    UpdateResult run(const std::function<void(float)>& progress);
    bool download(const std::filesystem::path& file, const std::function<void(float)>& progress);

    Settings& mSettings;
    UpdateSource mSource;
    std::thread mThread;
    std::atomic<bool> mStopping = false;
    std::shared_ptr<std::atomic<bool>> mAlive = std::make_shared<std::atomic<bool>>(true);
};

/// Unpacks the zip `archive` into the empty folder `folder`. Refuses the whole zip, with a log line, when it is broken
/// or one of its entries would leave the folder: an absolute name, a "..", or a link.
bool unpackZip(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace engine

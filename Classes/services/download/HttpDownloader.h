#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Notifications.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

/// Where a picture is fetched from and the name it is kept under: the request goes to base + path + file name, the
/// file is stored as `fileName` in the game's writable directory.
struct urlInfo {
    std::string base;
    std::string path;
    std::string fileName;
};

/// Fetches one file over HTTP into the game's writable directory, then posts the event it was made with: 1, or 0
/// when there was no answer, the answer failed, the file name would leave the writable directory or the file could
/// not be written. With a parent node that is still there when the file has come, the picture is then shown in it,
/// centred and scaled to its height. The download keeps itself alive until its answer.
class HttpDownloader {
public:
    explicit HttpDownloader(std::string eventName) : mEventName(std::move(eventName)) {}

    void request(engine::Node* parent, const urlInfo& info) const;

private:
    std::string mEventName;
};

/// Runs a batch of downloads and tells of each, of the progress and of the end:
/// prefix + "download_one" (1 or 0 per file), prefix + "download_progress" (the share done, a float) and
/// prefix + "download_all" (true when every file came, false once all answered and some failed).
class DownloadManager {
public:
    explicit DownloadManager(const std::string& prefix);

    void run(const std::vector<urlInfo>& list);

    const std::string& getEventOneName() const { return mEventOne; }
    /// The manager keeps hearing its downloads under the new name.
    void setEventOneName(const std::string& name);
    const std::string& getEventAllName() const { return mEventAll; }
    void setEventAllName(const std::string& name) { mEventAll = name; }
    const std::string& getEventProgress() const { return mEventProgress; }
    void setEventProgress(const std::string& name) { mEventProgress = name; }

private:
    void oneDone(int succeeded);

    std::vector<urlInfo> mList;
    size_t mTotal = 0;
    size_t mDone = 0;
    size_t mFailed = 0;
    float mProgress = 0;
    std::string mEventOne;
    std::string mEventAll;
    std::string mEventProgress;
    engine::Observers mObservers;
};

#include "services/download/HttpDownloader.h"

#include "engine/base/Log.h"
#include "engine/network/Http.h"
#include "services/utils/SpriteUtils.h"
#include "services/utils/YavFileUtils.h"

void HttpDownloader::request(engine::Node* parent, const urlInfo& info) const {
    engine::Weak<engine::Node> shownIn = parent;
    engine::http().get(info.base + info.path + info.fileName, "GET PIC",
                       [eventName = mEventName, info, shownIn](const engine::HttpResponse& response) {
                           if (!response.succeeded()) {
                               engine::logWarning("download of {}{}{} failed: {} {}", info.base, info.path,
                                                  info.fileName, response.status, response.error);
                               return engine::post(eventName, 0);
                           }
                           const auto path = YavFileUtils::childPath(
                               YavFileUtils::sharedYavFileUtils().getWriteablePath(), info.fileName);
                           if (!path) {
                               engine::complain("download {}{}: the file name \"{}\" leaves the writable directory",
                                                info.base, info.path, info.fileName);
                               return engine::post(eventName, 0);
                           }
                           std::error_code ignored;
                           std::filesystem::create_directories(path->parent_path(), ignored);
                           if (!writeFileAtomically(*path, response.body)) {
                               engine::logWarning("download of {}{}{}: cannot write {}", info.base, info.path,
                                                  info.fileName, path->string());
                               return engine::post(eventName, 0);
                           }
                           engine::post(eventName, 1);
                           if (engine::Node* node = shownIn.get()) {
                               engine::Ref<engine::Sprite> picture =
                                   SpriteUtils::getSpriteFromWriteablePath(info.fileName);
                               SpriteUtils::fitInto(*node, *picture);
                           }
                       });
}

DownloadManager::DownloadManager(const std::string& prefix)
    : mEventOne(prefix + "download_one"),
      mEventAll(prefix + "download_all"),
      mEventProgress(prefix + "download_progress") {
    mObservers.add(mEventOne, [this](int succeeded) { oneDone(succeeded); });
    mObservers.add(mEventAll, [] {});
}

void DownloadManager::setEventOneName(const std::string& name) {
    mObservers.remove(mEventOne);
    mEventOne = name;
    mObservers.add(mEventOne, [this](int succeeded) { oneDone(succeeded); });
}

void DownloadManager::run(const std::vector<urlInfo>& list) {
    mList = list;
    mTotal = list.size();
    mDone = mFailed = 0;
    const HttpDownloader downloader(mEventOne);
    for (const auto& info : mList) downloader.request(nullptr, info);
}

void DownloadManager::oneDone(int succeeded) {
    if (succeeded == 1) {
        ++mDone;
        mProgress = static_cast<float>(mDone) / static_cast<float>(mTotal);
        engine::post(mEventProgress, mProgress);
    } else {
        ++mFailed;
    }
    if (mDone == mTotal) {
        engine::post(mEventAll, true);
    } else if (mDone + mFailed == mTotal) {
        engine::post(mEventAll, false);
    }
}

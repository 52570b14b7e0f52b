#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>

/// Resource names and their kinds: "png" and "jpg" pictures (the name plus the extension), "plist" sprite sheets (the
/// name plus ".png" and ".plist"), and "db" groups of static data.
using PreloadList = std::map<std::string, std::string>;

/// Queued by a loading thread when its list is in memory, first this one, without payload: the launcher waits for it.
inline constexpr char kLocalResourceLoaded[] = "LOCAL_RESOURCE_LOADDER_";
/// Queued right after it, with the number of the list (`getLoadingRun`), so that a list that was superseded can't end
/// the load of a newer one.
inline constexpr char kThreadAddPlistOver[] = "THREAD_ADD_PLIST_OVER";

/// Starts the game's worker threads: the one socket thread, and the short loading threads that fill the sprite-frame
/// and static-data caches behind a loading screen. Threads are joined, never left to run over freed state: a loading
/// thread by the next one or at shutdown, the socket thread by `ClientSocket::stop`.
class ThreadManager {
public:
    static ThreadManager& sharedThreadManager();
    void shutDown();

    /// What the next loading thread loads. Its writers replace it whole, just before `loadingThreadStart`.
    const PreloadList& getPreloadList() const { return mPreloadList; }
    void setPreloadList(PreloadList list) { mPreloadList = std::move(list); }

    /// Starts the socket thread, which runs `ClientSocket::startConnect`. 0, or the error that kept the thread from
    /// being made (EBUSY while it already runs).
    int socketThreadStart();
    /// Starts a loading thread over the preload list and does not wait for it; 0, or the error that kept the thread
    /// from being made. The sheets' pictures are loaded first, on the caller's thread. Without a thread the list is
    /// loaded on the caller's thread, and its end is queued all the same.
    int loadingThreadStart();
    /// The number of the list the latest `loadingThreadStart` took.
    unsigned getLoadingRun() const { return mLoadingRun; }

    /// Whether the socket thread has been started and not yet joined. Main thread.
    bool socketThreadRunning() const { return mSocketThread.joinable(); }
    /// Waits for the socket thread to end, once it has been told to stop.
    void joinSocketThread();

    /// Loads the static-data group `name` ("db_map", "db_prop", "db_youli", "db_cfg"). Tests replace it.
    using DataGroupLoader = std::function<void(const std::string& name)>;
    void setDataGroupLoader(DataGroupLoader loader) { mLoadGroup = std::move(loader); }
    /// Runs `work` on a new thread into `thread`: 0, or the error that kept the thread from being made. Tests replace
    /// it.
    using ThreadStarter = std::function<int(std::thread& thread, std::function<void()> work)>;
    void setThreadStarter(ThreadStarter starter) { mStartThread = std::move(starter); }

private:
    void loadList(const PreloadList& list) const;

    PreloadList mPreloadList;
    unsigned mLoadingRun = 0;
    std::thread mLoadingThread;
    std::thread mSocketThread;
    DataGroupLoader mLoadGroup;
    ThreadStarter mStartThread;
};

/// Reads the tables of a data group whole, each only while nothing of it is cached yet; other names read nothing.
void loadingDBFunc(const std::string& name);

/*
 * Runs HTTP requests on worker threads, at most four, started as needed. A request enters through
 * send and waits in mJobs until a worker takes it; the worker blocks in detail::perform, then
 * posts the answer to the main thread, where the handler runs. mLock guards the queue, the idle
 * count and the time-outs, and is let go during a transfer. Once shutDown has set mStopping, new
 * requests are dropped.
 */
#include "engine/network/Http.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "engine/network/Transfer.h"

namespace engine {
namespace {

// Enough for the passport, the server list and a report at once; the downloader has its own thread.
constexpr size_t kMaxThreads = 4;

}  // namespace

struct HttpClient::Job {
    HttpRequest request;
    Handler handler;
    BackgroundWork work;  // from the asking until the answer is on the main thread's list
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    shutDown();
}

void HttpClient::send(HttpRequest request, Handler handler) {
    std::lock_guard hold(mLock);
    if (mStopping) return;
    mJobs.push_back({std::move(request), std::move(handler), {}});
    // mIdle counts the workers waiting for a job. With four busy ones the job stays queued: a
    // worker tests the queue before it sleeps, so a wake-up that finds nobody loses nothing.
    if (mIdle == 0 && mThreads.size() < kMaxThreads) {
        mThreads.emplace_back([this] { work(); });
    } else {
        mWake.notify_one();
    }
}

void HttpClient::setTimeouts(float connect, long read) {
    std::lock_guard hold(mLock);
    mTimeouts = {connect, read};
}

HttpClient::Timeouts HttpClient::timeouts() const {
    std::lock_guard hold(mLock);
    return mTimeouts;
}

void HttpClient::get(std::string url, std::string tag, Handler handler) {
    send({.url = std::move(url), .tag = std::move(tag)}, std::move(handler));
}

void HttpClient::post(std::string url, std::string body, std::string tag, Handler handler) {
    send({.url = std::move(url), .tag = std::move(tag), .post = true, .body = std::move(body)}, std::move(handler));
}

void HttpClient::work() {
    std::unique_lock hold(mLock);
    while (true) {
        ++mIdle;
        mWake.wait(hold, [this] { return mStopping || !mJobs.empty(); });
        --mIdle;
        if (mStopping) return;
        Job job = std::move(mJobs.front());
        mJobs.pop_front();
        // Copied under the lock, so a later setTimeouts reaches just the jobs taken after it.
        const Timeouts timeouts = mTimeouts;
        hold.unlock();

        auto response = std::make_shared<HttpResponse>();
        response->tag = job.request.tag;
        const detail::Transfer transfer{
            .url = job.request.url,
            .post = job.request.post,
            .body = job.request.body,
            .headers = job.request.headers,
            .timeout = job.request.timeout,
            .connectTimeout = timeouts.connect > 0 ? timeouts.connect : job.request.connectTimeout,
            .stallTimeout = timeouts.read,
            .receive = [&](const char* data, size_t size) { return response->body.append(data, size), true; },
            .progress = [this](int64_t, int64_t) { return !mStopping; },
        };
        const detail::TransferResult result = detail::perform(transfer);
        response->status = result.status;
        response->error = result.error;
        if (result.status < 0) {
            // A cut reply may have left some bytes here; a handler that sees -1 gets none of them.
            response->body.clear();
            // Without the query, which may carry a session's key.
            const std::string_view url = job.request.url;
            logWarning("no answer from {} ({}): {}", url.substr(0, url.find('?')), job.request.tag, result.error);
        }
        if (!mStopping) {
            runOnMainThread([handler = std::move(job.handler), response] { handler(*response); });
        }

        hold.lock();
    }
}

void HttpClient::shutDown() {
    {
        // Set under the lock, so that a worker between testing the queue and falling asleep cannot
        // miss the wake-up.
        std::lock_guard hold(mLock);
        mStopping = true;
        mJobs.clear();
    }
    mWake.notify_all();
    // Joined with the lock released, since a worker needs it to leave its loop. A second call,
    // such as the destructor's, finds the list empty.
    for (auto& thread : mThreads) thread.join();
    mThreads.clear();
}

HttpClient& http() {
    return shared<HttpClient>();
}

}  // namespace engine

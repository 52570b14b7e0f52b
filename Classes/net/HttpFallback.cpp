// Requests that go by HTTP while the socket is not authenticated, and their replies, which carry socket frames.
#include <condition_variable>
#include <cstdio>
#include <deque>

#include <curl/curl.h>
#include <msgpack.hpp>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Shared.h"
#include "net/ClientSocket.h"
#include "net/Dispatch.h"
#include "services/config/GameConfig.h"
#include "services/config/ServerConfig.h"
#include "services/queue/MTNotificationQueue.h"
#include "services/utils/TextUtils.h"

namespace net {
namespace {

// Starts out as a failure, so perform can return early at any point and has to clear the flag only
// for a 2xx status.
struct Reply {
    long status = -1;  // -1: no answer
    bool failed = true;
    std::string error;
    std::string data;
};

struct Post {
    std::string url;
    std::string body;
    std::string tag;
    engine::BackgroundWork work;  // let go only once the reply is on the main thread's list
};

/// Performs the posts one after the other on its own thread; replies are handled on the main thread.
class HttpWorker {
public:
    // The thread starts in the constructor's body, when the lock, the queue and the flag that run
    // uses already exist, and after libcurl's global setup, which should come before other threads
    // use the library.
    HttpWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        mThread = std::thread([this] { run(); });
    }

    // Ends the worker without finishing its work: posts still waiting are dropped, and a running
    // transfer is aborted through progress. The joinable check makes a second call harmless.
    void shutDown() {
        {
            std::lock_guard hold(mLock);
            mStopping = true;
        }
        mWake.notify_all();
        if (mThread.joinable()) mThread.join();
    }

    void submit(Post post) {
        {
            std::lock_guard hold(mLock);
            mWaiting.push_back(std::move(post));
        }
        mWake.notify_all();
    }

private:
    void run() {
        while (true) {
            std::unique_lock hold(mLock);
            // The condition is tested under the lock, so a post submitted before the wait begins
            // is not missed and a spurious wake-up goes back to waiting.
            mWake.wait(hold, [this] { return mStopping || !mWaiting.empty(); });
            // Tested before the queue is touched, so a stop wins over waiting posts.
            if (mStopping) return;
            Post post = std::move(mWaiting.front());
            mWaiting.pop_front();
            // The transfer must run unlocked: progress takes this same mutex on this thread and
            // would deadlock, and submit would block its caller for the whole request.
            hold.unlock();
            Reply reply = perform(post);
            // The post's work ends with this scope, once the reply waits on the main thread's list: the main thread
            // may be waiting for it to end before it runs that list.
            engine::runOnMainThread(
                [tag = std::move(post.tag), reply = std::move(reply)] { onHttpRequestCompleted(tag, reply); });
        }
    }

    // libcurl may deliver a reply in many pieces, so each is added to the end. Returning any count
    // other than the bytes offered would make it fail the transfer.
    static size_t append(char* bytes, size_t size, size_t count, void* into) {
        static_cast<std::string*>(into)->append(bytes, size * count);
        return size * count;
    }

    // libcurl calls this repeatedly during a transfer, on the worker's thread; a nonzero result
    // aborts it, which lets shutDown join without waiting for a slow server.
    static int progress(void* worker, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* self = static_cast<HttpWorker*>(worker);
        std::lock_guard hold(self->mLock);
        return self->mStopping ? 1 : 0;
    }

    Reply perform(const Post& post) {
        Reply reply;
        CURL* curl = curl_easy_init();
        if (!curl) {
            reply.error = "no HTTP client";
            return reply;
        }
        curl_easy_setopt(curl, CURLOPT_URL, post.url.c_str());
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer and doesn't copy the bytes, so the post must outlive the
        // transfer. The size is given separately because the packed body is binary and may contain
        // zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body.size()));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kHttpConnectTimeout * 1000));
        // No data for a while is a failure, however long the whole reply takes.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kHttpReadTimeout);
        // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpWorker::append);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.data);
        // Without this, libcurl never calls the progress function, and a stop could not interrupt
        // a transfer.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpWorker::progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        const CURLcode result = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        // A transfer that breaks off keeps status -1, even if a status line had already arrived,
        // so it is reported as a network error.
        if (result != CURLE_OK) {
            reply.error = curl_easy_strerror(result);
        } else if (status < 200 || status > 299) {
            reply.status = status;
            reply.error = fmt::format("HTTP status {}", status);
        } else {
            reply.status = status;
            reply.failed = false;
        }
        return reply;
    }

    static void onHttpRequestCompleted(const std::string& tag, const Reply& reply) {
        ClientSocket::sharedClientSocket().onHttpRequestCompleted(tag, reply.status, reply.failed, reply.error,
                                                                  reply.data);
    }

    std::mutex mLock;
    std::condition_variable mWake;
    std::deque<Post> mWaiting;
    bool mStopping = false;
    std::thread mThread;
};

}  // namespace

// Packs a two-element msgpack array in the older raw format, which has no separate string type.
// Cookie "ab" and body "xyz" give 8 bytes: 0x92, 0xa2, the two letters, 0xa3, the three letters.
std::string ClientSocket::formatSendData(std::string_view cookie, std::string_view body) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_array(2);
    for (const std::string_view text : {cookie, body}) {
        packer.pack_v4raw(static_cast<uint32_t>(text.size()));
        packer.pack_v4raw_body(text.data(), static_cast<uint32_t>(text.size()));
    }
    return {buffer.data(), buffer.size()};
}

// Returns true once the post is queued, which says nothing about delivery; the outcome arrives
// later in onHttpRequestCompleted, with the command number as its tag. The address and cookie key
// are read now, so a later change doesn't affect a waiting post.
bool ClientSocket::sendHttpMessagePack(std::string_view body, int16_t commandId) {
    engine::shared<HttpWorker>().submit({ServerConfig::sharedServerConfig().getWebServerUrl(),
                                         formatSendData(GameConfig::sharedGameConfig().getCookieKey(), body),
                                         NumberUtils::int2str(commandId),
                                         {}});
    return true;
}

void ClientSocket::onHttpRequestCompleted(const std::string& tag, long status, bool failed, const std::string& error,
                                          std::string_view data) {
    // Comes before the outcome is looked at, so a failed request lowers the loading state as well.
    lowerLoading();
    engine::logDebug("HTTP Status Code: {}, tag = {}", status, tag);
    auto& queue = MTNotificationQueue::sharedNotificationQueue();
    if (failed) {
        // With no answer the status is -1 and the network error is posted; a server's refusal,
        // such as 500, becomes an alert.
        queue.postNotification(status == -1 ? kNetworkError : kAlert,
                               fmt::format("Status:{}, tag:{}, buffer:{}", status, tag, error));
        return;
    }
    onHttpReply(data);
}

// Passes each frame on as it is found, so those ahead of a damaged one have already been handled
// when the error is reported. A body that fails to decode is reported in decodeAndDispatch and
// doesn't stop the walk.
void ClientSocket::onHttpReply(std::string_view data) {
    protocol::FrameWalker walker(data);
    try {
        while (const auto frame = walker.next()) {
            // Each frame of a reply is traced on the standard output, as it is walked.
            fmt::print(stdout, "uBodyLen: {} , uCmd: {}\n", frame->head.uBodyLen, frame->head.uCmd);
            std::fflush(stdout);
            notifyMsg(frame->head, std::string(frame->body));
        }
        if (walker.cut()) throw std::runtime_error("the reply ends inside a frame");
    } catch (const std::exception& error) {
        MTNotificationQueue::sharedNotificationQueue().postNotification(
            kAlert, fmt::format("onHttpRequestCompleted exception: {}", error.what()));
        engine::logWarning("onHttpRequestCompleted exception: {}", error.what());
    }
}

}  // namespace net

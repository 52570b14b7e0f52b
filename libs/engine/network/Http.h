#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    /// Given back with the answer, so that one handler can tell its requests apart.
    std::string tag;
    bool post = false;
    std::string body;
    /// Whole lines, such as "Content-Type: application/json".
    std::vector<std::string> headers;
    /// Seconds for the whole exchange, and for making the connection.
    float timeout = 30;
    float connectTimeout = 10;
};

struct HttpResponse {
    std::string tag;
    /// The HTTP status, or -1 when no complete answer came: no connection, a time-out, a cut reply.
    int status = -1;
    std::string body;
    /// Why there was no answer, for the log.
    std::string error;

    bool succeeded() const { return status >= 200 && status < 300; }
};

/// HTTP requests from any thread, answered on the main thread in the next frame after the answer came. The TLS
/// certificate and host name of every server are verified.
class HttpClient {
public:
    using Handler = std::function<void(const HttpResponse&)>;

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    void send(HttpRequest request, Handler handler);
    void get(std::string url, std::string tag, Handler handler);
    void post(std::string url, std::string body, std::string tag, Handler handler);

    /// From now on every request must connect within `connect` seconds, in place of its own connect time-out, and
    /// fails once no data has come for `read` whole seconds; its limit for the whole exchange stays.
    void setTimeouts(float connect, long read);
    struct Timeouts {
        float connect = 0;  // 0: each request's own
        long read = 0;      // 0: none
    };
    Timeouts timeouts() const;

    /// Gives up the requests under way, whose handlers are then never called, and stops the threads.
    void shutDown();

private:
    struct Job;

    void work();

    mutable std::mutex mLock;
    std::condition_variable mWake;
    Timeouts mTimeouts;
    std::deque<Job> mJobs;
    std::vector<std::thread> mThreads;
    size_t mIdle = 0;
    std::atomic<bool> mStopping = false;
};

/// The game's HTTP client, created on first use.
HttpClient& http();

}  // namespace engine

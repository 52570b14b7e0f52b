/*
 * Runs a game server on loopback with two entrances, a framed TCP socket and an HTTP server that
 * also serves login-side queries, an update package and payment callbacks. Both entrances end in
 * DevServer::handle, which decodes a request, runs its handler on the shared World and emits the
 * answer into a buffer that the caller sends. Each socket connection has its own thread and
 * remembers its account, while an HTTP post names its account by key every time. Locks nest in one
 * order: world, then connection list, then a connection's send lock. The ports are known once
 * start returns, and stop joins the threads that start and the accept loop created.
 */
#include "devserver/DevServer.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <list>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devserver/features/Features.h"
#include "engine/base/Log.h"
#include "net/protocol/Frame.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/Refresh.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"

namespace devserver {
namespace {

using protocol::ProtoHead;

constexpr std::string_view kGamePath = "/game";
// A passport query that carries another app_id gets an empty answer, which becomes status 403.
constexpr std::string_view kApplicationId = "101";
// Reported as the newest version while no update is offered, and assumed for a client that sends
// no version.
constexpr std::string_view kPackageVersion = "1.0.4";
constexpr std::string_view kUpdatePath = "/update.zip";
/// Where the payment service reports a paid order, as the platform layer's payment order names it.
constexpr std::string_view kPaymentCallbackPath = "/app/api/uc/callback.php";
/// The version check's states: nothing new, and a resource update to download.
constexpr int kNoUpdate = 0;
constexpr int kResourceUpdate = 1;

/// The only requests that may come without a login key.
bool keyless(int16_t number) {
    // Request 100 gets past the account check in handle without an account; other numbers are
    // refused there until one is bound.
    return number == 100;
}

/// The HTTP fallback's body: the cookie key and one packed request, both raw.
struct HttpPost {
    // Arrives URL-encoded and is decoded before the account lookup; an empty one means that no key
    // was sent.
    std::string cookie;
    std::string body;
    WIRE_FIELDS(cookie, body)
};

/// The number a packed request begins with.
int16_t requestNumber(std::string_view body) {
    // Over HTTP there is no frame header to carry the number, so it is read from the first element
    // of the packed array. The reader here is a separate one, so the body stays whole for the
    // decoder in handle.
    wire::Reader in(body);
    if (in.array() == 0) throw wire::TypeError("a request without its number");
    return in.integer<int16_t>();
}

// Sends everything or reports failure. A send may take part of the bytes, so the view shrinks
// until it is empty, and empty input succeeds without a call.
bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// Fills exactly `length` bytes, across as many reads as that takes. A peer that closes midway
// gives 0 and so false, while a length of 0 succeeds at once, as for a frame without a body.
bool readAll(int fd, char* into, size_t length) {
    while (length > 0) {
        const ssize_t got = ::recv(fd, into, length, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        length -= static_cast<size_t>(got);
    }
    return true;
}

/// Appends one frame; a body too long for its header is a fault of the handler that made it.
void appendFrame(std::string& frames, int16_t number, std::string_view body) {
    // An oversized message is logged and leaves `frames` untouched. Callers compare sizes or test
    // for emptiness to learn whether a frame was added, which keeps the frame counts right.
    if (body.size() > ProtoHead::kMaxBody) {
        engine::complain("message {} is {} bytes, more than a frame holds", number, body.size());
        return;
    }
    frames += protocol::frame(number, body);
}

// Quotes a text for JSON by putting a backslash before quotes and backslashes: a"b becomes "a\"b".
// Other bytes pass through as they are.
std::string jsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// The state behind DevServer, and the Peers through which handlers and timed events reach other
// players. Code that needs several locks takes worldLock first, then connectionsLock, then a
// sendLock; another order could deadlock against deliver, which runs under the world lock.
struct DevServer::Impl : Peers {
    // One accepted socket. It is shared by the list, its own thread and whoever is pushing to it,
    // and the descriptor closes when the last of them lets go, so a late writer can't hit a reused
    // descriptor number.
    struct Connection {
        int fd = -1;
        std::mutex sendLock;
        Account* account = nullptr;  // under the world lock
        std::thread thread;
        // Set as the serving thread's last step. From then on pushes and counts skip the
        // connection, and reapFinished may join its thread.
        std::atomic<bool> finished = false;
        // The client's port in host byte order, by which traffic finds the connection.
        uint16_t clientPort = 0;
        std::atomic<uint64_t> framesRead = 0;
        std::atomic<uint64_t> framesWritten = 0;

        ~Connection() {
            if (fd >= 0) ::close(fd);
        }

        /// A push may still hold the connection after its thread ended; the descriptor stays its own until then.
        /// Frames wait behind those held back, so that the connection keeps their order.
        bool write(std::string_view bytes, size_t frames, bool holdBack = false) {
            std::lock_guard hold(sendLock);
            // Once one frame is held, later writes queue too, even those that didn't ask for it.
            // With answer A held and a push B following, release sends A then B. Queued frames
            // count as written only when they are sent.
            if (holdBack || heldFrames > 0) {
                held += bytes;
                heldFrames += frames;
                return true;
            }
            if (!sendAll(fd, bytes)) return false;
            framesWritten += frames;
            return true;
        }
        void release() {
            std::lock_guard hold(sendLock);
            if (heldFrames == 0) return;
            // If the send fails, the held frames are dropped uncounted, and the queue is cleared
            // either way so that later writes go straight to the socket.
            if (sendAll(fd, held)) framesWritten += heldFrames;
            held.clear();
            heldFrames = 0;
        }

    private:
        std::string held;  // under the send lock
        size_t heldFrames = 0;
    };

    explicit Impl(ServerOptions options) : options(options), world(options.seed) { addFeatures(handlers); }

    ServerOptions options;
    std::mutex worldLock;  // one request at a time
    World world;
    Handlers handlers;
    wire::Decoders requests = wire::Decoders::requests();

    std::mutex mishapLock;
    std::function<Mishap(int16_t)> mishaps;
    Mishap mishapFor(int16_t number) {
        std::lock_guard hold(mishapLock);
        // The chooser runs under mishapLock, so it must not call setMishaps. Without a chooser
        // every request is handled normally.
        return mishaps ? mishaps(number) : Mishap::None;
    }
    /// A request unhandled, as a busy server answers it.
    void refuseBusy(const Exchange::Emit& emit, ServerClock& clock) {
        // The exchange has no account and no peers, and the request is neither decoded nor passed
        // to a handler.
        Exchange(world, clock, nullptr, emit).refuse(kRefusedRequest, "服务器繁忙，请稍后再试");
    }

    std::mutex updateLock;
    std::string updateVersion;  // empty: no update is offered
    std::string updatePackage;

    httplib::Server http;
    std::thread httpThread;
    int httpPort = 0;

    int listener = -1;
    uint16_t port = 0;
    std::thread acceptThread;
    std::mutex connectionsLock;
    std::list<std::shared_ptr<Connection>> connections;

    void serveConnection(DevServer& server, Connection& connection);
    /// The live socket connections authenticated for an account.
    std::vector<std::shared_ptr<Connection>> connectionsOf(std::string_view accountName) {
        // Takes the world lock because Connection::account is guarded by it. Code that already
        // holds that lock must not come here, as the mutex isn't recursive.
        std::lock_guard hold(worldLock);
        const Account* account = world.byName(accountName);
        std::lock_guard holdList(connectionsLock);
        std::vector<std::shared_ptr<Connection>> found;
        for (const auto& connection : connections) {
            // An unknown account name gives a null account, which without this test would match
            // the connections that haven't logged in.
            if (account && !connection->finished && connection->account == account) found.push_back(connection);
        }
        return found;
    }
    // Called by handlers, under the world lock.
    std::vector<Account*> online() override {
        std::lock_guard holdList(connectionsLock);
        std::vector<Account*> found;
        for (const auto& connection : connections) {
            // An account with two live connections is listed once, so a handler that loops over
            // the players treats each one a single time.
            if (!connection->finished && connection->account &&
                std::ranges::find(found, connection->account) == found.end())
                found.push_back(connection->account);
        }
        return found;
    }
    // Writes to every live connection of the account right away. The answer to the request being
    // handled is sent after its handler returns, so a message delivered to the same player's
    // unheld connection goes out before that answer.
    void deliver(const Account& to, int16_t number, const std::string& body) override {
        std::string bytes;
        appendFrame(bytes, number, body);
        std::lock_guard holdList(connectionsLock);
        for (const auto& connection : connections) {
            // A body too long for a frame leaves `bytes` empty, and the write then counts no
            // frame.
            if (!connection->finished && connection->account == &to) connection->write(bytes, bytes.empty() ? 0 : 1);
        }
    }
    /// Runs the timed events; under the world lock.
    void runTimed(int64_t now) {
        // Passing this as the peers lets a timed event send messages to players online.
        Tick tick(world, now, this);
        for (const TimedEvent& event : handlers.timed()) event(tick);
    }
    std::thread tickerThread;
    std::mutex tickerLock;
    std::condition_variable tickerWake;
    bool tickerStop = false;  // under the ticker lock

    void acceptLoop(DevServer& server);
    void reapFinished();
    std::string passport(const httplib::Request& request, const DevServer& server);
};

DevServer::DevServer(ServerOptions options) : mImpl(std::make_unique<Impl>(options)), mClock(options.startTime) {
    // The clock first stands at startTime and then runs on from there. With a start of 1000 and a
    // wall clock at 5000 it stores -4000, so it still reads 1000 now and 1010 ten seconds later.
    if (options.live) mClock.followWallClock();
}

DevServer::~DevServer() {
    stop();
}

// Binds both ports before starting a thread, so a failure to bind throws with the socket listener
// closed and no thread left to join. The listener is then -1, which makes a later stop do nothing.
void DevServer::start() {
    Impl& impl = *mImpl;
    impl.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(impl.listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Loopback keeps the server reachable from this machine alone.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(impl.options.port);
    socklen_t length = sizeof address;
    if (impl.listener < 0 || ::bind(impl.listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(impl.listener, 16) != 0 ||
        ::getsockname(impl.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The reason is taken before close, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        if (impl.listener >= 0) ::close(impl.listener);
        impl.listener = -1;
        throw std::runtime_error(fmt::format("cannot listen on 127.0.0.1:{}: {}", impl.options.port, reason));
    }
    // With a requested port of 0 the system picks one, so the real port is read back from the
    // socket.
    impl.port = ntohs(address.sin_port);

    impl.http.Post(std::string(kGamePath), [this](const httplib::Request& request, httplib::Response& response) {
        HttpPost post;
        int16_t number = 0;
        try {
            wire::unpack(request.body, post);
            number = requestNumber(post.body);
        } catch (const std::exception&) {
            response.status = 400;
            return;
        }
        Account* bound = nullptr;
        std::string frames;
        const Exchange::Emit emit = [&](int16_t out, std::string body) { appendFrame(frames, out, body); };
        // The false leaves a '+' in the key as it is instead of turning it into a space.
        const std::string key = httplib::detail::decode_url(post.cookie, false);
        {
            // Held for the lookup alone, since handle takes the same lock itself.
            std::lock_guard hold(mImpl->worldLock);
            bound = key.empty() ? nullptr : mImpl->world.byKey(key);
        }
        // Held frames can't wait on a connection that ends with its answer: the request is handled at once.
        const Mishap mishap = mImpl->mishapFor(number);
        if (mishap == Mishap::Drop) {
            response.status = 503;
            return;
        }
        if (mishap == Mishap::Refuse) {
            mImpl->refuseBusy(emit, mClock);
        } else if (!key.empty() && !bound) {
            // A key that was sent but matches no account is refused here, even for a request that
            // needs no key. Without a key the request goes on to handle, which applies the keyless
            // rule.
            Exchange refusal(mImpl->world, mClock, nullptr, emit);
            refusal.refuse(kRefusedAccount, "登录已失效");
        } else {
            // `bound` is local to this post, so an account that a handler binds is forgotten with
            // the answer, and the next post must bring its key.
            handle(bound, number, post.body, emit);
        }
        response.set_content(frames, "application/octet-stream");
    });
    const auto passport = [this](const httplib::Request& request, httplib::Response& response) {
        const std::string json = mImpl->passport(request, *this);
        if (json.empty()) {
            response.status = 403;
            return;
        }
        response.set_content(json, "application/json");
    };
    impl.http.Get(std::string(kUpdatePath), [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard hold(mImpl->updateLock);
        if (mImpl->updateVersion.empty()) {
            response.status = 404;
            return;
        }
        response.set_content(mImpl->updatePackage, "application/zip");
    });
    // A paid order: its gold and VIP level reach the player at once.
    impl.http.Post(std::string(kPaymentCallbackPath),
                   [this](const httplib::Request& request, httplib::Response& response) {
                       httplib::Params form = request.params;
                       // Fields in the body are added to those in the URL, so the order may come
                       // either way.
                       httplib::detail::parse_query_text(request.body, form);
                       const auto field = [&form](const char* name) {
                           const auto found = form.find(name);
                           return found == form.end() ? std::string() : found->second;
                       };
                       std::optional<PaidOrder> paid;
                       {
                           // The lock must end with this block: push looks up the account's
                           // connections under the same lock and would deadlock on it.
                           std::lock_guard hold(mImpl->worldLock);
                           paid = payOrder(mImpl->world, field("orderId"), field("productPrice"));
                       }
                       if (!paid) {
                           response.status = 400;
                           response.set_content("fail", "text/plain");
                           return;
                       }
                       push(paid->account, paid->resources);
                       push(paid->account, paid->role);
                       response.set_content("success", "text/plain");
                   });
    impl.http.Post("/index.php", passport);
    impl.http.Get("/index.php", passport);
    // Without the library's shared port, a port that another server holds is refused instead of split between both.
    impl.http.set_socket_options([](int fd) {
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (impl.options.httpPort == 0) {
        impl.httpPort = impl.http.bind_to_any_port("127.0.0.1");
    } else {
        impl.httpPort = impl.http.bind_to_port("127.0.0.1", impl.options.httpPort) ? impl.options.httpPort : -1;
    }
    // Either bind call reports failure as -1 here.
    if (impl.httpPort <= 0) {
        ::close(impl.listener);
        impl.listener = -1;
        throw std::runtime_error(fmt::format("cannot listen on 127.0.0.1:{}", impl.options.httpPort));
    }
    impl.httpThread = std::thread([&impl] { impl.http.listen_after_bind(); });
    impl.acceptThread = std::thread([this] { mImpl->acceptLoop(*this); });
    // Bound already, so connections wait in the backlog until the thread takes them.
    if (impl.options.live) {
        // Cleared before the thread starts, or a flag left by an earlier stop would end it at
        // once.
        impl.tickerStop = false;
        impl.tickerThread = std::thread([this] {
            Impl& impl = *mImpl;
            std::unique_lock hold(impl.tickerLock);
            // wait_for returns false after a second without a stop, which runs a tick, and true
            // once tickerStop is set, which ends the loop.
            while (!impl.tickerWake.wait_for(hold, std::chrono::seconds(1), [&] { return impl.tickerStop; })) {
                // The ticker lock is let go during the tick, so stop can set its flag without
                // waiting for the world's timed events.
                hold.unlock();
                tick();
                hold.lock();
            }
        });
    }
}

// Does nothing when the listener is already closed, so the destructor may follow an explicit stop.
// The accept thread is joined before the connections are collected; otherwise a new one could join
// the list afterwards and never be shut down.
void DevServer::stop() {
    Impl& impl = *mImpl;
    if (impl.listener < 0) return;
    if (impl.tickerThread.joinable()) {
        {
            std::lock_guard hold(impl.tickerLock);
            impl.tickerStop = true;
        }
        impl.tickerWake.notify_all();
        impl.tickerThread.join();
    }
    impl.http.stop();
    if (impl.httpThread.joinable()) impl.httpThread.join();
    ::shutdown(impl.listener, SHUT_RDWR);
    if (impl.acceptThread.joinable()) impl.acceptThread.join();
    ::close(impl.listener);
    impl.listener = -1;
    std::list<std::shared_ptr<Impl::Connection>> connections;
    {
        std::lock_guard hold(impl.connectionsLock);
        // The list is swapped out so that the joins below run without connectionsLock, which a
        // handler still at work may need for online or deliver.
        connections.swap(impl.connections);
    }
    // Shutting down wakes a thread blocked in recv. All are woken before the first join, so they
    // wind down together.
    for (const auto& connection : connections) ::shutdown(connection->fd, SHUT_RDWR);
    for (const auto& connection : connections) connection->thread.join();
}

uint16_t DevServer::httpPort() const {
    return static_cast<uint16_t>(mImpl->httpPort);
}

uint16_t DevServer::port() const {
    return mImpl->port;
}

std::string DevServer::passportUrl() const {
    return fmt::format("http://127.0.0.1:{}", httpPort());
}

std::string DevServer::gameUrl() const {
    return passportUrl() + std::string(kGamePath);
}

// An empty version withdraws the offer: the version check then reports nothing new and the
// download answers 404.
void DevServer::offerUpdate(std::string version, std::string package) {
    std::lock_guard hold(mImpl->updateLock);
    mImpl->updateVersion = std::move(version);
    mImpl->updatePackage = std::move(package);
}

void DevServer::inspect(const std::function<void(World&)>& look) {
    std::lock_guard hold(mImpl->worldLock);
    // The callback runs under the world lock, so it must not call push, drop, connections, tick or
    // inspect, which take that lock too.
    look(mImpl->world);
}

// Runs what is due without waiting for a request. A live server does this about once a second;
// otherwise timed events run when this is called or a request is handled.
void DevServer::tick() {
    std::lock_guard hold(mImpl->worldLock);
    mImpl->runTimed(mClock.now());
}

// The shared path of both entrances. It holds the world lock from the timed events to the last
// emitted message, so requests see the world one after another. The caller must not hold that
// lock, and `emit` runs under it.
void DevServer::handle(Account*& bound, int16_t number, std::string_view body, const Exchange::Emit& emit) {
    std::lock_guard hold(mImpl->worldLock);
    mImpl->runTimed(mClock.now());  // what fell due comes before the answer
    Exchange exchange(mImpl->world, mClock, bound, emit, mImpl.get());
    wire::Decoder* decoder = number > 0 ? mImpl->requests.find(number) : nullptr;
    if (!decoder) return exchange.refuse(kRefusedRequest, fmt::format("未知请求 {}", number));
    // The number is checked first, so an unknown request is reported as such even when no account
    // is bound.
    if (!bound && !keyless(number)) return exchange.refuse(kRefusedAccount, "登录已失效");
    wire::Decoded request;
    try {
        request = decoder->decode(body);
    } catch (const std::exception& error) {
        return exchange.refuse(kRefusedRequest, fmt::format("请求 {} 无法解析", number));
    }
    if (const Handler* handler = mImpl->handlers.find(number)) {
        (*handler)(exchange, engine::Payload(request.value, *request.type));
    } else {
        exchange.send(SCmd900{});  // no feature answers it yet; the filler lowers the client's overlay
    }
    // A handler may have bound or changed the exchange's account, as a login does, and the
    // caller's binding follows it. The refusals above return earlier and leave the binding as it
    // was.
    bound = exchange.account();
}

void DevServer::Impl::acceptLoop(DevServer& server) {
    while (true) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (fd < 0) {
            // An interrupted call, or a client that gave up before it was accepted, doesn't end
            // the loop.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // the listener was shut down
        }
        // Ended connections are collected when the next one arrives; those left over are joined by
        // stop.
        reapFinished();
        auto connection = std::make_shared<Connection>();
        connection->fd = fd;
        connection->clientPort = ntohs(peer.sin_port);
        std::lock_guard hold(connectionsLock);
        connections.push_back(connection);
        // The thread keeps its own reference to the connection, while the list's is dropped after
        // the join. Were the thread to drop the last one itself, it would destroy its own joinable
        // std::thread, which terminates the program.
        connection->thread = std::thread([this, &server, connection] { serveConnection(server, *connection); });
    }
}

void DevServer::Impl::reapFinished() {
    std::list<std::shared_ptr<Connection>> finished;
    {
        std::lock_guard hold(connectionsLock);
        for (auto at = connections.begin(); at != connections.end();) {
            if ((*at)->finished) {
                finished.push_back(*at);
                at = connections.erase(at);
            } else {
                ++at;
            }
        }
    }
    // Joined outside the list lock, so others can use the list meanwhile. The descriptors close
    // when the local list goes, unless a push still holds one.
    for (const auto& connection : finished) connection->thread.join();
}

// Reads one frame at a time and answers it before reading the next, so a client's answers come in
// the order of its requests. A closed peer, a failed write or a drop mishap ends the loop.
void DevServer::Impl::serveConnection(DevServer& server, Connection& connection) {
    std::string header(ProtoHead::kSize, '\0');
    std::string body;
    while (readAll(connection.fd, header.data(), header.size())) {
        const ProtoHead head = ProtoHead::read(header);
        body.resize(head.uBodyLen);
        if (!readAll(connection.fd, body.data(), body.size())) break;
        std::string frames;
        size_t count = 0;
        const Exchange::Emit emit = [&](int16_t number, std::string out) {
            const size_t before = frames.size();
            appendFrame(frames, number, out);
            // Counts the frames really added, as an oversized message adds none.
            if (frames.size() != before) ++count;
        };
        Account* bound;
        {
            std::lock_guard hold(worldLock);
            // A copy is handed to handle, which may change it while it holds the world lock; the
            // result is stored back under that lock below.
            bound = connection.account;
        }
        if (head.uCmd == CCmd104::kNumber) {
            // The key names the account of the connection; an unknown one leaves the connection as it was.
            std::lock_guard hold(worldLock);
            Account* keyed = nullptr;
            try {
                keyed = world.byKey(httplib::detail::decode_url(wire::unpack<CCmd104>(body).cookie, false));
            } catch (const std::exception&) {
            }
            if (keyed) bound = keyed;
        }
        const Mishap mishap = mishapFor(head.uCmd);
        if (mishap == Mishap::Drop) {
            ::shutdown(connection.fd, SHUT_RDWR);
            // The request is neither handled nor answered, and it doesn't count in framesRead.
            break;
        }
        if (mishap == Mishap::Refuse) {
            refuseBusy(emit, server.clock());
        } else {
            server.handle(bound, head.uCmd, body, emit);
        }
        {
            std::lock_guard hold(worldLock);
            // Stored before the answer is written, so once a client has its login answer, a push
            // to its account finds this connection.
            connection.account = bound;
        }
        if (!connection.write(frames, count, mishap == Mishap::Hold)) break;
        // Counted after the answer was sent or held, so a request still being handled doesn't show
        // in traffic.
        ++connection.framesRead;
    }
    connection.finished = true;
}

size_t DevServer::connections(std::string_view accountName) {
    return mImpl->connectionsOf(accountName).size();
}

// Sends to every live connection of the account. True means that at least one was found, not that
// the bytes arrived. It takes the world lock, so a handler must use deliver instead.
bool DevServer::push(std::string_view accountName, int16_t number, std::string_view body) {
    const auto targets = mImpl->connectionsOf(accountName);
    const std::string bytes = protocol::frame(number, body);
    for (const auto& connection : targets) connection->write(bytes, 1);
    return !targets.empty();
}

std::optional<DevServer::Traffic> DevServer::traffic(uint16_t clientPort) {
    std::lock_guard hold(mImpl->connectionsLock);
    for (const auto& connection : mImpl->connections) {
        if (!connection->finished && connection->clientPort == clientPort)
            return Traffic{connection->framesRead, connection->framesWritten};
    }
    return std::nullopt;
}

void DevServer::setMishaps(std::function<Mishap(int16_t number)> choose) {
    std::lock_guard hold(mImpl->mishapLock);
    mImpl->mishaps = std::move(choose);
}

void DevServer::releaseHeld() {
    std::lock_guard hold(mImpl->connectionsLock);
    // Each connection sends its held frames in the order they were queued and then returns to
    // direct writes.
    for (const auto& connection : mImpl->connections) connection->release();
}

size_t DevServer::drop(std::string_view accountName) {
    const auto targets = mImpl->connectionsOf(accountName);
    for (const auto& connection : targets) {
        // Lingering with a timeout of zero makes the later close discard unsent data instead of
        // trying to deliver it. The shutdown then wakes the serving thread, which ends its loop.
        linger off{1, 0};
        ::setsockopt(connection->fd, SOL_SOCKET, SO_LINGER, &off, sizeof off);
        ::shutdown(connection->fd, SHUT_RDWR);
    }
    return targets.size();
}

// Answers the queries to /index.php by their `ctl` and `met` fields. An empty string means that
// the query isn't recognised.
std::string DevServer::Impl::passport(const httplib::Request& request, const DevServer& server) {
    httplib::Params form = request.params;
    httplib::detail::parse_query_text(request.body, form);
    const auto value = [&](const std::string& name) {
        const auto found = form.find(name);
        return found == form.end() ? std::string() : found->second;
    };
    std::string offered;
    {
        std::lock_guard hold(updateLock);
        // Copied once, so one answer can't mix two versions when offerUpdate runs meanwhile.
        offered = updateVersion;
    }
    // The downloader asks for the newest version by itself, and reads the whole body as the version.
    if (value("ctl") == "ApiApp" && value("met") == "returnVersion")
        return offered.empty() ? std::string(kPackageVersion) : offered;
    if (value("ctl") != "ApiApp" || value("app_id") != kApplicationId) return {};
    if (value("met") == "getAppServer") {
        return fmt::format(
            R"([{{"server_id":1,"server_name":"{}","server_prefix":"{}","server_url":{},"socket_ip":"127.0.0.1",)"
            R"("socket_port":{},"server_type":1,"server_state":1,"server_stop_tip":""}}])",
            "桃园", "1区", jsonText(server.gameUrl()), port);
    }
    if (value("met") == "version") {
        std::string version = value("client_version");
        if (version.empty()) version = kPackageVersion;
        // Any difference counts as an update, with no ordering of versions. A client at 1.0.4
        // offered 1.0.5 gets state 1 and 1.0.5; once it reports 1.0.5 it gets state 0 and its own
        // version back.
        const bool update = !offered.empty() && offered != version;
        return fmt::format(R"({{"state":{},"current_version":{},"zip_url":{}}})", update ? kResourceUpdate : kNoUpdate,
                           jsonText(update ? offered : version),
                           jsonText(server.passportUrl() + std::string(kUpdatePath)));
    }
    return {};
}

}  // namespace devserver

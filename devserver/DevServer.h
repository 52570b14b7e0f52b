// The stand-in server: passport pages and the HTTP fallback on one port, socket frames on another, both on loopback,
// for any number of clients at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Clock.h"
#include "devserver/Handlers.h"
#include "devserver/state/World.h"

namespace devserver {

struct ServerOptions {
    uint16_t httpPort = 0;  ///< 0: any free port
    uint16_t port = 0;      ///< 0: any free port
    uint32_t seed = 1;      ///< for keys and names
    int64_t startTime = 1'700'000'000;
    /// The server as a player meets it: its clock runs with the wall clock from `startTime` on, and a ticker runs the
    /// timed events every second. Off, as tests have it, the clock stands until it is moved and the timed events run
    /// only before a request or on `tick`.
    bool live = false;
};

class DevServer {
public:
    explicit DevServer(ServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Listens on both ports and serves until `stop`. Throws std::runtime_error when a port can't be had.
    void start();
    void stop();

    uint16_t httpPort() const;
    uint16_t port() const;
    /// The passport service's address, without a trailing slash.
    std::string passportUrl() const;
    /// The game server's web address, where the HTTP fallback posts.
    std::string gameUrl() const;

    ServerClock& clock() { return mClock; }

    /// Runs the timed events at the clock's now, as the ticker does, with no request handled meanwhile.
    void tick();

    /// From now on the version check offers a resource update to `version` to every client that has another: the
    /// zip `package` (files at their places in the client's writable folder) is served at the reply's "zip_url".
    void offerUpdate(std::string version, std::string package);

    /// Runs `look` on the world, with no request handled meanwhile.
    void inspect(const std::function<void(World&)>& look);

    /// Sends a frame to every socket connection authenticated for `accountName`; false when there is none.
    bool push(std::string_view accountName, int16_t number, std::string_view body);
    template <class T>
    bool push(std::string_view accountName, T message) {
        message.commandId = static_cast<int16_t>(-T::kNumber);
        return push(accountName, message.commandId, wire::pack(message));
    }
    /// Ends every socket connection of `accountName` at once; the count of them.
    size_t drop(std::string_view accountName);
    /// The count of socket connections authenticated for `accountName`.
    size_t connections(std::string_view accountName);

    /// The frames read and written on the live socket connection whose client end has the port `clientPort`: a test
    /// compares them with the client's own count to know that nothing is under way. None when there is no such one.
    struct Traffic {
        uint64_t read = 0;
        uint64_t written = 0;
    };
    std::optional<Traffic> traffic(uint16_t clientPort);

    /// What becomes of a request before it is handled, for tests that play against an unreliable server.
    enum class Mishap {
        None,
        Refuse,  ///< message 1 alone, unhandled, as a busy server answers
        Drop,    ///< unhandled, and the connection ends (by HTTP: no answer)
        Hold,    ///< handled, but its frames, and those after them on its connection, wait for `releaseHeld`
    };
    /// Asked for every request, by either transport; null, as at the start: every request is handled.
    void setMishaps(std::function<Mishap(int16_t number)> choose);
    /// Writes the frames held back on each connection, in order.
    void releaseHeld();

    /// Handles one request body by the number it carries, as either transport does; `bound` is the account the
    /// request comes from (null when unknown) and may be changed by it. The frames go to `emit` in order.
    void handle(Account*& bound, int16_t number, std::string_view body, const Exchange::Emit& emit);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    ServerClock mClock;
};

}  // namespace devserver

// yav-devserver: the stand-in game server, on loopback, until interrupted.
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "devserver/DevServer.h"

int main(int argc, char** argv) {
    CLI::App app{"The stand-in game server: passport pages, HTTP fallback and socket frames on 127.0.0.1"};
    devserver::ServerOptions options;
    // Played against, the server's day is the player's: its clock runs with the wall clock and its events on time.
    options.live = true;
    options.startTime = devserver::ServerClock::wallNow();
    app.add_option("--http-port", options.httpPort, "port of the passport pages and the HTTP fallback (0: any)");
    app.add_option("--port", options.port, "port of the socket frames (0: any)");
    app.add_option("--seed", options.seed, "seed of the login keys and role names");
    app.add_option("--start-time", options.startTime,
                   "the server's time at start, in seconds since the epoch (default: now)");
    CLI11_PARSE(app, argc, argv);

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // before the server's threads, which inherit it

    devserver::DevServer server(options);
    try {
        server.start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("passport %s, game %s, socket 127.0.0.1:%u\n", server.passportUrl().c_str(), server.gameUrl().c_str(),
                server.port());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}

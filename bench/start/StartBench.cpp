// The game as a player starts it, in real processes under a display of their own, against a bare program that opens
// the same window, font and keyed database and nothing more; and a walk through every screen, in a process of its
// own, against what it held at home.
//
// The two starts take turns, the game first in one round and the bare program in the next, and each is measured in
// the processor time that its process used until it showed what it starts for, stopped the moment it says so: a
// change of load falls on both alike, and the time that other programs hold the processor does not count.
//
// ratio: process start to the login screen against the bare program's start = Start:game / Start:bare <= 1.5
// ratio: peak memory at home against the bare program's plus 64 MB = GameAtHome:peak / Start:allowance <= 1
// ratio: peak memory over a walk through every screen, home's plus 64 MB = ScreenWalk:peak / ScreenWalk:allowance <= 1
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/screens/Stage.h"
#include "data/tables/Database.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

/// The window of the game's processes here: the smallest phone, where the design world is one pixel a point.
constexpr int kWidth = 320;
constexpr int kHeight = 480;
/// The login screen's enter button, in window pixels.
constexpr int kEnterX = 160;
constexpr int kEnterY = kHeight - 90;
/// Logged when the login scene is asked for, through the loading scene, and again when it takes the stage.
constexpr char kLoginShown[] = "runScene:1";
constexpr char kHomeShown[] = "runScene:10";
constexpr char kBareReady[] = "ready";
/// How long the home screen runs before its peak is read: its panels, chat and prizes have come in.
constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kPatience = std::chrono::seconds(60);

/// The bare program: when the bench runs itself with YAV_BARE_DATABASE set, it opens a window, draws a line of the
/// game's font, opens the keyed database there, says it is ready and waits to be ended.
[[noreturn]] void bareProgram(const char* database) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("yav", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    TTF_Init();
    std::string face;
    std::error_code fault;
    for (fs::recursive_directory_iterator entry("/usr/share/fonts", fault), end; !fault && entry != end;
         entry.increment(fault)) {
        if (entry->path().filename() == "LXGWWenKai-Regular.ttf") face = entry->path().string();
    }
    TTF_Font* font = TTF_OpenFont(face.c_str(), 12);
    tables::SDb::configure(database, buildSettings().databaseKey);
    const int tables = tables::SDb::sharedDbHandle().execAndGet("SELECT count(*) FROM sqlite_master").getInt();
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "进入游戏", {255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_RenderClear(renderer);
    SDL_Rect place{10, 10, text ? text->w : 0, text ? text->h : 0};
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_RenderPresent(renderer);
    std::printf("%s %d\n", kBareReady, tables);
    std::fflush(stdout);
    for (;;) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 100) && event.type == SDL_QUIT) break;
    }
    std::_Exit(0);
}

const bool kBareRun = [] {
    if (const char* database = std::getenv("YAV_BARE_DATABASE")) bareProgram(database);
    return false;
}();

/// The most that a process has held resident, in bytes: `pid` is a number or "self".
double peakBytesOf(const std::string& pid) {
    std::ifstream status("/proc/" + pid + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) * 1024;
    }
    return 0;
}

constexpr char kWalkVariable[] = "YAV_SCREEN_WALK";
constexpr char kWalkDone[] = "walked";
/// Frames that home runs before its peak is read, so that its timelines have played.
constexpr int kHomeFrames = 60;

/// The walk, run in a process of its own (the bench runs itself with YAV_SCREEN_WALK set): home on the stage as a
/// player meets it, then every registered screen in turn, built with its sample, shown for a frame and closed. It
/// prints the peak at home and the peak after the walk.
void WalkHere(benchmark::State& state) {
    for (auto _ : state) {
        bench::Stage stage;
        const engine::Ref<BaseScene> scene = stage.runScene();
        const LayoutClass* home = screens().findLayout("MainLayer");
        if (!home) return state.SkipWithError("no home screen");
        engine::Ref<engine::Node> main = engine::layouts().build(home->file);
        scene->addChild(main);
        home->sample(*main);
        stage.app.step(kHomeFrames);
        const double atHome = peakBytesOf("self");
        main->removeFromParent();
        stage.app.step();
        int walked = 0;
        for (const LayoutClass& entry : screens().layoutClasses()) {
            stage.show(*scene, entry);
            ++walked;
        }
        std::printf("%s %d %.0f %.0f\n", kWalkDone, walked, atHome, peakBytesOf("self"));
        std::fflush(stdout);
    }
}
const bool kWalkRegistered =
    std::getenv(kWalkVariable) && benchmark::RegisterBenchmark("WalkHere", WalkHere)->Iterations(1) != nullptr;

fs::path binDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

/// A process of ours with its output read line by line, and its log too when asked (the game logs to its error
/// stream); ended when dropped.
class Process {
public:
    Process(std::vector<std::string> arguments, const std::map<std::string, std::string>& extra, bool log = false) {
        std::map<std::string, std::string> values;
        for (char** each = environ; *each; ++each) {
            const std::string line = *each;
            const auto equals = line.find('=');
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
        for (const auto& [name, value] : extra) values[name] = value;
        std::vector<std::string> environment;
        for (const auto& [name, value] : values) environment.push_back(name + "=" + value);

        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (log) {
            posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv, envp;
        for (auto& each : arguments) argv.push_back(each.data());
        for (auto& each : environment) envp.push_back(each.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        mStarted = Clock::now();
        const int failed = posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        mOut = out[0];
        if (failed) throw std::runtime_error("cannot start " + arguments[0]);
    }

    /// Asked to end, then made to when it takes longer than a second.
    ~Process() {
        if (!mReaped) kill(mPid, SIGTERM);
        for (int tries = 0; !mReaped && tries < 100 && waitpid(mPid, nullptr, WNOHANG) == 0; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (tries == 99) {
                kill(mPid, SIGKILL);
                waitpid(mPid, nullptr, 0);
            }
        }
        close(mOut);
    }

    pid_t pid() const { return mPid; }
    Clock::time_point started() const { return mStarted; }

    /// Reads until a line holds `text`; the line, or nothing when the process ends or the wait runs out first.
    std::optional<std::string> waitFor(const std::string& text, Clock::duration patience = kPatience) {
        const auto deadline = Clock::now() + patience;
        for (;;) {
            for (auto end = mBuffer.find('\n'); end != std::string::npos; end = mBuffer.find('\n')) {
                std::string line = mBuffer.substr(0, end);
                mBuffer.erase(0, end + 1);
                if (line.find(text) != std::string::npos) return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd wait{mOut, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(mOut, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            mBuffer.append(chunk, static_cast<size_t>(got));
        }
    }

    /// The most the process has held resident, in bytes.
    double peakBytes() const { return peakBytesOf(std::to_string(mPid)); }

    /// Ends the process at once: the processor seconds that it used, on all its threads, those ended before too.
    double endForProcessorTime() {
        kill(mPid, SIGKILL);
        rusage usage{};
        if (wait4(mPid, nullptr, 0, &usage) != mPid) return 0;
        mReaped = true;
        const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

private:
    bool mReaped = false;
    pid_t mPid = 0;
    int mOut = -1;
    Clock::time_point mStarted;
    std::string mBuffer;
};

std::string firstLine(Process& process) {
    auto line = process.waitFor("");
    if (!line) throw std::runtime_error("a helper process said nothing");
    return *line;
}

/// What every process here shares: a display of its own, the stand-in server on free loopback ports, and a copy of
/// the packaged database for the bare program.
struct World {
    fs::path scratch = fs::temp_directory_path() / ("yav-start-bench-" + std::to_string(getpid()));
    std::optional<Process> display, server;
    std::map<std::string, std::string> environment;
    std::string passport;

    World() {
        fs::create_directories(scratch);
        display.emplace(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "800x1000x24",
                                                 "-nolisten", "tcp"},
                        std::map<std::string, std::string>{});
        const std::string number = firstLine(*display);
        server.emplace(
            std::vector<std::string>{(binDir() / "yav-devserver").string(), "--http-port", "0", "--port", "0"},
            std::map<std::string, std::string>{});
        // "passport http://127.0.0.1:P, game http://127.0.0.1:P/game, socket 127.0.0.1:Q"
        const std::string ports = firstLine(*server);
        const auto field = [&](const std::string& name) {
            const auto from = ports.find(name + " ") + name.size() + 1;
            return ports.substr(from, ports.find_first_of(", ", from) - from);
        };
        passport = field("passport");
        const std::string socket = field("socket");
        environment = {{"DISPLAY", ":" + number},
                       {"SDL_VIDEODRIVER", "x11"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"YAV_GAME_WEB_URL", field("game")},
                       {"YAV_GAME_HOST", socket.substr(0, socket.find(':'))},
                       {"YAV_GAME_PORT", socket.substr(socket.find(':') + 1)}};
        const std::string name = GameConfig::sharedGameConfig().getDbName();
        fs::copy_file(binDir().parent_path() / "pack" / name, scratch / name, fs::copy_options::overwrite_existing);
    }

    ~World() {
        server.reset();
        display.reset();
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    Process game(const std::string& dataDir, const std::string& account = {}) {
        std::vector<std::string> arguments{(binDir() / "yav").string(),
                                           "--passport",
                                           passport,
                                           "--data-dir",
                                           (scratch / dataDir).string(),
                                           "--size",
                                           std::to_string(kWidth) + "x" + std::to_string(kHeight)};
        if (!account.empty()) arguments.insert(arguments.end(), {"--account", account});
        return Process(arguments, environment, true);
    }

    Process bare() {
        auto values = environment;
        values["YAV_BARE_DATABASE"] = (scratch / GameConfig::sharedGameConfig().getDbName()).string();
        return Process({fs::read_symlink("/proc/self/exe").string()}, values);
    }

    /// Taps the window of the process once, at a point in its pixels.
    void tap(const Process& process, int x, int y) {
        Process search(
            {"/usr/bin/xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(process.pid())},
            environment);
        const std::string window = firstLine(search);
        Process click(
            {"/usr/bin/xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"},
            environment);
        click.waitFor("\x01", std::chrono::seconds(5));  // until it ends
    }
};

World& world() {
    static World shared;
    return shared;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Until the login scene itself is on the stage, past the loading scene that leads to it.
bool reachesLogin(Process& game) {
    return game.waitFor(kLoginShown) && game.waitFor(kLoginShown);
}

/// What one start took: the processor time that the process used and the wall time since it was started, read the
/// moment it said it was there. It is held still then, so that what it does after does not count, and ended.
struct Took {
    double cpu = 0;
    double wall = 0;
};

Took endAt(Process& process, double& peak) {
    const double wall = secondsSince(process.started());
    kill(process.pid(), SIGSTOP);
    peak = std::max(peak, process.peakBytes());
    return {process.endForProcessorTime(), wall};
}

double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// The game's start to the login screen and the bare program's start, in turns: each side's median over the rounds,
/// in processor seconds ("game", "bare") and in wall seconds ("gameWall", "bareWall"), and the bare program's peak.
void Start(benchmark::State& state) {
    constexpr int kRounds = 7;
    {
        Process first = world().game("login");  // the first start installs the database and settings
        if (!reachesLogin(first)) return state.SkipWithError("the login screen did not show");
    }
    for (auto _ : state) {
        std::vector<double> game, bare, gameWall, bareWall;
        double peak = 0;
        const auto startGame = [&] {
            Process process = world().game("login");
            if (!reachesLogin(process)) return false;
            double ignored = 0;
            const Took took = endAt(process, ignored);
            game.push_back(took.cpu);
            gameWall.push_back(took.wall);
            return true;
        };
        const auto startBare = [&] {
            Process process = world().bare();
            if (!process.waitFor(kBareReady)) return false;
            const Took took = endAt(process, peak);
            bare.push_back(took.cpu);
            bareWall.push_back(took.wall);
            return true;
        };
        // A first round of each, not counted, warms the files both read.
        if (!startGame() || !startBare()) return state.SkipWithError("a start did not finish");
        game.clear(), bare.clear(), gameWall.clear(), bareWall.clear();
        for (int round = 0; round < kRounds; ++round) {
            const bool gameFirst = round % 2 == 0;
            if (!(gameFirst ? startGame() : startBare()) || !(gameFirst ? startBare() : startGame()))
                return state.SkipWithError("a start did not finish");
        }
        state.counters["game"] = medianOf(game);
        state.counters["bare"] = medianOf(bare);
        state.counters["gameWall"] = medianOf(gameWall);
        state.counters["bareWall"] = medianOf(bareWall);
        state.counters["peak"] = peak;
        state.counters["allowance"] = peak + 64.0 * 1024 * 1024;
    }
}
BENCHMARK(Start)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The veteran account signs in with the enter button (a tap signs in to the platform, the next one enters) and
/// goes straight home.
void GameAtHome(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        Process game = world().game("home", "veteran");
        if (!reachesLogin(game)) return state.SkipWithError("the login screen did not show");
        bool home = false;
        for (int tap = 0; tap < 20 && !home; ++tap) {
            world().tap(game, kEnterX, kEnterY);
            home = game.waitFor(kHomeShown, std::chrono::seconds(2)).has_value();
        }
        if (!home) return state.SkipWithError("the home screen did not show");
        state.SetIterationTime(secondsSince(game.started()));
        std::this_thread::sleep_for(kSettle);
        peak = std::max(peak, game.peakBytes());
    }
    state.counters["peak"] = peak;
}
BENCHMARK(GameAtHome)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The walk through every screen in a process of its own, which reports its peaks: at home, and over the walk.
void ScreenWalk(benchmark::State& state) {
    for (auto _ : state) {
        Process walk({fs::read_symlink("/proc/self/exe").string(), "--benchmark_filter=^WalkHere/"},
                     {{kWalkVariable, "1"}, {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
        const auto line = walk.waitFor(kWalkDone, std::chrono::minutes(5));
        if (!line) return state.SkipWithError("the walk did not finish");
        int screens = 0;
        double home = 0, peak = 0;
        if (std::sscanf(line->c_str(), "walked %d %lf %lf", &screens, &home, &peak) != 3)
            return state.SkipWithError("the walk said something else");
        state.counters["screens"] = screens;
        state.counters["home"] = home;
        state.counters["peak"] = peak;
        state.counters["allowance"] = home + 64.0 * 1024 * 1024;
    }
}
BENCHMARK(ScreenWalk)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

#include "tests/driver/Driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "app/Features.h"
#include "app/GameApplication.h"
#include "data/tables/Database.h"
#include "devserver/DevServer.h"
#include "engine/audio/Audio.h"
#include "engine/base/Notifications.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/script/LuaHost.h"
#include "net/ClientSocket.h"
#include "net/protocol/Command.h"
#include "net/protocol/Registry.h"
#include "platform/Plugins.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "services/core/Clock.h"
#include "tests/support/Support.h"
#include "views/common/RichLabel.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"
#include "views/components/ScreenRegistry.h"

extern "C" int sqlite3_key(sqlite3* db, const void* key, int length);

namespace test {
namespace {

constexpr float kDesignWidth = 320;
constexpr float kLowestDesign = 426;
constexpr float kHighestDesign = 710;
/// Windows taller than this take the pictures made at twice the size.
constexpr int kLargeWindow = 480;

/// The game's socket tries again this soon after it lost the server.
constexpr std::chrono::milliseconds kReconnectPause{20};
/// How long frames on their way between the game and the server may take, in real time.
constexpr std::chrono::seconds kTransitBound{5};

std::vector<SentRequest> gSent;

void recordRequest(int16_t number, std::string_view body) {
    gSent.push_back({number, std::string(body)});
}

/// Against a server, a request is recorded and then goes where the game sends it.
void recordAndSend(int16_t number, std::string_view body) {
    recordRequest(number, body);
    net::ClientSocket::sharedClientSocket().sendMessagePack(body, number);
}

engine::AppOptions optionsFor(const DriverOptions& options) {
    engine::AppOptions app = engine::Headless::headlessOptions();
    app.width = options.width;
    app.height = options.height;
    app.designSize = Driver::designSizeFor(options.width, options.height);
    app.drawEvery = options.drawEvery;
    return app;
}

/// The text that a label shows: a rich label's pieces together.
std::string textOf(engine::Node& node) {
    if (auto* label = dynamic_cast<engine::Label*>(&node)) return label->string();
    std::string text;
    if (auto* rich = dynamic_cast<RichLabel*>(&node)) {
        for (const engine::Label* piece : rich->pieces()) text += piece->string();
    }
    return text;
}

engine::Vec2 middleOf(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

}  // namespace

void forEachShown(engine::Node& node, const std::function<void(engine::Node&)>& visit) {
    if (!node.isVisible()) return;
    visit(node);
    if (dynamic_cast<RichLabel*>(&node)) return;  // its pieces are one text
    for (const auto& child : std::vector(node.children())) forEachShown(*child, visit);
}

engine::Size Driver::designSizeFor(int width, int height) {
    const float high = kDesignWidth * static_cast<float>(height) / static_cast<float>(std::max(width, 1));
    return {kDesignWidth, std::clamp(high, kLowestDesign, kHighestDesign)};
}

Driver::Driver(DriverOptions options) : mHeardObservers(std::make_unique<engine::Observers>()) {
    mApp = std::make_unique<engine::Headless>(optionsFor(options));
    engine::audio().noteEffects(true);
    for (const int16_t number : wire::kRegisteredNumbers) {
        mHeardObservers->add(std::to_string(-number),
                             [this, number](const engine::Payload&) { mHeard.push_back(-number); });
    }
    if (options.server) {
        launch(options);
    } else {
        prepareStage(options);
    }
}

void Driver::launch(const DriverOptions& options) {
    mServer = options.server;
    engine::fileUtils().setResourceRoot(packDir().string());
    engine::fileUtils().setWritablePath((scratchDir() / "writable").string() + "/");
    BuildSettings& build = buildSettings();
    build.passportUrl = mServer->passportUrl();
    build.upgradeHost = mServer->passportUrl() + "/";
    build.gameHost = "127.0.0.1";
    build.gamePort = mServer->port();
    build.gameWebUrl = mServer->gameUrl();
    if (!options.account.empty()) plugin::setDesktopAccount(options.account);
    mClock = std::make_shared<ManualClock>(static_cast<double>(mServer->clock().now()));
    gameclock::setClockSource(mClock);
    net::ClientSocket::sharedClientSocket().setRetryPause(kReconnectPause);

    GameApplication::sharedApplication().applicationDidFinishLaunching();
    gSent.clear();
    wire::setSendHook(&recordAndSend);
}

void Driver::prepareStage(const DriverOptions& options) {
    // Screens shown without a server read a clock that moves by the frames alone, from the start of a second, so that
    // a countdown doesn't turn with the wall clock when the machine is slow. A clock the test set stays.
    if (!dynamic_cast<ManualClock*>(gameclock::clockSource().get())) {
        using namespace std::chrono;
        mClock =
            std::make_shared<ManualClock>(std::floor(duration<double>(system_clock::now().time_since_epoch()).count()));
        gameclock::setClockSource(mClock);
        mOwnsClock = true;
    }
    const bool large = options.height > kLargeWindow;
    engine::fileUtils().setResourceRoot(packDir().string());
    engine::fileUtils().setSearchPaths({large ? "resources-iphonehd" : "resources-iphone"});
    engine::fileUtils().setWritablePath((scratchDir() / "writable").string() + "/");
    engine::director().setContentScaleFactor(large ? 2 : 1);
    // The shared sheets, as start-up loads them.
    for (const auto& sheet :
         std::filesystem::directory_iterator(packDir() / (large ? "resources-iphonehd" : "resources-iphone"))) {
        if (sheet.path().extension() == ".plist") {
            engine::spriteFrameCache().addSpriteFramesWithFile(sheet.path().filename().string());
        }
    }

    const std::string name = GameConfig::sharedGameConfig().getDbName();
    const auto database = scratchDir() / name;
    if (!tables::installDatabase(packDir() / name, database)) ADD_FAILURE() << "no database in the pack";
    tables::SDb::configure(database, buildSettings().databaseKey);
    AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);

    // The formulas that screens ask for, as start-up loads them.
    if (!engine::luaHost().runFile(GameApplication::kStartScript)) ADD_FAILURE() << "no start script in the pack";
    // The configuration, as the launcher loads it.
    GameApplication::wireStaticRows();
    GameConfig::sharedGameConfig().load();

    gSent.clear();
    wire::setSendHook(&recordRequest);
    registerFeatures(screens());
}

Driver::~Driver() {
    mHeardObservers.reset();
    wire::setSendHook(nullptr);
    if (auto* audio = engine::sharedIfCreated<engine::Audio>()) audio->noteEffects(false);
    if (mServer) net::ClientSocket::sharedClientSocket().stop();
    engine::director().shutDown();
    step();
    tables::SDb::purge();
    if (mOwnsClock && gameclock::clockSource() == mClock) gameclock::setClockSource(nullptr);
}

BaseScene& Driver::newScene() {
    auto scene = createScene<BaseScene>();
    engine::director().replaceScene(scene);
    step();
    return *scene;
}

engine::Node& Driver::scene() const {
    return *engine::director().runningScene();
}

void Driver::editTables(const std::string& sql) {
    SQLite::Database db((scratchDir() / GameConfig::sharedGameConfig().getDbName()).string(), SQLite::OPEN_READWRITE);
    const std::string& key = buildSettings().databaseKey;
    sqlite3_key(db.getHandle(), key.data(), static_cast<int>(key.size()));
    db.exec(sql);
}

void Driver::step(int frames) {
    if (!mClock) return mApp->step(frames);
    for (int frame = 0; frame < frames; ++frame) {
        mClock->advance(engine::director().frameInterval());
        mApp->step();
    }
}

void Driver::settle() const {
    if (!mServer) return;
    const net::ClientSocket& socket = net::ClientSocket::sharedClientSocket();
    if (!socket.running()) return;  // every request goes by HTTP, which each frame waits for
    // Between two frames the socket is at rest: connected, authenticated once there is a key to do it with, and all
    // that went either way through. A socket that lost its server is back before the next frame, as it is after its
    // short pause: the frames don't go on meanwhile, so that what goes by HTTP and what by the socket, and when the
    // game hears it is connected again, don't hang on the threads' timing.
    const bool keyed = !GameConfig::sharedGameConfig().getCookieKey().empty();
    const auto deadline = std::chrono::steady_clock::now() + kTransitBound;
    while (std::chrono::steady_clock::now() < deadline) {
        if (socket.getConnected() && (!keyed || socket.getSocketLogined())) {
            const net::ClientSocket::Traffic client = socket.traffic();
            const auto server = mServer->traffic(client.localPort);
            if (server && server->read == client.written && server->written == client.received) return;
        }
        std::this_thread::yield();
    }
}

void Driver::awaitNewConnection(uint16_t lostPort) const {
    const net::ClientSocket& socket = net::ClientSocket::sharedClientSocket();
    const auto deadline = std::chrono::steady_clock::now() + kTransitBound;
    while (socket.running() && socket.traffic().localPort == lostPort && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    settle();
}

bool Driver::waitFor(const std::function<bool()>& done, float seconds) {
    const bool held = waitUntil(done, seconds);
    mHeardMark = mHeard.size();
    return held;
}

bool Driver::waitUntil(const std::function<bool()>& done, float seconds) {
    const int frames = std::max(1, static_cast<int>(seconds / engine::director().frameInterval() + 0.5f));
    for (int frame = 0;; ++frame) {
        settle();
        if (done()) return true;
        if (frame == frames) return false;
        step();
    }
}

bool Driver::waitForText(std::string_view text, float seconds) {
    return waitFor([&] { return shows(text); }, seconds);
}

bool Driver::waitForRequest(int number, float seconds) {
    return waitFor([&] { return std::ranges::count(sentNumbers(), number) > 0; }, seconds);
}

bool Driver::waitForMessage(int number, float seconds) {
    // From the end of the last wait on: a reply can come within the frame of the tap or key that asked for it.
    size_t found = 0;
    const bool heard = waitUntil(
        [&] {
            const auto at = std::find(mHeard.begin() + static_cast<std::ptrdiff_t>(mHeardMark), mHeard.end(), number);
            found = static_cast<size_t>(at - mHeard.begin());
            return at != mHeard.end();
        },
        seconds);
    mHeardMark = heard ? found + 1 : mHeard.size();
    return heard;
}

bool Driver::waitForScene(int id, float seconds) {
    return waitFor(
        [&] {
            const auto* running = dynamic_cast<const BaseScene*>(engine::director().runningScene());
            return running && running->getSceneID() == id;
        },
        seconds);
}

void Driver::wait(float seconds) {
    const float frame = engine::director().frameInterval();
    const int frames = std::max(static_cast<int>(seconds / frame + 0.5f), 1);
    for (int done = 0; done < frames; ++done) {
        settle();
        step();
    }
}

void Driver::tapAt(engine::Vec2 world) {
    mApp->tap(world);
}

void Driver::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    mApp->drag(from, to, moves);
}

bool Driver::tap(std::string_view text) {
    engine::Node* node = findText(text);
    if (node) tapAt(middleOf(*node));
    return node != nullptr;
}

bool Driver::tapMember(std::string_view member) {
    engine::Node* node = findMember(member);
    if (node) tapAt(middleOf(*node));
    return node != nullptr;
}

std::vector<std::string> Driver::texts() const {
    std::vector<std::string> found;
    if (!engine::director().runningScene()) return found;
    forEachShown(scene(), [&](engine::Node& node) {
        if (std::string text = textOf(node); !text.empty()) found.push_back(std::move(text));
    });
    return found;
}

bool Driver::shows(std::string_view text) const {
    return findText(text) != nullptr;
}

engine::Node* Driver::findText(std::string_view text) const {
    engine::Node* found = nullptr;
    if (!engine::director().runningScene()) return nullptr;
    forEachShown(scene(), [&](engine::Node& node) {
        if (textOf(node) == text) found = &node;
    });
    return found;
}

engine::Node* Driver::findMember(std::string_view member) const {
    engine::Node* found = nullptr;
    if (!engine::director().runningScene()) return nullptr;
    forEachShown(scene(), [&](engine::Node& node) {
        if (auto* owner = dynamic_cast<BoundMembers*>(&node)) {
            if (engine::Node* bound = owner->boundMember(member)) found = bound;
        }
    });
    return found;
}

const std::vector<SentRequest>& Driver::sent() const {
    return gSent;
}

std::vector<int> Driver::sentNumbers() const {
    std::vector<int> numbers;
    for (const auto& request : gSent) numbers.push_back(request.number);
    return numbers;
}

void Driver::clearSent() {
    gSent.clear();
}

const std::vector<std::string>& Driver::sounds() const {
    return engine::audio().notedEffects();
}

void Driver::clearSounds() {
    engine::audio().clearNotedEffects();
}

}  // namespace test

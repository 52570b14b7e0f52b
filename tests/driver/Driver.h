// Plays the game as a player would: the real screens and the sample pack, no display, a stepped clock. It taps
// through the real touch dispatch, types, drags, reads what shows, sees what was sent and takes pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/view/App.h"

namespace engine {
class Observers;
}

class BaseScene;
class ManualClock;

namespace devserver {
class DevServer;
}

namespace engine {
class Node;
}

namespace test {

struct DriverOptions {
    /// The window in pixels: the design world is 320 wide and as high as the window's shape gives, 426 to 710.
    int width = 320;
    int height = 480;
    /// With a server, the whole game starts as the program does, against it: the launcher first, the real socket and
    /// HTTP, and a clock that moves only with the frames. Without, screens are put on stage by the test.
    devserver::DevServer* server = nullptr;
    /// The platform account that the game signs in with; empty: the player chooses on the login screen.
    std::string account;
    /// One frame in this many is drawn (pictures always are): a long run that only plays draws few.
    int drawEvery = 1;
};

/// A request that a screen sent: its number and its packed body.
struct SentRequest {
    int16_t number = 0;
    std::string body;
};

/// Visits the shown nodes of a tree, in drawing order; a rich label's pieces are one text, visited as their label.
void forEachShown(engine::Node& node, const std::function<void(engine::Node&)>& visit);

class Driver {
public:
    explicit Driver(DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    engine::Headless& app() { return *mApp; }

    /// A fresh scene of the game on the stage, for a screen under test.
    BaseScene& newScene();
    /// The running scene.
    engine::Node& scene() const;
    /// Runs `sql` on this driver's copy of the static data, before a screen reads the rows it changes:
    /// `driver.editTables("UPDATE base_map SET json13 = '{}' WHERE map_id = 1110")`.
    void editTables(const std::string& sql);

    /// Frames of the director's interval.
    void step(int frames = 1);
    /// Frames for `seconds` of the game's clock; against a server, what is under way is let through before each.
    void wait(float seconds);

    /// Steps frames until `done` holds, for at most `seconds` of the game's clock. Before each frame, what is under
    /// way between the game and the server is let through, so that the frames follow the conversation.
    [[nodiscard]] bool waitFor(const std::function<bool()>& done, float seconds = kPatience);
    [[nodiscard]] bool waitForText(std::string_view text, float seconds = kPatience);
    /// Until the game has sent request `number` (counted from the last `clearSent`).
    [[nodiscard]] bool waitForRequest(int number, float seconds = kPatience);
    /// Until the game has heard server message `number` (its negative number) since the end of the last wait, so that a
    /// reply that came within the frame of the tap asking for it counts.
    [[nodiscard]] bool waitForMessage(int number, float seconds = kPatience);
    /// Until the running scene reports `id`.
    [[nodiscard]] bool waitForScene(int id, float seconds = kPatience);
    static constexpr float kPatience = 20;

    /// After the server ended the socket connection on client port `lostPort`: until the game has connected again
    /// (bounded in real time), so that the frames after a drop don't hang on when the game notices it.
    void awaitNewConnection(uint16_t lostPort) const;

    /// The game's clock, moved by the frames: its own unless the test had set one.
    ManualClock* clock() const { return mClock.get(); }

    /// Taps the middle of the shown text `text`; false, tapping nothing, when none shows.
    bool tap(std::string_view text);
    /// Taps the middle of the node that a layout bound to `member`.
    bool tapMember(std::string_view member);
    void tapAt(engine::Vec2 world);
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 5);
    void type(std::string_view text) { mApp->type(text); }

    /// Every text that shows, in drawing order.
    std::vector<std::string> texts() const;
    bool shows(std::string_view text) const;
    /// The shown label with that text, or null.
    engine::Node* findText(std::string_view text) const;
    /// The node bound to `member` by any layout on the stage, or null.
    engine::Node* findMember(std::string_view member) const;

    /// The requests sent since the driver started or since the last `clearSent`.
    const std::vector<SentRequest>& sent() const;
    std::vector<int> sentNumbers() const;
    /// Whether the last request of `expected`'s number that was sent carries exactly its fields.
    template <class Request>
    bool sentLast(const Request& expected) const {
        for (auto it = sent().rbegin(); it != sent().rend(); ++it) {
            if (it->number == Request::kNumber) return it->body == expected.pack();
        }
        return false;
    }
    void clearSent();

    /// The sound effects that the game asked for since the driver started or since the last `clearSounds`, by name
    /// ("music/effect/click.mp3"), in order.
    const std::vector<std::string>& sounds() const;
    void clearSounds();

    engine::Picture picture() { return mApp->picture(); }
    bool savePicture(const std::string& path) { return mApp->savePicture(path); }

    /// The design world for a window of that size.
    static engine::Size designSizeFor(int width, int height);

private:
    void prepareStage(const DriverOptions& options);
    void launch(const DriverOptions& options);
    /// Lets the frames that are on their way between the game and the server arrive; bounded in real time.
    void settle() const;
    [[nodiscard]] bool waitUntil(const std::function<bool()>& done, float seconds);

    std::unique_ptr<engine::Headless> mApp;
    devserver::DevServer* mServer = nullptr;
    std::shared_ptr<ManualClock> mClock;
    bool mOwnsClock = false;  // set for the stage alone, given back on leaving
    /// Every server message heard, by its negative number, and where the next `waitForMessage` starts looking.
    std::unique_ptr<engine::Observers> mHeardObservers;
    std::vector<int> mHeard;
    size_t mHeardMark = 0;
};

}  // namespace test

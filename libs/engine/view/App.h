#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/view/View.h"

union SDL_Event;

namespace engine {

/// Posted with no payload when the game goes to the background (the window is minimised) and when it comes back.
inline constexpr char kEnteredBackground[] = "engine.enteredBackground";
inline constexpr char kEnteringForeground[] = "engine.enteringForeground";

struct AppOptions {
    std::string title = "yav";
    /// The window's size in pixels.
    int width = 640;
    int height = 960;
    Size designSize{320, 480};
    /// False for running with no display.
    bool visible = true;
    /// One frame in this many is drawn; the others run input and the director's step alone. A player's game draws
    /// every frame; a long headless run that needs only what the frames do draws few.
    int drawEvery = 1;
    /// Each drawn frame is finished before the next one begins, where a driver may keep frames waiting and draw several
    /// at once later. The frames then cost what they cost when they are made: for measuring them; a player's game
    /// lets the driver choose.
    bool finishEachFrame = false;
};

/// The window, its input and the frame loop. Input from SDL reaches the touch dispatcher (the mouse is finger 0,
/// touches are fingers from 1), the Back key (Escape) posts `kBackKeyPressed`, and typed and composed text goes to
/// whoever has the text focus.
class App {
public:
    explicit App(const AppOptions& options = {});
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    View& view() { return *mView; }
    bool isValid() const { return mView->isValid(); }
    bool isInBackground() const { return mInBackground; }

    /// Runs frames at the director's frame interval until the director ends or the window closes.
    void run();
    /// Handles the input that is waiting.
    void handleEvents();
    void handleEvent(const SDL_Event& event);
    /// One frame of `seconds`: input, the director's step, and a drawing unless the game is in the background or the
    /// frame is one of those that `drawEvery` leaves undrawn.
    void frame(float seconds);

    bool quitRequested() const { return mQuit; }

private:
    void pointer(int id, int phase, Vec2 pixel);

    std::unique_ptr<View> mView;
    int mDrawEvery = 1;
    bool mFinishEachFrame = false;
    unsigned mFrames = 0;
    bool mInBackground = false;
    bool mMouseDown = false;
    bool mQuit = false;
};

/// The game with no display and a stepped clock: each step is one frame of the director's interval, taken after any
/// background work has handed over its result. Input is injected as the window would deliver it.
class Headless : public App {
public:
    explicit Headless(const AppOptions& options = headlessOptions());

    static AppOptions headlessOptions();

    void step(int frames = 1);
    /// A press and release at a world point, then a frame.
    void tap(Vec2 world);
    /// A press at `from`, `moves` steps of one frame each towards `to`, and a release there.
    void drag(Vec2 from, Vec2 to, int moves = 5);
    /// A finger of its own (from 1), for several touches at once: phase 0 down, 1 moved, 2 up.
    void touch(int finger, int phase, Vec2 world);
    /// Text as the input method commits it.
    void type(std::string_view text);
    /// Text that the input method is still composing.
    void compose(std::string_view text);
    enum class Key { Back, Backspace, Return };
    void key(Key key);
    /// The window was minimised and restored.
    void goToBackground();
    void comeToForeground();
    /// The context was lost and made again, as a phone does when the game comes back.
    void loseContext();

    Picture picture() { return view().takePicture(); }
    bool savePicture(const std::string& path) { return picture().save(path); }

private:
    void push(SDL_Event& event);
    void pushAndStep(uint32_t type, uint8_t windowEvent = 0);
    Vec2 windowPoint(Vec2 world) const;
};

}  // namespace engine

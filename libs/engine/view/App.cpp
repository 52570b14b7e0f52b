#include "engine/view/App.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Notifications.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/view/TextInput.h"

namespace engine {
namespace {

constexpr int kMouseFinger = 0;
enum Phase { kDown, kMoved, kUp };

/// The length of one UTF-8 character from its first byte.
size_t characterLength(unsigned char first) {
    return first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
}

}  // namespace

App::App(const AppOptions& options)
    : mView(std::make_unique<View>(options.title, options.width, options.height, options.visible)),
      mDrawEvery(std::max(options.drawEvery, 1)),
      mFinishEachFrame(options.finishEachFrame) {
    mView->setDesignResolution(options.designSize);
}

App::~App() {
    director().shutDown();
    mView.reset();
}

void App::run() {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!mQuit && !director().hasEnded()) {
        const auto interval = std::chrono::duration<float>(director().frameInterval());
        frame(interval.count());
        next += std::chrono::duration_cast<Clock::duration>(interval);
        const auto now = Clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;  // a slow frame does not make the next ones hurry
    }
}

void App::frame(float seconds) {
    handleEvents();
    director().step(seconds);
    if (mInBackground || ++mFrames % static_cast<unsigned>(mDrawEvery) != 0) return;
    mView->drawFrame();
    if (mFinishEachFrame) mView->finishDrawing();
}

void App::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void App::pointer(int id, int phase, Vec2 pixel) {
    const Vec2 world = mView->toWorld(pixel);
    auto& touches = touchDispatcher();
    if (phase == kDown)
        touches.began(id, world);
    else if (phase == kMoved)
        touches.moved(id, world);
    else
        touches.ended(id, world);
}

void App::handleEvent(const SDL_Event& event) {
    TextInputTarget* focus = textInputFocus();
    // Mouse positions are in window units, which a high-density screen draws with more pixels.
    const auto pixels = [this](int x, int y) {
        int width = 1, height = 1;
        SDL_GetWindowSize(mView->window(), &width, &height);
        const Size frame = mView->frameSize();
        return Vec2{x * frame.width / width, y * frame.height / height};
    };
    switch (event.type) {
        case SDL_QUIT:
            mQuit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    mView->frameSizeChanged();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!std::exchange(mInBackground, true)) post(kEnteredBackground);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (std::exchange(mInBackground, false)) post(kEnteringForeground);
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            Texture::loseAll();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mMouseDown = true;
            pointer(kMouseFinger, kDown, pixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mMouseDown) break;
            pointer(kMouseFinger, kMoved, pixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mMouseDown) break;
            mMouseDown = false;
            pointer(kMouseFinger, kUp, pixels(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Size frame = mView->frameSize();
            const int phase = event.type == SDL_FINGERDOWN ? kDown : event.type == SDL_FINGERUP ? kUp : kMoved;
            // Finger ids are only unique on their device, and small: keep them clear of the mouse's.
            pointer(static_cast<int>(event.tfinger.fingerId % 1000) + 1, phase,
                    {event.tfinger.x * frame.width, event.tfinger.y * frame.height});
            break;
        }
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    post(kBackKeyPressed);
                    break;
                case SDLK_BACKSPACE:
                    if (focus) focus->deleteBackward();
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (focus) focus->returnPressed();
                    break;
                case SDLK_v:
                    if (focus && (event.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                        char* text = SDL_GetClipboardText();
                        focus->insertText(text);
                        SDL_free(text);
                    }
                    break;
            }
            break;
        case SDL_TEXTINPUT:
            if (focus) focus->insertText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            if (focus) focus->composeText(event.edit.text, event.edit.start);
            break;
    }
}

AppOptions Headless::headlessOptions() {
    AppOptions options;
    options.visible = false;
    options.width = 320;
    options.height = 480;
    return options;
}

Headless::Headless(const AppOptions& options) : App(options) {}

void Headless::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // What another thread is still doing hands its result over before the clock moves on, however long it takes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (BackgroundWork::any() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        frame(director().frameInterval());
    }
}

void Headless::push(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&event) < 0) logWarning("an input event was lost: {}", SDL_GetError());
}

Vec2 Headless::windowPoint(Vec2 world) const {
    int width = 1, height = 1;
    SDL_GetWindowSize(const_cast<Headless*>(this)->view().window(), &width, &height);
    const Size frame = const_cast<Headless*>(this)->view().frameSize();
    const Vec2 pixel = const_cast<Headless*>(this)->view().worldToPixels().apply(world);
    return {pixel.x * width / frame.width, pixel.y * height / frame.height};
}

void Headless::tap(Vec2 world) {
    const Vec2 at = windowPoint(world);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button = {SDL_MOUSEBUTTONDOWN,
                   0,
                   0,
                   0,
                   SDL_BUTTON_LEFT,
                   SDL_PRESSED,
                   1,
                   0,
                   static_cast<Sint32>(std::lround(at.x)),
                   static_cast<Sint32>(std::lround(at.y))};
    push(down);
    SDL_Event up = down;
    up.type = up.button.type = SDL_MOUSEBUTTONUP;
    up.button.state = SDL_RELEASED;
    push(up);
    step();
}

void Headless::drag(Vec2 from, Vec2 to, int moves) {
    const auto mouse = [this](Uint32 type, Vec2 world) {
        const Vec2 at = windowPoint(world);
        const auto x = static_cast<Sint32>(std::lround(at.x)), y = static_cast<Sint32>(std::lround(at.y));
        SDL_Event event{};
        if (type == SDL_MOUSEMOTION) {
            event.motion = {SDL_MOUSEMOTION, 0, 0, 0, SDL_BUTTON_LMASK, x, y, 0, 0};
        } else {
            const Uint8 state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button = {type, 0, 0, 0, SDL_BUTTON_LEFT, state, 1, 0, x, y};
        }
        push(event);
    };
    mouse(SDL_MOUSEBUTTONDOWN, from);
    step();
    for (int i = 1; i <= moves; ++i) {
        mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / moves));
        step();
    }
    mouse(SDL_MOUSEBUTTONUP, to);
    step();
}

void Headless::touch(int finger, int phase, Vec2 world) {
    const Vec2 pixel = view().worldToPixels().apply(world);
    const Size frame = view().frameSize();
    SDL_Event event{};
    const Uint32 type = phase == kDown ? SDL_FINGERDOWN : phase == kUp ? SDL_FINGERUP : SDL_FINGERMOTION;
    event.tfinger = {type, 0, 1, finger - 1, pixel.x / frame.width, pixel.y / frame.height, 0, 0, 1, 0};
    push(event);
    step();
}

void Headless::type(std::string_view text) {
    // An event holds a few characters; longer text comes in several, as from a keyboard.
    while (!text.empty()) {
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        size_t length = 0;
        while (length < text.size() && length + characterLength(text[length]) < sizeof event.text.text)
            length += characterLength(text[length]);
        text.copy(event.text.text, length);
        push(event);
        text.remove_prefix(length);
    }
    step();
}

void Headless::compose(std::string_view text) {
    SDL_Event event{};
    event.edit.type = SDL_TEXTEDITING;
    const size_t length = std::min(text.size(), sizeof event.edit.text - 1);
    text.copy(event.edit.text, length);
    event.edit.start = static_cast<Sint32>(length);
    push(event);
    step();
}

void Headless::key(Key key) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key == Key::Back ? SDLK_ESCAPE : key == Key::Backspace ? SDLK_BACKSPACE : SDLK_RETURN;
    push(event);
    step();
}

void Headless::pushAndStep(uint32_t type, uint8_t windowEvent) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_WINDOWEVENT) event.window.event = windowEvent;
    push(event);
    step();
}

void Headless::goToBackground() {
    pushAndStep(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
}

void Headless::comeToForeground() {
    pushAndStep(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
}

void Headless::loseContext() {
    pushAndStep(SDL_RENDER_DEVICE_RESET);
}

}  // namespace engine

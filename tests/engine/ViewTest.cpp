/*
 * Runs the app without a visible window and checks what passes between the window and the engine:
 * the fitting of the design, touches, text, the back key, background changes, frame time and saved
 * pictures. Input goes in through the headless app, and small recorders write down what arrives as
 * lines of text, so one comparison covers both content and order. Drawing is checked by reading
 * single pixels of a finished frame. Recorders are locals that the engine refers to by pointer, so
 * each must be out of use before it goes.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/base/Notifications.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "engine/view/TextInput.h"
#include "tests/engine/Drawing.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;  // the colours and `near`

/// Writes down what it hears, as "began 0 (10, 20)".
struct Recorder : TouchHandler {
    std::vector<std::string> heard;

    // Rounds to whole units, so small float errors from converting window points don't change the
    // text.
    void note(const char* what, const Touch& touch) {
        heard.push_back(fmt::format("{} {} ({}, {})", what, touch.id, std::lround(touch.location.x),
                                    std::lround(touch.location.y)));
    }
    bool onTouchBegan(const Touch& touch) override {
        note("began", touch);
        // Claiming matters: a handler that declines a touch hears nothing of its moves or its end.
        return true;
    }
    void onTouchMoved(const Touch& touch) override { note("moved", touch); }
    void onTouchEnded(const Touch& touch) override { note("ended", touch); }
};

// Each call becomes one entry with its kind in front. The text test cuts off "text " by its length
// of five, so the two must change together.
struct Typist : TextInputTarget {
    std::vector<std::string> heard;

    void insertText(std::string_view text) override { heard.push_back(fmt::format("text {}", text)); }
    void composeText(std::string_view text, int cursor) override {
        heard.push_back(fmt::format("compose {} {}", text, cursor));
    }
    void deleteBackward() override { heard.push_back("delete"); }
    void returnPressed() override { heard.push_back("return"); }
};

// The tests on this fixture use its ready app and scene, while the plain View tests build their
// own app, one of them to choose the window size.
class ViewTest : public test::Drawing {};

TEST(View, ShowsTheWholeDesignWithBars) {
    struct Case {
        int width, height;
        float scale;
        Rect viewport;
        std::vector<std::pair<int, int>> bars, inside;  // pixels
    };
    // The design is 320 by 480 and takes the smaller of the two ratios. At 400 by 480 that is 1,
    // leaving (400 - 320) / 2 = 40 pixels on each side. At 640 by 1200 it is 2, so the picture is
    // 960 tall with bars of (1200 - 960) / 2 = 120 above and below.
    const Case cases[] = {
        {400, 480, 1, {{40, 0}, {320, 480}}, {{20, 240}, {380, 240}}, {{41, 240}, {358, 10}}},
        {640, 1200, 2, {{0, 120}, {640, 960}}, {{320, 60}, {320, 1150}}, {{320, 130}, {2, 1070}}},
    };
    for (const auto& [width, height, scale, viewport, bars, inside] : cases) {
        AppOptions options = Headless::headlessOptions();
        options.width = width;
        options.height = height;
        Headless app(options);
        View& view = app.view();
        EXPECT_EQ(view.frameSize(), Size(width, height));
        EXPECT_EQ(view.scale(), scale);
        EXPECT_EQ(view.viewport(), viewport);
        // Window rows go down and world y goes up, so the viewport's largest y is the world's
        // bottom edge.
        EXPECT_EQ(view.toWorld({viewport.minX(), viewport.maxY()}), Vec2(0, 0));
        EXPECT_EQ(winSize(), Size(320, 480));

        auto scene = make<Scene>();
        // White fills the design and nothing else, so a black pixel must belong to a bar.
        scene->addChild(make<LayerColor>(kWhite));
        director().pushScene(scene);
        app.step();
        const Picture shot = app.picture();
        for (const auto& [x, y] : bars) EXPECT_TRUE(near(shot.at(x, y), kBlack)) << width << ": " << x << ", " << y;
        for (const auto& [x, y] : inside) EXPECT_TRUE(near(shot.at(x, y), kWhite)) << width << ": " << x << ", " << y;
        director().shutDown();
    }
}

TEST(View, AResizedWindowKeepsTheDesignAndFitsItAgain) {
    Headless app;
    View& view = app.view();
    view.setFrameSize(640, 1200);
    EXPECT_EQ(view.frameSize(), Size(640, 1200));
    EXPECT_EQ(view.scale(), 2);
    EXPECT_EQ(view.viewport(), (Rect{{0, 120}, {640, 960}}));
    EXPECT_EQ(winSize(), Size(320, 480));
    // The middle of the window is the middle of the design: x is 320 / 2 = 160, and y is (1080 -
    // 600) / 2 = 240, measured up from the viewport's lower edge.
    EXPECT_EQ(view.toWorld({320, 600}), Vec2(160, 240));
}

TEST_F(ViewTest, TheMouseIsATouchAndFingersAreTouchesOfTheirOwn) {
    Recorder recorder;
    touchDispatcher().add(&recorder, 0, true);
    mApp->tap({100, 200});
    // Two steps: the first move lands halfway, at (20, 30), the second on the end point.
    mApp->drag({10, 10}, {30, 50}, 2);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"began 0 (100, 200)", "ended 0 (100, 200)", "began 0 (10, 10)",
                                                        "moved 0 (20, 30)", "moved 0 (30, 50)", "ended 0 (30, 50)"}));

    recorder.heard.clear();
    // The second argument is the phase: 0 begins, 1 moves and 2 ends a touch. The fingers have ids
    // 1 and 2, as 0 is the mouse.
    mApp->touch(1, 0, {50, 50});
    mApp->touch(2, 0, {250, 400});
    mApp->touch(1, 1, {60, 50});
    mApp->touch(2, 2, {250, 400});
    mApp->touch(1, 2, {60, 50});
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"began 1 (50, 50)", "began 2 (250, 400)", "moved 1 (60, 50)",
                                                        "ended 2 (250, 400)", "ended 1 (60, 50)"}));
    // The dispatcher was given a pointer to a local, so it has to let go before the test returns.
    touchDispatcher().remove(&recorder);
}

TEST_F(ViewTest, TextAndCompositionGoToTheFocus) {
    Typist typist;
    // Typed with no focus set, so it must leave no entry; the first one heard is the composition.
    mApp->type("无主");
    setTextInputFocus(&typist);
    mApp->compose("ni");
    mApp->compose("");
    mApp->type("你好，这是一段比一次事件能装下的更长的文字");
    mApp->key(Headless::Key::Backspace);
    mApp->key(Headless::Key::Return);
    // Two compositions, at least one piece of text, a delete and a return make five. It asserts
    // because the indexing below relies on them.
    ASSERT_GE(typist.heard.size(), 5u);
    EXPECT_EQ(typist.heard[0], "compose ni 2");
    EXPECT_EQ(typist.heard[1], "compose  0");
    std::string typed;
    // The text is 21 characters of three bytes each in UTF-8 and may arrive in several pieces. The
    // loop joins all entries between the two compositions and the last two keys.
    for (size_t i = 2; i + 2 < typist.heard.size(); ++i) typed += typist.heard[i].substr(5);
    EXPECT_EQ(typed, "你好，这是一段比一次事件能装下的更长的文字");
    EXPECT_EQ(typist.heard[typist.heard.size() - 2], "delete");
    EXPECT_EQ(typist.heard.back(), "return");

    {
        // Goes out of scope while it holds the focus, which must then be empty rather than point
        // at a dead object.
        Typist gone;
        setTextInputFocus(&gone);
    }
    EXPECT_FALSE(textInputFocus());
    mApp->type("nobody hears this");
}

TEST_F(ViewTest, BackKeyAndBackgroundAreAnnounced) {
    std::vector<std::string> heard;
    Observers observers;
    for (const char* name : {kBackKeyPressed, kEnteredBackground, kEnteringForeground})
        observers.add(name, [&heard, name] { heard.push_back(name); });
    mApp->key(Headless::Key::Back);
    mApp->goToBackground();
    EXPECT_TRUE(mApp->isInBackground());
    // Already in the background, so this second call must announce nothing; the list below holds
    // the notice once.
    mApp->goToBackground();
    mApp->comeToForeground();
    EXPECT_EQ(heard, (std::vector<std::string>{kBackKeyPressed, kEnteredBackground, kEnteringForeground}));
    EXPECT_FALSE(mApp->isInBackground());
}

TEST_F(ViewTest, EachStepIsOneFrameOfTheDirectorsInterval) {
    director().setFrameInterval(0.05f);
    Timers timers;
    int ticks = 0;
    timers.every("tick", 0.1f, [&ticks] { ++ticks; });
    // Ten steps of 0.05 s make 0.5 s, enough for five ticks of 0.1 s.
    mApp->step(10);
    EXPECT_EQ(ticks, 5);
}

TEST_F(ViewTest, SavesTheFrameAsAPicture) {
    test::writePicture("red.png", 20, 20, [](int, int) { return kRed; });
    // Centred here, a picture of 20 by 20 covers x 0 to 20 and y 460 to 480, the top left corner
    // of the design.
    mScene->addChild(Sprite::create("red.png"))->setPosition(10, 470);
    const std::string path = (test::scratchDir() / "frame.png").string();
    mApp->step();
    ASSERT_TRUE(mApp->savePicture(path));
    SDL_Surface* saved = IMG_Load(path.c_str());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->w, 320);
    EXPECT_EQ(saved->h, 480);
    Uint8 r, g, b;
    // Reads the pixel at column 5, row 5. Rows are stepped by pitch, which counts bytes and may
    // include padding; the 4 and the cast hold only for pixels of four bytes.
    SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<uint8_t*>(saved->pixels) + 5 * saved->pitch + 5 * 4),
               saved->format, &r, &g, &b);
    EXPECT_TRUE(near({r, g, b}, kRed));  // the top left corner: rows go down from the top
    SDL_FreeSurface(saved);
}

}  // namespace
}  // namespace engine

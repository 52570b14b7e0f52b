// A real window, for looking at the engine with one's own eyes. Not run by the tests; start it on a display with
//
//     engine_test --gtest_also_run_disabled_tests --gtest_filter='*WindowDemo*'
//
// A click anywhere bursts stars there and counts on the scroll; after YAV_DEMO_SECONDS (default 30) it closes.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Clipping.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Particles.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Timers.h"
#include "engine/view/App.h"
#include "tests/engine/Drawing.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

// Shows several kinds of node at once in one scene: a stretched scroll, a label, a dial, a clipped
// drawing and falling petals, with the Tapping layer added last to hear clicks. The App has to
// exist before any of them is made, and the panel picture has to be written, and its folder made
// the resource root, before a sprite asks for it by name. Two timers then drive the demo, and the
// one that ends the director lets run() return.
constexpr Color kParchment{236, 222, 190};
constexpr Color kInk{40, 32, 28};
constexpr Color kLacquer{170, 40, 36};
constexpr Color kJade{60, 140, 110};
constexpr Color kGold{214, 170, 70};

class Tapping : public Layer {
public:
    Tapping() {
        setTouchEnabled(true);
        mCount = addChild(Label::create("点一下试试", "Helvetica-Bold", 22));
        mCount->setColor(kInk);
        mCount->setPosition(160, 300);
    }

    // Each burst is a node of its own that emits for 0.3 s and then removes itself, so repeated
    // clicks leave no emitters behind. The count goes up before it is written, so the first click
    // shows 1.
    bool onTouchBegan(const Touch& touch) override {
        auto stars = make<ParticleEmitter>(ParticleEmitter::Preset::Stars);
        stars->setPosition(touch.location);
        stars->setDuration(0.3f);
        stars->setAutoRemoveOnFinish(true);
        addChild(stars, 10);
        mCount->setString(fmt::format("已点 {} 下", ++mTaps));
        return true;
    }

private:
    // A plain pointer: the label lives as a child of this layer and must stay there while clicks
    // are counted.
    Label* mCount;
    int mTaps = 0;
};

TEST(DISABLED_WindowDemo, OpensAndTakesClicks) {
    // Set before the App is built, as SDL reads it when its video starts; the last argument
    // replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    App app({.title = "engine", .width = 480, .height = 720, .designSize = {320, 480}, .visible = true});
    ASSERT_TRUE(app.isValid());

    test::writePicture("panel.png", 30, 30, [](int x, int y) {
        // Pixels 0 to 3 and 26 to 29 each way are border, leaving a 22 by 22 middle.
        const bool edge = x < 4 || y < 4 || x >= 26 || y >= 26;
        return edge ? kLacquer : kParchment;
    });
    fileUtils().setResourceRoot(test::scratchDir().string());

    auto scene = make<Scene>();
    scene->addChild(make<LayerColor>(Color{60, 50, 44}), -10);
    auto panel = Scale9Sprite::create("panel.png", {6, 6, 6, 6});
    panel->setContentSize({280, 200});
    panel->setPosition(160, 300);
    scene->addChild(panel);
    auto title = Label::create("霞光之下，群山如画", "Helvetica", 18, {260, 0}, HAlign::Center);
    title->setColor(kParchment);
    title->setPosition(160, 440);
    scene->addChild(title);

    auto dial = make<ProgressTimer>(Sprite::create("panel.png"));
    dial->setScale(3);
    dial->setPosition(80, 120);
    dial->setPercentage(0);
    scene->addChild(dial);

    auto round = ClippingNode::disc({0, 0}, 45);
    round->setPosition(230, 120);
    auto shapes = make<DrawNode>();
    // Both shapes reach past the disc of 45, the segment's ends lying about 85 from the centre, so
    // the clipping shows as a clean round edge.
    shapes->drawDot({0, 0}, 60, kJade);
    shapes->drawSegment({-60, -60}, {60, 60}, 6, kGold);
    round->addChild(shapes);
    scene->addChild(round);
    auto petals = make<ParticleEmitter>(ParticleEmitter::Preset::Flower);
    petals->setPosition(160, 470);
    scene->addChild(petals);

    scene->addChild(make<Tapping>());
    director().pushScene(scene);

    const char* seconds = std::getenv("YAV_DEMO_SECONDS");
    Timers timers;
    // Gains 20 percent a second, a full turn in five, and wraps: 99.5 plus 1 becomes 0.5. The dial
    // is captured by reference, which holds because timers, declared later, is destroyed first.
    timers.everyFrame("dial",
                      [&dial](float step) { dial->setPercentage(std::fmod(dial->percentage() + step * 20, 100)); });
    // Without the variable it is 30 seconds; text that does not start with a number reads as 0.
    timers.once("close", seconds ? std::strtof(seconds, nullptr) : 30, [] { director().end(); });
    app.run();
}

}  // namespace
}  // namespace engine

// Nodes that draw more than a picture: nine-slice, colour, progress, clipping, masking, shapes and particles.
#include <gtest/gtest.h>

#include "engine/nodes/Clipping.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Particles.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/engine/Drawing.h"
#include "tests/support/Support.h"

namespace engine {
namespace {

using namespace test;  // the colours and `near`

class NodeDrawing : public test::Drawing {
protected:
    // Gives a square `size` points across, centred on `position`, by scaling a picture of 10 x 10:
    // a size of 100 means a scale of 10. The picture is written again at each call with the same
    // pixels.
    Ref<Sprite> whiteSquare(Vec2 position, float size = 100) {
        test::writePicture("white.png", 10, 10, [](int, int) { return kWhite; });
        auto sprite = Sprite::create("white.png");
        sprite->setScale(size / 10);
        sprite->setPosition(position);
        return sprite;
    }
};

TEST_F(NodeDrawing, NineSliceKeepsItsCornersAndStretchesTheRest) {
    // 30 x 30: red corners of 10, green edges, a blue middle.
    test::writePicture("panel.png", 30, 30, [](int x, int y) {
        const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        return edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue;
    });
    auto panel = Scale9Sprite::create("panel.png", {10, 10, 10, 10});
    EXPECT_EQ(panel->contentSize(), Size(30, 30));
    // The panel now covers 50 to 250 across and 50 to 150 up. With its corners still 10 points,
    // the right column starts at 240 and the top row at 140. The samples lie two points or more to
    // either side of those seams: 242 is a corner where 238 is already an edge.
    panel->setContentSize({200, 100});
    panel->setAnchor({0, 0});
    panel->setPosition(50, 50);
    mScene->addChild(panel);

    Picture shot = picture();
    for (const Vec2 corner : {Vec2{52, 52}, Vec2{58, 58}, Vec2{242, 58}, Vec2{248, 148}, Vec2{52, 142}})
        EXPECT_TRUE(near(shot.atWorld(corner), kRed)) << corner.x << ", " << corner.y;
    for (const Vec2 edge : {Vec2{62, 52}, Vec2{238, 148}, Vec2{52, 62}, Vec2{248, 138}})
        EXPECT_TRUE(near(shot.atWorld(edge), kGreen)) << edge.x << ", " << edge.y;
    for (const Vec2 middle : {Vec2{62, 62}, Vec2{238, 138}, Vec2{150, 100}})
        EXPECT_TRUE(near(shot.atWorld(middle), kBlue)) << middle.x << ", " << middle.y;

    // Smaller than its corners: they share the room, and nothing is drawn outside it.
    panel->setContentSize({10, 10});
    shot = picture();
    // Two corners of 10 do not fit into 10 points, so each gets 5 and the panel ends at 60.
    // Corners kept at full size would reach past that and colour the point at 62.
    EXPECT_TRUE(near(shot.atWorld({52, 52}), kRed));
    EXPECT_TRUE(near(shot.atWorld({62, 55}), kBackdrop));
}

TEST_F(NodeDrawing, AColourLayerFillsItsContent) {
    auto layer = make<LayerColor>(Color{0, 0, 255, 255}, Size{50, 40});
    // The layer grows up and right from its position, covering 10 to 60 across and 10 to 50 up,
    // with no anchor set here.
    layer->setPosition(10, 10);
    layer->setOpacity(255);
    mScene->addChild(layer);
    const Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({12, 12}), kBlue));
    EXPECT_TRUE(near(shot.atWorld({58, 48}), kBlue));
    EXPECT_TRUE(near(shot.atWorld({62, 30}), kBackdrop));
}

TEST_F(NodeDrawing, ABarGrowsFromItsMidpoint) {
    struct Case {
        Vec2 midpoint, rate;
        Vec2 shown, hidden;  // fractions of the picture
    };
    // The midpoint is the place the bar grows from, and the rate says along which axis the
    // percentage counts. An axis with rate 0 is shown in full. At 30 percent the last case shows
    // the middle, from 0.35 to 0.65 of the width, so 0.5 is lit and 0.1 is not.
    const Case cases[] = {
        {{0, 0.5}, {1, 0}, {0.2, 0.9}, {0.4, 0.5}},  // from the left, full height
        {{1, 0.5}, {1, 0}, {0.8, 0.1}, {0.6, 0.5}},  // from the right
        {{0.5, 0}, {0, 1}, {0.9, 0.2}, {0.5, 0.4}},  // from the bottom
        {{0.5, 0.5}, {1, 0}, {0.5, 0.5}, {0.1, 0.5}},
    };
    auto bar = make<ProgressTimer>(whiteSquare({}));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setAnchor({0, 0});
    bar->setPosition(100, 100);
    // The picture is 10 points wide and the bar's own scale makes it 100. The scale that
    // whiteSquare gave the sprite plays no part.
    bar->setScale(10);
    bar->setPercentage(30);
    mScene->addChild(bar);
    for (const auto& [midpoint, rate, shown, hidden] : cases) {
        bar->setMidpoint(midpoint);
        bar->setBarChangeRate(rate);
        const Picture shot = picture();
        // Fractions become world points from the lower left corner at (100, 100). In the first
        // case 30 percent fills 100 to 130 across: 0.2 lands on 120, inside, and 0.4 on 140,
        // outside.
        EXPECT_TRUE(near(shot.atWorld(Vec2{100, 100} + shown * 100), kWhite)) << midpoint.x << " " << midpoint.y;
        EXPECT_TRUE(near(shot.atWorld(Vec2{100, 100} + hidden * 100), kBackdrop)) << midpoint.x << " " << midpoint.y;
    }
}

TEST_F(NodeDrawing, ARadialSweepTurnsClockwiseFromTwelve) {
    auto dial = make<ProgressTimer>(whiteSquare({}));
    dial->setScale(10);  // 100 across, centred on (150, 150)
    dial->setPosition(150, 150);
    mScene->addChild(dial);
    struct Case {
        float percentage;
        std::vector<Vec2> shown, hidden;  // offsets from the centre
    };
    // Each percentage is an angle from straight up: 10 is 36 degrees, 30 is 108 and 60 is 216. The
    // offset (10, 40) lies at 14 degrees and shows from the first case on, (40, 10) at 76 shows
    // from 30 percent, and (40, -20) at 117 is still hidden there. At 60 percent (-20, -40), at
    // 207 degrees, is just inside the sweep.
    const Case cases[] = {
        {10, {{10, 40}}, {{-10, 40}, {40, 10}}},
        {30, {{40, 10}, {10, 40}}, {{40, -20}, {-10, 40}}},
        {60, {{40, -40}, {-20, -40}}, {{-40, 0}, {-10, 40}}},
        {100, {{-40, 40}, {-10, 40}, {40, -40}}, {}},
    };
    for (const auto& [percentage, shown, hidden] : cases) {
        dial->setPercentage(percentage);
        const Picture shot = picture();
        for (const Vec2 at : shown)
            EXPECT_TRUE(near(shot.atWorld(Vec2{150, 150} + at), kWhite)) << percentage << ": " << at.x << ", " << at.y;
        for (const Vec2 at : hidden)
            EXPECT_TRUE(near(shot.atWorld(Vec2{150, 150} + at), kBackdrop))
                << percentage << ": " << at.x << ", " << at.y;
    }
    // The same 36 degrees now open to the left of twelve, so the two points beside the top change
    // places compared with the first case above.
    dial->setReverseDirection(true);
    dial->setPercentage(10);
    const Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({140, 190}), kWhite));
    EXPECT_TRUE(near(shot.atWorld({160, 190}), kBackdrop));
}

TEST_F(NodeDrawing, ClippingShowsChildrenOnlyInsideOrOutsideItsShape) {
    struct Case {
        const char* name;
        Ref<ClippingNode> clip;
        bool inverted;
        std::vector<Vec2> shown, hidden;  // world points over the white square from (50, 50) to (250, 250)
    };
    std::vector<Case> cases;
    // The rectangle is given as origin and size, so it covers 100 to 150 both ways. The samples
    // stand two points inside and outside its sides.
    cases.push_back({"rectangle",
                     ClippingNode::rectangle({{100, 100}, {50, 50}}),
                     false,
                     {{102, 102}, {148, 148}},
                     {{98, 120}, {152, 120}, {60, 60}}});
    cases.push_back({"inverted rectangle",
                     ClippingNode::rectangle({{100, 100}, {50, 50}}),
                     true,
                     {{98, 120}, {60, 60}},
                     {{102, 102}, {148, 148}}});
    // The point (180, 180) is 42 from the centre, outside the radius of 40 but inside the square
    // around the disc. It would show if only the bounding box were clipped.
    cases.push_back({"disc",
                     ClippingNode::disc({150, 150}, 40),
                     false,
                     {{150, 150}, {150, 188}, {115, 150}},
                     {{150, 193}, {180, 180}, {60, 60}}});
    cases.push_back(
        {"inverted disc", ClippingNode::disc({150, 150}, 40), true, {{150, 193}, {60, 60}}, {{150, 150}, {150, 185}}});
    auto stencil = make<DrawNode>();
    // The notch cuts in from the right as far as (150, 150). At that height only 100 to 150 is
    // filled, so (190, 150) is hidden although it lies within the outline's bounds, while (180,
    // 110) is in the lower arm.
    const Vec2 arrow[] = {{100, 100}, {200, 100}, {150, 150}, {200, 200}, {100, 200}};  // concave
    stencil->drawPolygon(arrow, kWhite, 0, {});
    cases.push_back(
        {"stencil", ClippingNode::stencil(stencil), false, {{110, 150}, {180, 110}}, {{190, 150}, {90, 150}}});

    for (auto& [name, clip, inverted, shown, hidden] : cases) {
        clip->setInverted(inverted);
        // The square reaches well beyond every shape, so a hidden point is hidden by the clip and
        // not for want of something to draw.
        clip->addChild(whiteSquare({150, 150}, 200));
        mScene->addChild(clip);
        const Picture shot = picture();
        for (const Vec2 at : shown) EXPECT_TRUE(near(shot.atWorld(at), kWhite)) << name << ": " << at.x << ", " << at.y;
        for (const Vec2 at : hidden)
            EXPECT_TRUE(near(shot.atWorld(at), kBackdrop)) << name << ": " << at.x << ", " << at.y;
        // A child is hit only where it shows.
        Node* child = clip->children().front();
        // The same world points serve for the pixels and for the hit test, which keeps what is
        // touched in step with what is seen.
        EXPECT_FALSE(child->isClippedAt(shown.front())) << name;
        EXPECT_TRUE(child->isClippedAt(hidden.front())) << name;
        // Taken out again so that the next case is drawn over the bare backdrop. The case's own
        // reference keeps the node alive.
        clip->removeFromParent();
    }
}

TEST_F(NodeDrawing, ATurnedRectangleClipsThroughTheMask) {
    // Half the diagonal of a 60 square is 42.4, so once turned it reaches 42 up but no longer
    // fills its old corners. The point 40 up is outside the unturned square and must show. The
    // point 28 right and 28 up was inside it and must not.
    auto clip = ClippingNode::rectangle({{-30, -30}, {60, 60}});
    clip->setPosition(150, 150);
    clip->setRotation(45);
    clip->addChild(whiteSquare({0, 0}, 200));
    mScene->addChild(clip);
    const Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({150, 190}), kWhite));  // a corner of the diamond, 42 up
    EXPECT_TRUE(near(shot.atWorld({178, 178}), kBackdrop));
}

TEST_F(NodeDrawing, AMaskKeepsThePictureWhereItIsOpaque) {
    test::writePicture("photo.png", 40, 40, [](int x, int) { return x < 20 ? kRed : kGreen; });
    // A round mask, half the size: it is stretched over the picture.
    test::writePicture("mask.png", 20, 20, [](int x, int y) {
        // The centre of 20 pixels lies between the ninth and tenth, counted from 0, hence 9.5.
        // Stretched to 40 points, the disc has a radius of about 18.
        return std::hypot(x - 9.5, y - 9.5) < 9 ? kWhite : Color{0, 0, 0, 0};
    });
    auto photo = Sprite::create("photo.png");
    auto mask = Sprite::create("mask.png");
    auto masked = makeMaskedSprite(*photo, *mask);
    EXPECT_EQ(masked->contentSize(), Size(40, 40));
    masked->setPosition(100, 100);
    mScene->addChild(masked);
    const Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({90, 100}), kRed));
    EXPECT_TRUE(near(shot.atWorld({110, 100}), kGreen));
    // This point lies on the seam between the red and green halves, so either colour will do. What
    // matters is that the disc still shows something this near the top.
    EXPECT_TRUE(near(shot.atWorld({100, 118}), kRed) || near(shot.atWorld({100, 118}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({82, 82}), kBackdrop));  // a corner, outside the disc
    EXPECT_TRUE(near(shot.atWorld({118, 118}), kBackdrop));
}

TEST_F(NodeDrawing, AMaskedPictureStandsTheRightWayUp) {
    // The two halves differ from top to bottom, so a result drawn upside down would swap its
    // colours.
    test::writePicture("halves.png", 40, 40, [](int, int y) { return y < 20 ? kRed : kGreen; });
    test::writePicture("full.png", 10, 10, [](int, int) { return kWhite; });
    auto photo = Sprite::create("halves.png");
    auto mask = Sprite::create("full.png");
    auto masked = makeMaskedSprite(*photo, *mask);
    photo->setPosition(50, 100);
    masked->setPosition(150, 100);
    mScene->addChild(photo);
    mScene->addChild(masked);
    const Picture shot = picture();
    // The plain photo, drawn beside the masked one at the same height, sets the expected colour.
    // The test therefore need not know which row of the picture comes first.
    for (const float dy : {-10.f, 10.f}) {
        const bool red = near(shot.atWorld({50, 100 + dy}), kRed);
        // Without this check any wrong colour in the plain photo would count as green.
        EXPECT_TRUE(red || near(shot.atWorld({50, 100 + dy}), kGreen));
        EXPECT_TRUE(near(shot.atWorld({150, 100 + dy}), red ? kRed : kGreen)) << dy;
    }
}

TEST_F(NodeDrawing, ShapesDrawDotsSegmentsAndConcavePolygons) {
    auto shapes = make<DrawNode>();
    shapes->drawDot({50, 50}, 10, kRed);
    // The 5 is a radius, as for the dot: the line reaches from 45 to 55, so 53 is inside and 57
    // outside. The round end adds the same 5 beyond 200.
    shapes->drawSegment({100, 50}, {200, 50}, 5, kGreen);
    // An L, concave, filled blue with a red border of 4.
    const Vec2 ell[] = {{100, 100}, {200, 100}, {200, 130}, {130, 130}, {130, 200}, {100, 200}};
    // The arms are 30 wide and sampled along their middle at 115, far enough from the border for
    // the fill to be seen alone. The border is sampled right on the outline.
    shapes->drawPolygon(ell, kBlue, 4, kRed);
    mScene->addChild(shapes);
    const Picture shot = picture();
    EXPECT_TRUE(near(shot.atWorld({50, 58}), kRed));
    EXPECT_TRUE(near(shot.atWorld({50, 62}), kBackdrop));
    EXPECT_TRUE(near(shot.atWorld({150, 53}), kGreen));
    EXPECT_TRUE(near(shot.atWorld({203, 50}), kGreen));  // the round end
    EXPECT_TRUE(near(shot.atWorld({150, 57}), kBackdrop));
    EXPECT_TRUE(near(shot.atWorld({115, 180}), kBlue));
    EXPECT_TRUE(near(shot.atWorld({180, 115}), kBlue));
    EXPECT_TRUE(near(shot.atWorld({170, 170}), kBackdrop));  // the hollow of the L
    EXPECT_TRUE(near(shot.atWorld({150, 100}), kRed));       // its border
    EXPECT_TRUE(near(shot.atWorld({130, 160}), kRed));
}

TEST(Triangulate, CutsAConcaveOutlineEitherWayRound) {
    const std::vector<Vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The reversed copy runs the other way round, and the cutting must not depend on that
    // direction.
    for (auto outline : {ell, std::vector<Vec2>(ell.rbegin(), ell.rend())}) {
        const auto triangles = triangulate(outline);
        // An outline of n corners gives n - 2 triangles: six corners, four triangles, twelve
        // indices into the outline.
        ASSERT_EQ(triangles.size(), 12u);  // four triangles
        float area = 0;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vec2 a = outline[triangles[i]], b = outline[triangles[i + 1]], c = outline[triangles[i + 2]];
            // Half the cross product is the triangle's area, and abs makes its direction
            // irrelevant. The L is a 2 x 1 bar and a 1 x 1 block, 3 in all. Triangles that
            // overlapped or covered the hollow would change the sum.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        }
        EXPECT_FLOAT_EQ(area, 3);
    }
}

TEST_F(NodeDrawing, ParticlesComeGoAndCanEnd) {
    for (const auto preset : {ParticleEmitter::Preset::Stars, ParticleEmitter::Preset::Flower}) {
        auto emitter = make<ParticleEmitter>(preset);
        emitter->setPosition(160, 300);
        emitter->setDuration(1);
        emitter->setAutoRemoveOnFinish(true);
        mScene->addChild(emitter);
        // Half a second in, the emitter is still within its duration of one second, so particles
        // must be alive.
        mApp->step(10);
        EXPECT_GT(emitter->particleCount(), 2u);
        const Picture shot = picture();
        int lit = 0;
        for (int y = 100; y < 400; y += 2)
            for (int x = 60; x < 260; x += 2) lit += !near(shot.atWorld(Vec2(x, y)), kBackdrop, 10);
        EXPECT_GT(lit, 5);
        mApp->step(200);
        // Ten seconds later the emission has ended and the last particle has died, so the emitter
        // has left the scene by itself. The local reference keeps it alive to be asked.
        EXPECT_FALSE(emitter->parent());
    }
}

TEST_F(NodeDrawing, SnowFallsWithItsOwnLifeSpeedGravityAndColour) {
    ParticleEmitter::Snow snow;
    snow.gravity = {0, -100};
    snow.startColor = {0.9f, 0.9f, 0.9f, 1};
    snow.startColorVariance = {0, 0, 0.1f, 0};
    snow.total = 60;
    auto emitter = make<ParticleEmitter>(snow);
    EXPECT_EQ(emitter->preset(), ParticleEmitter::Preset::Snow);
    // The life not set here is 3 seconds on average, so a total of 60 gives 20 a second.
    EXPECT_FLOAT_EQ(emitter->emissionRate(), 20);  // total over life
    emitter->setPosition(160, 400);
    mScene->addChild(emitter);
    mApp->step(12);  // 0.6 s at 20 a second
    // The emitter's own list, by reference: it is read only before the next step changes it.
    const auto& flakes = emitter->particles();
    // Twelve flakes are due by now. The bounds leave some room for how the first and last steps
    // are counted.
    ASSERT_GE(flakes.size(), 8u);
    ASSERT_LE(flakes.size(), 14u);
    for (const auto& flake : flakes) {
        EXPECT_GE(flake.life, 2);
        EXPECT_LE(flake.life, 4);
        // Flakes start up to 160 to either side of the emitter, and 20 more allows for their
        // sideways drift.
        EXPECT_LE(std::abs(flake.position.x), 160 + 20);
        EXPECT_LT(flake.velocity.y, 0);  // down
        // At most 160 points a second at the start, and gravity's 100 each second since.
        EXPECT_LE(flake.velocity.length(), 160 + 100 * flake.age + 1);
        // The slowest flake starts at 100 points a second, at most 5 degrees off straight down,
        // which leaves 99.6 downwards. After half a second gravity has added 50, so it falls at
        // 148.6 or more with the tolerance of 1.
        EXPECT_GE(-flake.velocity.y, 100 * std::cos(5 * 3.1416f / 180) + 100 * flake.age - 1);
        EXPECT_EQ(flake.color.r, 230);
        EXPECT_EQ(flake.color.g, 230);
        // Blue alone varies, by 0.1 around 0.9, so it goes down to 0.8 of 255, which is 204. Red
        // and green stay at 0.9, rounded to 230.
        EXPECT_GE(flake.color.b, 204);
        EXPECT_EQ(flake.color.a, 255);
    }
    // It never holds more than its total.
    mApp->step(200);
    EXPECT_LE(emitter->particleCount(), 60u);
    // Ten seconds are longer than the longest life of 4, so new flakes have replaced all the early
    // ones and the number has settled.
    EXPECT_GT(emitter->particleCount(), 30u);
}

}  // namespace
}  // namespace engine

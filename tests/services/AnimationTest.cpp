#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "services/animation/AnimationManager.h"
#include "tests/services/Files.h"

namespace {

/// A sheet "anim/light.plist" of three 8 x 8 frames "light_1.png" to "light_3.png".
void writeSheet() {
    test::writeSheet("pack/anim/light.plist", {{"light_1.png", 8}, {"light_2.png", 8}, {"light_3.png", 8}}, 8);
}

class Animations : public testing::Test {
protected:
    void SetUp() override {
        writeSheet();
        test::usePackage(test::scratchDir() / "pack");
        manager.setRowSource([this](const std::string& sprite) {
            ++asked;
            if (sprite == "light" || sprite == "1")
                return std::vector<AnimationRow>{
                    {sprite, "blue", "anim/light.plist", "light_%d.png", 3, 0.1f, 0.2f, 0.3f, 0.5f, 0.25f},
                    {sprite, "red", "anim/light.plist", "light_%d.png", 2, 0.05f, 0, 0, 0, 0}};
            return std::vector<AnimationRow>{};
        });
    }
    AnimationManager& manager = AnimationManager::sharedAnimationManager();
    int asked = 0;
};

float seconds(const engine::Ref<engine::Action>& action) {
    auto* interval = dynamic_cast<engine::Interval*>(action.get());
    return interval ? interval->duration() : -1;
}

TEST_F(Animations, LoadsEachAnimationOnceWithItsValues) {
    EXPECT_EQ(manager.loadAnimations("light"), 2);
    auto blue = manager.getAni("lightblue", false);
    ASSERT_TRUE(dynamic_cast<engine::FrameAnimation*>(blue.get()));
    EXPECT_EQ(dynamic_cast<engine::FrameAnimation*>(blue.get())->animation().frames.size(), 3u);
    EXPECT_FLOAT_EQ(seconds(blue), 0.3f);
    EXPECT_NE(blue.get(), manager.getAni("lightblue", false).get());  // a copy each time
    EXPECT_FLOAT_EQ(manager.getAniTime("lightblue"), 0.3f);
    EXPECT_FLOAT_EQ(manager.getAniExtBefore("lightblue"), 0.2f);
    EXPECT_FLOAT_EQ(manager.getAniExtAfter("lightblue"), 0.3f);
    EXPECT_EQ(manager.getAnchorPoint("lightblue"), (engine::Vec2{0.5, 0.25}));
    EXPECT_FLOAT_EQ(manager.getAniTime("lightred"), 0.1f);

    EXPECT_EQ(manager.loadAnimations("light"), 2);
    EXPECT_FLOAT_EQ(manager.getAniTime("lightblue"), 0.3f);
    EXPECT_EQ(manager.loadAnimations("dark"), 0);
}

TEST_F(Animations, AnUncachedNameIsADelayOfNoLength) {
    for (bool loop : {false, true}) EXPECT_FLOAT_EQ(seconds(manager.getAni("lightblue", loop)), 0);
    EXPECT_FLOAT_EQ(manager.getAniTime("lightblue"), 0);
    manager.loadAnimations("light");
    EXPECT_FLOAT_EQ(seconds(manager.getAni("lightblue", true)), -1);  // for ever, no interval
}

TEST_F(Animations, UnloadingDropsTheFramesButKeepsTheValues) {
    manager.unloadAnimations("light");  // never loaded: nothing
    manager.loadAnimations("light");
    manager.unloadAnimations("light");
    EXPECT_FALSE(manager.hasAnimation("lightblue"));
    EXPECT_FALSE(engine::spriteFrameCache().findSpriteFrame("light_1.png"));
    EXPECT_FLOAT_EQ(manager.getAniTime("lightblue"), 0.3f);

    manager.loadAnimations("1");
    asked = 0;
    manager.unloadAnimations("1");  // kept for the whole game
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(manager.hasAnimation("1blue"));
}

TEST_F(Animations, UnloadingLeavesASheetPictureThatIsStillShown) {
    manager.loadAnimations("light");
    auto shown = engine::Sprite::createWithSpriteFrameName("light_1.png");
    manager.unloadAnimations("light");
    EXPECT_TRUE(engine::textureCache().textureForKey("anim/light.png"));

    shown = nullptr;
    manager.loadAnimations("light");
    manager.unloadAnimations("light");
    EXPECT_FALSE(engine::textureCache().textureForKey("anim/light.png"));
}

TEST_F(Animations, ASpriteWhoseNamesAnotherTookIsStillUnloaded) {
    // "a" with "bc" and "ab" with "c" share the name "abc": the second keeps the first's animation.
    test::writeSheet("pack/anim/ab.plist", {{"ab_1.png", 8}}, 8);
    manager.setRowSource([](const std::string& sprite) {
        if (sprite == "a") return std::vector<AnimationRow>{{"a", "bc", "anim/light.plist", "light_%d.png", 3, 0.1f}};
        if (sprite == "ab") return std::vector<AnimationRow>{{"ab", "c", "anim/ab.plist", "ab_%d.png", 1, 0.1f}};
        return std::vector<AnimationRow>{};
    });
    manager.loadAnimations("a");
    manager.loadAnimations("ab");
    manager.unloadAnimations("a");
    ASSERT_FALSE(manager.hasAnimation("abc"));
    manager.unloadAnimations("ab");  // no animation is left, but the values are
    EXPECT_FALSE(engine::spriteFrameCache().findSpriteFrame("ab_1.png"));
}

TEST_F(Animations, APurgedManagerStartsAfresh) {
    manager.loadAnimations("light");
    AnimationManager::purge();
    EXPECT_FALSE(manager.hasAnimation("lightblue"));
    EXPECT_FLOAT_EQ(manager.getAniTime("lightblue"), 0);
    manager.unloadAnimations("light");  // no longer loaded: nothing to drop
    EXPECT_TRUE(engine::spriteFrameCache().findSpriteFrame("light_1.png"));
    EXPECT_EQ(manager.loadAnimations("light"), 2);
    EXPECT_TRUE(manager.hasAnimation("lightblue"));
}

TEST_F(Animations, NamesTheSheetsToPreload) {
    std::map<std::string, std::string> preload;
    manager.getPlistPath(preload, "light");
    EXPECT_EQ(preload, (std::map<std::string, std::string>{{"anim/light", "plist"}}));
}

TEST_F(Animations, FramesComeFromTheLoadedSheets) {
    engine::spriteFrameCache().addSpriteFramesWithFile("anim/light.plist");
    auto animation = AnimationManager::createAnimation("light_%d.png", 3, 0.1f);
    EXPECT_EQ(animation->frames.size(), 3u);
    AnimationManager::createAnimation("light_%d.png", 4, 0.1f);
    EXPECT_TRUE(test::complained("light_4.png"));
}

}  // namespace

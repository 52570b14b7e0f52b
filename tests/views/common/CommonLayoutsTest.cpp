/*
 * Builds the registered common layouts in a headless app and checks that they contain the nodes
 * their classes look up. The fixture creates the app, fills the shared screen registry and shows
 * an empty scene; the tests then attach one widget after another and step the app so that it lays
 * out and draws.
 */
#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/view/App.h"
#include "tests/support/Support.h"
#include "views/common/CommonWidgets.h"
#include "views/common/EffectSprite.h"
#include "views/components/ScreenRegistry.h"

namespace {

class CommonLayouts : public testing::Test {
protected:
    CommonLayouts() {
        engine::fileUtils().setResourceRoot(test::packDir().string());
        engine::fileUtils().setSearchPaths({"resources-iphonehd"});
        mApp = std::make_unique<engine::Headless>();
        registerCommonWidgets(screens());
        scene = engine::make<engine::Scene>();
        engine::director().replaceScene(scene);
        mApp->step();
    }
    ~CommonLayouts() override {
        // The registry is shared by the whole process and has to be emptied here, since the next
        // fixture registers the same widgets again.
        screens().clear();
        mApp.reset();
    }

    std::unique_ptr<engine::Headless> mApp;
    engine::Ref<engine::Scene> scene;
};

TEST_F(CommonLayouts, EveryLayoutHasWhatItsClassNeedsAndShowsItsSample) {
    // Without this an empty registry would let the loop below pass without checking a single
    // layout.
    ASSERT_FALSE(screens().layoutClasses().empty());
    for (const LayoutClass& entry : screens().layoutClasses()) {
        engine::Ref<engine::Node> root = engine::layouts().build(entry.file);
        ASSERT_TRUE(root) << entry.file;
        scene->addChild(root);
        mApp->step();
        // The class reports the names it could not find in the built tree. Comparing with an empty
        // list, rather than testing for emptiness, prints the missing names on failure.
        EXPECT_EQ(entry.lacks(*root), std::vector<std::string>{}) << entry.name;
        // The sample is optional. Where there is one, it fills the layout before further steps, so
        // drawing is exercised with content too.
        if (entry.sample) entry.sample(*root);
        mApp->step(10);
        root->removeFromParent();
    }
}

TEST_F(CommonLayouts, TheEffectPlaysItsCriticalHitAndTheFunctionButtonBuilds) {
    auto effect = EffectSprite::createSelf(scene, true);
    ASSERT_TRUE(effect);
    effect->run(EffectSprite::kCriticalTimeline);
    mApp->step(4);
    // Looks at the effect in mid-play, then after its end when it must have faded out completely.
    // Loose bounds are enough here, as only the course of the timeline matters.
    EXPECT_GT(effect->scaleX(), 0.4f);
    EXPECT_GT(effect->opacity(), 0);
    mApp->step(10);
    EXPECT_EQ(effect->opacity(), 0);

    auto button = FunctionButtonNode::createSelf(scene, true);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->lacks(), std::vector<std::string>{});
}

}  // namespace

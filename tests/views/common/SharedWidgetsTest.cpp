/*
 * Builds every registered layout from its file inside a running scene, checks that the node lacks
 * none of its parts, and then lets the layout's sample, where there is one, act on it before the
 * node is removed.
 */
#include <gtest/gtest.h>

#include "engine/layout/Layout.h"
#include "services/config/GameConfig.h"
#include "tests/views/common/WidgetFixture.h"

namespace {

class SharedWidgetsTest : public test::WidgetFixture {};

TEST_F(SharedWidgetsTest, EveryLayoutBuildsWithAllItsPartsAndTakesItsSample) {
    GameConfig::sharedGameConfig().initFuncGuilderRow();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(screens().layoutClasses().empty());
    for (const LayoutClass& entry : screens().layoutClasses()) {
        engine::Ref<engine::Node> node = engine::layouts().build<engine::Node>(entry.file);
        ASSERT_NE(node, nullptr) << entry.file;
        scene->addChild(node);
        run(kFrame);
        EXPECT_EQ(entry.lacks(*node), std::vector<std::string>{}) << entry.name;
        if (entry.sample) entry.sample(*node);
        run(1);
        node->removeFromParent();
    }
}

}  // namespace

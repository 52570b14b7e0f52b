// Every scene id of the game builds the scene class its feature registered, which reports its own id.
#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "tests/driver/Driver.h"
#include "views/components/BaseScene.h"
#include "views/components/ScreenRegistry.h"

namespace {

// Pairs the id asked for with the id the built scene reports. Several ids can share a class: 90,
// 91 and 92 all report 90. Rows with kNone do build a scene, but one that reports no id of its
// own.
TEST(SceneTable, EachSceneIdBuildsASceneThatReportsItsClassId) {
    test::Driver driver;
    Player::sharedPlayer()->resetPlayer();
    constexpr int kNone = BaseScene::kNoSceneId;
    const std::pair<int, int> cases[] = {
        {-2, -2},   {10, 10},    {1, 1},      {2, 2},     {12, 12},   {30, 30},   {31, 33},   {32, 33},
        {33, 33},   {50, kNone}, {51, kNone}, {52, 52},   {60, 60},   {61, 60},   {64, 60},   {63, 63},
        {65, 65},   {68, 68},    {69, kNone}, {70, 70},   {74, 74},   {80, 81},   {81, 81},   {82, 82},
        {83, 83},   {84, 84},    {85, 85},    {90, 90},   {91, 90},   {92, 90},   {136, 136}, {138, 138},
        {139, 139}, {140, 140},  {150, 150},  {151, 151}, {202, 201}, {210, 210}, {232, 232}, {233, 233}};
    for (const auto& [asked, reported] : cases) {
        const engine::Ref<BaseScene> scene = screens().makeScene(asked);
        ASSERT_NE(scene, nullptr) << asked;
        EXPECT_EQ(scene->getSceneID(), reported) << asked;
    }
    // 201 is reported by the scene registered as 202 but is not registered itself, so an id that a
    // scene reports cannot be assumed to build one.
    for (int none : {-1, 100, 201, 11, 62}) EXPECT_FALSE(screens().hasScene(none)) << none;
    Player::sharedPlayer()->resetPlayer();
}

}  // namespace

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "services/animation/AnimationManager.h"
#include "tests/driver/Driver.h"
#include "views/components/BaseScene.h"
#include "views/map/TiledLayer.h"

namespace {

/// A small map, eight by six tiles of 32 points: the figure starts in the middle, an old man walks in place near
/// the left edge, and a camp with a running flag stands on the right.
constexpr const char* kVillage = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="8" height="6" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="meta" tilewidth="32" tileheight="32" tilecount="4" columns="4">
  <image source="@META@" width="128" height="32"/>
  <tile id="0"><properties><property name="Collidable" value="true"/></properties></tile>
 </tileset>
 <layer id="1" name="Meta" width="8" height="6">
  <data encoding="csv">
0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0
</data>
 </layer>
 <objectgroup id="2" name="Objects">
  <object id="1" name="SpawnPoint" x="128" y="96" width="0" height="0"/>
  <object id="2" name="npc" x="32" y="96" width="32" height="32">
   <properties>
    <property name="name" value="npc"/>
    <property name="id" value="101"/>
    <property name="eventtype" value="1"/>
    <property name="action" value="run"/>
   </properties>
  </object>
  <object id="3" name="menu" x="192" y="96" width="32" height="32">
   <properties>
    <property name="name" value="menu"/>
    <property name="id" value="61"/>
    <property name="eventtype" value="10"/>
    <property name="img" value="ui_scene/intro/camp.png"/>
    <property name="animation" value="302"/>
    <property name="action" value="attack"/>
   </properties>
  </object>
 </objectgroup>
</map>
)";

class TiledLayerTest : public testing::Test {
protected:
    TiledLayerTest() {
        AnimationManager::purge();
        std::filesystem::create_directories(engine::fileUtils().writablePath());
        std::string text = kVillage;
        text.replace(text.find("@META@"), 6, engine::fileUtils().fullPathForFilename("tmx/meta.png"));
        std::ofstream(file) << text;
    }

    /// The tile-map child that stands for the object with `id`.
    engine::Sprite* objectNode(TiledLayer& map, uint32_t id) {
        for (const auto& [key, info] : map.objects()) {
            if (info.id == id) return map.getTileMap()->childByTag<engine::Sprite>(static_cast<int>(key));
        }
        return nullptr;
    }

    /// Whether the sprite shows one of the four frames that the pattern names.
    static bool showsFrameOf(const engine::Sprite& sprite, const std::string& pattern) {
        for (int n = 1; n <= 4; ++n) {
            const std::string name = pattern + std::to_string(n) + ".png";
            if (sprite.spriteFrame() && sprite.spriteFrame() == engine::spriteFrameCache().findSpriteFrame(name))
                return true;
        }
        return false;
    }

    test::Driver driver;
    const std::string file = engine::fileUtils().writablePath() + "village.tmx";
};

TEST_F(TiledLayerTest, TownsfolkAndMenusPlayTheActionTheirObjectNames) {
    auto map = TiledLayer::create();
    ASSERT_TRUE(map->init(file, "scene/main.jpg", false, 1.0f));
    auto& frames = engine::spriteFrameCache();

    // The sets are loaded as the map is read, and the townsman shows the first frame of his action at once.
    engine::Sprite* elder = objectNode(*map, 101);
    ASSERT_NE(elder, nullptr);
    EXPECT_EQ(elder->spriteFrame(), frames.spriteFrameByName("fighter/301/run1.png"));
    EXPECT_LT(elder->scaleX(), 0);
    engine::Sprite* flag = objectNode(*map, 61);
    ASSERT_NE(flag, nullptr);

    driver.newScene().addChild(map);
    driver.wait(0.25f);
    // Both go on with their own action, not with standing still.
    EXPECT_TRUE(showsFrameOf(*elder, "fighter/301/run"));
    EXPECT_TRUE(showsFrameOf(*flag, "fighter/302/attack"));
}

}  // namespace

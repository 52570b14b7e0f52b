/*
 * Registers through the layout loader: a layout file written on the spot names LayoutBaseSprite,
 * and the built node must carry the picture and anchor from its attributes, while one made by code
 * has no texture.
 */
#include <gtest/gtest.h>

#include "engine/layout/Layout.h"
#include "tests/driver/Driver.h"
#include "tests/support/Support.h"
#include "views/common/LayoutBaseSprite.h"

namespace {

TEST(LayoutBaseSpriteTest, ALayoutMayNameItAndGivesItASpritesPicture) {
    test::Driver driver;
    EXPECT_TRUE(engine::layouts().hasClass("LayoutBaseSprite"));
    // The anchor is given as 0,0 so that the check below reads a value from the file.
    const auto file = test::writeFile("layouts/PlainPicture.ccbi", R"(<layout>
  <Node><LayoutBaseSprite tag="3" picture="activity/drawn.png" anchor="0,0"/></Node>
</layout>)");
    engine::Ref<engine::Node> root = engine::layouts().build(file.string());
    ASSERT_NE(root, nullptr);
    auto* sprite = root->childByTag<LayoutBaseSprite>(3);
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->anchor(), (engine::Vec2{0, 0}));

    // Made by code it is blank.
    EXPECT_EQ(LayoutBaseSprite::create()->texture(), nullptr);
}

}  // namespace

/*
 * Checks the text and overlay rules of weapons as plain functions, then the nodes that show them
 * inside the fixture's scene, where run() lets time pass for timelines and flashes. The last test
 * writes its own copy of a layout with one more timeline and builds the card from that.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/views/common/WidgetFixture.h"
#include "views/common/SoulNode.h"

namespace {

TEST(WeaponInfoTest, LevelsTextsAndOverlays) {
    // A first number of 1 adds nothing to the level shown: 1 and 4 give 4, while 12 and 3 give 15.
    // A level of 0 leaves the bare name.
    EXPECT_EQ(weapons::infoText("青锋剑", 1, 0), "青锋剑");
    EXPECT_EQ(weapons::infoText("青锋剑", 1, 4), "青锋剑  Lv. 4");
    EXPECT_EQ(weapons::infoText("青锋剑", 12, 3), "青锋剑  Lv. 15");
    EXPECT_EQ(weapons::flashOverlay(12), 12);
    EXPECT_EQ(weapons::flashOverlay(25), 20);
}

class SoulNodeTest : public test::WidgetFixture {};

TEST_F(SoulNodeTest, TheOrbFollowsItsLevelAndKeepsToItsTable) {
    auto orb = SoulNode::createSelf(scene, true);
    ASSERT_NE(orb, nullptr);
    EXPECT_TRUE(orb->lacks().empty());
    const engine::Color white{255, 255, 255, 255}, green{0, 255, 0, 255}, orange{255, 127, 0, 255},
        gold{255, 215, 0, 255};
    // The pairs 4 and 5 hold the edge between white and green; 255 is the largest level a uint8_t
    // can carry, so the cast below loses nothing.
    const std::pair<int, engine::Color> cases[] = {{0, white}, {4, white}, {5, green}, {34, orange},
                                                   {49, gold}, {50, gold}, {255, gold}};
    for (const auto& [level, colour] : cases) {
        orb->setLevel(static_cast<uint8_t>(level));
        EXPECT_EQ(orb->getSoulSprite()->color(), colour) << "level " << level;
    }
    orb->run("run");
    run(1);

    auto card = NpcNode::createSelf(scene, true);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->lacks().empty());
}

TEST_F(SoulNodeTest, AnItemPictureCarriesTheOverlaysOfItsLevelAndFlashesForASecond) {
    auto weapon = engine::layouts().build<WeaponNode>("WeaponNode.ccbi");
    ASSERT_NE(weapon, nullptr);
    scene->addChild(weapon);
    for (int strengthen : {3, 0}) {  // shown again: the overlays are not laid twice
        weapon->initWeaponInfo(111, strengthen);
        EXPECT_EQ(weapon->getItemSprite()->children().size(), 1u) << "level 10: the 10 overlay, not the 20 one";
    }
    // The last pass gave a strengthen of 0, so the 10 comes from item 111 itself.
    EXPECT_EQ(weapon->getWeaponInfoLabelTTF()->string(), "寒铁剑  Lv. 10");
    weapon->makeWeaponInfo(111);
    engine::Node* flash = weapon->getItemSprite()->childByTag(WeaponNode::kFlashTag);
    ASSERT_NE(flash, nullptr);
    // Read before a frame has run, so this is the scale the flash starts from.
    EXPECT_FLOAT_EQ(flash->scaleX(), 3);
    run(0.5f);
    EXPECT_GT(flash->scaleX(), 1);
    // With the 0.5 before it this makes 1.1 seconds, just past the end of the flash, which must
    // have left the picture by then.
    run(0.6f);
    EXPECT_EQ(weapon->getItemSprite()->childByTag(WeaponNode::kFlashTag), nullptr);

    // What a card or a picture is handed stays with it, though its maker lets it go.
    auto card = NpcNode::createSelf(scene, true);
    card->setNpcNameLabelTTF(engine::Label::create("韩老三", "", 12));
    EXPECT_EQ(card->getNpcNameLabelTTF()->string(), "韩老三");
    // The blank label replaces the layout's own, so the name can be read back only if
    // initWeaponInfo writes to the label handed in.
    weapon->setWeaponInfoLabelTTF(engine::Label::create("", "", 12));
    weapon->initWeaponInfo(101, 0);
    EXPECT_EQ(weapon->getWeaponInfoLabelTTF()->string(), "青锋剑");
}

TEST_F(SoulNodeTest, ACardWhoseTimelineCallsTheBackgroundStepPlaysItQuietly) {
    std::ifstream in(test::packDir() / "resources-iphonehd" / "NpcNode.ccbi");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this check a file that could not be read would make the insert below throw, as rfind
    // would find no closing tag.
    ASSERT_FALSE(text.empty());
    const std::string calling = R"(<timeline name="bg" length="0"><call t="0" handler="onOnlyBgAction"/></timeline>)";
    text.insert(text.rfind("</layout>"), calling);
    const auto file = test::writeFile("CallingNpcNode.ccbi", text);
    auto card = engine::layouts().build<NpcNode>(file.string());
    ASSERT_NE(card, nullptr);
    scene->addChild(card);
    // The call sits at 0 in a timeline of length 0, so starting it and running one frame is enough
    // to reach the handler.
    card->run("bg");
    run(kFrame);
}

}  // namespace

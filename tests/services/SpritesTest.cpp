/*
 * Writes small sprite sheets and pictures to a scratch folder, builds sprites from them through
 * the game's helpers, and compares positions, sizes and scales with sums of the known picture
 * sizes. The fixture points both the package and the writable path at that folder, so it must run
 * before a sprite is made. Sprite frames are cached by sheet, so a test that rewrites the sheet
 * first drops the cached ones.
 */
#include <gtest/gtest.h>

#include "engine/base/MainThread.h"
#include "engine/render/SpriteFrame.h"
#include "services/config/Layout.h"
#include "services/download/HttpDownloader.h"
#include "services/download/ImageNotificationCenter.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/YavFileUtils.h"
#include "tests/services/Files.h"

namespace {

class Pictures : public testing::Test {
protected:
    // Makes ten digits 6 wide, a dot 3 wide and a percent sign 8 wide, all 10 high. The widths
    // differ so that a left edge shows which pictures stand before it.
    void SetUp() override {
        std::vector<std::pair<std::string, int>> frames;
        for (int digit = 0; digit <= 9; ++digit) frames.emplace_back("number/" + std::to_string(digit) + ".png", 6);
        frames.emplace_back("number/dot.png", 3);
        frames.emplace_back("number/percentage.png", 8);
        test::writeSheet("pack/number.plist", frames, 10);
        test::usePackage(test::scratchDir() / "pack");
        std::filesystem::create_directories(test::scratchDir() / "game");
        // Pictures that tests write under "game/" are then found by their relative names, such as
        // "head/3.png".
        YavFileUtils::sharedYavFileUtils().setWriteablePath((test::scratchDir() / "game").string() + "/");
    }

    /// The children's left edges and the container's width.
    static std::vector<double> lefts(const engine::Ref<engine::Sprite>& number) {
        std::vector<double> edges;
        for (const auto& child : number->children()) edges.push_back(child->position().x);
        edges.push_back(number->contentSize().width);
        return edges;
    }
};

TEST_F(Pictures, NumberSpritesLayTheirFramesSideBySide) {
    EXPECT_EQ(lefts(BaseDataUtils::getNumSpriteByNum(0u)), (std::vector<double>{0, 6}));
    // "2.5" is 6 + 3 + 6 wide: its pictures start at 0, 6 and 9, and the container ends at 15.
    EXPECT_EQ(lefts(BaseDataUtils::getNumSpriteByNum(2.5, 1)), (std::vector<double>{0, 6, 9, 15}));
    EXPECT_EQ(lefts(BaseDataUtils::getNumSpriteByNum(3.0, 2)), (std::vector<double>{0, 6}));
    // "29%" starts its pictures at 0, 6 and 12, and the 8 of the sign bring the width to 20.
    EXPECT_EQ(lefts(BaseDataUtils::getNumPencentageSpriteByNum(0.29)), (std::vector<double>{0, 6, 12, 20}));
    EXPECT_EQ(BaseDataUtils::getNumSpriteByNum(12u)->contentSize().height, 10);
}

TEST_F(Pictures, ANumberSpriteIsAsHighAsItsDigits) {
    // Without this the frames cached from an earlier sheet of the same name could be used instead
    // of the new ones.
    engine::spriteFrameCache().removeSpriteFramesFromFile("number.plist");
    std::vector<std::pair<std::string, int>> frames{{"number/2.png", 6}, {"number/9.png", 6}, {"number/5.png", 6}};
    frames.emplace_back("number/dot.png", 3);
    frames.emplace_back("number/percentage.png", 8);
    // Pictures are 12 high unless listed with a height of their own, so of those made here only
    // the 9 keeps the full 12.
    test::writeSheet("pack/number.plist", frames, 12,
                     {{"number/2.png", 10}, {"number/5.png", 9}, {"number/dot.png", 2}, {"number/percentage.png", 11}});
    struct Case {
        engine::Ref<engine::Sprite> number;
        double width, height;
    };
    const Case cases[] = {
        {BaseDataUtils::getNumSpriteByNum(29u), 12, 12},
        {BaseDataUtils::getNumSpriteByNum(2.5, 1), 15, 9},           // the last digit's, not the dot's
        {BaseDataUtils::getNumPencentageSpriteByNum(0.92), 20, 10},  // the digits', not the sign's
    };
    for (const auto& [number, width, height] : cases) {
        EXPECT_EQ(number->contentSize().width, width);
        EXPECT_EQ(number->contentSize().height, height);
    }
}

TEST_F(Pictures, DigitsOfDifferentWidthsNeitherOverlapNorGap) {
    engine::spriteFrameCache().removeSpriteFramesFromFile("number.plist");
    test::writeSheet("pack/number.plist", {{"number/1.png", 4}, {"number/2.png", 6}, {"number/percentage.png", 8}}, 10);
    // The 2 is 6 wide and the 1 is 4, so the second digit starts at 6 here and at 4 when the order
    // is reversed. Spacing by one fixed width would fail one of the two.
    EXPECT_EQ(lefts(BaseDataUtils::getNumSpriteByNum(21u)), (std::vector<double>{0, 6, 10}));
    EXPECT_EQ(lefts(BaseDataUtils::getNumSpriteByNum(12u)), (std::vector<double>{0, 4, 10}));
    EXPECT_EQ(lefts(BaseDataUtils::getNumPencentageSpriteByNum(0.21)), (std::vector<double>{0, 6, 10, 18}));
}

TEST_F(Pictures, AnImageObserverPlacesItsPictureOnce) {
    test::writePng("game/head/3.png", 20, 40);
    ImageNotificationCenter& center = ImageNotificationCenter::sharedNotificationCenter();
    auto frame = engine::make<engine::Node>();
    frame->setContentSize({50, 80});
    auto gone = engine::make<engine::Node>();
    // The returned text is the name to post under later; it counts up with each observer added.
    EXPECT_EQ(center.addObserver("head/3.png", frame.get(), false), "0");
    EXPECT_EQ(center.addObserver("head/3.png", gone.get(), false), "1");
    // Drops the only reference, so the node is destroyed while its observer is still registered.
    gone = nullptr;
    center.postNotification("0", 1);  // what a download posts
    // The first post has already removed the observer, so this one adds no second picture.
    center.postNotification("0");
    center.postNotification("1");  // its node has gone: nothing happens
    ASSERT_EQ(frame->children().size(), 1u);
    const auto& picture = frame->children().front();
    // The picture sits at the middle of the 50 by 80 node, and its height of 40 is doubled to fill
    // 80.
    EXPECT_EQ(picture->position(), (engine::Vec2{25, 40}));
    EXPECT_FLOAT_EQ(picture->scaleY(), 2.0f);
    EXPECT_FALSE(center.observerExisted(&center, "0"));

    // A masked picture is added as the mask shapes it, neither moved nor scaled to its node.
    test::writePng("pack/mask.png", 20, 40);
    auto round = engine::make<engine::Node>();
    round->setContentSize({50, 80});
    EXPECT_EQ(center.addObserver("head/3.png", round.get(), true), "2");
    center.postNotification("2");
    ASSERT_EQ(round->children().size(), 1u);
    EXPECT_EQ(round->children().front()->position(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(round->children().front()->scaleY(), 1.0f);
}

TEST(Layout, AppliesTheContentScaleFactors) {
    // The factors are shared by the calls below: a scale is multiplied by them, so 2 becomes 2.25
    // across and 2.5 down.
    setContentScaleFactors({1.125f, 1.25f});
    auto node = engine::make<engine::Node>();
    fixContentScale(*node, 2);
    EXPECT_FLOAT_EQ(node->scaleX(), 2.25f);
    EXPECT_FLOAT_EQ(node->scaleY(), 2.5f);
    // Changes the horizontal scale only; the vertical one keeps its value from the call before.
    fixContentWidthScale(*node, 1);
    EXPECT_FLOAT_EQ(node->scaleX(), 1.125f);
    EXPECT_FLOAT_EQ(node->scaleY(), 2.5f);
    // Positions are divided by the factors instead: 45 / 1.125 and 50 / 1.25 both give 40.
    EXPECT_EQ(fixContentPosition({45, 50}), (engine::Size{40, 40}));
}

}  // namespace

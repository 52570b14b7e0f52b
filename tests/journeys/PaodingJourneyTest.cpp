// Robbing a material as the veteran meets it: from home's menu to the materials, the players who hold the stone, a
// weak one robbed and a far stronger one fought after the question, each fight's outcome told when it is over.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "tests/journeys/Journey.h"
#include "views/components/MessageBoxLayer.h"
#include "views/menu/MenuNode.h"
#include "views/paoding/PlayerListLayer.h"
#include "views/paoding/RobMaterialListLayer.h"

namespace {

// The prop id that finds the material's row in the list and counts the player's stock of it before
// and after the fight.
constexpr uint32_t kStone = 3001;
constexpr int kRobMenu = 235;

class PaodingJourney : public test::Journey {
protected:
    // Static, so that the captureless lambda in the test can call it too.
    static Player& player() { return *Player::sharedPlayer(); }
    std::string shown() const {
        std::string all;
        for (const std::string& text : driver->texts()) all += text + " | ";
        return all;
    }
    /// The row of the offered player with the lowest power, or the highest.
    engine::Node* robButton(bool strongest) {
        const auto& targets = player().getRobList();
        // Of holders with equal power, both searches take the first.
        const auto pick = strongest ? std::ranges::max_element(targets, {}, &playerRecommend::power)
                                    : std::ranges::min_element(targets, {}, &playerRecommend::power);
        auto* dialog = find<PlayerListLayer>(driver->scene());
        // An empty list makes the search return its end, so it gives null here, as a closed dialog
        // does; the caller must check before tapping.
        if (!dialog || pick == targets.end()) return nullptr;
        // Rows are counted from one, list positions from zero: the third holder, at position 2,
        // has its button in row 3.
        return dialog->row(static_cast<int>(pick - targets.begin()) + 1)->childByTag(PlayerListLayer::kRobButtonTag);
    }
    /// Plays the fight out and leaves its result; whether it was won.
    bool fightItOut(bool& won) {
        const std::optional<bool> ended = watchFightToItsEnd();
        // The result tells whether the fight came to an end, not who won it; without an end, `won`
        // keeps its old value.
        if (!ended) return false;
        won = *ended;
        if (won) return driver->tapMember("mCommitButton");
        const engine::Size window = engine::winSize();
        driver->tapAt({window.width * 0.95f, 8});
        return true;
    }
};

TEST_F(PaodingJourney, TheVeteranRobsTheStoneFromAWeakHolderAndLosesToAStrongOne) {
    play("veteran1");
    enterGame("veteran1");
    openFromStrip(kRobMenu);
    auto* list = waitForNode<RobMaterialListLayer>();
    ASSERT_NE(list, nullptr) << shown();
    ASSERT_TRUE(driver->waitForText("强化石")) << shown();
    auto* row = find<RobMaterialListCell>(driver->scene(),
                                          [](const RobMaterialListCell& cell) { return cell.propId() == kStone; });
    ASSERT_NE(row, nullptr);
    // The cell's handler is called directly, with no sender, instead of through a tap.
    row->onRobMenu(nullptr);
    ASSERT_NE(waitForNode<PlayerListLayer>(), nullptr);
    ASSERT_TRUE(driver->waitForMessage(-620));
    // robButton picks from this list, so all three holders must be in it before the weakest is
    // chosen.
    ASSERT_TRUE(driver->waitFor([&] { return player().getRobList().size() == 3; }));

    // Both counts are taken before the fight, as the checks after it compare against them.
    const uint32_t stones = player().getPlayerPropNum(kStone);
    const int robsLeft = paoding::robsLeft();
    engine::Node* weak = robButton(false);
    ASSERT_NE(weak, nullptr);
    tapNode(*weak);
    bool won = false;
    ASSERT_TRUE(fightItOut(won)) << shown();
    ASSERT_TRUE(won) << "the weakest holder falls";
    ASSERT_NE(waitForNode<PlayerListLayer>(), nullptr) << "back on the targets";
    const std::string robbed = "抢夺成功,获得 强化石 × ";
    // A won fight does not always bring the stone: either message is accepted, and the stock must
    // have grown only when the first one shows.
    ASSERT_TRUE(driver->waitFor([&] { return showsPart(robbed) || driver->shows("打赢了,可惜没能抢到强化石"); }))
        << shown();
    if (showsPart(robbed)) {
        EXPECT_GT(player().getPlayerPropNum(kStone), stones);
    }
    // The win uses up one attempt whether or not the stone came with it.
    EXPECT_EQ(paoding::robsLeft(), robsLeft - 1);
    auto* targets = find<PlayerListLayer>(driver->scene());
    EXPECT_TRUE(driver->waitFor([&] { return targets->robsLeftLabel()->string() == std::to_string(robsLeft - 1); }));
    // The box has to be gone before going on, because the later question is confirmed by a button
    // with the same word.
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(driver->waitFor([&] { return find<MessageBoxLayer>(driver->scene()) == nullptr; })) << shown();

    // Others until one holder is far stronger than the veteran.
    const auto strongestAsks = [] {
        const auto& targets = player().getRobList();
        // The empty check comes first, since the maximum of an empty range is undefined.
        return !targets.empty() && paoding::asksFirst(std::ranges::max(targets, {}, &playerRecommend::power).power,
                                                      player().getPlayerPower());
    };
    // At most four new batches are asked for, and none if the present one already holds such a
    // player.
    for (int round = 0; round < 4 && !strongestAsks(); ++round) {
        ASSERT_TRUE(driver->tap("换一批"));
        ASSERT_TRUE(driver->waitForMessage(-622));
    }
    ASSERT_TRUE(strongestAsks());
    // Picks by the same highest power that strongestAsks tested, so this tap is the one that
    // raises the question.
    engine::Node* strong = robButton(true);
    ASSERT_NE(strong, nullptr);
    tapNode(*strong);
    ASSERT_TRUE(driver->waitForText("对方实力远胜于你,仍要抢夺吗?")) << shown();
    ASSERT_TRUE(driver->tap("确定"));
    ASSERT_TRUE(fightItOut(won)) << shown();
    EXPECT_FALSE(won) << "the strongest holder is too much for the veteran";
    ASSERT_NE(waitForNode<PlayerListLayer>(), nullptr);
    EXPECT_TRUE(driver->waitForText("技不如人,空手而归")) << "a loss after a win tells the loss: " << shown();
}

}  // namespace

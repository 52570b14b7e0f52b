/*
 * Calls the mission rules directly with literal values; no scene, driver or player is set up, so a
 * result depends on its arguments alone. The tests go from which cards are listed and how far
 * their strip is shifted, through the words and conditions of a mission's state, to the filled
 * task text, the colours and the refresh flag.
 */
#include <gtest/gtest.h>

#include "views/mission/Missions.h"

namespace {

TEST(MissionsRules, TheBookStopsAtTheTrackedMission) {
    // The set sorts its ids, so cards come out in ascending order however the section is written.
    // Tracked id 2 is the last card kept; 9 lies outside the section and cuts nothing.
    const std::set<uint32_t> section = {3, 1, 2, 4};
    EXPECT_EQ(missions::bookCards(section, 2), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(missions::bookCards(section, 9), (std::vector<uint32_t>{1, 2, 3, 4})) << "an earlier section, whole";
    EXPECT_TRUE(missions::bookCards({}, 2).empty());
    // Three cards fit in a view 3.5 cards wide; more open at the end.
    EXPECT_EQ(missions::stripOffset(350, 3), 0);
    EXPECT_EQ(missions::stripOffset(350, 0), 0);
    // 350 for 3.5 cards makes a card 100 wide. Five take 500, and 350 - 500 = -150 brings the last
    // card's end to the view's edge.
    EXPECT_FLOAT_EQ(missions::stripOffset(350, 5), -150);
}

TEST(MissionsRules, OnlyTheTrackedMissionShowsItsState) {
    // State 2 appears both untracked and tracked: the same number reads "done" in the first case
    // and "mission_accepted" in the other.
    const std::tuple<bool, uint8_t, std::string_view> cases[] = {{false, 2, "done"},
                                                                 {true, 1, "mission_noaccept"},
                                                                 {true, 2, "mission_accepted"},
                                                                 {true, 3, "mission_can_commit"},
                                                                 {true, 4, "done"},
                                                                 {true, 5, "done"}};
    for (const auto& [tracked, state, key] : cases) EXPECT_EQ(missions::cardState(tracked, state).key, key);
}

TEST(MissionsRules, OnlyMissionsUnderWayAreDetailed) {
    // The loop passes both ends of the range 2 to 4. The unary plus prints the state as a number,
    // since a uint8_t would stream as a character.
    for (uint8_t state = 0; state <= 6; ++state)
        EXPECT_EQ(missions::underWay(state), state >= 2 && state <= 4) << +state;
    // A mission without a condition reads as one with nothing done and nothing needed.
    const missionProcess none = missions::firstProcess({3, 103, 5, 1, {}});
    EXPECT_EQ(none.processNumNeed, 0);
    EXPECT_EQ(none.processId, 0);
}

TEST(MissionsRules, TheTaskTemplateIsFilledSafelyWhateverItHolds) {
    EXPECT_EQ(missions::taskText(1, "前往%s,击败%d名%s。", "岭下小道", 5, "山贼头目"),
              "前往岭下小道,击败5名山贼头目。");
    EXPECT_EQ(missions::taskText(2, "挑战%d次。", "", 3, ""), "挑战3次。");
    EXPECT_EQ(missions::taskText(4, "在%s收集%d个%s。", "黑风寨", 2, "强化石"), "在黑风寨收集2个强化石。");
    // Type 9 has no filling of its own here, so the template comes back with its placeholder
    // untouched.
    EXPECT_EQ(missions::taskText(9, "原样%d", "", 3, ""), "原样%d");
    // A template that asks for more than it is given, or for a write, shows what it can and reads nothing else.
    EXPECT_EQ(missions::taskText(2, "%s%s%n", "", 3, ""), "3%n");
}

TEST(MissionsRules, ColoursCountdownAndRefresh) {
    EXPECT_EQ(missions::qualityColor(4), (engine::Color{128, 0, 128}));
    EXPECT_EQ(missions::qualityColor(0), (engine::Color{0, 0, 0}));
    EXPECT_EQ(missions::stateColor(5), (engine::Color{166, 166, 166}));
    EXPECT_EQ(missions::stateColor(7), (engine::Color{255, 0, 0}));
    EXPECT_EQ(missions::refreshGoldFlag(-1.0), 0) << "before any cooldown";
    // Zero counts as run out, just like a negative time; the flag is 1 while time remains.
    EXPECT_EQ(missions::refreshGoldFlag(0), 0);
    EXPECT_EQ(missions::refreshGoldFlag(12.5), 1);
}

}  // namespace

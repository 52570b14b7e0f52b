/*
 * Checks the role screen's rules as plain functions, with no driver, scene or shared player.
 * Tables of cases pair inputs with expected results, and inputs at or past a limit sit beside the
 * ordinary ones.
 */
#include <gtest/gtest.h>

#include "views/role/RoleRules.h"

namespace {

TEST(RoleRules, LearnedSkillsLeaveOutTheNewestWhenItIsJustOpened) {
    struct Case {
        std::map<uint64_t, playerSkill> skills;
        int learned;
    };
    const Case cases[] = {
        {{}, 0},
        {{{11, {11, 11, 5}}}, 1},
        {{{11, {11, 11, 5}}, {12, {12, 12, 0}}}, 1},
        // Only the greatest key counts: a level 0 below it is still learned.
        {{{11, {11, 11, 0}}, {12, {12, 12, 3}}}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(role::learnedSkills(c.skills), c.learned) << c.skills.size();
    // The second argument decides whether the last of the three counts: at 0 two are done, at 4
    // all three.
    EXPECT_EQ(role::doneTechs(3, 0), 2);
    EXPECT_EQ(role::doneTechs(3, 4), 3);
}

TEST(RoleRules, TheBeautyCircleShowsAtMostThreePlacesAndSpreadsTwo) {
    EXPECT_EQ(role::circlePlacesShown(0), 0);
    EXPECT_EQ(role::circlePlacesShown(2), 2);
    EXPECT_EQ(role::circlePlacesShown(5), 3);
    // The arguments can't be swapped: (2, 1) gives 0.3 and (1, 2) gives 0.7, while a first
    // argument of 3 or 4 gives 0.
    EXPECT_FLOAT_EQ(role::circlePlaceShare(2, 1), 0.3f);
    EXPECT_FLOAT_EQ(role::circlePlaceShare(1, 2), 0.7f);
    EXPECT_FLOAT_EQ(role::circlePlaceShare(3, 1), 0);
    EXPECT_FLOAT_EQ(role::circlePlaceShare(4, 2), 0);
}

TEST(RoleRules, LevelLinesNameTheTopAndTheLockedFunction) {
    struct Case {
        bool opened;
        int level, max;
        std::string strengthen, star;
    };
    // The star bonus is 5 % a star here.
    const Case cases[] = {
        {true, 3, 10, "+3", "+15%"},
        {true, 10, 10, "+10(最高)", "+50%(最高)"},
        {true, 12, 10, "+12(最高)", "+60%(最高)"},
        {false, 3, 10, "未开启", "未开启"},
    };
    // Level 12 of 10 isn't cut back: it reads +12 and 12 x 5 = 60 %, with the top mark. A closed
    // function gives the locked text in place of the level.
    for (const Case& c : cases) {
        EXPECT_EQ(role::strengthenLine(c.opened, c.level, c.max, "最高", "未开启"), c.strengthen);
        EXPECT_EQ(role::starLine(c.opened, c.level, c.max, 5, "最高", "未开启"), c.star);
    }
}

TEST(RoleRules, TheDetailListsTheFirstThreeNonZeroAttributesInItsOwnOrder) {
    playerItem item{};
    item.hp = 50;
    item.unhit = 4;
    item.crit = 7;
    item.defence = 9;
    item.speed = 99;  // never listed
    // unhit is set too, but falls behind these three. The order differs from that of the
    // assignments above.
    const std::vector<role::ShownAttribute> expected = {{"crit", 7}, {"defence", 9}, {"hp", 50}};
    EXPECT_EQ(role::shownAttributes(item), expected);
    EXPECT_TRUE(role::shownAttributes(playerItem{}).empty());
}

TEST(RoleRules, SocketsReadShortListsAsEmptyAndAnyBoreKindAsPunched) {
    using role::Socket;
    const std::vector<uint16_t> gems = {2001, 0};
    const std::vector<uint8_t> holes = {1, 3, 2};
    struct Case {
        int socket;
        int socketCount;
        Socket state;
    };
    // Sockets count from 1. Socket 2 has gem 0 but a hole, so it is open; socket 3 is past the gem
    // list and still open by its hole; socket 4 is past both lists and can be punched. The socket
    // count wins over the lists: with a count of 0, socket 1 is disabled in spite of gem 2001.
    const Case cases[] = {
        {1, 4, Socket::Gem},       {2, 4, Socket::Open},     {3, 4, Socket::Open},
        {4, 4, Socket::Punchable}, {5, 4, Socket::Disabled}, {1, 0, Socket::Disabled},
    };
    for (const Case& c : cases) EXPECT_EQ(role::socketState(c.socket, c.socketCount, gems, holes), c.state) << c.socket;
    EXPECT_EQ(role::gemAt(6, gems), 0);
    EXPECT_EQ(role::socketState(2, 6, {}, {}), Socket::Punchable);
}

TEST(RoleRules, WorkshopButtonsFollowTheUnlockedFunctions) {
    struct Case {
        std::vector<uint16_t> opened;
        int maxStar;
        role::WorkshopButtons buttons;
    };
    // 83 alone turns on the first three buttons, without 81 or 82 in the list. The fourth follows
    // maxStar: on at 5 even when none of the three is open, off at 0 when all are.
    const Case cases[] = {
        {{1, 2}, 5, {false, false, false, true}},     {{81}, 5, {true, false, false, true}},
        {{81, 82}, 5, {true, true, false, true}},     {{81, 82, 83}, 5, {true, true, true, true}},
        {{81, 82, 83}, 0, {true, true, true, false}}, {{83}, 5, {true, true, true, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(role::workshopButtons(c.opened, c.maxStar), c.buttons) << c.opened.size();
}

}  // namespace

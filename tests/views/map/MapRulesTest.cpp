/*
 * Checks the map and mission rules as plain functions, with no scene and no driver. Each test
 * passes in small literals, with rewards written as JSON and turned into values by one helper, and
 * compares the result with numbers that can be worked out by hand. The map rules cover the opening
 * page, the background's position, stars, missions on a section, sweep rewards and prop ids; the
 * mission rules cover talk pages, the last tap, reward rows and closing the panel.
 */
#include <gtest/gtest.h>
#include <json/reader.h>

#include "views/map/MapRules.h"
#include "views/map/MissionRules.h"

namespace {

// The parse result is not looked at, so the text passed in has to be well-formed JSON. A bare null
// or an array will do.
Json::Value json(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(MapRulesTest, TheChapterMapOpensOnTheSelectedChapterOrTheLast) {
    const std::vector<uint16_t> chapters = {1, 2, 3};
    // Pages count from 1, so the first chapter of the list is page 1.
    EXPECT_EQ(maprules::startPage(chapters, 1), 1);
    EXPECT_EQ(maprules::startPage(chapters, 3), 3);
    EXPECT_EQ(maprules::startPage(chapters, 9), 3);  // not opened: the last page
    // With no chapters there is no page, and 0 lies below the first page number.
    EXPECT_EQ(maprules::startPage({}, 1), 0);
}

TEST(MapRulesTest, TheBackgroundNeverShowsAGap) {
    // A 960-point picture behind three 320-point pages on a 320-point window.
    struct Case {
        float offset;
        float x;
    };
    // The content can scroll by 960 - 320 = 640 points and the picture has the same 640 to spare,
    // so the two move one to one. Pulled past either end the picture stops: 200 gives 0 and -900
    // gives -640.
    for (const Case& c : {Case{0, 0}, Case{-320, -320}, Case{-640, -640}, Case{200, 0}, Case{-900, -640}}) {
        EXPECT_FLOAT_EQ(maprules::parallaxX(960, 960, c.offset, 320), c.x) << c.offset;
    }
    // One page: the content is as wide as the window, and the picture still stays in bounds.
    EXPECT_FLOAT_EQ(maprules::parallaxX(960, 320, -50, 320), -100);
}

TEST(MapRulesTest, ASectionShowsThreeStarsAtMost) {
    EXPECT_EQ(maprules::shownStars(0), 0);
    EXPECT_EQ(maprules::shownStars(2), 2);
    EXPECT_EQ(maprules::shownStars(7), 3);
}

TEST(MapRulesTest, AMissionCountsOnASectionOnlyWhenTakenAndFoughtThere) {
    // The condition reads as process id, count done, section, count needed, so this mission has
    // two of five done on section 1101. State 2 means taken.
    playerMissionDay daily{
        .playerMissionDayId = 1, .missionId = 7, .missionState = 2, .missionProcessRow = {{1, 2, 1101, 5}}};
    std::map<uint32_t, playerMissionAlliance> alliance;
    // The second argument is the id of the current alliance mission, and 0 stands for none.
    auto progress = maprules::missionOnSection(daily, 0, alliance, 1101);
    ASSERT_TRUE(progress);
    EXPECT_FALSE(progress->alliance);
    EXPECT_EQ(progress->done, 2);
    EXPECT_EQ(progress->need, 5);
    EXPECT_FALSE(maprules::missionOnSection(daily, 0, alliance, 1102));

    daily.missionState = 1;  // not taken yet
    EXPECT_FALSE(maprules::missionOnSection(daily, 0, alliance, 1101));
    daily.missionState = 2;
    daily.missionProcessRow.clear();  // no condition: about no section, and nothing is read past the end
    EXPECT_FALSE(maprules::missionOnSection(daily, 0, alliance, 1101));
    daily.missionId = 0;
    EXPECT_FALSE(maprules::missionOnSection(daily, 0, alliance, 1101));

    // The alliance mission wins over the daily one; a missing or empty one counts for nothing.
    daily = {.playerMissionDayId = 1, .missionId = 7, .missionState = 2, .missionProcessRow = {{1, 2, 1101, 5}}};
    // It needs 3 where the daily mission needs 5, so the count in the result tells which of the
    // two was picked.
    alliance[40] = {.playerMissionAllianceId = 40, .missionState = 2, .missionProcessRow = {{1, 1, 1101, 3}}};
    progress = maprules::missionOnSection(daily, 40, alliance, 1101);
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->alliance);
    EXPECT_EQ(progress->need, 3);
    // Id 41 is not in the map, so the daily mission must step in. The result is dereferenced
    // without a check and relies on that.
    EXPECT_FALSE(maprules::missionOnSection(daily, 41, alliance, 1101)->alliance);
    // The alliance mission is still in the map and still taken, but without a condition it is
    // about no section, so the daily one counts again.
    alliance[40].missionProcessRow.clear();
    EXPECT_FALSE(maprules::missionOnSection(daily, 40, alliance, 1101)->alliance);
}

TEST(MapRulesTest, EachMonsterPaysOnceAndTheSectionOnce) {
    // Three of NPC 7 and one of NPC 8.
    const std::map<uint8_t, uint16_t> monsters = {{1, 7}, {2, 7}, {3, 8}, {5, 7}};
    // The g member has no counterpart in the sums that are checked, and NPC 8 has no m or y, which
    // must count as 0.
    const auto reward = [](uint16_t npcId) {
        return npcId == 7 ? json(R"({"e": 10, "m": 100, "y": 1, "g": 99})") : json(R"({"e": 5})");
    };
    const maprules::Rewards rewards =
        maprules::perSweep(monsters, reward, json(R"({"e": 40, "m": 300, "p": {"1": 1}})"));
    // Three of NPC 7 at 10, one of NPC 8 at 5 and the section's own 40 make 75. The section is
    // added once, not once for each monster.
    EXPECT_EQ(rewards.exp, 3 * 10 + 5 + 40u);
    EXPECT_EQ(rewards.silver, 3 * 100 + 300u);
    EXPECT_EQ(rewards.yueli, 3u);
    // No monsters and a null section reward must give zeros rather than fail.
    const maprules::Rewards none = maprules::perSweep({}, reward, Json::Value());
    EXPECT_EQ(none.exp + none.silver + none.yueli, 0u);
}

TEST(MapRulesTest, DropKeysThatAreNoPropIdAreLeftOut) {
    // A key counts only if the whole of it is a number, so 12a is dropped along with the signed
    // and the empty key. The ids come out in ascending order although 3001 is written first.
    EXPECT_EQ(maprules::propIds(json(R"({"3001": 1, "1300": 2, "x": 1, "12a": 1, "-4": 1, "": 1})")),
              (std::vector<uint32_t>{1300, 3001}));
    EXPECT_TRUE(maprules::propIds(json("null")).empty());
    // JsonCpp does not allow asking an array for its member names, so a value that is no object
    // has to be turned away first.
    EXPECT_TRUE(maprules::propIds(json("[1300]")).empty());
    // A reward whose only prop key is no number keeps its prop row blank, rather than failing.
    EXPECT_EQ(missionrules::rewardRows(json(R"({"p": {"bad": 1}})"), [](uint32_t) { return "?"; }),
              (std::vector<std::pair<std::string, std::string>>{{"p", ""}}));
}

TEST(MissionRulesTest, TheTalkIsCutIntoPagesWithHeadings) {
    // The pieces are paired off in order: a with A, b with B, and c with nothing. Five pieces make
    // three pages, numbered from 1.
    auto pages = missionrules::talkPages("a|A|b|B|c");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1], std::make_pair(std::string("a"), std::string("A")));
    EXPECT_EQ(pages[3], std::make_pair(std::string("c"), std::string()));
    pages = missionrules::talkPages("只有一页");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[1].second, "");
}

TEST(MissionRulesTest, ALastTapWithNothingToDoClosesThePanel) {
    using missionrules::Action;
    struct Case {
        uint8_t state;
        uint8_t step;
        Action action;
    };
    // State 1 accepts and state 3 hands in. In state 2 the step decides: 6 uses the function,
    // while 1 and 3 just close. Step 6 in state 4 closes too, so the step alone is not enough.
    for (const Case& c : {Case{1, 1, Action::Accept}, Case{2, 6, Action::UseFunction}, Case{2, 1, Action::Close},
                          Case{2, 3, Action::Close}, Case{3, 1, Action::HandIn}, Case{4, 6, Action::Close},
                          Case{5, 1, Action::Close}}) {
        // A uint8_t would be printed as a character, hence the conversion to int.
        EXPECT_EQ(missionrules::lastTapAction(c.state, c.step), c.action) << int{c.state} << "/" << int{c.step};
    }
}

TEST(MissionRulesTest, RewardsShowThreeLinesAtMost) {
    const auto name = [](uint32_t propId) { return propId == 1300 ? std::string("包子") : std::string("?"); };
    // Four members for three rows: sorted by name they are e, m, p, y, so y falls out although it
    // is written first. Two props share one row, which shows the first name followed by dots.
    auto rows = missionrules::rewardRows(json(R"({"y": 5, "p": {"1300": 2, "3001": 1}, "m": 500, "e": 60})"), name);
    ASSERT_EQ(rows.size(), 3u);  // in name order: e, m, p
    EXPECT_EQ(rows[0], std::make_pair(std::string("e"), std::string("60")));
    EXPECT_EQ(rows[1], std::make_pair(std::string("m"), std::string("500")));
    EXPECT_EQ(rows[2], std::make_pair(std::string("p"), std::string("包子...")));
    rows = missionrules::rewardRows(json(R"({"p": {"1300": 2}})"), name);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, "包子");
}

TEST(MissionRulesTest, EachOfTheFirstThreeNamesTakesARow) {
    const auto name = [](uint32_t propId) { return propId == 1300 ? std::string("包子") : std::string("?"); };
    using Rows = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* reward;
        Rows rows;
    };
    // An unknown member leaves its value empty, while a known amount that cannot be read as a
    // number shows 0.
    for (const Case& c : {
             // A member that is no prize of the panel keeps its row, blank, and pushes the later ones out.
             Case{R"({"a": 1, "e": 60, "m": 500, "y": 5})", {{"a", ""}, {"e", "60"}, {"m", "500"}}},
             Case{R"({"e": 60, "g": 10})", {{"e", "60"}, {"g", ""}}},
             // A prop list without a prop, and an amount that is no number.
             Case{R"({"e": "lots", "p": {}, "y": 5})", {{"e", "0"}, {"p", ""}, {"y", "5"}}},
         }) {
        EXPECT_EQ(missionrules::rewardRows(json(c.reward), name), c.rows) << c.reward;
    }
}

TEST(MissionRulesTest, OnlyAPlayerOfLevelTwentyOffTheGuideMayClose) {
    const std::vector<uint32_t> guided = {1020};
    // The level has to be at least 20, and the mission must not be in the guided list. Mission
    // 1020 is in it, so even level 40 does not help there.
    EXPECT_FALSE(missionrules::panelClosable(19, 3, guided));
    EXPECT_TRUE(missionrules::panelClosable(20, 3, guided));
    EXPECT_FALSE(missionrules::panelClosable(40, 1020, guided));
}

}  // namespace

/*
 * Checks the rule functions behind the activity screens by feeding them small literal inputs and
 * comparing whole results: the strip's order, time left, login steps, prize slots, fund exchanges,
 * the daily draw with its reveal, and the reel and waiting texts. Prizes and steps are written as
 * JSON text and parsed by one helper, so a case looks like the data the functions take. No scene
 * or player is set up. The one thing a test changes outside itself is the global game clock, which
 * the draw test replaces and then puts back.
 */
#include <gtest/gtest.h>
#include <json/reader.h>

#include "services/core/Clock.h"
#include "services/utils/ArrayUtils.h"
#include "views/activity/ActivityRules.h"

namespace {

// The parser's result is dropped, so text that does not parse raises no failure here and the test
// goes on with whatever value is left. Keep the literals well formed.
Json::Value json(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(ActivityRulesTest, TheStripLeavesOutActivity111AndOpensWhatWasAskedForIfItIsThere) {
    const std::vector<uint32_t> ids = activity::stripIds({{101}, {111}, {102}, {109}});
    EXPECT_EQ(ids, (std::vector<uint32_t>{101, 102, 109}));
    struct Case {
        int asked;
        activity::StripStart start;
    };
    // A start holds the index to open and, optionally, the index to highlight. Asked for 109, the
    // search finds index 2 and gives {2, 2}; asked for 0, the first entry is both opened and
    // highlighted.
    for (const Case& c : {Case{0, {0, 0}}, Case{109, {2, 2}}, Case{102, {1, 1}},
                          // Not in the strip, or hidden: the first opens and nothing is highlighted.
                          Case{105, {0, std::nullopt}}, Case{111, {0, std::nullopt}}}) {
        EXPECT_EQ(activity::stripStart(ids, c.asked), c.start) << c.asked;
    }
    // An empty strip still answers index 0, so the index alone does not prove that there is an
    // entry to open.
    EXPECT_EQ(activity::stripStart({}, 0), (activity::StripStart{0, std::nullopt}));
}

TEST(ActivityRulesTest, TimeLeftCountsFromTheListsArrivalAndShowsZerosOnceOver) {
    // 100 seconds were left at 1000 and 30 have passed by 1030, which leaves 70.
    EXPECT_EQ(activity::secondsLeft(100, 1000, 1030), 70);
    // 90061 is 86400 + 3600 + 60 + 1: a day, an hour and a minute, with the odd second dropped.
    EXPECT_EQ(activity::daysHoursMinutes(90061), (std::array<int64_t, 3>{1, 1, 1}));
    EXPECT_EQ(activity::daysHoursMinutes(59), (std::array<int64_t, 3>{0, 0, 0}));
    // Plain subtraction would give 100 - 1000 = -900; the two functions together must turn that
    // into zeros.
    EXPECT_EQ(activity::daysHoursMinutes(activity::secondsLeft(100, 1000, 2000)), (std::array<int64_t, 3>{0, 0, 0}));
}

TEST(ActivityRulesTest, LoginStepsAreNumericUnderTheHeaderAndActivity107ReadsItsOwnShape) {
    // As text the keys would sort 1, 10, 2. The order expected below shows that they are compared
    // as numbers, and the leading 0 is the header's entry, present for an empty object too.
    const Json::Value steps = json(R"({"10": [{"m": 1}, "十"], "2": [{"g": 2}, "二"], "1": [{"m": 3}, "一"]})");
    EXPECT_EQ(activity::loginSteps(101, steps), (std::vector<uint32_t>{0, 1, 2, 10}));
    EXPECT_EQ(activity::loginStep(101, steps, 2).title, "二");
    EXPECT_EQ(activity::loginSteps(101, json("{}")), (std::vector<uint32_t>{0}));

    // Here the steps sit one level down and have named members instead of a pair of prize and
    // title, yet both shapes must come out as the same LoginStep.
    const Json::Value opening = json(R"({"content": {"3": {"prize_title": "三", "arr_prize": {"g": 5}}}})");
    EXPECT_EQ(activity::loginSteps(107, opening), (std::vector<uint32_t>{0, 3}));
    const activity::LoginStep step = activity::loginStep(107, opening, 3);
    EXPECT_EQ(step.title, "三");
    EXPECT_EQ(activity::prizeSlots(step.prize), (std::vector<activity::Slot>{{"g", 0, 5}}));
    // A step the content lacks has no title and no prizes.
    EXPECT_TRUE(activity::prizeSlots(activity::loginStep(101, steps, 7).prize).empty());
}

TEST(ActivityRulesTest, PrizeSlotsFollowTheMembersAndTheFirstSlotOfAnEmptyPrizeIsNone) {
    const Json::Value prize = json(R"({"m": 500, "p": {"1300": 2, "1200": 1}, "g": 3, "y": -4})");
    using S = activity::Slot;
    // The slots come in the order of the member names, not as written, and p opens into one slot
    // for each prop, 1200 before 1300. The negative y counts as 0.
    EXPECT_EQ(activity::prizeSlots(prize),
              (std::vector<S>{{"g", 0, 3}, {"m", 0, 500}, {"", 1200, 1}, {"", 1300, 2}, {"y", 0, 0}}));
    // The second argument brings prop 1200 to the front, where g stands without it.
    EXPECT_EQ(activity::prizeSlots(prize, true).front(), (S{"", 1200, 1}));
    EXPECT_EQ(activity::firstSlot(json(R"({"p": {"2001": 4}})")), (S{"", 2001, 4}));
    EXPECT_EQ(activity::firstSlot(json(R"({"y": 9, "m": 1})")), (S{"m", 0, 1}));
    for (const char* empty : {"{}", R"({"p": {}})", "[]", "null"})
        EXPECT_EQ(activity::firstSlot(json(empty)), std::nullopt) << empty;
}

TEST(ActivityRulesTest, TheFundsExchangesCountWhatIsHeldOverAllRecords) {
    EXPECT_EQ(activity::wheelPosition(4012), 1);
    EXPECT_EQ(activity::wheelPosition(4008), 8);
    EXPECT_EQ(activity::wheelPosition(3000), 0);
    // Two of each of 3000 to 3003 and one of 3004, held in one record each or spread over two.
    std::vector<std::pair<uint32_t, uint32_t>> records = {{3000, 2}, {3001, 1}, {3001, 1},
                                                          {3002, 2}, {3003, 2}, {3004, 1}};
    // 3001 comes as two records of one each and must add up to 2. Keeping just the last record
    // would hold 1 and close the first option.
    auto held = activity::heldProps(records);
    EXPECT_EQ(held[3001], 2u);
    EXPECT_TRUE(activity::fundOptionOpen(1, held));
    EXPECT_FALSE(activity::fundOptionOpen(2, held));
    EXPECT_FALSE(activity::fundOptionOpen(3, held));
    for (uint32_t prop = 3000; prop <= 3003; ++prop) held[prop] = 5;
    for (uint32_t prop = 3004; prop <= 3007; ++prop) held[prop] = 2;
    EXPECT_TRUE(activity::fundOptionOpen(2, held));
    EXPECT_TRUE(activity::fundOptionOpen(3, held));
    held[3002] = 4;  // "more than four" is strict
    EXPECT_FALSE(activity::fundOptionOpen(3, held));
    EXPECT_FALSE(activity::fundOptionOpen(4, held));
}

TEST(ActivityRulesTest, TheBaguaIsDoneForTodayOnlyByADrawDatedTodayAndForGoodAfterEight) {
    const uint32_t today = 20261229;
    using B = activity::BaguaState;
    EXPECT_EQ(activity::baguaState({}, today), B::Ready);
    EXPECT_EQ(activity::baguaState({{2, 20261228}, {5, 20261227}}, today), B::Ready);
    EXPECT_EQ(activity::baguaState({{2, 20261228}, {5, today}}, today), B::DoneToday);
    // None of the eight draws is dated today, and the state is still DoneForGood: once eight are
    // there, their dates no longer matter.
    std::vector<yaoJiangPrize> all;
    for (uint8_t id = 1; id <= 8; ++id) all.push_back({id, 20261201u + id});
    EXPECT_EQ(activity::baguaState(all, today), B::DoneForGood);
    // The local day follows the device's zone: 1700000000 is 22:13 UTC on 14 November 2023, the 15th at UTC+8.
    gameclock::setClockSource(std::make_shared<ManualClock>(1'700'000'000, 8 * 3600));
    EXPECT_EQ(activity::localDay(1'700'000'000), 20231115u);
    // The clock source is global; left in place, the still clock would go on ruling later tests in
    // the same process.
    gameclock::setClockSource(nullptr);
}

TEST(ActivityRulesTest, AfterADrawTheOtherSlotsRevealTheSmallestPrizesLeft) {
    // Prizes 2 and 5 drawn earlier (marks on slots 2 and 5); slot 1 picked and prize 3 won.
    std::array<bool, 8> marked{false, true, true, false, true, false, false, false};
    // Prizes 2, 5 and 3 are taken, which leaves 1, 4, 6, 7 and 8. Counted from 0, the unmarked
    // slots 0, 3, 5, 6 and 7 take them in that order, and the marked slots stay 0.
    const auto reveal = activity::baguaReveal({{2, 1}, {5, 1}, {3, 0}}, marked);
    EXPECT_EQ(reveal, (std::array<int, 8>{1, 0, 0, 4, 0, 6, 7, 8}));
    // A prize id outside 1 to 8 takes nothing.
    EXPECT_EQ(activity::baguaReveal({{9, 0}}, {})[0], 1);
    EXPECT_FALSE(activity::validBaguaPrize(0));
    EXPECT_FALSE(activity::validBaguaPrize(9));
}

TEST(ActivityRulesTest, ReelsShowTheWinUnitsFirstAndWorshipWaitsInDaysHoursAndMinutes) {
    // Five reels are filled from the units up, so 305 ends in two zeros and the six digits of
    // 123456 lose their leading 1.
    EXPECT_EQ(activity::reelDigits(305), (std::array<int, 5>{5, 0, 3, 0, 0}));
    EXPECT_EQ(activity::reelDigits(123456), (std::array<int, 5>{6, 5, 4, 3, 2}));
    // Leading units that are zero are left out but the ones after the first stay: 3600 reads one
    // hour and 0 minutes, 59 just 0 minutes.
    EXPECT_EQ(activity::waitText(90061, "天"), "1天1小时1分钟");
    EXPECT_EQ(activity::waitText(3600, "天"), "1小时0分钟");
    EXPECT_EQ(activity::waitText(59, "天"), "0分钟");
    EXPECT_TRUE(ArrayUtils::inArray(5, {3, 5}));
    EXPECT_FALSE(ArrayUtils::inArray(5, {}));
}

}  // namespace

/*
 * Checks the rules of a fight's playback as plain functions on reports built by hand, with no
 * scene or driver. The first tests turn a report into its order of beats and compare the whole
 * order, including who wins each round; the later ones cover request types, line-ups, backgrounds,
 * prize amounts, a beauty's ring, effect splitting and story text. Most are tables of input and
 * expected result, so a new case is usually one more row.
 */
#include <gtest/gtest.h>

#include "views/fight/FightPlan.h"
#include "views/fight/Samples.h"
#include "views/fight/WildLayer.h"

namespace {

using fight::Beat;

// Sets the ids and the health left after the blow, which is what the round's winner is worked out
// from; the other fields keep their defaults.
fightStepInfo step(uint32_t attacker, uint32_t target, int attackerHp, int targetHp) {
    fightStepInfo s;
    s.attackerId = attacker;
    s.targetId = target;
    s.attackerHp = attackerHp;
    s.targetHp = targetHp;
    return s;
}

// Fighter 1 stands on side 1 and fighter 2 on side 2, and each list of steps becomes one round
// between them. The steps may name other ids, which is how the cases bring in fighters the report
// lacks.
fightReportInfo duel(std::vector<std::vector<fightStepInfo>> rounds, uint8_t winner = 1) {
    fightReportInfo report;
    report.winnerGroup = winner;
    report.fighterRow = {{1, 1, "甲", 1, 1, 1, 1, 100}, {2, 1002, "乙", 1, 2, 3, 2, 100}};
    for (auto& steps : rounds) report.fightInfoRow.push_back({1, 0, 2, 0, std::move(steps)});
    return report;
}

// Reduces each beat to its kind and winner, so that a case can compare a whole playback at once,
// and a beat too many or out of place fails it.
std::vector<std::pair<Beat::Kind, int>> kinds(const fightReportInfo& report) {
    std::vector<std::pair<Beat::Kind, int>> out;
    for (const Beat& beat : fight::playOrder(report, fight::fighterMapOf(report)))
        out.emplace_back(beat.kind, beat.winner);
    return out;
}

TEST(FightPlan, PlaysEveryReportThatDecodesToItsEnd) {
    using K = Beat::Kind;
    struct Case {
        const char* what;
        fightReportInfo report;
        std::vector<std::pair<K, int>> order;
    };
    // A round goes to the side of its last attacker if that one still has health, otherwise to the
    // other side. In the first duel fighter 2 strikes last with 10 left, so side 2 wins; in the
    // next it ends at 0, so side 1 does. With no steps or an unknown attacker the report's winner
    // decides.
    const Case cases[] = {
        {"no rounds at all", duel({}), {{K::End, 0}}},
        {"two steps, the last attacker standing",
         duel({{step(1, 2, 50, 20), step(2, 1, 10, 0)}}, 2),
         {{K::Round, 0}, {K::Step, 0}, {K::Step, 0}, {K::RoundOver, 2}, {K::End, 0}}},
        {"the last attacker fell to its own poison",
         duel({{step(1, 2, 50, 20), step(2, 1, 0, 50)}}),
         {{K::Round, 0}, {K::Step, 0}, {K::Step, 0}, {K::RoundOver, 1}, {K::End, 0}}},
        {"a last round without steps goes to the report's winner",
         duel({{step(1, 2, 50, 0)}, {}}, 2),
         {{K::Round, 0}, {K::Step, 0}, {K::RoundOver, 1}, {K::Round, 0}, {K::RoundOver, 2}, {K::End, 0}}},
        {"a step of a fighter the report lacks",
         duel({{step(7, 8, 50, 0)}}),
         {{K::Round, 0}, {K::Step, 0}, {K::RoundOver, 1}, {K::End, 0}}},
        // Only the two sides win rounds: a report's winner other than 1 is the other side, as its panel says.
        {"a defeat marked 0, a round of fighters the report lacks",
         duel({{step(7, 8, 50, 0)}}, 0),
         {{K::Round, 0}, {K::Step, 0}, {K::RoundOver, 2}, {K::End, 0}}},
        {"a round without steps of a report won by 255",
         duel({{}}, 255),
         {{K::Round, 0}, {K::RoundOver, 2}, {K::End, 0}}},
        {"the last attacker stands on neither side",
         [] {
             fightReportInfo report = duel({{step(2, 1, 50, 0)}}, 1);
             // Position 3 is neither side, so although the attacker has 50 left the round falls to
             // the report's winner, side 1.
             report.fighterRow[1].position = 3;
             return report;
         }(),
         {{K::Round, 0}, {K::Step, 0}, {K::RoundOver, 1}, {K::End, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(kinds(c.report), c.order) << c.what;
}

TEST(FightPlan, AStoppedPlaybackPlaysNothingMore) {
    fight::Playback playback(duel({{step(1, 2, 50, 20)}}), {});
    EXPECT_EQ(playback.next().kind, Beat::Round);
    // The step and the end of the round are still to come here; stopping drops both, and next()
    // goes on answering with End.
    playback.stop();
    EXPECT_TRUE(playback.ended());
    EXPECT_EQ(playback.next().kind, Beat::End);
}

TEST(FightPlan, TheSamplesPlayInOrder) {
    const fightReportInfo report = fight::samples::campaign(9000);
    const auto order = fight::playOrder(report, fight::fighterMapOf(report));
    size_t steps = 0;
    // The comparison adds 1 for a step and 0 for other beats. The sum below reads rounds 0 and 1,
    // so the sample has to hold exactly two rounds.
    for (const Beat& beat : order) steps += beat.kind == Beat::Step;
    EXPECT_EQ(steps, report.fightInfoRow[0].fightStepInfoRow.size() + report.fightInfoRow[1].fightStepInfoRow.size());
    EXPECT_EQ(order.back().kind, Beat::End);
}

TEST(FightPlan, TravelAndEliteFightsGoOutAsCampaignFights) {
    // Types up to 9 in this table travel unchanged; 10 and 9999 go out as 1.
    const std::pair<uint32_t, uint8_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 7}, {9, 9}, {10, 1}, {9999, 1}};
    for (auto [type, wire] : cases) EXPECT_EQ(fight::type::onWire(type), wire) << type;
}

TEST(FightPlan, LineUpsNumberTheFightersOfEachSideByTheirFirstRound) {
    // Fighter 2 fights twice but is counted once, and so is fighter 4. That gives fighter 5 the
    // number 2 although it enters in the third round.
    const std::vector<fightInfo> rounds = {{1, 0, 4, 0, {}}, {2, 0, 4, 0, {}}, {2, 0, 5, 0, {}}};
    EXPECT_EQ(fight::lineUp(rounds, true), (std::map<uint32_t, int>{{1, 1}, {2, 2}}));
    EXPECT_EQ(fight::lineUp(rounds, false), (std::map<uint32_t, int>{{4, 1}, {5, 2}}));

    const fightReportInfo team = fight::samples::team(9000);
    const auto fighters = fight::fighterMapOf(team);
    EXPECT_EQ(fight::teamLineUp(team, fighters, true), (std::vector<uint32_t>{1, 2, 3}))
        << "who never fought comes last";
    EXPECT_EQ(fight::teamLineUp(team, fighters, false), (std::vector<uint32_t>{4, 5, 6}));
}

TEST(FightPlan, BackgroundsByFightType) {
    // The second argument is the section's own picture; types 0, 2 and 9 ignore it.
    const std::pair<uint32_t, int> cases[] = {{0, 4}, {2, 4}, {9, 1}, {1, 11}, {7, 11}, {9999, 11}};
    for (auto [type, picture] : cases) EXPECT_EQ(fight::backgroundPicture(type, 11), picture) << type;
}

TEST(FightPlan, PanelsShowTheFirstAmountsThatAreNotZero) {
    const std::map<std::string, int64_t> amounts = {{"e", 40}, {"g", 0}, {"m", 300}, {"s", 0}, {"j", 5}, {"y", 10}};
    using Shown = std::vector<std::pair<std::string, int64_t>>;
    // The list of keys sets the order, and zeros are skipped before the limit counts: g and s drop
    // out, e, m and j fill the three places, and y is left over in spite of its 10.
    EXPECT_EQ(fight::shownResources(amounts, {"e", "g", "m", "s", "j", "y"}, 3),
              (Shown{{"e", 40}, {"m", 300}, {"j", 5}}));
    EXPECT_EQ(fight::shownResources(amounts, {"g", "m", "e", "j", "y", "s"}, 2), (Shown{{"m", 300}, {"e", 40}}));
    EXPECT_TRUE(fight::shownResources({{"g", 0}}, {"g"}, 3).empty());
}

TEST(FightPlan, ABeautysRingFillsTowardsHerTurn) {
    struct Case {
        int turn, lastTurn, period;
        std::optional<float> progress;
    };
    // Progress is the turns since she last acted divided by her period: (4 - 3) / 3 is a third. No
    // value means the ring is left alone, which also keeps a period of 0 away from the division.
    const Case cases[] = {
        {1, 0, 3, 1.0f / 3},     {3, 0, 3, 1.0f},
        {4, 3, 3, 1.0f / 3},     {3, 3, 3, std::nullopt},  // the turn she acted on stays empty
        {5, 0, 0, std::nullopt},                           // no period: the ring stays
    };
    for (const Case& c : cases) EXPECT_EQ(fight::ringProgress(c.turn, c.lastTurn, c.period), c.progress) << c.turn;
}

TEST(FightPlan, ASkillsOwnEffectsWaitForItsStrike) {
    // Effect 1 belongs to the skill and occurs twice, so two wait and effect 3 is shown. With no
    // effects of the skill's own all three are shown.
    const std::vector<effectUseInfo> effects = {{1, 1, 0}, {3, 0, 0}, {1, 1, 0}};
    const auto split = fight::splitEffects(effects, {1});
    EXPECT_EQ(split.ready.size(), 2u) << "an effect given twice is shown twice";
    EXPECT_EQ(split.shown.size(), 1u);
    EXPECT_EQ(fight::splitEffects(effects, {}).shown.size(), 3u);
}

TEST(StoryText, TypesThreeUnitsAtATimeAndNamesThePlayer) {
    // takeTyped cuts what it returns off the front of the rest: six units give two pieces of
    // three, and an exhausted text gives an empty piece.
    std::u16string rest = u"此路是我开!";
    EXPECT_EQ(fight::takeTyped(rest), "此路是");
    EXPECT_EQ(fight::takeTyped(rest), "我开!");
    EXPECT_EQ(fight::takeTyped(rest), "");
    EXPECT_EQ(fight::withUserName("[userName]在此, [userName]!", "沈清远"), "沈清远在此, 沈清远!");
    EXPECT_EQ(fight::withUserName("无人", "沈清远"), "无人");
}

}  // namespace

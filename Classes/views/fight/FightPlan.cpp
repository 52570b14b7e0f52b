/*
 * Turns a decoded fight report into plain data for the fight screens: a state machine that hands
 * out one beat per call, and helpers without state for line-ups, pictures, resources, rings and
 * effects. Playback::next alternates between BeforeRound and InRound until the rounds run out, and
 * asks roundWinner who won each round it closes. The counters in Playback hold how many rounds and
 * steps have begun, so they run from 1, while the beats it returns count from 0.
 */
#include "views/fight/FightPlan.h"

#include <algorithm>

namespace fight {

uint8_t type::onWire(uint32_t fightType) {
    // Mapped before the cast because an elite boss's 9999 does not fit a byte: it would go out as
    // 15.
    if (fightType == kTravel || fightType == kEliteBoss) return static_cast<uint8_t>(kCampaign);
    return static_cast<uint8_t>(fightType);
}

bool type::isTeamReport(uint8_t reportType) {
    return reportType == 8 || reportType == 9;
}

FighterMap fighterMapOf(const fightReportInfo& report) {
    FighterMap map;
    // A repeated fighterId keeps only its last entry here, while fighterGroupMapOf below keeps
    // every entry.
    for (const fighter& each : report.fighterRow) map[each.fighterId] = each;
    return map;
}

FighterGroupMap fighterGroupMapOf(const fightReportInfo& report) {
    FighterGroupMap map;
    for (const fighter& each : report.fighterRow) map[each.groupId].push_back(each);
    return map;
}

namespace {

// The side comes from position, not from the groupId that keys fighterGroupMapOf. An unknown
// fighter yields 0, which matches neither side and sends roundWinner to its fallback.
int groupOf(const FighterMap& fighters, uint32_t fighterId) {
    auto found = fighters.find(fighterId);
    return found == fighters.end() ? 0 : found->second.position;
}

}  // namespace

int roundWinner(const fightInfo& round, const FighterMap& fighters, int reportWinner) {
    // Only the two sides win rounds, and the playback goes on only from a round one of them won: a report's winner
    // other than 1 is the other side, as its panel says, and a fighter on neither side leaves the round to it.
    const int fallback = reportWinner == 1 ? 1 : 2;
    // Must come before back(), which is undefined on an empty row.
    if (round.fightStepInfoRow.empty()) return fallback;
    const fightStepInfo& last = round.fightStepInfoRow.back();
    const int winner = last.attackerHp > 0 ? groupOf(fighters, last.attackerId) : groupOf(fighters, last.targetId);
    return winner == 1 || winner == 2 ? winner : fallback;
}

Playback::Playback(fightReportInfo report, FighterMap fighters)
    : mReport(std::move(report)), mFighters(std::move(fighters)) {}

const fightInfo* Playback::currentRound() const {
    // mRound is 0 until the first Round beat. The pointer leads into mReport, and after stop() it
    // still names the last round begun.
    if (mRound == 0 || mRound > mReport.fightInfoRow.size()) return nullptr;
    return &mReport.fightInfoRow[mRound - 1];
}

const fightStepInfo* Playback::currentStep() const {
    const fightInfo* round = currentRound();
    // Null between a Round beat and its first Step beat, because next() resets mStep to 0 there.
    // After RoundOver the last step stays current.
    if (!round || mStep == 0 || mStep > round->fightStepInfoRow.size()) return nullptr;
    return &round->fightStepInfoRow[mStep - 1];
}

Beat Playback::next() {
    // One round of two steps plays as Round, Step 0, Step 1, RoundOver, End, and further calls
    // repeat End.
    switch (mState) {
        case State::Ended:
            return {Beat::End};
        case State::BeforeRound:
            if (mRound >= mReport.fightInfoRow.size()) {
                mState = State::Ended;
                return {Beat::End};
            }
            ++mRound;
            mStep = 0;
            mState = State::InRound;
            return {Beat::Round, mRound - 1};
        case State::InRound: {
            const fightInfo& round = mReport.fightInfoRow[mRound - 1];
            if (mStep < round.fightStepInfoRow.size()) {
                ++mStep;
                return {Beat::Step, mRound - 1, mStep - 1};
            }
            mState = State::BeforeRound;
            return {Beat::RoundOver, mRound - 1, 0, roundWinner(round, mFighters, mReport.winnerGroup)};
        }
    }
    return {Beat::End};
}

std::vector<Beat> playOrder(const fightReportInfo& report, const FighterMap& fighters) {
    Playback playback(report, fighters);
    std::vector<Beat> order;
    // Every call to next() moves a step or a round forward or ends, so the loop stops, and End
    // itself is part of the result.
    for (Beat beat = playback.next();; beat = playback.next()) {
        order.push_back(beat);
        if (beat.kind == Beat::End) break;
    }
    return order;
}

std::map<uint32_t, int> lineUp(const std::vector<fightInfo>& rounds, bool sideA) {
    std::map<uint32_t, int> slots;
    for (const fightInfo& round : rounds) {
        const uint32_t id = sideA ? round.firstFighterId : round.secondFighterId;
        // The size is read before the insertion, so openers 7, 5, 7 give 7 slot 1 and 5 slot 2.
        if (!slots.contains(id)) slots.emplace(id, static_cast<int>(slots.size()) + 1);
    }
    return slots;
}

std::vector<uint32_t> teamLineUp(const fightReportInfo& report, const FighterMap& fighters, bool sideA) {
    std::vector<uint32_t> ids;
    auto add = [&ids](uint32_t id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    for (const fightInfo& round : report.fightInfoRow) add(sideA ? round.firstFighterId : round.secondFighterId);
    // The map runs in ascending id, which orders the second part. The add helper skips heroes who
    // already opened a round, so those keep their earlier place.
    for (const auto& [id, who] : fighters) {
        if (who.position == (sideA ? 1 : 2) && who.fighterType == 1) add(id);
    }
    return ids;
}

int backgroundPicture(uint32_t fightType, int sectionScenePicture) {
    if (fightType == type::kReplay || fightType == type::kArena) return 4;
    if (fightType == type::kTeamWar) return 1;
    return sectionScenePicture;
}

std::vector<std::pair<std::string, int64_t>> shownResources(const std::map<std::string, int64_t>& amounts,
                                                            const std::vector<std::string>& order, size_t slots) {
    std::vector<std::pair<std::string, int64_t>> shown;
    for (const std::string& letter : order) {
        // Only amounts that are shown use up a slot: with order e, g, m, no e, and one slot, g
        // still gets it.
        if (shown.size() >= slots) break;
        auto found = amounts.find(letter);
        if (found != amounts.end() && found->second != 0) shown.emplace_back(letter, found->second);
    }
    return shown;
}

std::optional<float> ringProgress(int turn, int lastTurn, int period) {
    // Also keeps a zero period away from the modulo below.
    if (period <= 0 || turn == lastTurn) return std::nullopt;
    int due = turn % period;
    // With period 3, turn 4 gives 1/3, and turn 6 has remainder 0, which becomes 3 and so a full
    // ring instead of an empty one.
    if (due <= 0) due += period;
    return static_cast<float>(due) / static_cast<float>(period);
}

EffectSplit splitEffects(const std::vector<effectUseInfo>& effects, const std::vector<uint16_t>& skillEffects) {
    EffectSplit split;
    for (const effectUseInfo& effect : effects) {
        // Both lists keep the step's order, and without skill effects everything is shown at once.
        const bool held = std::find(skillEffects.begin(), skillEffects.end(), effect.effectId) != skillEffects.end();
        (held ? split.ready : split.shown).push_back(effect);
    }
    return split;
}

}  // namespace fight

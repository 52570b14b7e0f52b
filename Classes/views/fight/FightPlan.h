// The order of a fight's playback and the choices the fight screens make from the report, as plain data.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/protocol/records/Fight.h"

namespace fight {

using FighterMap = std::map<uint32_t, fighter>;
using FighterGroupMap = std::map<uint32_t, std::vector<fighter>>;

/// Fight types as the starters pass them, and the report kinds with a team line-up.
namespace type {
inline constexpr uint32_t kReplay = 0;
inline constexpr uint32_t kCampaign = 1;
inline constexpr uint32_t kArena = 2;
inline constexpr uint32_t kCatchBeauty = 4;
inline constexpr uint32_t kTeamWar = 9;
inline constexpr uint32_t kTravel = 10;
inline constexpr uint32_t kEliteBoss = 9999;
/// What request 500 carries for a type: travel events and elite bosses are fought as campaign sections.
uint8_t onWire(uint32_t fightType);
/// Report kinds 8 and 9 are team fights, with the line-up overlay before each round.
bool isTeamReport(uint8_t reportType);
}  // namespace type

/// The round win group of the player model.
namespace rounds {
inline constexpr int kNone = -1;
inline constexpr int kOver = -2;
}  // namespace rounds

/// The maps that reply 500 builds from a report's fighters: by fighter id, and by owner in report order.
FighterMap fighterMapOf(const fightReportInfo& report);
FighterGroupMap fighterGroupMapOf(const fightReportInfo& report);

/// The group that won a round, 1 or 2. The fighter left standing wins: the last attacker, unless that step killed it,
/// when its target does. A round without steps, or won by a fighter on neither side, goes to the report's winner:
/// group 1 when it is 1, else group 2.
int roundWinner(const fightInfo& round, const FighterMap& fighters, int reportWinner);

/// One thing the playback does next.
struct Beat {
    enum Kind { Round, Step, RoundOver, End };
    Kind kind = End;
    size_t round = 0;  ///< from 0
    size_t step = 0;   ///< from 0, for a step
    int winner = 0;    ///< for a round that is over
};

/// Walks a report's rounds and steps in playing order. Any report that decodes plays to its end: a report without
/// rounds ends at once, and a round without steps is over at once.
class Playback {
public:
    Playback(fightReportInfo report, FighterMap fighters);

    Beat next();
    /// Jumps to the end: nothing more plays.
    void stop() { mState = State::Ended; }
    bool ended() const { return mState == State::Ended; }
    const fightReportInfo& report() const { return mReport; }
    /// Rounds begun so far: the number on the round label.
    size_t roundsBegun() const { return mRound; }
    const fightInfo* currentRound() const;
    const fightStepInfo* currentStep() const;

private:
    enum class State { BeforeRound, InRound, Ended };
    fightReportInfo mReport;
    FighterMap mFighters;
    State mState = State::BeforeRound;
    size_t mRound = 0;  // rounds begun
    size_t mStep = 0;   // steps of the current round played
};

/// The whole order of a report's playback, for tests and the stand-in server's checks.
std::vector<Beat> playOrder(const fightReportInfo& report, const FighterMap& fighters);

/// Slot numbers (from 1) of the fighters that open rounds on one side, in order of their first round.
std::map<uint32_t, int> lineUp(const std::vector<fightInfo>& rounds, bool sideA);

/// The fighters a team line-up lists: those who opened a round, in round order, then the side's other heroes
/// (kind 1) by fighter id.
std::vector<uint32_t> teamLineUp(const fightReportInfo& report, const FighterMap& fighters, bool sideA);

/// The fight background's picture number for the fight scene's type and the selected section's scene picture.
int backgroundPicture(uint32_t fightType, int sectionScenePicture);

/// The resource letters and amounts a panel shows, in the panel's order, zeros left out, at most `slots`.
std::vector<std::pair<std::string, int64_t>> shownResources(const std::map<std::string, int64_t>& amounts,
                                                            const std::vector<std::string>& order, size_t slots);

/// Where a beauty's charge ring stands before a step of turn `turn`: the share of its range, or nothing when the
/// ring stays (a turn already seen, or a beauty without a period).
std::optional<float> ringProgress(int turn, int lastTurn, int period);

/// The effects of a step that a side shows at once and those held back until its skill strikes.
struct EffectSplit {
    std::vector<effectUseInfo> shown;
    std::vector<effectUseInfo> ready;
};
EffectSplit splitEffects(const std::vector<effectUseInfo>& effects, const std::vector<uint16_t>& skillEffects);

}  // namespace fight

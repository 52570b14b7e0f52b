// Fights as a player meets them, for the pictures of the fight's screens.
#pragma once

#include "net/protocol/records/Fight.h"

class FightPlayback;
class FightSide;
class FightSucceedLayer;
class FightFailedLayer;
class FightResultLayer;
class JustFightTeamInfoLayer;
class WildLayer;

namespace fight::samples {

/// A campaign section won in two rounds: a skill, a crit, a block, a dodge, a heal and a poison, and its prizes.
fightReportInfo campaign(uint32_t playerId);
/// A team fight of three against three.
fightReportInfo team(uint32_t playerId);
/// Makes `report` the player's current one, with its fighter maps.
void use(const fightReportInfo& report);

void showSide(FightSide& side);
void showFight(FightPlayback& layer);
void showPanel(FightSucceedLayer& panel);
void showPanel(FightFailedLayer& panel);
void showPanel(FightResultLayer& panel);
void showTeams(JustFightTeamInfoLayer& layer);
void showTalk(WildLayer& layer);

}  // namespace fight::samples

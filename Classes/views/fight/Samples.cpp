/*
 * Fabricates two fight reports with fixed numbers and fills the fight's screens from them. For the
 * fights, each show function first passes a report to use(), which puts it and its derived maps on
 * the shared Player, and only then tells the screen to fill itself; that order has to stay, since
 * most of those calls take no report. The talk sample instead gives its layer a story and puts it
 * on stage again. Nothing restores the Player afterwards, so the last sample's report and section
 * stay selected.
 */
#include "views/fight/Samples.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "views/fight/FightLayer.h"
#include "views/fight/FightPlan.h"
#include "views/fight/FightResult.h"
#include "views/fight/JustFightTeamInfoLayer.h"
#include "views/fight/WildLayer.h"

namespace fight::samples {
namespace {

constexpr uint32_t kSamplePlayer = 9000;

// Invents a role only while the player has none (id 0); a role already present is left as it is,
// and its id then runs through the reports.
uint32_t playerId() {
    Player& player = *Player::sharedPlayer();
    if (player.getPlayerRole().playerId == 0) {
        player.getPlayerRole().playerId = kSamplePlayer;
        player.getPlayerRole().roleName = "沈清远";
        player.getPlayerRole().npcId = 1;
    }
    return player.getPlayerRole().playerId;
}

// Damage is given as a positive number and stored as a negative change. Both hp values are those
// left after the step and are not computed here, so the running totals must be kept by hand:
// hit(1, 3, 1, 60, 180, 600) takes 60 from fighter 3's 240 and leaves 180.
fightStepInfo hit(uint32_t attacker, uint32_t target, int turn, int damage, int targetHp, int attackerHp,
                  int result = 0) {
    fightStepInfo step;
    step.attackerId = attacker;
    step.targetId = target;
    step.turn = turn;
    step.targetHpChange = -damage;
    step.targetHp = targetHp;
    step.attackerHp = attackerHp;
    step.hitResult = result;
    return step;
}

}  // namespace

fightReportInfo campaign(uint32_t player) {
    fightReportInfo report;
    report.fightReportId = "r-sample-1";
    report.winnerGroup = 1;
    report.winnerHpRate = 72;
    report.mapStar = 3;
    report.fightType = 1;
    report.fightTeamInfo = {"沈清远", "山贼"};
    // Steps name a fighter by the seventh value of its row, 1 to 4 here, not by the leading player
    // id, which the first two rows share. The last value is the hp the steps count down from.
    report.fighterRow = {
        {player, 1, "沈清远", 5, 1, 1, 1, 600},
        {player, 11, "柳如烟", 5, 1, 2, 2, 1},
        {101, 1002, "山贼喽啰", 2, 2, 3, 3, 240},
        {102, 1001, "山贼头目", 3, 2, 3, 4, 300},
    };
    fightInfo first{1, 0, 3, 0, {}};
    first.fightStepInfoRow.push_back(hit(1, 3, 1, 60, 180, 600));
    first.fightStepInfoRow.push_back(hit(3, 1, 1, 90, 510, 180, 3));
    // A heal passes 0 damage and sets its gain afterwards: 510 plus 70 gives the 580 passed as the
    // target's hp.
    fightStepInfo heal = hit(2, 1, 2, 0, 580, 510);
    heal.skillId = 21;
    heal.targetHpChange = 70;
    first.fightStepInfoRow.push_back(heal);
    fightStepInfo skill = hit(1, 3, 3, 110, 70, 580);
    skill.skillId = 11;
    skill.attackerEffects = {{1, 1, 10}};
    first.fightStepInfoRow.push_back(skill);
    // The blow costs its attacker too: fighter 3 goes from 70 to 60 while the target falls from
    // 580 to 560.
    fightStepInfo blocked = hit(3, 1, 3, 20, 560, 60, 2);
    blocked.attackerHpChange = -10;
    first.fightStepInfoRow.push_back(blocked);
    first.fightStepInfoRow.push_back(hit(1, 3, 4, 60, 0, 560));
    fightInfo second{1, 0, 4, 0, {}};
    second.fightStepInfoRow.push_back(hit(4, 1, 1, 0, 560, 300, 1));
    fightStepInfo poison = hit(2, 4, 1, 30, 270, 560);
    poison.skillId = 22;
    poison.targetEffects = {{3, 0, 5}};
    second.fightStepInfoRow.push_back(poison);
    // Fighter 4 loses 15 at the start of this step, so 270 becomes 255, exactly the damage of the
    // closing hit.
    fightStepInfo bitten = hit(4, 1, 2, 80, 480, 255);
    bitten.startHpChange = -15;
    bitten.attackerHpChange = -15;
    second.fightStepInfoRow.push_back(bitten);
    second.fightStepInfoRow.push_back(hit(1, 4, 2, 255, 0, 480, 3));
    report.fightInfoRow = {first, second};
    prizeInfo prize;
    prize.resourceInfo = {.silver = 300, .exp = 40, .yueli = 10};
    report.fightPrize = {{player, prize}};
    prizeInfo pass;
    pass.resourceInfo = {.silver = 150, .exp = 40};
    pass.propInfoRow = {{1300, 1}};
    report.passBlockPrize = {player, pass};
    return report;
}

fightReportInfo team(uint32_t player) {
    fightReportInfo report;
    report.fightReportId = "r-sample-team";
    report.winnerGroup = 1;
    report.fightType = 9;
    report.fighterRow = {
        {player, 1, "沈清远", 30, 1, 1, 1, 900}, {201, 2, "赵云", 28, 1, 1, 2, 800}, {202, 3, "貂蝉", 31, 1, 1, 3, 700},
        {301, 4, "吕布", 35, 2, 1, 4, 950},      {302, 2, "张辽", 30, 2, 1, 5, 800}, {303, 3, "甄宓", 29, 2, 1, 6, 650},
    };
    // Hp carries over between rounds: fighter 4 drops from 950 to 550 here and enters the second
    // round with that 550.
    fightInfo first{1, 0, 4, 0, {hit(1, 4, 1, 400, 550, 900), hit(4, 1, 1, 900, 0, 550, 3)}};
    fightInfo second{2, 0, 4, 0, {hit(2, 4, 1, 550, 0, 800, 3)}};
    fightInfo third{2, 0, 5, 0, {hit(2, 5, 1, 800, 0, 800)}};
    report.fightInfoRow = {first, second, third};
    return report;
}

void use(const fightReportInfo& report) {
    Player& player = *Player::sharedPlayer();
    player.setFightReportInfo(report);
    player.setFighterMap(fighterMapOf(report));
    player.setFighterGroupMap(fighterGroupMapOf(report));
    player.setSectionIdSelected(1110);
    // front() on an empty vector is undefined, so a report without a first step leaves the
    // player's current step unchanged.
    if (!report.fightInfoRow.empty() && !report.fightInfoRow.front().fightStepInfoRow.empty())
        player.setCurFightStepInfo(report.fightInfoRow.front().fightStepInfoRow.front());
}

void showSide(FightSide& side) {
    const fightReportInfo report = campaign(playerId());
    use(report);
    side.setTag(1);
    side.initFightRound(fighterGroupMapOf(report)[playerId()], playerId(), true);
}

void showFight(FightPlayback& layer) {
    use(campaign(playerId()));
    layer.showFirstRound();
}

void showPanel(FightSucceedLayer& panel) {
    use(campaign(playerId()));
    panel.fill();
}

void showPanel(FightFailedLayer& panel) {
    fightReportInfo report = campaign(playerId());
    // Set before use(), so that the player's current report already names the other group as
    // winner.
    report.winnerGroup = 2;
    use(report);
    panel.fill();
}

void showPanel(FightResultLayer& panel) {
    // A first clear that brings a prop for each of the panel's three places.
    fightReportInfo report = campaign(playerId());
    report.passBlockPrize.prizeInfo.propInfoRow = {{1300, 2}, {1301, 1}, {4001, 1}};
    use(report);
    panel.fill();
}

void showTeams(JustFightTeamInfoLayer& layer) {
    // The layer also builds when its layout loads, from whatever report is current then, so
    // build() has to run again after use(). change() then marks 2 and 4, the pair of the second
    // round; 255 matches none of the fighter ids 1 to 6.
    use(team(playerId()));
    layer.build();
    layer.initInfoTitle(9);
    layer.change(255, 255, 2, 4);
}

void showTalk(WildLayer& layer) {
    // Called for its effect alone: it makes sure there is a role name to put into the spoken
    // lines.
    playerId();
    // The talk has begun the player's own selection, or ended at once without a story for it: it comes on stage
    // again to tell this one.
    const engine::Ref<WildLayer> held(&layer);
    layer.setStory(1110, 2);
    layer.removeFromParent();
    if (engine::Node* scene = engine::director().runningScene()) scene->addChild(&layer);
}

}  // namespace fight::samples

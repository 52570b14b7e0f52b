/*
 * Plays a fight report back as animation, from the first round to the result panel. FightPlayback
 * steps through mPlayback one beat at a time: onStartRound() resets everything, onNextRound()
 * opens a round with an intro timeline, nextFight() takes the next step, and onStepOver() asks for
 * the one after it. The parts talk through notifications, so the observers must be in place before
 * the first round starts. The Player carries the report, the fighters, the current step and the
 * last round's winner between them. FightScene holds the layer, the music and, for a campaign, the
 * story that plays first.
 */
#include "views/fight/FightLayer.h"

#include <algorithm>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Notifications.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/view/View.h"
#include "services/audio/AudioManager.h"
#include "services/text/Format.h"
#include "views/components/SceneManager.h"
#include "views/fight/FightResult.h"
#include "views/fight/JustFightTeamInfoLayer.h"

using engine::Ref;

namespace {

constexpr int kStartNode = 10;
constexpr int kStartMark = 52;
constexpr int kTeamButton = 20;
// The strips of small pictures for the line-ups: A for the rounds' first fighters, B for their
// second ones.
constexpr int kStripA = 31;
constexpr int kStripB = 32;
// This tag is used twice: for the box in the layer and for a flag inside that box.
constexpr int kRoundBox = 998;
constexpr int kRoundLabel = 999;
// The fighterType whose skills are shown with a cut-in before the step itself.
constexpr int kBeautyKind = 2;
constexpr engine::Vec2 kMarkerHome{160, 240};
constexpr char kBeatenSlot[] = "fight/guai1.png";
constexpr char kAutoFight[] = "fight/zidongzhandou.png";
/// The layer's own waits in the chain of a playback.
constexpr int kChainTag = 7002;
/// The dim sheet under the result panel, and the line-ups of the rounds above everything.
constexpr int kDimZ = 1000000;
constexpr int kMemberZ = 100000000;

Player& player() {
    return *Player::sharedPlayer();
}

}  // namespace

Ref<FightLayer> FightLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FightLayer>("FightLayer.ccbi", parent, add);
}

Ref<JustFightLayer> JustFightLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<JustFightLayer>("JustFightLayer.ccbi", parent, add);
}

void FightPlayback::parts(LayoutParts& parts) {
    parts.member("mBgSprite", mBgSprite);
    parts.member("mBeatySkillLayer", mBeatySkillLayer);
    parts.handler("back", &FightPlayback::back);
    parts.handler("replay", &FightPlayback::replay);
    parts.handler("showOrHideMemberLayer", &FightPlayback::showOrHideMemberLayer);
    // The names given to run() and compared in onTimelineFinished(); a renamed timeline has to
    // change in all three places.
    for (const char* name : {"intro", "intro1", "intro2", "test"}) parts.timeline(name);
}

// The two sides carry their group, 1 or 2, as their tag. Null when the layout has no such side, so
// callers test the result.
FightSide* FightPlayback::side(int group) const {
    return childByTag<FightSide>(group);
}

// The fight scene knows its type directly. Under any other scene the tag is taken instead, and 0
// when nothing is running.
uint32_t FightPlayback::sceneType() const {
    const engine::Node* scene = engine::director().runningScene();
    if (const auto* fightScene = dynamic_cast<const FightScene*>(scene)) return fightScene->fightType();
    return scene ? static_cast<uint32_t>(scene->tag()) : 0;
}

// Puts both fighters of a round on their sides. The side comes from the fighter's position, not
// from being first or second in the round. Fighters missing from the model are skipped, and one
// without a known group stands there as a group of himself alone.
void FightPlayback::initSides(const fightInfo& round, bool force) {
    for (uint32_t id : {round.firstFighterId, round.secondFighterId}) {
        auto found = player().getFighterMap().find(id);
        if (found == player().getFighterMap().end()) continue;
        const fighter& who = found->second;
        FightSide* target = side(who.position);
        if (!target) continue;
        const auto& groups = player().getFighterGroupMap();
        auto group = groups.find(who.groupId);
        target->initFightRound(group == groups.end() ? std::vector<fighter>{who} : group->second, who.groupId, force);
    }
}

// Adds the nodes that the code makes itself on top of the loaded layout. Order matters at the end:
// showFirstRound() fills mReport, whose fightType names the team panel's title, and mMemberLayer
// must exist to be that panel's parent.
void FightPlayback::onLayoutLoaded() {
    using namespace engine;
    mDimLayer = make<LayerColor>(Color{0, 0, 0, 127});
    addChild(mDimLayer, kDimZ);
    mDimLayer->setVisible(false);

    mMemberLayer = make<LayerColor>(Color{0, 0, 0, 127}, winSize());
    auto hint = Label::create("  点击空白处隐藏  ", "Helvetica", 10);
    hint->setColor({166, 166, 166});
    hint->setAnchor({0, 0});
    hint->setPosition(10, 10);
    mMemberLayer->addChild(hint);
    addChild(mMemberLayer, kMemberZ);
    mMemberLayer->setVisible(false);

    mAutoFightMarker = make<Node>();
    auto sprite = fight::picture(kAutoFight);
    // The bobbing runs on the sprite and the slide in onStartRound() on the node around it, so
    // stopping the slide leaves the bobbing alone.
    sprite->runAction(forever(sequence({moveTo(1, {0, 7}), moveTo(0.7f, {0, 0})})));
    mAutoFightMarker->addChild(sprite);
    addChild(mAutoFightMarker);
    mAutoFightMarker->setVisible(false);
    mAutoFightMarker->setPosition(kMarkerHome);

    showFirstRound();
    if (Node* start = childByTag(kStartNode)) {
        if (Node* mark = start->childByTag(kStartMark)) mark->setVisible(false);
    }
    if (Node* button = childByTag(kTeamButton)) button->setVisible(isTeam());
    mTeamInfoLayer = JustFightTeamInfoLayer::createSelf(mMemberLayer, isTeam());
    if (mTeamInfoLayer) mTeamInfoLayer->initInfoTitle(mReport.fightType);
}

void FightPlayback::showFirstRound() {
    // A copy of the model's report. onStartRound() takes it again, so a report that changed in
    // between is the one played.
    mReport = player().getFightReportInfo();
    if (!mReport.fightInfoRow.empty()) initSides(mReport.fightInfoRow.front(), true);
    if (engine::Node* button = childByTag(kTeamButton)) button->setVisible(isTeam());
}

void FightPlayback::onEnter() {
    Screen::onEnter();
    const uint16_t section = player().getSectionIdSelected();
    // Asking with 0 first tells whether the fight type has a picture of its own. Only when it has
    // none is the selected section's map looked up, and its sceneNo is then offered in the second
    // call.
    const int scenePicture = fight::backgroundPicture(sceneType(), 0) == 0
                                 ? tables::BaseMap::sharedBaseMap().getBaseMapById(section).sceneNo
                                 : 0;
    const int picture = fight::backgroundPicture(sceneType(), scenePicture);
    if (mBgSprite) {
        mBgSprite->initWithFile(formatText("scene/%d.jpg", picture));
        mBgSprite->setAnchor({0.5f, 0});
        // The ground is drawn for the shortest phone; a taller one sees it grown to its height.
        const float height = mBgSprite->contentSize().height;
        // A picture 480 high in a window 568 high is scaled by about 1.18; in a window 400 high it
        // keeps its size, as the factor never drops below 1.
        if (height > 0) mBgSprite->setScale(std::max(1.0f, engine::winSize().height / height));
    }
    // These have to be in place before onEnterFinished(), which may start the rounds at once and
    // thereby post kNextRound.
    stage().observe(fight::kStartRound, [this] { onStartRound(); });
    stage().observe(fight::kNextRound, [this] { onNextRound(); });
    stage().observe(fight::kNextFight, [this] { onNextFight(); });
    stage().observe(fight::kStepOver, [this] { onStepOver(); });
    stage().observe(fight::kBeautyAttackStart, [this] { onBeautyAttackStart(); });
    stage().observe(fight::kDuOver, [this] { onHeroDuOver(); });
    stage().touches(this, 0, true);
    // The right-hand side is mirrored by the layout; its texts are turned back to read normally.
    if (FightSide* right = side(2)) {
        if (auto* label = right->hpChangeLabel()) label->setScaleX(-label->scaleX());
        if (auto* banner = right->skillBanner()) banner->setScaleX(-banner->scaleX());
        if (engine::Node* figure = right->figureNode()) {
            if (engine::Node* name = figure->childByTag(6)) name->setScaleX(-name->scaleX());
            if (engine::Node* effect = figure->childByTag(5)) effect->setScaleX(-1);
        }
    }
}

void FightPlayback::onEnterFinished() {
    Screen::onEnterFinished();
    // A campaign fight tells its story first; the story starts the rounds when its talk ends.
    if (parent() && parent()->childByTag(fight::kStoryTag)) return;
    onStartRound();
}

// Starts the playback from the beginning, on entering or on a kStartRound notification. It stops
// what is running before it replaces mPlayback, then clears the flags and winners that decide how
// the first round opens.
void FightPlayback::onStartRound() {
    using namespace engine;
    mIntroShown = false;
    mResultShown = false;
    if (Node* start = childByTag(kStartNode)) {
        if (Node* mark = start->childByTag(kStartMark)) mark->setVisible(true);
    }
    mDimLayer->setVisible(false);
    // A replay begins afresh: whatever the playback before left running stops here.
    freeze();
    mReport = player().getFightReportInfo();
    // A new playback stands before the first round, with no rounds begun.
    mPlayback.emplace(mReport, player().getFighterMap());
    mLastWinner = 0;
    // Each line-up maps a fighter's id to the tag of his picture in the strip.
    mLineUpA = fight::lineUp(mReport.fightInfoRow, true);
    mLineUpB = fight::lineUp(mReport.fightInfoRow, false);
    for (auto [strip, slots] : {std::pair{kStripA, &mLineUpA}, std::pair{kStripB, &mLineUpB}}) {
        Node* node = childByTag(strip);
        if (!node) continue;
        for (const auto& [id, slot] : *slots) {
            if (auto* cell = node->childByTag<Sprite>(slot)) {
                cell->setScale(1);
                cell->setVisible(true);
            }
        }
        // The strips are for fights that are not team fights, and only for a line-up of more than
        // one fighter.
        node->setVisible(!isTeam() && slots->size() > 1);
    }
    player().setFightStepState(fight::step::kStarted);
    // With no winner yet, onNextRound() picks the plain "intro" for the first round.
    player().setRoundWinGroup(fight::rounds::kNone);
    post(fight::kNextRound);
    mAutoFightMarker->setVisible(true);
    // A slide left over from the playback before would move the marker away from its start. From
    // height 240 it goes down by 180 to 60 in half a second.
    mAutoFightMarker->stopAllActions();
    mAutoFightMarker->setPosition(kMarkerHome);
    mAutoFightMarker->runAction(moveBy(0.5f, {0, -180}));
}

void FightPlayback::freeze() {
    // Whatever is under way would go on to the next step: the sides, the wait before a round, the intro timelines
    // and a beauty's cut-in all stop here.
    for (int group : {1, 2}) {
        if (FightSide* each = side(group)) each->halt();
    }
    stopActionByTag(kChainTag);
    if (engine::TimelineManager* timelines = getAnimationManager()) timelines->stop();
    if (mBeatySkillLayer) mBeatySkillLayer->cancel();
}

void FightPlayback::onNextRound() {
    // Once the fight has ended and its result is up, a late kNextRound changes nothing. An ended
    // fight without a result may still pass, so that the result gets shown.
    if (!mPlayback || (mPlayback->ended() && mResultShown)) return;
    // A team fight comes through here twice per round. The first pass shows the line-ups and sets
    // mIntroShown; the call queued there comes back, gets past this line and clears the flag for
    // the next round.
    if (isTeam() && !mIntroShown) return introForRoundStart();
    mMemberLayer->setVisible(false);
    mIntroShown = false;
    // The argument is worked out before the playback moves on, so it is true for the first round
    // alone and makes initSides() force its fighters.
    nextRound(mPlayback->roundsBegun() == 0);
    // The value is still the winner of the round before, or kOver if nextRound() has just found no
    // further round. After group 2 won "intro1" runs, after group 1 "intro2". For kOver nothing
    // runs and the value is put back.
    switch (player().getRoundWinGroup()) {
        case fight::rounds::kNone:
            run("intro");
            break;
        case 2:
            run("intro1");
            break;
        case 1:
            run("intro2");
            break;
        case fight::rounds::kOver:
            player().setRoundWinGroup(fight::rounds::kNone);
            break;
        default:
            break;
    }
}

void FightPlayback::introForRoundStart() {
    using namespace engine;
    mMemberLayer->setVisible(true);
    mIntroShown = true;
    // The count of rounds begun is also the index of the next one: after one round, row 1 is the
    // second round.
    const size_t begun = mPlayback->roundsBegun();
    if (mTeamInfoLayer && begun < mReport.fightInfoRow.size()) {
        mTeamInfoLayer->run("show");
        const fightInfo* current = mPlayback->currentRound();
        const fightInfo& next = mReport.fightInfoRow[begun];
        // Before the first round there is no current pair, and 255 is passed for both ids in its
        // place.
        mTeamInfoLayer->change(current ? current->firstFighterId : 255, current ? current->secondFighterId : 255,
                               next.firstFighterId, next.secondFighterId);
        runAction(sequence({delay(2), call([this] { onNextRound(); })}), kChainTag);
    } else {
        // With no round left to announce there is no wait, but onNextRound() still has to run to
        // reach the result. Both calls carry kChainTag so that freeze() can stop them.
        runAction(call([this] { onNextRound(); }), kChainTag);
    }
}

void FightPlayback::nextRound(bool first) {
    using namespace engine;
    // Taken before next(), which makes the new round the current one; the round just finished is
    // needed below to find its loser.
    const fightInfo* last = mPlayback->currentRound();
    const fight::Beat beat = mPlayback->next();
    // Anything but a round here means the report has none left, and the fight closes with its
    // result.
    if (beat.kind != fight::Beat::Round) {
        logInfo("fight  end...... {} team:{} win!!!!!", std::string(48, '*'), int{mReport.winnerGroup});
        player().setRoundWinGroup(fight::rounds::kOver);
        fightResult();
        return;
    }
    // The beaten fighter of the round before is marked on the loser's strip.
    if (last && mLastWinner != 0) {
        // If group 1 won, the loser is the round's second fighter, found in mLineUpB and marked on
        // strip B; otherwise it is the first fighter on strip A.
        const bool leftWon = mLastWinner == 1;
        const auto& slots = leftWon ? mLineUpB : mLineUpA;
        auto slot = slots.find(leftWon ? last->secondFighterId : last->firstFighterId);
        Node* strip = childByTag(leftWon ? kStripB : kStripA);
        if (strip && slot != slots.end()) {
            if (auto* cell = strip->childByTag<Sprite>(slot->second)) {
                fight::showPicture(*cell, kBeatenSlot);
                cell->setScale(1);
            }
        }
    }
    initSides(*mPlayback->currentRound(), first);
    if (Node* box = childByTag(kRoundBox)) {
        if (Node* flag = box->childByTag(kRoundBox)) flag->setVisible(false);
        // The number is read after next(), so it already counts the round now starting: the first
        // shows as 1.
        if (auto* label = box->childByTag<Label>(kRoundLabel))
            label->setString(formatText("%d", static_cast<int>(mPlayback->roundsBegun())));
    }
}

// Carries the playback from one timeline to the next: any of the three intros leads to "test", and
// the end of "test" to the first step of the round. After back() has stopped the playback, a
// "test" that still finishes leads nowhere.
void FightPlayback::onTimelineFinished(const std::string& name) {
    engine::logInfo("{}:  over.....", name);
    if (name == "intro" || name == "intro1" || name == "intro2") {
        run("test");
    } else if (name == "test" && mPlayback && !mPlayback->ended()) {
        nextFight();
    }
}

void FightPlayback::nextFight() {
    if (!mPlayback || mPlayback->ended()) return;
    const fight::Beat beat = mPlayback->next();
    if (beat.kind == fight::Beat::Step) {
        // The step is stored here and in the Player before the two notifications go out, so that
        // their receivers find the new one.
        mStep = *mPlayback->currentStep();
        player().setCurFightStepInfo(mStep);
        engine::post(fight::kNextBeautyFight);
        engine::post(fight::kNextFight);
        engine::logInfo("turn:{}", mStep.turn);
        return;
    }
    if (beat.kind == fight::Beat::RoundOver) {
        // Kept twice for two uses: mLastWinner marks the beaten fighter on the strip, and the
        // Player's value chooses the next intro.
        mLastWinner = beat.winner;
        player().setRoundWinGroup(beat.winner);
    }
    // Reached for every beat that is not a step. If no round follows, nextRound() finds that out
    // and ends the fight.
    engine::post(fight::kNextRound);
}

// The call goes through an action with kChainTag, so freeze() can still take it back before it
// runs.
void FightPlayback::skipStep() {
    // A step the figures can't show is passed over, and the fight goes on.
    runAction(engine::call([this] { onStepOver(); }), kChainTag);
}

void FightPlayback::onNextFight() {
    if (!mPlayback || mPlayback->ended()) return;
    const auto& fighters = player().getFighterMap();
    auto attacker = fighters.find(mStep.attackerId);
    if (attacker == fighters.end()) return skipStep();
    // A beauty using a skill gets her cut-in first, and the step is not started from here. Without
    // a skill, or without a cut-in layer in the layout, the step starts directly.
    if (attacker->second.fighterType == kBeautyKind && mStep.skillId != 0 && mBeatySkillLayer) {
        mBeatySkillLayer->initData(static_cast<uint8_t>(attacker->second.npcId), mStep.skillId,
                                   attacker->second.position);
        mBeatySkillLayer->run("1");
        return;
    }
    startStep();
}

// Looks both fighters up again, because time may have passed since the step was taken. If a
// fighter, a side or the attacker's figure is missing, the step is skipped rather than left to
// stall the fight.
void FightPlayback::startStep() {
    if (!mPlayback || mPlayback->ended()) return;
    const auto& fighters = player().getFighterMap();
    auto attacker = fighters.find(mStep.attackerId);
    auto target = fighters.find(mStep.targetId);
    if (attacker == fighters.end() || target == fighters.end()) return skipStep();
    FightSide* acting = side(attacker->second.position);
    FightSide* passive = side(target->second.position);
    if (!acting || !passive || !acting->figure()) return skipStep();
    if (mStep.startHpChange != 0) {
        // Cleared before du() so that the next startStep() for the same step goes past this branch
        // to the attack. Only the layer's copy changes; the report and the Player's current step
        // keep the value.
        mStep.startHpChange = 0;
        acting->figure()->du();
        return;
    }
    // The first argument is 1 for the attacker and 0 for the target; onStepOver() passes -1 to
    // both sides when the step is done.
    acting->buffEffectChange(1, attacker->second.fighterType);
    acting->action(mStep, attacker->second, target->second);
    passive->buffEffectChange(0, target->second.fighterType);
}

void FightPlayback::onStepOver() {
    if (!mPlayback || mPlayback->ended()) return;
    const auto& fighters = player().getFighterMap();
    auto target = fighters.find(mStep.targetId);
    // With an unknown target side 2 is taken as the passive one. Since the groups are 1 and 2, 3 -
    // passive is always the other side, so both are reached either way.
    const int passive = target == fighters.end() ? 2 : target->second.position;
    for (int group : {passive, 3 - passive}) {
        if (FightSide* each = side(group)) each->buffEffectChange(-1, 0);
    }
    player().setFightStepState(fight::step::kStarted);
    // Closes the loop of a round: the next beat is either another step or the end of the round.
    nextFight();
}

void FightPlayback::fightResult() {
    mAutoFightMarker->setVisible(false);
    mAutoFightMarker->setPosition(kMarkerHome);
    // The line-ups go with the rounds: their lists would take the touches meant for the result's buttons.
    mMemberLayer->setVisible(false);
    // One result per playback, however it ended.
    if (mResultShown) return;
    mResultShown = true;
    // A replay shows no panel and returns to the scene below it, clearing the manager's pushed
    // flag to match.
    if (sceneType() == fight::type::kReplay) {
        engine::director().popScene();
        SceneManager::sharedSceneManager().setPushed(false);
        return;
    }
    engine::Node* scene = engine::director().runningScene();
    // The panel hangs on the scene, not on this layer, and is recognised by its tag; a second one
    // is not put over it.
    if (!scene || scene->childByTag(fight::kResultTag)) return;
    mDimLayer->setVisible(true);
    // Group 1 winning counts as success, any other value as failure.
    if (mReport.winnerGroup == 1) {
        if (auto panel = FightSucceedLayer::createSelf(scene, true)) panel->setTag(fight::kResultTag);
    } else {
        if (auto panel = FightFailedLayer::createSelf(scene, true)) panel->setTag(fight::kResultTag);
    }
}

// Skips to the result. The winner comes from the report, not from the rounds played, so skipping
// shows the same panel as watching to the end.
void FightPlayback::back(engine::Node* sender) {
    if (sender) sender->setVisible(false);
    player().setRoundWinGroup(fight::rounds::kOver);
    // Skipping ends the playback here: nothing below plays on to raise a second result.
    if (mPlayback) mPlayback->stop();
    freeze();
    fightResult();
}

// Shows or hides the line-ups without asking whether this is a team fight, unlike the two handlers
// below. Starting over is left to kStartRound.
void FightPlayback::replay(engine::Node*) {
    mMemberLayer->setVisible(!mMemberLayer->isVisible());
}

void FightPlayback::showOrHideMemberLayer(engine::Node*) {
    if (isTeam()) mMemberLayer->setVisible(!mMemberLayer->isVisible());
}

void FightPlayback::onTouchEnded(const engine::Touch&) {
    if (isTeam()) mMemberLayer->setVisible(!mMemberLayer->isVisible());
}

// FightScene

Ref<FightScene> FightScene::create(uint32_t type) {
    auto scene = engine::make<FightScene>();
    // init() already builds the FightLayer, before the type is set. The background waits for
    // onEnter(), when sceneType() can ask the running scene.
    if (!scene->init()) return nullptr;
    scene->mType = type;
    // The tag repeats the type, in line with sceneType(), which reads the tag of scenes that are
    // not a FightScene.
    scene->setTag(static_cast<int>(type));
    if (type == fight::type::kCampaign) {
        // Must be tagged before the scene enters: the playback looks for this tag in
        // onEnterFinished() and holds back its first round if it finds it. If the layout can't be
        // built, the fight starts without a talk.
        if (auto story = engine::layouts().build<engine::Node>("WildLayer.ccbi")) {
            scene->addChild(story);
            story->setTag(fight::kStoryTag);
        }
    }
    return scene;
}

bool FightScene::init() {
    AudioManager::sharedAudioManager().runFightMusic();
    BaseScene::init();
    setSceneID(scene_id::kFight);
    if (auto layer = FightLayer::createSelf(this, true)) layer->setTag(fight::kPlaybackTag);
    return true;
}

void FightScene::onExit() {
    // The counterpart of runFightMusic() in init(): leaving the scene by any road brings the
    // normal music back.
    AudioManager::sharedAudioManager().runBgMusic();
    BaseScene::onExit();
}

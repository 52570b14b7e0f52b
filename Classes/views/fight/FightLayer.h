// The playback of a fight report, round by round and step by step, and the scene that holds it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/nodes/Sprite.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"
#include "views/fight/FightNode.h"
#include "views/fight/FightPlan.h"
#include "views/fight/JustFightTeamInfoLayer.h"

namespace fight {
inline constexpr char kStartRound[] = "START_ROUND";
inline constexpr char kNextRound[] = "NEXT_ROUND";
inline constexpr char kNextFight[] = "NEXT_FIGHT";
/// The story talk's layer in a campaign fight's scene, and the tag of the result panels.
inline constexpr int kStoryTag = 789;
inline constexpr int kResultTag = 20000;
inline constexpr int kPlaybackTag = 200;
}  // namespace fight

/// Plays the player's current report. The sides animate each step and say when they are done; this layer keeps the
/// order and shows the result once at the end, or leaves the scene for a replay.
class FightPlayback : public Screen<engine::Layer> {
public:
    void back(engine::Node* sender);
    void replay(engine::Node* sender);
    void showOrHideMemberLayer(engine::Node* sender);

    void onStartRound();
    void onNextRound();
    void onNextFight();
    void onStepOver();
    /// The beauty's cut-in is over, and the attacker's turn-start change: the step itself plays.
    void onBeautyAttackStart() { startStep(); }
    void onHeroDuOver() { startStep(); }
    void startStep();
    void fightResult();

    /// Takes the touches while the rounds play: never those of the story told before and after them.
    bool onTouchBegan(const engine::Touch&) override { return mPlayback && !mPlayback->ended(); }
    void onTouchEnded(const engine::Touch&) override;

    FightSide* side(int group) const;
    /// Takes the player's current report and puts the first round's units on their sides.
    void showFirstRound();
    const fight::Playback* playback() const { return mPlayback ? &*mPlayback : nullptr; }
    engine::Node* memberLayer() const { return mMemberLayer; }
    engine::Node* dimLayer() const { return mDimLayer; }
    engine::Node* autoFightMarker() const { return mAutoFightMarker; }
    JustFightTeamInfoLayer* teamInfoLayer() const { return mTeamInfoLayer; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;
    void onTimelineFinished(const std::string& name) override;

private:
    void introForRoundStart();
    void nextRound(bool first);
    void nextFight();
    void skipStep();
    void freeze();
    void initSides(const fightInfo& round, bool force);
    uint32_t sceneType() const;
    bool isTeam() const { return fight::type::isTeamReport(mReport.fightType); }

    engine::Ref<engine::Sprite> mBgSprite;
    engine::Ref<BeatySkillLayer> mBeatySkillLayer;
    engine::Ref<engine::LayerColor> mDimLayer;
    engine::Ref<engine::LayerColor> mMemberLayer;
    engine::Ref<engine::Node> mAutoFightMarker;
    engine::Ref<JustFightTeamInfoLayer> mTeamInfoLayer;
    fightReportInfo mReport;
    std::optional<fight::Playback> mPlayback;
    fightStepInfo mStep;
    bool mIntroShown = false;
    bool mResultShown = false;
    int mLastWinner = 0;
    std::map<uint32_t, int> mLineUpA, mLineUpB;
};

/// The playback of the fight scene.
class FightLayer : public FightPlayback {
public:
    static engine::Ref<FightLayer> createSelf(engine::Node* parent, bool add);
};

/// The same playback over sprite figures, for any layout that names it.
class JustFightLayer : public FightPlayback {
public:
    static engine::Ref<JustFightLayer> createSelf(engine::Node* parent, bool add);
};

/// Scene 63: the playback of a fight, tagged with the fight's type; a campaign fight also tells its story.
class FightScene : public BaseScene {
public:
    static engine::Ref<FightScene> create(uint32_t type);
    bool init() override;
    uint32_t fightType() const { return mType; }

protected:
    void onExit() override;

private:
    uint32_t mType = 0;
};

// The arena: the player's rank, title and prestige, the day's challenges, three opponents on the ladder, and the
// daily ranking prize with the countdown to its claim.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/records/Prize.h"
#include "services/utils/Countdown.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

class ArenaLayer : public Screen<engine::Layer> {
public:
    static constexpr int kOpponentsTag = 2;
    static constexpr int kFirstOpponentTag = 1001;
    static constexpr int kLastOpponentTag = 1003;
    /// The prize panel: pairs of name and amount tagged 1 to 6, the rank again as 7, its menu as 100.
    static constexpr int kPrizePanelTag = 100;
    static constexpr int kPrizeRankTag = 7;
    static constexpr int kPrizeMenuTag = 100;
    /// The panel of the lower buttons and its menu.
    static constexpr int kButtonPanelTag = 10;
    static constexpr int kButtonMenuTag = 10;
    static constexpr int kPrizeMenuPriority = -193;
    static constexpr int kButtonMenuPriority = -191;
    /// While the prize panel is open the layer takes every touch that its menus leave.
    static constexpr int kModalPriority = -128;
    /// The prop that buys more challenges.
    static constexpr uint16_t kChallengeProp = 4007;
    /// The kind of reward that is the arena's ranking prize.
    static constexpr uint8_t kArenaRewardKind = 1;

    static engine::Ref<ArenaLayer> createSelf(engine::Node* parent, bool add);

    void addArenaTimes(engine::Node* sender);
    void arenaHistory(engine::Node* sender);
    void arenaRankList(engine::Node* sender);
    void back(engine::Node* sender);
    void onCloseMenu(engine::Node* sender);
    void prize(engine::Node* sender);
    void upGuanzhi(engine::Node* sender);

    /// Fills the prize panel with the prize of the player's rank.
    void initTip();
    /// Shows the day's challenges, the official rank's title and the prestige from the model.
    void showPlayer();

    uint32_t arenaRank() const { return mArenaRank; }
    bool takesTouches() const { return mModal; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    struct Blocker : engine::TouchHandler {
        bool onTouchBegan(const engine::Touch&) override { return true; }
    };

    void onBack120(const SCmd120& message);
    void onBack270(const SCmd270& message);
    void onBack271(const SCmd271& message);
    void onBack280(const SCmd280& message);
    void onBack281(const SCmd281& message);
    void onBack380(const SCmd380& message);

    void showChallenges();
    void showPrestige(uint32_t prestige);
    void showReady();
    void tick(float seconds);
    void setModal(bool modal);
    /// The first waiting reward that is the arena's prize, or null.
    const playerReward* arenaReward() const;
    void setRankText(uint32_t rank);

    engine::Ref<engine::Label> mCurRankLabelTTF;
    engine::Ref<engine::Label> mArenaTimesLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mKnownValueLabelTTF;
    engine::Ref<engine::Label> mGetPrizeTimeLabelTTF;
    engine::Ref<engine::MenuItem> mGetPrizeMenuItem;
    Blocker mBlocker;
    bool mModal = false;
    Countdown mCountdown;
    uint32_t mArenaRank = 0;
};

/// Scene 90 (also reached as 91 and 92): the arena layer alone.
class ArenaScene : public BaseScene {
public:
    static constexpr int kSceneId = 90;
    ArenaScene();
    static engine::Ref<ArenaScene> create();
    bool init() override;
};

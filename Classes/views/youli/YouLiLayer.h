// The travel board: a track of numbered positions through seven countries, a spinner that throws the die (one
// request a throw, a daily counter of throws), the token that hops the track, the boxes of the countries passed, and
// the popup of the event that the server opened on the token's position.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/messages/Travel.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"
#include "views/youli/YouliMissionNode.h"
#include "views/youli/YouliRules.h"

class YouLiLayer : public Screen<engine::Layer> {
public:
    static engine::Ref<YouLiLayer> createSelf(engine::Node* parent, bool add);

    void initYouliInfo();
    /// After every completed move and on entry: the event popup, the spin button and the progress bar.
    void check();
    void checkBox();
    void onCountryStart(engine::Node* sender);
    void onContinueMove();
    void send471(engine::Node* sender);

    void randTo(engine::Node* sender);
    void boxInfo(engine::Node* sender);
    void help(engine::Node* sender);
    void helpback(engine::Node* sender);
    void helpActionOver(bool shown);
    void back(engine::Node* sender);

    bool isThrowing() const { return mThrowing; }
    uint32_t shownPosition() const { return mShownPosition; }
    const playerYouli& youliInfo() const { return mYouliInfo; }
    YouliMissionNode* missionNode() const { return mMissionNode.get(); }
    engine::Node* cell(int position) const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack1(const SCmd1& message);
    void onBack116(const SCmd116& message);
    void onBack240(const SCmd240& message);
    void onBack260(const SCmd260& message);
    void onBack470(const SCmd470& message);
    void onBack471(const SCmd471& message);
    void onBack472(const SCmd472& message);
    void onBack473(const SCmd473& message);
    void onBack600(const SCmd600& message);

    /// The new country's stretch, its title and the rest of the move.
    void startCountry();
    youli::Track track() const;
    engine::Ref<engine::Action> hopTo(int cell, engine::Ref<engine::Action> after);
    void showThrowsLeft();
    void showPropCount();
    void setSpinEnabled(bool enabled);
    void slide(float by, std::function<void()> then);
    std::string countryName(int country) const;

    engine::Ref<engine::MenuItem> mBackButtom;
    engine::Ref<engine::MenuItem> mHelpButtom;
    engine::Ref<engine::MenuItem> mHelpBackButtom;
    engine::Ref<engine::ControlButton> mControllerButtom;
    engine::Ref<engine::Label> mBoxPrizeDescLabelTTF;
    engine::Ref<engine::Label> mBoxPrizeNameLabelTTF;
    engine::Ref<engine::Label> mBoxPrizeValueLabelTTF;
    engine::Ref<engine::Label> mPropCountLabelTTF;
    engine::Ref<engine::Label> mTimeLabelTTF;
    engine::Ref<engine::Node> mBoxPrizeInfoNode;
    engine::Ref<engine::Node> mBuShuNode;
    engine::Ref<engine::Node> mHelpInfoNode;
    engine::Ref<engine::Node> mJinDuNode;
    engine::Ref<engine::Node> mTouziNode;
    engine::Ref<engine::Sprite> mBox1Sprite, mBox2Sprite, mBox3Sprite, mBox4Sprite;
    engine::Ref<engine::Sprite> mJianTouSprite;
    engine::Ref<engine::Sprite> mJinDuIconSprite;
    engine::Ref<engine::Sprite> mHeroSprite;
    engine::Ref<engine::Node> mJinDuSprite;
    engine::Ref<YouliMissionNode> mMissionNode;

    playerYouli mYouliInfo{};
    uint32_t mShownPosition = 1;
    uint32_t mStopPosition = 0;
    int mCellCount = 0;
    bool mThrowing = false;
    /// Set while the help panel slides in or out: the buttons that slide it wait until it rests.
    bool mSliding = false;
    prizeInfo mPrizeInfo{};
    /// Where the box bubble stands in the layout, and goes back to after each rise.
    engine::Vec2 mBoxPrizeInfoHome{};
};

/// Scene 30: the travel board alone.
class YouLiScene : public BaseScene {
public:
    static constexpr int kSceneId = 30;
    YouLiScene();
    static engine::Ref<YouLiScene> create();
    bool init() override;
};

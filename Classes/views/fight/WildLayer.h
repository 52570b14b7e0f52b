// The story talk of a campaign section: before its fight, after it, and alone in its own scene.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/tables/Records.h"
#include "engine/controls/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

namespace fight {
inline constexpr char kEndTalkEvent[] = "END_TALK_EVENT";
/// The next piece of a line being typed: up to three UTF-16 units off the front of `rest`, as UTF-8.
std::string takeTyped(std::u16string& rest);
/// A spoken line with the player's name in place of every "[userName]".
std::string withUserName(std::string text, const std::string& roleName);
}  // namespace fight

class WildLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = 100;
    static constexpr int kFadeTag = 100;

    static engine::Ref<WildLayer> createSelf(engine::Node* parent, bool add);
    void triggerTalkStory(uint16_t mapId, uint32_t missionId, uint16_t npcId, uint8_t kind);
    void talkNext();
    void OnAddTalkStr();
    void fadeOutOver();
    void onEndTalk();
    void onFightTalk();
    void onReturnBtn(engine::Node*) {}
    /// Tells the story of another section and mission than the player's selected ones, afresh, the next time the
    /// layer comes on stage.
    void setStory(uint16_t sectionId, uint32_t missionId) {
        mSectionId = sectionId;
        mMissionId = missionId;
        mTold.clear();
    }

    bool onTouchBegan(const engine::Touch& touch) override;

    bool typing() const { return mTypingTarget != 0; }
    bool afterFight() const { return mAfterFight; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    /// Ends the talk: once only, however many taps ask for it.
    void endTalk();
    void showOnly(std::initializer_list<engine::Node*> shown, std::initializer_list<engine::Node*> hidden);

    engine::Ref<engine::ControlButton> mSectionNameBtn;
    engine::Ref<engine::Label> mAsideLabelTTF, mNpcLabelTTF, mNpcNameLabelTTF, mRoleLabelTTF, mRoleNameLabelTTF;
    engine::Ref<engine::Node> mTalkLayer, mAsideLabelBg, mSideTalkBgScaleSprite, mTalkBgScaleSprite;
    engine::Ref<engine::Sprite> mNpcAvatarSprite, mRoleAvatarSprite, mTalkBgSepSprite, mTalkBgSideSepSprite;
    engine::Ref<engine::Sprite> mLeftTouchHandSprite, mRightTouchHandSprite;

    uint16_t mSectionId = 0;
    uint32_t mMissionId = 0;
    bool mAfterFight = false;
    bool mTalkEnded = false;
    uint8_t mKind = 0;
    std::vector<uint16_t> mTold;
    std::map<uint16_t, tables::baseMissionStoryStep> mSteps;
    int mStep = 0;
    std::u16string mRest;
    std::string mTyped;
    int mTypingTarget = 0;
    int mLastSide = 0;
};

/// Scene 68: the story talk alone.
class WildScene : public BaseScene {
public:
    static engine::Ref<WildScene> create();
    bool init() override;
};

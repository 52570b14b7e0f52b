// The charm popup of one owned beauty: her portrait and skill, her charm now and at the next step with the skill's
// effect at both, a line she says, and the touch that raises her charm with prop 4004.
#pragma once

#include <cstdint>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "views/common/PropNode.h"
#include "views/components/Screen.h"

class BeautyMood : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -190;
    static constexpr int kPropAlignTag = 100;
    static constexpr int kFlightTag = 4004;

    static engine::Ref<BeautyMood> createSelf(engine::Node* parent, bool add);
    /// Fills the popup for an owned beauty; one the player does not hold leaves it as laid out.
    void initData(uint64_t playerBeautyId);
    uint64_t playerBeautyId() const { return mPlayerBeautyId; }

    void onMenu(engine::Node* sender);
    void onTouchBeautyBtn(engine::Node* sender);
    void onCallBackTouch(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void initYanzhiInfo();
    void say();
    void onBack143(const SCmd143&);
    void onBack264(const SCmd264&);
    void playAnimation();

    engine::Ref<engine::Sprite> mBeautySprite;
    engine::Ref<engine::Label> mNameBMFont;
    engine::Ref<engine::Sprite> mSkillSprite;
    engine::Ref<engine::Label> mSkillNameLabelTTF;
    engine::Ref<engine::Node> mSkillDescNodeContainer;
    engine::Ref<engine::Node> mSkillCdNodeContainer;
    engine::Ref<engine::Node> mSkillEffectNodeContainer;
    engine::Ref<engine::Label> mBeautyMoonLabelTTFNow;
    engine::Ref<engine::Label> mBeautyMoonLabelTTFNext;
    engine::Ref<engine::Label> mMoodAddValue;
    engine::Ref<engine::Label> mTalkLabelTTF;
    engine::Ref<engine::Sprite> mTalkBgSprite;
    engine::Ref<PropNode> mPropNode;
    engine::Ref<engine::ControlButton> mTouchBeautyBtn;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Sprite> mBgSprite;
    engine::Ref<engine::Sprite> mName;
    engine::Ref<engine::Node> mSkillNode;
    engine::Ref<engine::Label> mBeautyMoodLabel;
    engine::Ref<engine::Label> mSkillCdLabelTTF;
    engine::Ref<engine::Label> mSkillDescLabelTTF;
    engine::Ref<engine::Label> mSkillEffectLabelTTFNow;
    engine::Ref<engine::Label> mSkillEffectLabelTTFNext;

    uint64_t mPlayerBeautyId = 0;
    uint8_t mBeautyId = 0;
};

// The skill screen: the player's yueli over the tree of the profession's skills, the overlay that an upgrade plays,
// the lock that holds touches while the tree animates, and the attribute panel that the tree shows beside its nodes.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Items.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

/// Told when the tree starts and ends the animation of an upgrade.
inline constexpr char kSkillTouchUnabled[] = "SKILLTOUCHUNABLED";
inline constexpr char kSkillTouchEnabled[] = "SKILLTOUCHENABLED";

/// A skill's attributes: the large panel beside its icon (form 1), or the tip beside the next level to learn, opening
/// to the left (2) or the right (3).
class SkillPropertyNode : public Screen<engine::Node> {
public:
    enum Form { kPanel = 1, kTipLeft = 2, kTipRight = 3 };
    /// Children of a variant: effect names and values, the cost's caption and value, the background; the anchors of
    /// the panel's three row slots.
    static constexpr int kCostCaptionTag = 5;
    static constexpr int kCostTag = 6;
    static constexpr int kBackgroundTag = 10;
    static constexpr int kFirstSlotTag = 21;
    static constexpr engine::Color kRed{255, 113, 69};
    static constexpr engine::Color kGreen{0, 255, 0};

    static engine::Ref<SkillPropertyNode> createSelf(engine::Node* parent, bool add);

    /// `level` is the level the panel is about: for the panel the next to learn (1 with nothing learned), for a tip
    /// the level the next upgrade reaches.
    void initData(int form, uint16_t skillId, uint8_t level);
    /// Stacks the shown rows of the panel in its slots.
    void adjustPosition();
    static void setred(engine::Node* node);
    static void setgreen(engine::Node* node);

    engine::Node* variant(int form) const { return childByTag(form); }
    bool firstShow() const { return mFirstShow; }

protected:
    void parts(LayoutParts& parts) override;

private:
    void fillPanel(engine::Node& variant, uint16_t skillId, uint8_t level);
    void fillTip(engine::Node& variant, uint16_t skillId, uint8_t level);

    engine::Ref<engine::Sprite> mSkillName;
    engine::Ref<engine::Label> mSkillLevel;
    engine::Ref<engine::Label> mRate;
    engine::Ref<engine::Label> mSkillDesc;
    engine::Ref<engine::Label> mRoleLevel;
    engine::Ref<engine::Label> mRoleLevelNeed;
    bool mFirstShow = true;
};

class SkillLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTreeTag = 2000;
    static constexpr int kYueliIconTag = 1;
    static constexpr int kReturnMenuTag = 100;
    static constexpr int kLockPriority = -192;
    static constexpr int kReturnPriority = -193;
    static constexpr int kOverlayZ = 1000;

    static engine::Ref<SkillLayer> createSelf(engine::Node* parent, bool add);

    void onReturnMenu(engine::Node* sender);
    /// The level-up panel of the current skill.
    void onSkillUp();
    /// Asks for the next level of the player's skill, noting the refusals so far.
    void upgrade(uint64_t playerSkillId);
    /// Whether the server refused something since the last upgrade was asked for.
    bool refusedSinceUpgrade() const;

    /// The yueli, and the tree unless it is built.
    void showSkills();
    /// The tree built afresh from the player's skills.
    void rebuildTree();

    engine::Layer* getLayer() const { return mLayer; }
    bool locked() const { return mLocked; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    struct Blocker : engine::TouchHandler {
        bool onTouchBegan(const engine::Touch&) override { return true; }
    };

    void onBack130(const SCmd130& message);
    void onBack132(const SCmd132& message);
    void unabled();
    void enabled();
    void showYueli();
    void setLocked(bool locked);

    engine::Ref<engine::Label> mPlayerYueli;
    engine::Ref<engine::Layer> mLayer;
    Blocker mBlocker;
    bool mLocked = false;
    bool mSkipCelebration = false;
};

/// Scene 136: the skill layer alone, built the first time it enters the stage.
class SkillScene : public BaseScene {
public:
    static constexpr int kSceneId = 136;
    SkillScene();
    static engine::Ref<SkillScene> create();
    SkillLayer* layer() const { return mLayer; }

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    engine::Ref<SkillLayer> mLayer;
};

// The role screen: the character's figure, name and level, its nine fighting attributes and power, the eight
// equipment slots, and the entries to the skills, the fighting beauties and the tech totems. New equipment flies into
// its slot while the changed numbers roll up.
#pragma once

#include <array>
#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Items.h"
#include "views/common/DynamicLabelTTF.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

class MenuNode;

/// One equipment slot: the item's icon in its frame and its level, or the slot's empty picture.
class ItemCell : public Screen<engine::Node> {
public:
    /// Shown only while the slot holds an item.
    static constexpr int kDecorationTag = 4;

    static engine::Ref<ItemCell> createSelf(engine::Node* parent, bool add);

    /// Shows player item `playerItemId` (0 for an empty slot) at equipment position `position` with icon `iconNo`.
    void initData(uint32_t playerItemId, uint8_t position, uint16_t iconNo);
    /// Opens the item detail of the item shown.
    void onItemMenu(engine::Node* sender);

    uint32_t playerItemId() const { return static_cast<uint32_t>(userValue()); }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Label> mItemLevel;
    engine::Ref<engine::Menu> mItemMenu;
    engine::Ref<engine::MenuItemImage> mMenuItemImage;
    engine::Ref<engine::Sprite> mItemSprite;
    engine::Ref<engine::Sprite> mItemFrameSprite;
};

class RoleLayer : public Screen<engine::Layer> {
public:
    /// The equipment panel, whose children 1 to 8 are the slots by equipment position.
    static constexpr int kEquipmentTag = 555;
    static constexpr int kSlots = 8;
    /// The entries of "skillMenu".
    static constexpr int kSkillEntry = 1;
    static constexpr int kBeautyEntry = 2;
    static constexpr int kTechEntry = 3;
    /// In the beauty circle: the menu, and the first of the three name labels (7 to 9).
    static constexpr int kCircleMenuTag = 10;
    static constexpr int kCircleNameTag = 7;
    static constexpr int kGuideTag = 9999;
    static constexpr int kGuideZOrder = 1000;
    static constexpr uint16_t kSkillFunction = 136;
    static constexpr uint16_t kTechFunction = 12;
    /// Set by a screen that pushes the role screen to have the fighting-beauty entry opened once it is in.
    static bool ShouldOut;

    static engine::Ref<RoleLayer> createSelf(engine::Node* parent, bool add);

    void initLayer();
    void setRealData();
    void setFakeData();
    void remove(engine::Node* sender);
    void initBeauty();
    void initBeautyNode();

    void onReturnMenu(engine::Node* sender);
    void onSkillMenu(engine::Node* sender);
    void onBeautyMenu(engine::Node* sender);

    static void setred(engine::Node* node);
    static void setgreen(engine::Node* node);

    engine::Menu* skillMenu() const { return mSkillMenu; }
    engine::Node* beautyCircle() const { return mBeautyNode; }
    ItemCell* slot(int position) const;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onLayoutLoaded() override;

private:
    void onBack140(const SCmd140& message);
    void onBack145(const SCmd145& message);
    void fillSlots();
    void showAttributes(const std::array<uint32_t, 9>& values);
    void addGuide(int entry, std::string_view text);
    void showBeautyMood(uint64_t playerBeautyId);

    std::array<engine::Ref<DynamicLabelTTF>, 9> mAttributes;
    engine::Ref<DynamicLabelTTF> mPowerLabel;
    engine::Ref<engine::Label> mRoleName;
    engine::Ref<engine::Label> mRoleLevel;
    engine::Ref<engine::Sprite> mPerson;
    engine::Ref<engine::Sprite> mPower;
    engine::Ref<engine::Menu> mSkillMenu;
    engine::Ref<engine::Label> mSkillName, mSkillLevel;
    engine::Ref<engine::Label> mBeautyName, mBeautyLevel;
    engine::Ref<engine::Label> mTechName, mTechLevel;
    engine::Ref<MenuNode> mBottomMenu;  ///< the shared menu strip along the foot
    engine::Ref<engine::Sprite> mBeautyNode;
};

/// Scene 70: the role screen, made once and kept while the scene lives.
class RoleScene : public BaseScene {
public:
    static constexpr int kSceneId = 70;
    static engine::Ref<RoleScene> create();
    RoleLayer* layer() const { return mLayer; }

protected:
    void onEnter() override;

private:
    engine::Ref<RoleLayer> mLayer;
};

// The star workshop: spirit props raise an item's stars, each star its values by a share. The panel shows the star
// level as a soul colour and number, the props held and needed, and the values now and after the next star; a
// raised star sends soul orbs from the props through the dragons into the item.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "views/common/SoulNode.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"
#include "views/equipment/WorkshopScene.h"
#include "views/equipment/Workshops.h"

class UpgradeStarTableViewDelegate;

class UpgradeStarLayer : public Screen<engine::Layer>, public workshop::TabBar {
public:
    UpgradeStarLayer() : TabBar(workshop::kStarTab) {}
    static constexpr int kPagerHolderTag = 1;
    static constexpr int kPagerTag = 5000;
    static constexpr int kUpgradeMenuTag = 2000;
    static constexpr int kTabMenuTag = 5000;
    static constexpr int kFirstRow = 4;
    static constexpr int kRows = 2;
    static constexpr int kLevelNow = 51;
    static constexpr int kLevelNext = 52;
    static constexpr int kLevelMark = 53;
    static constexpr int kOrbTarget = 8;
    static constexpr int kTierOrbTag = 789;
    static constexpr int kMenuPriority = -129;

    static engine::Ref<UpgradeStarLayer> createSelf(engine::Node* parent, bool add);

    /// Rebuilds the panel for the player's item.
    void initUpgradeStar(uint32_t playerItemId);

    void onUpgradeStarBtn(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void callbackinit(engine::Node* sender);
    /// A star tier completed: its orb flies to its place.
    void fly();

    uint32_t currentItem() const { return mItemId; }
    uint16_t spiritPropId() const { return mSpiritPropId; }
    engine::Node* hideLayer() const { return mHideLayer; }
    engine::Menu* upgradeMenu() const;
    UpgradeStarTableViewDelegate* pager() const;
    /// The orbs of the reply's animation on their way.
    size_t flyingOrbs() const { return mOrbs.size(); }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onLayoutLoaded() override;

private:
    void onBack175(const SCmd175& message);
    void initLevel(int star);
    void addAttribute();
    void setBusy(bool busy);
    void rebuild();
    std::string levelText(int star) const;

    engine::Ref<SoulNode> mPlayerSpirit, mSpiritUsed;
    engine::Ref<engine::Label> mPlayerSpiritNum, mSpiritUsedNum, mUsed, mTopOrNot, mLevel;
    engine::Ref<engine::Layer> mHideLayer;
    engine::Ref<engine::Node> mAddAttributeNode;
    engine::Ref<engine::Sprite> mDragonLeft, mDragonRight, mBombSprite;

    uint32_t mItemId = 0;
    uint16_t mSpiritPropId = 0;
    int mNextRow = kFirstRow;
    std::vector<engine::Ref<SoulNode>> mOrbs;
};

/// Scene 83: the star workshop, its layer added once the props are known.
class UpgradeStarScene : public workshop::PanelScene<UpgradeStarScene, UpgradeStarLayer> {
public:
    static constexpr int kSceneId = 83;
};

// The strengthen workshop: the player flips to an item, picks one of the materials its strengthen row offers, sees
// the gain of its main attribute and the silver, and strengthens it; at its top level the panel makes the next,
// better item from its recipe instead.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include <json/json.h>

#include "engine/controls/Menu.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "views/common/GuilderNode.h"
#include "views/common/RubyNode.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"
#include "views/equipment/WorkshopScene.h"
#include "views/equipment/Workshops.h"

class StrengthenTableViewDelegate;

class StrengthenLayer : public Screen<engine::Layer>, public workshop::TabBar {
public:
    StrengthenLayer() : TabBar(workshop::kStrengthenTab) {}
    static constexpr int kTabMenuTag = 2000;
    static constexpr int kPagerHolderTag = 2;
    static constexpr int kPagerTag = 200;
    static constexpr int kMenuPriority = -129;
    static constexpr int kChooserPriority = -128;
    static constexpr int kShortageTag = 1001;
    static constexpr int kToastTag = 1000;
    /// Keys of the shortage table: the make prop, the chosen material, the chooser's three slots.
    static constexpr int kShortMakeProp = 1;
    static constexpr int kShortMaterial = 2;
    static constexpr int kShortSlot = 3;

    static engine::Ref<StrengthenLayer> createSelf(engine::Node* parent, bool add);

    /// Rebuilds the whole panel for the player's item.
    void initItem(uint32_t playerItemId);

    void onChooseMenu(engine::Node* sender);
    void onMaterialMenu(engine::Node* sender);
    /// Chooses the material of chooser slot `index` (0 to 2) and rebuilds the panel.
    void chooseMaterial(int index);
    void onStrengthenBtn(engine::Node* sender);
    void onMakeBtn(engine::Node* sender);
    void onNothing(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void onBackAni(engine::Node* sender);
    void onCallBack(engine::Node* sender);

    uint32_t currentItem() const { return mItemId; }
    int chosenMaterial() const { return mChosen; }
    int shortage(int key) const;
    bool makeMode() const { return mMakeMode; }
    uint32_t lastGain() const { return mLastGain; }
    StrengthenTableViewDelegate* pager() const;

    /// A touch that no menu takes while the chooser is open closes it.
    void closeChooser();

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onLayoutLoaded() override;

private:
    void onBack171(const SCmd171& message);
    void onBack174(const SCmd174& message);
    void refresh();
    void clearPanel();
    void showMaterial(RubyNode* icon, engine::Label* name, uint32_t propId, uint32_t held);
    void preview(const playerItem& item);
    void openShortage(uint32_t propId, int zOrder);
    engine::Menu* tabMenu() const;

    engine::Ref<TipsNode> mGuilder;
    engine::Ref<RubyNode> mMaterial, mMaterialMake;
    engine::Ref<engine::Label> mMaterialName, mMaterialNeed, mNeedLabel;
    engine::Ref<engine::Label> mMaterialMakeName, mMaterialMakeNeed, mNeedMakeLabel;
    engine::Ref<engine::Label> mLevelCurrent, mLevelNext, mPlayerSilver, mSilverNeed, mTopOrNot;
    engine::Ref<engine::Layer> mChooseLayer, mHideLayer, mMakeItemLayer, mStrengthenLayer;
    engine::Ref<engine::Menu> mMaterialMenu, mMakeBtn, mStrengthenBtn;
    engine::Ref<engine::Node> mAddAttributeNode;

    struct ChooserTouch : engine::TouchHandler {
        StrengthenLayer* owner = nullptr;
        bool onTouchBegan(const engine::Touch&) override {
            owner->closeChooser();
            return true;
        }
    };
    ChooserTouch mChooserTouch;

    uint32_t mItemId = 0;
    Json::Value mMaterials;
    Json::Value mMakeMaterials;
    uint16_t mMakePropId = 0;
    int16_t mChosen = -1;
    bool mChooserOpen = false;
    bool mRefresh = false;
    bool mMakeMode = false;
    std::map<int, uint32_t> mShortage;
    uint32_t mLastGain = 0;
    /// The gain previewed when the request went: the pushes before its reply rebuild the panel for the level after.
    uint32_t mSentGain = 0;
};

/// Scene 81 (also reached as 80): the strengthen workshop, whose layer is added once the props are known.
class StrengthenScene : public workshop::PanelScene<StrengthenScene, StrengthenLayer> {
public:
    static constexpr int kSceneId = 81;

protected:
    void onEnter() override;
    void onEnterFinished() override;
};

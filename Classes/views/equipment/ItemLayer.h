// The item detail: one piece of the player's equipment with its picture, power, strengthen and star levels, up to
// three attributes, its description and its six sockets, and the ways into the strengthen, enchase and star
// workshops. It shows the selected equipment of the player model.
#pragma once

#include <array>
#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/common/SoulNode.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

class ItemLayer : public Screen<engine::Layer> {
public:
    static constexpr int kMenuTag = 20;
    static constexpr int kStrengthenButton = 4;
    static constexpr int kEnchaseButton = 5;
    static constexpr int kStarButton = 6;
    static constexpr int kSockets = 6;
    /// Children of "mPropertyNode" for socket s: its text label 10 + s, its gem 20 + s, the gem's value 30 + s.
    static constexpr int kSocketText = 10;
    static constexpr int kSocketGem = 20;
    static constexpr int kSocketValue = 30;
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -129;

    static engine::Ref<ItemLayer> createSelf(engine::Node* parent, bool add);

    void onCloseMenu(engine::Node* sender);
    void onStrengthenMenu(engine::Node* sender);
    void onEnchaseMenu(engine::Node* sender);
    void onStarMenu(engine::Node* sender);

    /// Shows the selected equipment; it is shown once, as the detail enters the stage.
    void build();

    uint32_t itemId() const { return mItemId; }
    engine::Node* propertyNode() const { return mPropertyNode; }
    engine::MenuItem* button(int tag) const;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<WeaponNode> mItemNode;
    engine::Ref<engine::Label> mPower;
    engine::Ref<engine::Label> mStrengthenLevel;
    engine::Ref<engine::Label> mStarLevel;
    engine::Ref<engine::Label> mDescription;
    std::array<engine::Ref<engine::Label>, 3> mProperty;
    std::array<engine::Ref<engine::Label>, 3> mPropertyValue;
    engine::Ref<engine::Node> mPropertyNode;
    uint32_t mItemId = 0;
};

/// Scene 85: the item detail alone; closing it goes back to where the player came from.
class ItemScene : public BaseScene {
public:
    static constexpr int kSceneId = 85;
    static engine::Ref<ItemScene> create();
    bool init() override;
};

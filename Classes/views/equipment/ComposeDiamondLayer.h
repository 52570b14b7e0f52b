// Gem composition: three gems of a kind make one of the next. The player's gems stand in a strip; the chosen one
// fills the three inputs as far as it is held, and the gem it makes shows greyed in the fourth slot.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Missions.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"
#include "views/equipment/WorkshopScene.h"
#include "views/equipment/Workshops.h"

class MenuNode;

namespace workshop {
/// The gems of the strip, by player prop id: those that compose with three or more held, then those that compose
/// with fewer, then those that compose into nothing; each group in ascending player prop id.
struct GemStack {
    uint64_t playerPropId;
    uint32_t count;
    bool composes;
};
std::vector<uint64_t> gemStrip(const std::vector<GemStack>& gems);
}  // namespace workshop

class RubyNode;

/// A cell of the gem list: one gem with its count and name.
class ComposeDiamondTableViewCell : public engine::TableViewCell {
public:
    static constexpr int kGemTag = 1;
    RubyNode* getRubyNode() const;
};

/// The strip of the player's gems at the top of the composition; a tap on a gem tells the layer to show it.
class ComposeDiamondTableViewDelegate : public engine::Node {
public:
    static engine::Ref<ComposeDiamondTableViewDelegate> create();

    /// Reads the player's gems in their strip order.
    void initTableViewData();
    /// Builds the list over the gems read, replacing the one before.
    void initTableView();
    /// A tap on cell `index`: its gem is told and framed.
    void touchCell(int index);

    const std::vector<uint64_t>& gems() const { return mGems; }
    CallbackList* list() const { return mList; }
    int touchedIndex() const { return mTouchedIndex; }

private:
    void fillCell(engine::TableViewCell& cell, int row);

    std::vector<uint64_t> mGems;
    engine::Ref<CallbackList> mList;
    int mTouchedIndex = -1;
};

class ComposeDiamondLayer : public Screen<engine::Layer>, public workshop::TabBar {
public:
    ComposeDiamondLayer() : TabBar(workshop::kComposeTab) {}
    static constexpr int kResultSlot = 4;
    static constexpr int kButtonTag = 50;
    static constexpr int kTabMenuTag = 200;
    static constexpr int kListTag = 2000;
    static constexpr int kSelectedTag = 100;
    static constexpr uint32_t kNoComposeTip = 26;

    static engine::Ref<ComposeDiamondLayer> createSelf(engine::Node* parent, bool add);

    /// Shows the gem stack in the inputs and what it makes.
    void initCompose(uint64_t playerPropId);

    void onComposeBtn(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void composeCallBack(engine::Node* sender);
    void addAttributeCallBack(engine::Node* sender);

    uint64_t chosen() const { return mChosen; }
    engine::MenuItem* composeButton() const;
    /// The gem list, once the layer has been on the stage.
    ComposeDiamondTableViewDelegate* gemList() const { return mGemList; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onLayoutLoaded() override;

private:
    void onBack261(const SCmd261& message);
    void onBack264(const SCmd264& message);
    /// Reads the gems again and builds the list over them.
    void refillGemList();

    engine::Ref<engine::Label> mPlayerSilver;
    engine::Ref<engine::Label> mSilverNeed;
    engine::Ref<MenuNode> mBottomMenu;
    engine::Ref<ComposeDiamondTableViewDelegate> mGemList;
    uint64_t mChosen = 0;
};

/// Scene 84: gem composition, its layer added once the props are known.
class ComposeDiamondScene : public workshop::PanelScene<ComposeDiamondScene, ComposeDiamondLayer> {
public:
    static constexpr int kSceneId = 84;
};

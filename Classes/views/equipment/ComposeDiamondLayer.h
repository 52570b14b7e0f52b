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

class ComposeDiamondLayer : public Screen<engine::Layer>, public workshop::TabBar {
public:
    ComposeDiamondLayer() : TabBar(workshop::kComposeTab) {}
    static constexpr int kResultSlot = 4;
    static constexpr int kButtonTag = 50;
    static constexpr int kTabMenuTag = 200;
    static constexpr int kListTag = 2000;
    static constexpr int kSelectedTag = 100;
    static constexpr int kGemType = 80;
    static constexpr uint32_t kNoComposeTip = 26;

    static engine::Ref<ComposeDiamondLayer> createSelf(engine::Node* parent, bool add);

    /// Shows the gem stack in the inputs and what it makes.
    void initCompose(uint64_t playerPropId);
    /// Fills the strip from the player's gems.
    void initTableViewData();

    void onComposeBtn(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void composeCallBack(engine::Node* sender);
    void addAttributeCallBack(engine::Node* sender);

    uint64_t chosen() const { return mChosen; }
    const std::vector<uint64_t>& gems() const { return mGems; }
    engine::MenuItem* composeButton() const;
    /// A tap on the strip's cell `index`.
    void touchCell(int index);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onLayoutLoaded() override;

private:
    void onBack261(const SCmd261& message);
    void onBack264(const SCmd264& message);
    void buildStrip();
    void fillCell(engine::TableViewCell& cell, int row);

    engine::Ref<engine::Label> mPlayerSilver;
    engine::Ref<engine::Label> mSilverNeed;
    engine::Ref<MenuNode> mBottomMenu;
    engine::Ref<engine::Node> mStrip;
    engine::Ref<CallbackList> mList;
    std::vector<uint64_t> mGems;
    uint64_t mChosen = 0;
    int mTouchedIndex = -1;
};

/// Scene 84: gem composition, its layer added once the props are known.
class ComposeDiamondScene : public workshop::PanelScene<ComposeDiamondScene, ComposeDiamondLayer> {
public:
    static constexpr int kSceneId = 84;
};

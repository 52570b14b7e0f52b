// The enchase workshop: an item's six sockets, each punched first with one of three kinds of bore, then set with a
// gem that fits the item, which can be taken out again.
#pragma once

#include <cstdint>
#include <string>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Missions.h"
#include "views/common/RubyNode.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"
#include "views/equipment/WorkshopScene.h"
#include "views/equipment/Workshops.h"

class EnchaseTableViewDelegate;

class EnchaseLayer : public Screen<engine::Layer>, public workshop::TabBar {
public:
    EnchaseLayer() : TabBar(workshop::kEnchaseTab) {}
    static constexpr int kPagerHolderTag = 1;
    static constexpr int kPagerTag = 67;
    static constexpr int kFirstSocketIcon = 7;
    static constexpr int kSocketMenuTag = 20;
    static constexpr int kTakeOffMenuTag = 200;
    static constexpr int kTabMenuTag = 5000;
    static constexpr int kGemMenuTag = 20;
    static constexpr int kSocketWordsTag = 30;
    static constexpr int kGemSlots = 8;
    static constexpr int kToastTag = 1000;
    static constexpr float kSlide = 180;
    enum Mode { kNone = -1, kOverview = 0, kPunch = 1, kGems = 2 };

    static engine::Ref<EnchaseLayer> createSelf(engine::Node* parent, bool add);

    /// Shows the player's item, as the pager tells it.
    void setEnchasedProp(uint32_t playerItemId);
    void setEnchasedPropStr();
    void setPunchLayer();
    void rankProp();
    /// Chooses socket `socket` (1 to 6), without a tap's click or its check.
    void chooseSocket(int socket);
    void chooseBore(int kind);
    /// A tap on socket `socket`, the player's or the workshop's own: after a long press it only arms the next tap;
    /// else the click, then the choice.
    void tapSocket(int socket);
    /// A tap on bore kind `kind`, the player's or the workshop's own: the click, then the choice.
    void tapBore(int kind);

    void onChaseMenu(engine::Node* sender);
    void onChooseMenu(engine::Node* sender);
    void onPropMenu(engine::Node* sender);
    void onTakeOffMenu(engine::Node* sender);
    void onPunchBtn(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);

    uint32_t currentItem() const { return mItemId; }
    int mode() const { return mMode; }
    int chosenSocket() const { return mSocket; }
    int chosenBore() const { return mBore; }
    engine::Node* gemPanel() const { return mPropLayer; }
    engine::Node* punchPanel() const { return mPunchLayer; }
    engine::Node* overview() const { return mEnchasedLayer; }
    engine::Node* sockets() const { return mHideLayer; }
    EnchaseTableViewDelegate* pager() const;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onLayoutLoaded() override;

private:
    void onBack172(const SCmd172& message);
    void onBack173(const SCmd173& message);
    void onBack176(const SCmd176& message);
    void onBack264(const SCmd264& message);
    void slideIn(engine::Layer* shown, engine::Layer* other);
    void showTakeOff(int socket);
    void refreshSilver();
    const playerItem* item() const;

    engine::Ref<engine::Label> mCoinUsed, mPlayerSilver;
    engine::Ref<engine::Layer> mEnchasedLayer, mPropLayer, mPunchLayer, mHideLayer;
    uint32_t mItemId = 0;
    int mBore = 0;
    int mSocketCount = 0;
    int mMode = kNone;
    int mSocket = 0;
    bool mHasGem = false;
    bool mArmed = true;
};

/// Scene 82: the enchase workshop, its layer added once the props are known.
class EnchaseScene : public workshop::PanelScene<EnchaseScene, EnchaseLayer> {
public:
    static constexpr int kSceneId = 82;
};

// The rob targets as a list: every player offered for the material in a row of its own, robbed at a tap.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Fight.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

struct SCmd500;
struct SCmd620;
struct SCmd621;

/// One player offered: head, name and level, power, the chance in its colour and the mark of its last byte.
class RobMaterialCell : public Screen<engine::Node> {
public:
    static constexpr int kMenuTag = 1000;
    /// The dark chip under the chance word, shown under the light colours ("low", "great") that parchment swallows.
    static constexpr int kRateChipTag = 1001;
    static constexpr int kTouchPriority = -132;
    static engine::Ref<RobMaterialCell> createSelf(engine::Node* parent, bool add);

    void set(uint32_t playerId);
    void onRobMenu(engine::Node* sender);
    void onRob(engine::Node* sender);
    uint32_t playerId() const { return mPlayerId; }
    engine::Label* rate() const { return mMemberRate; }
    engine::Sprite* job() const { return mJob; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Sprite> mMemberImage;
    engine::Ref<engine::Label> mMemberName;
    engine::Ref<engine::Label> mMemberLevel;
    engine::Ref<engine::Label> mMemberPower;
    engine::Ref<engine::Label> mMemberRate;
    engine::Ref<engine::Sprite> mJob;
    engine::Ref<engine::Menu> mOperateMenu;
    engine::Ref<engine::MenuItem> mRobMenuItemImage;
    uint32_t mPlayerId = 0;
};

class RobMaterialTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr int kTouchPriority = -131;
    static engine::Ref<RobMaterialTableViewDelegate> create();

    /// The rob list read again and shown.
    void refill();
    const std::vector<uint32_t>& getTableViewData() const { return mEntries; }
    CallbackList* getTableView() const { return mTable; }

private:
    void readList();

    engine::Ref<CallbackList> mTable;
    std::vector<uint32_t> mEntries;
};

class RobMaterialLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kReturnPriority = -192;
    static constexpr int kRaisedTag = 100;
    static constexpr int kRaisedMarkTag = 100;
    static constexpr int kRateButtonTag = 1000;
    static constexpr int kListTag = 666;
    static constexpr int kAskTip = 2;
    static constexpr int kAskZ = 2000;
    static constexpr int kResultZ = 10000;

    static uint32_t prop_id;

    static engine::Ref<RobMaterialLayer> createSelf(engine::Node* parent, bool add);

    void onReturnMenu(engine::Node* sender);
    void onRefreshBtn(engine::Node* sender);
    void onRate(engine::Node* sender);
    void onBackIn(engine::Node* sender);
    void addMessageBox();
    RobMaterialTableViewDelegate* list() const;
    void onBack620(const SCmd620& message);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void onBack621(const SCmd621& message);
    void onBack500(const SCmd500& message);
    void showRaised(bool raised);

    engine::Ref<engine::Layer> mTableViewLayer;
    engine::Ref<engine::ControlButton> mRateBtn;
    engine::Ref<engine::Label> mEmptyLabel;
    engine::Ref<engine::Menu> mReturnMenu;
    engine::Ref<engine::ControlButton> mRefreshBtn;
    std::vector<fightPrize> mPrizes;
    bool mFought = false;
    bool mWon = false;
};

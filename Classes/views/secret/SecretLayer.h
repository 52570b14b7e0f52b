// The secret shop: up to six personal offers, some below the list price, bought for silver or gold; a new selection
// for silver or gold; a prop's description; and the catalogue of everything the shop can offer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/tables/Records.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

struct SCmd310;
struct SCmd311;
struct SCmd312;
struct SCmd313;

namespace secret {

/// What an offer is compared with and paid in: a prop with a silver list price is paid in silver, any other in gold.
struct ListPrice {
    uint32_t unit = 0;
    bool silver = false;
};
ListPrice listPrice(const tables::baseProp& prop);
/// Whether an offer's price is at most 60 % of the list price of its count.
bool isBargain(uint32_t price, uint32_t unitListPrice, uint32_t count);
/// Whether buying asks first: an offer paid in gold at a gold price.
bool asksFirst(const tables::baseProp& prop);

}  // namespace secret

/// One row of the catalogue.
class SecretTableViewCell : public Screen<engine::Node> {
public:
    static constexpr int kMarkTag = 1;
    /// The dark strip under a name whose quality colour is too bright for the parchment.
    static constexpr int kNameStripTag = 2;
    static engine::Ref<SecretTableViewCell> createSelf(engine::Node* parent, bool add);
    void set(const tables::baseSecretInfo& row);
    engine::Label* name() const { return mName; }

protected:
    void parts(LayoutParts& parts) override;

private:
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<engine::Label> mName;
    engine::Ref<engine::Label> mDesc;
};

/// The catalogue list.
class SecretTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr engine::Size kViewSize{240, 280};
    static constexpr engine::Size kRowSize{240, 55};
    static engine::Ref<SecretTableViewDelegate> create();
    CallbackList* getTableView() const { return mTable; }
    const std::vector<uint8_t>& ids() const { return mIds; }

private:
    engine::Ref<CallbackList> mTable;
    std::vector<uint8_t> mIds;
};

/// The catalogue popup.
class DetailLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kPanelTag = 1;
    static constexpr int kListTag = 2;
    static constexpr int kCloseTag = 1;
    static engine::Ref<DetailLayer> createSelf(engine::Node* parent, bool add);
    void onCloseMenu(engine::Node* sender);
    void onBackIn(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
};

class SecretLayer : public Screen<engine::Layer> {
public:
    static constexpr int kSlots = 6;
    static constexpr int kInfoTag = 123;
    static constexpr int kDetailTag = 666;
    static constexpr int kTouchPriority = -128;
    static constexpr uint32_t kAskGoldTip = 30;
    enum SlotPart {
        kIcon = 1,
        kBargain = 2,
        kName = 3,
        kCurrency = 4,
        kListPrice = 5,
        kCurrencyToo = 6,
        kPrice = 7,
        kBuyMenu = 8,
        kSold = 9,
        kCount = 10
    };

    static engine::Ref<SecretLayer> createSelf(engine::Node* parent, bool add);

    void initSecret();
    void buy(engine::Node* sender);
    void onBuyBtn(engine::Node* sender);
    void onDetailMenu(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);
    void onGoldRefreshBtn(engine::Node* sender);
    void onSilverRefreshBtn(engine::Node* sender);
    void onInfoMenu(engine::Node* sender);

    bool onTouchBegan(const engine::Touch& touch) override;

    engine::Node* slot(int k) const { return childByTag(k); }
    /// The offer shown in slot `k` (1 to 6), 0 for none.
    uint64_t offerIn(int k) const;
    uint64_t buying() const { return mBuying; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack311(const SCmd311&) { initSecret(); }
    void onBack312(const SCmd312&) { initSecret(); }
    void onBack313(const SCmd313&) { initSecret(); }
    /// The slot that holds `sender`, counting from the sender up; 0 for none.
    int slotOf(engine::Node* sender) const;

    engine::Ref<engine::Label> mPlayerGold;
    engine::Ref<engine::Label> mPlayerCoin;
    engine::Ref<engine::Label> mGoldUsed;
    engine::Ref<engine::Label> mCoinUsed;
    /// The offer of each slot, by its whole 64-bit id.
    std::vector<uint64_t> mOffers;
    uint64_t mBuying = 0;
    std::optional<engine::Vec2> mVipHome;
};

class SecretScene : public BaseScene {
public:
    static constexpr int kSceneId = 139;
    static engine::Ref<SecretScene> create();
    SecretLayer* layer() const { return mLayer; }
    void onBack310(const SCmd310&);

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    void makeLayer();
    engine::Weak<SecretLayer> mLayer;
    /// The shop was opened on a refusal, before any offers came.
    bool mShownBeforeOffers = false;
};

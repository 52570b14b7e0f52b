// The workshops' pagers of the player's equipment: one page per item with its picture and name, the page dots under
// it, and the item of the page turned to told to the workshop. The strengthen, enchase and star workshops each have
// their own pager and cell class over the one shared pager below.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Items.h"
#include "views/common/SoulNode.h"
#include "views/common/TableViewExt.h"
#include "views/components/Stage.h"

/// A page of a workshop's pager: it holds the item's picture.
class EquipmentPagerCell : public engine::TableViewCell {
public:
    WeaponNode* getWeaponNode() const { return mWeaponNode; }
    void setWeaponNode(WeaponNode* weapon) { mWeaponNode = weapon; }

private:
    engine::Ref<WeaponNode> mWeaponNode;
};

class StrengthenTableViewCell : public EquipmentPagerCell {};
class EnchaseTableViewCell : public EquipmentPagerCell {};
class UpgradeStarTableViewCell : public EquipmentPagerCell {};

class EquipmentPager : public Staged<engine::Node> {
public:
    struct Kind {
        /// The list's name, whose page events the pager hears.
        std::string tableName;
        /// What the pager tells with the player item id of the page turned to.
        std::string itemEvent;
        /// Whether the page turned to becomes the selected equipment.
        bool selects = false;
        /// The page's size: the window's, or a fixed one.
        bool windowSized = true;
        /// Where the picture stands, as a share of the page's height.
        float pictureHeight = 0.375f;
        /// Whether the page dots stand 45 points up a 480-point window, scaled with the window's height, or 45 up.
        bool barScaled = false;
        /// Whether a page's picture shows the item's progress to its next soul colour when told to.
        bool starProgress = false;
    };
    static const Kind kStrengthen;
    static const Kind kEnchase;
    static const Kind kUpgradeStar;
    static constexpr int kTag = 200;

    explicit EquipmentPager(Kind kind);

    /// Reads the player's items again and builds the list over them.
    void initTableView();
    /// Turns to the page of the selected equipment, or the first page when none is selected, and tells its item.
    /// Returns false, turning nowhere, when the list is empty or the selection is not in it.
    bool turnToSelected();
    const std::vector<uint32_t>& items() const { return mItems; }
    /// The zero-based index of the page on show (the strengthen pager's).
    int index() const { return mIndex; }
    CallbackList* list() const { return mList; }
    /// The page of `row` while it is built, else null.
    EquipmentPagerCell* cellAt(int row) const;
    /// Asked on reply 174: whether the server turned the make down, so that no made item flashes.
    void setRefused(std::function<bool()> refused) { mRefused = std::move(refused); }

protected:
    /// Builds a pager of a kind, its list made at once. Null without items to page through is never returned: an
    /// empty list shows an empty pager.
    template <class Pager>
    static engine::Ref<Pager> build() {
        auto pager = engine::make<Pager>();
        pager->initTableView();
        return pager;
    }
    /// A new page, of the kind's own cell class.
    virtual engine::Ref<EquipmentPagerCell> newCell() const = 0;
    void onEnter() override;

private:
    void onPageIndexChanged(int page);
    void onBack171(const SCmd171&);
    void onBack174(const SCmd174&);
    void onMoveToPercentage(uint32_t playerItemId);
    /// Builds the list again over the items held now and turns to the page of `index`.
    void rebuildOnPage(int index);
    void fillPage(engine::TableViewCell& cell, int row);
    engine::Size pageSize() const;

    Kind mKind;
    std::vector<uint32_t> mItems;
    engine::Ref<CallbackList> mList;
    /// While the list is built, when its first page is shown without being told.
    bool mBuilding = false;
    int mIndex = 0;
    std::function<bool()> mRefused;
};

/// A pager whose pages are of the cell class `Cell`.
template <class Cell>
class EquipmentPagerOf : public EquipmentPager {
public:
    using EquipmentPager::EquipmentPager;

protected:
    engine::Ref<EquipmentPagerCell> newCell() const override { return engine::make<Cell>(); }
};

/// The strengthen workshop's pager: the page turned to becomes the selected equipment, and a make rebuilds it.
class StrengthenTableViewDelegate : public EquipmentPagerOf<StrengthenTableViewCell> {
public:
    StrengthenTableViewDelegate() : EquipmentPagerOf(kStrengthen) {}
    static engine::Ref<StrengthenTableViewDelegate> create() { return build<StrengthenTableViewDelegate>(); }
};

/// The enchase workshop's pager, of 320 by 480 pages.
class EnchaseTableViewDelegate : public EquipmentPagerOf<EnchaseTableViewCell> {
public:
    EnchaseTableViewDelegate() : EquipmentPagerOf(kEnchase) {}
    static engine::Ref<EnchaseTableViewDelegate> create() { return build<EnchaseTableViewDelegate>(); }
};

/// The star workshop's pager, whose pages show an item's progress to its next soul colour when told to.
class UpgradeStarTableViewDelegate : public EquipmentPagerOf<UpgradeStarTableViewCell> {
public:
    UpgradeStarTableViewDelegate() : EquipmentPagerOf(kUpgradeStar) {}
    static engine::Ref<UpgradeStarTableViewDelegate> create() { return build<UpgradeStarTableViewDelegate>(); }
};

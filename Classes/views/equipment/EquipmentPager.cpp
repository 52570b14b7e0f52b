/*
 * Shows the player's items one to a page and tells the workshop which item a page turn lands on.
 * The ids are copied from the player's item map into mItems when a list is built, so page n stands
 * for mItems[n - 1] until the next build. Page events come in under the table's name, and
 * onPageIndexChanged turns them into the item event of the pager's kind. The flags of that kind
 * decide in onEnter which replies and events are heard. The list must be built before then for the
 * pager to open on the selected item.
 */
#include "views/equipment/EquipmentPager.h"

#include <algorithm>

#include "data/model/Player.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "views/common/SoulNode.h"
#include "views/equipment/WorkshopRules.h"

namespace {

constexpr int kWeaponTag = 1;
constexpr engine::Size kEnchasePage{320, 480};
constexpr float kMakeFlash = 2.0f;
constexpr int kProgressTag = 1;
constexpr float kBarHeight = 45;
constexpr float kDesignHeight = 480;

Player& player() {
    return *Player::sharedPlayer();
}

std::vector<uint32_t> itemIds() {
    std::vector<uint32_t> ids;
    for (const auto& [id, item] : player().getPlayerItemMap()) ids.push_back(id);
    return ids;
}

}  // namespace

const EquipmentPager::Kind EquipmentPager::kStrengthen{
    "TABLEVIEWEXT_STRENGTHEN_EVENT", "CLICK_ITEM_EVENT", true, true, 0.375f, true};
// The picture stands at 0.3125 of the fixed 480-point page, 150 points up. Selecting is off, so
// paging here leaves the player's selected equipment as it was.
const EquipmentPager::Kind EquipmentPager::kEnchase{"TABLEVIEWEXT_ENCHASE_EVENT", "CLICK_ENCHASE_INIT", false, false,
                                                    0.3125f};
const EquipmentPager::Kind EquipmentPager::kUpgradeStar{
    "TABLEVIEWEXT_UPGRADESTAR_EVENT", "CLICK_UPGRADESTAR_INIT", false, true, 0.375f, false, true};

EquipmentPager::EquipmentPager(Kind kind) : mKind(std::move(kind)), mItems(itemIds()) {}

engine::Size EquipmentPager::pageSize() const {
    return mKind.windowSized ? engine::winSize() : kEnchasePage;
}

// Can be called again: the new list replaces the old one in mList, and its pages are filled from
// the ids read here.
void EquipmentPager::initTableView() {
    mItems = itemIds();
    setContentSize(pageSize());
    // The new list stands on its first page untold: a page is told only when the pager turns to it.
    mBuilding = true;
    // In a 960-point window a scaled bar stands at 45 * 960 / 480 = 90 points; an unscaled one
    // stays at 45.
    mList = makeList(
        *this, {.count = [this] { return static_cast<int>(mItems.size()); },
                .cellSize = pageSize(),
                .fill = [this](engine::TableViewCell& cell, int row) { fillPage(cell, row); },
                .newCell = [this] { return engine::Ref<engine::TableViewCell>(newCell()); },
                .paged = true,
                .name = mKind.tableName,
                .across = true,
                .barHeight = mKind.barScaled ? kBarHeight * engine::winSize().height / kDesignHeight : kBarHeight});
    mBuilding = false;
    mList->setPageNum(static_cast<uint16_t>(mItems.size()));
}

EquipmentPagerCell* EquipmentPager::cellAt(int row) const {
    return mList ? dynamic_cast<EquipmentPagerCell*>(mList->cellAtIndex(row)) : nullptr;
}

// A page builds its WeaponNode once and keeps it; later fills only place it and give it the row's
// picture and level. When the row's item has left the player's map since the list was built, the
// page keeps the picture it had.
void EquipmentPager::fillPage(engine::TableViewCell& cell, int row) {
    auto* page = dynamic_cast<EquipmentPagerCell*>(&cell);
    if (!page) return;
    WeaponNode* weapon = page->getWeaponNode();
    if (!weapon) {
        cell.removeAllChildren();
        engine::Ref<WeaponNode> made = engine::layouts().build<WeaponNode>("WeaponNode.ccbi");
        if (!made) return;
        cell.addChild(made, 0, kWeaponTag);
        page->setWeaponNode(made);
        weapon = made;
    }
    const engine::Size size = pageSize();
    weapon->setPosition(size.width / 2, size.height * mKind.pictureHeight);
    const auto& items = player().getPlayerItemMap();
    const auto found = row >= 0 && row < static_cast<int>(mItems.size()) ? items.find(mItems[row]) : items.end();
    if (found == items.end()) return;
    weapon->initWeaponInfo(found->second.itemId, found->second.strengthenLevel);
    weapon->run("normal");
}

// The page observer has to stand before turnToSelected, whose page turn is told through it.
void EquipmentPager::onEnter() {
    stage().observe(mKind.tableName, [this](int page) { onPageIndexChanged(page); });
    if (mKind.selects) {
        stage().observe(&EquipmentPager::onBack171, this);
        stage().observe(&EquipmentPager::onBack174, this);
    }
    if (mKind.starProgress)
        stage().observe("MOVETOPERCENTAGE", [this](int64_t id) { onMoveToPercentage(static_cast<uint32_t>(id)); });
    turnToSelected();
}

bool EquipmentPager::turnToSelected() {
    const auto page = workshop::firstPage(mItems, player().getEquipmentSelected());
    if (!page) return false;
    if (mKind.selects) mIndex = *page - 1;
    if (mList) mList->moveToPage(static_cast<uint16_t>(*page), pageSize(), 0);
    return true;
}

// Pages count from 1 and items from 0: page 3 tells mItems[2].
void EquipmentPager::onPageIndexChanged(int page) {
    const int index = page - 1;
    if (mBuilding || index < 0 || index >= static_cast<int>(mItems.size())) return;
    if (mKind.selects) mIndex = index;
    engine::post(mKind.itemEvent, static_cast<int64_t>(mItems[index]));
    if (mKind.selects) player().setEquipmentSelected(mItems[index]);
}

// The ids are kept; only the pages are read again, which brings the item's new strengthen level
// into the picture.
void EquipmentPager::onBack171(const SCmd171&) {
    if (mList) mList->reloadData();
}

void EquipmentPager::onBack174(const SCmd174&) {
    if (mRefused && mRefused()) {
        // Nothing was made: no flash and no sound, the list read again at once and the same page told again.
        rebuildOnPage(mIndex);
        return;
    }
    // The item made replaces the one on show: its picture flashes, and the list is built again after it.
    const std::vector<uint32_t> now = itemIds();
    const auto& items = player().getPlayerItemMap();
    // mItems and the list are still the old ones here, while now holds the ids after the make; the
    // page index ties the two together.
    EquipmentPagerCell* cell = cellAt(mIndex);
    if (cell && mIndex < static_cast<int>(now.size()))
        if (WeaponNode* weapon = cell->getWeaponNode()) {
            // The made item's picture, whose sheet the flash needs, then the flash.
            const playerItem& made = items.at(now[mIndex]);
            weapon->initWeaponInfo(made.itemId, made.strengthenLevel);
            weapon->makeWeaponInfo(made.itemId);
        }
    // Copied because the player may turn pages during the two seconds, which changes mIndex.
    const int index = mIndex;
    runAction(engine::sequence({engine::delay(kMakeFlash), engine::call([this, index] {
                                    AudioManager::sharedAudioManager().strengthenEffect();
                                    rebuildOnPage(index);
                                })}));
}

void EquipmentPager::rebuildOnPage(int index) {
    // A new list shows its first page and tells it: the page of the made item is turned to and told after it.
    initTableView();
    // With fewer items than before the index may lie past the end; the new list then stays on its
    // first page.
    if (index < 0 || index >= static_cast<int>(mItems.size())) return;
    mList->moveToPage(static_cast<uint16_t>(index + 1), pageSize(), 0);
}

void EquipmentPager::onMoveToPercentage(uint32_t playerItemId) {
    // Only the page of the item told of answers; a page not built has nothing to show.
    const auto row = std::find(mItems.begin(), mItems.end(), playerItemId);
    // The row comes from the list's ids, the star level from the player's current item.
    const auto& items = player().getPlayerItemMap();
    const auto item = items.find(playerItemId);
    if (row == mItems.end() || item == items.end() || !mList) return;
    EquipmentPagerCell* cell = cellAt(static_cast<int>(row - mItems.begin()));
    WeaponNode* weapon = cell ? cell->getWeaponNode() : nullptr;
    if (!weapon) return;
    weapon->stopAllActions();
    engine::Node* progress = weapon->childByTag(kProgressTag);
    if (!progress) return;
    std::vector<engine::Ref<engine::Action>> steps;
    for (const auto& step : workshop::starProgress(item->second.starLevel))
        steps.push_back(engine::scaleTo(step.seconds, step.scale));
    // The reference keeps the picture alive until the last step, even if the list is rebuilt while
    // the scaling runs.
    engine::Ref<WeaponNode> held = weapon;
    steps.push_back(engine::call([held] {
        held->run("normal");
        engine::post("FLY");
    }));
    progress->runAction(engine::sequence(std::move(steps)));
}

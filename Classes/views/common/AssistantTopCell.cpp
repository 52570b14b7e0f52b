/*
 * Fills the cells of tab strips and runs the strips that hold them. A TabStripLayer hands its
 * entries to makeTabStrip, whose table calls back for the number of rows and fills a row with a
 * new AssistantTopCell. Taps and arrow steps meet in TabStripLayer::select, which posts the
 * entry's id and moves the highlight. The table reads the ids through a pointer, so the vector has
 * to outlive it.
 */
#include "views/common/AssistantTopCell.h"

#include <optional>
#include <utility>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/PropNode.h"
#include "views/components/Pictures.h"

namespace assistant {

// Entries that aren't unsigned integers, and rows whose `counted` is 0, are passed over. With 5
// uses of 5 and fetchFlag 0 a counter counts as a prize waiting, and with fetchFlag 1 it doesn't;
// with 2 of 5 it counts when the row's action is 3.
int waitingCounters(const Json::Value& counterIds, const std::map<uint8_t, playerCdNum>& counters,
                    const std::function<Counted(uint16_t)>& rowOf) {
    if (!counterIds.isArray()) return 0;
    int waiting = 0;
    for (const Json::Value& id : counterIds) {
        if (!id.isUInt()) continue;
        const Counted row = rowOf(static_cast<uint16_t>(id.asUInt()));
        if (row.counted == 0) continue;
        // A counter without a record reads as all zeros, as its row in the list does.
        const auto found = counters.find(static_cast<uint8_t>(id.asUInt()));
        const playerCdNum counter = found == counters.end() ? playerCdNum{} : found->second;
        // A counter without a record passes this test, as 0 used equals a maximum of 0 and
        // fetchFlag is 0.
        const bool prizeWaits = counter.fetchFlag == 0 && counter.usedNum == counter.maxNum;
        const bool usesWait = counter.usedNum < counter.maxNum && row.action == 3;
        if (prizeWaits || usesWait) ++waiting;
    }
    return waiting;
}

}  // namespace assistant

engine::Ref<AssistantTopCell> AssistantTopCell::createSelf(engine::Node* parent, bool add) {
    auto cell = loadScreen<AssistantTopCell>("AssistantTopCell.ccbi", parent, add);
    if (!cell) return cell;
    for (const int tag : kScaledTags) {
        if (engine::Node* child = cell->childByTag(tag)) fixContentScale(*child, 1);
    }
    return cell;
}

void AssistantTopCell::parts(LayoutParts& parts) {
    parts.member("mPropName", mPropName);
    parts.member("mPropNum", mPropNum);
    parts.member("mBubble", mBubble);
    parts.member("mProp", mProp);
}

void AssistantTopCell::set(uint8_t categoryId) {
    const tables::baseCdNumTypeDetail& category =
        tables::BaseCdNumTypeDetail::sharedBaseCdNumTypeDetail().getBaseCdNumTypeDetailById(categoryId);
    if (mPropName) mPropName->setString(category.typeName);
    props::showPicture(mProp, category.text2);
    // The lambda keeps waitingCounters free of the tables: maxNum stands in as `counted`, so a row
    // with a maximum of 0 never reaches the badge, and value11 is the action compared with 3.
    const int waiting =
        assistant::waitingCounters(category.cdNumIds, Player::sharedPlayer()->getPlayerCdNumMap(), [](uint16_t id) {
            const tables::baseCdNum& row = tables::BaseCdNum::sharedBaseCdNum().getBaseCdNumById(id);
            return assistant::Counted{row.maxNum, row.value11};
        });
    if (mBubble) mBubble->setVisible(waiting != 0);
    if (mPropNum) mPropNum->setString(waiting != 0 ? std::to_string(waiting) : std::string());
}

// The badge is hidden first, since these kinds have no count. A `kind` other than the two below
// leaves the name and picture as they were.
void AssistantTopCell::set(uint32_t id, std::string_view kind) {
    if (mBubble) mBubble->setVisible(false);
    if (mPropNum) mPropNum->setVisible(false);
    if (kind == "store") {
        const tables::baseShopType& row = tables::BaseShopType::sharedBaseShopType().getBaseShopTypeById(id);
        props::showPicture(mProp, BaseDataUtils::getPropTypeIconByNo(row.iconNo));
        if (mPropName) mPropName->setString(row.name);
    } else if (kind == "rob") {
        const tables::basePropRobType& row =
            tables::BasePropRobType::sharedBasePropRobType().getBasePropRobTypeById(id);
        props::showPicture(mProp, row.icon);
        if (mPropName) mPropName->setString(row.name);
    }
}

engine::Ref<CallbackList> makeTabStrip(engine::Layer& owner, TabStrip strip) {
    constexpr engine::Size cell = TabStrip::kCellSize;
    owner.setContentSize({engine::winSize().width, cell.height});
    // The callbacks run long after `strip` is gone, so they capture the pointer to the ids and a
    // std::string copy of `kind`, whose view might not last.
    const std::vector<uint32_t>* ids = strip.ids;
    auto table =
        makeList(owner, {.count = [ids] { return static_cast<int>(ids->size()); },
                         .cellSize = cell,
                         .fill =
                             [ids, kind = std::string(strip.kind)](engine::TableViewCell& at, int row) {
                                 // Drops what an earlier fill left in this cell, or two tabs would
                                 // lie on top of each other.
                                 at.removeAllChildren();
                                 auto tab = AssistantTopCell::createSelf(&at, true);
                                 if (!tab) return;
                                 tab->setPosition(TabStrip::kCellSize.width / 2, TabStrip::kCellSize.height / 2);
                                 tab->set((*ids)[static_cast<size_t>(row)], kind);
                             },
                         .tapped =
                             [tapped = std::move(strip.tapped)](int row) {
                                 AudioManager::sharedAudioManager().buttonEffect();
                                 if (tapped) tapped(row);
                             },
                         .across = true,
                         .touchPriority = strip.touchPriority});
    table->setTableViewName(strip.name);
    // Read once here, while `.count` above asks the vector anew at each call; fill the ids before
    // building the strip.
    table->setPageNum(static_cast<uint16_t>(ids->size()));
    return table;
}

// `ids` and `tapped` are overwritten whatever the caller put there; name, kind and touch priority
// are the caller's to set. mEntries should be filled by now.
void TabStripLayer::buildStrip(TabStrip strip) {
    strip.ids = &mEntries;
    strip.tapped = [this](int row) { select(row); };
    mTable = makeTabStrip(*this, std::move(strip));
}

// The test for an existing highlight keeps the chosen tab lit when the layer comes on stage again.
// No event is posted for this first highlight.
void TabStripLayer::onEnter() {
    if (mTable && !mTable->container()->childByTag(kHighlightTag)) highlightTab(*mTable, 0);
}

// An index outside the entries is ignored, with no event. Choosing the current tab again does post
// again. mCurrentIdx changes last, so a listener run from within the post would still read the
// previous index.
void TabStripLayer::select(int index) {
    if (index < 0 || index >= static_cast<int>(mEntries.size())) return;
    engine::post(mEvent, static_cast<int>(mEntries[static_cast<size_t>(index)]));
    if (mTable) highlightTab(*mTable, index);
    mCurrentIdx = index;
}

void TabStripLayer::step(int step) {
    if (!mTable) return;
    const auto count = static_cast<int>(mEntries.size());
    // An empty result means there is no tab to move to, and then neither the click nor the event
    // follows.
    if (const std::optional<int> next = stepTab(*mTable, mCurrentIdx, step, count)) {
        // As a tap on the tab would: its own click, after the arrow's.
        AudioManager::sharedAudioManager().buttonEffect();
        select(*next);
    }
}

void highlightTab(CallbackList& table, int index) {
    engine::Node* container = table.container();
    if (!container) return;
    engine::Node* highlight = container->childByTag(TabStrip::kHighlightTag);
    if (!highlight) {
        auto glow = engine::Sprite::create();
        showPicture(*glow, "icon/click_effect.png");
        fixContentScale(*glow, 1);
        container->addChild(glow, TabStrip::kHighlightTag, TabStrip::kHighlightTag);
        // The container holds the glow from here on, so the plain pointer stays good after `glow`
        // goes out of scope.
        highlight = glow.get();
    }
    const engine::Rect cell = table.cellRect(index);
    // The glow is a child of the container and so scrolls with the tabs. For a cell starting at x
    // 120 it goes to 150, 28.
    highlight->setPosition(cell.origin.x + TabStrip::kCellSize.width / 2, TabStrip::kCellSize.height / 2);
}

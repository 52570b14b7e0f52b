/*
 * Shows the player's prop stacks as a paged list, with a popup for the tapped icon. PackageScene
 * holds a PackageLayer, which holds the list; the list copies the non-empty stacks out of Player
 * and gives each page cell its slice through pageOf. When SCmd260 arrives the list takes a new
 * copy, reloads its table and sets the page count again. The stacks must be copied before the
 * table is built or reloaded, since the table's count and fill callbacks read that copy.
 */
#include "views/package/PackageLayer.h"

#include "data/model/Player.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/requests/Missions.h"
#include "services/audio/AudioManager.h"
#include "views/common/PropItemInfoNode.h"
#include "views/common/PropNode.h"
#include "views/components/ScreenRegistry.h"

namespace {

constexpr int kHomeScene = 10;
constexpr int kLayerZ = 10;
/// The page dots: ten points apart, under the pages, at 0.18 of the window's height.
constexpr int kDotGap = 10;
constexpr int kDotsZ = -1;
constexpr float kDotsHeight = 0.18f;

}  // namespace

namespace package {

// The map iterates by key, so the result is in ascending key order. The stacks are copied, and
// later changes to the map don't reach them.
std::vector<playerProp> shownStacks(const std::map<uint64_t, playerProp>& props) {
    std::vector<playerProp> shown;
    for (const auto& [key, prop] : props) {
        if (prop.propNum != 0) shown.push_back(prop);
    }
    return shown;
}

// Rounds up: 41 stacks give (41 + 19) / 20 = 3 pages, 40 give 2, and 0 give 0.
int pageCount(size_t stacks) {
    return static_cast<int>((stacks + kPerPage - 1) / kPerPage);
}

// A negative page counts as page 0, and a page past the end comes back empty. With 26 stacks, page
// 1 runs from 20 to min(40, 26) = 26, which is six stacks.
std::vector<playerProp> pageOf(const std::vector<playerProp>& stacks, int page) {
    const size_t from = static_cast<size_t>(std::max(page, 0)) * kPerPage;
    if (from >= stacks.size()) return {};
    const size_t to = std::min(from + kPerPage, stacks.size());
    return {stacks.begin() + static_cast<std::ptrdiff_t>(from), stacks.begin() + static_cast<std::ptrdiff_t>(to)};
}

}  // namespace package

// ---- a page ----

engine::Ref<PackageTableViewCell> PackageTableViewCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PackageTableViewCell>("PackageTableViewCell.ccbi", parent, add);
}

// Slots are child tags from 1 to kPerPage; the result is null where the layout has no PropNode
// under that tag.
PropNode* PackageTableViewCell::icon(int slot) const {
    return childByTag<PropNode>(slot);
}

// Icons stay hidden until initData shows them. The popup is made once per page and reused for each
// of its icons.
void PackageTableViewCell::onLayoutLoaded() {
    for (int slot = 1; slot <= package::kPerPage; ++slot) {
        if (PropNode* node = icon(slot)) node->setVisible(false);
    }
    mInfo = PropItemInfoNode::createSelf(this, true);
    if (mInfo) mInfo->setVisible(false);
}

void PackageTableViewCell::onEnter() {
    stage().observe(kPropOnClick, &PackageTableViewCell::onPropClick, this);
}

// Runs again whenever the list reuses this cell for another page, so each slot must be set, the
// unfilled ones too. Slot 1 shows mProps[0]; with six stacks, slots 7 to 20 are emptied but still
// made visible.
void PackageTableViewCell::initData(std::vector<playerProp> props) {
    mProps = std::move(props);
    removeChildByTag(kForeignTag);
    for (int slot = 1; slot <= package::kPerPage; ++slot) {
        PropNode* node = icon(slot);
        if (!node) continue;
        if (slot <= static_cast<int>(mProps.size())) {
            node->initData(mProps[static_cast<size_t>(slot - 1)]);
        } else {
            node->initEmpty();
        }
        node->setVisible(true);
    }
}

void PackageTableViewCell::onPropClick(const PropClick& click) {
    auto* node = dynamic_cast<PropNode*>(click.icon.get());
    if (!node) return;
    AudioManager::sharedAudioManager().buttonEffect();
    // The click notice isn't bound to one page: each page cell observes it, and only the one that
    // is the icon's parent goes on to open its popup.
    if (node->parent() != this) return;
    // An empty slot still holds the stack it showed on an earlier page: it has nothing to open.
    if (node->tag() < 1 || node->tag() > static_cast<int>(mProps.size())) return;
    if (!dv::isTapNotDrag(contentSize().width)) return;
    if (!mInfo) return;
    mInfo->setPosition(node->position());
    mInfo->initData(node->getPlayerProp(), node->tag());
}

// ---- the list ----

engine::Ref<PackageTableViewDelegate> PackageTableViewDelegate::create() {
    auto list = engine::make<PackageTableViewDelegate>();
    list->setContentSize(engine::winSize());
    list->initTableView();
    return list;
}

// mStacks is a snapshot: a change in the player's props shows only after this has run and the
// table has been built or reloaded.
void PackageTableViewDelegate::initTableViewData() {
    mStacks = package::shownStacks(Player::sharedPlayer()->getPlayerPropMap());
}

void PackageTableViewDelegate::initTableView() {
    // A cell is as large as the window, so one cell is one page.
    const engine::Size page = engine::winSize();
    mTable = makeList(*this, {.count = [this] { return package::pageCount(mStacks.size()); },
                              .cellSize = page,
                              .fill =
                                  [this](engine::TableViewCell& cell, int index) {
                                      // A reused cell already holds its page as first child, and
                                      // that page is filled anew. Only a cell without one is
                                      // cleared and given a new page.
                                      auto* shown =
                                          cell.children().empty()
                                              ? nullptr
                                              : dynamic_cast<PackageTableViewCell*>(cell.children().front().get());
                                      if (!shown) {
                                          cell.removeAllChildren();
                                          shown = PackageTableViewCell::createSelf(&cell, true).get();
                                      }
                                      if (shown) shown->initData(package::pageOf(mStacks, index));
                                  },
                              .paged = true,
                              .name = kName,
                              .barHeight = page.height * kDotsHeight,
                              .barGap = kDotGap,
                              .barZ = kDotsZ});
    mTable->setPageNum(static_cast<uint16_t>(package::pageCount(mStacks.size())));
}

void PackageTableViewDelegate::onEnter() {
    stage().observe(&PackageTableViewDelegate::onBack260, this);
}

// The copy comes first because reload() asks the callbacks for the page count and contents, and
// both come from mStacks.
void PackageTableViewDelegate::onBack260(const SCmd260&) {
    initTableViewData();
    if (!mTable) return;
    // The offset stays, within the new last page: a page emptied at the end gives way to the one before.
    mTable->reload();
    mTable->setPageNum(static_cast<uint16_t>(package::pageCount(mStacks.size())));
    // The dots are asked for the page on show as a tap on them asks: with the click, and the list turned to it.
    AudioManager::sharedAudioManager().buttonEffect();
    engine::post(std::string(kName) + kClickSuffix, static_cast<int>(mTable->getPageIndex()));
}

// ---- the screen ----

engine::Ref<PackageLayer> PackageLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<PackageLayer>("PackageLayer.ccbi", parent, add);
}

void PackageLayer::parts(LayoutParts& parts) {
    parts.handler("back", &PackageLayer::back);
    parts.handler("onRobMenu", &PackageLayer::onRobMenu);
}

// create() already builds a table, over no stacks yet, so the list can take an SCmd260 before
// onEnterFinished has filled it.
void PackageLayer::onLayoutLoaded() {
    mList = PackageTableViewDelegate::create();
    addChild(mList);
}

void PackageLayer::onEnter() {
    stage().observe(&PackageLayer::onBack112, this);
}

// With no props on hand this only sends the request, and the list fills in its own onBack260.
// Otherwise the table is built again over the stacks just copied.
void PackageLayer::onEnterFinished() {
    if (Player::sharedPlayer()->getPlayerPropMap().empty()) {
        CCmd260{}.execute();
        return;
    }
    mList->initTableViewData();
    mList->initTableView();
}

void PackageLayer::back(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    screens().runScene(kHomeScene, true);
}

void PackageLayer::onRobMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The opener of this name is registered by registerPaoding; the list of materials opens on top
    // of the bag.
    screens().open("robMaterialList", {.parent = this});
}

void PackageLayer::onBack112(const SCmd112&) {
    Player::postLevelUp(1);
}

// ---- the scene ----

engine::Ref<PackageScene> PackageScene::create() {
    return createScene<PackageScene>(kSceneId);
}

bool PackageScene::init() {
    BaseScene::init();
    // The layer is created unattached, so that it can be added at kLayerZ. If its layout fails to
    // load, init fails too.
    auto layer = PackageLayer::createSelf(this, false);
    if (!layer) return false;
    addChild(layer, kLayerZ);
    return true;
}

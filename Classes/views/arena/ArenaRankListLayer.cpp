#include "views/arena/ArenaRankListLayer.h"

#include "services/audio/AudioManager.h"
#include "views/components/TouchPriority.h"

// A row.

engine::Ref<ArenaRankNode> ArenaRankNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ArenaRankNode>("ArenaRankNode.ccbi", parent, add);
}

void ArenaRankNode::parts(LayoutParts& parts) {
    parts.member("mNoLabelTTF", mNoLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mLevelLabelTTF", mLevelLabelTTF);
    parts.member("mAttLabelTTF", mAttLabelTTF);
    parts.member("mHomeLabelTTF", mHomeLabelTTF);
}

void ArenaRankNode::fillData(uint32_t rank, const std::string& name, uint16_t level, uint32_t attack,
                             const std::string& home) {
    if (mNoLabelTTF) mNoLabelTTF->setString(std::to_string(rank));
    if (mNameLabelTTF) mNameLabelTTF->setString(name);
    if (mLevelLabelTTF) mLevelLabelTTF->setString(std::to_string(level));
    if (mAttLabelTTF) mAttLabelTTF->setString(std::to_string(attack));
    if (mHomeLabelTTF) mHomeLabelTTF->setString(home);
}

// The list.

engine::Ref<ArenaRankTableViewDelegate> ArenaRankTableViewDelegate::create() {
    return engine::make<ArenaRankTableViewDelegate>();
}

void ArenaRankTableViewDelegate::initTableViewData(std::vector<playerRankArena> list) {
    mList = std::move(list);
    initTableView();
}

void ArenaRankTableViewDelegate::initTableView() {
    if (mArea) mArea->removeFromParent();
    mArea = engine::make<engine::Node>();
    mArea->setContentSize(kViewSize);
    mArea->setPosition(kViewPosition);
    addChild(mArea);
    mTable = makeList(*mArea, {.count = [this] { return static_cast<int>(mList.size()); },
                               .cellSize = kRowSize,
                               .fill =
                                   [this](engine::TableViewCell& cell, int row) {
                                       // A cell that comes back into view keeps its row and takes the new entry.
                                       auto* node = cell.childByTag<ArenaRankNode>(kRowTag);
                                       if (!node) {
                                           cell.removeAllChildren();
                                           auto made = ArenaRankNode::createSelf(&cell, false);
                                           if (!made) return;
                                           made->setPosition(0, 0);
                                           cell.addChild(made, 0, kRowTag);
                                           node = made;
                                       }
                                       const playerRankArena& entry = entryOfRow(row);
                                       node->fillData(entry.rank, entry.roleName, entry.roleLevel, entry.attack,
                                                      entry.homeName);
                                   }});
    // Row 0 at the bottom, as the engine fills: with the rows reversed the first entry is the top row. The ladder
    // opens at its head, where the first entry is, rather than at row 0 as a list filled from the bottom would, and
    // at its left edge, where the rank stands.
    if (mTable) mTable->setContentOffset({0, mTable->minContainerOffset().y});
}

// The popup.

engine::Ref<ArenaRankListLayer> ArenaRankListLayer::createSelf(engine::Node* parent, std::vector<playerRankArena> list,
                                                               bool add) {
    engine::Ref<ArenaRankListLayer> layer = loadScreen<ArenaRankListLayer>("ArenaRankListLayer.ccbi", nullptr, false);
    if (!layer) return nullptr;
    layer->fillValue(std::move(list));
    if (add && parent) parent->addChild(layer);
    return layer;
}

void ArenaRankListLayer::parts(LayoutParts& parts) {
    parts.member("mTabelViewRootNode", mTabelViewRootNode);
    parts.member("mMenu", mMenu);
    parts.handler("close", &ArenaRankListLayer::close);
}

void ArenaRankListLayer::onLayoutLoaded() {
    mDelegate = ArenaRankTableViewDelegate::create();
    addChild(mDelegate);
}

void ArenaRankListLayer::onEnter() {
    if (mDelegate) mDelegate->initTableViewData(mList);
    TableViewExt* table = mDelegate ? mDelegate->getTableView() : nullptr;
    // The list is set after the popup's own claim, so that at the same priority it is asked first.
    stage().modal(kTouchPriority, {table}, kLeftPriority);
    holdPriority(stage(), mMenu.get(), kMenuPriority, kLeftPriority);
}

void ArenaRankListLayer::close(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    removeFromParent();
}

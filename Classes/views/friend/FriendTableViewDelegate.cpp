/*
 * Builds the table of one list and hands out its rows. The ids are copied from the model first,
 * then the table asks for cells by index and each row reads its record afresh by id. After the
 * model changes, `initTableViewData` must run before the table reloads, or the count and the order
 * are still the old ones.
 */
#include "views/friend/FriendTableViewDelegate.h"

#include "data/model/Player.h"
#include "views/friend/FriendNode.h"

FriendTableViewDelegate::FriendTableViewDelegate(bool enemies) : mEnemies(enemies) {
    initTableViewData();
}

void FriendTableViewDelegate::initTableViewData() {
    Player& player = *Player::sharedPlayer();
    const auto& records = mEnemies ? player.getPlayerEnemyList() : player.getPlayerFriendList();
    mIds.clear();
    for (const auto& [id, record] : records) mIds.push_back(id);
}

void FriendTableViewDelegate::initTableView() {
    // A second call replaces the table instead of laying another over it.
    if (mTable) removeChild(mTable);
    mTable = TableViewExt::create(this, kViewSize);
    // Filled in the engine's own order: the first friend lowest.
    mTable->setDirection(engine::ScrollView::Direction::Vertical);
    mTable->setPosition(0, 0);
    mTable->setTableDelegate(this);
    addChild(mTable);
    // Comes last, once the delegate and the direction are in place.
    mTable->reloadData();
}

engine::Ref<engine::TableViewCell> FriendTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) {
        if (mEnemies)
            cell = engine::make<EnemyTableViewCell>();
        else
            cell = engine::make<FriendTableViewCell>();
    }
    // A cell that showed another row keeps its row, filled again for this one.
    engine::Ref<FriendNode> row;
    if (!cell->children().empty()) row = dynamic_cast<FriendNode*>(cell->children().front().get());
    // A cell that holds anything but exactly one row is emptied and built anew.
    if (!row || cell->children().size() != 1) {
        cell->removeAllChildren();
        row = nullptr;
    }
    // An index past the copied ids gives an empty cell, not a read beyond the vector.
    if (index < 0 || index >= static_cast<int>(mIds.size())) {
        cell->removeAllChildren();
        return cell;
    }
    if (!row) row = FriendNode::createSelf(cell, true);
    if (row) {
        if (mEnemies)
            row->initEnemyData(mIds[index]);
        else
            row->initFriendData(mIds[index]);
    }
    return cell;
}

// Items and props.
#include "data/model/Player.h"

void Player::observeItems() {
    mObservers.add(this, &Player::item);
    mObservers.add(this, &Player::prop);
    mObservers.add(this, &Player::secret);
}

// The four badge selections survive; the containers and the selected equipment return to their
// defaults.
void Player::resetItems() {
    PlayerItemState fresh;
    fresh.mNotifyStrengthenSelected = mNotifyStrengthenSelected;
    fresh.mNotifyPunchSelected = mNotifyPunchSelected;
    fresh.mNotifyEnchaseSelected = mNotifyEnchaseSelected;
    fresh.mNotifyStarSelected = mNotifyStarSelected;
    static_cast<PlayerItemState&>(*this) = std::move(fresh);
}

// An empty list changes nothing, so the new-item ids of the message before it stay too.
void Player::item(const SCmd170* message) {
    if (!message || message->playerItemRow.empty()) return;
    mPlayerNewItem.clear();
    // The first list after a login is what the player already had.
    const bool hadItems = !mPlayerItemMap.empty();
    for (const playerItem& row : message->playerItemRow) {
        // Tested before the insert, which would make every id known. With item 5 held, rows 5 and
        // 9 report only 9 as new.
        if (hadItems && !mPlayerItemMap.contains(row.playerItemId)) mPlayerNewItem.push_back(row.playerItemId);
        mPlayerItemMap.insert_or_assign(row.playerItemId, row);
    }
    if (!mPlayerNewItem.empty()) engine::post(playerevent::kNewItem);
}

void Player::prop(const SCmd260* message) {
    if (!message) return;
    for (const playerProp& row : message->playerPropRow) {
        // A count of zero means the stack is used up.
        if (row.propNum == 0)
            mPlayerPropMap.erase(row.playerPropId);
        else
            mPlayerPropMap.insert_or_assign(row.playerPropId, row);
    }
    // Keeps the rows as sent, those with zero included, so this list shows changes and not the
    // stock.
    mPlayerProps = message->playerPropRow;
}

void Player::secret(const SCmd310* message) {
    if (!message) return;
    model::storeEach(mPlayerSecretMap, message->playerSecretRow,
                     [](const playerSecret& s) { return s.playerSecretId; });
}

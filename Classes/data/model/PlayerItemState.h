// Equipment items, prop stacks, the secret shop and the items that the equipment badges point at.
#pragma once

#include "data/model/ModelStore.h"
#include "data/model/PlayerRecords.h"

// Holds the player's items, props and secret-shop rows, which Player fills from server messages.
// PlayerPropMap is the running stock by id, while PlayerProps is just the latest message's rows.
// PlayerNewItem likewise covers only the latest non-empty item message. The four Notify selections
// outlive a reset.
class PlayerItemState {
    friend class Player;

public:
    using ItemMap = std::map<uint32_t, playerItem>;
    using PropMap = std::map<uint64_t, playerProp>;
    using PropRow = std::vector<playerProp>;
    using SecretMap = std::map<uint64_t, playerSecret>;

    YAV_MODEL_FIELD(ItemMap, PlayerItemMap)
    YAV_MODEL_FIELD(model::Ids32, PlayerNewItem)
    YAV_MODEL_FIELD(PropMap, PlayerPropMap)
    YAV_MODEL_FIELD(PropRow, PlayerProps)
    YAV_MODEL_FIELD(SecretMap, PlayerSecretMap)
    YAV_MODEL_FIELD(uint32_t, EquipmentSelected)
    YAV_MODEL_FIELD(uint32_t, NotifyStrengthenSelected)
    YAV_MODEL_FIELD(uint32_t, NotifyPunchSelected)
    YAV_MODEL_FIELD(uint32_t, NotifyEnchaseSelected)
    YAV_MODEL_FIELD(uint32_t, NotifyStarSelected)
};

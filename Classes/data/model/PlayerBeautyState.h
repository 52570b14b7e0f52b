// The beauties: those the player holds, those placed for battle, their work and their relations.
#pragma once

#include "data/model/ModelStore.h"
#include "data/model/PlayerRecords.h"

class PlayerBeautyState {
    friend class Player;

public:
    using BeautyMap = std::map<uint64_t, playerBeauty>;
    using WorkMap = std::map<uint32_t, playerWork>;
    using RelationMap = std::map<uint64_t, playerBeautyRelation>;

    YAV_MODEL_FIELD(playerBeautyProtectStateInfo, PlayerBeautyProtectStateInfo)
    YAV_MODEL_FIELD(BeautyMap, PlayerBeautyMap)
    /// The composed ids of the beauties that arrived new, oldest first; a beauty who leaves leaves it too.
    YAV_MODEL_FIELD(model::Ids64, PlayerBeautyRow)
    YAV_MODEL_FIELD(model::Ids64, PlayerBeautyFight)
    YAV_MODEL_FIELD(uint64_t, BeautyIdOpen)
    YAV_MODEL_FIELD(bool, BeautyIdOpenPassFlag)
    YAV_MODEL_FIELD(uint64_t, BeautyIdSelected)
    YAV_MODEL_FIELD(WorkMap, PlayerWorkInfo)
    YAV_MODEL_FIELD(RelationMap, PlayerBeautyRelationMap)
};

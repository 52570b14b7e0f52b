// The records that only the player model defines, and the names of its containers.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "net/protocol/Registry.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/messages/BeautyRelation.h"
#include "net/protocol/messages/Chat.h"
#include "net/protocol/messages/Country.h"
#include "net/protocol/messages/DailyMission.h"
#include "net/protocol/messages/Elite.h"
#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Friend.h"
#include "net/protocol/messages/Function.h"
#include "net/protocol/messages/Goal.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Mail.h"
#include "net/protocol/messages/Missions.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Ranking.h"
#include "net/protocol/messages/Refresh.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/Rob.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/messages/Town.h"
#include "net/protocol/messages/Travel.h"
#include "net/protocol/messages/Work.h"

/// Whether the beauties are protected, and until when; `receivedTime` is the local second it arrived.
struct playerBeautyProtectStateInfo {
    int8_t protectState{10};
    uint32_t protectTime{};
    uint32_t receivedTime{};
};

struct playerResource {
    uint32_t gold{};
    uint64_t silver{};
    uint32_t exp{};
    uint32_t energy{};
    uint32_t yueli{};
    uint32_t prestige{};
    uint32_t energyRecoverTime{};
    uint32_t vipExp{};
    uint32_t allianceMoney{};
    uint32_t mapStar{};
    uint32_t countryMoney{};
    uint32_t countryMoneyDonate{};
};

/// The alliance feast; `receivedTime` is the local second it arrived.
struct playerAlliancePartyInfo {
    uint32_t allianceId{};
    uint8_t partyId{};
    uint32_t playerId{};
    std::string roleName;
    uint32_t restTime{};
    uint32_t receivedTime{};
    uint8_t tasteFlag{};
};

/// One badge or notice: `id` is a function, mail, map or item id, by notice type.
struct noticeInfo {
    uint16_t noticeType{};
    uint32_t id{};
    std::string msg;
    uint8_t idType{};
};

namespace model {

using Ids16 = std::vector<uint16_t>;
using Ids32 = std::vector<uint32_t>;
using Ids64 = std::vector<uint64_t>;
using TimeMap16 = std::map<uint16_t, uint32_t>;
using TimeMap32 = std::map<uint32_t, uint32_t>;
using ChatQueue = std::deque<chatMessage>;
using TextQueue = std::deque<std::string>;
using NoticeRow = std::vector<noticeInfo>;
using NoticeMap = std::map<uint16_t, NoticeRow>;
using PrizeRow = std::vector<activityPrize>;

template <class Key, class Value>
using Map = std::map<Key, Value>;

}  // namespace model

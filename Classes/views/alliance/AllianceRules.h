// The alliance's rules that are not about nodes: what a donation may be, the countdowns, which building opens which
// screen, who may act on which member, and what a party kind needs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace alliance {

/// The alliance posts.
inline constexpr uint8_t kLeader = 1;
inline constexpr uint8_t kDeputy = 2;
inline constexpr uint8_t kGuardian = 3;
inline constexpr uint8_t kMember = 4;

/// The rights of the grant table that the screens test.
inline constexpr uint32_t kGrantInvite = 2;
inline constexpr uint32_t kGrantOperate = 3;
inline constexpr uint32_t kGrantManage = 5;
inline constexpr uint32_t kGrantIntro = 9;

/// The counters: calls left today, parties left to hold.
inline constexpr uint8_t kSloganCounter = 25;

/// The constants that name the halls of the base map.
inline constexpr const char* kPartyHallKey = "ALLIANCE_PINGXIANGE_BUILDER_ID";
inline constexpr const char* kMissionHallKey = "ALLIANCE_ZHISHITANG_BUILDER_ID";
inline constexpr const char* kSloganHallKey = "ALLIANCE_HUXIAOTANG_BUILDER_ID";
inline constexpr const char* kPartyVipKey = "ALLIANCE_PATRY_VIP_FUN_ID";
inline constexpr const char* kPartyCounterKey = "ALLIANCE_PATRY_CD_NUM_ID";

/// A constant of the configuration as a whole number; 0 when absent.
int constant(const char* key);

/// What a donation still needs: the next level's need minus what is there, as the unsigned difference (more than
/// enough wraps round to a large number).
uint32_t stillNeeded(uint32_t nextLevelNeed, uint32_t donated);
/// The largest donation: what is needed, or the money held when that is less.
uint32_t donationLimit(uint32_t money, uint32_t need);
/// What the header says is still to donate for the next level: 0, never a negative amount, once enough is there.
uint32_t leftToDonate(uint32_t nextLevelNeed, uint32_t donated);

/// Seconds left of a countdown of `left` seconds that arrived at `arrivedAt`; never below 0.
int64_t secondsLeft(int64_t left, int64_t arrivedAt, int64_t now);
struct Clock {
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
};
Clock clockOf(int64_t seconds);

/// The screens of the base map, by building.
enum class Building { Info, Centre, War, Members, Shop, Slogans, Missions, Party, None };
/// The screen that building `id` opens; the halls' ids come from the configuration and are compared after the fixed
/// ids 0 to 4.
Building buildingScreen(uint32_t id, int sloganHall, int missionHall, int partyHall);

/// The badge types of the base map's row, in order; the hold-party badge (2013) is not among them.
inline constexpr std::array<int, 5> kBadgeRow = {2011, 2012, 2014, 2015, 2020};
/// The screen that a tapped badge opens, and the mission hall's view it asks for (0: none).
struct BadgeTarget {
    Building screen = Building::None;
    int missionView = 0;
};
BadgeTarget badgeScreen(int type);

/// What a member row offers: the operate button, and behind it the four operations.
struct Operations {
    bool menu = false;
    bool promote = false;
    bool demote = false;
    bool handOver = false;
    bool expel = false;
};
/// The operate button shows when the player may operate on members (`mayOperate`), the row is not a leader's, and
/// a deputy's or guardian's row is the leader's to act on.
bool operateShown(uint8_t own, uint8_t row, bool mayOperate);
/// The operations that open behind the button.
Operations operationsFor(uint8_t own, uint8_t row, bool mayOperate);

/// The party kinds and their pictures' names, by kind 1 to 3; none for another kind.
std::optional<std::string> partyPictureName(int kind);
/// The lowest VIP level from 1 to 4 whose allowed kind (`allowed[level]`) reaches `kind`; 0 when none does.
int neededVipLevel(const std::array<int32_t, 5>& allowed, int kind);
/// Whether eating would lose energy: the gain is more than the room below the maximum.
bool eatingOverflows(uint16_t maxEnergy, int energy, int gain);

/// The slogan's price: gold when it has a gold price, else silver.
struct SloganPrice {
    bool gold = false;
    int32_t amount = 0;
};
SloganPrice sloganPrice(int32_t silver, int32_t gold);

}  // namespace alliance

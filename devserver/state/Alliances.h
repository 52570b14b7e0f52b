// The stand-in world's alliances: who is in them, what their posts are, and the rules by which the server answers
// an alliance request. Plain data and functions; the handlers are in features/alliance.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "devserver/state/World.h"

namespace devserver {

namespace posts {
inline constexpr uint8_t kLeader = 1;
inline constexpr uint8_t kDeputy = 2;
inline constexpr uint8_t kGuardian = 3;
inline constexpr uint8_t kMember = 4;
}  // namespace posts

/// The first made-up alliance member's id; each alliance's take the next ten.
inline constexpr uint32_t kFirstMadeUpMember = 90011;
/// The buildings every alliance has, by table id: the information hall, the centre, the war hall, the member hall,
/// the shop, and the party, mission and slogan halls.
inline constexpr uint16_t kAllianceBuildings[] = {0, 1, 2, 3, 4, 5, 6, 7};
/// The counters of a day: alliance calls (3) and parties held (1).
inline constexpr uint8_t kSloganCounter = 25;
inline constexpr uint16_t kSlogansADay = 3;
inline constexpr uint8_t kPartyCounter = 50;
inline constexpr uint16_t kPartiesADay = 1;
/// How long a made-up leader takes to accept an application, and how often made-up members donate and hold parties.
inline constexpr int64_t kAcceptAfter = 30;
inline constexpr int64_t kDonationEvery = 600;
inline constexpr int64_t kPartyEvery = 3 * 3600;
inline constexpr uint32_t kMadeUpDonation = 200;
/// What founding costs, and how long a dissolution waits.
inline constexpr uint32_t kFoundingGold = 100;
inline constexpr int64_t kDissolveAfter = 24 * 3600;

/// Gives the world its alliances: the veterans' (with a made-up deputy, guardian and member) and four more, each led
/// by a made-up leader who accepts applications.
void seedAlliances(std::map<uint32_t, Alliance>& alliances);

/// The rules of the sample pack's scripts, as the server applies them.
uint32_t memberLimit(uint8_t level);
uint32_t allianceLevelNeed(uint8_t level);
uint32_t buildingLevelNeed(uint8_t level);
uint8_t topBuildingLevel();

/// A post's rights, as the sample grant table gives them.
bool postMay(uint8_t post, uint32_t grant);

/// The post of a member with an account: the leader's is 1, any other without an entry is 4.
uint8_t postOf(const Alliance& alliance, uint32_t playerId);
/// Whether `actor` may give `target` the post `post` (one step up or down, by the member list's rules), or hand over
/// the leadership or expel.
bool mayAppoint(uint8_t actor, uint8_t target, uint8_t post);
bool mayExpel(uint8_t actor, uint8_t target);

/// Adds `amount` to what is donated towards the next level and raises the level while enough is there; true when
/// the level rose.
bool donateToAlliance(Alliance& alliance, uint32_t amount);
bool donateToBuilding(allianceBuild& building, uint32_t amount);

}  // namespace devserver

/*
 * Fills the world's map with five ready-made alliances and decides who may do what in them and
 * when they grow. The seed rows are constant; afterwards the functions keep no state of their own
 * and work on what they are passed. postOf gives a player's post, and postMay, mayAppoint and
 * mayExpel judge by such numbers, a lower one ranking higher. The two donate functions change the
 * record they are given and pay for levels at the price of the matching need function.
 */
#include "devserver/state/Alliances.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace devserver {
namespace {

struct MemberSeed {
    std::string_view name;
    uint16_t level;
    uint16_t npcId;
    uint8_t post;
    uint32_t offline;
};

struct AllianceSeed {
    uint32_t id;
    std::string_view name;
    uint8_t level;
    uint8_t logo;
    std::string_view intro;
    uint32_t money;
    std::array<MemberSeed, 4> members;
    std::vector<uint32_t> enemies;
};

/// The veterans' alliance has its leader among the veterans; the others' leaders are made up.
const std::array<AllianceSeed, 5>& seeds() {
    static const std::array<AllianceSeed, 5> kSeeds = {{
        {kVeteranAlliance,
         "桃园结义",
         3,
         1,
         "同生共死,患难与共。",
         12000,
         {{{"关云长", 28, 2, posts::kDeputy, 600},
           {"张翼德", 27, 3, posts::kGuardian, 7200},
           {"简宪和", 18, 4, posts::kMember, 90000},
           {"糜子仲", 16, 5, posts::kMember, 0}}},
         {3}},
        {2,
         "卧龙岗",
         2,
         2,
         "淡泊明志,宁静致远。",
         8000,
         {{{"孔明", 33, 6, posts::kLeader, 0},
           {"士元", 30, 7, posts::kDeputy, 1800},
           {"元直", 26, 8, posts::kGuardian, 3600},
           {"州平", 20, 9, posts::kMember, 86400}}},
         {}},
        {3,
         "铜雀台",
         4,
         3,
         "天下英雄,唯使君与操耳。",
         20000,
         {{{"孟德", 41, 10, posts::kLeader, 0},
           {"奉孝", 35, 11, posts::kDeputy, 0},
           {"文远", 38, 12, posts::kGuardian, 5400},
           {"仲康", 33, 13, posts::kMember, 300}}},
         {kVeteranAlliance}},
        {4,
         "江东",
         2,
         4,
         "据长江之险,图天下之志。",
         6000,
         {{{"仲谋", 29, 14, posts::kLeader, 0},
           {"公瑾", 31, 15, posts::kDeputy, 900},
           {"子敬", 25, 16, posts::kGuardian, 40000},
           {"子明", 24, 17, posts::kMember, 1200}}},
         {}},
        {5,
         "西凉铁骑",
         1,
         2,
         "",
         2000,
         {{{"孟起", 27, 18, posts::kLeader, 0},
           {"令明", 23, 19, posts::kDeputy, 7200},
           {"文约", 22, 20, posts::kGuardian, 100000},
           {"伯瞻", 19, 21, posts::kMember, 3000}}},
         {}},
    }};
    return kSeeds;
}

/// The grant table of the sample pack: rows 1 to 9, posts 1 to 4.
constexpr std::array<std::array<bool, 4>, 9> kGrants = {{
    {true, true, true, false},
    {true, true, true, false},
    {true, true, false, false},
    {true, true, false, false},
    {true, false, false, false},
    {true, true, false, false},
    {true, true, true, true},
    {true, true, true, true},
    {true, true, false, false},
}};

uint32_t growing(uint32_t base, uint32_t step, uint32_t square, uint32_t level) {
    return base + step * level + square * level * level;
}

}  // namespace

// Meant for an empty map: a second call would overwrite the info fields but append the members and
// buildings again.
void seedAlliances(std::map<uint32_t, Alliance>& alliances) {
    for (const AllianceSeed& seed : seeds()) {
        // Ids go in blocks of ten: alliance 2 starts at 90011 + 10 = 90021 and its four members
        // take 90021 to 90024. More than ten members would run into the next block.
        uint32_t nextId = kFirstMadeUpMember + (seed.id - 1) * 10;
        Alliance& alliance = alliances[seed.id];
        alliance.info.allianceId = seed.id;
        alliance.info.allianceName = std::string(seed.name);
        alliance.info.allianceLevel = seed.level;
        alliance.info.allianceLogoId = seed.logo;
        alliance.info.intro = std::string(seed.intro);
        alliance.info.allianceState = 1;
        alliance.resources.allianceMoney = seed.money;
        alliance.enemies = seed.enemies;
        for (const MemberSeed& member : seed.members) {
            const uint32_t id = nextId++;
            alliance.madeUp.push_back({id, std::string(member.name), member.level, member.npcId, member.post,
                                       member.level * 150u, member.offline == 0 ? 100u : 0u, member.offline});
            // The veterans' alliance has no leader row, so its owner is left unset here and
            // World::account fills it with the first veteran.
            if (member.post == posts::kLeader) {
                alliance.info.ownerId = id;
                alliance.info.ownerName = std::string(member.name);
            }
        }
        // Raised before use, so alliance 2 gets the building ids 201 to 208 for the table ids 0 to
        // 7.
        uint32_t buildingId = seed.id * 100;
        for (const uint16_t building : kAllianceBuildings)
            alliance.buildings.push_back(
                {++buildingId, seed.id, building, static_cast<uint8_t>(1 + building % 3), building * 100u});
    }
}

uint32_t memberLimit(uint8_t level) {
    return 20 + 5u * level;
}

// `level` is the level to be reached, not the one held: going from 3 to 4 costs 5000 + 2000 * 4 +
// 500 * 16 = 21000.
uint32_t allianceLevelNeed(uint8_t level) {
    return growing(5000, 2000, 500, level);
}

uint32_t buildingLevelNeed(uint8_t level) {
    return growing(1000, 500, 100, level);
}

uint8_t topBuildingLevel() {
    return 10;
}

bool postMay(uint8_t post, uint32_t grant) {
    // Both numbers index the table less one, so they are checked before the look-up. Post 3 with
    // grant 2 reads kGrants[1][2], which is true.
    if (post < 1 || post > 4 || grant < 1 || grant > kGrants.size()) return false;
    return kGrants[grant - 1][post - 1];
}

// The owner is tested first, so an entry in `posts` can't override the leadership. An id found
// nowhere also comes back as kMember, so the result is no proof of membership.
uint8_t postOf(const Alliance& alliance, uint32_t playerId) {
    if (playerId == alliance.info.ownerId) return posts::kLeader;
    for (const MadeUpMember& member : alliance.madeUp) {
        if (member.playerId == playerId) return member.post;
    }
    const auto found = alliance.posts.find(playerId);
    return found == alliance.posts.end() ? posts::kMember : found->second;
}

bool mayAppoint(uint8_t actor, uint8_t target, uint8_t post) {
    // Only the leader raises or lowers, one step at a time, between deputy and member.
    if (actor != posts::kLeader || target == posts::kLeader) return false;
    if (post < posts::kDeputy || post > posts::kMember) return false;
    // A member (4) may become guardian (3), since 3 + 1 == 4, but not deputy (2); the post already
    // held is refused too.
    return post + 1 == target || post == target + 1;
}

// Grant 3 lets the leader and the deputy through. The deputy can then expel only plain members,
// the leader anyone but a leader.
bool mayExpel(uint8_t actor, uint8_t target) {
    if (!postMay(actor, 3) || target == posts::kLeader) return false;
    return actor == posts::kLeader || target == posts::kMember;
}

bool donateToAlliance(Alliance& alliance, uint32_t amount) {
    alliance.resources.allianceMoney += amount;
    bool rose = false;
    // One donation can pay for several levels, and the rest stays towards the next. At level 2,
    // 22000 pays 15500 for level 3 and leaves 6500, short of the 21000 for level 4. At the top
    // level the money just adds up.
    while (alliance.info.allianceLevel < topBuildingLevel() &&
           alliance.resources.allianceMoney >= allianceLevelNeed(alliance.info.allianceLevel + 1)) {
        alliance.resources.allianceMoney -= allianceLevelNeed(alliance.info.allianceLevel + 1);
        ++alliance.info.allianceLevel;
        rose = true;
    }
    return rose;
}

bool donateToBuilding(allianceBuild& building, uint32_t amount) {
    building.buildExp += amount;
    bool rose = false;
    // From level 1 with 6100, level 2 takes 2400 and level 3 takes 3400, which leaves 300.
    while (building.buildLevel < topBuildingLevel() &&
           building.buildExp >= buildingLevelNeed(building.buildLevel + 1)) {
        building.buildExp -= buildingLevelNeed(building.buildLevel + 1);
        ++building.buildLevel;
        rose = true;
    }
    return rose;
}

}  // namespace devserver

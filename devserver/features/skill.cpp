// Skills: the role's list, and learning the next level of the current skill for yueli. A skill learned to its last
// level opens the profession's next one at level 0; each level adds its effect to the role's attributes, which the
// next fight uses.
#include <algorithm>
#include <array>
#include <cmath>

#include "devserver/features/Features.h"
#include "devserver/state/World.h"
#include "net/protocol/requests/Account.h"

namespace devserver {
namespace {

/// The attribute a skill's effect raises.
enum class Raises { Attack, Defence, Hp };

/// A skill of a profession as the skill table holds it: its id, the role level it asks for, its levels, the base of
/// its yueli curve and its effects' base values.
struct SkillKind {
    uint16_t id;
    uint8_t profession;
    uint16_t needLevel;
    uint8_t levels;
    uint32_t upgradeBase;
    std::array<std::pair<Raises, uint32_t>, 2> effects;
    size_t effectCount;
};

constexpr std::array<SkillKind, 15> kSkills = {{
    {11, 1, 1, 5, 100, {{{Raises::Attack, 10}}}, 1},
    {12, 1, 5, 5, 100, {{{Raises::Defence, 10}}}, 1},
    {13, 1, 10, 5, 150, {{{Raises::Attack, 8}, {Raises::Defence, 8}}}, 2},
    {14, 1, 20, 5, 200, {{{Raises::Hp, 80}}}, 1},
    {15, 1, 30, 5, 300, {{{Raises::Attack, 25}}}, 1},
    {41, 2, 1, 5, 100, {{{Raises::Attack, 10}}}, 1},
    {42, 2, 5, 5, 100, {{{Raises::Defence, 10}}}, 1},
    {43, 2, 10, 5, 150, {{{Raises::Attack, 8}, {Raises::Defence, 8}}}, 2},
    {44, 2, 20, 5, 200, {{{Raises::Hp, 80}}}, 1},
    {45, 2, 30, 5, 300, {{{Raises::Attack, 25}}}, 1},
    {51, 3, 1, 5, 100, {{{Raises::Attack, 10}}}, 1},
    {52, 3, 5, 5, 100, {{{Raises::Defence, 10}}}, 1},
    {53, 3, 10, 5, 150, {{{Raises::Attack, 8}, {Raises::Defence, 8}}}, 2},
    {54, 3, 20, 5, 200, {{{Raises::Hp, 80}}}, 1},
    {55, 3, 30, 5, 300, {{{Raises::Attack, 25}}}, 1},
}};

const SkillKind* kindOf(uint16_t id) {
    const auto found = std::ranges::find_if(kSkills, [id](const SkillKind& kind) { return kind.id == id; });
    return found == kSkills.end() ? nullptr : &*found;
}

/// The next skill of the same profession, or null after the last.
const SkillKind* nextOf(const SkillKind& kind) {
    for (const SkillKind& other : kSkills)
        if (other.profession == kind.profession && other.id > kind.id) return &other;
    return nullptr;
}

/// The yueli that level `level` costs, as the game's formula reckons it.
uint32_t upgradeCost(uint32_t base, uint32_t level) {
    return static_cast<uint32_t>(std::floor(base + base / 2.0 * level + base / 20.0 * level * level));
}

/// An effect's value at `level`, as the game's formula reckons it.
uint32_t effectAt(uint32_t value, uint32_t level) {
    return static_cast<uint32_t>(std::floor(value * (1 + level / 10.0)));
}

void raise(playerAddition& attributes, Raises what, uint32_t by) {
    switch (what) {
        case Raises::Attack:
            attributes.attack += by;
            break;
        case Raises::Defence:
            attributes.defence += by;
            break;
        case Raises::Hp:
            attributes.hp += by;
            break;
    }
}

/// Request 130: the role's skills.
void skills(Exchange& exchange, const CCmd130&) {
    Account* account = playing(exchange);
    if (!account) return;
    exchange.send(account->role->skills);
}

/// Request 132: the next level of one of the role's skills, for yueli. The changed skills, the resources and the
/// attributes come before the reply.
void upgrade(Exchange& exchange, const CCmd132& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    auto& owned = role.skills.playerSkillRow;
    const auto found =
        std::ranges::find_if(owned, [&](const playerSkill& row) { return row.playerSkillId == request.playerSkillId; });
    if (found == owned.end()) return exchange.refuse(kRefusedRequest, "没有这个技能");
    const SkillKind* kind = kindOf(found->skillId);
    if (!kind) return exchange.refuse(kRefusedRequest, "没有这个技能");
    if (found->skillLevel >= kind->levels) return exchange.refuse(kRefusedRequest, "技能已经满级");
    if (role.role.roleLevel < kind->needLevel) return exchange.refuse(kRefusedRequest, "等级不足");
    const uint32_t level = found->skillLevel + 1u;
    const uint32_t cost = upgradeCost(kind->upgradeBase, level);
    if (role.resources.playerYueli < cost) return exchange.refuseFor(Lack::Experience);

    role.resources.playerYueli -= cost;
    found->skillLevel = static_cast<uint8_t>(level);
    for (size_t e = 0; e < kind->effectCount; ++e) {
        const auto [what, value] = kind->effects[e];
        raise(role.attributes, what, effectAt(value, level) - (level > 1 ? effectAt(value, level - 1) : 0));
    }
    SCmd130 changed;
    changed.playerSkillRow.push_back(*found);
    if (level == kind->levels)
        if (const SkillKind* next = nextOf(*kind)) {
            const playerSkill opened{composedId(next->id, account->playerId), next->id, 0};
            if (std::ranges::none_of(owned, [&](const playerSkill& row) { return row.skillId == next->id; })) {
                owned.push_back(opened);
                changed.playerSkillRow.push_back(opened);
            }
        }
    exchange.send(changed);
    exchange.send(role.resources);
    exchange.send(role.attributes);
    succeed<SCmd132>(exchange);
}

}  // namespace

void addSkill(Handlers& handlers) {
    handlers.on<CCmd130>(skills);
    handlers.on<CCmd132>(upgrade);
}

}  // namespace devserver

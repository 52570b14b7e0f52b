// The role and its equipment: the beauty lists that the role screen asks for, another player's card, and the
// workshops, which change an item and push the item, the props, the resources and the role's attributes before
// their reply.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "devserver/features/Features.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

/// The equipment as the item table holds it: its kind, level, top strengthen level, and base attack, hp and defence.
struct ItemFacts {
    uint16_t itemId;
    uint8_t kind;
    uint16_t level;
    uint16_t maxStrengthen;
    uint32_t attack;
    uint32_t hp;
    uint32_t defence;
    uint8_t sockets;
};
constexpr std::array<ItemFacts, 6> kItems = {{{101, 1, 1, 10, 30, 0, 0, 2},
                                              {102, 2, 1, 10, 0, 50, 10, 1},
                                              {103, 3, 1, 10, 0, 0, 0, 0},
                                              {104, 4, 1, 10, 0, 0, 0, 0},
                                              {111, 1, 10, 10, 90, 0, 0, 3},
                                              {112, 2, 10, 10, 0, 160, 35, 2}}};
/// The weight of each kind of item, as the game's configuration holds it.
constexpr std::array<uint32_t, 8> kKindWeights = {0, 10, 12, 15, 20, 26, 34, 45};
/// The three ways to strengthen an item of a level: the material, its count, and the share of silver it saves.
struct StrengthenWay {
    uint32_t propId;
    uint32_t count;
    uint32_t saves;
};
const std::map<uint16_t, std::array<StrengthenWay, 3>> kStrengthenWays = {
    {1, {{{3001, 1, 200}, {3001, 1, 500}, {0, 0, 0}}}},
    {10, {{{3001, 2, 400}, {3001, 2, 1000}, {0, 0, 0}}}},
    {20, {{{3001, 3, 800}, {3001, 3, 2000}, {0, 0, 0}}}}};
/// What an item at its top level is made into: the recipe, the item made, and the material with its count.
struct ItemRecipe {
    uint16_t recipe;
    uint16_t made;
    uint16_t from;
    uint32_t material;
    uint32_t count;
};
constexpr std::array<ItemRecipe, 2> kRecipes = {{{5101, 111, 101, 3001, 3}, {5102, 112, 102, 3001, 2}}};
constexpr uint32_t kStrengthenSilverMultiple = 10;

const ItemFacts* factsOf(uint16_t itemId) {
    const auto found = std::ranges::find(kItems, itemId, &ItemFacts::itemId);
    return found == kItems.end() ? nullptr : &*found;
}

/// The game's strengthen formulas: what a strengthen level adds to attack, hp and defence, and its silver.
uint32_t addition(uint32_t divisor, uint16_t itemLevel, uint32_t strengthen, uint32_t weight) {
    const uint32_t base = itemLevel == 1 ? 0 : itemLevel;
    return (base + 10) * strengthen * weight / divisor;
}
uint32_t strengthenSilver(uint16_t itemLevel, uint32_t target, uint32_t weight, uint32_t saves) {
    const double cost =
        std::floor((200.0 + 20 * itemLevel) * target * target * weight / 10 * kStrengthenSilverMultiple / 10);
    return static_cast<uint32_t>(cost - std::floor(cost * (100 - std::min<uint32_t>(saves, 100)) / 100));
}

playerItem* ownedItem(Role& role, uint32_t playerItemId) {
    auto& rows = role.items.playerItemRow;
    const auto found = std::ranges::find(rows, playerItemId, &playerItem::playerItemId);
    return found == rows.end() ? nullptr : &*found;
}

/// The player's count of a prop, over all its stacks.
uint32_t propCount(const Role& role, uint32_t propId) {
    uint32_t count = 0;
    for (const playerProp& stack : role.props.playerPropRow)
        if (stack.propId == propId) count += stack.propNum;
    return count;
}

/// Takes `count` of a prop from the player's stacks; the changed stacks go into `changed`, an emptied one with 0.
void takeProp(Role& role, uint32_t propId, uint32_t count, SCmd260& changed) {
    auto& rows = role.props.playerPropRow;
    for (playerProp& stack : rows) {
        if (stack.propId != propId || count == 0) continue;
        const uint32_t taken = std::min(count, stack.propNum);
        stack.propNum -= taken;
        count -= taken;
        changed.playerPropRow.push_back(stack);
    }
    std::erase_if(rows, [](const playerProp& stack) { return stack.propNum == 0; });
}

void addAttributes(Role& role, const playerItem& before, const playerItem& after) {
    auto& a = role.attributes;
    a.attack += after.attack - before.attack;
    a.hp += after.hp - before.hp;
    a.defence += after.defence - before.defence;
    a.speed += after.speed - before.speed;
    a.crit += after.crit - before.crit;
    a.uncrit += after.uncrit - before.uncrit;
    a.hit += after.hit - before.hit;
    a.unhit += after.unhit - before.unhit;
    a.block += after.block - before.block;
    a.unblock += after.unblock - before.unblock;
}

/// What a change of an item pushes before its reply: the item, its gem and hole lists six long, the props, the
/// resources and the attributes.
template <class Reply>
void pushChange(Exchange& exchange, Role& role, playerItem& item, const SCmd260& props) {
    item.diamondIds.resize(6, 0);
    item.boreTypes.resize(6, 0);
    SCmd170 items;
    items.playerItemRow = {item};
    exchange.send(items);
    if (!props.playerPropRow.empty()) exchange.send(props);
    exchange.send(role.resources);
    exchange.send(role.attributes);
    succeed<Reply>(exchange);
}

/// Request 171: one strengthen level for the item, paid with the chosen way's material and its silver.
void strengthen(Exchange& exchange, const CCmd171& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerItem* item = ownedItem(role, request.playerItemId);
    const ItemFacts* facts = item ? factsOf(item->itemId) : nullptr;
    if (!facts) return exchange.refuse(kRefusedRequest, "没有这件装备");
    if (item->strengthenLevel >= facts->maxStrengthen) return exchange.refuse(kRefusedRequest, "已强化到最高等级");
    const auto ways = kStrengthenWays.find(facts->level);
    if (ways == kStrengthenWays.end() || request.typeId < 0 || request.typeId > 2)
        return exchange.refuse(kRefusedRequest, "请选择材料");
    const StrengthenWay& way = ways->second[static_cast<size_t>(request.typeId)];
    if (way.count > 0 && propCount(role, way.propId) < way.count) return exchange.refuseFor(Lack::Prop, way.propId);
    const uint32_t weight = kKindWeights[std::min<size_t>(facts->kind, kKindWeights.size() - 1)];
    const uint32_t target = item->strengthenLevel + 1u;
    const uint32_t silver = strengthenSilver(facts->level, target, weight, way.saves);
    if (role.resources.playerSilver < silver) return exchange.refuseFor(Lack::Silver);

    role.resources.playerSilver -= silver;
    SCmd260 props;
    if (way.count > 0) takeProp(role, way.propId, way.count, props);
    const playerItem before = *item;
    const auto grow = [&](uint32_t& value, uint32_t base, uint32_t divisor) {
        if (base == 0) return;
        value += addition(divisor, facts->level, target, weight) - addition(divisor, facts->level, target - 1, weight);
    };
    if (facts->attack != 0) {
        grow(item->attack, facts->attack, 200);
    } else if (facts->hp != 0) {
        grow(item->hp, facts->hp, 100);
    } else {
        grow(item->defence, facts->defence, 250);
    }
    item->strengthenLevel = static_cast<uint16_t>(target);
    addAttributes(role, before, *item);
    pushChange<SCmd171>(exchange, role, *item, props);
}

/// Request 174: the item at its top level that the recipe names becomes the item the recipe makes, keeping its
/// player item id.
void make(Exchange& exchange, const CCmd174& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const auto recipe = std::ranges::find(kRecipes, static_cast<uint16_t>(request.propId), &ItemRecipe::recipe);
    if (recipe == kRecipes.end()) return exchange.refuse(kRefusedRequest, "没有这张图谱");
    playerItem* item = nullptr;
    for (playerItem& owned : role.items.playerItemRow) {
        const ItemFacts* facts = factsOf(owned.itemId);
        if (owned.itemId == recipe->from && facts && owned.strengthenLevel >= facts->maxStrengthen) item = &owned;
    }
    if (!item) return exchange.refuse(kRefusedRequest, "装备尚未强化到最高等级");
    if (propCount(role, recipe->recipe) < 1) return exchange.refuseFor(Lack::Prop, recipe->recipe);
    if (propCount(role, recipe->material) < recipe->count) return exchange.refuseFor(Lack::Prop, recipe->material);

    SCmd260 props;
    takeProp(role, recipe->recipe, 1, props);
    takeProp(role, recipe->material, recipe->count, props);
    const playerItem before = *item;
    const ItemFacts& made = *factsOf(recipe->made);
    item->itemId = made.itemId;
    item->strengthenLevel = 0;
    item->attack = before.attack + made.attack - std::min(before.attack, factsOf(before.itemId)->attack);
    item->hp = before.hp + made.hp - std::min(before.hp, factsOf(before.itemId)->hp);
    item->defence = before.defence + made.defence - std::min(before.defence, factsOf(before.itemId)->defence);
    addAttributes(role, before, *item);
    pushChange<SCmd174>(exchange, role, *item, props);
}

/// What the card of a made-up player shows: his figure and level from the world, the rest made up around them.
playerRoleDetail rivalDetail(const roleShortInfo& rival) {
    playerRoleDetail detail;
    detail.playerId = rival.playerId;
    auto& role = detail.playerDetailRole;
    role.playerId = rival.playerId;
    role.npcId = rival.npcId;
    role.roleName = rival.roleName;
    role.roleLevel = rival.roleLevel;
    role.countryId = static_cast<uint8_t>(2 + rival.playerId % 6);  // one of the countries 2 to 7
    const uint32_t level = rival.roleLevel;
    detail.playerDetailAddition = {200 * level, 25 * level, 15 * level, 4 * level, 2 * level,
                                   2 * level,   3 * level,  level,      level,     level};
    detail.playerDetailAlliance = {"虎牢关", 2};
    detail.playerDetailSkill = {11, 2};
    detail.playerDetailBeauty = {12, 1};
    detail.playerDetailTech = {2, 2};
    detail.playerDynamicRow = {{101, {"韩信"}, 3600}, {103, {"秦素衣"}, 86400 * 2}};
    detail.arenaRankId = rival.playerId - kFirstRival + 9;
    return detail;
}

/// The card of a player who has an account: what his role holds.
playerRoleDetail accountDetail(const Account& account) {
    const Role& role = *account.role;
    playerRoleDetail detail;
    detail.playerId = account.playerId;
    detail.playerDetailRole = role.role;
    detail.playerDetailAddition = role.attributes;
    detail.playerDetailAlliance = {"", 0};
    const auto& skills = role.skills.playerSkillRow;
    detail.playerDetailSkill = {skills.empty() ? uint16_t{0} : skills.back().skillId,
                                static_cast<uint8_t>(skills.size())};
    const auto& beauties = role.beauties.playerBeautyRow;
    detail.playerDetailBeauty = {beauties.empty() ? uint8_t{0} : beauties.front().beautyId,
                                 static_cast<uint8_t>(beauties.size())};
    detail.playerDetailTech = {role.tech.techId, static_cast<uint8_t>(role.tech.techId)};
    detail.arenaRankId = role.arena.rank;
    return detail;
}

/// Request 114: the card of a made-up player or of a player with an account; an unknown id is refused.
void roleDetail(Exchange& exchange, const CCmd114& request) {
    if (!playing(exchange)) return;
    SCmd114 reply;
    if (const roleShortInfo* rival = exchange.world().rival(request.playerId)) {
        static_cast<playerRoleDetail&>(reply) = rivalDetail(*rival);
    } else if (Account* other = exchange.world().byPlayerId(request.playerId); other && other->role) {
        static_cast<playerRoleDetail&>(reply) = accountDetail(*other);
    } else {
        exchange.refuse(kRefusedRequest, "查无此人");
        return;
    }
    exchange.send(reply);
}

void beautiesOut(Exchange& exchange, const CCmd145&) {
    if (Account* account = playing(exchange)) exchange.send(account->role->beautiesOut);
}

/// The props each star takes, as the star table holds them: the prop and the base of the count spent.
struct StarCost {
    uint16_t star;
    uint32_t propId;
    uint32_t spendBase;
};
constexpr std::array<StarCost, 5> kStarCosts = {
    {{1, 3001, 1}, {2, 3001, 2}, {3, 3001, 4}, {4, 3001, 6}, {5, 3001, 10}}};
/// Per cent added to an item's values per star.
constexpr uint32_t kStarPercent = 10;

/// The game's formula of the props a star spends.
uint32_t starPropSpend(uint32_t spendBase) {
    return spendBase + 1;
}

uint32_t starred(uint32_t value, uint32_t stars) {
    return static_cast<uint32_t>(std::ceil(static_cast<float>(value) * (1.0f + kStarPercent / 100.0f * stars)));
}

/// Request 175: one more star, paid with its props; each value of the item grows by the star's share of its base.
void raiseStar(Exchange& exchange, const CCmd175& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerItem* item = ownedItem(role, request.playerItemId);
    if (!item) return exchange.refuse(kRefusedRequest, "没有这件装备");
    const uint16_t next = static_cast<uint16_t>(item->starLevel + 1);
    const auto cost = std::ranges::find(kStarCosts, next, &StarCost::star);
    if (cost == kStarCosts.end()) return exchange.refuse(kRefusedRequest, "已升到最高星级");
    const uint32_t spend = starPropSpend(cost->spendBase);
    if (propCount(role, cost->propId) < spend) return exchange.refuseFor(Lack::Prop, cost->propId);

    SCmd260 props;
    takeProp(role, cost->propId, spend, props);
    const playerItem before = *item;
    for (uint32_t* value : {&item->hp, &item->attack, &item->defence, &item->speed, &item->crit, &item->uncrit,
                            &item->hit, &item->unhit, &item->block, &item->unblock}) {
        if (*value == 0) continue;
        // The value without stars, raised to the new count.
        const uint32_t plain =
            static_cast<uint32_t>(std::floor(*value / (1.0f + kStarPercent / 100.0f * before.starLevel)));
        *value = std::max(*value, starred(plain, next));
    }
    item->starLevel = next;
    addAttributes(role, before, *item);
    pushChange<SCmd175>(exchange, role, *item, props);
}

/// The three kinds of bore: the prop each takes and the base of its count.
constexpr std::array<std::pair<uint32_t, uint32_t>, 3> kBores = {{{6001, 1}, {6002, 1}, {6003, 2}}};
constexpr size_t kSockets = 6;
/// What a gem adds to an item, as the gem table holds it.
struct GemBonus {
    uint32_t propId;
    uint32_t hp;
    uint32_t defence;
};
constexpr std::array<GemBonus, 2> kGemBonuses = {{{2001, 40, 0}, {2002, 100, 6}}};

/// The socket lists of an item, always six long.
void sixSockets(playerItem& item) {
    item.diamondIds.resize(kSockets, 0);
    item.boreTypes.resize(kSockets, 0);
}

/// Finds the item and the socket (1 to its count); refuses and gives null when either is wrong.
playerItem* socketOf(Exchange& exchange, Role& role, uint32_t playerItemId, int8_t position) {
    playerItem* item = ownedItem(role, playerItemId);
    const ItemFacts* facts = item ? factsOf(item->itemId) : nullptr;
    if (!facts) {
        exchange.refuse(kRefusedRequest, "没有这件装备");
        return nullptr;
    }
    if (position < 1 || position > facts->sockets) {
        exchange.refuse(kRefusedRequest, "这里不能开孔");
        return nullptr;
    }
    sixSockets(*item);
    return item;
}

/// A socket that a request names, of an item of the playing role.
struct Socket {
    Account& account;
    Role& role;
    playerItem& item;
    size_t at;  ///< the socket's index, 0 to 5
};

/// The socket of the request's item and position; none, the request refused, when the player does not play or the
/// item has no such socket.
template <class Request>
std::optional<Socket> requestedSocket(Exchange& exchange, const Request& request) {
    Account* account = playing(exchange);
    if (!account) return std::nullopt;
    Role& role = *account->role;
    playerItem* item = socketOf(exchange, role, request.playerItemId, request.positionId);
    if (!item) return std::nullopt;
    return Socket{*account, role, *item, static_cast<size_t>(request.positionId - 1)};
}

/// Request 173: a hole of the bore's kind at the socket, paid with the bore props and silver.
void punch(Exchange& exchange, const CCmd173& request) {
    const std::optional<Socket> socket = requestedSocket(exchange, request);
    if (!socket) return;
    auto& [account, role, item, at] = *socket;
    if (item.boreTypes[at] != 0) return exchange.refuse(kRefusedRequest, "这里已经开过孔了");
    if (request.boreTypeId < 1 || request.boreTypeId > 3) return exchange.refuse(kRefusedRequest, "请选择钻头");
    const auto [prop, base] = kBores[static_cast<size_t>(request.boreTypeId - 1)];
    const uint32_t holes = item.punchCount + 1u;
    const uint32_t count = holes + base;
    const uint32_t silver = 1000 * (holes + 1) * (holes + 1);
    if (propCount(role, prop) < count) return exchange.refuseFor(Lack::Prop, prop);
    if (role.resources.playerSilver < silver) return exchange.refuseFor(Lack::Silver);
    role.resources.playerSilver -= silver;
    SCmd260 props;
    takeProp(role, prop, count, props);
    item.boreTypes[at] = static_cast<uint8_t>(request.boreTypeId);
    item.punchCount = static_cast<uint8_t>(holes);
    pushChange<SCmd173>(exchange, role, item, props);
}

/// Request 172: the gem of the player's stack into a punched, empty socket; its bonus goes to the item.
void setGem(Exchange& exchange, const CCmd172& request) {
    const std::optional<Socket> socket = requestedSocket(exchange, request);
    if (!socket) return;
    auto& [account, role, item, at] = *socket;
    if (item.boreTypes[at] == 0) return exchange.refuse(kRefusedRequest, "请先打孔");
    if (item.diamondIds[at] != 0) return exchange.refuse(kRefusedRequest, "这里已经镶了宝石");
    auto& rows = role.props.playerPropRow;
    const auto stack = std::ranges::find(rows, request.playerPropId, &playerProp::playerPropId);
    const auto bonus =
        stack == rows.end() ? kGemBonuses.end() : std::ranges::find(kGemBonuses, stack->propId, &GemBonus::propId);
    if (bonus == kGemBonuses.end()) return exchange.refuse(kRefusedRequest, "没有这颗宝石");
    SCmd260 props;
    const playerItem before = item;
    takeProp(role, bonus->propId, 1, props);
    item.diamondIds[at] = static_cast<uint16_t>(bonus->propId);
    item.hp += bonus->hp;
    item.defence += bonus->defence;
    addAttributes(role, before, item);
    pushChange<SCmd172>(exchange, role, item, props);
}

/// Request 176: the gem of the socket back into the player's props; the item loses its bonus.
void takeGemOut(Exchange& exchange, const CCmd176& request) {
    const std::optional<Socket> socket = requestedSocket(exchange, request);
    if (!socket) return;
    auto& [account, role, item, at] = *socket;
    const auto bonus = std::ranges::find(kGemBonuses, uint32_t{item.diamondIds[at]}, &GemBonus::propId);
    if (item.diamondIds[at] == 0 || bonus == kGemBonuses.end()) return exchange.refuse(kRefusedRequest, "这里没有宝石");
    const playerItem before = item;
    item.diamondIds[at] = 0;
    item.hp -= std::min(item.hp, bonus->hp);
    item.defence -= std::min(item.defence, bonus->defence);
    auto& rows = role.props.playerPropRow;
    SCmd260 props;
    const auto stack = std::ranges::find(rows, bonus->propId, &playerProp::propId);
    if (stack != rows.end()) {
        stack->propNum += 1;
        props.playerPropRow.push_back(*stack);
    } else {
        rows.push_back({composedId(bonus->propId, account.playerId), bonus->propId, 1});
        props.playerPropRow.push_back(rows.back());
    }
    addAttributes(role, before, item);
    pushChange<SCmd176>(exchange, role, item, props);
}

/// The gems as the prop table holds them: each composes three into one of the next at a price of silver.
struct GemFacts {
    uint32_t propId;
    uint32_t composeTo;
    uint16_t level;
};
constexpr std::array<GemFacts, 2> kGems = {{{2001, 2002, 1}, {2002, 0, 2}}};
constexpr uint32_t kGemsPerCompose = 3;

/// The game's formula of the silver a compose into a gem of `level` costs.
uint32_t composeSilver(uint16_t level) {
    return 500u << level;
}

/// Request 261: three gems of the stack become one of the next kind, added to the player's stack of it.
void compose(Exchange& exchange, const CCmd261& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    auto& rows = role.props.playerPropRow;
    const auto stack = std::ranges::find(rows, request.playerPropId, &playerProp::playerPropId);
    if (stack == rows.end()) return exchange.refuse(kRefusedRequest, "没有这些宝石");
    const auto gem = std::ranges::find(kGems, stack->propId, &GemFacts::propId);
    if (gem == kGems.end() || gem->composeTo == 0) return exchange.refuse(kRefusedRequest, "这颗宝石无法再合成");
    if (stack->propNum < kGemsPerCompose) return exchange.refuseFor(Lack::Prop, stack->propId);
    const uint32_t silver = composeSilver(static_cast<uint16_t>(gem->level + 1));
    if (role.resources.playerSilver < silver) return exchange.refuseFor(Lack::Silver);

    role.resources.playerSilver -= silver;
    // The three gems come out of the stack the player chose, not out of another stack of the same gem.
    SCmd260 props;
    stack->propNum -= kGemsPerCompose;
    props.playerPropRow.push_back(*stack);
    if (stack->propNum == 0) rows.erase(stack);
    const auto made = std::ranges::find(rows, gem->composeTo, &playerProp::propId);
    if (made != rows.end()) {
        made->propNum += 1;
        props.playerPropRow.push_back(*made);
    } else {
        rows.push_back({composedId(gem->composeTo, account->playerId), gem->composeTo, 1});
        props.playerPropRow.push_back(rows.back());
    }
    exchange.send(props);
    exchange.send(role.resources);
    succeed<SCmd261>(exchange);
}

}  // namespace

void addRole(Handlers& handlers) {
    handlers.on<CCmd114>(roleDetail);
    handlers.on<CCmd145>(beautiesOut);
    handlers.on<CCmd171>(strengthen);
    handlers.on<CCmd174>(make);
    handlers.on<CCmd172>(setGem);
    handlers.on<CCmd173>(punch);
    handlers.on<CCmd175>(raiseStar);
    handlers.on<CCmd176>(takeGemOut);
    handlers.on<CCmd261>(compose);
}

}  // namespace devserver

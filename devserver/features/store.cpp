// The shop: buying props (264), energy (122) and silver from the money tree (121), and exchanging props (265).
#include "devserver/features/Store.h"

#include <algorithm>
#include <array>

#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

// The most units of one prop a single purchase may ask for; buyProps refuses zero and anything
// above this before it reckons the price.
constexpr uint32_t kMostAtOnce = 999;

// Points into the role's own rows, so a use counted through it shows up when role.counters is
// sent. Null means the role has no such counter, which usesLeft and use both accept.
playerCdNum* counterOf(Role& role, uint8_t counter) {
    auto& rows = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(rows, counter, &playerCdNum::cdNumId);
    return found == rows.end() ? nullptr : &*found;
}

/// Whether `count` more uses of a counter are left; a counter the role lacks sets no bound.
bool usesLeft(const playerCdNum* row, uint32_t count) {
    // The bound is inclusive: with 48 of 50 used, 2 more pass and 3 are refused.
    return !row || uint32_t{row->usedNum} + count <= row->maxNum;
}

// Does not check the maximum itself, so usesLeft has to pass for the same count first.
void use(playerCdNum* row, uint32_t count) {
    if (row) row->usedNum = static_cast<uint16_t>(row->usedNum + count);
}

/// Takes `amount` of gold or silver; when the role has less, refuses the request and takes nothing.
bool pay(Exchange& exchange, Role& role, uint64_t amount, bool gold) {
    const uint64_t held = gold ? uint64_t{role.resources.playerGold} : role.resources.playerSilver;
    if (held < amount) {
        exchange.refuseFor(gold ? Lack::Gold : Lack::Silver);
        return false;
    }
    if (gold) {
        // The check above keeps the amount within the gold held, so the subtraction cannot wrap
        // below zero.
        role.resources.playerGold -= static_cast<uint32_t>(amount);
    } else {
        role.resources.playerSilver -= amount;
    }
    return true;
}

/// Request 264: the props bought (260), the resources (120), then the reply.
void buyProps(Exchange& exchange, const CCmd264& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const std::optional<WarePrice> price = warePrice(request.propId);
    if (!price) return exchange.refuse(kRefusedRequest, "该道具不出售");
    if (request.propNum == 0 || request.propNum > kMostAtOnce) return exchange.refuse(kRefusedRequest, "购买数量不对");
    // Paying comes after the other checks because it takes the money at once. The product is
    // reckoned in 64 bits: 3 of prop 3001 at 10 gold cost 30 gold.
    if (!pay(exchange, role, uint64_t{price->amount} * request.propNum, price->gold)) return;
    const Granted granted =
        grant(role, account->playerId, makePrize(0, 0, 0, {{static_cast<uint16_t>(request.propId), request.propNum}}));
    exchange.send(granted.props);
    exchange.send(role.resources);
    succeed<SCmd264>(exchange);
}

/// Request 122: energy for gold; the resources (120) and the counters (240), then the reply.
void buyEnergy(Exchange& exchange, const CCmd122& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    if (request.energyNum == 0) return exchange.refuse(kRefusedRequest, "购买数量不对");
    playerCdNum* row = counterOf(role, kEnergyCounter);
    if (!usesLeft(row, request.energyNum)) return exchange.refuseFor(Lack::Times);
    if (!payGold(exchange, role, energyGold(request.energyNum))) return;
    // Counted only once the gold is paid, so a refused payment uses up no purchases.
    use(row, request.energyNum);
    role.resources.playerEnergy += request.energyNum;
    exchange.send(role.resources);
    exchange.send(role.counters);
    succeed<SCmd122>(exchange);
}

/// Request 121: one shake of the money tree; the resources (120) and the counters (240), then the reply.
void shake(Exchange& exchange, const CCmd121&) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    playerCdNum* row = counterOf(role, kShakeCounter);
    if (!usesLeft(row, 1)) return exchange.refuseFor(Lack::Times);
    // The price depends on the shakes already used, so it is reckoned before use raises the count.
    // Without a counter row it stays at the first shake's 12 gold.
    if (!payGold(exchange, role, shakeGold(row ? row->usedNum : 0))) return;
    use(row, 1);
    role.resources.playerSilver += shakeSilver(role.role.roleLevel);
    exchange.send(role.resources);
    exchange.send(role.counters);
    succeed<SCmd121>(exchange);
}

/// Request 265: one of the recipe's prop for its material and cost; the props (260), the resources (120), the reply.
void exchangeProps(Exchange& exchange, const CCmd265& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    const auto all = recipes();
    const auto recipe = std::ranges::find(all, request.propExchangeId, &Recipe::id);
    if (recipe == all.end()) return exchange.refuse(kRefusedRequest, "请先选择用来兑换的道具");
    auto& rows = role.props.playerPropRow;
    // Only the first stack of the material counts: it must hold the whole amount by itself, as
    // other stacks of the same prop are not added to it.
    const auto stack = std::ranges::find(rows, recipe->from, &playerProp::propId);
    if (stack == rows.end() || stack->propNum < recipe->amount) return exchange.refuseFor(Lack::Prop, recipe->from);
    // Silver is checked before the gold is paid and subtracted after it, so a role short of either
    // loses neither.
    if (role.resources.playerSilver < recipe->silver) return exchange.refuseFor(Lack::Silver);
    if (!payGold(exchange, role, recipe->gold)) return;
    role.resources.playerSilver -= recipe->silver;
    SCmd260 changed;
    // The reduced stack is copied into the message before grant adds props to the role, so nothing
    // below relies on iterators into rows.
    changed.playerPropRow = {*takeProps(role, stack->playerPropId, recipe->amount)};
    const Granted granted =
        grant(role, account->playerId, makePrize(0, 0, 0, {{static_cast<uint16_t>(recipe->to), 1}}));
    // One 260 message carries both the material's new count and the prop received.
    for (const playerProp& prop : granted.props.playerPropRow) changed.playerPropRow.push_back(prop);
    exchange.send(changed);
    exchange.send(role.resources);
    succeed<SCmd265>(exchange);
}

}  // namespace

// Each entry is a prop, its silver price and its gold price, where 0 means no price in that
// currency. The array is static because the returned span does not own it. The secret shop's
// paidInSilver reads this list too, so a change here can also switch the currency of its offers.
std::span<const ListPrice> wares() {
    static constexpr std::array<ListPrice, 11> kWares = {{
        {1200, 100, 0},
        {1300, 50, 0},
        {1301, 200, 0},
        {3001, 500, 10},
        {4001, 0, 20},
        {4002, 0, 20},
        {4003, 0, 30},
        {4007, 0, 10},
        {5001, 2000, 0},
        {5002, 0, 50},
        {9008, 0, 10},
    }};
    return kWares;
}

std::optional<WarePrice> warePrice(uint32_t propId) {
    const auto all = wares();
    const auto found = std::ranges::find(all, propId, &ListPrice::propId);
    if (found == all.end()) return std::nullopt;
    // Gold wins when a prop has both prices: 3001 costs 10 gold here, while the secret shop takes
    // silver for it.
    if (found->gold != 0) return WarePrice{found->gold, true};
    return WarePrice{found->silver, false};
}

// A request picks a recipe by its id, so ids must stay unique: the search stops at the first
// match.
std::span<const Recipe> recipes() {
    static constexpr std::array<Recipe, 3> kRecipes = {{
        {1, 3001, 2001, 2, 1000, 0},
        {2, 3001, 1200, 3, 0, 5},
        {3, 5002, 5001, 3, 500, 0},
    }};
    return kRecipes;
}

// Rises by 2 gold a shake from 12 at none used, and stays at 100 from 44 used onwards.
uint32_t shakeGold(uint32_t used) {
    return std::min<uint32_t>(10 + 2 * (used + 1), 100);
}

// Grows with the role's level alone, not with the shakes used: level 10 gives 2050.
uint32_t shakeSilver(uint32_t level) {
    return 1000 + 100 * level + 50;
}

// The 20 is charged once per request, so 5 units cost 70 gold together but 150 when bought singly.
uint32_t energyGold(uint32_t count) {
    return 20 + 10 * count;
}

// The handlers are local to this file, so requests reach them only through this registration.
void addStore(Handlers& handlers) {
    handlers.on<CCmd264>(buyProps);
    handlers.on<CCmd122>(buyEnergy);
    handlers.on<CCmd121>(shake);
    handlers.on<CCmd265>(exchangeProps);
}

}  // namespace devserver

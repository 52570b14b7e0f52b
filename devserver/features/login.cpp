// Login, role creation and entering the game: the flows "login" and "new player".
#include "devserver/features/Activities.h"
#include "devserver/features/Features.h"
#include "devserver/state/Rules.h"
#include "net/protocol/messages/Refresh.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"

namespace devserver {
namespace {

/// Login results.
enum LoginCode : int8_t { kLoggedIn = 1, kNoRole = 4, kNoWeapon = 5 };

/// A role figure's state is 100 plus the figure, and must fit its byte.
constexpr uint16_t kMaxFigure = 155;
constexpr size_t kMaxRoleNameBytes = 24;

void sendLoginResult(Exchange& exchange, Account& account) {
    SCmd100 result;
    result.code = !account.role ? kNoRole : account.role->hasWeapon ? kLoggedIn : kNoWeapon;
    result.msg = exchange.world().issueKey(account);
    exchange.send(result);
}

/// Request 100: a temporary account is named after its device. The connection stays as it was: later requests name
/// the account by the key.
void login(Exchange& exchange, const CCmd100& request) {
    std::string name = request.playerAccount;
    if (name.empty()) {
        if (request.deviceUuid.empty()) return exchange.refuse(kRefusedRequest, "缺少账号");
        name = "guest-" + request.deviceUuid;
    }
    sendLoginResult(exchange, exchange.world().account(name, exchange.clock().now()));
}

/// Request 104 authenticates a connection; its key was checked before the handler runs.
void authenticate(Exchange& exchange, const CCmd104&) {
    exchange.send(SCmd900{});
}

void randomName(Exchange& exchange, const CCmd103& request) {
    SCmd103 reply;
    reply.roleName = exchange.world().freeRoleName(request.nameGender);
    exchange.send(reply);
}

void createRole(Exchange& exchange, const CCmd102& request) {
    Account& account = *exchange.account();
    if (account.role) return exchange.refuse(kRefusedRequest, "角色已存在");
    if (request.npcGender == 0 || request.npcGender > kMaxFigure) return exchange.refuse(kRefusedRequest, "形象不存在");
    if (request.roleName.empty() || request.roleName.size() > kMaxRoleNameBytes)
        return exchange.refuse(kRefusedRequest, "名字长度不对");
    if (exchange.world().nameTaken(request.roleName)) return exchange.refuse(kRefusedRequest, "该名字已被使用");
    account.role = newRole(account.playerId, request.npcGender, request.roleName);
    account.role->onlinePrizeSince = exchange.clock().now();
    succeed<SCmd102>(exchange);
    exchange.send(account.role->role);
    sendLoginResult(exchange, account);
}

void chooseWeapon(Exchange& exchange, const CCmd113& request) {
    Account& account = *exchange.account();
    if (!account.role) return exchange.refuse(kRefusedRequest, "不能选择武器");
    // A choice sent again, its first answer lost on the way, is answered as the first was: the weapon stays the first
    // one. A refusal would leave the new player at the weapons for good, as he goes on only with this answer.
    if (account.role->hasWeapon) return succeed<SCmd113>(exchange);
    if (std::ranges::find(kFirstWeapons, request.itemId) == std::end(kFirstWeapons))
        return exchange.refuse(kRefusedRequest, "武器不存在", request.itemId);
    Role& role = *account.role;
    role.hasWeapon = true;
    playerItem weapon;
    weapon.playerItemId = composedId(request.itemId, account.playerId);
    weapon.itemId = request.itemId;
    weapon.attack = 10;
    role.items.playerItemRow.push_back(weapon);
    succeed<SCmd113>(exchange);
}

/// Request 101: the role's whole state, the role first and the maps last, which opens home.
void enterGame(Exchange& exchange, const CCmd101&) {
    Account& account = *exchange.account();
    if (!account.role || !account.role->hasWeapon) return exchange.refuse(kRefusedRequest, "还没有角色");
    Role& r = *account.role;
    const int64_t now = exchange.clock().now();
    exchange.send(r.role);
    exchange.send(r.resources);
    exchange.send(r.attributes);
    exchange.send(r.skills);
    exchange.send(r.skillsInUse);
    exchange.send(r.beauties);
    exchange.send(r.beautiesOut);
    exchange.send(buffsAt(r, now));
    exchange.send(r.items);
    exchange.send(r.missions);
    exchange.send(r.tech);
    exchange.send(r.counters);
    exchange.send(r.cooldowns);
    exchange.send(r.props);
    exchange.send(r.functions);
    exchange.send(r.goals);
    exchange.send(r.activities);
    exchange.send(activitySteps(kSevenDayActivity, r.activity(kSevenDayActivity)));
    exchange.send(feastAt(r, now));
    exchange.send(r.meditation);
    exchange.send(r.rewards);
    exchange.send(onlinePrizeAt(r, now));
    exchange.send(r.travel);
    exchange.send(r.works);
    exchange.send(r.beautyRelations);
    exchange.send(r.dailyMissions);
    exchange.send(teamWarAt(now));
    exchange.send(allianceBattles(exchange.world(), r.role.allianceId, now));
    exchange.send(r.maps);
}

}  // namespace

void addLogin(Handlers& handlers) {
    handlers.on<CCmd100>(login);
    handlers.on<CCmd104>(authenticate);
    handlers.on<CCmd103>(randomName);
    handlers.on<CCmd102>(createRole);
    handlers.on<CCmd113>(chooseWeapon);
    handlers.on<CCmd101>(enterGame);
}

}  // namespace devserver

// The alliance: the player's own, founding and joining, the members and their posts, donations to the alliance and
// its buildings, calls and parties; and what the made-up members do on the server's clock. Every change that others
// see is pushed to each online member before the requester's reply.
#include "net/protocol/requests/Alliance.h"

#include <algorithm>
#include <optional>

#include "devserver/features/Audience.h"
#include "devserver/features/Features.h"
#include "devserver/state/Alliances.h"
#include "net/protocol/messages/AllianceMission.h"
#include "net/protocol/messages/AllianceWar.h"
#include "net/protocol/requests/War.h"

namespace devserver {
namespace {

/// The party kinds as the sample pack's table gives them: energy gained, seconds, gold to hold.
struct PartyKind {
    // Table rows are reached by kind minus one, so kind 1 is the first row: 20 energy for each
    // eater, 1800 seconds, 50 gold from the host.
    uint16_t energy;
    int64_t seconds;
    uint32_t gold;
};
constexpr PartyKind kPartyKinds[] = {{20, 1800, 50}, {40, 3600, 100}, {60, 7200, 200}};
/// The highest kind each VIP level may hold, as the VIP table's row 12 gives it.
constexpr uint8_t kPartyKindByVip[] = {1, 1, 2, 2, 3};

/// The calls: silver, gold, and what they add to the alliance's money.
struct Slogan {
    uint64_t silver;
    uint32_t gold;
    uint32_t gain;
};
// A slogan id counts from 1 and picks row id - 1. Id 1 costs 10000 silver and no gold and adds 10;
// id 3 costs 50 gold and adds 80.
constexpr Slogan kSlogans[] = {{10000, 0, 10}, {0, 20, 30}, {0, 50, 80}};

// The two mail kinds go into msgType, and takeMail matches on them, so an invitation cannot be
// answered as if it were a join request, nor the other way round.
constexpr uint8_t kJoinRequestMail = 2;
constexpr uint8_t kInvitationMail = 3;
// Three days in seconds, 259200. accuse refuses only below this, so a leader away for exactly
// three days can be accused.
constexpr uint32_t kLeaderAwayToAccuse = 3 * 86400;

// Members live in two places: accounts, found through the alliance id in their role, and made-up
// members, held in the alliance itself. A head count needs both.
uint8_t memberCount(World& world, const Alliance& alliance) {
    return static_cast<uint8_t>(world.members(alliance.info.allianceId).size() + alliance.madeUp.size());
}

template <class Audience>
SCmd530 infoOf(Audience& audience, Alliance& alliance) {
    // The head count, the state and the remaining time in the stored record are refreshed only
    // here, just before it is copied out. That is why the alliance is not const, and why code that
    // reads these fields straight from alliance.info may see old values.
    alliance.info.memberNum = memberCount(audience.world(), alliance);
    // With no dissolution pending, dissolveAt is 0 and this difference means nothing; the two
    // lines below test for 0 before they rely on it.
    const int64_t left = alliance.dissolveAt - nowOf(audience);
    alliance.info.allianceState = alliance.dissolveAt == 0 ? 1 : 2;
    // The time can run out before the clock has removed the alliance. Without the floor of 0, a
    // remainder of -5 would turn into a huge unsigned number.
    alliance.info.dismissTimeRest = alliance.dissolveAt == 0 ? 0 : static_cast<uint32_t>(std::max<int64_t>(0, left));
    SCmd530 message;
    message.allianceInfoRow = alliance.info;
    return message;
}

template <class Audience>
SCmd550 membersOf(Audience& audience, const Alliance& alliance) {
    SCmd550 list;
    for (Account* member : audience.world().members(alliance.info.allianceId)) {
        const SCmd110& r = member->role->role;
        // Looks up a donation total without adding an entry, which the const maps would not allow
        // anyway. A member who has given nothing counts as 0.
        const auto value = [&](const std::map<uint32_t, uint32_t>& of) {
            const auto found = of.find(member->playerId);
            return found == of.end() ? 0u : found->second;
        };
        // An account has no stored time away: one that can hear the server shows 0 seconds, and
        // one that cannot shows a flat 3600. Its post and its donation totals come from the
        // alliance, keyed by player id.
        list.allianceMemberRow.push_back({member->playerId, r.roleName, r.roleLevel, r.npcId, 0,
                                          postOf(alliance, member->playerId), value(alliance.donated),
                                          hears(audience, *member) ? 0u : 3600u, value(alliance.donatedToday)});
    }
    // Made-up members carry their own post, totals and time away, so their rows are copied
    // straight from the record, in the same column order as the rows above.
    for (const MadeUpMember& m : alliance.madeUp)
        list.allianceMemberRow.push_back(
            {m.playerId, m.roleName, m.level, m.npcId, 0, m.post, m.contribution, m.offlineSeconds, m.today});
    return list;
}

SCmd540 moneyOf(const Alliance& alliance) {
    SCmd540 money;
    money.allianceResourceRow = alliance.resources;
    return money;
}

SCmd570 buildingsOf(const Alliance& alliance) {
    SCmd570 list;
    list.allianceBuildRow = alliance.buildings;
    return list;
}

// Builds the party as one player sees it. The default message stands for "no party", and clearing
// alliance.party before sending is how the other methods announce an end.
SCmd670 partyFor(const Alliance* alliance, uint32_t playerId, int64_t now) {
    SCmd670 state;
    // The time test covers a party that is over but not yet cleared by the clock, and keeps the
    // subtraction below positive: with endsAt 1000, now 999 gives 1 second left and now 1000 gives
    // the empty state.
    if (!alliance || alliance->party.kind == 0 || now >= alliance->party.endsAt) return state;
    const AllianceParty& party = alliance->party;
    state.allianceId = alliance->info.allianceId;
    state.partyId = party.kind;
    state.playerId = party.hostId;
    state.roleName = party.hostName;
    state.restTime = static_cast<uint32_t>(party.endsAt - now);
    // The only field that differs from one member to the next, and the reason why a party is not
    // sent as one shared message.
    state.tasteFlag = party.tasted.contains(playerId) ? 1 : 0;
    return state;
}

/// Each member's own view of the party.
template <class Audience>
void partyToMembers(Audience& audience, const Alliance& alliance) {
    for (Account* member : audience.world().members(alliance.info.allianceId)) {
        if (hears(audience, *member))
            deliver(audience, *member, partyFor(&alliance, member->playerId, nowOf(audience)));
    }
}

// Applications are filed under the alliance, not the player, so a player's own list is gathered by
// going through all alliances.
SCmd560 appliedBy(World& world, uint32_t playerId) {
    SCmd560 applied;
    for (const auto& [id, alliance] : world.alliances()) {
        if (alliance.applications.contains(playerId)) applied.allianceId.push_back(id);
    }
    return applied;
}

SCmd110 roleOf(const Account& account) {
    return account.role->role;
}

// Finds the role's counter row for `id`, or adds one with nothing used. `perDay` matters only for
// a new row; an existing row keeps its own limit. Use the reference before asking for another
// counter, since adding a row may move the others.
playerCdNum& counter(Role& role, uint8_t id, uint16_t perDay) {
    auto& rows = role.counters.playerCdNumRow;
    const auto found = std::ranges::find(rows, id, &playerCdNum::cdNumId);
    if (found != rows.end()) return *found;
    return rows.emplace_back(playerCdNum{id, 0, 0, perDay, 0});
}

// ---- joining and leaving ----

/// `account` becomes an ordinary member: it hears its role, its applications and the alliance; the members hear the
/// new list.
template <class Audience>
void join(Audience& audience, Alliance& alliance, Account& account) {
    // This id is what makes an account a member, so it is set before the member list and the head
    // count are built below.
    account.role->role.allianceId = alliance.info.allianceId;
    // Drops a post that may still be filed under this player id, so that the newcomer does not
    // start with an old rank.
    alliance.posts.erase(account.playerId);
    // Clears the player's applications everywhere, this alliance's included; otherwise they would
    // stay listed for someone who already has an alliance. Code that is looping over an
    // `applications` map must not call join inside that loop.
    for (auto& [id, other] : audience.world().alliances()) other.applications.erase(account.playerId);
    if (hears(audience, account)) {
        deliver(audience, account, roleOf(account));
        deliver(audience, account, appliedBy(audience.world(), account.playerId));
        deliver(audience, account, moneyOf(alliance));
        deliver(audience, account, buildingsOf(alliance));
    }
    toMembers(audience, alliance, membersOf(audience, alliance));
    toMembers(audience, alliance, infoOf(audience, alliance));
}

/// `playerId` is no longer a member: the others hear the removal, and an account its new role and its own removal.
template <class Audience>
void leave(Audience& audience, Alliance& alliance, uint32_t playerId) {
    // The id may belong to an account or to a made-up member. Both removals are tried, and the one
    // that does not apply changes nothing.
    SCmd555 gone;
    gone.playerIdRow = {playerId};
    Account* account = audience.world().byPlayerId(playerId);
    std::erase_if(alliance.madeUp, [playerId](const MadeUpMember& m) { return m.playerId == playerId; });
    alliance.posts.erase(playerId);
    // An account counts only if it belongs to this very alliance, so an id found elsewhere does
    // not lose its own membership.
    if (account && account->role && account->role->role.allianceId == alliance.info.allianceId) {
        account->role->role.allianceId = 0;
        if (hears(audience, *account)) {
            deliver(audience, *account, roleOf(*account));
            // The leaver is told directly, because by now its role no longer points to the
            // alliance and the push to the members is meant for those who remain.
            deliver(audience, *account, gone);
        }
    }
    toMembers(audience, alliance, gone);
    // Sent after the removal so that infoOf counts the smaller membership.
    toMembers(audience, alliance, infoOf(audience, alliance));
}

// ---- the server's clock ----

MadeUpMember* madeUpOf(Alliance& alliance, uint32_t playerId) {
    // Returns a pointer into the alliance's own list, good only until that list changes. Null
    // means the id is not a made-up member here, and callers use that to tell whether a leader is
    // made up or a player.
    for (MadeUpMember& m : alliance.madeUp) {
        if (m.playerId == playerId) return &m;
    }
    return nullptr;
}

/// What is due by now in every alliance: accepted applications, the made-up members' donations and parties, parties
/// that end, dissolutions that take effect.
void allianceClock(Tick& tick) {
    const int64_t now = tick.now();
    World& world = tick.world();
    // Ids are gathered first and handled after the loop, because erasing an alliance while looping
    // over the map would break the loop.
    std::vector<uint32_t> dissolved;
    for (auto& [id, alliance] : world.alliances()) {
        // Only an alliance led by a made-up member accepts by itself. Where a player leads, the
        // application waits for an answer to the mail that apply sent.
        if (madeUpOf(alliance, alliance.info.ownerId)) {
            // Due applicants are copied out first, since both the erase below and join remove
            // entries from the map being read here.
            std::vector<uint32_t> accepted;
            for (const auto& [applicant, since] : alliance.applications) {
                if (now - since >= kAcceptAfter) accepted.push_back(applicant);
            }
            for (const uint32_t applicant : accepted) {
                Account* account = world.byPlayerId(applicant);
                // The application goes even when the applicant cannot be taken in, for instance
                // because it already belongs to an alliance, so it is not tried again on each
                // tick.
                alliance.applications.erase(applicant);
                if (account && account->role && account->role->role.allianceId == 0) join(tick, alliance, *account);
            }
        }
        if (alliance.party.kind != 0 && now >= alliance.party.endsAt) {
            // Cleared before the push, so that partyFor finds no party and each member receives
            // the empty state.
            alliance.party = {};
            partyToMembers(tick, alliance);
        }
        if (!alliance.madeUp.empty()) {
            // The number of donation turns that have come due, which can be more than one; the
            // loop then makes up for all of them in a single tick.
            const int64_t donations = tick.due(alliance.nextDonation, kDonationEvery);
            for (int64_t turn = 0; turn < donations; ++turn) {
                // Turns go round the members and the buildings separately. With 3 made-up members,
                // 5 turns fall to members 0, 1, 2, 0, 1. Both lists must have entries, since their
                // sizes are divisors; the check above covers the members, and found fills the
                // buildings of a new alliance.
                MadeUpMember& giver = alliance.madeUp[static_cast<size_t>(turn) % alliance.madeUp.size()];
                giver.contribution += kMadeUpDonation;
                giver.today += kMadeUpDonation;
                // A made-up donation goes straight into a building and leaves the alliance's money
                // as it is, so no money message follows.
                donateToBuilding(alliance.buildings[static_cast<size_t>(turn) % alliance.buildings.size()],
                                 kMadeUpDonation);
            }
            // The online members watch the halls grow and the givers' contributions rise, as they do for their own.
            if (donations > 0) {
                // Pushed once after all turns, however many there were, rather than once for each
                // donation.
                toMembers(tick, alliance, buildingsOf(alliance));
                toMembers(tick, alliance, membersOf(tick, alliance));
            }
            // The schedule is asked first, so it is consulted even while a party is running. In
            // that case no second party is started.
            if (tick.due(alliance.nextParty, kPartyEvery) > 0 && alliance.party.kind == 0) {
                const MadeUpMember& host = alliance.madeUp.front();
                // The made-up host always holds kind 1, whose length is in row 0: 1800 seconds
                // from now. It pays nothing, and the empty last field means that no one has eaten
                // yet.
                alliance.party = {1, host.playerId, host.roleName, now + kPartyKinds[0].seconds, {}};
                partyToMembers(tick, alliance);
            }
        }
        if (alliance.dissolveAt != 0 && now >= alliance.dissolveAt) dissolved.push_back(id);
    }
    for (const uint32_t id : dissolved) {
        Alliance& alliance = world.alliances().at(id);
        // Each account leaves by the normal way and so hears its changed role. The record is
        // erased only afterwards, because leave still works on it. Made-up members need no such
        // step, as they vanish with the record.
        for (Account* member : world.members(id)) leave(tick, alliance, member->playerId);
        world.alliances().erase(id);
    }
}

// ---- the alliance itself ----

/// Request 530: the members and the alliance's money first, the alliance last. A role without an alliance gets an
/// empty record.
void ownAlliance(Exchange& exchange, const CCmd530&) {
    Account* account = playing(exchange);
    if (!account) return;
    Alliance* alliance = exchange.world().alliance(account->role->role.allianceId);
    if (!alliance) return exchange.send(SCmd530{});
    exchange.send(membersOf(exchange, *alliance));
    exchange.send(moneyOf(*alliance));
    exchange.send(infoOf(exchange, *alliance));
}

void found(Exchange& exchange, const CCmd531& request) {
    Account* account = playing(exchange);
    if (!account) return;
    Role& role = *account->role;
    // Tests whether the alliance can be found rather than whether the id is 0.
    if (exchange.world().alliance(role.role.allianceId)) return exchange.refuse(kRefusedRequest, "你已经有宗派了");
    if (request.allianceName.empty()) return exchange.refuse(kRefusedRequest, "请输入宗派名称");
    for (const auto& [id, other] : exchange.world().alliances()) {
        if (other.info.allianceName == request.allianceName)
            return exchange.refuse(kRefusedRequest, "这个名称已经有人用了");
    }
    if (request.allianceLogoId < 1 || request.allianceLogoId > 4) return exchange.refuse(kRefusedRequest, "宗徽不存在");
    // The payment comes after every other test. Nothing below can refuse, so gold is not taken for
    // a founding that fails.
    if (!payGold(exchange, role, kFoundingGold)) return;
    World& world = exchange.world();
    const uint32_t id = world.freeAllianceId();
    Alliance& alliance = world.alliances()[id];
    // The head count and state given here are only starting values; infoOf works them out again
    // before the record is sent.
    alliance.info = {
        id, request.allianceName, account->playerId, role.role.roleName, 1, request.allianceLogoId, 1, "", 1, 0};
    // Building ids are built from the alliance id: alliance 7 gets 701, 702 and so on. They stay
    // distinct between alliances as long as one has fewer than 100 buildings.
    uint32_t buildingId = id * 100;
    for (const uint16_t building : kAllianceBuildings) alliance.buildings.push_back({++buildingId, id, building, 1, 0});
    // No post is filed for the founder. For an account, leadership follows from ownerId, as it
    // does in accuse and handOver.
    role.role.allianceId = id;
    for (auto& [other, applied] : world.alliances()) applied.applications.erase(account->playerId);
    // The founder is the only member, so plain replies are enough and nothing is pushed to others.
    exchange.send(roleOf(*account));
    exchange.send(role.resources);
    exchange.send(membersOf(exchange, alliance));
    exchange.send(moneyOf(alliance));
    exchange.send(infoOf(exchange, alliance));
    exchange.send(buildingsOf(alliance));
    succeed<SCmd531>(exchange);
}

void writeIntro(Exchange& exchange, const CCmd532& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    if (!postMay(m.post, 9)) return exchange.refuse(kRefusedRequest, "你没有修改公告的权限");
    m.alliance->info.intro = request.intro;
    // The notice is part of the alliance record, so the whole record goes out to show the new
    // text.
    toMembers(exchange, *m.alliance, infoOf(exchange, *m.alliance));
    succeed<SCmd532>(exchange);
}

void accuse(Exchange& exchange, const CCmd533&) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    if (m.post != posts::kDeputy) return exchange.refuse(kRefusedRequest, "只有副宗主才能弹劾宗主");
    // Only a made-up leader can be accused. When a player leads, this is null and the request is
    // refused with the same words as for a leader who was here lately.
    MadeUpMember* leader = madeUpOf(*m.alliance, m.alliance->info.ownerId);
    if (!leader || leader->offlineSeconds < kLeaderAwayToAccuse)
        return exchange.refuse(kRefusedRequest, "宗主近日还在,不能弹劾");
    // A made-up member's post is its own; the accuser's is its leadership now.
    leader->post = posts::kMember;
    m.alliance->posts.erase(m.account->playerId);
    // ownerId and ownerName must change together: the name is a stored copy, sent as it stands in
    // the alliance record and in the list of recommendations.
    m.alliance->info.ownerId = m.account->playerId;
    m.alliance->info.ownerName = m.account->role->role.roleName;
    toMembers(exchange, *m.alliance, membersOf(exchange, *m.alliance));
    toMembers(exchange, *m.alliance, infoOf(exchange, *m.alliance));
    succeed<SCmd533>(exchange);
}

void handOver(Exchange& exchange, const CCmd534& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    if (m.post != posts::kLeader) return exchange.refuse(kRefusedRequest, "只有宗主才能传位");
    Alliance& alliance = *m.alliance;
    // The heir may be an account or a made-up member, so both are looked up. At least one must
    // belong to this alliance, and the leader cannot name itself.
    const Account* heir = exchange.world().byPlayerId(request.playerId);
    MadeUpMember* madeUp = madeUpOf(alliance, request.playerId);
    const bool isMember = madeUp || (heir && heir->role && heir->role->role.allianceId == alliance.info.allianceId);
    if (!isMember || request.playerId == m.account->playerId)
        return exchange.refuse(kRefusedRequest, "他不是本宗派的成员");
    // The old leader becomes deputy. Any post filed for the heir is dropped, because an account
    // leads through ownerId and not through the post map.
    alliance.posts[m.account->playerId] = posts::kDeputy;
    alliance.posts.erase(request.playerId);
    alliance.info.ownerId = request.playerId;
    // A made-up member's post is kept in its own record and has to be set here. From then on
    // allianceClock also accepts applications for this alliance.
    if (madeUp) {
        madeUp->post = posts::kLeader;
        alliance.info.ownerName = madeUp->roleName;
    } else {
        alliance.info.ownerName = heir->role->role.roleName;
    }
    toMembers(exchange, alliance, membersOf(exchange, alliance));
    toMembers(exchange, alliance, infoOf(exchange, alliance));
    succeed<SCmd534>(exchange);
}

void dissolve(Exchange& exchange, const CCmd535&) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    if (m.post != posts::kLeader) return exchange.refuse(kRefusedRequest, "只有宗主才能解散宗派");
    // A repeated request does not restart the countdown; it only sends the remaining time again.
    // The removal itself is done by allianceClock.
    if (m.alliance->dissolveAt == 0) m.alliance->dissolveAt = exchange.clock().now() + kDissolveAfter;
    toMembers(exchange, *m.alliance, infoOf(exchange, *m.alliance));
    succeed<SCmd535>(exchange);
}

void keep(Exchange& exchange, const CCmd536&) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    if (m.post != posts::kLeader) return exchange.refuse(kRefusedRequest, "只有宗主才能撤销");
    // Zero means that no dissolution is pending, so this also does no harm when there was none.
    m.alliance->dissolveAt = 0;
    toMembers(exchange, *m.alliance, infoOf(exchange, *m.alliance));
    succeed<SCmd536>(exchange);
}

void recommend(Exchange& exchange, const CCmd537&) {
    Account* account = playing(exchange);
    if (!account) return;
    World& world = exchange.world();
    SCmd537 list;
    for (auto& [id, alliance] : world.alliances()) {
        if (id == account->role->role.allianceId) continue;
        // Stays 0 when the leader is found neither among the made-up members nor among the
        // accounts that have a role.
        uint16_t leaderLevel = 0;
        if (const MadeUpMember* leader = madeUpOf(alliance, alliance.info.ownerId)) leaderLevel = leader->level;
        if (const Account* leader = world.byPlayerId(alliance.info.ownerId); leader && leader->role)
            leaderLevel = leader->role->role.roleLevel;
        list.allianceRecommendRow.push_back({id, alliance.info.allianceName, alliance.info.ownerName,
                                             alliance.info.allianceLogoId, memberCount(world, alliance),
                                             static_cast<uint8_t>(memberLimit(alliance.info.allianceLevel)),
                                             leaderLevel});
    }
    exchange.send(appliedBy(world, account->playerId));
    exchange.send(list);
}

/// Takes `amount` of the member's own alliance money; refused when it is 0 or more than the member has.
bool spendOwnMoney(Exchange& exchange, AllianceSeat& m, uint32_t amount) {
    // A reference into the role, so the subtraction below changes the stored balance. On success
    // nothing is sent from here: the caller sends the resources and the member list.
    uint32_t& own = m.account->role->resources.playerAllianceMoney;
    if (amount == 0) {
        exchange.refuse(kRefusedRequest, "捐献的数量不能为零");
        return false;
    }
    // The values are unsigned, so this test must come before the subtraction, or the balance would
    // wrap round to a huge number.
    if (amount > own) {
        exchange.refuseFor(Lack::AllianceMoney);
        return false;
    }
    own -= amount;
    // Both totals rise by the amount, from 0 if the member has no entry yet. Giving 120 out of 500
    // leaves 380 and adds 120 to each total.
    m.alliance->donated[m.account->playerId] += amount;
    m.alliance->donatedToday[m.account->playerId] += amount;
    return true;
}

void donate(Exchange& exchange, const CCmd538& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m || !spendOwnMoney(exchange, m, request.playerAllianceMoney)) return;
    const bool rose = donateToAlliance(*m.alliance, request.playerAllianceMoney);
    exchange.send(m.account->role->resources);
    toMembers(exchange, *m.alliance, moneyOf(*m.alliance));
    toMembers(exchange, *m.alliance, membersOf(exchange, *m.alliance));
    // The level is part of the alliance record, so that record is pushed only when the donation
    // raised it.
    if (rose) toMembers(exchange, *m.alliance, infoOf(exchange, *m.alliance));
    succeed<SCmd538>(exchange);
}

void call(Exchange& exchange, const CCmd541& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    if (request.sloganId < 1 || request.sloganId > std::size(kSlogans))
        return exchange.refuse(kRefusedRequest, "没有这种呐喊");
    Role& role = *m.account->role;
    playerCdNum& used = counter(role, kSloganCounter, kSlogansADay);
    if (used.usedNum >= used.maxNum) return exchange.refuseFor(Lack::Times);
    const Slogan& slogan = kSlogans[request.sloganId - 1];
    // Silver is tested before payGold, because payGold already takes the gold. From there on
    // nothing can refuse, and silver and the day's use are booked together.
    if (role.resources.playerSilver < slogan.silver) return exchange.refuseFor(Lack::Silver);
    if (!payGold(exchange, role, slogan.gold)) return;
    role.resources.playerSilver -= slogan.silver;
    ++used.usedNum;
    // The gain goes to the alliance alone and not to the caller's contribution, so no member list
    // is pushed.
    const bool rose = donateToAlliance(*m.alliance, slogan.gain);
    exchange.send(role.resources);
    exchange.send(role.counters);
    toMembers(exchange, *m.alliance, moneyOf(*m.alliance));
    if (rose) toMembers(exchange, *m.alliance, infoOf(exchange, *m.alliance));
    succeed<SCmd541>(exchange);
}

// ---- members ----

/// The post of a member of the requester's alliance; 0 when the id is not a member.
uint8_t postIn(World& world, const Alliance& alliance, uint32_t playerId) {
    // Made-up members are tried first, as their post is in their own record. An account must have
    // this alliance in its role; a post filed under its id is not proof of membership.
    for (const MadeUpMember& madeUp : alliance.madeUp) {
        if (madeUp.playerId == playerId) return madeUp.post;
    }
    const Account* account = world.byPlayerId(playerId);
    if (!account || !account->role || account->role->role.allianceId != alliance.info.allianceId) return 0;
    return postOf(alliance, playerId);
}

void expel(Exchange& exchange, const CCmd552& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    const uint8_t target = postIn(exchange.world(), *m.alliance, request.playerId);
    if (target == 0) return exchange.refuse(kRefusedRequest, "他不是本宗派的成员");
    if (!mayExpel(m.post, target)) return exchange.refuse(kRefusedRequest, "你没有权限逐出他");
    // The rank test is done before this, since leave itself checks no rights and removes whoever
    // it is given.
    leave(exchange, *m.alliance, request.playerId);
    succeed<SCmd552>(exchange);
}

void quit(Exchange& exchange, const CCmd553&) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    // If the leader could leave this way, ownerId would point to someone who is no longer a
    // member.
    if (m.post == posts::kLeader) return exchange.refuse(kRefusedRequest, "宗主不能退出,请先传位或解散宗派");
    leave(exchange, *m.alliance, m.account->playerId);
    succeed<SCmd553>(exchange);
}

void appoint(Exchange& exchange, const CCmd554& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    Alliance& alliance = *m.alliance;
    const uint8_t target = postIn(exchange.world(), alliance, request.playerId);
    if (target == 0) return exchange.refuse(kRefusedRequest, "他不是本宗派的成员");
    if (!mayAppoint(m.post, target, request.positionId)) return exchange.refuse(kRefusedRequest, "你没有权限任免他");
    // Posts are kept in two places. Writing a made-up member's post into the map would have no
    // effect, because its row and postIn read the post from its own record.
    if (MadeUpMember* madeUp = madeUpOf(alliance, request.playerId)) {
        madeUp->post = request.positionId;
    } else {
        alliance.posts[request.playerId] = request.positionId;
    }
    toMembers(exchange, alliance, membersOf(exchange, alliance));
    succeed<SCmd554>(exchange);
}

void applied(Exchange& exchange, const CCmd560&) {
    Account* account = playing(exchange);
    if (!account) return;
    exchange.send(appliedBy(exchange.world(), account->playerId));
}

/// A mail that asks its reader to answer an alliance matter, with the matter's id as its first extra value.
void sendAllianceMail(Exchange& exchange, Account& to, uint8_t kind, uint32_t about, std::string title,
                      std::string text) {
    playerMsg mail;
    mail.msgType = kind;
    // What the id means depends on the kind: the applicant's player id in a join request, the
    // alliance id in an invitation.
    mail.extraValue = about;
    mail.msgTitle = std::move(title);
    mail.msgContent = std::move(text);
    mail.sendTime = static_cast<uint32_t>(exchange.clock().now());
    const playerMsg& stored = exchange.world().addMail(to, std::move(mail));
    // The mail is stored in any case, and the notice goes out only to a reader who is there. The
    // requester is tested by itself, as it can also be the recipient.
    if (&to == exchange.account() || isOnline(exchange, to)) deliver(exchange, to, mailNotice(stored));
}

void apply(Exchange& exchange, const CCmd561& request) {
    Account* account = playing(exchange);
    if (!account) return;
    World& world = exchange.world();
    if (world.alliance(account->role->role.allianceId)) return exchange.refuse(kRefusedRequest, "你已经有宗派了");
    Alliance* alliance = world.alliance(request.allianceId);
    if (!alliance) return exchange.refuse(kRefusedRequest, "这个宗派不存在", request.allianceId);
    // A full alliance is refused already at its limit: with room for 20, the 20th member may still
    // apply while 19 are in, but no one after that.
    if (memberCount(world, *alliance) >= memberLimit(alliance->info.allianceLevel))
        return exchange.refuse(kRefusedRequest, "这个宗派人数已满");
    if (alliance->applications.contains(account->playerId)) return exchange.refuse(kRefusedRequest, "已经申请过了");
    // Filed with the time, from which allianceClock measures the wait when a made-up member leads.
    // A player may apply to several alliances at once, but only once to each.
    alliance->applications[account->playerId] = exchange.clock().now();
    // A made-up leader has no account and gets no mail; its answer comes from the clock.
    if (Account* leader = world.byPlayerId(alliance->info.ownerId); leader && leader->role) {
        const std::string& name = account->role->role.roleName;
        sendAllianceMail(exchange, *leader, kJoinRequestMail, account->playerId, "入宗申请", name + " 申请加入宗派");
    }
    exchange.send(appliedBy(world, account->playerId));
    succeed<SCmd561>(exchange);
}

/// Takes the requester's mail of `kind` with `mailId` out of its mailbox; null when there is none.
std::optional<playerMsg> takeMail(Account& account, uint32_t mailId, uint8_t kind) {
    // Matches both the id and the kind, and removes the mail, so the same request cannot be
    // answered twice.
    auto& mails = account.role->mails.playerMsgRow;
    const auto found = std::ranges::find_if(
        mails, [&](const playerMsg& mail) { return mail.playerMsgId == mailId && mail.msgType == kind; });
    if (found == mails.end()) return std::nullopt;
    // Copied before the erase, which ends the life of the entry that `found` points to.
    playerMsg mail = *found;
    mails.erase(found);
    return mail;
}

void agreeToJoin(Exchange& exchange, const CCmd563& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    if (!postMay(m.post, 1)) return exchange.refuse(kRefusedRequest, "你没有审批申请的权限");
    // The mail is used up here, even if the applicant turns out to have an alliance already. That
    // suits the refusal below, since there is nothing left to answer.
    const auto mail = takeMail(*m.account, request.playerMsgId, kJoinRequestMail);
    if (!mail) return exchange.refuse(kRefusedRequest, "这份申请已经处理过了");
    Account* applicant = exchange.world().byPlayerId(mail->extraValue);
    // Removed before the applicant is checked, so that a refused application does not stay on
    // file.
    m.alliance->applications.erase(mail->extraValue);
    if (!applicant || !applicant->role || applicant->role->role.allianceId != 0)
        return exchange.refuse(kRefusedRequest, "他已经加入了别的宗派");
    join(exchange, *m.alliance, *applicant);
    succeed<SCmd563>(exchange);
}

void ignoreJoin(Exchange& exchange, const CCmd564& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    // A mail that is already gone is no error: the wish to ignore it is fulfilled either way, so
    // the reply is still a success.
    if (const auto mail = takeMail(*m.account, request.playerMsgId, kJoinRequestMail))
        m.alliance->applications.erase(mail->extraValue);
    succeed<SCmd564>(exchange);
}

void invite(Exchange& exchange, const CCmd581& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    if (!postMay(m.post, 2)) return exchange.refuse(kRefusedRequest, "你没有邀请成员的权限");
    // An empty name counts as "no such player" and is not looked up at all.
    Account* guest = request.roleName.empty() ? nullptr : exchange.world().byRoleName(request.roleName);
    if (!guest || !guest->role) return exchange.refuse(kRefusedRequest, "没有这个玩家");
    if (guest->role->role.allianceId != 0) return exchange.refuse(kRefusedRequest, "他已经有宗派了");
    // The mail is the only record of an invitation; the alliance keeps none. Whoever accepts it is
    // led back by the alliance id it carries.
    sendAllianceMail(exchange, *guest, kInvitationMail, m.alliance->info.allianceId, "宗派邀请",
                     m.account->role->role.roleName + " 邀请你加入宗派「" + m.alliance->info.allianceName + "」");
    succeed<SCmd581>(exchange);
}

void agreeToInvitation(Exchange& exchange, const CCmd582& request) {
    Account* account = playing(exchange);
    if (!account) return;
    // Taken before the tests below, so the invitation is used up even when the answer is refused.
    const auto mail = takeMail(*account, request.playerMsgId, kInvitationMail);
    if (!mail) return exchange.refuse(kRefusedRequest, "这份邀请已经处理过了");
    if (account->role->role.allianceId != 0) return exchange.refuse(kRefusedRequest, "你已经有宗派了");
    // Looked up anew, because the alliance may have been dissolved while the mail was waiting.
    Alliance* alliance = exchange.world().alliance(mail->extraValue);
    if (!alliance) return exchange.refuse(kRefusedRequest, "这个宗派已经不在了");
    join(exchange, *alliance, *account);
    succeed<SCmd582>(exchange);
}

void ignoreInvitation(Exchange& exchange, const CCmd583& request) {
    Account* account = playing(exchange);
    if (!account) return;
    // The result is not needed: removing the mail is all there is to undo, and a missing one still
    // gets a success.
    takeMail(*account, request.playerMsgId, kInvitationMail);
    succeed<SCmd583>(exchange);
}

// ---- buildings ----

/// The first look at the base also brings the day's counters of calls and parties, when the role has none yet.
void buildings(Exchange& exchange, const CCmd570&) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    Role& role = *m.account->role;
    // counter adds a row only when one is missing, so a changed size shows that there is something
    // new to send.
    const size_t before = role.counters.playerCdNumRow.size();
    counter(role, kSloganCounter, kSlogansADay);
    counter(role, kPartyCounter, kPartiesADay);
    if (role.counters.playerCdNumRow.size() != before) exchange.send(role.counters);
    exchange.send(buildingsOf(*m.alliance));
}

void build(Exchange& exchange, const CCmd571& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    auto& list = m.alliance->buildings;
    // Searches only the requester's own alliance, so the id of another alliance's building is
    // answered as unknown.
    const auto building = std::ranges::find(list, request.allianceBuildId, &allianceBuild::allianceBuildId);
    if (building == list.end()) return exchange.refuse(kRefusedRequest, "没有这座建筑", request.allianceBuildId);
    // Tested before any money is taken, so a finished building does not swallow a donation.
    if (building->buildLevel >= topBuildingLevel()) return exchange.refuse(kRefusedRequest, "这座建筑已是最高等级");
    if (!spendOwnMoney(exchange, m, request.playerAllianceMoney)) return;
    // The money goes into the building and not into the alliance's funds. It still counts as the
    // member's contribution, which is why the member list is pushed along with the buildings.
    donateToBuilding(*building, request.playerAllianceMoney);
    exchange.send(m.account->role->resources);
    toMembers(exchange, *m.alliance, buildingsOf(*m.alliance));
    toMembers(exchange, *m.alliance, membersOf(exchange, *m.alliance));
    succeed<SCmd571>(exchange);
}

// ---- the war's ranking, as far as the base map asks for it ----

void scoreRanking(Exchange& exchange, const CCmd694&) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    // An alliance at war ranks the war's members by their war score.
    if (auto war = allianceWarRanking(exchange.world(), m.alliance->info.allianceId)) return exchange.send(*war);
    SCmd694 ranking;
    SCmd550 members = membersOf(exchange, *m.alliance);
    // Highest contribution first. The sort does not promise any order among equals, and they do
    // not share a rank: two members with 300 each get ranks 1 and 2.
    std::ranges::sort(members.allianceMemberRow, std::greater{}, &allianceMember::contribution);
    uint32_t rank = 0;
    for (const allianceMember& row : members.allianceMemberRow)
        ranking.allianceScoreRankRow.push_back({row.playerId, row.npcId, row.roleName, row.contribution, ++rank, ""});
    exchange.send(ranking);
}

// ---- the party ----

void partyState(Exchange& exchange, const CCmd670&) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    exchange.send(partyFor(m.alliance, m.account->playerId, exchange.clock().now()));
}

void holdParty(Exchange& exchange, const CCmd671& request) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    Role& role = *m.account->role;
    Alliance& alliance = *m.alliance;
    if (request.partyId < 1 || request.partyId > std::size(kPartyKinds))
        return exchange.refuse(kRefusedRequest, "没有这种宴会");
    // Tests the kind and not the end time, so a party that has run out still blocks a new one
    // until the clock clears it.
    if (alliance.party.kind != 0) return exchange.refuse(kRefusedRequest, "宴会正在进行中");
    // Levels beyond the table use its last entry: VIP 2 may hold up to kind 2, and VIP 7 is read
    // as index 4, which allows kind 3.
    const uint8_t vip = std::min<uint8_t>(role.role.vipLevel, std::size(kPartyKindByVip) - 1);
    if (request.partyId > kPartyKindByVip[vip]) return exchange.refuse(kRefusedRequest, "VIP 等级不足");
    playerCdNum& held = counter(role, kPartyCounter, kPartiesADay);
    if (held.usedNum >= held.maxNum) return exchange.refuseFor(Lack::Times);
    const PartyKind& kind = kPartyKinds[request.partyId - 1];
    // The last test, as in found: once the gold is paid, the use is counted and the party starts
    // without a further refusal.
    if (!payGold(exchange, role, kind.gold)) return;
    ++held.usedNum;
    // Replaces the whole record, so the set of those who have eaten starts empty and each member
    // may eat once at the new party.
    alliance.party = {
        request.partyId, m.account->playerId, role.role.roleName, exchange.clock().now() + kind.seconds, {}};
    exchange.send(role.resources);
    exchange.send(role.counters);
    partyToMembers(exchange, alliance);
    succeed<SCmd671>(exchange);
}

void eat(Exchange& exchange, const CCmd672&) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    AllianceParty& party = m.alliance->party;
    if (party.kind == 0) return exchange.refuse(kRefusedRequest, "没有正在进行的宴会");
    if (party.tasted.contains(m.account->playerId)) return exchange.refuse(kRefusedRequest, "你已经品尝过了");
    party.tasted.insert(m.account->playerId);
    Role& role = *m.account->role;
    // The cap grows with the VIP level. At VIP 3 it is 130, so 120 energy plus 20 from a kind 1
    // party ends at 130 and not 140.
    const uint32_t top = 100u + 10u * role.role.vipLevel;
    role.resources.playerEnergy = std::min(top, role.resources.playerEnergy + kPartyKinds[party.kind - 1].energy);
    exchange.send(role.resources);
    // Only the eater's own flag has changed, so the other members are not sent anything.
    exchange.send(partyFor(m.alliance, m.account->playerId, exchange.clock().now()));
    succeed<SCmd672>(exchange);
}

void endParty(Exchange& exchange, const CCmd673&) {
    AllianceSeat m = allianceSeat(exchange);
    if (!m) return;
    AllianceParty& party = m.alliance->party;
    if (party.kind == 0) return exchange.refuse(kRefusedRequest, "没有正在进行的宴会");
    // Compares player ids, so a party held by a made-up member cannot be ended here by someone
    // else; it runs until the clock clears it.
    if (party.hostId != m.account->playerId) return exchange.refuse(kRefusedRequest, "只有主人才能结束宴会");
    // Emptied before the push, so that the members receive the "no party" state.
    party = {};
    partyToMembers(exchange, *m.alliance);
    succeed<SCmd673>(exchange);
}

}  // namespace

// The common entry check for requests that need an alliance. The post is read once, at the start,
// so a handler that changes posts must not expect the seat to follow.
AllianceSeat allianceSeat(Exchange& exchange) {
    Account* account = playing(exchange);
    if (!account) return {};
    Alliance* alliance = exchange.world().alliance(account->role->role.allianceId);
    if (!alliance) {
        // The refusal is sent here, so a handler that gets an empty seat just returns and must not
        // answer a second time.
        exchange.refuse(kRefusedRequest, "你还没有加入任何宗派");
        return {};
    }
    return {account, alliance, postOf(*alliance, account->playerId)};
}

void addAlliance(Handlers& handlers) {
    // The clock is registered for repeated runs, while the others each answer one request type. A
    // new handler does nothing until it is added to this list.
    handlers.every(allianceClock);
    handlers.on<CCmd530>(ownAlliance);
    handlers.on<CCmd531>(found);
    handlers.on<CCmd532>(writeIntro);
    handlers.on<CCmd533>(accuse);
    handlers.on<CCmd534>(handOver);
    handlers.on<CCmd535>(dissolve);
    handlers.on<CCmd536>(keep);
    handlers.on<CCmd537>(recommend);
    handlers.on<CCmd538>(donate);
    handlers.on<CCmd541>(call);
    handlers.on<CCmd552>(expel);
    handlers.on<CCmd553>(quit);
    handlers.on<CCmd554>(appoint);
    handlers.on<CCmd560>(applied);
    handlers.on<CCmd561>(apply);
    handlers.on<CCmd563>(agreeToJoin);
    handlers.on<CCmd564>(ignoreJoin);
    handlers.on<CCmd570>(buildings);
    handlers.on<CCmd571>(build);
    handlers.on<CCmd581>(invite);
    handlers.on<CCmd582>(agreeToInvitation);
    handlers.on<CCmd583>(ignoreInvitation);
    handlers.on<CCmd670>(partyState);
    handlers.on<CCmd671>(holdParty);
    handlers.on<CCmd672>(eat);
    handlers.on<CCmd673>(endParty);
    handlers.on<CCmd694>(scoreRanking);
}

}  // namespace devserver

#include "devserver/state/World.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <fmt/format.h>

#include "devserver/state/Alliances.h"
#include "devserver/state/Rules.h"

namespace devserver {
namespace {

/// A role just created has `roleState` 100 plus its figure.
constexpr uint8_t kRoleStateBase = 100;

// What follows the prefix goes into the role's name: the account "veteran7" plays as "老将7".
constexpr std::string_view kVeteranPrefix = "veteran";

// The three name lists must stay equally long, because freeRoleName draws its index for all of
// them from one range, sized by the surnames.
constexpr std::array<std::string_view, 6> kSurnames = {"李", "王", "张", "赵", "陈", "司马"};
constexpr std::array<std::string_view, 6> kMaleNames = {"云", "飞", "子龙", "长风", "承志", "怀远"};
constexpr std::array<std::string_view, 6> kFemaleNames = {"婉", "青", "如烟", "若兰", "语嫣", "素心"};

/// Base-64 letters, so that a key holds "+", "/" and "=", which the client must URL-encode.
constexpr std::string_view kKeyLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int64_t kDay = 86400;

// Keeps the low 32 bits of composedId, so the joined number has to stay below 4294967296 to come
// through whole. Table id 11 and player 20001 give 1120001.
uint32_t id32(uint64_t tableId, uint32_t playerId) {
    return static_cast<uint32_t>(composedId(tableId, playerId));
}

/// The made-up players: id, name, figure, level, and where each stands on town map 1.
struct RivalSeed {
    std::string_view name;
    uint16_t npcId;
    uint16_t level;
    uint16_t x;
    uint16_t y;
};
// The order matters: a row's index added to kFirstRival is the player's id, and the veteran's
// mails, friends, enemies and beauties pick rows by fixed index. A new row belongs at the end.
constexpr std::array<RivalSeed, 3> kRivals = {{
    {"赵云", 1, 28, 12, 9},
    {"貂蝉", 3, 31, 18, 11},
    {"吕布", 4, 35, 25, 7},
}};

// `index` must be below the size of kRivals; it isn't checked.
playerFriend rivalRow(size_t index, uint32_t offlineSeconds) {
    const RivalSeed& seed = kRivals[index];
    return {
        kFirstRival + static_cast<uint32_t>(index), std::string(seed.name), seed.level, seed.npcId, "", offlineSeconds};
}

/// Gives a mail without a template the plain one, which shows its own title and body.
void plainTemplate(playerMsg& mail) {
    if (mail.msgTplId != 0) return;
    mail.msgTplId = kPlainMailTemplate;
    // Copies the title and body as they are now, so both must be set before the template is
    // chosen.
    mail.msgTitleParamRow = {mail.msgTitle};
    mail.msgContentParamRow = {mail.msgContent};
}

playerMsg mail(uint32_t id, uint8_t kind, std::string title, std::string body, int64_t sent) {
    playerMsg m;
    m.playerMsgId = id;
    m.msgType = kind;
    m.msgTitle = std::move(title);
    m.msgContent = std::move(body);
    m.sendTime = static_cast<uint32_t>(sent);
    plainTemplate(m);
    return m;
}

/// A veteran's mails, newest first: of several kinds, with an attachment waiting, one taken, one plain.
std::vector<playerMsg> veteranMails(uint32_t playerId, int64_t now, std::map<uint32_t, prizeInfo>& attached) {
    // The id must be set already, since it is the key of the stored prize. The text is made first
    // because the next line moves the prize away.
    const auto attach = [&](playerMsg& to, prizeInfo prize) {
        to.msgAttach = attachmentText(prize);
        attached[to.playerMsgId] = std::move(prize);
    };
    constexpr int64_t kHour = 3600;
    playerMsg gift = mail(id32(1, playerId), 9, "系统奖励", "感谢你一路相伴,这是给你的礼物。", now - kHour);
    attach(gift, makePrize(0, 5000, 0, {{1300, 2}}));
    playerMsg arena = mail(id32(2, playerId), 11, "竞技场排名奖励", "你在竞技场中排名第 12 位。", now - 2 * kHour);
    attach(arena, makePrize(20, 0, 0, {{3001, 1}}));
    playerMsg taken = mail(id32(3, playerId), 11, "竞技场排名奖励", "你在竞技场中排名第 15 位。", now - 26 * kHour);
    attach(taken, makePrize(10, 0));
    // The prize stays in `attached` even so; only this flag tells that it has been collected.
    taken.attachTaken = 1;
    taken.readFlag = 1;
    playerMsg report =
        mail(id32(4, playerId), 5, "战报", "吕布抢夺了你的 <font color=\"#FF0000\">300</font> 银两。", now - 3 * kHour);
    // The id of the third made-up player, the one the report names as the robber.
    report.extraValue = kFirstRival + 2;
    playerMsg plain = mail(id32(5, playerId), 8, "公告", "服务器将于今晚维护一小时。", now - 48 * kHour);
    plain.readFlag = 1;
    return {gift, arena, report, taken, plain};
}

}  // namespace

/// A day as the activity screens show it, in the server's time zone (China's).
std::string dateText(int64_t seconds) {
    // Added before rounding down to a day, so the date changes at midnight in China: 61200
    // seconds, 17:00 UTC on the first day of 1970, gives 1970-01-02.
    constexpr int64_t kChinaOffset = 8 * 3600;
    const auto day =
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(seconds + kChinaOffset)));
    const std::chrono::year_month_day date(day);
    return fmt::format("{}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

// Joins the decimal digits: table id 1300 and player 20001 give 130020001. For one player
// different table ids give different results, so an id is unique as long as a table row is owned
// once. Digits too many for 64 bits make stoull throw.
uint64_t composedId(uint64_t tableId, uint32_t playerId) {
    return std::stoull(std::to_string(tableId) + std::to_string(playerId));
}

Role newRole(uint32_t playerId, uint16_t figure, std::string name) {
    Role role;
    auto& r = role.role;
    r.playerId = playerId;
    r.npcId = figure;
    r.roleName = std::move(name);
    r.roleLevel = 1;
    r.roleState = static_cast<uint8_t>(kRoleStateBase + figure);
    r.countryId = 0;  // chooses one
    role.resources.playerGold = 100;
    role.resources.playerSilver = 5000;
    role.resources.playerEnergy = 50;
    // Enough to clear the first section alone.
    static_cast<playerAddition&>(role.attributes) = {.hp = 800, .attack = 64, .defence = 30, .speed = 10};
    // The 300 seconds are those of the first row of onlinePrizes and have to follow it if that
    // changes.
    role.onlinePrize = {.onlinePrizeId = 1, .prizeTimeRest = 300};
    role.functions.funIds = {1, 2};  // a newcomer's list: several ids, so none reads as newly opened
    role.maps.playerMapRow.push_back({id32(1110, playerId), 0, 1110, 0, 0});
    // The first main mission waits to be accepted.
    role.missions.playerMissionRow = {{id32(1, playerId), 0, 1, 1, {}}};
    return role;
}

/// A veteran's beauties: four of the chain, three of them in battle, one held by a made-up rival; and one of another
/// rival's that the veteran holds, ready to dance.
void veteranBeauties(Role& role, uint32_t playerId) {
    // Name and level are read from the role, so the caller must have set both before. The same
    // goes for the rows cleared or extended below.
    const std::string& name = role.role.roleName;
    const uint16_t level = role.role.roleLevel;
    role.beauties.playerBeautyRow = {{composedId(11, playerId), playerId, 11, 130, 10, 0},
                                     {composedId(12, playerId), playerId, 12, 70, 3, 0},
                                     {composedId(13, playerId), playerId, 13, 90, 5, 0},
                                     {composedId(14, playerId), playerId, 14, 60, 0, 0}};
    role.beautiesOut.playerBeautyIds = {composedId(11, playerId), composedId(13, playerId), composedId(14, playerId)};
    const RivalSeed& holder = kRivals[1];
    const RivalSeed& owner = kRivals[0];
    const uint32_t holderId = kFirstRival + 1;
    const uint32_t ownerId = kFirstRival;
    auto& relations = role.beautyRelations.playerBeautyRelationRow;
    relations.clear();
    for (const playerBeauty& own : role.beauties.playerBeautyRow) {
        // Beauty 13 is the one lent out: her row names the second made-up player as holder, with
        // that player's level and 18000 in the last field, while the other rows name the veteran
        // twice.
        const bool held = own.beautyId == 13;
        relations.push_back({own.playerBeautyId, own.beautyId, playerId, name, held ? holderId : playerId,
                             held ? std::string(holder.name) : name, level, 5000, held ? holder.level : level,
                             held ? 18000u : 5000u});
    }
    // The opposite case: the owner is the first made-up player and the veteran the holder. The id
    // is composed with the owner's id, so it differs from that of the veteran's own beauty 12.
    relations.push_back({composedId(12, ownerId), 12, ownerId, std::string(owner.name), playerId, name, owner.level,
                         12000, level, 5000});
    for (const uint16_t prop : {1101, 4004}) role.props.playerPropRow.push_back({composedId(prop, playerId), prop, 3});
    // The day's catches and dances.
    role.counters.playerCdNumRow.push_back({24, 0, 0, 5, 0});
    role.counters.playerCdNumRow.push_back({26, 0, 0, 5, 0});
}

// Order counts here. Rows set with `=` replace what newRole put there, and the push_back calls
// further down add to them, so an assignment moved below its additions would wipe them out.
Role veteranRole(uint32_t playerId, std::string name, int64_t now) {
    Role role = newRole(playerId, 1, std::move(name));
    role.hasWeapon = true;
    auto& r = role.role;
    r.roleLevel = 30;
    r.vipLevel = 4;
    r.honorId = 3;
    r.fameId = 2;
    r.skillGroupId = 1;
    role.resources.playerGold = 8888;
    role.resources.playerSilver = 1'000'000;
    role.resources.playerExp = 12000;
    role.resources.playerEnergy = 120;
    // The energy stood at that when the veteran came: it recovers from then on.
    role.resources.playerEnergyRecoverTime = static_cast<uint32_t>(now);
    role.resources.playerYueli = 3000;
    role.resources.playerPrestige = 900;
    role.resources.playerVipExp = 2000;
    role.resources.playerMapStar = 45;
    role.resources.playerAllianceMoney = 2000;  // to donate to the alliance and its halls
    role.resources.playerCountryMoney = 3000;   // to donate to the country's building
    // The cast assigns only the playerAddition part of the attributes and leaves the other fields
    // of the object alone.
    static_cast<playerAddition&>(role.attributes) = {.hp = 5200,
                                                     .attack = 640,
                                                     .defence = 410,
                                                     .speed = 120,
                                                     .crit = 50,
                                                     .uncrit = 40,
                                                     .hit = 60,
                                                     .unhit = 30,
                                                     .block = 20,
                                                     .unblock = 10};
    role.skills.playerSkillRow = {{id32(11, playerId), 11, 5}, {id32(12, playerId), 12, 3}};
    // The second numbers must be ids from the skill rows just above.
    role.skillsInUse.playerSkillIdUseRow = {{1, id32(11, playerId)}, {2, id32(12, playerId)}};
    role.buffs.playerBuffRow = {{id32(1, playerId), 1, R"({"2":{"attack":0.1}})", 3600},
                                {id32(3, playerId), 3, R"({"2":{"hp":0.1}})", 90061}};
    // The ends must match the rows' buff ids and times, because buffsAt counts by the ends. 90061
    // seconds are one day, one hour, one minute and one second, so each unit of a countdown shows.
    role.buffEnds = {{1, now + 3600}, {3, now + 90061}};
    for (const uint16_t item : {101, 102, 103}) {
        playerItem owned;
        owned.playerItemId = composedId(item, playerId);
        owned.itemId = item;
        owned.attack = 40;
        owned.defence = 20;
        owned.strengthenLevel = 3;
        role.items.playerItemRow.push_back(owned);
    }
    // A second sword, strengthened to the top, to be made into the next one from its recipe.
    playerItem topped;
    // Composed from 1011 instead of the item id 101, because the first sword already has the id
    // that 101 gives.
    topped.playerItemId = id32(1011, playerId);
    topped.itemId = 101;
    topped.attack = 55;
    topped.strengthenLevel = 10;
    role.items.playerItemRow.push_back(topped);
    role.missions.playerMissionRow = {{id32(3, playerId), 0, 3, 2, {{1004, 0, 1111, 1}}}};
    static_cast<playerTech&>(role.tech) = {.techId = 1, .techLevel = 5};
    // Assigned as a whole, so it has to come before the counters appended below and in
    // veteranBeauties.
    role.counters.playerCdNumRow = {{1, 2, 0, 10, 0}, {2, 0, 0, 5, 0}, {7, 0, 0, 10, 0}};  // 7: arena challenges
    role.cooldowns.playerCdRow = {{1, 600}};
    for (const uint16_t prop : {1200, 1300, 2001, 2002, 3001, 4001, 5101, 6001, 9008}) {
        role.props.playerPropRow.push_back({composedId(prop, playerId), prop, 5});
    }
    role.functions.funIds.assign(std::begin(kAllFunctions), std::end(kAllFunctions));
    role.goals.playerGoalRow = {{id32(1, playerId), 1, 3, 1}};
    constexpr int64_t kActivityDays = 7;
    role.activities.playerActivityRow = {
        {101, 1, kActivityDays * kDay, dateText(now), dateText(now + kActivityDays * kDay)}};
    // Seven-day prizes: two days claimed, the third waiting.
    role.activity(kSevenDayActivity).steps = {{1, 2}, {2, 2}, {3, 1}};
    // The kitchen's feast opens in an hour.
    ActivityState& kitchen = role.activity(kKitchenActivity);
    // The feast's `opensIn` counts from this moment, so the two are set together.
    kitchen.since = now;
    kitchen.more<Feast>() = {.opensIn = 3600, .id = 1};
    role.meditation = {.expTime = 600, .exp = 120, .expTimeRest = 3000};
    role.rewards.playerRewardRow = {{id32(1, playerId), 1}, {id32(2, playerId), 2}};
    // Read from the prize table, so the first countdown matches the prize it leads to.
    // onlinePrizeAt works from `onlinePrizeSince`, set on the next line, not from this stored
    // time.
    role.onlinePrize = {.onlinePrizeId = 1, .prizeTimeRest = onlinePrizes().front().seconds};
    role.onlinePrizeSince = now;
    // ---- team war ----
    // Scores to spend in the team-war shop and the alliance shop.
    for (const auto& [prop, count] : {std::pair<uint16_t, uint32_t>{4018, 60}, {4019, 120}})
        role.props.playerPropRow.push_back({composedId(prop, playerId), prop, count});
    // ---- end team war ----
    static_cast<playerYouli&>(role.travel) = {.youliPositionId = 1, .youliCircleId = 1, .mapId = 1110, .youliState = 4};
    role.works.playerWorkRow = {{1, 2, 1800, 10, 0}};
    veteranBeauties(role, playerId);
    // One daily mission of each kind, one in each state: to accept, under way, to claim.
    role.dailyMissions.playerMissionDayRow = {
        {1, 101, 1, 2, {{1001, 0, 1110, 5}}}, {2, 102, 2, 4, {{10000, 1, 0, 3}}}, {3, 103, 3, 5, {{3001, 2, 1111, 2}}}};
    role.missionDayRefreshAt = now + 600;
    // Fills two places in one call: the mails returned here and, through the last argument, the
    // prizes waiting in `mailPrizes`.
    role.mails.playerMsgRow = veteranMails(playerId, now, role.mailPrizes);
    role.friends.playerFriendRow = {rivalRow(0, 0), rivalRow(1, 7200)};
    role.enemies.playerEnemyRow = {rivalRow(2, 0)};
    // World::members finds veterans by this id, so without it they would not become each other's
    // friends.
    r.allianceId = kVeteranAlliance;
    // Replaces the single map row from newRole, which would otherwise be there twice for map 1110.
    role.maps.playerMapRow = {{id32(1110, playerId), 0, 1110, 3, 0}, {id32(1111, playerId), 0, 1111, 2, 0}};
    // Elite maps: the first beaten with its prize cards waiting, the second under way, the third to enter.
    role.maps.playerMapRow.push_back({composedId(5001, playerId), 0, 5001, 3, 4});
    role.maps.playerMapRow.push_back({composedId(5002, playerId), 0, 5002, 1, 2});
    role.maps.playerMapRow.push_back({composedId(5003, playerId), 0, 5003, 0, 0});
    role.counters.playerCdNumRow.push_back({23, 2, 0, 5, 0});
    role.counters.playerCdNumRow.push_back({29, 2, 0, 10, 0});
    // Shakes of the money tree and energy purchases today, and robs of materials.
    role.counters.playerCdNumRow.push_back({10, 0, 0, 10, 0});
    role.counters.playerCdNumRow.push_back({11, 0, 0, 5, 0});
    role.counters.playerCdNumRow.push_back({31, 2, 0, 10, 0});
    role.counters.playerCdNumRow.push_back({21, 2, 0, 10, 0});  // travel throws
    // One zero flag for each of the six cards built below; the two lists must stay equally long.
    playerMapPrize cards{composedId(5001, playerId), {}, std::vector<uint8_t>(6, 0)};
    for (uint32_t silver : {20000, 5000, 8000, 3000, 12000, 6000}) cards.prizeInfoRow.push_back(makePrize(0, silver));
    // Replaces the card of 5000 silver made by the loop, as the next line does with the one of
    // 3000, so that the six hold more than silver.
    cards.prizeInfoRow[1] = makePrize(0, 0, 0, {{2001, 2}});
    cards.prizeInfoRow[3] = makePrize(50, 0);
    role.elitePrizes.playerMapPrizeRow = {cards};
    return role;
}

// Keys and free names are drawn from mRandom, so the seed decides their sequence. The alliances
// must be seeded before the first veteran arrives, who takes over the ownerless one.
World::World(uint32_t seed) : mRandom(seed) {
    for (size_t i = 0; i < kRivals.size(); ++i) {
        const RivalSeed& seed = kRivals[i];
        mRivals.push_back({kFirstRival + static_cast<uint32_t>(i), std::string(seed.name), 1, seed.x, seed.y,
                           seed.npcId, 0, seed.level});
    }
    seedAlliances(mAlliances);
    mAnnouncements.announcementRow = {
        {1, "新服开启", "<font color=\"orange\">桃园</font>新服今日开启,登录即送好礼。", 0, 0, 0},
        {2, "维护公告", "每周二早上六点例行维护一小时。", 0, 0, 0}};
}

Account& World::account(const std::string& name, int64_t now) {
    // Creates an empty slot for a new name, so a null pointer here means the account has yet to be
    // made. The Account lives on the heap, and references to it outlast changes to the map.
    auto& slot = mAccounts[name];
    if (slot) return *slot;
    slot = std::make_unique<Account>();
    Account& made = *slot;
    made.name = name;
    made.playerId = mNextPlayerId++;
    if (!name.starts_with(kVeteranPrefix)) return made;
    made.role = veteranRole(made.playerId, "老将" + name.substr(kVeteranPrefix.size()), now);
    // Veterans take the countries in turn, starting over after the last one.
    made.role->role.countryId = kVeteranCountries[mVeterans++ % std::size(kVeteranCountries)];
    // Veterans are each other's friends, so that two of them can find each other in the list.
    for (Account* other : members(kVeteranAlliance)) {
        // The new account is already in the map with its role and alliance, so the search finds it
        // too; without this test it would befriend itself.
        if (other == &made) continue;
        const auto row = [](const Account& of) {
            const SCmd110& r = of.role->role;
            return playerFriend{of.playerId, r.roleName, r.roleLevel, r.npcId, "桃园结义", 0};
        };
        // Written on both sides, since a friend list belongs to one role and isn't derived from
        // the other's.
        other->role->friends.playerFriendRow.push_back(row(made));
        made.role->friends.playerFriendRow.push_back(row(*other));
    }
    Alliance& veterans = mAlliances[kVeteranAlliance];
    // Only the first veteran finds the owner unset and becomes leader; those who come later get
    // the post that postOf gives them.
    if (veterans.info.ownerId == 0) {
        veterans.info.ownerId = made.playerId;
        veterans.info.ownerName = made.role->role.roleName;
    }
    return made;
}

std::vector<Account*> World::accounts() {
    std::vector<Account*> all;
    for (const auto& [name, account] : mAccounts) all.push_back(account.get());
    return all;
}

Account* World::byPlayerId(uint32_t playerId) {
    for (const auto& [name, account] : mAccounts) {
        if (account->playerId == playerId) return account.get();
    }
    return nullptr;
}

std::vector<Account*> World::members(uint32_t allianceId) {
    std::vector<Account*> found;
    for (const auto& [name, account] : mAccounts) {
        // Alliance 0 stands for none, so asking for it gives an empty list and not the players
        // without an alliance.
        if (allianceId != 0 && account->role && account->role->role.allianceId == allianceId)
            found.push_back(account.get());
    }
    return found;
}

Alliance* World::alliance(uint32_t allianceId) {
    const auto found = mAlliances.find(allianceId);
    return found == mAlliances.end() ? nullptr : &found->second;
}

const roleShortInfo* World::rival(uint32_t playerId) const {
    const auto found = std::ranges::find(mRivals, playerId, &roleShortInfo::playerId);
    return found == mRivals.end() ? nullptr : &*found;
}

// The account must have a role, as it is used unchecked. The returned reference points into the
// role's mail list and holds only until that list changes.
const playerMsg& World::addMail(Account& account, playerMsg mail, const prizeInfo& attached) {
    // The caller's id is overwritten, and before the prize is stored, because the prize is filed
    // under the new one.
    mail.playerMsgId = mNextMailId++;
    plainTemplate(mail);
    const auto& r = attached.resourceInfo;
    // Tests the same four amounts that attachmentText writes, so a mail with nothing to show gets
    // neither a text nor a stored prize.
    if (r.gold || r.silver || r.exp || r.energy || !attached.propInfoRow.empty()) {
        mail.msgAttach = attachmentText(attached);
        account.role->mailPrizes[mail.playerMsgId] = attached;
    }
    auto& mails = account.role->mails.playerMsgRow;
    // Put at the front, which keeps the list newest first like the veteran's ready-made mails.
    return *mails.insert(mails.begin(), std::move(mail));
}

Account* World::byKey(std::string_view key) {
    const auto found = mByKey.find(key);
    return found == mByKey.end() ? nullptr : found->second;
}

Account* World::byName(std::string_view name) {
    const auto found = mAccounts.find(name);
    return found == mAccounts.end() ? nullptr : found->second.get();
}

const std::string& World::issueKey(Account& account) {
    // An account has one key at a time: the old entry goes, so byKey no longer finds the account
    // by it.
    if (!account.key.empty()) mByKey.erase(account.key);
    std::uniform_int_distribution<size_t> letter(0, kKeyLetters.size() - 1);
    std::string key;
    // 22 letters and "==" make 24 characters, the length of 16 bytes in Base64.
    for (int i = 0; i < 22; ++i) key += kKeyLetters[letter(mRandom)];
    key += "==";
    account.key = key;
    mByKey[key] = &account;
    return account.key;
}

std::string World::freeRoleName(uint8_t gender) {
    // Gender 2 draws from the female names, any other value from the male ones.
    const auto& given = gender == 2 ? kFemaleNames : kMaleNames;
    std::uniform_int_distribution<size_t> pick(0, kSurnames.size() - 1);
    for (int tries = 0;; ++tries) {
        std::string name = std::string(kSurnames[pick(mRandom)]) + std::string(given[pick(mRandom)]);
        // There are only 36 names for a gender. After 51 failed draws the try's number is
        // appended, from 51 on, and as it differs each time the loop comes to an end however many
        // names are taken.
        if (tries > 50) name += std::to_string(tries);
        if (!nameTaken(name)) return name;
    }
}

Account* World::byRoleName(std::string_view roleName) {
    for (const auto& [name, account] : mAccounts) {
        // Accounts that haven't created a role yet are passed over; reading their name would go
        // through an empty optional.
        if (account->role && account->role->role.roleName == roleName) return account.get();
    }
    return nullptr;
}

bool World::nameTaken(std::string_view roleName) const {
    for (const auto& [name, account] : mAccounts) {
        if (account->role && account->role->role.roleName == roleName) return true;
    }
    return false;
}

}  // namespace devserver

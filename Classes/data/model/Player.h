// The signed-in player as the server has described it, kept current by the model's own observers of the "-N"
// notifications, which it registers before any screen so that a screen always reads the updated model.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/model/PlayerActivityState.h"
#include "data/model/PlayerBeautyState.h"
#include "data/model/PlayerCounterState.h"
#include "data/model/PlayerItemState.h"
#include "data/model/PlayerMailState.h"
#include "data/model/PlayerMapState.h"
#include "data/model/PlayerRoleState.h"
#include "data/model/PlayerSocialState.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Timers.h"

/// What the model announces besides the messages it hears.
namespace playerevent {
inline constexpr const char* kLevelUp = "LEVEL_UP";
/// Posted with `kLevelUp`: the hand-shake rests, and a level-up heard later waits for the next won fight.
inline constexpr int kLevelUpIdle = 99;
inline constexpr const char* kUpdateNotifyMsg = "UPDATE_NOTIFY_MSG";
inline constexpr const char* kNewSkillOpen = "new_skill_open";
inline constexpr const char* kNewBeautyOpen = "new_beauty_open";
inline constexpr const char* kPowerChanged = "POWER_CHANGED";
inline constexpr const char* kNewItem = "NEWITEM";
inline constexpr const char* kNewFuncOpen = "new_func_open";
inline constexpr const char* kNewMapSceneOpen = "NEW_MAPSCENE_OPEN";
inline constexpr const char* kMissionOk = "MISSION_OK";
inline constexpr const char* kOutAlliance = "OUT_ALLIANCE";
inline constexpr const char* kNewMessage = "NEWMESSAGE";
inline constexpr const char* kScrollMsg = "SCROLL_MSG";
inline constexpr const char* kChatMessage = "CHATMESSAGE";
inline constexpr const char* kRefreshDaZuo = "REFRESHDAZUO";
}  // namespace playerevent

class Player : public PlayerRoleState,
               public PlayerItemState,
               public PlayerBeautyState,
               public PlayerMapState,
               public PlayerActivityState,
               public PlayerSocialState,
               public PlayerMailState,
               public PlayerCounterState {
public:
    /// Obtains the team-war model first, so that its observers run before the player's.
    static Player* sharedPlayer();

    bool init();
    /// Relogin: empties what belongs to one account and puts the selections back; see each subject's reset.
    void resetPlayer();

    /// The key the server composes from a base id and the own player id: the two decimal numbers written one after
    /// the other. 0 when the digits don't fit in 64 bits.
    uint64_t appendFuckIdBeforePlayerId(uint64_t baseId) const {
        return appendFuckIdBeforePlayerId(baseId, mPlayerRole.playerId);
    }
    /// The same for another player's id.
    static uint64_t appendFuckIdBeforePlayerId(uint64_t baseId, uint32_t playerId);
    /// Function 0 is always open.
    bool isFuncOpened(uint16_t funcId) const;
    bool isMapSceneOpened(uint16_t sceneId) const;
    /// The count of the first stack of the prop, whole: a stack of 65,536 is not empty.
    uint32_t getPlayerPropNum(uint16_t propId) const;
    /// Uses left of a counter kind; -1 when there is no counter of that kind.
    int getCdRestTimes(uint8_t kind) const;
    uint32_t getPlayerPower() const;
    uint16_t getPlayerEnergy() const;
    /// Adds each non-zero amount of a prize under its short key ("g", "m", "e" ...).
    static void proUsefulResourceInfo(const resourceInfo& info, std::map<std::string, uint32_t>& amounts);
    static void postLevelUp(int level);

    // Notices (badges).
    void addPlayerNotifyMessage(const noticeInfo& notice);
    void removePlayerNotifyMessage(uint16_t noticeType);
    /// The notice template's text filled with up to six texts; more give a fixed diagnostic text.
    static std::string getNoticeMsg(uint16_t noticeTplId, const std::vector<std::string>& params);
    static void buildMsgTplWithMsgId(playerMsg& mail);
    /// Recomputes every badge notice from the model and the static tables.
    void initPlayerNotifyData();
    /// Whether the battle line-up has room for one more beauty, by the role level, and the player owns one outside it.
    bool beautyWaitsForBattle() const;

    void removeEventLister() { mObservers.clear(); }

    /// Whether the platform wants activity 118 hidden (a store build on an unmodified device). Set by the platform
    /// layer at start-up; without it the activity stays.
    static void setHidesActivity118(std::function<bool()> hides) { sHidesActivity118 = std::move(hides); }

private:
    void observeRole();
    void observeItems();
    void observeBeauties();
    void observeMaps();
    void observeActivities();
    void observeSocial();
    void observeMail();
    void observeCounters();

    void resetRole();
    void resetItems();
    void resetBeauties();
    void resetMaps();
    void resetActivities();
    void resetSocial();
    void resetMail();
    void resetCounters();

    // Role and resources.
    void role(const SCmd110* message);
    void levelUp(const SCmd112* message);
    void roleDetail(const SCmd114* message);
    void playerName(const SCmd115* message);
    void resource(const SCmd120* message);
    void skill(const SCmd130* message);
    void skillUse(const SCmd134* message);
    void roleAddition(const SCmd150* message);
    void buff(const SCmd160* message);
    void tech(const SCmd210* message);
    void func(const SCmd390* message);

    // Items and props.
    void item(const SCmd170* message);
    void prop(const SCmd260* message);
    void secret(const SCmd310* message);

    // Beauties.
    void beauty(const SCmd140* message);
    void beautyFight(const SCmd145* message);
    void beautyWorkInfo(const SCmd490* message);
    void beautyRelation(const SCmd510* message);
    void beautyWorkProtect(const SCmd515* message);
    void beautyRelationDelete(const SCmd517* message);
    /// Removes a beauty from the map and from the list of new ones.
    void removeBeauty(uint64_t playerBeautyId);

    // Maps and missions.
    void mapOpen(const SCmd190* message);
    void mission(const SCmd200* message);
    void goal(const SCmd400* message);
    void fightReport(const SCmd500* message);
    void missionDay(const SCmd590* message);

    // Activities and prizes.
    void biao(const SCmd330* message);
    void invite(const SCmd336* message);
    void activity(const SCmd410* message);
    void loginPrize(const SCmd411* message);
    void flashsale(const SCmd412* message);
    void onBack417(const SCmd417* message);
    void onBack428(const SCmd428* message);
    void offlinePrize(const SCmd450* message);
    void onlinePrize(const SCmd460* message);
    void youliInfo(const SCmd470* message);
    void elitePrize(const SCmd480* message);
    void removeElitePrize(const SCmd483* message);
    void robList(const SCmd620* message);

    // Social.
    void countryDonateRank(const SCmd381* message);
    void friendList(const SCmd520* message);
    void enemyList(const SCmd524* message);
    void onBack525(const SCmd525* message);
    void alliance(const SCmd530* message);
    void allianceApplyList(const SCmd537* message);
    void allianceMoney(const SCmd540* message);
    void allianceMemberList(const SCmd550* message);
    void removeAllianceMember(const SCmd555* message);
    void allianceApplied(const SCmd560* message);
    void allianceBuilding(const SCmd570* message);
    void countryBuildInfo(const SCmd650* message);
    void missionAllianceList(const SCmd660* message);
    void removeMissionAlliance(const SCmd665* message);
    void allianceParty(const SCmd670* message);
    void onBack919(const SCmd919* message);
    void onBack992(const SCmd992* message);
    void onBack994(const SCmd994* message);
    void onBack995(const SCmd995* message);
    /// The player has left the alliance: every alliance part of the model goes.
    void leaveAlliance();

    // Mail and chat.
    void announcementInfo(const SCmd230* message);
    void offlineMsg(const SCmd610* message);
    void removeMsg(const SCmd613* message);
    void scrollMessage(const SCmd924* message);
    void playerMessage(const SCmd998* message);
    void proChatMessage(const chatMessage* line);
    /// Drops notice type 1 when it holds nothing.
    void dropEmptyMailNotices();

    // Counters, cooldowns, timers and re-send.
    void dazuo(const SCmd116* message);
    void cdNum(const SCmd240* message);
    void cd(const SCmd250* message);
    void drinkandeat(const SCmd414* message);
    void onBack997(const SCmd997* message);
    void updateDaZuoTime();
    void sendCmd();

    static inline std::function<bool()> sHidesActivity118;
    engine::Observers mObservers;
    engine::Timers mTimers;
};

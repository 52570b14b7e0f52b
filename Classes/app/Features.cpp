/*
 * Passes one ScreenRegistry through the registering function of each feature, so that screens can
 * afterwards be opened by name without the caller including their headers. GameApplication stores
 * this as the registerFeatures hook, and GameManager::loadData runs it before it starts the socket
 * thread. From then on the openLayer hook looks classes up by name and builds them from the layout
 * file they were registered with, while openers such as "goldBuy" are run through the registry
 * itself.
 */
#include "app/Features.h"

#include "views/activity/Activity.h"
#include "views/alliance/Alliance.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/arena/Arena.h"
#include "views/beauty/Beauty.h"
#include "views/chat/Chat.h"
#include "views/components/Components.h"
#include "views/components/LoadingLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/country/Country.h"
#include "views/elite/Elite.h"
#include "views/entry/Entry.h"
#include "views/entry/Passport.h"
#include "views/equipment/Workshops.h"
#include "views/escort/Escort.h"
#include "views/fight/Fight.h"
#include "views/friend/Friends.h"
#include "views/home/Home.h"
#include "views/kitchen/Kitchen.h"
#include "views/mail/Mail.h"
#include "views/map/Maps.h"
#include "views/menu/Menus.h"
#include "views/mission/Missions.h"
// ---- bounty ----
#include "views/bounty/AllianceMissionLayer.h"
// ---- end bounty ----
#include "views/package/Package.h"
#include "views/paoding/Paoding.h"
#include "views/prizes/Prizes.h"
#include "views/propselect/PropSelect.h"
#include "views/qiyu/Qiyu.h"
#include "views/recharge/Recharge.h"
#include "views/role/Role.h"
#include "views/secret/Secret.h"
#include "views/setting/Setting.h"
#include "views/share/Share.h"
#include "views/skill/Skill.h"
#include "views/store/Store.h"
#include "views/story/Story.h"
#include "views/teamwar/TeamWar.h"
#include "views/tech/Tech.h"
#include "views/vip/Vip.h"
#include "views/work/Work.h"
#include "views/yaoqianshu/YaoQianShu.h"
#include "views/youli/Youli.h"

// A feature needs both its header above and its call here. Leaving out the call still compiles:
// openLayer then finds no layout for the feature's class names, logs that they are not in this
// build and opens nothing. The names are matched as text, so they must be spelt as the callers
// spell them.
void registerFeatures(ScreenRegistry& registry) {
    registerComponents(registry);
    // Registered here by its class, not through a feature's function. GameManager::addLoading
    // creates this layer over the running scene.
    registry.layout<LoadingLayer>("LoadingLayer");
    registerEntry(registry);
    registerChat(registry);
    registerFriends(registry);
    registerMail(registry);
    registerHome(registry);
    registerPrizes(registry);
    registerSetting(registry);
    registerStory(registry);
    registerShare(registry);
    registerPassport(registry);
    registerMissions(registry);
    registerElite(registry);
    registerArena(registry);
    registerFight(registry);
    registerMaps(registry);
    registerMenus(registry);
    registerSkill(registry);
    registerRecharge(registry);
    registerVip(registry);
    registerPropSelect(registry);
    registerActivity(registry);
    registerAlliance(registry);
    registerRole(registry);
    registerEquipment(registry);
    // Beauties.
    registerBeauty(registry);
    // Shops and their dialogs.
    registerStore(registry);
    registerYaoQianShu(registry);
    registerSecret(registry);
    registerPackage(registry);
    registerYouli(registry);
    // Robbing materials.
    registerPaoding(registry);
    registerAllianceWar(registry);
    // The alliance's bounty missions.
    registerBounty(registry);
    // The team war and the alliance shop.
    registerTeamWar(registry);
    // The kitchen.
    registerKitchen(registry);
    // The tech totems.
    registerTech(registry);
    // Escort and trade run.
    registerEscort(registry);
    registerQiyu(registry);
    // The work hall and its panels.
    registerWork(registry);
    // The country.
    registerCountry(registry);
}

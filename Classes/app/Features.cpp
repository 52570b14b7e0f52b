#include "app/Features.h"

#include "views/alliance/Alliance.h"
#include "views/alliancewar/AllianceWar.h"
#include "views/arena/Arena.h"
#include "views/chat/Chat.h"
#include "views/components/Components.h"
#include "views/components/LoadingLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/elite/Elite.h"
#include "views/entry/Entry.h"
#include "views/entry/Passport.h"
#include "views/fight/Fight.h"
#include "views/friend/Friends.h"
#include "views/home/Home.h"
#include "views/mail/Mail.h"
#include "views/map/Maps.h"
#include "views/menu/Menus.h"
#include "views/mission/Missions.h"
#include "views/prizes/Prizes.h"
#include "views/setting/Setting.h"
#include "views/share/Share.h"
#include "views/story/Story.h"

void registerFeatures(ScreenRegistry& registry) {
    registerComponents(registry);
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
    registerAlliance(registry);
    registerAllianceWar(registry);
}

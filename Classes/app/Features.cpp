#include "app/Features.h"

#include "views/chat/Chat.h"
#include "views/components/Components.h"
#include "views/components/LoadingLayer.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/Entry.h"
#include "views/friend/Friends.h"
#include "views/home/Home.h"
#include "views/mail/Mail.h"
#include "views/menu/Menus.h"

void registerFeatures(ScreenRegistry& registry) {
    registerComponents(registry);
    registry.layout<LoadingLayer>("LoadingLayer");
    registerEntry(registry);
    registerChat(registry);
    registerFriends(registry);
    registerMail(registry);
    registerHome(registry);
    registerMenus(registry);
}

// The features a player meets from launch to chat: the entry, the home screen with its panels, and messaging.
#pragma once

#include "views/chat/Chat.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/Entry.h"
#include "views/entry/Passport.h"
#include "views/friend/Friends.h"
#include "views/home/Home.h"
#include "views/mail/Mail.h"
#include "views/prizes/Prizes.h"
#include "views/setting/Setting.h"
#include "views/share/Share.h"
#include "views/story/Story.h"

namespace test {

/// Their layout classes with their samples, in a registry of their own. Registering a class again replaces it with
/// itself, so the game's registry is unchanged.
inline ScreenRegistry firstFeatures() {
    ScreenRegistry registry;
    for (auto* registerFeature : {registerEntry, registerPassport, registerShare, registerHome, registerPrizes,
                                  registerSetting, registerStory, registerChat, registerFriends, registerMail}) {
        registerFeature(registry);
    }
    return registry;
}

}  // namespace test

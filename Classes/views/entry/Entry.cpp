/*
 * Registers the entry screens by layout name and their scenes by id. Where a bare layout would
 * show nothing useful, a sample function fills it with fixed data through the screen's own
 * methods, so those samples depend on the same code as real replies. Scenes are given as functions
 * that create a scene on each call.
 */
#include "views/entry/Entry.h"

#include "net/protocol/messages/System.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/BeginLayer.h"
#include "views/entry/CreateRoleLayer.h"
#include "views/entry/CreateRoleScene.h"
#include "views/entry/IntroLayer.h"
#include "views/entry/IntroStoryNode.h"
#include "views/entry/LauncherLayer.h"
#include "views/entry/LauncherScene.h"
#include "views/entry/LoginLayer.h"
#include "views/entry/LoginScene.h"
#include "views/entry/SelectArmsLayer.h"
#include "views/entry/ServerInfoNode.h"
#include "views/entry/ServerList.h"
#include "views/entry/ServerListTableViewDelegate.h"

void registerEntry(ScreenRegistry& registry) {
    registry.layout<LauncherLayer>("LauncherLayer", {.sample = [](LauncherLayer& layer) { layer.onProgress(42); }});
    registry.scene(scene_id::kLauncher, [] { return LauncherScene::create(); });

    // The server is built with designated initializers, which must keep the order in which the
    // struct declares its fields.
    registry.layout<ServerInfoNode>(
        "ServerInfoNode", {.sample = [](ServerInfoNode& node) {
            node.setServer({.serverId = 3, .serverPrefix = "三区", .serverName = "烟雨江南", .serverType = 2});
        }});
    // The sample hands over JSON text, as onServerList does the parsing; its three entries have
    // the types 3, 2 and 1, so they differ in more than their names.
    registry.layout<LoginLayer>("LoginLayer", {.sample = [](LoginLayer& login) {
                                    login.onServerList(R"([
                                        {"server_id": 1, "server_name": "青龙", "server_prefix": "一区", "server_type": 3},
                                        {"server_id": 2, "server_name": "白虎", "server_prefix": "二区", "server_type": 2},
                                        {"server_id": 3, "server_name": "朱雀", "server_prefix": "三区", "server_type": 1}
                                    ])");
                                }});
    registry.scene(scene_id::kLogin, [] { return LoginScene::create(); });

    // As a new player finds it once the server has proposed a first name.
    registry.layout<CreateRoleLayer>("CreateRoleLayer", {.sample = [](CreateRoleLayer& layer) {
                                         // A fresh layer stands on kMale, so the handler shows
                                         // this name in the box and also remembers it as the male
                                         // one.
                                         SCmd103 proposed;
                                         proposed.roleName = "云中客";
                                         layer.onBack103(proposed);
                                     }});
    registry.layout<SelectArmsLayer>("SelectArmsLayer");
    registry.scene(scene_id::kCreateRole, [] { return CreateRoleScene::create(); });
    registry.layout<BeginLayer>("BeginLayer");
    registry.layout<IntroLayer>("IntroLayer");
    registry.layout<IntroStoryNode>("IntroStoryNode", {.sample = [](IntroStoryNode& story) {
                                        // initNode must come first: it fills the queues that
                                        // next() takes from, and with empty queues next() would
                                        // set the code "over". The name given here shows only
                                        // while the player has no role name.
                                        story.initNode(1, "李太白");
                                        story.next();
                                    }});
}

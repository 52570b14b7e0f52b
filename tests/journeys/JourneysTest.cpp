// The game as a player meets it: the whole program against the stand-in server, from the launcher on.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <json/json.h>
#include <zip.h>

#include "data/model/Player.h"
#include "devserver/DevServer.h"
#include "engine/base/Notifications.h"
#include "engine/editbox/EditBox.h"
#include "engine/scene/Director.h"
#include "engine/script/LuaHost.h"
#include "engine/settings/Settings.h"
#include "net/ClientSocket.h"
#include "net/protocol/messages/Chat.h"
#include "net/protocol/requests/War.h"
#include "platform/Plugins.h"
#include "services/config/GameConfig.h"
#include "tests/devserver/RawClient.h"
#include "tests/driver/Driver.h"
#include "tests/journeys/Journey.h"
#include "tests/support/Support.h"
#include "views/chat/ChatLayer.h"
#include "views/chat/ChatMessageBuffer.h"
#include "views/components/SceneManager.h"
#include "views/entry/CreateRoleLayer.h"

namespace {

using test::Journey;
using test::kEnter;

constexpr char kRelogin[] = "RELOGIN";

TEST_F(Journey, ANewPlayerChoosesAServerCreatesARoleWithATypedNamePicksAWeaponAndReachesHome) {
    play();
    ASSERT_TRUE(driver->waitForScene(scene_id::kLogin));
    ASSERT_TRUE(driver->waitForText("桃园"));  // the only server, chosen for the player
    EXPECT_TRUE(driver->shows("未绑定账号"));

    // The server button opens the list; the list's entry chooses and closes it.
    ASSERT_TRUE(driver->tap("桃园"));
    ASSERT_TRUE(driver->waitForText("全部服务器"));
    ASSERT_TRUE(driver->tap("桃园"));
    ASSERT_TRUE(driver->waitFor([&] { return !driver->shows("全部服务器"); }));

    ASSERT_TRUE(driver->tap(kEnter));
    ASSERT_TRUE(driver->waitForText("newcomer"));
    ASSERT_TRUE(driver->tap(kEnter));
    // A newcomer is asked for a role; the server's random name fills the box, and the player writes his own.
    ASSERT_TRUE(driver->waitForMessage(-103));
    CreateRoleLayer* creation = find<CreateRoleLayer>(driver->scene());
    ASSERT_NE(creation, nullptr);
    watchTheOpening();
    engine::EditBox* name = creation->nameBox();
    ASSERT_FALSE(name->text().empty());
    ASSERT_TRUE(driver->tap(name->text()));
    for (const char byte : std::string(name->text()))
        if ((byte & 0xC0) != 0x80) driver->app().key(engine::Headless::Key::Backspace);
    driver->type("张飞");
    EXPECT_EQ(name->text(), "张飞");
    ASSERT_TRUE(driver->tap("创建角色"));  // the button, drawn after the title of the same words

    // The opening story, then the weapon carousel.
    readIntroAndTakeTheWeapon();

    EXPECT_TRUE(driver->shows("V0"));  // the home screen, a new role's VIP level
    server.inspect([](devserver::World& world) {
        const devserver::Account* account = world.byName("newcomer");
        ASSERT_TRUE(account && account->role);
        EXPECT_EQ(account->role->role.roleName, "张飞");
        EXPECT_TRUE(account->role->hasWeapon);
    });
    EXPECT_EQ(Player::sharedPlayer()->getPlayerRole().roleName, "张飞");
    EXPECT_EQ(server.connections("newcomer"), 1u);
}

TEST_F(Journey, AVeteranLandsOnHomeWithEverythingOpen) {
    play("veteran1");
    enterGame("veteran1");
    EXPECT_TRUE(driver->shows("V4"));
    EXPECT_TRUE(driver->shows("30"));
    Player& player = *Player::sharedPlayer();
    server.inspect([&](devserver::World& world) {
        for (const uint16_t function : world.byName("veteran1")->role->functions.funIds)
            EXPECT_TRUE(player.isFuncOpened(function)) << function;
    });
    EXPECT_FALSE(player.getPlayerItemMap().empty());
    EXPECT_FALSE(player.getPlayerMsgMap().empty());
}

TEST_F(Journey, AMessageTheGameCannotReadIsShownAndHandedToTheScriptsWhole) {
    play("veteran1");
    enterGame("veteran1");
    auto heard = std::make_shared<std::vector<std::string>>();
    engine::luaHost().define("heard", [heard](const std::vector<engine::ScriptValue>& args) {
        heard->push_back(std::to_string(static_cast<int>(*args.at(0).number())) + ":" + *args.at(1).text());
        return engine::ScriptValue(1);
    });
    ASSERT_TRUE(
        engine::luaHost().runString("function protocalEvent(number, body) return heard(number, body) end", "t"));
    const std::string body("a\0b", 3);
    ASSERT_TRUE(server.push("veteran1", -9, body));
    ASSERT_TRUE(driver->waitFor([&] { return !heard->empty(); }));
    EXPECT_EQ(*heard, std::vector<std::string>{"-9:" + body});
    EXPECT_TRUE(driver->waitForText("unknow cmdId: -9"));
}

TEST_F(Journey, TwoPlayersOnOneServerChatInTheWorldAndInPrivate) {
    play("veteran1");
    enterGame("veteran1");
    test::RawClient peer(server);
    peer.logIn("veteran2");
    const uint32_t own = playerIdOf("veteran1");

    // The other's world line shows at home's foot, and in the chat window.
    CCmd921 world;
    world.msg = "今晚戌时攻城";
    peer.request(world);
    ASSERT_TRUE(heard<SCmd921>(peer));  // the echo to the writer
    ASSERT_TRUE(driver->waitFor([&] { return showsPart("今晚戌时攻城"); }));
    openChat();
    ASSERT_TRUE(driver->waitFor([&] { return showsPart("今晚戌时攻城"); }));

    write("算我一个");
    const auto answer = heard<SCmd921>(peer);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->msg, "算我一个");
    EXPECT_EQ(answer->playerId, own);

    // A private line from the other; the reply goes to him alone.
    CCmd922 whisper;
    whisper.playerId = own;
    whisper.msg = "城东见";
    peer.request(whisper);
    ASSERT_TRUE(heard<SCmd922>(peer));
    ASSERT_TRUE(driver->waitForMessage(-922));
    // Chosen as the friends panel's chat button chooses him.
    ChatLayer::chatWithSb(playerIdOf("veteran2"), "老将2");
    ASSERT_TRUE(driver->tap("私聊"));
    ASSERT_TRUE(driver->waitFor([&] { return showsPart("城东见"); }));
    chatLayer()->editBox()->setText("");
    write("好");
    const auto reply = heard<SCmd922>(peer);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->msg, "好");
    EXPECT_EQ(reply->playerId, own);
    ASSERT_TRUE(driver->waitFor([&] { return chatLayer()->editBox()->text().empty(); }));  // the echo came back
}

TEST_F(Journey, AResourceUpdateIsDownloadedAndApplied) {
    // The update holds its files where the package has them.
    constexpr char kConstants[] = "resources-iphone/config/constants.json";
    std::ifstream packed(test::packDir() / kConstants);
    Json::Value constants;
    packed >> constants;
    constants["journey_update"] = "1.0.5";
    const auto archive = test::scratchDir() / "update.zip";
    const std::string text = Json::writeString(Json::StreamWriterBuilder(), constants);
    {
        int error = 0;
        zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(zip, kConstants, source, ZIP_FL_OVERWRITE), 0);
        ASSERT_EQ(zip_close(zip), 0);
    }
    std::ifstream zipped(archive, std::ios::binary);
    server.offerUpdate("1.0.5", std::string(std::istreambuf_iterator<char>(zipped), {}));

    play();
    ASSERT_TRUE(driver->waitForScene(scene_id::kLogin));
    EXPECT_EQ(engine::settings().getString("current-version-code"), "1.0.5");
    EXPECT_TRUE(std::filesystem::is_regular_file(test::scratchDir() / "writable" / kConstants));
    // The configuration that the launcher loads on its way out is the update's.
    EXPECT_EQ(GameConfig::sharedGameConfig().constantForKey("journey_update"), "1.0.5");
}

TEST_F(Journey, ARelogInAsAnotherAccountShowsNothingOfTheFirst) {
    play("veteran1");
    enterGame("veteran1");
    test::RawClient peer(server);
    peer.logIn("veteran3");
    CCmd922 whisper;
    whisper.playerId = playerIdOf("veteran1");
    whisper.msg = "只说给老将1听";
    peer.request(whisper);
    ASSERT_TRUE(driver->waitForMessage(-922));
    ASSERT_FALSE(ChatMessageBuffer::sharedChatMessageBuffer().privateLabels(playerIdOf("veteran3")).empty());

    // Switching the account, as the settings do.
    plugin::setDesktopAccount("veteran2");
    engine::post(kRelogin);
    ASSERT_TRUE(driver->waitForScene(scene_id::kLogin));
    EXPECT_EQ(engine::director().sceneStack().size(), 1u);  // the first account's home is gone with it
    enterGame("veteran2");
    EXPECT_EQ(Player::sharedPlayer()->getPlayerRole().roleName, "老将2");
    EXPECT_TRUE(ChatMessageBuffer::sharedChatMessageBuffer().privateLabels(playerIdOf("veteran3")).empty());
    openChat();
    ASSERT_TRUE(driver->tap("私聊"));
    driver->wait(0.5f);
    EXPECT_FALSE(showsPart("只说给老将1听"));
    EXPECT_FALSE(showsPart("老将1"));
    EXPECT_EQ(server.connections("veteran1"), 0u);
    EXPECT_EQ(server.connections("veteran2"), 1u);
}

TEST_F(Journey, AConnectionThatDropsComesBackAndCarriesTheChatAgain) {
    play("veteran1");
    enterGame("veteran1");
    net::ClientSocket& socket = net::ClientSocket::sharedClientSocket();
    const uint16_t firstPort = socket.traffic().localPort;
    ASSERT_EQ(server.drop("veteran1"), 1u);
    // The socket connects again, from another port, and names its account with the key it kept. The connection can
    // come back between two frames, so the test does not wait to see it gone.
    ASSERT_TRUE(driver->waitFor([&] {
        return socket.traffic().localPort != firstPort && socket.getSocketLogined() &&
               server.connections("veteran1") == 1;
    }));

    test::RawClient peer(server);
    peer.logIn("veteran2");
    CCmd921 world;
    world.msg = "又连上了";
    peer.request(world);
    ASSERT_TRUE(heard<SCmd921>(peer));
    ASSERT_TRUE(driver->waitFor([&] { return showsPart("又连上了"); }));
    openChat();
    write("回来了");
    const auto line = heard<SCmd921>(peer);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->msg, "回来了");
}

TEST_F(Journey, TheChapterMapsWayBackLeadsHome) {
    play("veteran1");
    enterGame("veteran1");
    ASSERT_TRUE(SceneManager::sharedSceneManager().runScene(scene_id::kMap, false));
    ASSERT_TRUE(driver->waitForScene(scene_id::kMap));
    ASSERT_TRUE(driver->waitForText("返回"));
    ASSERT_TRUE(driver->tap("返回"));
    EXPECT_TRUE(driver->waitForScene(scene_id::kHome));
    (void)test::complained("scene/map.jpg");  // the scene's picture that the sample pack leaves out
}

}  // namespace

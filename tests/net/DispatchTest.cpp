#include <gtest/gtest.h>

#include "engine/script/LuaHost.h"
#include "net/ClientSocket.h"
#include "net/Dispatch.h"
#include "tests/net/Heard.h"

namespace net {
namespace {

/// A frame that no decoder takes reaches the game's script, whatever has or hasn't been set up for it.
TEST(Dispatch, AnUnregisteredNumberIsAlertedThenHandedToTheGamesScript) {
    setScriptHandler({});
    ASSERT_TRUE(engine::luaHost().runString(
        "heard = '' function protocalEvent(number, body) heard = heard .. number .. ':' .. #body .. ';' return 1 end",
        "test"));
    test::Heard heard{"alert_msg", "-101"};
    SCmd101 entered;  // a decoder class that exists but is not registered
    entered.commandId = -101;
    entered.roleName = "Li";
    const std::string body = wire::pack(entered);
    auto& socket = ClientSocket::sharedClientSocket();
    socket.notifyMsg({-101, static_cast<uint16_t>(body.size())}, body);
    socket.notifyMsg({0, 2}, std::string("\0\0", 2));
    MTNotificationQueue::sharedNotificationQueue().postNotifications();

    EXPECT_EQ(heard.lines(), (std::vector<std::string>{"alert_msg:unknow cmdId: -101", "alert_msg:unknow cmdId: 0"}));
    ASSERT_TRUE(engine::luaHost().runString("function heardSoFar() return heard end", "test"));
    EXPECT_EQ(engine::luaHost().callString("heardSoFar"), "-101:" + std::to_string(body.size()) + ";0:2;");
}

}  // namespace
}  // namespace net

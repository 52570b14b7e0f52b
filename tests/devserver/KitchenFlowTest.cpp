// What the kitchen asks of the stand-in server: the feast's countdown, enjoying the open feast for its energy with
// the energy and the next feast's countdown sent first, and the refusals a player meets.
#include <gtest/gtest.h>

#include "devserver/features/Activities.h"
#include "devserver/features/Features.h"
#include "devserver/state/World.h"
#include "net/protocol/messages/Activity.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

class KitchenFlowTest : public test::FlowTest {
protected:
    Frames enjoy(uint16_t activity = kKitchenActivity) {
        CCmd421 request;
        request.activityId = activity;
        return ask(request);
    }
    Frames feast() {
        CCmd411 request;
        request.activityId = kKitchenActivity;
        return ask(request);
    }
};

TEST_F(KitchenFlowTest, TheOpenFeastGivesItsEnergyAndLaysTheNextBeforeTheReply) {
    EXPECT_EQ(only<SCmd414>(feast()).timeRest, 3600u);
    EXPECT_EQ(numbers(enjoy()), Numbers{-1}) << "not open yet";

    clock.advance(3600);
    account.role->resources.playerEnergy = 40;
    const Frames frames = enjoy();
    ASSERT_EQ(numbers(frames), (Numbers{-120, -414, -421}));
    EXPECT_EQ(only<SCmd120>(frames).playerEnergy, 70u) << "feast 1 gives 30";
    EXPECT_EQ(only<SCmd414>(frames).timeRest, 4u * 3600);
    EXPECT_EQ(only<SCmd414>(frames).id, 2);
    EXPECT_EQ(numbers(enjoy()), Numbers{-1}) << "once a feast";

    // Feast 2 gives 50, kept within the maximum (100 at VIP 0).
    clock.advance(4 * 3600);
    account.role->role.vipLevel = 0;
    account.role->resources.playerEnergy = 80;
    EXPECT_EQ(only<SCmd120>(enjoy()).playerEnergy, 100u);
}

TEST_F(KitchenFlowTest, AFullEnergyOrAnotherActivityIsRefused) {
    clock.advance(3600);
    account.role->role.vipLevel = 0;
    account.role->resources.playerEnergy = 100;
    EXPECT_EQ(numbers(enjoy()), Numbers{-1});
    account.role->resources.playerEnergy = 10;
    EXPECT_EQ(numbers(enjoy(101)), Numbers{-1});
    EXPECT_EQ(only<SCmd414>(feast()).timeRest, 0u) << "still open";
}

}  // namespace
}  // namespace devserver

// What a recharge asks of the stand-in server: an order for a package, and the payment service's report of it, which
// credits the gold once and only for an order that was placed, at its package's price.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/Recharge.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Alliance.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

class RechargeFlowTest : public test::FlowTest {
protected:
    // Runs the handler of message 631 directly, without a connection. The exchange's callback
    // stores what the handler sends in `frames`, which is declared before the exchange so that it
    // outlives the reference the callback holds.
    Frames order(int8_t goodsId) {
        Frames frames;
        Exchange exchange(world, clock, &account, [&frames](int16_t number, std::string body) {
            frames.emplace_back(number, std::move(body));
        });
        CCmd631 request;
        request.goodsId = goodsId;
        request.paramExt = "9|veteran1|1";
        (*handlers.find(631))(exchange, engine::Payload(request));
        return frames;
    }
};

TEST_F(RechargeFlowTest, APaidOrderCreditsItsGoldAndVipExperienceOnce) {
    const Frames placed = order(2);
    ASSERT_EQ(numbers(placed), Numbers{-631});
    const SCmd631 reply = only<SCmd631>(placed);
    EXPECT_EQ(reply.goodsId, 2);
    EXPECT_EQ(reply.paramExtBack, "9|veteran1|1");
    // This places a second order while the first is still unpaid, so the payment below also shows
    // that a newer order does not replace an older one.
    EXPECT_NE(reply.playerOrderId, only<SCmd631>(order(2)).playerOrderId) << "every order its own id";

    // Both balances are read before the refused payments, so the unchanged gold below covers those
    // refusals too.
    const uint32_t gold = account.role->resources.playerGold;
    const uint32_t vipExp = account.role->resources.playerVipExp;
    // A report with the wrong price must leave the order open: the same id is paid with "30" a few
    // lines further down.
    EXPECT_FALSE(payOrder(world, reply.playerOrderId, "6")) << "not the package's price";
    EXPECT_FALSE(payOrder(world, "forged", "30")) << "an order never placed";
    EXPECT_EQ(account.role->resources.playerGold, gold);
    const auto paid = payOrder(world, reply.playerOrderId, "30");
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->account, "veteran1");
    // Package 2 at price 30 credits 330 gold but 300 VIP experience, so the two amounts are
    // checked apart.
    EXPECT_EQ(paid->resources.playerGold, gold + 330);
    EXPECT_EQ(account.role->resources.playerVipExp, vipExp + 300);
    EXPECT_FALSE(payOrder(world, reply.playerOrderId, "30")) << "paid once";
    EXPECT_EQ(account.role->resources.playerGold, gold + 330);
    EXPECT_EQ(account.role->activity(104).steps.size(), 1u) << "the first-recharge gift is claimable";
}

TEST_F(RechargeFlowTest, APackageThatDoesNotExistIsNotOrdered) {
    // Message 1 comes in place of -631, so no order id is handed out that could be paid later.
    EXPECT_EQ(numbers(order(42)), Numbers{-1});
}

}  // namespace
}  // namespace devserver

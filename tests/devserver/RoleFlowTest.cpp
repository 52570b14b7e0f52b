// What the role screens ask of the stand-in server: the beauty lists, another player's card, and the workshops'
// changes, each pushing the changed state before its reply.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"

namespace devserver {
namespace {

using Frames = std::vector<std::pair<int16_t, std::string>>;
using Numbers = std::vector<int16_t>;

constexpr int64_t kNow = 1'800'000'000;

template <class T>
T only(const Frames& frames) {
    for (const auto& frame : frames) {
        if (frame.first == -T::kNumber) return wire::unpack<T>(frame.second);
    }
    ADD_FAILURE() << "no message " << T::kNumber;
    return {};
}

CCmd114 cardOf(uint32_t playerId) {
    CCmd114 request;
    request.playerId = playerId;
    return request;
}

Numbers numbers(const Frames& frames) {
    Numbers out;
    for (const auto& frame : frames) out.push_back(frame.first);
    return out;
}

class RoleFlowTest : public testing::Test {
protected:
    RoleFlowTest() { addFeatures(handlers); }

    template <class R>
    Frames ask(const R& request, Account* from = nullptr) {
        Frames frames;
        Exchange exchange(world, clock, from ? from : &account, [&frames](int16_t number, std::string body) {
            frames.emplace_back(number, std::move(body));
        });
        const Handler* handler = handlers.find(R::kNumber);
        if (!handler) ADD_FAILURE() << "no handler of " << R::kNumber;
        if (handler) (*handler)(exchange, engine::Payload(request));
        return frames;
    }
    Role& role() { return *account.role; }

    World world;
    ServerClock clock{kNow};
    Handlers handlers;
    Account& account = world.account("veteran1", kNow);
};

TEST_F(RoleFlowTest, TheBeautyListsAndAPlayersCardComeAsTheRoleHoldsThem) {
    EXPECT_EQ(only<SCmd140>(ask(CCmd140{})).playerBeautyRow.size(), role().beauties.playerBeautyRow.size());
    EXPECT_EQ(only<SCmd145>(ask(CCmd145{})).playerBeautyIds, role().beautiesOut.playerBeautyIds);

    // A made-up player of the arena and the town.
    const SCmd114 rival = only<SCmd114>(ask(cardOf(kFirstRival + 2)));
    EXPECT_EQ(rival.playerId, kFirstRival + 2);
    EXPECT_EQ(rival.playerDetailRole.roleName, "吕布");
    EXPECT_NE(rival.playerDetailAddition.hp, 0u);
    EXPECT_FALSE(rival.playerDynamicRow.empty());

    // Another account: his own role.
    Account& other = world.account("veteran2", kNow);
    const SCmd114 card = only<SCmd114>(ask(cardOf(other.playerId)));
    EXPECT_EQ(card.playerDetailRole.roleName, other.role->role.roleName);
    EXPECT_EQ(card.playerDetailAddition.attack, other.role->attributes.attack);

    // Nobody: refused with message 1 alone.
    const Frames unknown = ask(cardOf(4242));
    EXPECT_EQ(numbers(unknown), Numbers{-1});
}

}  // namespace
}  // namespace devserver

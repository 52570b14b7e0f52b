// What the shop asks of the stand-in server: props bought at the price the client shows, energy, shakes of the money
// tree and exchanges, each with the state it changes sent before its reply, and refused as a player would meet it.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "devserver/features/Secret.h"
#include "devserver/features/Store.h"
#include "net/protocol/messages/Escort.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

constexpr int64_t kNow = test::kFlowStart;
constexpr uint32_t kStone = 3001;  // 500 silver or 10 gold: sold for gold
constexpr uint32_t kPeach = 1200;  // 100 silver
constexpr uint32_t kRuby = 2001;

class StoreFlowTest : public test::FlowTest {
protected:
    // Does not check its values, so the tests can also build requests that the shop must refuse.
    static CCmd264 buy(uint32_t prop, uint32_t count) {
        CCmd264 request;
        request.propId = prop;
        request.propNum = count;
        return request;
    }
    static CCmd265 exchangeBy(uint16_t id) {
        CCmd265 request;
        request.propExchangeId = id;
        return request;
    }
};

TEST_F(StoreFlowTest, APropWithBothPricesIsChargedInGoldAndArrivesBeforeTheReply) {
    const uint32_t gold = role().resources.playerGold;
    const uint64_t silver = role().resources.playerSilver;
    const uint32_t before = held(kStone);
    const Frames frames = ask(buy(kStone, 3));
    EXPECT_EQ(numbers(frames), (Numbers{-260, -120, -264}));
    // Three stones at 10 gold each make 30. The silver must stay as it was, although the stone has
    // a silver price as well.
    EXPECT_EQ(role().resources.playerGold, gold - 30);
    EXPECT_EQ(role().resources.playerSilver, silver);
    EXPECT_EQ(held(kStone), before + 3);
    // The push carries the stack's new total, not the number bought.
    EXPECT_EQ(only<SCmd260>(frames).playerPropRow.at(0).propNum, before + 3);
    EXPECT_EQ(only<SCmd120>(frames).playerGold, gold - 30);

    ask(buy(kPeach, 2));
    EXPECT_EQ(role().resources.playerSilver, silver - 200) << "a prop with a silver price only is paid in silver";
}

TEST_F(StoreFlowTest, APurchaseBeyondThePurseIsRefusedWithItsCurrencysCodeAndTakesNothing) {
    struct Case {
        uint32_t prop;
        uint32_t count;
        int16_t code;
    };
    // Each purse falls just short: three stones need 30 gold against 25, and two peaches 200
    // silver against 150.
    role().resources.playerGold = 25;
    role().resources.playerSilver = 150;
    for (const Case& c : {Case{kStone, 3, int16_t(Lack::Gold)}, Case{kPeach, 2, int16_t(Lack::Silver)}}) {
        const uint32_t before = held(c.prop);
        const Frames frames = ask(buy(c.prop, c.count));
        ASSERT_EQ(numbers(frames), (Numbers{-1})) << c.prop;
        EXPECT_EQ(only<SCmd1>(frames).code, c.code) << c.prop;
        EXPECT_EQ(held(c.prop), before);
    }
    // Checked after both refusals, so that neither purchase may have taken a part payment from
    // either purse.
    EXPECT_EQ(role().resources.playerGold, 25u);
    EXPECT_EQ(role().resources.playerSilver, 150u);
    // No purchase of zero, none of a thousand, and none of a ruby, which the exchange below takes
    // as material. Only the refusal is checked here, not its code.
    for (const CCmd264& odd : {buy(kStone, 0), buy(kStone, 1000), buy(kRuby, 1)})
        EXPECT_EQ(numbers(ask(odd)), (Numbers{-1})) << odd.propId << " x" << odd.propNum;
}

TEST_F(StoreFlowTest, EachShakeCostsTheNextShakesGoldUntilTheDaysShakesAreUsed) {
    const Frames first = ask(CCmd121{});
    EXPECT_EQ(numbers(first), (Numbers{-120, -240, -121})) << "no prize box: the tree shows its own";
    // Read after the first shake, so the differences below belong to the second one alone.
    const uint32_t gold = role().resources.playerGold;
    const uint64_t silver = role().resources.playerSilver;
    ask(CCmd121{});
    // The argument is the number of shakes already used: the second shake costs `shakeGold(1)`.
    EXPECT_EQ(gold - role().resources.playerGold, shakeGold(1));
    EXPECT_EQ(role().resources.playerSilver - silver, shakeSilver(role().role.roleLevel));
    EXPECT_EQ(counter(kShakeCounter).usedNum, 2);
    // Two shakes are used by now, so the loop makes the remaining `maxNum` - 2. With a limit of 10
    // it would run eight times.
    for (int shake = 2; shake < counter(kShakeCounter).maxNum; ++shake) ask(CCmd121{});
    const uint64_t full = role().resources.playerSilver;
    const Frames used = ask(CCmd121{});
    ASSERT_EQ(numbers(used), (Numbers{-1}));
    // The code for used-up times also shows that the gold lasted through the loop; a lack of gold
    // has a code of its own.
    EXPECT_EQ(only<SCmd1>(used).code, int16_t(Lack::Times));
    EXPECT_EQ(role().resources.playerSilver, full);
}

TEST_F(StoreFlowTest, EnergyIsBoughtByCountWithinTheDaysPurchases) {
    const uint32_t energy = role().resources.playerEnergy;
    const uint32_t gold = role().resources.playerGold;
    CCmd122 three;
    three.energyNum = 3;
    EXPECT_EQ(numbers(ask(three)), (Numbers{-120, -240, -122}));
    EXPECT_EQ(role().resources.playerEnergy, energy + 3);
    EXPECT_EQ(role().resources.playerGold, gold - energyGold(3));
    // The counter rises by the amount bought and not by one for the request.
    EXPECT_EQ(counter(kEnergyCounter).usedNum, 3);
    // Three of the five purchases are used, so another three do not fit. The request is refused
    // whole, and the two that would fit are not sold either.
    EXPECT_EQ(numbers(ask(three)), (Numbers{-1})) << "two purchases are left of five";
    EXPECT_EQ(role().resources.playerEnergy, energy + 3);
}

TEST_F(StoreFlowTest, AnExchangeTakesTheMaterialAndItsCostForOneOfTheTarget) {
    const uint32_t rubies = held(kRuby);
    const uint32_t stones = held(kStone);
    const uint64_t silver = role().resources.playerSilver;
    const Frames frames = ask(exchangeBy(1));
    EXPECT_EQ(numbers(frames), (Numbers{-260, -120, -265}));
    // Exchange 1 takes two rubies and 1000 silver for one stone.
    EXPECT_EQ(held(kRuby), rubies - 2);
    EXPECT_EQ(held(kStone), stones + 1);
    EXPECT_EQ(role().resources.playerSilver, silver - 1000);
    EXPECT_EQ(only<SCmd260>(frames).playerPropRow.size(), 2u) << "the material left and the prop made";

    EXPECT_EQ(numbers(ask(exchangeBy(0))), (Numbers{-1})) << "no material chosen";
    // Every stack of the material of exchange 3 goes, so the refusal must be for the prop and name
    // 5001.
    std::erase_if(role().props.playerPropRow, [](const playerProp& p) { return p.propId == 5001; });
    const Frames short_ = ask(exchangeBy(3));
    ASSERT_EQ(numbers(short_), (Numbers{-1}));
    EXPECT_EQ(only<SCmd1>(short_).code, int16_t(Lack::Prop));
    EXPECT_EQ(only<SCmd1>(short_).id, 5001u) << "the refusal names the material, for the shortage box";
}

TEST_F(StoreFlowTest, TheSecretShopsSixOffersHaveIdsPast32BitsThatANewSelectionKeeps) {
    const Frames first = ask(CCmd310{});
    ASSERT_EQ(numbers(first), (Numbers{-310}));
    const auto offers = only<SCmd310>(first).playerSecretRow;
    ASSERT_EQ(offers.size(), 6u);
    // An id above the 32-bit range would lose its upper part in a narrower field, so the client's
    // copy must be 64 bits wide.
    EXPECT_GT(offers[0].playerSecretId, uint64_t{UINT32_MAX});
    for (const playerSecret& offer : offers) EXPECT_EQ(offer.soldFlag, 0) << "a new selection is all for sale";
    const uint64_t silver = role().resources.playerSilver;
    const Frames again = ask(CCmd311{});
    EXPECT_EQ(numbers(again), (Numbers{-310, -120, -311}));
    const auto next = only<SCmd310>(again).playerSecretRow;
    ASSERT_EQ(next.size(), 6u);
    // An id belongs to the slot and not to the prop in it, so a refresh changes what is offered
    // under the same six ids.
    for (size_t slot = 0; slot < 6; ++slot) EXPECT_EQ(next[slot].playerSecretId, offers[slot].playerSecretId) << slot;
    EXPECT_NE(next[0].propId, offers[0].propId) << "a new selection";
    EXPECT_EQ(role().resources.playerSilver, silver - kSilverRefresh);
    const uint32_t gold = role().resources.playerGold;
    // The second kind of refresh has the same pushes but is paid in gold, against silver for 311.
    EXPECT_EQ(numbers(ask(CCmd313{})), (Numbers{-310, -120, -313}));
    EXPECT_EQ(role().resources.playerGold, gold - kGoldRefresh);
}

TEST_F(StoreFlowTest, AnOfferIsPaidAtItsPriceInSilverWhenItsPropHasASilverPriceAndSellsOnce) {
    // The selection has to be asked for first; the loop below walks the offers that this leaves in
    // the role.
    ask(CCmd310{});
    // The loop runs over the role's live offers while buying them. It relies on a purchase marking
    // its offer in place, as adding or removing rows would upset the iteration.
    for (const playerSecret& offer : role().secrets.playerSecretRow) {
        const uint32_t gold = role().resources.playerGold;
        const uint64_t silver = role().resources.playerSilver;
        const uint32_t before = held(offer.propId);
        CCmd312 request;
        request.playerSecretId = offer.playerSecretId;
        const Frames frames = ask(request);
        ASSERT_EQ(numbers(frames), (Numbers{-310, -260, -120, -312})) << offer.propId;
        // The push holds the bought offer as its first row, now marked as sold.
        EXPECT_EQ(only<SCmd310>(frames).playerSecretRow.at(0).soldFlag, 1) << offer.propId;
        EXPECT_EQ(held(offer.propId), before + offer.propNum) << offer.propId;
        // The currency is chosen by the same function that the test calls, so the two checks after
        // the loop pin its answer for known props.
        if (paidInSilver(offer.propId)) {
            EXPECT_EQ(role().resources.playerSilver, silver - offer.price) << offer.propId;
            EXPECT_EQ(role().resources.playerGold, gold) << offer.propId;
        } else {
            EXPECT_EQ(role().resources.playerGold, gold - offer.price) << offer.propId;
        }
        EXPECT_EQ(numbers(ask(request)), (Numbers{-1})) << "sold already";
    }
    // The stone shows the difference between the shops: the secret shop takes silver for it, the
    // ordinary one gold.
    EXPECT_TRUE(paidInSilver(3001)) << "both prices: silver";
    EXPECT_FALSE(paidInSilver(4001));
}

}  // namespace
}  // namespace devserver

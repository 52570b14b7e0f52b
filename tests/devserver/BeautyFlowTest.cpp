// What the beauty screens ask of the stand-in server: the state each answer pushes before its reply, the refusals a
// player meets, and what follows a catching and a rescuing fight.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Activities.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

// Noon of the same kind of rounded day: 1'799'971'200 plus 43200 gives 1'800'014'400. The dance
// test measures its waiting time from here.
constexpr int64_t kNoon = 1'800'000'000 - 1'800'000'000 % 86400 + 12 * 3600;

class BeautyFlowTest : public test::FlowTest {
protected:
    BeautyFlowTest() : FlowTest(kNoon) {}

    // Calls the follow-up of a fight type directly with a chosen outcome. For the beauty fights
    // below, mapId carries the beauty's id. Without a handler the test fails and the list stays
    // empty.
    Frames after(uint8_t type, uint32_t mapId, uint32_t target, bool won) {
        Frames frames;
        Exchange exchange(world, clock, &account, collect(frames));
        const FightFollowUp* followUp = handlers.followUp(type);
        if (!followUp) ADD_FAILURE() << "nothing follows a fight of type " << int(type);
        if (followUp) (*followUp)(exchange, {type, mapId, target, won, "R1"});
        return frames;
    }
    // Appends to the caller's list by reference, so the list must live as long as the Exchange
    // that uses the function.
    static Exchange::Emit collect(Frames& frames) {
        return [&frames](int16_t number, std::string body) { frames.emplace_back(number, std::move(body)); };
    }
    // Builds any request that names a beauty in playerBeautyId; other fields keep their defaults.
    template <class R>
    static R forBeauty(uint64_t id) {
        R request;
        request.playerBeautyId = id;
        return request;
    }
    // The id is made of the beauty's number and her owner's id. The same number therefore gives
    // different ids for different owners: own(12) is the player's, composedId(12, kFirstRival) the
    // first rival's.
    uint64_t own(uint8_t beautyId) const { return composedId(beautyId, account.playerId); }
    // Gives a pointer into the role's own row, or null when no relation has this id. Adding or
    // removing relations can invalidate it, so the tests look it up again after each change.
    const playerBeautyRelation* relation(uint64_t id) {
        for (const auto& each : role().beautyRelations.playerBeautyRelationRow)
            if (each.playerBeautyId == id) return &each;
        return nullptr;
    }
};

TEST_F(BeautyFlowTest, TheVeteransOwnBeautiesAreHeldByHimselfButOneThatARivalTook) {
    const SCmd510 relations = only<SCmd510>(ask(CCmd510{}));
    // The player owns 11, 12, 13 and 14. Number 13 is with a rival, which leaves three to count.
    // Rivals' beauties that he holds are in the same list and are not counted.
    size_t ownAtHome = 0;
    for (const playerBeautyRelation& each : relations.playerBeautyRelationRow) {
        if (each.ownerId != account.playerId) {
            EXPECT_EQ(each.catcherId, account.playerId) << "a rival's beauty that he holds";
        } else if (each.beautyId == 13) {
            EXPECT_EQ(each.catcherId, kFirstRival + 1);
        } else {
            EXPECT_EQ(each.catcherId, account.playerId);
            ++ownAtHome;
        }
    }
    EXPECT_EQ(ownAtHome, 3u);
}

TEST_F(BeautyFlowTest, LineUpFlowersAndTouchesPushTheirStateBeforeTheReply) {
    // Number 12 takes the place of 13, so the line-up of three ends as 11, 12 and 14.
    CCmd141 place;
    place.playerBeautyId = own(12);
    place.beautyState = 1;
    place.playerBeautyIdReplace = own(13);
    Frames frames = ask(place);
    EXPECT_EQ(numbers(frames), (Numbers{-145, -141}));
    EXPECT_EQ(only<SCmd145>(frames).playerBeautyIds, (std::vector<uint64_t>{own(11), own(12), own(14)}));
    // With 0 nobody is named to leave, so 13 would need a free place, and three already stand
    // there.
    place.playerBeautyIdReplace = 0;
    place.playerBeautyId = own(13);
    EXPECT_EQ(numbers(ask(place)), Numbers{-1}) << "the line-up is full";

    // Number 12 can still gain and reaches 4, while 11 is refused because hers is already at the
    // top.
    frames = ask(forBeauty<CCmd142>(own(12)));
    EXPECT_EQ(numbers(frames), (Numbers{-260, -140, -142}));
    EXPECT_EQ(only<SCmd140>(frames).playerBeautyRow.front().chanMianNum, 4u);
    EXPECT_EQ(numbers(ask(forBeauty<CCmd142>(own(11)))), Numbers{-1}) << "her intimacy is at its highest";

    frames = ask(forBeauty<CCmd143>(own(12)));
    EXPECT_EQ(numbers(frames), (Numbers{-260, -140, -143}));
    EXPECT_EQ(only<SCmd140>(frames).playerBeautyRow.front().beautyExp, 80u);
    // The entry stays and only its count becomes 0, so the next touch meets a prop that is listed
    // but used up.
    for (playerProp& prop : role().props.playerPropRow)
        if (prop.propId == 4004) prop.propNum = 0;
    frames = ask(forBeauty<CCmd143>(own(12)));
    EXPECT_EQ(numbers(frames), Numbers{-1});
    // A refusal for lack of something carries the id of what is lacking, so a player can be told
    // which prop it is.
    EXPECT_EQ(only<SCmd1>(frames).id, 4004u) << "refused for the prop, named";
    EXPECT_EQ(numbers(ask(forBeauty<CCmd143>(composedId(12, kFirstRival)))), Numbers{-1}) << "not his";
}

TEST_F(BeautyFlowTest, UnlockingNeedsTheOneBeforeAtHerHighestAndBringsTheBeautyAndHerRelation) {
    CCmd144 unlock;
    // The obstacles are removed one at a time, so each refusal has its own cause: first the level,
    // then a beauty owned already, then the intimacy of the one before.
    unlock.beautyId = 15;
    EXPECT_EQ(numbers(ask(unlock)), Numbers{-1}) << "level 30 is short of 45";
    unlock.beautyId = 13;
    EXPECT_EQ(numbers(ask(unlock)), Numbers{-1}) << "owned already";
    // Level 50 is above the 45 that 15 asks for, so the next refusal can only be about 14's
    // intimacy.
    role().role.roleLevel = 50;
    unlock.beautyId = 15;
    EXPECT_EQ(numbers(ask(unlock)), Numbers{-1}) << "14's intimacy is 0";
    // Relies on 14 being the last row of the role's beauties. Ten is the value that satisfies the
    // unlocking.
    role().beauties.playerBeautyRow.back().chanMianNum = 10;
    const Frames frames = ask(unlock);
    EXPECT_EQ(numbers(frames), (Numbers{-140, -510, -144}));
    // The new beauty starts at home, with the player as her own holder, so she needs no rescue
    // first.
    EXPECT_EQ(only<SCmd510>(frames).playerBeautyRelationRow.front().catcherId, account.playerId);
    unlock.beautyId = 25;
    EXPECT_EQ(numbers(ask(unlock)), Numbers{-1});
}

TEST_F(BeautyFlowTest, ADanceCountsCoolsDownAndPaysAndTheCandidBeautyCostsGold) {
    // The veteran starts out holding this rival's beauty, which is what a dance requires; his own
    // are refused further down.
    const uint64_t held = composedId(12, kFirstRival);
    CCmd146 dance;
    dance.playerBeautyId = held;
    dance.type = 1;
    const uint64_t silver = role().resources.playerSilver;
    Frames frames = ask(dance);
    // The counter, the cooldown, the pay and the reward box all go out before the answer.
    EXPECT_EQ(numbers(frames), (Numbers{-240, -250, -120, -600, -146}));
    EXPECT_GT(role().resources.playerSilver, silver);
    EXPECT_EQ(numbers(ask(dance)), Numbers{-1}) << "she rests";
    // The first dance took place at kNoon, so 601 seconds have passed and she has rested. Only the
    // last message is checked, since it alone tells an answer from a refusal.
    clock.set(kNoon + 601);
    EXPECT_EQ(numbers(ask(dance)).back(), -146);
    dance.playerBeautyId = own(11);
    EXPECT_EQ(numbers(ask(dance)), Numbers{-1}) << "an own beauty is not danced with";

    CCmd147 candid;
    candid.beautyId = 3;
    // Read after the dances, so nothing they paid can blur the price of 200.
    const uint32_t gold = role().resources.playerGold;
    frames = ask(candid);
    EXPECT_EQ(numbers(frames), (Numbers{-510, -120, -147}));
    EXPECT_EQ(role().resources.playerGold, gold - 200);
    EXPECT_EQ(numbers(ask(candid)), Numbers{-1}) << "taken already";
}

TEST_F(BeautyFlowTest, CandidatesAreTheRivalsBeautiesAndAWonCatchHoldsTheOneOnOffer) {
    const Frames first = ask(CCmd513{});
    EXPECT_EQ(numbers(first), Numbers{-513});
    const SCmd513 offered = only<SCmd513>(first);
    // Asserted, not just expected, because front() is taken from this row below.
    ASSERT_EQ(offered.playerBeautyInfoRow.size(), 3u);
    for (const playerBeautyInfo& each : offered.playerBeautyInfoRow) {
        EXPECT_GE(each.playerId, kFirstRival);
        EXPECT_NE(each.playerBeautyId, composedId(12, kFirstRival)) << "not one he holds already";
    }
    const playerBeautyInfo pick = offered.playerBeautyInfoRow.front();
    // Type 4 is the catching fight. The beauty travels as the map id, cut down to 32 bits, and her
    // owner as the target.
    const Frames caught = after(4, static_cast<uint32_t>(pick.playerBeautyId), pick.playerId, true);
    EXPECT_EQ(numbers(caught), (Numbers{-240, -510}));
    // The catch adds a relation or changes its holder only: the rival remains the owner and the
    // player becomes the catcher.
    const playerBeautyRelation* now = relation(pick.playerBeautyId);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->catcherId, account.playerId);
    EXPECT_EQ(now->ownerId, pick.playerId);

    // A new set costs silver; too little of it is refused with silver's code.
    const Frames fresh = ask(CCmd518{});
    EXPECT_EQ(numbers(fresh), (Numbers{-513, -120, -518}));
    // Ten is below the price of a new set. The request before succeeded, so silver is the one
    // thing that changed.
    role().resources.playerSilver = 10;
    const Frames poor = ask(CCmd518{});
    EXPECT_EQ(numbers(poor), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(poor).code, 4);
}

TEST_F(BeautyFlowTest, AWonRescueOrABuyBackBringsTheOwnBeautyHome) {
    const uint64_t away = own(13);
    // Type 5 is the rescuing fight. The target is 0 here, so the beauty's id alone says whom it is
    // about.
    EXPECT_EQ(numbers(after(5, static_cast<uint32_t>(away), 0, false)), Numbers{}) << "a lost fight changes nothing";
    EXPECT_NE(relation(away)->catcherId, account.playerId);
    // Unlike a won catch, a won rescue pushes the relations alone, with no counter before them.
    EXPECT_EQ(numbers(after(5, static_cast<uint32_t>(away), 0, true)), Numbers{-510});
    EXPECT_EQ(relation(away)->catcherId, account.playerId);
    EXPECT_EQ(numbers(ask(forBeauty<CCmd512>(away))), Numbers{-1}) << "she is home already";

    // Sends a beauty away by hand to have one to buy back. The request takes its id from the same
    // row, so it names exactly the one that was moved.
    role().beautyRelations.playerBeautyRelationRow[2].catcherId = kFirstRival;
    const Frames bought = ask(forBeauty<CCmd512>(role().beautyRelations.playerBeautyRelationRow[2].playerBeautyId));
    EXPECT_EQ(numbers(bought), (Numbers{-510, -120, -512}));

    const uint64_t held = composedId(12, kFirstRival);
    // Letting a rival's beauty go removes the whole relation, whereas a rescue keeps it and
    // changes who holds her.
    EXPECT_EQ(numbers(ask(forBeauty<CCmd511>(held))), (Numbers{-517, -511}));
    EXPECT_EQ(relation(held), nullptr);
}

}  // namespace
}  // namespace devserver

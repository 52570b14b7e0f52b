// What the role screens ask of the stand-in server: the beauty lists, another player's card, and the workshops'
// changes, each pushing the changed state before its reply.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/Missions.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

constexpr int64_t kNow = test::kFlowStart;

CCmd114 cardOf(uint32_t playerId) {
    CCmd114 request;
    request.playerId = playerId;
    return request;
}

class RoleFlowTest : public test::FlowTest {};

TEST_F(RoleFlowTest, TheBeautyListsAndAPlayersCardComeAsTheRoleHoldsThem) {
    // The replies are compared with the role's own state rather than with fixed numbers, so a
    // change of the starting role does not break the test.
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
    // Name and attack are read from the other account's live role, which shows that the card is
    // built from that role and not from the asking player's.
    EXPECT_EQ(card.playerDetailRole.roleName, other.role->role.roleName);
    EXPECT_EQ(card.playerDetailAddition.attack, other.role->attributes.attack);

    // Nobody: refused with message 1 alone.
    const Frames unknown = ask(cardOf(4242));
    EXPECT_EQ(numbers(unknown), Numbers{-1});
}

// The order of the pushes is part of the contract: item, props, resources and attributes come
// first and the reply last, so the client already holds the new state when the reply arrives.
TEST_F(RoleFlowTest, StrengtheningPushesTheItemPropsResourcesAndAttributesBeforeItsReply) {
    const uint32_t sword = role().items.playerItemRow.front().playerItemId;
    const uint32_t attack = role().attributes.attack;
    const uint64_t silver = role().resources.playerSilver;
    CCmd171 request;
    request.playerItemId = sword;
    request.typeId = 0;
    const Frames frames = ask(request);
    EXPECT_EQ(numbers(frames), (Numbers{-170, -260, -120, -150, -171}));
    const playerItem changed = only<SCmd170>(frames).playerItemRow.at(0);
    EXPECT_EQ(changed.playerItemId, sword);
    EXPECT_EQ(changed.strengthenLevel, 4);
    EXPECT_EQ(only<SCmd150>(frames).attack, attack + 1);
    // The sword reaches level 4 and has weight 10, so the price is (200 + 20) × 4² × 10 / 10 =
    // 3520.
    EXPECT_EQ(only<SCmd120>(frames).playerSilver, silver - 3520);
    EXPECT_EQ(only<SCmd260>(frames).playerPropRow.at(0).propNum, 4u) << "one stone of five";

    // Too little silver or material: message 1 alone, with the code of what is short.
    role().resources.playerSilver = 10;
    const Frames poor = ask(request);
    ASSERT_EQ(numbers(poor), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(poor).code, 4);
    // The silver goes back before the material is removed. Otherwise the next refusal could still
    // be the one for silver, and code 20 would not be tested.
    role().resources.playerSilver = silver;
    // This drops every stack of prop 3001, not just the first, so that none is left to pay with.
    std::erase_if(role().props.playerPropRow, [](const playerProp& p) { return p.propId == 3001; });
    const Frames bare = ask(request);
    ASSERT_EQ(numbers(bare), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(bare).code, 20);
    // For a missing prop the refusal also carries the prop's id, which tells the client what is
    // short.
    EXPECT_EQ(only<SCmd1>(bare).id, 3001u);
}

TEST_F(RoleFlowTest, StrengtheningChargesTheSilverOfTheItemsKind) {
    // A robe weighs 12 where a sword weighs 10: (200 + 20) × 4² × 12 / 10.
    const auto robe = std::ranges::find(role().items.playerItemRow, uint16_t{102}, &playerItem::itemId);
    ASSERT_NE(robe, role().items.playerItemRow.end());
    const uint64_t silver = role().resources.playerSilver;
    CCmd171 request;
    request.playerItemId = robe->playerItemId;
    request.typeId = 0;
    // The sword's 3520 for the same level times 12 / 10 gives 4224, which shows that the weight of
    // the item's kind enters the price.
    EXPECT_EQ(only<SCmd120>(ask(request)).playerSilver, silver - 4224);
}

TEST_F(RoleFlowTest, MakingTurnsTheToppedSwordIntoTheNextKeepingItsId) {
    const auto topped = std::ranges::find(role().items.playerItemRow, uint16_t{10}, &playerItem::strengthenLevel);
    ASSERT_NE(topped, role().items.playerItemRow.end());
    // The id is copied before the request, because making changes this very item in the role's
    // list.
    const uint32_t id = topped->playerItemId;
    CCmd174 request;
    // The request names only the recipe and no item; the server finds the sword at level 10 by
    // itself.
    request.propId = 5101;
    const Frames frames = ask(request);
    EXPECT_EQ(numbers(frames), (Numbers{-170, -260, -120, -150, -174}));
    const playerItem made = only<SCmd170>(frames).playerItemRow.at(0);
    EXPECT_EQ(made.playerItemId, id);
    EXPECT_EQ(made.itemId, 111);
    // Making resets the level, so the new sword no longer matches a search for an item at level
    // 10.
    EXPECT_EQ(made.strengthenLevel, 0);
    // The recipe is used up; a second try lacks it.
    const Frames again = ask(request);
    ASSERT_EQ(numbers(again), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(again).code, 0) << "no topped sword is left";
}

TEST_F(RoleFlowTest, ComposingTakesThreeGemsAndGivesOneOfTheNext) {
    const auto gems = std::ranges::find(role().props.playerPropRow, 2001u, &playerProp::propId);
    ASSERT_NE(gems, role().props.playerPropRow.end());
    CCmd261 request;
    request.playerPropId = gems->playerPropId;
    const Frames frames = ask(request);
    // Composing touches no item and no attribute, so neither -170 nor -150 is pushed, unlike in
    // the other workshops.
    EXPECT_EQ(numbers(frames), (Numbers{-260, -120, -261}));
    const SCmd260 props = only<SCmd260>(frames);
    // The push lists just the two stacks that changed, the spent one first and the gained one
    // second.
    ASSERT_EQ(props.playerPropRow.size(), 2u);
    EXPECT_EQ(props.playerPropRow[0].propNum, 2u) << "five less three";
    EXPECT_EQ(props.playerPropRow[1].propId, 2002u);
    EXPECT_EQ(props.playerPropRow[1].propNum, 6u);
    // Two left: too few, refused with the gem.
    const Frames again = ask(request);
    ASSERT_EQ(numbers(again), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(again).code, 20);
    // The refusal names the prop id 2001, not the id of the stack that the request chose.
    EXPECT_EQ(only<SCmd1>(again).id, 2001u);
}

TEST_F(RoleFlowTest, ComposingSpendsTheChosenStackAndLeavesTheOtherStacksOfTheGem) {
    auto& rows = role().props.playerPropRow;
    const auto first = std::ranges::find(rows, 2001u, &playerProp::propId);
    ASSERT_NE(first, rows.end());
    // Id and count are copied before the push_back below, which may reallocate the list and leave
    // `first` dangling.
    const uint64_t firstId = first->playerPropId;
    const uint32_t firstCount = first->propNum;
    // The second stack of the same gem holds exactly the three that one composing takes, so it
    // must end up empty while the older stack stays untouched.
    rows.push_back({firstId + 7, 2001, 3});
    CCmd261 request;
    request.playerPropId = firstId + 7;
    const SCmd260 props = only<SCmd260>(ask(request));
    ASSERT_FALSE(props.playerPropRow.empty());
    EXPECT_EQ(props.playerPropRow[0].playerPropId, firstId + 7);
    // An emptied stack is still pushed once with count 0, so the client can drop it, although the
    // role's list no longer holds it.
    EXPECT_EQ(props.playerPropRow[0].propNum, 0u) << "the chosen stack, emptied";
    EXPECT_EQ(std::ranges::find(rows, firstId + 7, &playerProp::playerPropId), rows.end());
    // The stack is searched for again by id, since adding and removing rows has made the earlier
    // iterator useless.
    const auto kept = std::ranges::find(rows, firstId, &playerProp::playerPropId);
    ASSERT_NE(kept, rows.end());
    EXPECT_EQ(kept->propNum, firstCount);
}

TEST_F(RoleFlowTest, AStarSpendsItsPropsAndRaisesTheItemsValues) {
    playerItem& sword = role().items.playerItemRow.front();
    // `sword` refers to the live item, so its attack must be copied before the request raises it.
    const uint32_t attack = sword.attack;
    CCmd175 request;
    request.playerItemId = sword.playerItemId;
    const Frames frames = ask(request);
    EXPECT_EQ(numbers(frames), (Numbers{-170, -260, -120, -150, -175}));
    const playerItem raised = only<SCmd170>(frames).playerItemRow.at(0);
    EXPECT_EQ(raised.starLevel, 1);
    // The division drops the fraction: an attack of 45 would gain 4 and become 49.
    EXPECT_EQ(raised.attack, attack + attack / 10) << "a tenth more";
    EXPECT_EQ(only<SCmd150>(frames).attack, role().attributes.attack);
    EXPECT_GT(role().attributes.attack, 0u);
    EXPECT_EQ(only<SCmd260>(frames).playerPropRow.at(0).propNum, 3u) << "two stones for the first star";
    // The second star takes the other three stones; the third finds none.
    EXPECT_EQ(numbers(ask(request)).back(), -175);
    const Frames poor = ask(request);
    ASSERT_EQ(numbers(poor), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(poor).code, 20);
}

TEST_F(RoleFlowTest, PunchingSettingAndTakingOutAGemKeepTheSocketListsSixLong) {
    const uint32_t sword = role().items.playerItemRow.front().playerItemId;
    CCmd173 punch;
    punch.playerItemId = sword;
    punch.boreTypeId = 1;
    punch.positionId = 1;
    const Frames punched = ask(punch);
    EXPECT_EQ(numbers(punched), (Numbers{-170, -260, -120, -150, -173}));
    const playerItem holed = only<SCmd170>(punched).playerItemRow.at(0);
    // Positions count from 1 and the lists from 0, so punching position 1 with bore type 1 fills
    // the first entry. The unpunched sockets stay in the list as 0.
    EXPECT_EQ(holed.boreTypes, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(holed.diamondIds.size(), 6u);
    EXPECT_EQ(numbers(ask(punch)), Numbers{-1}) << "punched already";

    const auto gems = std::ranges::find(role().props.playerPropRow, 2001u, &playerProp::propId);
    CCmd172 set;
    set.playerItemId = sword;
    set.playerPropId = gems->playerPropId;
    set.positionId = 1;
    // The hp is read before the gem is set, so that it serves twice: with 40 added once the gem is
    // in, and unchanged once it is out again.
    const uint32_t hp = role().attributes.hp;
    const Frames setting = ask(set);
    EXPECT_EQ(numbers(setting), (Numbers{-170, -260, -120, -150, -172}));
    EXPECT_EQ(only<SCmd170>(setting).playerItemRow.at(0).diamondIds.at(0), 2001);
    EXPECT_EQ(only<SCmd150>(setting).hp, hp + 40);

    CCmd176 out;
    out.playerItemId = sword;
    out.positionId = 1;
    const Frames taken = ask(out);
    EXPECT_EQ(numbers(taken), (Numbers{-170, -260, -120, -150, -176}));
    // Taking the gem out writes 0 into its entry instead of erasing it, which keeps the entries of
    // the other sockets in place.
    EXPECT_EQ(only<SCmd170>(taken).playerItemRow.at(0).diamondIds.at(0), 0);
    EXPECT_EQ(only<SCmd150>(taken).hp, hp);

    // A socket beyond the sword's two, and bores the player lacks.
    punch.positionId = 3;
    EXPECT_EQ(numbers(ask(punch)), Numbers{-1});
    // Position 2 is within the sword's two sockets and not yet punched, so the refusal below can
    // only concern the bore: type 3 asks for prop 6003.
    punch.positionId = 2;
    punch.boreTypeId = 3;
    const Frames bare = ask(punch);
    ASSERT_EQ(numbers(bare), Numbers{-1});
    EXPECT_EQ(only<SCmd1>(bare).code, 20);
    EXPECT_EQ(only<SCmd1>(bare).id, 6003u);
}

}  // namespace
}  // namespace devserver

/*
 * Checks the beauty rules as plain functions, without a scene or a Player object. The rules get
 * their table rows through a lookup function, so chain() below stands in for the real table and
 * fixes each expected result. owning() and keys() build the player's data with the same
 * composeId() that the rules use, which makes the id tests the base for the others. Most tests
 * walk the edges of a range, or the empty and overlong inputs.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include "views/beauty/BeautyRules.h"

namespace {

using beauty::RowFacts;

/// A small chain: 11 -> 12 -> 13, 12 opening at level 10 and 13 at 20; 3 and 25 outside it.
RowFacts chain(uint64_t id) {
    switch (id) {
        case 11:
            return {beauty::kChainKind, 10, 12, 1};
        case 12:
            return {beauty::kChainKind, 10, 13, 10};
        case 13:
            return {beauty::kChainKind, 10, 0, 20};
        case 3:
            return {beauty::kOutsideChain, 10, 0, 1};
        case 25:
            return {beauty::kOutsideChain, 10, 0, 35};
        default:
            return {};
    }
}

constexpr uint32_t kPlayer = 20516;

// Takes pairs of beauty and intimacy. The charm stays 0 because the list and page rules tested
// with it turn on intimacy and ownership.
beauty::BeautyMap owning(std::initializer_list<std::pair<uint8_t, uint32_t>> beauties, uint32_t player = kPlayer) {
    beauty::BeautyMap map;
    for (const auto& [id, intimacy] : beauties) {
        const uint64_t key = beauty::composeId(id, player);
        map[key] = {key, player, id, 0, intimacy, 0};
    }
    return map;
}

// Keeps the order given, which matters because hallList() walks the owned ids back from the
// newest, the last one.
std::vector<uint64_t> keys(std::initializer_list<uint8_t> ids, uint32_t player = kPlayer) {
    std::vector<uint64_t> list;
    for (const uint8_t id : ids) list.push_back(beauty::composeId(id, player));
    return list;
}

TEST(BeautyRules, PlayerBeautyIdsKeepAllTheirDigitsAndGiveBackTheBeauty) {
    // Five digits of player id shift the 7 by 100000: 700000 + 20516.
    EXPECT_EQ(beauty::composeId(7, 20516), 720516u);
    // A long player id makes an id past 32 bits; it is neither cut nor signed.
    EXPECT_EQ(beauty::composeId(25, 4000000000u), 254000000000u);
    // Two more digits would need a factor of 100 on a number already near a tenth of the 64-bit
    // range, so the result is 0 instead of a wrapped id.
    EXPECT_EQ(beauty::composeId(UINT64_MAX / 10, 99), 0u) << "too long for 64 bits";
    struct Case {
        uint64_t id;
        uint32_t owner;
        uint64_t beauty;
    };
    // With owner 20516, 1390001 has no matching ending and loses a digit at a time, 139000, 13900,
    // 1390, 139, until 13 is left. The same fallback turns 720516 with owner 0 into 72, not 7, so
    // the right owner matters.
    for (const Case& c : {Case{720516, 20516, 7}, Case{254000000000u, 4000000000u, 25}, Case{1390001, 90001, 13},
                          // Digits that do not end in the owner's id fall back on dividing while above 100.
                          Case{1390001, 20516, 13}, Case{720516, 0, 72}}) {
        EXPECT_EQ(beauty::beautyIdOf(c.id, c.owner), c.beauty) << c.id << " of " << c.owner;
    }
}

TEST(BeautyRules, TheHallListsTheOwnedThenTheNextOfTheChainAndBeauty25) {
    EXPECT_TRUE(beauty::hallList({}, {}, kPlayer, chain).empty());
    const auto owned = owning({{11, 10}, {12, 3}});
    std::vector<uint64_t> expected = keys({11, 12});
    // Beauties not yet owned are appended as bare table ids, not composed ones. 13 is listed
    // although 12 has just 3 of 10 intimacy; that condition counts for startPage() alone.
    expected.insert(expected.end(), {13, 25});
    EXPECT_EQ(beauty::hallList(keys({11, 12}), owned, kPlayer, chain), expected);
    // The newest beauty outside the chain is passed over on the walk back; owning 25 drops her page.
    auto withCandid = owning({{11, 10}, {3, 0}, {25, 0}});
    // Walking back from 25 over 3 reaches 11, whose next is 12.
    expected = keys({11, 3, 25});
    expected.push_back(12);
    EXPECT_EQ(beauty::hallList(keys({11, 3, 25}), withCandid, kPlayer, chain), expected);
    // The end of the chain appends nothing.
    expected = keys({13});
    expected.push_back(25);
    EXPECT_EQ(beauty::hallList(keys({13}), owning({{13, 0}}), kPlayer, chain), expected);
}

TEST(BeautyRules, TheHallOpensAfterTheOwnedOnlyWhenTheNextBeautyIsDue) {
    struct Case {
        const char* what;
        beauty::BeautyMap beauties;
        uint16_t level;
        size_t listSize;
        int page;
    };
    // Pages count from 1 and the owned come first, so the usual result is the number owned. One
    // more is added when the newest is at 10 intimacy, the next is not owned and the level reaches
    // hers: owning 11 at level 10 gives page 2, at level 9 page 1.
    const Case cases[] = {
        {"11 at her highest, 12 due", owning({{11, 10}}), 10, 3, 2},
        {"the level is short of 12's", owning({{11, 10}}), 9, 3, 1},
        {"not yet at her highest", owning({{11, 9}}), 30, 3, 1},
        {"the next one is owned", owning({{11, 10}, {12, 0}}), 30, 4, 2},
        {"a page past the list is never opened", owning({{11, 10}}), 10, 1, 1},
        {"an empty list has no page", {}, 30, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(beauty::startPage(c.listSize, c.beauties.size(), c.beauties, kPlayer, c.level, chain), c.page)
            << c.what;
    }
}

TEST(BeautyRules, MoodBandsAndTheRawCharmAfterATouch) {
    struct Case {
        int64_t charm;
        const char* key;
        engine::Color colour;
    };
    // Both edges of each band are tried: 0 to 74, 75 to 100, 101 to 124, and from 125 up without a
    // limit.
    for (const Case& c : {Case{0, "lowmood", {255, 0, 0}}, Case{74, "lowmood", {255, 0, 0}},
                          Case{75, "normalmood", {255, 127, 0}}, Case{100, "normalmood", {255, 127, 0}},
                          Case{101, "happymood", {255, 255, 0}}, Case{124, "happymood", {255, 255, 0}},
                          Case{125, "fullmood", {0, 255, 0}}, Case{400, "fullmood", {0, 255, 0}}}) {
        const beauty::Mood mood = beauty::moodOf(c.charm);
        EXPECT_STREQ(mood.key, c.key) << c.charm;
        EXPECT_EQ(mood.colour, c.colour) << c.charm;
    }
    EXPECT_STREQ(beauty::moodAfterTouch(150)->key, "fullmood");
    EXPECT_FALSE(beauty::moodAfterTouch(151)) << "past 150 the word stays";
}

TEST(BeautyRules, EffectsTakeWholeNumbersOrPercentagesAndKeepTheirSign) {
    // A fraction becomes a percentage with the rest cut off, 15.5 to 15, while a whole number
    // passes unchanged.
    EXPECT_EQ(beauty::effectAmount(0.155, false), 15);
    EXPECT_EQ(beauty::effectAmount(0.2, false), 20);
    EXPECT_EQ(beauty::effectAmount(40, true), 40);
    Json::Value effects;
    Json::Reader().parse(R"({"2": {"value": -0.155}, "10": {"value": 7}, "3": 5, "4": {"other": 1}})", effects);
    // Effect 2 is the one read as a fraction; the others count as whole numbers.
    const auto wholeNumber = [](uint32_t id) { return id != 2; };
    std::vector<std::pair<int64_t, int64_t>> seen;
    // Stands in for the real formula and records its arguments, so the test sees what was passed
    // in as well as what came out.
    const auto value = [&](int64_t amount, int64_t charm) {
        seen.emplace_back(amount, charm);
        return amount + charm;
    };
    const std::vector<beauty::EffectValues> shown = beauty::skillEffects(effects, wholeNumber, value, 100, 110);
    // Members in the reader's order: "10" before "2"; an effect without its value object is left out.
    ASSERT_EQ(shown.size(), 2u);
    // 7 + 100 now and 7 + 110 at the next charm.
    EXPECT_EQ(shown[0].now, 107);
    EXPECT_EQ(shown[0].next, 117);
    EXPECT_EQ(shown[1].now, -115) << "the formula sees 15 and the result is negated";
    EXPECT_EQ(shown[1].next, -125);
    // Each effect calls the formula for now and then for next, so the third call is the first one
    // for effect 2: the size 15 without its sign, at charm 100.
    EXPECT_EQ(seen[2], (std::pair<int64_t, int64_t>{15, 100}));
    EXPECT_TRUE(beauty::skillEffects(Json::Value(), wholeNumber, value, 1, 2).empty());
}

TEST(BeautyRules, ALineIsPickedWithinTheLines) {
    EXPECT_EQ(beauty::pickLine(3, 0.0), 0u);
    // 3 x 0.999 is 2.997 and is cut to 2; a full 1.0 would give 3, one past the last index.
    EXPECT_EQ(beauty::pickLine(3, 0.999), 2u);
    EXPECT_EQ(beauty::pickLine(3, 1.0), 2u) << "a value of one is the last line";
    EXPECT_FALSE(beauty::pickLine(0, 0.5)) << "no line to say";
}

TEST(BeautyRules, SlotsOpenFreeThenByLevel) {
    // Two free slots and one for each listed level make four. Level 40 passes 30 but not 50.
    const std::vector<beauty::Slot> slots = beauty::slots(2, {30, 50}, 40);
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_TRUE(slots[0].open && slots[1].open && slots[2].open);
    EXPECT_FALSE(slots[3].open);
    EXPECT_EQ(slots[3].openLevel, 50);
    EXPECT_EQ(beauty::slots(-1, {30}, 30).size(), 1u) << "a negative free count opens none";
}

TEST(BeautyRules, EachHeldRelationTakesOneSlotAndTheRescueListHoldsOnlyOwnBeautiesHeldByOthers) {
    constexpr uint32_t kRival = 90001;
    constexpr uint32_t kCandid = 3;
    beauty::RelationMap relations;
    // The first name is the beauty's owner and the second her present holder; the two rules differ
    // in how they compare these with the player.
    const auto add = [&](uint8_t id, uint32_t owner, uint32_t holder) {
        const uint64_t key = beauty::composeId(id, owner);
        relations[key] = {key, id, owner, "", holder, "", 0, 0, 0, 0};
        return key;
    };
    const uint64_t ownHome = add(11, kPlayer, kPlayer);
    const uint64_t ownAway = add(12, kPlayer, kRival);
    const uint64_t rivalsCandid = add(3, kRival, kPlayer);
    const uint64_t ownCandid = add(3, kPlayer, kPlayer);
    const uint64_t caught = add(14, kRival, kPlayer);
    const std::vector<beauty::Held> held = beauty::heldBeauties(relations, kPlayer, kCandid, 4);
    std::vector<uint64_t> slotIds;
    for (const beauty::Held& each : held) slotIds.push_back(each.relation.playerBeautyId);
    // Key order; the rival's candid beauty fills one slot, not two, marked as candid; own beauties other than the
    // candid one none.
    std::vector<uint64_t> expected{ownCandid, rivalsCandid, caught};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(slotIds, expected);
    for (const beauty::Held& each : held) EXPECT_EQ(each.candid, each.relation.beautyId == kCandid);
    EXPECT_EQ(beauty::heldBeauties(relations, kPlayer, kCandid, 2).size(), 2u) << "no slot past the last";
    // Own beauties held by the player, 11 and the candid 3, need no rescue, and 14 belongs to the
    // rival. That leaves 12.
    EXPECT_EQ(beauty::rescueList(relations, kPlayer), std::vector<uint64_t>{ownAway});
    (void)ownHome;
}

}  // namespace

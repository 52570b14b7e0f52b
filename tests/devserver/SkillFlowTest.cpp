// What the skills ask of the stand-in server: the list, a level learned for yueli with what it changes sent first,
// the next skill opened after the last level, and the refusals a player meets.
#include <gtest/gtest.h>

#include "devserver/features/Features.h"
#include "devserver/state/World.h"
#include "net/protocol/messages/Items.h"
#include "net/protocol/messages/Role.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "tests/devserver/Flow.h"

namespace devserver {
namespace {

using namespace test::flow;

class SkillFlowTest : public test::FlowTest {
protected:
    // A skill is addressed by an id composed of its number and the player's id. An id can thus be
    // built for a skill the player does not own, which the refusal of skill 14 relies on.
    Frames upgrade(uint16_t skill) {
        CCmd132 request;
        request.playerSkillId = composedId(skill, account.playerId);
        return ask(request);
    }
    // Points into the role's live list, so writing through it prepares a test. Look the skill up
    // again after an upgrade, since opening a new skill adds a row and may move the others.
    playerSkill* owned(uint16_t skill) {
        for (playerSkill& row : role().skills.playerSkillRow)
            if (row.skillId == skill) return &row;
        return nullptr;
    }
};

TEST_F(SkillFlowTest, ALevelCostsYueliAndRaisesTheAttributesWhichComeBeforeTheReply) {
    const Frames list = ask(CCmd130{});
    ASSERT_EQ(numbers(list), Numbers{-130});
    EXPECT_EQ(only<SCmd130>(list).playerSkillRow.size(), 2u);

    const uint32_t yueli = role().resources.playerYueli;
    const uint32_t defence = role().attributes.defence;
    const Frames frames = upgrade(12);
    ASSERT_EQ(numbers(frames), (Numbers{-130, -120, -150, -132}));
    const SCmd130 changed = only<SCmd130>(frames);
    // The full list has two skills but the push has one row: an upgrade sends only what changed.
    ASSERT_EQ(changed.playerSkillRow.size(), 1u);
    EXPECT_EQ(changed.playerSkillRow[0].skillLevel, 4);
    EXPECT_EQ(only<SCmd120>(frames).playerYueli, yueli - 380) << "level 4 of a skill of base 100";
    EXPECT_EQ(only<SCmd150>(frames).defence, defence + 1) << "the effect of level 4 over level 3";
    EXPECT_EQ(only<SCmd132>(frames).code, 1);
}

TEST_F(SkillFlowTest, TheLastLevelOpensTheProfessionsNextSkillAtLevelZero) {
    // One level below the last, so that a single upgrade both reaches level 5 and opens skill 13.
    owned(12)->skillLevel = 4;
    const SCmd130 changed = only<SCmd130>(upgrade(12));
    ASSERT_EQ(changed.playerSkillRow.size(), 2u);
    EXPECT_EQ(changed.playerSkillRow[0].skillLevel, 5);
    EXPECT_EQ(changed.playerSkillRow[1].skillId, 13);
    EXPECT_EQ(changed.playerSkillRow[1].skillLevel, 0);
    // The opened skill's id is composed in the same way, so `upgrade(13)` would find it.
    EXPECT_EQ(changed.playerSkillRow[1].playerSkillId, composedId(13, account.playerId));
    ASSERT_NE(owned(13), nullptr);
}

TEST_F(SkillFlowTest, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        uint16_t skill;
        int16_t code;
    };
    const std::vector<Case> cases = {
        {"too little yueli", [this] { role().resources.playerYueli = 10; }, 12, 6},
        {"a skill not opened", [] {}, 14, 0},
        {"the last level reached", [this] { owned(12)->skillLevel = 5; }, 12, 0},
        {"a role below the skill's level", [this] { role().role.roleLevel = 3; }, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one role, so each starts from values at which skill 12 could be learned,
        // and `prepare` then spoils one of them. Without this reset the 10 yueli of the first case
        // would carry over into the next ones.
        owned(12)->skillLevel = 3;
        role().resources.playerYueli = 3000;
        role().role.roleLevel = 30;
        c.prepare();
        // Taken after `prepare`, so that its own changes are not mistaken for effects of the
        // refused request.
        const auto before = role().skills.playerSkillRow.size();
        const uint32_t yueli = role().resources.playerYueli;
        const Frames frames = upgrade(c.skill);
        ASSERT_EQ(numbers(frames), Numbers{-1});
        EXPECT_EQ(only<SCmd1>(frames).code, c.code);
        EXPECT_EQ(role().resources.playerYueli, yueli);
        EXPECT_EQ(role().skills.playerSkillRow.size(), before);
    }
}

}  // namespace
}  // namespace devserver

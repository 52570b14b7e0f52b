/*
 * Defines small Lua functions in the script host, calls them through FormulaUtils and LuaFunc, and
 * checks the number or truth value that comes back. `Script` keeps no state of its own: it runs
 * its text on whatever `engine::luaHost()` returns and reads answers back from Lua globals. So a
 * function stays defined until a later text replaces it or sets it to nil, and several tests rely
 * on that to change a rule halfway.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include "engine/script/LuaHost.h"
#include "services/script/FormulaUtils.h"
#include "tests/services/Files.h"
#include "tests/support/Support.h"

namespace {

/// The game's script host, running `script`.
class Script {
public:
    explicit Script(const std::string& script = "") { run(script); }
    // Text that fails to compile or run fails the test but does not stop it, so the checks after
    // it still run.
    void run(const std::string& script) { EXPECT_TRUE(engine::luaHost().runString(script, "test")); }
    // Goes through the Lua global `result`, overwriting it. `number("seen")` runs `result = seen`,
    // so the argument must be one Lua expression.
    double number(const char* expression) {
        run(std::string("result = ") + expression);
        return global("result");
    }
    // The height of the Lua stack; 0 after a call shows that it left nothing behind.
    int top() const { return lua_gettop(engine::luaHost().state()); }

private:
    static double global(const char* name) {
        lua_State* state = engine::luaHost().state();
        lua_getglobal(state, name);
        // Gives 0 for a value that is not a number, so an unset global reads as 0. The pop below
        // undoes the push of lua_getglobal, or `top` would count it.
        double value = lua_tonumber(state, -1);
        lua_pop(state, 1);
        return value;
    }
};

TEST(FormulaUtils, TruncatesClampsAndReadsNonNumbersAsZero) {
    Script script;
    struct Case {
        const char* body;
        int32_t result;
    };
    // 0/0 is NaN and gives 0, while 1/0 is infinity and clamps just as 1e12 does.
    const Case cases[] = {
        {"return 12.9", 12}, {"return -3.7", -3},        {"return 'many'", 0},        {"return nil", 0},
        {"return 0/0", 0},   {"return 1e12", INT32_MAX}, {"return -1e12", INT32_MIN}, {"return 1/0", INT32_MAX},
        {"return '42'", 42},  // a numeric text is a number to Lua
    };
    for (const auto& [body, result] : cases) {
        // Replaces the previous case's function; the bodies ignore `vip`.
        script.run(std::string("function maxEnergy(vip) ") + body + " end");
        EXPECT_EQ(FormulaUtils::maxEnergy(3), result) << body;
    }
    EXPECT_EQ(script.top(), 0);
}

TEST(FormulaUtils, PassesArgumentsInOrderAsNumbers) {
    // Each argument is weighted by its place, so swapping two unequal ones changes the sum: 1*1 +
    // 2*2 + ... + 9*9 = 285.
    Script script(R"(
        function getPower(...) local s = 0 for i, v in ipairs({...}) do s = s + i * v end return s end
        function strengthenSilverSpend(a, b, c, d) return a * 1000 + b * 100 + c * 10 + d end)");
    EXPECT_EQ(FormulaUtils::getPower(1, 2, 3, 4, 5, 6, 7, 8, 9), 285);
    EXPECT_EQ(FormulaUtils::strengthenSilverSpend(1, 2, 3, 4), 1234);
    script.run("function needYueli(a, b) return a - b end");
    // The script returns 3999999999, which clamps to INT32_MAX. An argument wrapped to -294967296
    // would have given a negative result.
    EXPECT_EQ(FormulaUtils::needYueli(4000000000u, 1), 2147483647);  // unsigned, not wrapped to negative
}

TEST(FormulaUtils, ReportsAMissingFunctionOrAnErrorAndGivesZero) {
    // A global that holds a number, as getExpTimeMax does here, is reported in the same way as one
    // that is not there.
    Script script("function getPower() error('broken rule') end getExpTimeMax = 5");
    EXPECT_EQ(FormulaUtils::maxEnergy(1), 0);
    EXPECT_TRUE(test::complained("maxEnergy: no such function"));
    EXPECT_EQ(FormulaUtils::getExpTimeMax(), 0);
    EXPECT_TRUE(test::complained("getExpTimeMax: no such function"));
    EXPECT_EQ(FormulaUtils::getPower(1, 1, 1, 1, 1, 1, 1, 1, 1), 0);
    EXPECT_TRUE(test::complained("broken rule"));
    EXPECT_EQ(script.top(), 0);
}

TEST(FormulaUtils, RunsInAnyScriptState) {
    lua_State* own = luaL_newstate();
    // No standard library is opened in this state, so the function may use only the bare language.
    luaL_dostring(own, "function maxEnergy(vip) return 100 + vip end");
    EXPECT_EQ(FormulaUtils::callIn(own, "maxEnergy", {5}), 105);
    lua_close(own);
    EXPECT_EQ(FormulaUtils::callIn(nullptr, "maxEnergy", {5}), 0);
    EXPECT_TRUE(test::complained("no script engine"));
}

TEST(FormulaUtils, NpcDefenceCallsTheNameWithItsTrailingBlank) {
    // The plain name returns 1 and the one with the blank returns 20 + 3, so 23 tells which was
    // called. Once the second is nil the plain one still exists, yet the result is 0: there is no
    // falling back to it.
    Script script(
        R"(function getNpcDefence(a, b) return 1 end _G["getNpcDefence "] = function(a, b) return a + b end)");
    EXPECT_EQ(FormulaUtils::getNpcDefence(20, 3), 23);
    script.run("_G['getNpcDefence '] = nil");
    EXPECT_EQ(FormulaUtils::getNpcDefence(20, 3), 0);
    EXPECT_TRUE(test::complained("getNpcDefence : no such function"));
}

TEST(LuaFunc, HandsEventsToTheScript) {
    Script script(R"(
        function menuEvent(id) return id end
        function activityEvent(id) seen = id return 0.5 end
        function protocalEvent(number, body) seen = number * 1000 + #body return body:byte(2) == 0 and 1 or 0 end)");
    EXPECT_FALSE(LuaFunc::menuEvent(0));
    EXPECT_TRUE(LuaFunc::menuEvent(2));
    EXPECT_FALSE(LuaFunc::activityEvent(150));  // 0.5 truncates to 0
    EXPECT_EQ(script.number("seen"), 150);
    // The explicit length keeps the zero bytes: Lua sees 4 bytes, the second of them 0. Read as a
    // C string, the body would end after "a".
    EXPECT_TRUE(LuaFunc::protocalEvent(-732, std::string_view("a\0b\0", 4)));
    EXPECT_EQ(script.number("seen"), -732 * 1000 + 4);
    script.run("menuEvent = nil");
    EXPECT_FALSE(LuaFunc::menuEvent(7));
    EXPECT_TRUE(test::complained("menuEvent"));
}

TEST(PackagedScript, DefinesEveryFormulaWithAFiniteRule) {
    test::useSamplePack();
    ASSERT_TRUE(engine::luaHost().runFile("script/src/main.lua"));
    // Runs an empty text, so what main.lua has just defined stays in place.
    Script script;
    EXPECT_EQ(FormulaUtils::all().size(), 141u);
    for (const auto& formula : FormulaUtils::all()) {
        std::string args;
        for (int i = 0; i < formula.arguments; ++i) args += i ? ", 5" : "5";
        // Indexes `_G` because a name with a trailing blank cannot be written as a Lua identifier.
        const std::string call = std::string("_G['") + formula.luaName + "'](" + args + ")";
        // Reads the raw double instead of calling through FormulaUtils, whose conversion turns NaN
        // into 0 and clamps infinity and would hide both.
        const double value = script.number(call.c_str());
        EXPECT_TRUE(std::isfinite(value)) << formula.name;
        EXPECT_GE(value, 0) << formula.name;
    }
    // Costs grow with what is bought.
    EXPECT_LT(FormulaUtils::strengthenSilverSpend(10, 2, 10, 10), FormulaUtils::strengthenSilverSpend(10, 3, 10, 10));
    EXPECT_LT(FormulaUtils::upgradeBuildNeedExp(1), FormulaUtils::upgradeBuildNeedExp(2));
    EXPECT_EQ(FormulaUtils::getExpTimeMax(), 8 * 3600);
    EXPECT_TRUE(LuaFunc::activityEvent(150));
}

}  // namespace

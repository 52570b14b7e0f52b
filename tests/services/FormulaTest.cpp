#include <gtest/gtest.h>
#include <lua.hpp>

#include "services/script/FormulaUtils.h"
#include "tests/support/Support.h"

namespace {

/// A Lua state of our own, installed for the formulas, running `script`.
class Script {
public:
    explicit Script(const std::string& script = "") : mState(luaL_newstate()) {
        luaL_openlibs(mState);
        FormulaUtils::setState(mState);
        run(script);
    }
    ~Script() {
        FormulaUtils::setState(nullptr);
        lua_close(mState);
    }
    void run(const std::string& script) {
        if (luaL_dostring(mState, script.c_str()) != 0) ADD_FAILURE() << lua_tostring(mState, -1);
    }
    double number(const char* expression) {
        run(std::string("result = ") + expression);
        lua_getglobal(mState, "result");
        double value = lua_tonumber(mState, -1);
        lua_pop(mState, 1);
        return value;
    }
    int top() const { return lua_gettop(mState); }

private:
    lua_State* mState;
};

TEST(FormulaUtils, TruncatesClampsAndReadsNonNumbersAsZero) {
    Script script;
    struct Case {
        const char* body;
        int32_t result;
    };
    const Case cases[] = {
        {"return 12.9", 12}, {"return -3.7", -3},        {"return 'many'", 0},        {"return nil", 0},
        {"return 0/0", 0},   {"return 1e12", INT32_MAX}, {"return -1e12", INT32_MIN}, {"return 1/0", INT32_MAX},
        {"return '42'", 42},  // a numeric text is a number to Lua
    };
    for (const auto& [body, result] : cases) {
        script.run(std::string("function maxEnergy(vip) ") + body + " end");
        EXPECT_EQ(FormulaUtils::maxEnergy(3), result) << body;
    }
    EXPECT_EQ(script.top(), 0);
}

TEST(FormulaUtils, PassesArgumentsInOrderAsNumbers) {
    Script script(R"(
        function getPower(...) local s = 0 for i, v in ipairs({...}) do s = s + i * v end return s end
        function strengthenSilverSpend(a, b, c, d) return a * 1000 + b * 100 + c * 10 + d end)");
    EXPECT_EQ(FormulaUtils::getPower(1, 2, 3, 4, 5, 6, 7, 8, 9), 285);
    EXPECT_EQ(FormulaUtils::strengthenSilverSpend(1, 2, 3, 4), 1234);
    script.run("function needYueli(a, b) return a - b end");
    EXPECT_EQ(FormulaUtils::needYueli(4000000000u, 1), 2147483647);  // unsigned, not wrapped to negative
}

TEST(FormulaUtils, ReportsAMissingFunctionOrAnErrorAndGivesZero) {
    Script script("function getPower() error('broken rule') end getExpTimeMax = 5");
    EXPECT_EQ(FormulaUtils::maxEnergy(1), 0);
    EXPECT_TRUE(test::complained("maxEnergy: no such function"));
    EXPECT_EQ(FormulaUtils::getExpTimeMax(), 0);
    EXPECT_TRUE(test::complained("getExpTimeMax: no such function"));
    EXPECT_EQ(FormulaUtils::getPower(1, 1, 1, 1, 1, 1, 1, 1, 1), 0);
    EXPECT_TRUE(test::complained("broken rule"));
    EXPECT_EQ(script.top(), 0);
}

TEST(FormulaUtils, WithoutAScriptEngineGivesZero) {
    EXPECT_EQ(FormulaUtils::maxEnergy(1), 0);
    EXPECT_TRUE(test::complained("no script engine"));
}

TEST(FormulaUtils, NpcDefenceCallsTheNameWithItsTrailingBlank) {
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
    EXPECT_TRUE(LuaFunc::protocalEvent(-732, std::string_view("a\0b\0", 4)));
    EXPECT_EQ(script.number("seen"), -732 * 1000 + 4);
    script.run("menuEvent = nil");
    EXPECT_FALSE(LuaFunc::menuEvent(7));
    EXPECT_TRUE(test::complained("menuEvent"));
}

TEST(PackagedScript, DefinesEveryFormulaWithAFiniteRule) {
    Script script;
    script.run("package.path = '" + (test::packDir() / "resources-iphonehd/script/src/?.lua").string() + "'");
    script.run("require 'main'");
    EXPECT_EQ(FormulaUtils::all().size(), 141u);
    for (const auto& formula : FormulaUtils::all()) {
        std::string args;
        for (int i = 0; i < formula.arguments; ++i) args += i ? ", 5" : "5";
        const std::string call = std::string("_G['") + formula.luaName + "'](" + args + ")";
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

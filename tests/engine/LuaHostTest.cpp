/*
 * Runs Lua scripts through a LuaHost and checks both what comes back and which complaint a failure
 * leaves. The fixture sets pack in the scratch directory as the resource root and writable beside
 * it as the writable path, and tests put scripts there or pass them as text. After a failed run or
 * call, test::complained looks for its message. When a test ends the Lua stack must be empty, so a
 * host method that leaves a value behind fails the test that used it.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include "engine/files/FileUtils.h"
#include "engine/script/LuaHost.h"
#include "tests/support/Support.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

class LuaHostTest : public testing::Test {
protected:
    void SetUp() override {
        fileUtils().setResourceRoot(test::scratchDir() / "pack");
        fileUtils().setWritablePath(test::scratchDir() / "writable");
        fs::create_directories(test::scratchDir() / "writable");
    }

    void TearDown() override { EXPECT_EQ(lua_gettop(host.state()), 0) << "the stack is left unbalanced"; }

    LuaHost host;
};

TEST_F(LuaHostTest, CallsGlobalsOfAScriptFileWithNumbersAndStrings) {
    test::writeFile("pack/script/main.lua", R"(
        function add(a, b) return a + b end
        function name(family, rank) return family .. rank end
        function nothing() end
        function yes() return true end
    )");
    ASSERT_TRUE(host.runFile("script/main.lua"));
    EXPECT_EQ(host.callNumber("add", {2, 3.5}), 5.5);
    // The whole number must reach Lua in a form that joins as "3" and not as "3.0".
    EXPECT_EQ(host.callString("name", {"李", 3}), "李3");
    // A function that returns nothing still gives a result, an empty ScriptValue. Only a failed
    // call gives nullopt.
    EXPECT_EQ(host.call("nothing"), ScriptValue());
    EXPECT_EQ(host.call("yes"), ScriptValue(true));
    EXPECT_TRUE(host.hasFunction("add"));
    EXPECT_FALSE(host.hasFunction("subtract"));
}

TEST_F(LuaHostTest, AFailedCallIsOneComplaintAndNoResult) {
    ASSERT_TRUE(
        host.runString("function fail() error('out of rice') end\n"
                       "function word() return 'rice' end\n"
                       "function count() return 3 end\n"
                       "notAFunction = 4",
                       "setup"));
    struct Case {
        std::function<bool()> call;
        const char* complaint;
    };
    // The first three calls fail in the call itself. "word" and "count" run well and fail on the
    // type of their result: callString refuses the number 3, though Lua itself would turn it into
    // text.
    const Case cases[] = {
        {[&] { return !host.call("missing").has_value(); }, "no script function missing"},
        {[&] { return !host.call("notAFunction").has_value(); }, "no script function notAFunction"},
        {[&] { return !host.call("fail").has_value(); }, "out of rice"},
        {[&] { return !host.callNumber("word").has_value(); }, "word gave no number"},
        {[&] { return !host.callString("count").has_value(); }, "count gave no string"},
    };
    for (const auto& [call, complaint] : cases) {
        EXPECT_TRUE(call()) << complaint;
        EXPECT_TRUE(test::complained(complaint)) << complaint;
    }
    EXPECT_EQ(host.callNumber("count"), 3);  // the state goes on working
}

TEST_F(LuaHostTest, AMissingOrBrokenScriptIsNamedInOneComplaint) {
    EXPECT_FALSE(host.runFile("script/absent.lua"));
    EXPECT_TRUE(test::complained("missing script script/absent.lua"));
    test::writeFile("pack/script/broken.lua", "function broken(\n");
    EXPECT_FALSE(host.runFile("script/broken.lua"));
    EXPECT_TRUE(test::complained("broken.lua"));
    // The error value is a table and carries no message text, so the complaint has to name its
    // type instead.
    test::writeFile("pack/script/throws.lua", "error({})");
    EXPECT_FALSE(host.runFile("script/throws.lua"));
    EXPECT_TRUE(test::complained("error object is a table"));
}

TEST_F(LuaHostTest, ScriptsFromTheWritableFolderAreRefusedHoweverTheyAreReached) {
    const fs::path download = test::writeFile("writable/script/evil.lua", "evil = true");
    test::writeFile("pack/script/good.lua", "good = true return 1");
    fs::create_directories(test::scratchDir() / "pack/script/linked");
    fs::create_symlink(download, test::scratchDir() / "pack/script/linked/evil.lua");
    // This links a whole folder, so that require can meet a file whose own path holds no link.
    fs::create_symlink(test::scratchDir() / "writable/script", test::scratchDir() / "pack/script/folder");

    fileUtils().setSearchPaths({(test::scratchDir() / "writable").string(), "."});
    // The four names are the absolute path, a find through the search paths, a linked file, and a
    // climb: from pack/script two steps up is the scratch directory, then down into writable.
    for (const std::string& name :
         {download.string(), std::string("script/evil.lua"), std::string("script/linked/evil.lua"),
          std::string("script/../../writable/script/evil.lua")}) {
        EXPECT_FALSE(host.runFile(name)) << name;
        EXPECT_TRUE(test::complained("refused to run")) << name;
    }

    const std::string downloadPath = download.string();
    // Lua's own loaders are closed too. dofile raises an error, so the run fails, while loadfile
    // returns nil and the script goes on.
    EXPECT_FALSE(host.runString("dofile('" + downloadPath + "')", "dofile"));
    EXPECT_TRUE(test::complained("cannot load"));
    EXPECT_TRUE(host.runString("assert(loadfile('" + downloadPath + "') == nil)", "loadfile"));
    EXPECT_FALSE(host.runString("require 'script.folder.evil'", "require"));
    EXPECT_TRUE(test::complained("not found"));
    EXPECT_TRUE(host.runString("assert(require 'script.good' == 1 and good)", "require"));
    // The assert comes first: had evil.lua run earlier, it would fail here and the complaint about
    // 'absent' would not appear.
    EXPECT_FALSE(host.runString("assert(evil == nil) require 'absent'", "require"));
    EXPECT_TRUE(test::complained("module 'absent' not found"));
    EXPECT_EQ(host.call("evil"), std::nullopt);
    EXPECT_TRUE(test::complained("no script function evil"));
}

TEST_F(LuaHostTest, DefinedFunctionsTakeArgumentsAndTheirExceptionsBecomeScriptErrors) {
    std::vector<ScriptValue> seen;
    host.define("note", [&](const std::vector<ScriptValue>& args) -> ScriptValue {
        seen = args;
        return "noted";
    });
    host.define("refuse", [](const std::vector<ScriptValue>&) -> ScriptValue { throw std::runtime_error("no way"); });
    // The second form of define gets the raw state. The stack is counted before the push, so
    // top(1, 2) returns 2 and relay gives "noted2".
    host.define("top", [](lua_State* state) {
        lua_pushinteger(state, lua_gettop(state));
        return 1;
    });
    ASSERT_TRUE(host.runString("function relay() return note(1, 'two', true, nil, {}) .. top(1, 2) end", "defs"));
    EXPECT_EQ(host.callString("relay"), "noted2");
    // The nil and the table both arrive as empty values and keep their places, so five arguments
    // are seen.
    EXPECT_EQ(seen, (std::vector<ScriptValue>{1, "two", true, {}, {}}));

    ASSERT_TRUE(host.runString("function tryRefuse() local ok, message = pcall(refuse) return message end", "defs"));
    // The message is the exception's text alone, with no script position before it.
    EXPECT_EQ(host.callString("tryRefuse"), "no way");
    EXPECT_FALSE(host.runString("refuse()", "caller"));
    EXPECT_TRUE(test::complained("no way"));
}

}  // namespace
}  // namespace engine

/*
 * Runs global Lua functions from native code and turns their one result into a 32-bit integer or a
 * bool. pushFunction puts the function on the Lua stack, the caller pushes the arguments, and
 * callPushed runs it and takes the result off again; truncated then makes the number fit. Each
 * path leaves the stack as high as it found it, so repeated calls cannot fill it.
 */
#include "services/script/FormulaUtils.h"

#include <cmath>
#include <limits>

#include <lua.hpp>

#include "engine/base/Log.h"
#include "engine/script/LuaHost.h"

namespace {

lua_State* currentState() {
    return engine::luaHost().state();
}

/// Pushes the global `name` when it is a function; reports and pushes nothing otherwise.
bool pushFunction(lua_State* state, const char* name) {
    if (!state) {
        engine::complain("script call {}: no script engine", name);
        return false;
    }
    lua_getglobal(state, name);
    if (lua_isfunction(state, -1)) return true;
    lua_pop(state, 1);
    engine::complain("script call {}: no such function", name);
    return false;
}

/// Runs the function under the pushed arguments and gives its one result as a number; 0 after a reported error.
double callPushed(lua_State* state, const char* name, int arguments) {
    // lua_pcall takes the function and its arguments off the stack and leaves one value, the
    // result or the error, so each branch pops exactly one.
    if (lua_pcall(state, arguments, 1, 0) != 0) {
        // Null when the error value is neither a string nor a number. The text belongs to the Lua
        // value, so it is reported before the pop.
        const char* message = lua_tostring(state, -1);
        engine::complain("script call {}: {}", name, message ? message : "error");
        lua_pop(state, 1);
        return 0;
    }
    const double result = lua_tonumber(state, -1);  // a non-number reads as 0
    lua_pop(state, 1);
    return result;
}

int32_t truncated(const char* name, double value) {
    if (std::isnan(value)) {
        engine::logWarning("script call {} gave NaN; 0 is used", name);
        return 0;
    }
    constexpr double kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
    // Casting a double outside the range of int32_t is undefined behaviour, so the bounds come
    // first: 3000000000 gives 2147483647, while -2.7 passes and is cast to -2.
    if (value < kLow || value > kHigh) {
        engine::logWarning("script call {} gave {}, beyond the range of its result", name, value);
        return value < kLow ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

// `withBody` sets the argument count, so an empty body still reaches the script as a second
// argument, an empty string. A result of 0.5 is truncated to 0 and counts as false.
bool event(const char* name, double first, std::string_view body = {}, bool withBody = false) {
    lua_State* state = currentState();
    if (!pushFunction(state, name)) return false;
    lua_pushnumber(state, first);
    if (withBody) lua_pushlstring(state, body.data(), body.size());
    return truncated(name, callPushed(state, name, withBody ? 2 : 1)) != 0;
}

// Each entry brings its own trailing comma, as the lists put nothing between their entries.
#define YAV_FORMULA_ENTRY_0(name, lua) {#name, lua, 0},
#define YAV_FORMULA_ENTRY_1(name, lua) {#name, lua, 1},
#define YAV_FORMULA_ENTRY_2(name, lua) {#name, lua, 2},
#define YAV_FORMULA_ENTRY_3(name, lua) {#name, lua, 3},
#define YAV_FORMULA_ENTRY_4(name, lua) {#name, lua, 4},
#define YAV_FORMULA_ENTRY_9(name, lua) {#name, lua, 9},

constexpr FormulaUtils::Formula kFormulas[] = {
    YAV_FORMULAS_0(YAV_FORMULA_ENTRY_0) YAV_FORMULAS_1(YAV_FORMULA_ENTRY_1) YAV_FORMULAS_2(YAV_FORMULA_ENTRY_2)
        YAV_FORMULAS_3(YAV_FORMULA_ENTRY_3) YAV_FORMULAS_4(YAV_FORMULA_ENTRY_4) YAV_FORMULAS_9(YAV_FORMULA_ENTRY_9)};

}  // namespace

int32_t FormulaUtils::call(const char* luaName, std::initializer_list<uint32_t> arguments) {
    return callIn(currentState(), luaName, arguments);
}

int32_t FormulaUtils::callIn(lua_State* state, const char* luaName, std::initializer_list<uint32_t> arguments) {
    if (!pushFunction(state, luaName)) return 0;
    for (uint32_t argument : arguments) lua_pushnumber(state, static_cast<lua_Number>(argument));
    return truncated(luaName, callPushed(state, luaName, static_cast<int>(arguments.size())));
}

std::span<const FormulaUtils::Formula> FormulaUtils::all() {
    return kFormulas;
}

bool LuaFunc::menuEvent(uint32_t id) {
    return event("menuEvent", id);
}

bool LuaFunc::protocalEvent(int16_t number, std::string_view body) {
    return event("protocalEvent", number, body, true);
}

bool LuaFunc::activityEvent(uint32_t id) {
    return event("activityEvent", id);
}

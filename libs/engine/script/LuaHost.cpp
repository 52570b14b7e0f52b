/*
 * Embeds a Lua state in the game: scripts are loaded from checked paths, called with converted
 * values and given C++ functions to call back. The constructor swaps the stock file loaders for
 * ones that pass through checkedPath, the same gate that runFile uses. Calls into scripts run
 * under lua_pcall with describeError as handler, and a failure goes through errorText into a
 * complaint. Calls out of scripts land in callDefinedFunction, which finds its C++ function
 * through two upvalues: the host's address and an index into mFunctions. Methods that use the Lua
 * stack leave it at the height they found.
 */
#include "engine/script/LuaHost.h"

#include <algorithm>
#include <system_error>

#include <lua.hpp>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {

// Opens the host's private members to the plain functions below, which Lua calls without an
// object. The host comes from the upvalues bound to the running closure, so host() and function()
// make sense only while a closure made by define() runs.
struct LuaHostAccess {
    static LuaHost* host(lua_State* state) { return static_cast<LuaHost*>(lua_touserdata(state, lua_upvalueindex(1))); }

    static std::optional<fs::path> checkedPath(std::string_view name) { return LuaHost::checkedPath(name, true); }

    static const LuaHost::Function& function(lua_State* state) {
        // An index out of range makes at() throw, which callDefined catches along with what the
        // function itself throws.
        return host(state)->mFunctions.at(static_cast<size_t>(lua_tointeger(state, lua_upvalueindex(2))));
    }
};

namespace {

ScriptValue valueAt(lua_State* state, int index) {
    // Asks for the actual type and converts nothing, so the text "5" stays text and callNumber
    // will not take it for a number. Tables, functions and other kinds without a counterpart
    // become nil.
    switch (lua_type(state, index)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(state, index) != 0;
        case LUA_TNUMBER:
            return lua_tonumber(state, index);
        case LUA_TSTRING: {
            size_t length = 0;
            const char* text = lua_tolstring(state, index, &length);
            // The explicit length keeps zero bytes inside the text. ScriptValue makes its own
            // copy, so the result outlives the stack slot it was read from.
            return std::string_view(text, length);
        }
        default:
            return {};
    }
}

void push(lua_State* state, const ScriptValue& value) {
    if (const bool* flag = value.flag()) {
        lua_pushboolean(state, *flag);
    } else if (const double* number = value.number()) {
        lua_pushnumber(state, *number);
    } else if (const std::string* text = value.text()) {
        lua_pushlstring(state, text->data(), text->size());
    } else {
        lua_pushnil(state);
    }
}

// Adds where the error happened to a message that is not a string, so that it still tells something.
int describeError(lua_State* state) {
    // Lua counts numbers as strings here, so they pass through as they are. A table, for example,
    // is replaced by "(error object is a table value)".
    if (!lua_isstring(state, 1)) lua_pushfstring(state, "(error object is a %s value)", luaL_typename(state, 1));
    return 1;
}

std::string errorText(lua_State* state) {
    const char* text = lua_tostring(state, -1);
    // Copied before the pop, because Lua may collect the string once it has left the stack.
    std::string message = text ? text : "unknown error";
    lua_pop(state, 1);
    // One line in the log, also for the list of places that `require` tried.
    std::replace_if(
        message.begin(), message.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
    return message;
}

// The functions below raise script errors. Nothing with a destructor may be alive when they do, so each does its work
// in a helper that leaves only a message or its results on the stack.

// Leaves a loaded chunk, or a message and returns false.
bool loadChecked(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    const auto path = LuaHostAccess::checkedPath(name);
    if (!path) {
        lua_pushfstring(state, "cannot load %s: it is missing or in the writable folder", name);
        return false;
    }
    // On failure luaL_loadfile leaves its message where the chunk would be, so callers find
    // exactly one new value on top either way.
    return luaL_loadfile(state, path->c_str()) == 0;
}

int loadFile(lua_State* state) {
    if (loadChecked(state)) return 1;
    lua_pushnil(state);
    // Moves the nil below the message, so that the script receives nil first and the reason
    // second.
    lua_insert(state, -2);
    return 2;
}

int doFile(lua_State* state) {
    if (!loadChecked(state)) return lua_error(state);
    lua_call(state, 0, LUA_MULTRET);
    // The name still lies at the bottom of the stack. Called with just a name, a chunk that
    // returns two values leaves three entries, and two are handed back.
    return lua_gettop(state) - 1;
}

enum class Search { kFound, kNotFound, kFailed };

// Pushes the loaded module, the load error, or a text that says where it looked.
Search findModule(lua_State* state) {
    // A wrong argument raises its error before the string exists, so nothing is left undestroyed.
    std::string name = luaL_checkstring(state, 1);
    std::replace(name.begin(), name.end(), '.', '/');
    name += ".lua";
    if (const auto path = LuaHostAccess::checkedPath(name)) {
        return luaL_loadfile(state, path->c_str()) == 0 ? Search::kFound : Search::kFailed;
    }
    // `require` joins the texts its searchers return into its own error, hence the leading line
    // break and tab.
    const std::string tried = "\n\tno file '" + name + "' in the package";
    lua_pushlstring(state, tried.data(), tried.size());
    return Search::kNotFound;
}

int searchModule(lua_State* state) {
    // The chunk and the "no file" text both go back as one value, and `require` tells them apart
    // by type. A file that exists but does not compile raises at once instead of letting the
    // search go on.
    return findModule(state) == Search::kFailed ? lua_error(state) : 1;
}

// Leaves the result, or a message and returns -1.
int callDefined(lua_State* state) {
    try {
        std::vector<ScriptValue> args;
        const int count = lua_gettop(state);
        args.reserve(static_cast<size_t>(count));
        for (int index = 1; index <= count; ++index) args.push_back(valueAt(state, index));
        // The result lies above the arguments, and returning 1 passes on just that top value.
        push(state, LuaHostAccess::function(state)(args));
        return 1;
    } catch (const std::exception& error) {
        lua_pushstring(state, error.what());
        return -1;
    }
}

int callDefinedFunction(lua_State* state) {
    const int results = callDefined(state);
    return results < 0 ? lua_error(state) : results;
}

bool isInside(const fs::path& path, const fs::path& folder) {
    // Compares whole path components, so "/data/saves" is not inside "/data/save". A folder
    // written with a trailing slash ends in an empty component; a mismatch at that last one still
    // counts as inside.
    auto [mismatch, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return mismatch == folder.end() || (mismatch->empty() && std::next(mismatch) == folder.end());
}

}  // namespace

LuaHost::LuaHost() : mState(luaL_newstate()) {
    luaL_openlibs(mState);

    lua_pushlightuserdata(mState, this);
    lua_pushcclosure(mState, loadFile, 1);
    lua_setglobal(mState, "loadfile");
    lua_pushlightuserdata(mState, this);
    lua_pushcclosure(mState, doFile, 1);
    lua_setglobal(mState, "dofile");

    // Modules come only through the host's own searcher: no native modules, no search of the working folder.
    lua_getglobal(mState, "package");
    lua_pushliteral(mState, "");
    lua_setfield(mState, -2, "path");
    lua_pushliteral(mState, "");
    lua_setfield(mState, -2, "cpath");
    lua_getfield(mState, -1, "loaders");
    // Clears from the end downwards and stops before entry 1, the standard lookup in
    // package.preload. The host's searcher then takes entry 2, which leaves no gap in the list
    // that `require` walks.
    for (int index = static_cast<int>(lua_objlen(mState, -1)); index > 1; --index) {
        lua_pushnil(mState);
        lua_rawseti(mState, -2, index);
    }
    lua_pushlightuserdata(mState, this);
    lua_pushcclosure(mState, searchModule, 1);
    lua_rawseti(mState, -2, 2);
    lua_pop(mState, 2);
}

LuaHost::~LuaHost() {
    // Closing the state can run finalizers written in scripts. mFunctions is destroyed only after
    // this body, so functions they call through the host still exist.
    lua_close(mState);
}

std::optional<fs::path> LuaHost::checkedPath(std::string_view name, bool quiet) {
    const std::string found = fileUtils().fullPathForFilename(name);
    if (found.empty()) {
        if (!quiet) complain("missing script {}", name);
        return std::nullopt;
    }
    // Resolved, so that neither a link nor a ".." leads into the writable folder unseen.
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(found), error);
    const std::string writablePath = fileUtils().writablePath();
    // An empty folder has no components, and isInside would count every path as inside it. Keeping
    // it empty lets the test below skip the comparison.
    const fs::path writable = writablePath.empty() ? fs::path() : fs::weakly_canonical(writablePath, error);
    if (error || (!writable.empty() && isInside(resolved, writable))) {
        if (!quiet) complain("refused to run {}: scripts never come from the writable folder", name);
        return std::nullopt;
    }
    return resolved;
}

bool LuaHost::runFile(std::string_view name) {
    const auto checked = checkedPath(name);
    if (!checked) return false;
    lua_pushcfunction(mState, describeError);
    // The handler sits beneath the chunk, and lua_pcall needs its absolute index. Cutting the
    // stack to one below it at the end also removes whatever a failure left.
    const int handler = lua_gettop(mState);
    bool done = luaL_loadfile(mState, checked->c_str()) == 0 && lua_pcall(mState, 0, 0, handler) == 0;
    if (!done) complain("script error in {}: {}", name, errorText(mState));
    lua_settop(mState, handler - 1);
    return done;
}

bool LuaHost::runString(std::string_view code, std::string_view chunkName) {
    lua_pushcfunction(mState, describeError);
    const int handler = lua_gettop(mState);
    // A leading "=" tells Lua to show the rest of the name as it is, instead of quoting it as
    // source text.
    const std::string name = "=" + std::string(chunkName);
    bool done =
        luaL_loadbuffer(mState, code.data(), code.size(), name.c_str()) == 0 && lua_pcall(mState, 0, 0, handler) == 0;
    if (!done) complain("script error in {}: {}", chunkName, errorText(mState));
    lua_settop(mState, handler - 1);
    return done;
}

std::optional<ScriptValue> LuaHost::protectedCall(std::string_view name, const ScriptValue* args, size_t count) {
    const int base = lua_gettop(mState);
    lua_pushcfunction(mState, describeError);
    lua_pushlstring(mState, name.data(), name.size());
    // Raw access skips metamethods on the global table. It runs outside lua_pcall, where an error
    // raised by a script's metamethod would have no handler.
    lua_rawget(mState, LUA_GLOBALSINDEX);
    std::optional<ScriptValue> result;
    if (!lua_isfunction(mState, -1)) {
        complain("no script function {}", name);
    } else {
        for (size_t index = 0; index < count; ++index) push(mState, args[index]);
        // Asking for one result makes Lua drop extra ones and fill in nil when the function
        // returns none.
        if (lua_pcall(mState, static_cast<int>(count), 1, base + 1) == 0) {
            result = valueAt(mState, -1);
        } else {
            complain("script error in {}: {}", name, errorText(mState));
        }
    }
    lua_settop(mState, base);
    return result;
}

std::optional<ScriptValue> LuaHost::call(std::string_view name, std::initializer_list<ScriptValue> args) {
    return protectedCall(name, args.begin(), args.size());
}

std::optional<ScriptValue> LuaHost::call(std::string_view name, const std::vector<ScriptValue>& args) {
    return protectedCall(name, args.data(), args.size());
}

std::optional<double> LuaHost::callNumber(std::string_view name, std::initializer_list<ScriptValue> args) {
    const auto result = call(name, args);
    if (!result) return std::nullopt;
    if (const double* number = result->number()) return *number;
    complain("script function {} gave no number", name);
    return std::nullopt;
}

std::optional<std::string> LuaHost::callString(std::string_view name, std::initializer_list<ScriptValue> args) {
    const auto result = call(name, args);
    if (!result) return std::nullopt;
    if (const std::string* text = result->text()) return *text;
    complain("script function {} gave no string", name);
    return std::nullopt;
}

void LuaHost::define(std::string_view name, Function function) {
    mFunctions.push_back(std::move(function));
    lua_pushlstring(mState, name.data(), name.size());
    lua_pushlightuserdata(mState, this);
    // The closure holds a position rather than a pointer, since the vector may move its elements
    // as it grows. Entries are only appended, so a position keeps naming the same function.
    lua_pushinteger(mState, static_cast<lua_Integer>(mFunctions.size() - 1));
    lua_pushcclosure(mState, callDefinedFunction, 2);
    lua_rawset(mState, LUA_GLOBALSINDEX);
}

void LuaHost::define(std::string_view name, int (*function)(lua_State*)) {
    lua_pushlstring(mState, name.data(), name.size());
    lua_pushcfunction(mState, function);
    lua_rawset(mState, LUA_GLOBALSINDEX);
}

bool LuaHost::hasFunction(std::string_view name) {
    lua_pushlstring(mState, name.data(), name.size());
    lua_rawget(mState, LUA_GLOBALSINDEX);
    const bool found = lua_isfunction(mState, -1);
    lua_pop(mState, 1);
    return found;
}

LuaHost& luaHost() {
    return shared<LuaHost>();
}

}  // namespace engine

#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct lua_State;

namespace engine {

/// A value that crosses between the game and its scripts: nil, a boolean, a number or a string.
class ScriptValue {
public:
    ScriptValue() = default;
    ScriptValue(bool flag) : mValue(flag) {}
    template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool>) ScriptValue(Number number)
        : mValue(static_cast<double>(number)) {}
    ScriptValue(const char* text) : mValue(std::string(text)) {}
    ScriptValue(std::string_view text) : mValue(std::string(text)) {}
    ScriptValue(std::string text) : mValue(std::move(text)) {}

    bool isNil() const { return std::holds_alternative<std::monostate>(mValue); }
    const bool* flag() const { return std::get_if<bool>(&mValue); }
    const double* number() const { return std::get_if<double>(&mValue); }
    const std::string* text() const { return std::get_if<std::string>(&mValue); }

    bool operator==(const ScriptValue&) const = default;

private:
    std::variant<std::monostate, bool, double, std::string> mValue;
};

/// The one script state of the game. Main thread only.
///
/// Script names are found through the search paths, and `require "a.b"` looks for "a/b.lua" the same way. Scripts
/// come from the package and never from the writable folder, where downloads land: a script, `dofile`, `loadfile` or
/// `require` that resolves there is refused. Every failure is one complaint; the caller gets no result and the game
/// goes on.
class LuaHost {
public:
    using Function = std::function<ScriptValue(const std::vector<ScriptValue>&)>;

    LuaHost();
    LuaHost(const LuaHost&) = delete;
    LuaHost& operator=(const LuaHost&) = delete;
    ~LuaHost();

    /// Runs a script file. False, with a complaint, when it is missing, refused or fails.
    bool runFile(std::string_view name);
    /// Runs a piece of script; `chunkName` names it in messages.
    bool runString(std::string_view code, std::string_view chunkName);

    /// Calls the global function `name` and returns its first result, nil when it gives none. A missing function or
    /// an error is a complaint and no result.
    std::optional<ScriptValue> call(std::string_view name, std::initializer_list<ScriptValue> args = {});
    std::optional<ScriptValue> call(std::string_view name, const std::vector<ScriptValue>& args);
    /// Like `call`, for a function that must answer with a number.
    std::optional<double> callNumber(std::string_view name, std::initializer_list<ScriptValue> args = {});
    /// Like `call`, for a function that must answer with a string.
    std::optional<std::string> callString(std::string_view name, std::initializer_list<ScriptValue> args = {});

    /// Makes `function` callable from scripts as the global `name`. What it throws becomes a script error.
    void define(std::string_view name, Function function);
    /// Registers a plain function with the script interface itself, for callers that need it whole.
    void define(std::string_view name, int (*function)(lua_State*));

    /// Whether the global `name` is a function.
    bool hasFunction(std::string_view name);

    /// For the rare caller that needs the script interface itself.
    lua_State* state() const { return mState; }

private:
    friend struct LuaHostAccess;

    /// The full path of a script that may run, else nothing and, unless `quiet`, a complaint.
    static std::optional<std::filesystem::path> checkedPath(std::string_view name, bool quiet = false);
    std::optional<ScriptValue> protectedCall(std::string_view name, const ScriptValue* args, size_t count);

    lua_State* mState = nullptr;
    std::vector<Function> mFunctions;
};

/// The game's script host, created on first use.
LuaHost& luaHost();

}  // namespace engine

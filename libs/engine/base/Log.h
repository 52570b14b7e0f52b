#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Lines below `level` are dropped. The default is Info.
void setLogLevel(LogLevel level);
void writeLog(LogLevel level, std::string_view line);

template <class... Args>
void logDebug(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

void reportComplaint(const std::string& complaint);

/// Reports, from any thread, something that correct code and content never cause: a missing picture, member, text or
/// table row, a script error. The game logs it and goes on; a test fails.
template <class... Args>
void complain(fmt::format_string<Args...> format, Args&&... args) {
    reportComplaint(fmt::format(format, std::forward<Args>(args)...));
}

/// `listener` hears every complaint on the thread that made it, one at a time.
void setComplaintListener(std::function<void(const std::string&)> listener);

}  // namespace engine

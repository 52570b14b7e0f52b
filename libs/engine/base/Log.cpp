/*
 * Filters log lines by level and writes them to stderr; a complaint is logged as an error, then
 * handed to the listener, if any.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {
namespace {

std::atomic<LogLevel> gLevel = LogLevel::Info;
std::mutex gListenerLock;
std::function<void(const std::string&)> gListener;

spdlog::logger makeLogger() {
    spdlog::logger logger("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger.set_pattern("%T.%e %^%L%$ %v");
    // The logger itself lets all four levels through, so gLevel alone decides what is dropped.
    logger.set_level(spdlog::level::debug);
    return logger;
}

}  // namespace

void setLogLevel(LogLevel level) {
    gLevel = level;
}

void writeLog(LogLevel level, std::string_view line) {
    // Indexed by LogLevel, so the order must match the enum.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                     spdlog::level::err};
    static spdlog::logger logger = makeLogger();
    if (level >= gLevel) logger.log(kLevels[static_cast<int>(level)], line);
}

void reportComplaint(const std::string& complaint) {
    writeLog(LogLevel::Error, complaint);
    // The listener runs under this non-recursive lock, so it must not complain or set a listener
    // itself.
    std::lock_guard hold(gListenerLock);
    if (gListener) gListener(complaint);
}

void setComplaintListener(std::function<void(const std::string&)> listener) {
    std::lock_guard hold(gListenerLock);
    gListener = std::move(listener);
}

}  // namespace engine

/*
 * Turns second counts and server times into display texts, keeping no state between calls.
 * Whole-number division by the unit sizes splits a count, each smaller unit working on the
 * remainder of the larger one. The two local helpers deal with counts below zero themselves, so
 * their callers can pass a raw difference.
 */
#include "services/utils/TimeUtils.h"

#include <cstdio>
#include <ctime>

#include "services/core/Clock.h"
#include "services/text/Format.h"
#include "services/utils/Countdown.h"

namespace {

constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400, kWeek = 604800;

// Hours take up whole days as well: 90061 seconds gives 25, 1 and 1.
std::string hoursMinutesSeconds(const char* pattern, int64_t seconds) {
    if (seconds < 0) seconds = 0;
    return formatText(pattern, seconds / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

/// The text for how long ago: `now` for none, the minute, hour and day patterns, `week` from a week on.
std::string ago(int64_t seconds, const char* now, const char* minutes, const char* hours, const char* days,
                const char* week) {
    if (seconds <= 0) return now;
    // The tests run from the smallest unit up and the division rounds down, so 7199 seconds still
    // reads as 1 hour.
    if (seconds < kHour) return formatText(minutes, seconds / kMinute);
    if (seconds < kDay) return formatText(hours, seconds / kHour);
    if (seconds < kWeek) return formatText(days, seconds / kDay);
    return week;
}

}  // namespace

std::string TimeUtils::getTimeString(int64_t endTime) {
    return hoursMinutesSeconds("%02d : %02d : %02d", endTime - gameclock::serverNow());
}

std::string TimeUtils::getRestCountTimeString(double seconds) {
    return Countdown(seconds).text();
}

std::string TimeUtils::getTimeStringWithSecond(int64_t seconds, const std::vector<std::string>& units) {
    // Checked first because the lines below index up to units[3].
    if (units.size() != 4) return "wrong";
    // 93784 seconds splits into 1 day, 2 hours, 3 minutes and 4 seconds.
    const int64_t days = seconds / kDay, hours = seconds % kDay / kHour, minutes = seconds % kHour / kMinute,
                  rest = seconds % kMinute;
    // Units below the first non-zero one stay in the text even at 0, so 3605 seconds shows 1 hour,
    // 0 minutes and 5 seconds.
    if (days > 0)
        return formatText("%d%s%2d%s%2d%s%2d%s", days, units[0], hours, units[1], minutes, units[2], rest, units[3]);
    if (hours > 0) return formatText("%2d%s%2d%s%2d%s", hours, units[1], minutes, units[2], rest, units[3]);
    if (minutes > 0) return formatText("%2d%s%2d%s", minutes, units[2], rest, units[3]);
    return formatText("%2d%s", rest, units[3]);
}

std::string TimeUtils::makeLocalTimeStringByServerTime(int64_t serverTime) {
    const std::tm local = gameclock::localTime(serverTime);
    char text[64];
    std::strftime(text, sizeof text, "   [%H:%M:%S %m/%d]", &local);
    std::printf("%s\n", text);
    return text;
}

std::string TimeUtils::getTimeOfOffline(int64_t seconds) {
    return ago(seconds, "当前在线", "离线%d分钟", "离线%d小时", "%d天前在线", "一周前在线");
}

std::string TimeUtils::getTimeLost(int64_t seconds) {
    return ago(seconds, "[电光火石间]", "[%d分钟前]", "[%d小时前]", "[%d天前]", "[一周前]");
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The time texts that the screens show. "Now" is the server's time (`gameclock::serverNow`).
class TimeUtils {
public:
    /// What is left until `endTime` (seconds since the epoch) as "hh : mm : ss", hours not capped at 24; zeros once
    /// it has passed.
    static std::string getTimeString(int64_t endTime);
    /// "hh:mm:ss" of a count of seconds; zeros for a negative count.
    static std::string getRestCountTimeString(double seconds);
    /// Days, hours, minutes and seconds with the four unit texts, from the largest unit that is not 0; "wrong" unless
    /// there are exactly four units.
    static std::string getTimeStringWithSecond(int64_t seconds, const std::vector<std::string>& units);
    /// "   [HH:MM:SS mm/dd]" of a server time in the device's local time, also written as a line to standard output.
    static std::string makeLocalTimeStringByServerTime(int64_t serverTime);
    /// When a friend or enemy was last online, from the seconds since.
    static std::string getTimeOfOffline(int64_t seconds);
    /// How long ago something happened, in brackets.
    static std::string getTimeLost(int64_t seconds);
};

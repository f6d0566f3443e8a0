/*
 * Converts by offset from a fixed epoch, so times before 1970 give negative seconds: 1.5 seconds
 * before it becomes -1, not -2.
 */
#include "save/TimeUtils.h"

const TimeUtils::DateTime& TimeUtils::Epoch() {
    static const DateTime epoch = std::chrono::sys_days{std::chrono::January / 1 / 1970};
    return epoch;
}

std::int64_t TimeUtils::GetUnixTime(DateTime dateTime) {
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime - Epoch()).count();
}

TimeUtils::DateTime TimeUtils::GetDateTime(std::int64_t unixTime) {
    return Epoch() + std::chrono::seconds(unixTime);
}

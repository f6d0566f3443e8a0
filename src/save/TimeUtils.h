// Conversion between points in time and whole seconds since 1970-01-01 00:00:00 UTC.
#pragma once

#include <chrono>
#include <cstdint>

class TimeUtils {
public:
    using DateTime = std::chrono::system_clock::time_point;

    // Whole seconds since the epoch, the fraction dropped toward zero.
    static std::int64_t GetUnixTime(DateTime dateTime);
    static DateTime GetDateTime(std::int64_t unixTime);

private:
    static const DateTime& Epoch();
};

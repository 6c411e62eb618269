#pragma once
#include <cstdint>
#include <string>

namespace eng {

// A point in time as 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian).
// `utc` tells whether the ticks count UTC or the local wall clock.
struct DateTime {
    int64_t ticks = 0;
    bool utc = true;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400LL * TicksPerSecond;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;
    // The last tick of 9999-12-31, the end of the calendar.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;
    // ticks + delta, held at the ends of the 64-bit range instead of overflowing (times read
    // from files or far-off delays can be anything).
    static int64_t AddTicks(int64_t ticks, int64_t delta);

    static DateTime FromUnixSeconds(double seconds, bool utc = true);
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              bool utc = true);
    double ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;  // 0 = Sunday
    // Midnight of the same day.
    DateTime Date() const;
    double TotalSecondsSinceMidnight() const;

    // Held at the ends of the 64-bit range, like AddTicks; NaN adds nothing.
    DateTime AddSeconds(double s) const;
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(ticks - other.ticks) / TicksPerSecond;
    }

    // yyyy-MM-dd HH:mm:ss
    std::string ToString() const;
    // yyyyMMddTHHmmssZ
    std::string ToCompactUtcString() const;

    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

}  // namespace eng

/*
 * Converts between ticks and calendar fields by way of whole days since 1970-01-01. FromParts goes
 * in through DaysFromCivil, the date getters come back through CivilFromDays, and the time getters
 * use what is left within the day. Divisions round down, so moments before 1970 fall on the right
 * day. The utc flag is only carried along; nothing here shifts between UTC and local time.
 */
#include "engine/core/DateTime.h"

#include <cstdio>
#include <limits>

namespace eng {
namespace {
// Days since 1970-01-01 for a civil date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the previous year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the truncating division round
    // down: year -1 gives -400 / 400 = -1.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 March gives 0, and 1 April gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing. The era's last day, 146096, gives (146096 - 100 + 4
    // - 1) / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
// C++ division truncates towards zero, so an inexact quotient of mixed signs needs one less: -1
// tick over TicksPerDay gives day -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds, bool utc) {
    return {UnixEpochTicks + static_cast<int64_t>(seconds * TicksPerSecond), utc};
}

// Hour, minute and second are simply added up, so hour 24 becomes midnight of the next day.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, bool utc) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return {UnixEpochTicks + secs * TicksPerSecond, utc};
}

int64_t DateTime::AddTicks(int64_t ticks, int64_t delta) {
    int64_t out = 0;
    if (!__builtin_add_overflow(ticks, delta, &out)) return out;
    // A sum can only overflow in the direction of delta, so its sign picks the end.
    return delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

DateTime DateTime::AddSeconds(double s) const {
    const double delta = s * TicksPerSecond;
    // 2^63 as a double: the first value an int64 can't hold.
    constexpr double kLimit = 9223372036854775808.0;
    int64_t d = 0;
    // Converting an out-of-range double to int64 is undefined, so both limits are tested before
    // the cast. NaN fails every comparison, even with itself, and leaves d at 0.
    if (delta >= kLimit)
        d = std::numeric_limits<int64_t>::max();
    else if (delta <= -kLimit)
        d = std::numeric_limits<int64_t>::min();
    else if (delta == delta)
        d = static_cast<int64_t>(delta);
    return {AddTicks(ticks, d), utc};
}

double DateTime::ToUnixSeconds() const { return static_cast<double>(ticks - UnixEpochTicks) / TicksPerSecond; }

static int64_t UnixDays(int64_t ticks) { return FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerDay); }

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(UnixDays(ticks), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(UnixDays(ticks), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(UnixDays(ticks), y, m, d);
    return d;
}
double DateTime::TotalSecondsSinceMidnight() const {
    const int64_t t = ticks - UnixEpochTicks;
    // Stays within 0 to TicksPerDay - 1 even before 1970: t = -1 gives the last tick of the
    // previous day.
    const int64_t inDay = t - FloorDiv(t, TicksPerDay) * TicksPerDay;
    return static_cast<double>(inDay) / TicksPerSecond;
}
int DateTime::Hour() const { return static_cast<int>(TotalSecondsSinceMidnight()) / 3600; }
int DateTime::Minute() const { return (static_cast<int>(TotalSecondsSinceMidnight()) / 60) % 60; }
int DateTime::Second() const { return static_cast<int>(TotalSecondsSinceMidnight()) % 60; }
int DateTime::DayOfWeek() const {
    const int64_t days = UnixDays(ticks);  // 1970-01-01 was a Thursday
    // Adding 7 lifts a negative remainder and 4 is Thursday: day -1 gives (-1 + 7 + 4) % 7 = 3, a
    // Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}
DateTime DateTime::Date() const {
    return {UnixEpochTicks + UnixDays(ticks) * TicksPerDay, utc};
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

// The Z is a literal and nothing is converted, so the ticks must already count UTC.
std::string DateTime::ToCompactUtcString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

}  // namespace eng

/*
 * Supplies UTC and local wall-clock time from a replaceable source. UtcNow asks the installed
 * source or else the system clock, and Now adds the local offset, which is either fixed or taken
 * from the platform's time zone for that moment. Freeze installs a source that reads one shared
 * value, which Advance moves.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace eng {
namespace {
// Local statics are built on first use, so the clock also works during static initialisation
// elsewhere.
std::function<DateTime()>& Source() {
    static std::function<DateTime()> src;
    return src;
}
std::optional<double>& FixedOffset() {
    static std::optional<double> off;
    return off;
}
DateTime& Frozen() {
    static DateTime t;
    return t;
}
DateTime SystemUtc() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks100ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {DateTime::UnixEpochTicks + ticks100ns, true};
}
}  // namespace

DateTime Clock::UtcNow() { return Source() ? Source()() : SystemUtc(); }

double Clock::LocalOffsetSeconds() {
    if (FixedOffset()) return *FixedOffset();
    const std::time_t t = static_cast<std::time_t>(UtcNow().ToUnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC: two hours ahead gives 7200.
    return static_cast<double>(local.tm_gmtoff);
}

DateTime Clock::Now() {
    DateTime u = UtcNow();
    DateTime l = u.AddSeconds(LocalOffsetSeconds());
    l.utc = false;
    return l;
}

void Clock::SetSource(std::function<DateTime()> utcSource) { Source() = std::move(utcSource); }
void Clock::SetLocalOffset(double seconds) { FixedOffset() = seconds; }
void Clock::ClearLocalOffset() { FixedOffset().reset(); }

void Clock::Freeze(DateTime start) {
    Frozen() = start;
    // Reads the shared value at each call, so a later Advance shows up without installing the
    // source again.
    Source() = [] { return Frozen(); };
}
void Clock::Advance(double seconds) { Frozen() = Frozen().AddSeconds(seconds); }
void Clock::Restore() {
    Source() = nullptr;
    FixedOffset().reset();
}

}  // namespace eng

/*
 * Turns numbers into display text, leaving the grouping to NumberExt and adding the sign itself.
 */
#include "framework/widgets/UIFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "framework/toolkit/NumberExt.h"

std::string UIFormat::Grouped(long long value) {
    const bool negative = value < 0;
    // Negating after the cast to unsigned keeps the lowest long long valid; its magnitude does not
    // fit the signed type.
    const std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(value)
                                                       : static_cast<unsigned long long>(value));
    // The short form with no limit on the digits kept: grouped, never given a suffix.
    const std::string out = NumberExt::ToShortString(digits, std::numeric_limits<int>::max(), 0);
    return negative ? "-" + out : out;
}

std::string UIFormat::GroupedRounded(double value) {
    return Grouped(static_cast<long long>(std::nearbyint(value)));
}

std::string UIFormat::Percent(double fraction) {
    char buf[64];
    // 0.1234 gives "12.34%"; a text too long for the buffer is cut, not overrun.
    std::snprintf(buf, sizeof buf, "%.2f%%", fraction * 100.0);
    return buf;
}

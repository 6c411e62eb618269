/*
 * Turns numbers into display text by way of plain digit strings and printf formatting.
 */
#include "framework/widgets/UIFormat.h"

#include <cmath>
#include <cstdio>

std::string UIFormat::Grouped(long long value) {
    const bool negative = value < 0;
    // Negating as unsigned also works for the smallest long long, whose magnitude does not fit the
    // signed type.
    std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value));
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets them before
        // 2 and 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

std::string UIFormat::GroupedRounded(double value) {
    return Grouped(static_cast<long long>(std::nearbyint(value)));
}

std::string UIFormat::Percent(double fraction) {
    char buf[64];
    // Width 5 counts the point and decimals, hence two integer digits.
    std::snprintf(buf, sizeof buf, "%05.2f%%", fraction * 100.0);
    return buf;
}

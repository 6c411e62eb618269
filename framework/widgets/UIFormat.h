#pragma once
#include <string>

// Number texts of the screens.
class UIFormat {
public:
    // Whole number with group separators: 1234567 -> "1,234,567". The counters that shorten
    // past a number of digits ("123,456K") use NumberExt::ToShortString.
    static std::string Grouped(long long value);
    // Rounded to the nearest whole number (halves to even), then grouped: 2.5 -> "2", 3.5 -> "4".
    static std::string GroupedRounded(double value);
    // A fraction as a percentage with two decimals: 0.05 -> "5.00%" (no padding zero: players
    // read "05.00%" as a typo).
    static std::string Percent(double fraction);
};

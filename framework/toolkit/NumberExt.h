#pragma once
#include <string>
#include <vector>

// Short numbers for counters: 1234567 → "1M", with "K", "M", "B", "T" and then the
// two-letter codes "aa" … "zz".
class NumberExt {
public:
    static std::string ToShortString(int value, int digit);
    static std::string ToShortString(double value, int digit, int precision);
    // `digit` is the most leading digits kept before a suffix; below 3 the text is returned as it is.
    static std::string ToShortString(const std::string& text, int digit, int precision);

    static const std::vector<std::string>& exponentCodes();
};

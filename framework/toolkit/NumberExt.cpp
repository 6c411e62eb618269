/*
 * Shortens a number to its leading digits plus a suffix for the thousands groups left out. The int
 * and double overloads print the value as decimal text and pass it to the string overload, which
 * splits the integer digits into groups of three, decides how many to keep, adds commas and
 * decimals, and picks the suffix by group count.
 */
#include "framework/toolkit/NumberExt.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

const std::vector<std::string>& NumberExt::exponentCodes() {
    // Built once, on the first call. The index is the number of groups left out: 1 is "K", 4 is
    // "T", 5 is "aa" and 680 is "zz".
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> c = {"", "K", "M", "B", "T"};
        const std::string letters = "abcdefghijklmnopqrstuvwxyz";
        for (char a : letters)
            for (char b : letters) c.push_back(std::string{a, b});
        return c;
    }();
    return codes;
}

std::string NumberExt::ToShortString(int value, int digit) { return ToShortString(std::to_string(value), digit, 0); }

std::string NumberExt::ToShortString(double value, int digit, int precision) {
    // The largest finite double prints as 309 digits, so 400 leaves room for a sign and the
    // terminator.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return ToShortString(std::string(buf), digit, value >= 1000.0 ? precision : 0);
}

std::string NumberExt::ToShortString(const std::string& text, int digit, int precision) {
    if (digit < 3) return text;
    const auto& codes = exponentCodes();
    const size_t dot = text.find('.');
    const bool hasDot = dot != std::string::npos;
    const size_t ePos = text.find('E');
    const bool hasE = ePos != std::string::npos;
    int exponent = 0;
    if (hasE && ePos + 1 < text.size()) {
        const bool positive = text[ePos + 1] == '+';
        int magnitude = 0;
        for (size_t i = ePos + 2; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            magnitude = magnitude * 10 + (text[i] - '0');
        exponent = positive ? magnitude : -magnitude;
    }
    const int intLen = static_cast<int>(hasDot ? dot : hasE ? ePos : text.size());
    int groups = intLen / 3;
    int lead = intLen - 3 * groups;
    // Moves whole groups back into the lead while they fit in `digit`. "1234567" starts with lead
    // 1 and 2 groups: digit 3 ends as "1M", digit 4 as "1,234K".
    while (groups >= 1 && lead + 3 <= digit) {
        --groups;
        lead += 3;
    }
    // The leading digits with a comma before every third one from the right.
    std::string head;
    for (int i = 0; i < lead; ++i) {
        if (i >= 1 && (lead - i) % 3 == 0) head += ',';
        head += text[static_cast<size_t>(i)];
    }
    // Decimals are the digits that follow the lead, cut off rather than rounded: "1234567" with
    // digit 3 and precision 2 gives "1.23M". Missing places are filled with zeros.
    if (precision >= 1) {
        const int skip = hasDot && groups == 0 ? 1 : 0;
        const int end = static_cast<int>(hasE ? ePos : text.size());
        const int available = end - skip - lead;
        const int n = std::min(precision, available);
        if (n >= 1) {
            head += '.';
            head.append(text, static_cast<size_t>(lead + skip), static_cast<size_t>(n));
            if (precision - n > 0) head.append(static_cast<size_t>(precision - n), '0');
        } else {
            head += '.';
            head.append(static_cast<size_t>(precision), '0');
        }
    }
    const int index = exponent + groups;
    if (index < 0 || index >= static_cast<int>(codes.size())) throw std::out_of_range("Index was out of range.");
    return head + codes[static_cast<size_t>(index)];
}

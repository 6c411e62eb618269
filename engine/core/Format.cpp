/*
 * Turns values into text and fills numbered placeholders in a pattern. ToText names NaN and the
 * infinities itself and gives other numbers the shortest text that reads back to the same value,
 * from std::to_chars where the library has it and from ShortestText elsewhere. FormatArgs takes
 * arguments that are already text, so numbers are converted before they reach it.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

std::string ToText(const std::string& s) { return s; }
std::string ToText(const char* s) { return s ? s : ""; }
std::string ToText(bool b) { return b ? "True" : "False"; }

// d must be finite, because the layout below relies on the 'e' in the printed text. asFloat
// accepts digits that give back the same float, which usually takes fewer of them.
std::string ShortestText(double d, bool asFloat) {
    // Fewest significant digits that read back exactly; printf rounds each try correctly.
    char sci[64];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, d);
        if (asFloat ? std::strtof(sci, nullptr) == static_cast<float>(d) : std::strtod(sci, nullptr) == d) break;
    }
    // sci is [-]d[.ddd]e±XX: lay the same digits out in fixed notation too.
    const std::string text = sci;
    const size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string fixed = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // For 0.05 the digits are "5" and the exponent is -2, so one zero goes between "0." and the
    // digits.
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number: its exact digits, as the standard writer gives them (22531205120,
        // not the shortest digits padded with zeros).
        char whole[400];
        // The largest double has 309 digits before the point, which fits the buffer.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(d));
        fixed += whole;
    } else {
        fixed += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    }
    // The shorter form wins and a tie goes to fixed: 0.001 stays "0.001" against "1e-03", while
    // 100000 becomes "1e+05".
    return fixed.size() <= text.size() ? fixed : text;
}

namespace {

template <class F>
std::string Shortest(F v) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    return ShortestText(v, std::is_same_v<F, float>);
#endif
}

}  // namespace

std::string ToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return Shortest(d);
}

std::string ToText(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return Shortest(f);
}

// Doubled braces are tested first and give one literal brace. Inserted arguments are not scanned
// again, so braces inside them stay as they are.
std::string FormatArgs(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = pattern.find('}', i);
            // An opening brace that is never closed is copied with the rest of the pattern.
            if (close == std::string::npos) {
                out += pattern.substr(i);
                break;
            }
            const std::string inner = pattern.substr(i + 1, close - i - 1);
            char* end = nullptr;
            long idx = std::strtol(inner.c_str(), &end, 10);
            // Parsing stops at the first non-digit, so "{0:x}" also selects argument 0. A
            // placeholder without a number or with an index out of range stays in the text
            // unchanged.
            if (end != inner.c_str() && idx >= 0 && static_cast<size_t>(idx) < args.size())
                out += args[static_cast<size_t>(idx)];
            else
                out += pattern.substr(i, close - i + 1);
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace eng

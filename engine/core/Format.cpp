/*
 * Turns values into text and fills numbered placeholders in a pattern. The Format template
 * converts each argument with ToText, and FormatArgs then copies the pattern in one pass, so
 * braces inside an inserted argument are not expanded again.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {

std::string ToText(const std::string& s) { return s; }
std::string ToText(const char* s) { return s ? s : ""; }
std::string ToText(bool b) { return b ? "True" : "False"; }

std::string ToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // to_chars writes no terminating zero, so r.ptr marks where the text ends.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// Kept apart from double because widening would expose extra digits: 0.1f would print as
// 0.10000000149011612.
std::string ToText(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

std::string FormatArgs(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested first, so "{{0}}" gives "{0}" and not an argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close == std::string::npos) {
                out += pattern.substr(i);
                break;
            }
            const std::string inner = pattern.substr(i + 1, close - i - 1);
            char* end = nullptr;
            // Only leading digits count: "{0:F2}" inserts argument 0. "{}" or an index past the
            // list is copied unchanged.
            long idx = std::strtol(inner.c_str(), &end, 10);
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

#pragma once
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

// Text of a value as the game shows it: integers plainly, floats in their shortest
// round-trip form ("0.5", "2"), booleans as True/False.
std::string ToText(const std::string& s);
std::string ToText(const char* s);
std::string ToText(bool b);
std::string ToText(double d);
std::string ToText(float f);
template <class T>
    requires std::is_integral_v<T>
std::string ToText(T v) {
    return std::to_string(v);
}

// The shortest text that reads back as the same number, in the form std::to_chars gives it
// (fixed or scientific, whichever is shorter; fixed on a tie). ToText's own writer where the
// standard library has no floating-point to_chars (the web build's).
std::string ShortestText(double d, bool asFloat);

std::string FormatArgs(const std::string& pattern, const std::vector<std::string>& args);

// Positional formatting: Format("{0} of {1}", a, b). "{{" and "}}" are literal braces.
template <class... A>
std::string Format(const std::string& pattern, const A&... args) {
    return FormatArgs(pattern, std::vector<std::string>{ToText(args)...});
}

}  // namespace eng

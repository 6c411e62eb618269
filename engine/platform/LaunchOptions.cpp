/*
 * Turns the command line into a map from option name to text, which the getters convert when
 * asked. Parse accepts "--name value", "--name=value" and bare "--name", and throws
 * std::invalid_argument on anything else. Numbers all pass through ToNumber, so a malformed one
 * gives the same message wherever it is found.
 */
#include "engine/platform/LaunchOptions.h"

#include <stdexcept>

namespace eng {

namespace {
// Flags that never take a value, so "--headless --frames 10" parses as expected.
bool IsSwitch(const std::string& name) {
    static const char* switches[] = {"headless", "dev", "autoplay", "bonus", "fullscreen", "check-maps",
                                     "list-notifications", "help", "no-audio", "verbose"};
    for (const char* s : switches)
        if (name == s) return true;
    return false;
}
double ToNumber(const std::string& name, const std::string& text) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole text must be used: "10x" stops after 2 of 3 characters and is rejected, as is an
    // empty value.
    if (used == 0 || used != text.size()) throw std::invalid_argument("--" + name + " expects a number, got \"" + text + "\"");
    return v;
}
}  // namespace

LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The length check also rejects a bare "--", which names nothing.
        if (a.size() < 3 || a.rfind("--", 0) != 0) throw std::invalid_argument("unexpected argument \"" + a + "\"");
        std::string name = a.substr(2);
        const size_t eq = name.find('=');
        if (eq != std::string::npos) {
            // Only the first "=" splits, so "--data-dir=a=b" stores "a=b". A repeated option keeps
            // its last value.
            o.values_[name.substr(0, eq)] = name.substr(eq + 1);
            continue;
        }
        // Only a leading "--" marks the next option, so "--seed -5" takes -5 as its value. A plain
        // word after a switch isn't taken and fails on the next round.
        if (!IsSwitch(name) && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            o.values_[name] = args[++i];
        } else {
            o.values_[name] = "";
        }
    }
    // Numbers are checked up front so a typo stops the run with a clear message.
    for (const char* n : {"frames", "fixed-dt", "seed", "at-frame"})
        if (o.Has(n)) ToNumber(n, o.Get(n));
    return o;
}

bool LaunchOptions::Has(const std::string& name) const { return values_.count(name) != 0; }

std::string LaunchOptions::Get(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    // The fallback is for absent options only; one given without a value returns an empty string.
    return it == values_.end() ? fallback : it->second;
}

int LaunchOptions::GetInt(const std::string& name, int fallback) const {
    // Fractions are cut toward zero, so 3.9 gives 3. An option present without a number throws and
    // doesn't use the fallback.
    return Has(name) ? static_cast<int>(ToNumber(name, Get(name))) : fallback;
}

double LaunchOptions::GetDouble(const std::string& name, double fallback) const {
    return Has(name) ? ToNumber(name, Get(name)) : fallback;
}

std::optional<int64_t> LaunchOptions::frames() const {
    if (!Has("frames")) return std::nullopt;
    return static_cast<int64_t>(ToNumber("frames", Get("frames")));
}

std::optional<double> LaunchOptions::fixedFrameTime() const {
    // An explicit step wins, also in headless runs, which otherwise use 1/60 of a second. No value
    // means real time.
    if (Has("fixed-dt")) return ToNumber("fixed-dt", Get("fixed-dt"));
    if (headless()) return 1.0 / 60.0;
    return std::nullopt;
}

std::optional<uint32_t> LaunchOptions::seed() const {
    if (!Has("seed")) return std::nullopt;
    // Goes through a signed integer because converting a negative double straight to unsigned is
    // undefined; this way -1 wraps to 4294967295.
    return static_cast<uint32_t>(static_cast<int64_t>(ToNumber("seed", Get("seed"))));
}

}  // namespace eng

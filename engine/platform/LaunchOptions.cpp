/*
 * Turns the command line into a map from flag names to value texts and answers typed questions
 * about it. One table drives both the help text and the parser: Parse looks each name up there,
 * has Check hold the value to the flag's kind, and only then stores the text as it was typed. The
 * getters convert that stored text again on each call. Values put in through Set skip Check, so
 * the getters can still meet text that doesn't fit.
 */
#include "engine/platform/LaunchOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace eng {

namespace {

using Kind = LaunchOptions::Kind;

// Builds the exception without throwing it, so that the throw stays visible in the caller.
// Bad("frames", "a whole number", "x") reads: --frames wants a whole number, not "x".
std::invalid_argument Bad(const std::string& name, const std::string& wants, const std::string& text) {
    return std::invalid_argument("--" + name + " wants " + wants + ", not \"" + text + "\"");
}

// The whole text as a whole number in [lo, hi]: no sign, exponent, spaces or trailing junk.
std::optional<uint64_t> WholeNumber(const std::string& text, uint64_t lo, uint64_t hi) {
    uint64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it can't use, so "12x" is caught by ptr != end; a
    // number too big for 64 bits is caught by ec.
    if (text.empty() || ec != std::errc() || ptr != end || v < lo || v > hi) return std::nullopt;
    return v;
}

// The whole text as a finite number in (lo, hi] (lo itself allowed when `closed`).
std::optional<double> Number(const std::string& text, double lo, double hi, bool closed) {
    double v = 0;
    const char* end = text.data() + text.size();
#if defined(__cpp_lib_to_chars)
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    const bool read = ec == std::errc() && ptr == end;
#else
    // No floating-point from_chars in the web build's library: strtod, held to the same
    // grammar (no sign but '-', no spaces, no hexadecimal).
    char* stop = nullptr;
    const bool plain = !text.empty() && text[0] != '+' && !std::isspace(static_cast<unsigned char>(text[0])) &&
                       text.find_first_of("xX") == std::string::npos;
    if (plain) v = std::strtod(text.c_str(), &stop);
    const bool read = plain && stop == end;
#endif
    // "inf" and "nan" are read in full by either branch. NaN has to go here, because it compares
    // false with everything and would pass the range tests below.
    if (text.empty() || !read || !std::isfinite(v)) return std::nullopt;
    if (v > hi || v < lo || (!closed && v == lo)) return std::nullopt;
    return v;
}

// "1,2,3" as {"1", "2", "3"}; empty pieces stay, so that "1,,2" can be refused.
std::vector<std::string> SplitList(const std::string& v) {
    std::vector<std::string> out;
    size_t start = 0;
    // The <= lets the loop run once more after a trailing comma: "1," gives "1" and then an empty
    // piece. Empty text gives one empty piece, not none.
    while (start <= v.size()) {
        size_t end = v.find(',', start);
        if (end == std::string::npos) end = v.size();
        out.push_back(v.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// These limits make the casts in the getters fit: a count fits an int and a seed a uint32_t. Both
// are also exact in a double, which the values pass through on the way.
constexpr uint64_t kMaxCount = std::numeric_limits<int32_t>::max();
constexpr uint64_t kMaxSeed = std::numeric_limits<uint32_t>::max();

// Returns quietly when the text fits the flag's kind and throws otherwise; nothing is converted or
// stored. A missing value arrives as "", so "--headless=" passes just as "--headless" does.
void Check(const LaunchOptions::Flag& f, const std::string& v) {
    const std::string name = f.name;
    switch (f.kind) {
        case Kind::Switch:
            if (!v.empty()) throw std::invalid_argument("--" + name + " takes no value, not \"" + v + "\"");
            return;
        case Kind::Text:
            if (v.empty()) throw std::invalid_argument("--" + name + " needs a value");
            return;
        case Kind::Count:
            if (!WholeNumber(v, 1, kMaxCount)) throw Bad(name, "a whole number from 1 to " + std::to_string(kMaxCount), v);
            return;
        case Kind::Seed:
            if (!WholeNumber(v, 0, kMaxSeed)) throw Bad(name, "a whole number from 0 to " + std::to_string(kMaxSeed), v);
            return;
        case Kind::Seconds: {
            // The stream prints a limit of 1 as "1", where std::to_string would give "1.000000". A
            // Seconds row that leaves max at 0 refuses every value.
            std::ostringstream most;
            most << f.max;
            if (!Number(v, 0.0, f.max, false)) throw Bad(name, "a number of seconds above 0, at most " + most.str(), v);
            return;
        }
        case Kind::Size: {
            const size_t x = v.find_first_of("xX");
            // The split is at the first x, so in "720x1280x2" the height is "1280x2", which
            // WholeNumber refuses.
            if (x == std::string::npos || !WholeNumber(v.substr(0, x), 16, 16384) || !WholeNumber(v.substr(x + 1), 16, 16384))
                throw Bad(name, "WIDTHxHEIGHT with each from 16 to 16384", v);
            return;
        }
        case Kind::Scale:
            if (v != "auto" && !Number(v, 0.25, 1.0, true)) throw Bad(name, "auto or a number from 0.25 to 1", v);
            return;
        case Kind::SeedList:
            for (const std::string& piece : SplitList(v))
                if (!WholeNumber(piece, 0, kMaxSeed))
                    throw Bad(name, "seeds (whole numbers from 0 to " + std::to_string(kMaxSeed) + ") separated by commas", v);
            return;
    }
}

// The pointer leads into the static table, so it stays valid while the program runs; null means an
// unknown flag.
const LaunchOptions::Flag* Find(const std::string& name) {
    for (const auto& f : LaunchOptions::Flags())
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace

// Rows are filled by position: a Seconds flag that needs no other flag must still pass nullptr to
// reach max, as fixed-dt does. The needs text must match another row's name exactly, or Parse
// could never satisfy it.
const std::vector<LaunchOptions::Flag>& LaunchOptions::Flags() {
    static const std::vector<Flag> flags = {
        {"headless", Kind::Switch, "", "no window, no audio device; frames advance by a fixed 1/60 s"},
        {"frames", Kind::Count, "N", "quit after N frames"},
        {"fixed-dt", Kind::Seconds, "S", "force every frame to last S seconds", nullptr, 1.0},
        {"seed", Kind::Seed, "N", "seed the random generator"},
        {"data-dir", Kind::Text, "DIR", "where saves go (default $XDG_DATA_HOME/obstacle-dash)"},
        {"resources", Kind::Text, "DIR", "load content from DIR instead of the installed or source resources/"},
        {"window", Kind::Size, "WxH", "window size (720x1280 by default)"},
        {"fullscreen", Kind::Switch, "", "fill the screen"},
        {"render-scale", Kind::Scale, "S|auto", "draw the 3D view at a fraction of the window size"},
        {"no-vsync", Kind::Switch, "", "don't wait for the display's refresh"},
        {"no-shadows", Kind::Switch, "", "draw without the shadow map"},
        {"no-audio", Kind::Switch, "", "play silently, without opening a sound device"},
        {"screenshot", Kind::Text, "FILE", "write a PNG of the frame given by --at-frame"},
        {"at-frame", Kind::Count, "N", "the frame --screenshot captures (1 by default)", "screenshot"},
        {"dev", Kind::Switch, "", "development switches (debug keys, test ads)"},
        {"map", Kind::Text, "MAP", "open one map directly: its id, position (see --list-maps) or name"},
        {"bonus", Kind::Switch, "", "play the --map map's bonus round", "map"},
        {"autoplay", Kind::Switch, "", "the autopilot plays on, map after map"},
        {"script", Kind::Text, "FILE", "play a script of taps, stick pushes, waits and checks"},
        {"check-maps", Kind::Switch, "", "check every map and let the autopilot play it; prints a table"},
        {"seeds", Kind::SeedList, "N,...", "the seeds --check-maps plays each map with (1,2,3 by default)", "check-maps"},
        {"maps", Kind::Text, "MAP,...", "the maps --check-maps checks (all by default)", "check-maps"},
        {"max-seconds", Kind::Seconds, "S", "fail a --check-maps run still going after S seconds (240)", "check-maps",
         86400.0},
        {"min-seconds", Kind::Seconds, "S", "fail a --check-maps run the autopilot finishes in under S seconds (0)",
         "check-maps", 86400.0},
        {"ads-config", Kind::Text, "FILE", "ad network behaviour (fill rates, latencies, failures)"},
        {"collector", Kind::Text, "URL", "where analytics events are uploaded"},
        {"list-maps", Kind::Switch, "", "print the maps' positions, ids and names, and exit"},
        {"list-notifications", Kind::Switch, "", "print the pending reminders, and exit"},
        {"help", Kind::Switch, "", "print this list, and exit"},
    };
    return flags;
}

void LaunchOptions::PrintHelp(std::ostream& out, const std::string& program) {
    out << "usage: " << program << " [flags]\n\n";
    for (const Flag& f : Flags()) {
        std::string left = std::string("--") + f.name;
        if (*f.value) left += std::string(" ") + f.value;
        // setw pads only the next item and never cuts it, so a longer left column just pushes its
        // help text to the right.
        out << "  " << std::left << std::setw(24) << left << " " << f.help << "\n";
    }
    out << "\nA bad, out-of-range or unknown flag stops the run with a message and exit code 2.\n";
}

// Expects the arguments without the program's name, since the first one is already read as a flag.
// When a flag is repeated, the last value wins.
LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 3 || a.rfind("--", 0) != 0) throw std::invalid_argument("unexpected argument \"" + a + "\"");
        std::string name = a.substr(2);
        std::optional<std::string> value;
        // Only the first '=' splits, so "--script=a=b" gives the value "a=b". "--frames=" counts
        // as an empty value and doesn't take the next argument.
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const Flag* flag = Find(name);
        if (!flag) throw std::invalid_argument("unknown flag --" + name + " (--help lists them)");
        if (!value && flag->kind != Kind::Switch) {
            // A next argument that starts with "--" is taken for a flag, so such a value has to be
            // written as --name=value. One with a single dash, like "-5", is taken and left to
            // Check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                throw std::invalid_argument("--" + name + " needs a value (" + flag->value + ")");
            value = args[++i];
        }
        Check(*flag, value.value_or(""));
        o.values_[name] = value.value_or("");
    }
    // Done after the loop, so that the order of the flags doesn't matter: --at-frame may come
    // before --screenshot.
    for (const Flag& f : Flags())
        if (f.needs && o.Has(f.name) && !o.Has(f.needs))
            throw std::invalid_argument(std::string("--") + f.name + " goes with --" + f.needs);
    // Check looks only at the text; this needs the disk, and asks about the last value given.
    if (o.Has("resources") && !std::filesystem::is_directory(o.Get("resources")))
        throw std::invalid_argument("--resources wants a folder, not \"" + o.Get("resources") + "\"");
    return o;
}

bool LaunchOptions::Has(const std::string& name) const { return values_.count(name) != 0; }

// The fallback is for an absent flag only; a switch that was given returns "".
std::string LaunchOptions::Get(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

// Cuts the fraction off: "2.9" gives 2. The value must fit an int, which a Count does but a large
// Seed doesn't; seed() serves that one.
int LaunchOptions::GetInt(const std::string& name, int fallback) const {
    return static_cast<int>(GetDouble(name, fallback));
}

// Throws on text that isn't a number instead of using the fallback, so test --render-scale for
// "auto" first.
double LaunchOptions::GetDouble(const std::string& name, double fallback) const {
    if (!Has(name)) return fallback;
    const std::string text = Get(name);
    const auto v = Number(text, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), true);
    if (!v) throw std::invalid_argument("--" + name + " expects a number, got \"" + text + "\"");
    return *v;
}

std::optional<int64_t> LaunchOptions::frames() const {
    if (!Has("frames")) return std::nullopt;
    return static_cast<int64_t>(GetDouble("frames", 0));
}

// An explicit --fixed-dt wins over the headless default; empty means no frame time is forced.
std::optional<double> LaunchOptions::fixedFrameTime() const {
    if (Has("fixed-dt")) return GetDouble("fixed-dt", 0);
    if (headless()) return 1.0 / 60.0;
    return std::nullopt;
}

std::optional<uint32_t> LaunchOptions::seed() const {
    if (!Has("seed")) return std::nullopt;
    return static_cast<uint32_t>(GetDouble("seed", 0));
}

// Has is asked first because SplitList would turn the missing flag's "" into one empty piece.
std::vector<std::string> LaunchOptions::List(const std::string& name) const {
    return Has(name) ? SplitList(Get(name)) : std::vector<std::string>{};
}

std::vector<uint32_t> LaunchOptions::seeds(const std::vector<uint32_t>& fallback) const {
    if (!Has("seeds")) return fallback;
    std::vector<uint32_t> out;
    // Pieces that aren't seeds are skipped here, which matters only for text from Set: "1,x,3"
    // gives 1 and 3, and "x" alone gives the fallback.
    for (const std::string& piece : List("seeds"))
        if (auto s = WholeNumber(piece, 0, kMaxSeed)) out.push_back(static_cast<uint32_t>(*s));
    return out.empty() ? fallback : out;
}

}  // namespace eng

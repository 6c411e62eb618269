#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The command line: "--name value" (or "--name=value") pairs and bare "--flag" switches.
// Only the flags of Flags() are accepted, and each value is checked as it is read, so a typo
// stops the run before anything starts.
class LaunchOptions {
public:
    // What a flag's value must be.
    enum class Kind {
        Switch,     // no value
        Text,       // any non-empty text (a path, a URL, a map reference)
        Count,      // a whole number from 1
        Seed,       // a whole number from 0 to 4294967295
        Seconds,    // a number of seconds above 0, up to `max` of the flag
        Size,       // WIDTHxHEIGHT, each from 16 to 16384
        Scale,      // "auto" or a number from 0.25 to 1
        SeedList,   // seeds separated by commas
    };
    struct Flag {
        const char* name;
        Kind kind;
        const char* value;     // how --help shows the value ("N", "FILE"); empty for switches
        const char* help;
        const char* needs = nullptr;  // another flag without which this one means nothing
        double max = 0;               // Seconds: the largest accepted
    };
    static const std::vector<Flag>& Flags();
    // The usage text of --help: every flag with its value and what it does.
    static void PrintHelp(std::ostream& out, const std::string& program);

    // Throws std::invalid_argument with a message that names the offending flag.
    static LaunchOptions Parse(const std::vector<std::string>& args);

    bool Has(const std::string& name) const;
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    int GetInt(const std::string& name, int fallback) const;
    double GetDouble(const std::string& name, double fallback) const;
    void Set(const std::string& name, const std::string& value = "") { values_[name] = value; }
    // A comma-separated value in pieces ("1,2" as {"1", "2"}); empty without the flag.
    std::vector<std::string> List(const std::string& name) const;

    bool headless() const { return Has("headless"); }
    // Number of frames to run before quitting; empty runs until quit.
    std::optional<int64_t> frames() const;
    // Forced frame time (seconds); headless runs default to 1/60.
    std::optional<double> fixedFrameTime() const;
    std::optional<uint32_t> seed() const;
    // The --seeds list, or `fallback` without it.
    std::vector<uint32_t> seeds(const std::vector<uint32_t>& fallback) const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace eng

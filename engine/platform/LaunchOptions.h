#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The command line: "--name value" pairs and bare "--flag" switches.
class LaunchOptions {
public:
    // Throws std::invalid_argument naming the bad argument.
    static LaunchOptions Parse(const std::vector<std::string>& args);

    bool Has(const std::string& name) const;
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    int GetInt(const std::string& name, int fallback) const;
    double GetDouble(const std::string& name, double fallback) const;
    void Set(const std::string& name, const std::string& value = "") { values_[name] = value; }

    bool headless() const { return Has("headless"); }
    // Number of frames to run before quitting; empty runs until quit.
    std::optional<int64_t> frames() const;
    // Forced frame time (seconds); headless runs default to 1/60.
    std::optional<double> fixedFrameTime() const;
    std::optional<uint32_t> seed() const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace eng

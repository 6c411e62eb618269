/*
 * Turns benchmark results into named figures and prints two runs side by side. ReadJson rebuilds
 * an earlier run from its JSON text, and Compare matches that list with the present one by
 * benchmark name and then by figure name. Percentile stands apart and condenses raw samples into
 * one figure. Nothing is kept between calls.
 */
#include "BenchFigures.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

double BenchFigures::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // p is clamped, so values outside 0 to 1 give the smallest or largest sample. With four values
    // and p = 0.5 the rank is 1.5, and adding 0.5 selects index 2, the upper of the two middle
    // ones.
    const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    return values[static_cast<size_t>(rank + 0.5)];
}

std::vector<BenchFigures::Benchmark> BenchFigures::ReadJson(std::istream& in) {
    // Numbers every benchmark entry carries that are no figure of ours; the manual times
    // repeat a counter, and the CPU time is the framework's, not the game's.
    static const std::set<std::string> bookkeeping = {
        "family_index", "per_family_instance_index", "repetitions", "repetition_index",
        "threads",      "iterations",                "real_time",   "cpu_time"};
    // With exceptions off, a syntax error comes back as a discarded value, so bad text and JSON of
    // the wrong shape end in the same error below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // contains() has to come before the lookup: operator[] on a const object must not be given a
    // missing key.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("benchmarks") || !doc["benchmarks"].is_array())
        throw std::runtime_error("not a benchmark run's JSON output (no \"benchmarks\" list)");
    std::vector<Benchmark> out;
    for (const auto& b : doc["benchmarks"]) {
        // One nameless entry rejects the whole run, since Compare has only the name to match by.
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
            throw std::runtime_error("a benchmark without a name");
        Benchmark entry{b["name"].get<std::string>(), {}};
        for (const auto& [key, value] : b.items())
            if (value.is_number() && !bookkeeping.contains(key)) entry.counters[key] = value.get<double>();
        out.push_back(std::move(entry));
    }
    return out;
}

void BenchFigures::Compare(std::ostream& out, const std::vector<Benchmark>& before, const std::vector<Benchmark>& now) {
    // The first column is at least 9 wide and grows to the longest label of the present run,
    // counting the two spaces between benchmark and figure.
    size_t width = 9;
    for (const Benchmark& b : now)
        for (const auto& [figure, value] : b.counters) width = std::max(width, b.name.size() + 2 + figure.size());
    // The 64 spare characters hold the three number columns, their spaces, the newline and the
    // closing zero, even when the ratio fills its 32-byte buffer.
    std::vector<char> line(width + 64);
    std::snprintf(line.data(), line.size(), "%-*s %12s %12s %11s\n", static_cast<int>(width), "figure", "before", "now", "now/before");
    out << line.data();
    for (const Benchmark& b : now) {
        // The first entry with the name is used if the earlier run holds several.
        const auto was = std::find_if(before.begin(), before.end(), [&](const Benchmark& e) { return e.name == b.name; });
        if (was == before.end()) {
            out << b.name << ": not in the earlier run\n";
            continue;
        }
        for (const auto& [figure, value] : b.counters) {
            const auto old = was->counters.find(figure);
            if (old == was->counters.end()) continue;
            const std::string label = b.name + "  " + figure;
            char ratio[32] = "-";
            // An earlier value of zero leaves the dash, as there is nothing to divide by. 8 before
            // and 10 now print 1.25.
            if (old->second != 0.0) std::snprintf(ratio, sizeof ratio, "%.2f", value / old->second);
            std::snprintf(line.data(), line.size(), "%-*s %12.4g %12.4g %11s\n", static_cast<int>(width), label.c_str(),
                          old->second, value, ratio);
            out << line.data();
        }
    }
}

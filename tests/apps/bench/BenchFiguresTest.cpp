/*
 * Checks how benchmark figures are picked, read and compared, working only on data held in memory.
 * Percentiles run from a table of cases, JSON parsing from string streams, and the comparison from
 * two hand-made runs whose printed table is split back into words. The tests share no state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "BenchFigures.h"

namespace {

TEST(BenchFiguresTest, PercentileByNearestRank) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
    // The wanted values fit the sorted index p * (n - 1), rounded half up: four values at 0.5 give
    // 1.5, so index 2 and value 3. A hundred at 0.99 give 98.01, so index 98 and value 99. No
    // values give 0, and a p above 1 gives the largest.
    const struct {
        std::vector<double> values;
        double p, want;
    } cases[] = {
        {{}, 0.5, 0.0},         {{7}, 0.99, 7.0},       {{3, 1, 2}, 0.5, 2.0}, {{1, 2, 3, 4}, 0.5, 3.0},
        {hundred, 0.5, 51.0},   {hundred, 0.99, 99.0},  {hundred, 1.0, 100.0}, {hundred, 0.0, 1.0},
        {{5, 1}, 2.0, 5.0},
    };
    for (const auto& c : cases) EXPECT_EQ(BenchFigures::Percentile(c.values, c.p), c.want) << "p " << c.p;
}

// The shape --benchmark_out writes: bookkeeping numbers beside the counters.
constexpr const char* kRun = R"({
  "context": {"date": "today", "num_cpus": 2},
  "benchmarks": [
    {"name": "Boot/to_main_menu", "family_index": 0, "per_family_instance_index": 0,
     "run_name": "Boot/to_main_menu", "run_type": "iteration", "repetitions": 1, "repetition_index": 0,
     "threads": 1, "iterations": 1, "real_time": 412.0, "cpu_time": 400.0, "time_unit": "ms",
     "to_main_menu": 0, "to_menu_ms": 412.0, "boot_waits_s": 2.5},
    {"name": "Map/Stairs", "iterations": 1, "real_time": 50.0, "time_unit": "ms",
     "median_ms": 50.0, "p99_ms": 80.0, "peak_rss_mb": 160.0, "error_occurred": true}
  ]
})";

TEST(BenchFiguresTest, ReadsTheCountersOfEachBenchmarkInOrder) {
    std::istringstream in(kRun);
    const auto run = BenchFigures::ReadJson(in);
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].name, "Boot/to_main_menu");
    // The counters are what remains once the standard numeric fields, such as threads and
    // real_time, are left out. A counter of 0 is kept, while the true of error_occurred in the
    // second entry is not a figure.
    EXPECT_EQ(run[0].counters, (BenchFigures::Counters{{"to_main_menu", 0}, {"to_menu_ms", 412.0}, {"boot_waits_s", 2.5}}));
    EXPECT_EQ(run[1].name, "Map/Stairs");
    EXPECT_EQ(run[1].counters, (BenchFigures::Counters{{"median_ms", 50.0}, {"p99_ms", 80.0}, {"peak_rss_mb", 160.0}}));
}

TEST(BenchFiguresTest, RejectsWhatIsNoRun) {
    // In order: empty text, broken JSON, a wrong top level, no benchmarks, benchmarks that are no
    // array, and an entry without a name. Each must surface as std::runtime_error.
    for (const char* text : {"", "not json", "[1, 2]", R"({"context": {}})", R"({"benchmarks": {}})",
                             R"({"benchmarks": [{"median_ms": 1}]})"}) {
        std::istringstream in(text);
        EXPECT_THROW(BenchFigures::ReadJson(in), std::runtime_error) << text;
    }
}

TEST(BenchFiguresTest, ComparesTheFiguresBothRunsHave) {
    const std::vector<BenchFigures::Benchmark> before = {
        {"Map/Stairs", {{"median_ms", 50.0}, {"p99_ms", 80.0}, {"gone_ms", 1.0}, {"zero", 0.0}, {"game_ms", 0.068569}}},
        {"Map/Old", {{"median_ms", 10.0}}},
    };
    const std::vector<BenchFigures::Benchmark> now = {
        {"Map/Stairs", {{"median_ms", 25.0}, {"p99_ms", 100.0}, {"new_ms", 3.0}, {"zero", 4.0}, {"game_ms", 0.05}}},
        {"Map/New", {{"median_ms", 12.0}}},
    };
    std::ostringstream out;
    BenchFigures::Compare(out, before, now);
    std::istringstream lines(out.str());
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) {
        // Columns, not their padding.
        std::istringstream words(l);
        std::string row, w;
        while (words >> w) row += (row.empty() ? "" : " ") + w;
        got.push_back(row);
    }
    // gone_ms, new_ms and Map/Old drop out, as only one side has them, but a benchmark new in this
    // run gets a line. Rows come in name order; 25 / 50 gives 0.50, and a zero before has no
    // ratio, hence the dash.
    const std::vector<std::string> want = {
        "figure before now now/before",
        "Map/Stairs game_ms 0.06857 0.05 0.73",
        "Map/Stairs median_ms 50 25 0.50",
        "Map/Stairs p99_ms 80 100 1.25",
        "Map/Stairs zero 0 4 -",
        "Map/New: not in the earlier run",
    };
    EXPECT_EQ(got, want);
}

}  // namespace

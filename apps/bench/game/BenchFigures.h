#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// The figures of a bench run, by benchmark, and their comparison with an earlier run's.
class BenchFigures {
public:
    using Counters = std::map<std::string, double>;
    struct Benchmark {
        std::string name;
        Counters counters;
    };

    // The p-quantile (p from 0 to 1) of `values` by nearest rank; 0 when there are none.
    static double Percentile(std::vector<double> values, double p);
    // The benchmarks of a run written with --benchmark_out (JSON), in their order, each with
    // its counters (the framework's own bookkeeping left out). Throws std::runtime_error when
    // the text is no such run.
    static std::vector<Benchmark> ReadJson(std::istream& in);
    // One line per figure that `now` shares with `before`: the benchmark, the figure, its
    // earlier and present values and present/earlier; a benchmark the earlier run lacks says so.
    static void Compare(std::ostream& out, const std::vector<Benchmark>& before, const std::vector<Benchmark>& now);
};

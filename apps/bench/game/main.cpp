// obstacle-dash-bench: boots the game headless, then plays every map of the configuration
// with the autopilot and reports, per map, the time of a frame (median, p99, max), the game's
// own share of it (the autopilot's steering taken off), the main thread's CPU per frame, the
// process CPU per frame and the map's build time; also the time from process start to the
// first main-menu frame (and the part of it beyond the boot's designed waits) and the peak RSS.
//   obstacle-dash-bench [--render] [--no-finish] [--render-scale S|auto] [--bonus] [--seed N]
//                       [--maps ID,ID] [--frame-log FILE] [--compare FILE] [benchmark flags]
// --render draws every frame into a 720x1280 window (a real one when there is a display) as
// well, and waits for the rasteriser to finish each frame, so a frame's time holds its drawing
// (a software rasteriser otherwise runs a few frames behind and its cost lands on whichever
// frame has to wait); --no-finish lets frames overlap as they do in the game.
// --frame-log writes every frame's time (map, frame, ms) as CSV, to see where slow frames fall.
// --compare reads an earlier run's --benchmark_out JSON and prints its figures beside these.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "engine/RegisterEngine.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderBackend.h"
#include "framework/RegisterFrameworkComponents.h"
#include "game/RegisterGameComponents.h"
#include "game/autopilot/MapChecker.h"
#include "game/config/GameConfig.h"

namespace {

using Clock = std::chrono::steady_clock;
// Set while the program loads, before main: the start of the process as near as we get.
const Clock::time_point g_processStart = Clock::now();

double g_menuMs = 0.0;
double g_bootWaitsS = 0.0;
double g_beyondWaitsMs = 0.0;
double g_bootMaxFrameMs = 0.0;
bool g_bonus = false;
uint32_t g_seed = 1;
std::ofstream g_frameLog;

// Ends each rendered frame once the rasteriser has drawn it.
class FinishFrame : public eng::Subsystem {
public:
    void Render() override { glFinish(); }
    int Order() const override { return 1000; }  // after the render backend
};

// Keeps every run's counters for --compare while the console shows them as usual.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            BenchFigures::Benchmark b{r.benchmark_name(), {}};
            for (const auto& [name, counter] : r.counters) b.counters[name] = counter.value;
            kept.push_back(std::move(b));
        }
    }
    std::vector<BenchFigures::Benchmark> kept;
};

// CPU time of the whole process (a software rasteriser's threads included), in ms.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_Boot(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(g_menuMs / 1e3);
    state.counters["to_menu_ms"] = g_menuMs;
    state.counters["boot_waits_s"] = g_bootWaitsS;
    state.counters["beyond_waits_ms"] = g_beyondWaitsMs;
    state.counters["max_frame_ms"] = g_bootMaxFrameMs;
}

void BM_Map(benchmark::State& state, int mapId) {
    MapChecker::Run run;
    MapChecker::FrameTimes times;
    const std::vector<double>& frames = times.wall;
    double cpu = 0.0;
    for (auto _ : state) {
        times = {};
        const double c0 = ProcessCpuMs();
        run = MapChecker::Play(mapId, g_bonus, g_seed, 240.0, &times);
        cpu = ProcessCpuMs() - c0;
        state.SetIterationTime(BenchFigures::Percentile(frames, 0.5) / 1e3);
    }
    std::vector<double> game(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) game[i] = frames[i] - times.pilot[i];
    if (g_frameLog.is_open())
        for (size_t i = 0; i < frames.size(); ++i) g_frameLog << mapId << ',' << i << ',' << frames[i] << '\n';
    if (!run.finished || run.hits) state.SkipWithError((run.problem.empty() ? "hit" : run.problem).c_str());
    state.counters["median_ms"] = BenchFigures::Percentile(frames, 0.5);
    state.counters["p99_ms"] = BenchFigures::Percentile(frames, 0.99);
    state.counters["max_ms"] = BenchFigures::Percentile(frames, 1.0);
    state.counters["game_median_ms"] = BenchFigures::Percentile(game, 0.5);
    state.counters["game_p99_ms"] = BenchFigures::Percentile(game, 0.99);
    state.counters["pilot_median_ms"] = BenchFigures::Percentile(times.pilot, 0.5);
    state.counters["main_cpu_ms"] = BenchFigures::Percentile(times.mainCpu, 0.5);
    // The map's build and the frames around the run are in it too: a little over a frame's share.
    state.counters["cpu_ms"] = frames.empty() ? 0.0 : cpu / static_cast<double>(frames.size());
    state.counters["build_ms"] = run.buildMs;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["play_s"] = run.seconds;
    state.counters["peak_rss_mb"] = PeakRssMb();
}

}  // namespace

int main(int argc, char** argv) {
    const auto data = std::filesystem::temp_directory_path() / ("obstacle-dash-bench-" + std::to_string(::getpid()));
    std::vector<std::string> engineArgs = {"--data-dir", data.string()};
    bool render = false, finishFrames = true;
    std::string only, frameLog, renderScale, compare;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--render")
            render = true;
        else if (a == "--no-finish")
            finishFrames = false;
        else if (a == "--compare" && i + 1 < argc)
            compare = argv[++i];
        else if (a == "--bonus")
            g_bonus = true;
        else if (a == "--seed" && i + 1 < argc)
            g_seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--maps" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--render-scale" && i + 1 < argc)
            renderScale = argv[++i];
        else if (a == "--frame-log" && i + 1 < argc)
            frameLog = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    if (render) {
        engineArgs.insert(engineArgs.end(), {"--window", "720x1280", "--no-vsync"});
        if (!renderScale.empty()) engineArgs.insert(engineArgs.end(), {"--render-scale", renderScale});
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else {
        engineArgs.push_back("--headless");
    }
    if (!frameLog.empty()) {
        g_frameLog.open(frameLog);
        if (!g_frameLog) {
            std::cerr << "obstacle-dash-bench: can't write " << frameLog << "\n";
            return 2;
        }
        g_frameLog << "map,frame,ms\n";
    }
    std::vector<BenchFigures::Benchmark> before;
    if (!compare.empty()) {
        std::ifstream in(compare);
        try {
            if (!in) throw std::runtime_error("can't read it");
            before = BenchFigures::ReadJson(in);
        } catch (const std::exception& e) {
            std::cerr << "obstacle-dash-bench: " << compare << ": " << e.what() << "\n";
            return 2;
        }
    }
    // Before the game exists: --help and bad benchmark flags leave through exit(), which must not
    // tear down a live world.
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Registry registry;
    eng::RegisterEngine(registry);
    RegisterFrameworkComponents(registry);
    RegisterGameComponents(registry);
    eng::Application::Init(engineArgs);
    std::unique_ptr<eng::RenderBackend> backend;
    FinishFrame finish;
    if (render) {
        try {
            backend = std::make_unique<eng::RenderBackend>(eng::Application::options());
        } catch (const std::exception& e) {
            std::cerr << "obstacle-dash-bench: " << e.what() << "\n";
            return 1;
        }
        eng::PlayerLoop::AddSubsystem(backend.get());
        if (finishFrames) eng::PlayerLoop::AddSubsystem(&finish);
    }

    MapChecker::FrameTimes boot;
    if (!MapChecker::Boot(30.0, &boot)) {
        std::cerr << "obstacle-dash-bench: the game did not reach its main menu\n";
        return 1;
    }
    g_menuMs = std::chrono::duration<double, std::milli>(Clock::now() - g_processStart).count();
    g_bootWaitsS = eng::Time::time;
    // The boot's frames run at a fixed 1/60 s, so its designed waits cost frames rather than
    // seconds: a waiting frame costs what a typical one does. Beyond the waits is the rest: the
    // time before the first frame and whatever slower frames cost above the typical one.
    const double typical = BenchFigures::Percentile(boot.wall, 0.5);
    g_beyondWaitsMs = g_menuMs;
    for (const double f : boot.wall) g_beyondWaitsMs -= std::min(f, typical);
    g_bootMaxFrameMs = BenchFigures::Percentile(boot.wall, 1.0);

    benchmark::RegisterBenchmark("Boot/to_main_menu", BM_Boot)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    std::vector<int> ids;
    std::istringstream list(only);
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) ids.push_back(std::stoi(item));
    for (const MapConfig& m : GameConfig::Ins()->mapConfigs) {
        if (!ids.empty() && std::find(ids.begin(), ids.end(), m.id) == ids.end()) continue;
        const int id = m.id;
        benchmark::RegisterBenchmark(("Map/" + m.name).c_str(), [id](benchmark::State& s) { BM_Map(s, id); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout << "peak RSS " << PeakRssMb() << " MB\n";
    if (!compare.empty()) {
        std::cout << "\nagainst " << compare << ":\n";
        BenchFigures::Compare(std::cout, before, reporter.kept);
    }

    if (backend) {
        if (finishFrames) eng::PlayerLoop::RemoveSubsystem(&finish);
        eng::PlayerLoop::RemoveSubsystem(backend.get());
    }
    eng::SceneManager::Reset();
    backend.reset();
    eng::PlayerLoop::Reset();
    std::filesystem::remove_all(data);
    return 0;
}

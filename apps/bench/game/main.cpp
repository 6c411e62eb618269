// obstacle-dash-bench: boots the game headless, then plays every map of the configuration
// with the autopilot and reports, per map, the time of a frame (median, p99, max), the
// process CPU per frame and the map's build time; also the time from process start to the
// first main-menu frame (the boot's designed waits apart) and the peak RSS.
//   obstacle-dash-bench [--render] [--render-scale S|auto] [--bonus] [--seed N] [--maps ID,ID]
//                       [--frame-log FILE] [benchmark flags]
// --render draws every frame with the offscreen renderer (720x1280) as well, and waits for the
// rasteriser to finish each frame, so a frame's time holds its drawing (a software rasteriser
// otherwise runs a few frames behind and its cost lands on whichever frame has to wait).
// --frame-log writes every frame's time (map, frame, ms) as CSV, to see where slow frames fall.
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
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
bool g_bonus = false;
uint32_t g_seed = 1;
std::ofstream g_frameLog;

// Ends each rendered frame once the rasteriser has drawn it.
class FinishFrame : public eng::Subsystem {
public:
    void Render() override { glFinish(); }
    int Order() const override { return 1000; }  // after the render backend
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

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
}

void BM_Map(benchmark::State& state, int mapId) {
    MapChecker::Run run;
    std::vector<double> frames;
    double cpu = 0.0;
    for (auto _ : state) {
        frames.clear();
        const double c0 = ProcessCpuMs();
        run = MapChecker::Play(mapId, g_bonus, g_seed, 240.0, &frames);
        cpu = ProcessCpuMs() - c0;
        state.SetIterationTime(Percentile(frames, 0.5) / 1e3);
    }
    if (g_frameLog.is_open())
        for (size_t i = 0; i < frames.size(); ++i) g_frameLog << mapId << ',' << i << ',' << frames[i] << '\n';
    if (!run.finished || run.hits) state.SkipWithError((run.problem.empty() ? "hit" : run.problem).c_str());
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["max_ms"] = Percentile(frames, 1.0);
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
    bool render = false;
    std::string only, frameLog, renderScale;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--render")
            render = true;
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
        eng::PlayerLoop::AddSubsystem(&finish);
    }

    if (!MapChecker::Boot()) {
        std::cerr << "obstacle-dash-bench: the game did not reach its main menu\n";
        return 1;
    }
    g_menuMs = std::chrono::duration<double, std::milli>(Clock::now() - g_processStart).count();
    g_bootWaitsS = eng::Time::time;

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::cout << "peak RSS " << PeakRssMb() << " MB\n";

    if (backend) {
        eng::PlayerLoop::RemoveSubsystem(&finish);
        eng::PlayerLoop::RemoveSubsystem(backend.get());
    }
    eng::SceneManager::Reset();
    backend.reset();
    eng::PlayerLoop::Reset();
    std::filesystem::remove_all(data);
    return 0;
}

// obstacle-dash-frame-bench: frame time of a full map-like frame at 720x1280 (window, shadows,
// ~300 repeated hazards, particles, HUD), measured per frame.
//   obstacle-dash-frame-bench [--hazards N] [--no-shadows] [--no-ui] [--only clear|sky|ground]
//                             [--render-scale S|auto] [--screenshot FILE] [benchmark flags]
// Runs offscreen when no display is set. Pin with `taskset -c 0,1` for the 2-core figure.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/bench/frame/BenchScene.h"
#include "engine/RegisterEngine.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/platform/Screen.h"

namespace {

// Global because BM_Frame reads the renderer's statistics through it. main fills it before any
// frame runs and resets it by hand, so it never lives on into static destruction.
std::unique_ptr<eng::RenderBackend> g_backend;
int g_hazards = 300;

// CPU time of the whole process (the software rasteriser's threads included), in ms.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // User and system time are added, then seconds and microseconds both become milliseconds: 1 s
    // and 250000 us give 1000 + 250 = 1250 ms.
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Times one engine frame per iteration and reports the wall time itself through SetIterationTime,
// which the UseManualTime registration in main calls for. The world, the backend and the warm-up
// frames must be in place first. main registers it with one iteration and 300 repetitions, so each
// repetition is one frame and the statistics across repetitions are statistics across frames.
void BM_Frame(benchmark::State& state) {
    double cpu = 0.0;
    for (auto _ : state) {
        const double c0 = ProcessCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        eng::PlayerLoop::RunFrame(1.0f / 60.0f);
        // GL calls may return before the drawing is done. Waiting here puts the frame's own
        // rendering inside its time instead of letting it spill into a later frame.
        glFinish();
        const auto t1 = std::chrono::steady_clock::now();
        cpu += ProcessCpuMs() - c0;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // Less sensitive to other load on the machine than the wall-clock time.
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    // Read after the loop, so the counters describe the last frame drawn, not a sum over
    // iterations.
    const auto& s = g_backend->renderer().stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = s.triangles;
    state.counters["shadow_tris"] = s.shadowTriangles;
    state.counters["particles"] = s.particles;
}

// Nearest-rank quantile for the statistics registered in main. It sorts a copy because the library
// hands over its samples as const, and gives 0 for an empty list.
double Percentile(const std::vector<double>& v, double p) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    if (s.empty()) return 0.0;
    // Adding 0.5 before the cut rounds to the nearest index: for 300 samples and p = 0.95, 0.95 *
    // 299 + 0.5 = 284.55 picks index 284. The min keeps the index inside the list.
    const size_t i = std::min(s.size() - 1, static_cast<size_t>(p * static_cast<double>(s.size() - 1) + 0.5));
    return s[i];
}

}  // namespace

// Splits the command line between the engine and the benchmark library, builds the scene, then
// either saves one screenshot or runs the benchmark. Returns 1 when the backend can't start or the
// screenshot can't be written.
int main(int argc, char** argv) {
    std::vector<std::string> engineArgs = {"--window", "720x1280", "--no-vsync", "--data-dir", "/tmp/obstacle-dash-bench"};
    std::string screenshot, part;
    bool ui = true;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A flag that takes a value counts only when another argument follows. As the last word it
        // falls through to the final branch and goes to the benchmark library.
        if (a == "--hazards" && i + 1 < argc) {
            g_hazards = std::atoi(argv[++i]);
        } else if (a == "--no-shadows") {
            engineArgs.push_back(a);
        } else if (a == "--render-scale" && i + 1 < argc) {
            engineArgs.push_back(a);
            engineArgs.push_back(argv[++i]);
        } else if (a == "--only" && i + 1 < argc) {
            part = argv[++i];
        } else if (a == "--no-ui") {
            ui = false;
        } else if (a == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    // Must come before the backend is created, because SDL looks at this variable when its video
    // part starts. A display or a driver chosen by the user is left alone.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::Registry registry;
    eng::RegisterEngine(registry);
    eng::Application::Init(engineArgs);
    try {
        g_backend = std::make_unique<eng::RenderBackend>(eng::Application::options());
    } catch (const std::exception& e) {
        std::cerr << "obstacle-dash-bench: " << e.what() << "\n";
        return 1;
    }
    // The loop is given a plain pointer and g_backend keeps ownership, hence the matching
    // RemoveSubsystem before the reset below. Added ahead of the warm-up so that those frames are
    // drawn too.
    eng::PlayerLoop::AddSubsystem(g_backend.get());
    eng::SceneManager::CreateScene("Bench");
    BenchScene::Build(g_hazards, part);
    if (ui) BenchScene::InstallHud();
    for (int i = 0; i < 10; ++i) eng::PlayerLoop::RunFrame(1.0f / 60.0f);  // warm up: uploads, shader compiles
    const eng::FrameRenderer& fr = g_backend->renderer();
    std::cerr << "renderer " << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << ", 3D view " << fr.sceneWidth() << "x"
              << fr.sceneHeight() << " (render scale " << fr.renderScale << ")\n";

    int code = 0;
    // With --screenshot the benchmark is skipped: one more frame is drawn, captured and described
    // on stderr.
    if (!screenshot.empty()) {
        eng::PlayerLoop::RunFrame(1.0f / 60.0f);
        code = eng::ScreenshotWriter::Capture(screenshot, eng::Screen::width, eng::Screen::height) ? 0 : 1;
        const auto& st = g_backend->renderer().stats();
        std::cerr << "draws " << st.drawCalls << " instances " << st.instances << " triangles " << st.triangles << " casters "
                  << st.shadowCasters << " shadow triangles " << st.shadowTriangles << " particles " << st.particles << " gl error "
                  << glGetError() << "\n";
    } else {
        int n = static_cast<int>(rest.size());
        benchmark::Initialize(&n, rest.data());
        // A single iteration per repetition keeps slow frames visible: with more, each sample
        // would be a mean and p99 and max would be smoothed out. Only the aggregates are printed,
        // not 300 separate rows.
        benchmark::RegisterBenchmark("Frame/720x1280", BM_Frame)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(300)
            ->ComputeStatistics("min", [](const std::vector<double>& v) { return Percentile(v, 0.0); })
            ->ComputeStatistics("p95", [](const std::vector<double>& v) { return Percentile(v, 0.95); })
            ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
            ->ComputeStatistics("max", [](const std::vector<double>& v) { return Percentile(v, 1.0); })
            ->ReportAggregatesOnly(true);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    // The backend leaves the loop first, then the scene goes while the backend still exists, and
    // only then is the backend destroyed.
    eng::PlayerLoop::RemoveSubsystem(g_backend.get());
    eng::SceneManager::Reset();
    g_backend.reset();
    eng::PlayerLoop::Reset();
    return code;
}

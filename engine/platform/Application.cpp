#include "engine/platform/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/ContentErrors.h"
#include "engine/core/Debug.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

struct AppState {
    LaunchOptions options;
    fs::path dataPath;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    bool quitDelivered = false;
    bool ran = false;  // a Run has finished in this process
    fs::path reportedPath;  // the data folder whose trouble the log has told of
    int exitCode = 0;
    std::string lastUrl;
    // Owns the backends in start order, which StopBackends walks backwards.
    std::vector<std::pair<std::string, std::unique_ptr<Subsystem>>> backends;
};

AppState& A() {
    static AppState s;
    return s;
}

std::atomic<bool> g_signalled{false};
extern "C" void OnSignal(int) { g_signalled = true; }

#ifndef __EMSCRIPTEN__
// Whether an executable of that name is on PATH.
bool HasProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        const fs::path candidate = fs::path(all.substr(start, end - start)) / name;
        if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}
#endif

fs::path DefaultDataPath() {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's persistent storage here before the game starts.
    return "/data";
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "obstacle-dash";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "obstacle-dash";
    return fs::current_path() / "obstacle-dash-data";
#endif
}

}  // namespace

void Application::Init(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // The /proc link names the real binary however it was started; argv[0] is only the fallback.
    Init(args, ec ? fs::path(argv[0]).parent_path() : exe.parent_path());
}

void Application::Init(const std::vector<std::string>& args, const fs::path& executableDir) {
    LaunchOptions options = LaunchOptions::Parse(args);
    // A second game in the same process starts as the first did: the last one's quit destroyed
    // its managers for good, and their accessors stay closed until everything is reset.
    if (A().ran) GlobalState::ResetAll();
    auto& st = A();
    st.options = std::move(options);
    st.dataPath = st.options.Has("data-dir") ? fs::path(st.options.Get("data-dir")) : DefaultDataPath();
    st.quitting = false;
    st.quitDelivered = false;
    st.exitCode = 0;
    if (auto seed = st.options.seed()) {
        Random::InitState(*seed);
    } else {
        Random::InitState(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    fs::path exeDir = executableDir;
    if (exeDir.empty()) {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        exeDir = ec ? fs::current_path() : exe.parent_path();
    }
    Resources::UseDefaultRoots(exeDir, st.options.Get("resources"));
}

const LaunchOptions& Application::options() { return A().options; }
void Application::SetOption(const std::string& name, const std::string& value) { A().options.Set(name, value); }
bool Application::isHeadless() { return A().options.headless(); }
bool Application::isDevelopmentBuild() { return A().options.Has("dev"); }

const fs::path& Application::persistentDataPath() {
    auto& st = A();
    if (st.dataPath.empty()) st.dataPath = DefaultDataPath();
    std::error_code ec;
    fs::create_directories(st.dataPath, ec);
    if (ec && st.reportedPath != st.dataPath) {
        st.reportedPath = st.dataPath;
        Debug::LogError("Can't create the data folder " + st.dataPath.string() + ": " + ec.message());
    }
    return st.dataPath;
}

bool Application::IsDataFolderWritable() {
    const fs::path& dir = persistentDataPath();
    const fs::path probe = dir / ".write-test";
    FILE* f = std::fopen(probe.c_str(), "wb");
    const bool ok = f && std::fputc('x', f) != EOF;
    const int err = errno;
    if (f) std::fclose(f);
    std::error_code ec;
    fs::remove(probe, ec);
    auto& st = A();
    if (!ok && st.reportedPath != dir) {
        st.reportedPath = dir;
        Debug::LogError("Can't write to the data folder " + dir.string() + ": " + std::strerror(err));
    }
    return ok;
}

void Application::SetPersistentDataPath(const fs::path& p) { A().dataPath = p; }

std::string Application::version() {
#ifdef OD_VERSION
    return OD_VERSION;
#else
    return "0.1.0";
#endif
}

void Application::SetPaused(bool paused) {
    auto& st = A();
    if (st.paused == paused) return;
    // Stored before anyone is told, so handlers that ask isPaused see the new value and a repeated
    // call from one of them returns at once. Components hear first, then pauseChanged.
    st.paused = paused;
    PlayerLoop::ForEachEnabled([paused](Component* c) { c->OnApplicationPause(paused); });
    pauseChanged.Invoke(paused);
}
bool Application::isPaused() { return A().paused; }

void Application::SetFocused(bool focused) {
    auto& st = A();
    if (st.focused == focused) return;
    st.focused = focused;
    PlayerLoop::ForEachEnabled([focused](Component* c) { c->OnApplicationFocus(focused); });
}
bool Application::isFocused() { return A().focused; }

void Application::Quit(int code) {
    auto& st = A();
    // The first quit decides the code: Quit(3) followed by Quit(0) still exits with 3. Only
    // SetExitCode overrides it.
    if (!st.quitting) st.exitCode = code;
    st.quitting = true;
}
bool Application::isQuitting() { return A().quitting; }
int Application::exitCode() { return A().exitCode; }
void Application::SetExitCode(int code) { A().exitCode = code; }

void Application::DeliverQuit() {
    auto& st = A();
    if (st.quitDelivered) return;
    // Set before the callbacks, so a nested call can't deliver the quit twice.
    st.quitDelivered = true;
    PlayerLoop::ForEachEnabled([](Component* c) { c->OnApplicationQuit(); });
    quitting.Invoke();
}

void Application::OpenURL(const std::string& url) {
    auto& st = A();
    st.lastUrl = url;
    Debug::Log("Open URL: " + url);
    if (isHeadless()) return;
    // Only web and store links, and the link goes to the handler as one argument: no shell sees it.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("market://", 0) != 0) {
        Debug::LogWarning("Not opening a link that is not a web or store address: " + url);
        return;
    }
#ifdef __EMSCRIPTEN__
    // In the browser a link opens in a new tab, cut off from this page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
#else
    if (!HasProgram("xdg-open")) {
        Debug::Log("No desktop link opener (xdg-open); the link was only logged");
        return;
    }
    // The handler runs in a grandchild, so nothing is left to reap.
    const pid_t pid = fork();
    if (pid == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    if (pid < 0) {
        Debug::LogWarning("Couldn't start the link handler");
        return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
#endif
}
const std::string& Application::lastOpenedURL() { return A().lastUrl; }

Subsystem* Application::Backend(const std::string& name) {
    for (auto& [n, s] : A().backends)
        if (n == name) return s.get();
    return nullptr;
}

void Application::StartBackends() {
    auto& st = A();
    for (const auto& f : Registry::Backends()) {
        if (Backend(f.name)) continue;
        std::unique_ptr<Subsystem> s = f.factory();
        if (!s) continue;
        PlayerLoop::AddSubsystem(s.get());
        st.backends.emplace_back(f.name, std::move(s));
    }
}

void Application::StopBackends() {
    auto& st = A();
    // Last started, first stopped. The list is cleared only after the loop, so Backend still finds
    // the others during a Shutdown.
    for (auto it = st.backends.rbegin(); it != st.backends.rend(); ++it) {
        it->second->Shutdown();
        PlayerLoop::RemoveSubsystem(it->second.get());
    }
    st.backends.clear();
}

double Application::frameTime() {
    using clock = std::chrono::steady_clock;
    // The first call starts the clock and returns about zero; later calls return the seconds since
    // the previous one.
    static clock::time_point last = clock::now();
    const clock::time_point now = clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    return dt;
}

void Application::PaceFrame() {
    // Real-time runs hold the target frame rate (vsync usually does already); headless and
    // forced-time runs go as fast as they can.
    using clock = std::chrono::steady_clock;
    static clock::time_point next = clock::now();
    if (targetFrameRate <= 0) {
        // Keeps the deadline current while pacing is off, so turning it on later doesn't begin
        // with an old one.
        next = clock::now();
        return;
    }
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    // The deadline moves by one period from the last deadline, not from now, so a slightly late
    // frame is made up by a shorter sleep. At 60 frames per second the period is about 16.7 ms,
    // and a lag over about 67 ms drops the backlog.
    next += period;
    const clock::time_point now = clock::now();
    if (next > now)
        std::this_thread::sleep_until(next);
    else if (now - next > period * 4)
        next = now;  // far behind (a stall): don't rush to catch up
}

namespace {

// What one run carries from frame to frame (the browser calls a frame at a time).
struct RunState {
    std::optional<int64_t> frames;
    std::optional<double> forced;
    bool headless = false;
    int64_t ran = 0;
};
RunState g_run;

}  // namespace

bool Application::BeginRun() {
    // Closing the terminal or the session ends the run as the window's close button does: saved.
    g_signalled = false;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, OnSignal);
    StartBackends();
    if (SceneManager::BuildScenes().empty()) {
        Debug::LogError("The scene list is empty: nothing to run");
        StopBackends();
        return false;
    }
    // Loaded now rather than at the end of the first frame, so that frame already shows it.
    SceneManager::LoadScene(0);
    SceneManager::Update();
    auto& st = A();
    g_run = RunState{st.options.frames(), st.options.fixedFrameTime(), isHeadless(), 0};
    frameTime();
    return true;
}

bool Application::StepFrame() {
    auto& st = A();
    if (st.quitting) return false;
    if (g_signalled) Quit(0);
    // Nobody watches a headless run: bad content ends it at once, and not as a success.
    if (g_run.headless && ContentErrors::Count() > 0) Quit(1);
    const double dt = g_run.forced ? *g_run.forced : frameTime();
    PlayerLoop::RunFrame(static_cast<float>(dt));
#ifndef __EMSCRIPTEN__
    // The browser paces its own animation frames.
    if (!g_run.forced) PaceFrame();
#endif
    ++g_run.ran;
    if (g_run.frames && g_run.ran >= *g_run.frames) Quit(st.exitCode);
    return !st.quitting;
}

int Application::EndRun() {
    auto& st = A();
    DeliverQuit();
    SceneManager::Reset();
    StopBackends();
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    st.ran = true;
    if (g_run.headless && ContentErrors::Count() > 0) {
        std::fprintf(stderr, "obstacle-dash: the content failed to load: %s\n", ContentErrors::First().c_str());
        if (st.exitCode == 0) st.exitCode = 1;
    }
    return st.exitCode;
}

#ifdef __EMSCRIPTEN__
// One animation frame. The run's end (a quit, or an exception no frame caught) tears the game
// down here, as main does after Run on the desktop, and ends the program with its code.
void Application::BrowserFrame() {
    int code = 0;
    try {
        if (StepFrame()) return;
        emscripten_cancel_main_loop();
        code = EndRun();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        std::fprintf(stderr, "obstacle-dash: Fatal: %s\n", e.what());
        code = 1;
    }
    GlobalState::ResetAll();
    emscripten_force_exit(code);
}
#endif

int Application::Run() {
    if (!BeginRun()) return 2;
#ifdef __EMSCRIPTEN__
    // The browser's animation frames drive the loop; this never returns (the stack unwinds to
    // the browser, and BrowserFrame ends the run).
    emscripten_set_main_loop(&BrowserFrame, 0, 1);
#endif
    while (StepFrame()) {
    }
    return EndRun();
}

void Application::Reset() {
    auto& st = A();
    // Must come before the assignment, which would otherwise destroy backends that PlayerLoop
    // still points to.
    StopBackends();
    st = AppState{};
}

}  // namespace eng

#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/LaunchOptions.h"

namespace eng {

// The running program: its command line, folders, identity, pause and quit, and the
// main loop that drives the engine's backends (window, audio, physics, tweens...).
class Application {
public:
    // Reads the command line, seeds the generator, sets the resource roots and the data folder.
    // Throws std::invalid_argument on a bad command line.
    static void Init(int argc, char** argv);
    static void Init(const std::vector<std::string>& args, const std::filesystem::path& executableDir = {});
    static const LaunchOptions& options();
    // Rewrites one flag's value (the game turns a map's name into its id before anything reads it).
    static void SetOption(const std::string& name, const std::string& value);

    static bool isHeadless();
    // Frames per second the game asks for; -1 leaves the pace to the platform.
    static inline int targetFrameRate = -1;
    // --dev: development switches (debug keys, test ad keys).
    static bool isDevelopmentBuild();

    // The folder saves go to: --data-dir, $XDG_DATA_HOME/obstacle-dash or ~/.local/share/obstacle-dash.
    // Created on first use.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& p);
    // Whether files can be written there (it tries one); says why not in the log, once.
    static bool IsDataFolderWritable();

    static std::string productName() { return "Obstacle Dash"; }
    static std::string companyName() { return "Obstacle Dash Team"; }
    static std::string identifier() { return "com.obstacledash.game"; }
    static std::string version();
    static std::string platform() { return "LinuxPlayer"; }

    // Pause and focus from the window; every enabled component hears of it.
    static void SetPaused(bool paused);
    static bool isPaused();
    static void SetFocused(bool focused);
    static bool isFocused();
    static inline Action<bool> pauseChanged;

    // Ends the run at the end of the current frame; OnApplicationQuit runs once.
    static void Quit(int exitCode = 0);
    static bool isQuitting();
    static int exitCode();
    // Replaces the exit code, even once the quit is under way (a check that failed at the end).
    static void SetExitCode(int code);
    static inline Action<> quitting;

    // Opens a web or store link with the desktop's handler (xdg-open, never through a shell);
    // headless runs, and desktops without the handler, only log it.
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedURL();

    // The running backend of that name (see Registry::Backend), or null.
    static Subsystem* Backend(const std::string& name);

    // Creates the backends, loads the first scene of the scene list and runs frames until quit
    // (or --frames N). Returns the exit code.
    static int Run();
    // The frame-time source of windowed runs; headless runs use the forced frame time.
    static double frameTime();

    // Back to the state before Init (tests).
    static void Reset();

private:
    static void StartBackends();
    static void StopBackends();
    static void DeliverQuit();
    static void PaceFrame();
    // Run's pieces, so that the browser can call one frame at a time. BeginRun starts the
    // backends and loads the first scene (false when there is nothing to run); StepFrame runs one
    // frame (false once the run is over); EndRun delivers the quit, stops the backends and gives
    // the exit code.
    static bool BeginRun();
    static bool StepFrame();
    static int EndRun();
#ifdef __EMSCRIPTEN__
    static void BrowserFrame();
#endif
};

}  // namespace eng

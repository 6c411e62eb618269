#pragma once
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Runs the game executable headless on a data folder and a script, the way a player's phone
// would start it, and reports how it ended. Used by the searches that kill the game, damage its
// files and start it again.
struct GameRun {
    int exitCode = -1;   // when it exited
    int signal = 0;      // when a signal ended it
    bool timedOut = false;
    std::string output;  // stdout and stderr together
    bool Exited(int code = 0) const { return signal == 0 && !timedOut && exitCode == code; }
};

struct GameLaunch {
    std::filesystem::path dataDir;
    std::filesystem::path script;
    std::map<std::string, std::string> env;  // added to the test's own environment
    int frames = 60000;
    double timeoutSeconds = 120;
    bool unprivileged = false;  // as "nobody" when root (see Unreadable.h); the folder must be handed over
    // Called with each new piece of output; returning true kills the game at once (SIGKILL).
    std::function<bool(const std::string& output)> killWhen;
};

inline GameLaunch Launch(const std::filesystem::path& dataDir, const std::filesystem::path& script,
                         std::map<std::string, std::string> env = {}) {
    GameLaunch l;
    l.dataDir = dataDir;
    l.script = script;
    l.env = std::move(env);
    return l;
}

inline std::filesystem::path GameExecutable() { return OD_GAME_EXECUTABLE; }

inline GameRun RunGame(const GameLaunch& l) {
    GameRun r;
    int out[2];
    if (::pipe(out) != 0) return r;
    const std::vector<std::string> args = {GameExecutable().string(), "--headless", "--seed", "7", "--fixed-dt",
                                           "0.0166", "--frames", std::to_string(l.frames), "--data-dir",
                                           l.dataDir.string(), "--script", l.script.string()};
    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Sound renders written to the cache would count among the file writes the kill searches number.
        ::setenv("OD_AUDIO_CACHE", "", 1);
        for (const auto& [k, v] : l.env) ::setenv(k.c_str(), v.c_str(), 1);
        if (l.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    const auto start = std::chrono::steady_clock::now();
    bool killed = false;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 200);
        if (ready > 0) {
            char buf[4096];
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            r.output.append(buf, static_cast<size_t>(n));
            if (!killed && l.killWhen && l.killWhen(r.output)) {
                ::kill(pid, SIGKILL);
                killed = true;
            }
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!killed && elapsed > l.timeoutSeconds) {
            ::kill(pid, SIGKILL);
            killed = true;
            r.timedOut = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

// The last lines of a run's output, for a failure message.
inline std::string Tail(const std::string& output, size_t lines = 25) {
    size_t at = output.size();
    while (lines-- > 0 && at > 0) {
        at = output.rfind('\n', at - 1);
        if (at == std::string::npos) return output;
    }
    return output.substr(at);
}

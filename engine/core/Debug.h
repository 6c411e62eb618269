#pragma once
#include <functional>
#include <string>

namespace eng {

enum class LogType { Log, Warning, Error };

// The engine log. Off means nothing is written at all.
class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogType type, const std::string& message);

    static bool logEnabled();
    static void SetLogEnabled(bool enabled);

    // Replaces where lines go (stderr by default); an empty function restores it.
    using Sink = std::function<void(LogType, const std::string&)>;
    static void SetSink(Sink sink);
};

}  // namespace eng

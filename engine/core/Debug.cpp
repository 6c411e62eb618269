/*
 * Sends log lines to one replaceable sink, or to stderr when none is set. The three severity
 * shortcuts end in Write, which tests the process-wide switch before it looks at the sink.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace eng {
namespace {
bool g_enabled = true;
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
}  // namespace

void Debug::Log(const std::string& m) { Write(LogType::Log, m); }
void Debug::LogWarning(const std::string& m) { Write(LogType::Warning, m); }
void Debug::LogError(const std::string& m) { Write(LogType::Error, m); }

void Debug::Write(LogType type, const std::string& message) {
    if (!g_enabled) return;
    if (auto& sink = CurrentSink()) {
        // A sink takes over completely: it gets the bare message without a prefix, and stderr
        // stays quiet.
        sink(type, message);
        return;
    }
    const char* prefix = type == LogType::Error ? "[error] " : type == LogType::Warning ? "[warning] " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

bool Debug::logEnabled() { return g_enabled; }
void Debug::SetLogEnabled(bool enabled) { g_enabled = enabled; }
void Debug::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace eng

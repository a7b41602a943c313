#pragma once

#include <functional>
#include <string>

namespace engine {

// Priorities as the Android system log orders them.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// The priority's letter as a written line starts with it ("E" in "E/engine: ...").
const char* logPriorityLetter(LogPriority priority);

// One line of the debug log. On Android it goes to the system log; elsewhere to
// standard error, and to the sink if one is installed (tests read it there).
void logWrite(LogPriority priority, const char* tag, const std::string& message);

// printf-style convenience; the message is formatted before it is written.
void logPrint(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Shorthands for the engine's own diagnostics (tag "engine").
#define ENGINE_LOG_ERROR(...) ::engine::logPrint(::engine::LogPriority::Error, "engine", __VA_ARGS__)
#define ENGINE_LOG_WARN(...) ::engine::logPrint(::engine::LogPriority::Warn, "engine", __VA_ARGS__)
#define ENGINE_LOG_INFO(...) ::engine::logPrint(::engine::LogPriority::Info, "engine", __VA_ARGS__)

struct LogLine {
    LogPriority priority;
    std::string tag;
    std::string message;
};

using LogSink = std::function<void(const LogLine&)>;

// Installs a sink that sees every line (null removes it). Returns the old one.
LogSink setLogSink(LogSink sink);
// Whether lines also go to standard error (on by default; tests may silence it).
void setLogToStderr(bool enabled);

} // namespace engine

/*
 * Formats log lines and hands each to the outputs. logPrint turns its arguments into one string
 * and passes it to logWrite, which serves the system log, standard error and the sink in that
 * order. One mutex guards the sink and the standard error switch, so both may be changed while
 * other threads log.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_stderr = true;
} // namespace

const char* logPriorityLetter(LogPriority p)
{
    switch (p) {
    case LogPriority::Verbose: return "V";
    case LogPriority::Debug: return "D";
    case LogPriority::Info: return "I";
    case LogPriority::Warn: return "W";
    case LogPriority::Error: return "E";
    }
    return "?";
}

void logWrite(LogPriority priority, const char* tag, const std::string& message)
{
#ifdef __ANDROID__
    __android_log_write(static_cast<int>(priority), tag, message.c_str());
#endif
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The sink is copied under the lock and called after it is released, so a sink may itself
        // log or call setLogSink without deadlocking on the non-recursive mutex.
        sink = g_sink;
        if (g_stderr) {
            std::fprintf(stderr, "%s/%s: %s\n", logPriorityLetter(priority), tag, message.c_str());
        }
    }
    if (sink) {
        sink(LogLine{priority, tag, message});
    }
}

void logPrint(LogPriority priority, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring call uses up the list it is given, so it gets a copy and `args` stays fresh
    // for the second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // An empty result or a formatting error (negative n) leaves the text empty; the line is still
    // written.
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    logWrite(priority, tag, text);
}

LogSink setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void setLogToStderr(bool enabled)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_stderr = enabled;
}

} // namespace engine

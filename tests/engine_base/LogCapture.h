/*
 * Lets a test check what the engine logs. While a LogCapture lives, a sink that points back at the
 * object stores the log lines, and the queries search or count what has been stored so far. The
 * sink and the stderr switch are set for the whole engine, so create the capture before the code
 * under test runs.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace slidora_test {

// Collects the log lines written while it lives, and keeps them off stderr.
class LogCapture {
public:
    LogCapture()
    {
        engine::setLogToStderr(false);
        previous_ = engine::setLogSink([this](const engine::LogLine& line) { lines_.push_back(line); });
    }
    // Runs before lines_ is destroyed, so the sink can no longer write to it. Putting back the
    // earlier sink lets one capture sit inside another.
    ~LogCapture()
    {
        engine::setLogSink(previous_);
        engine::setLogToStderr(true);
    }
    // The installed sink holds this object's address, which a copy would not share.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<engine::LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

    // Whether some line at `priority` or above mentions every one of `parts`.
    bool has(engine::LogPriority priority, std::initializer_list<std::string> parts) const
    {
        // The parts must all be in one line, in whatever order; parts spread over two lines do not
        // match.
        for (const engine::LogLine& line : lines_) {
            if (line.priority < priority) continue;
            bool all = true;
            for (const std::string& part : parts) all = all && line.message.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    bool hasError(std::initializer_list<std::string> parts) const
    {
        return has(engine::LogPriority::Error, parts);
    }
    std::size_t countAtLeast(engine::LogPriority priority) const
    {
        std::size_t n = 0;
        for (const engine::LogLine& line : lines_) n += line.priority >= priority ? 1 : 0;
        return n;
    }

    // Every line, for failure messages.
    std::string text() const
    {
        std::string all;
        for (const engine::LogLine& line : lines_) all += line.message + "\n";
        return all;
    }

private:
    std::vector<engine::LogLine> lines_;
    engine::LogSink previous_;
};

} // namespace slidora_test

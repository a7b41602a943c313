#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <vector>

// Collects the messages logged under one tag while it lives (from any
// thread), then puts the previous sink back.
class LogCapture {
public:
    explicit LogCapture(std::string tag);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages so far, oldest first; they are removed from the capture.
    std::vector<std::string> take();

private:
    std::string tag_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

/*
 * Hooks the engine's log sink for the object's lifetime and hands matching lines to a test through
 * a mutex-guarded list.
 */
#include "tests/jni/support/LogCapture.h"

#include <gtest/gtest.h>

LogCapture::LogCapture(std::string tag)
    : tag_(std::move(tag))
{
    previous_ = engine::setLogSink([this](const engine::LogLine& line) {
        if (line.tag != tag_) {
            return;
        }
        // Every line of the bridge is written at debug priority.
        EXPECT_EQ(line.priority, engine::LogPriority::Debug) << line.message;
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line.message);
    });
}

LogCapture::~LogCapture()
{
    // The installed sink holds this object's address, so it must be replaced before the members
    // go.
    engine::setLogSink(std::move(previous_));
}

std::vector<std::string> LogCapture::take()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

// What the catalogue tests share: assets from fixtures/ (stage files, sounds)
// and cube pictures made in memory, a settings file of the test's own, the
// silent audio backend, a director with a window of a chosen size, and the
// log lines written during the test. Everything made is torn down after each
// test and the live-object count must be back where it started.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The fixtures folder of this suite, or one below it ("bad").
    static std::string fixturesDir(const std::string& sub = "");
    // Points the asset search at `root` (its data, fonts, images, sounds).
    static void useAssetRoot(const std::string& root);
    // A window of `size` points (frame = design size, content scale 2).
    static void setWindowSize(engine::Size size);

    // The settings file of this test (removed afterwards).
    const std::string& settingsPath() const { return settingsPath_; }
    // Log lines of this test whose message contains `part`.
    std::vector<std::string> logLinesWith(const std::string& part) const;
    void clearLog() { log_.clear(); }
    // Drops the autoreleased objects, as the end of a frame would.
    static void drainPool();

private:
    void registerCubeFrames();

    std::string settingsPath_;
    std::vector<engine::LogLine> log_;
    engine::LogSink oldSink_;
    std::int64_t liveAtStart_ = 0;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "puzzle/GameTypes.h"


// A goal pattern for a test stage, rows from the top: each character is a
// cell's colour ('0' a wildcard); `numbers` (hard mode) has the same shape.
struct GoalRows {
    GoalRows(std::vector<std::string> goalRows, std::vector<std::string> goalNumbers = {})
        : rows(std::move(goalRows)), numbers(std::move(goalNumbers))
    {
    }
    std::vector<std::string> rows;
    std::vector<std::string> numbers;
};

// A board from six rows, top row (y = 5) first, one colour digit a cell;
// numbers likewise (blank = all 0).
CubeTable boardFrom(const std::vector<std::string>& rows, const std::vector<std::string>& numbers = {});
// Row y of a board, from x = 0, as colour digits.
std::string rowOf(const CubeTable& board, int y);
std::string columnOf(const CubeTable& board, int x);

// What the play tests share: an asset root of the test's own (its stage
// files, and the built pictures, number font and sounds), a settings file, the silent audio backend, a director on a 640 x 960 frame (320 x
// 480 points), virtual time, and the log. Everything is torn down after each
// test and the live-object count must return to where it started.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "STAGES_1.plist" (easy) or "STAGES_2.plist" + "STAGES_3.plist"
    // (normal and hard) holding these stages, numbered from 1.
    void writeStages(_GameMode mode, const std::vector<GoalRows>& stages);
    // Opens the catalogue of `mode` on stage `stage` and returns its data.
    _StageData selectStage(_GameMode mode, int stage);

    // Runs `node` inside a plain scene (or `scene` itself) and enters it.
    void runInScene(engine::Node* node);
    void runScene(engine::Scene* scene);
    // Advances virtual time by `seconds` in frames of 1/60 s.
    void advance(double seconds);

    // Touches through the engine's dispatch, in window points.
    static void down(int id, engine::Vec2 p);
    static void move(int id, engine::Vec2 p);
    static void up(int id, engine::Vec2 p);
    static void cancel(int id, engine::Vec2 p);

    // Sound effects played since the test began (or the last clear).
    std::vector<std::string> playedSounds() const;
    void clearSounds();
    std::vector<std::string> logLinesWith(const std::string& part) const;

    static void drainPool();

    // The screen of class T held by the running scene (the incoming one of a
    // fade), or null.
    template <class T>
    static T* shownScreen()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::FadeTransition*>(running)) running = fade->getInScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }
    // The settings file of the test.
    const std::string& settingsPath() const { return settingsPath_; }

    // The window in points for screens made after this call (two pixels a
    // point, the width kept as the launch keeps it).
    static void setWindow(engine::Size points);
    // The centre of a node's box, in window points.
    static engine::Vec2 centreOf(const engine::Node* node);
    // The calls made to the Java side since the last take (the record the
    // bridge keeps without a Java VM), then forgotten.
    static std::vector<std::string> takeBridgeCalls();

private:
    std::string scratch_;
    std::string stageDir_;
    std::string settingsPath_;
    std::vector<engine::LogLine> log_;
    engine::LogSink oldSink_;
    std::int64_t liveAtStart_ = 0;
};

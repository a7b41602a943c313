#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileSystem.h"
#include "engine/base/PlistWriter.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "tests/engine_base/LogCapture.h"
#include "tests/engine_base/TempDir.h"
#include "tests/engine_resources/ImageFiles.h"

namespace slidora_test {

struct FrameSpec {
    std::string name;
    int x, y, width, height;
};

// A sprite-sheet property list in the documented format.
inline engine::Value sheetValue(const std::string& texture, int width, int height,
                                const std::vector<FrameSpec>& frames)
{
    engine::Value sheet;
    engine::ValueMap& m = sheet.map();
    m["format"] = engine::Value("slidora-sheet-1");
    m["texture"] = engine::Value(texture);
    m["size"] = engine::Value(engine::ValueMap{{"width", engine::Value(width)}, {"height", engine::Value(height)}});
    engine::ValueMap& f = m["frames"].map();
    for (const FrameSpec& s : frames) {
        f[s.name] = engine::Value(engine::ValueMap{{"x", engine::Value(s.x)}, {"y", engine::Value(s.y)},
                                                   {"width", engine::Value(s.width)},
                                                   {"height", engine::Value(s.height)}});
    }
    return sheet;
}

// An asset root with "data" and "images" search paths, a log capture, and a
// check at the end that every Ref made during the test is gone.
class AssetTree : public ::testing::Test {
protected:
    AssetTree()
    {
        std::filesystem::create_directories(dir.path("data"));
        std::filesystem::create_directories(dir.path("images"));
        files.setRoot(dir.path());
        files.setSearchPaths({"data", "images"});
    }

    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->drain();
        releaseAll();
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(engine::Ref::liveCount(), liveAtStart) << "objects left alive";
    }

    // Drops whatever the test's caches hold (run before the live count check).
    virtual void releaseAll() {}

    void writePicture(const std::string& name, int width, int height, engine::Color4B c = {255, 255, 255, 255})
    {
        ASSERT_TRUE(writePng(dir.path("images/" + name), width, height, solid(c)));
    }
    void writeSheet(const std::string& name, const engine::Value& sheet)
    {
        ASSERT_TRUE(engine::PlistWriter::writePath(sheet, dir.path("data/" + name)));
    }

    std::int64_t liveAtStart = engine::Ref::liveCount();
    TempDir dir;
    LogCapture log;
    engine::FileSystem files;
};

} // namespace slidora_test

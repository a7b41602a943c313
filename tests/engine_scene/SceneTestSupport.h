#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/Instances.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {

inline constexpr double kStep = 1.0 / 60.0;

// Every case starts with fresh single instances (the director, the caches,
// the file system) and ends by proving that every Ref it made is gone again.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setLogToStderr(false);
        setLogSink([this](const LogLine& line) { logLines.push_back(line.message); });
        AutoreleasePool::getInstance()->drain();
        liveAtStart_ = Ref::liveCount();
    }

    void TearDown() override
    {
        destroyAllInstances();
        EXPECT_EQ(Ref::liveCount(), liveAtStart_) << "objects leaked by this case";
        setLogSink(nullptr);
        setLogToStderr(true);
    }

    Director& director() { return *Director::getInstance(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) director().mainLoop(kStep);
    }

    // Runs `scene` as the running scene (entered after one frame).
    void show(Scene* scene)
    {
        director().runWithScene(scene);
        frames(1);
    }

    bool logged(const std::string& part) const
    {
        for (const auto& l : logLines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> logLines;

private:
    std::int64_t liveAtStart_ = 0;
};

// A running scene with one plain node on it, for cases about one node.
class OnStageTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        scene = Scene::create();
        show(scene);
        node = Node::create();
        scene->addChild(node);
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

} // namespace engine::test

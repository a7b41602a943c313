#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "tests/game_play/PlayTestEnv.h"

namespace engine {
class MenuItem;
class Node;
} // namespace engine

// The play tests' environment with what the menu screens need besides: a
// window of any size, catalogues of many stages, taps on nodes, and the
// screen shown inside the running scene.
class ScreenTest : public PlayTest {
protected:
    // `count` stages of a one-cube goal for `mode`.
    void writeStageCount(_GameMode mode, int count);

    // The screen of class T in the running scene (the incoming one during a
    // fade), or null.
    template <class T>
    static T* shown()
    {
        return shownScreen<T>();
    }
    static bool inTransition() { return engine::Director::getInstance()->isInTransition(); }

    // A tap of finger 0 on the centre of `node`, with a frame after the touch
    // and after the release.
    void tap(const engine::Node* node);
    void tapAt(engine::Vec2 point);

    // Sound effects played, by name, counted.
    int playedCount(const std::string& name) const;
};

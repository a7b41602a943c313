#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "puzzle/GameTypes.h"
#include "tests/game_play/PlayTestEnv.h"

class GameScene;

namespace engine {
class Node;
}

// A play screen on the running scene, and a finger to play it with through
// the engine's dispatch.
class PlayScreenTest : public PlayTest {
protected:
    void TearDown() override;

    // Opens the catalogue of `mode` as the stage select does, then runs the
    // play screen of `stage` as the first scene (entered and started).
    GameScene* open(_GameMode mode, int stage);

    // The centre of board cell (column, row) on a 320-point-wide window.
    static engine::Vec2 cell(int column, int row);
    // Finger 0 down and up again, with no frame between.
    static void tap(engine::Vec2 p);
    // Finger `id` dragged by `by` in `steps` moves, a frame after each, then
    // lifted (and a frame).
    void drag(engine::Vec2 from, engine::Vec2 by, int steps = 12, int id = 0);
    // Taps the button and lets its press animation run out.
    void press(const engine::Node* button, double settle = 0.25);
    // Children of `parent` of class T.
    template <class T>
    static int countOf(const engine::Node* parent);
};

#include "engine/scene/Node.h"

template <class T>
int PlayScreenTest::countOf(const engine::Node* parent)
{
    int n = 0;
    for (const engine::Node* child : parent->getChildren()) n += dynamic_cast<const T*>(child) != nullptr;
    return n;
}

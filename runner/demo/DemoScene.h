#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

namespace runner {

// Tags of the demo's nodes (the runner test looks for them in the dump).
enum DemoTag { kDemoBackground = 1, kDemoMarker = 2, kDemoPanel = 3, kDemoTileBase = 10 };

// Background, two translucent panels, a row of tiles sliding back and forth
// and a marker that glides to wherever the finger lifts.
class DemoScene : public engine::Scene {
public:
    static DemoScene* create();
    bool init() override;
    const char* className() const override { return "DemoScene"; }
    void onEnter() override;

protected:
    DemoScene() = default;

private:
    static bool ensureTileFrame();
    void addTiles();

    engine::Sprite* marker_ = nullptr; // child
};

} // namespace runner

#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/ScrollViewDelegate.h"

// The board's geometry as the slide overlay needs it. The overlay never
// registers itself as a scroll view's delegate, so the inherited scroll
// notifications keep their empty bodies.
class SlideCubeDelegate : public engine::ScrollViewDelegate {
public:
    // The board's region in the board layer's coordinates (6 cells square).
    virtual engine::Rect getGridRegion() = 0;
    // Side of one cell in points.
    virtual float getGridUnit() = 0;
};

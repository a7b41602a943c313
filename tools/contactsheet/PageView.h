#pragma once

#include "engine/base/Geometry.h"

namespace contactsheet {

// Hosts launch without a view: a page makes its own, of the host's frame, and
// lays its points out over it at the game's content scale of 2.
constexpr float kPagePixelsPerPoint = 2.f;
void setUpPageView(engine::Size pagePoints);

} // namespace contactsheet

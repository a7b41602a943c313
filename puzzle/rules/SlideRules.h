#pragma once

#include "engine/base/Geometry.h"
#include "puzzle/GameTypes.h"

namespace rules {

// The drag rules shared by the board, its slide overlay and the tools.
// `unit` is the side of one cell in points.

// A drag starts a slide once it has gone this far along its main axis.
constexpr float kSlideThreshold = 0.2f;  // of a cell
float slideThreshold(float unit);

struct SlideStart {
    bool started = false;
    bool horizontal = false;
    float offset = 0.f;  // the drag along the chosen axis, signed
};

// Whether a drag from `start` to `now` starts a slide: horizontal when
// |dx| >= |dy| (a tie is horizontal), started when that axis's distance has
// reached the threshold.
SlideStart trySlideStart(engine::Vec2 start, engine::Vec2 now, float unit);

// How far a sliding line is displaced: the drag from `start` to `now` along
// the slide's axis, signed (right/up positive), clamped to +-6 cells. 0 when
// `unit` is not positive.
float slideOffset(engine::Vec2 start, engine::Vec2 now, bool horizontal, float unit);

// Where a finger that was last at `inside` (in `region`, edges included) and
// is now at `outside` crossed the region's border: the point of the segment
// between them that lies on the border. `outside` itself when it is still in
// the region.
engine::Vec2 borderCrossing(const engine::Rect& region, engine::Vec2 inside, engine::Vec2 outside);

// The cell index along one axis of a touch at `p`: (p - origin) / unit cut
// toward zero, kept in 0..5, so a touch on the board's right or top edge
// counts as the last column or row. 0 when `unit` is not positive.
int cellIndexOf(float p, float origin, float unit);
_PosIdx cellOf(engine::Vec2 p, engine::Vec2 origin, float unit);

// The whole cells a line moved at release, from its displacement `d`:
// d is clamped to [-6u, 6u]; n = trunc(d / u + b), b = +0.5 when d > 0.2u,
// -0.5 when d < -0.2u, else 0. So halves round away from zero and anything
// within 0.2u is 0. Always in -6..6; 0 when `unit` is not positive.
int releaseCount(float d, float unit);

// Which lower quarter of a window of size `win` holds `p`: the left quarter
// (0..W/2 x 0..H/2) is tested first, then the right (W/2..W x 0..H/2); all
// edges are inside. Anything else is TouchStatusNone.
_TouchStatus touchStatusAt(engine::Vec2 p, engine::Size win);

} // namespace rules

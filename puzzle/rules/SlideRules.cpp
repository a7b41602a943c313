/*
 * Turns touch positions into slide decisions: whether a drag starts a slide, how far the line
 * follows, which cell was touched and how many cells the line moves on release. The functions keep
 * no state, so the caller holds the start point and the chosen axis between calls.
 */
#include "puzzle/rules/SlideRules.h"

#include <algorithm>
#include <cmath>

namespace rules {

float slideThreshold(float unit) { return kSlideThreshold * unit; }

SlideStart trySlideStart(engine::Vec2 start, engine::Vec2 now, float unit)
{
    const engine::Vec2 d = now - start;
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    SlideStart result;
    result.horizontal = ax >= ay;
    result.offset = result.horizontal ? d.x : d.y;
    result.started = (result.horizontal ? ax : ay) >= slideThreshold(unit);
    return result;
}

float slideOffset(engine::Vec2 start, engine::Vec2 now, bool horizontal, float unit)
{
    // Written as a negated comparison so that a NaN unit is refused too.
    if (!(unit > 0.f)) return 0.f;
    const float limit = unit * static_cast<float>(kBoardCells);
    const float d = horizontal ? now.x - start.x : now.y - start.y;
    // std::clamp would let a NaN through, so it is caught first.
    return std::isnan(d) ? 0.f : std::clamp(d, -limit, limit);
}

namespace {
// The fraction of the way from a to b at which one axis leaves [lo, hi].
float exitFraction(float a, float b, float lo, float hi)
{
    // With a = 2, b = 10 and hi = 6 the result is 0.5. The divisor cannot be zero as long as a
    // lies within lo..hi.
    if (b > hi) return (hi - a) / (b - a);
    if (b < lo) return (lo - a) / (b - a);
    return 1.f;
}
} // namespace

engine::Vec2 borderCrossing(const engine::Rect& region, engine::Vec2 inside, engine::Vec2 outside)
{
    if (region.containsPoint(outside)) return outside;
    // The smaller fraction belongs to the border that is crossed first, which matters when the
    // finger leaves past a corner.
    const float t = std::min(exitFraction(inside.x, outside.x, region.minX(), region.maxX()),
                             exitFraction(inside.y, outside.y, region.minY(), region.maxY()));
    const engine::Vec2 crossing = inside + (outside - inside) * std::clamp(t, 0.f, 1.f);
    // Rounding must not leave the point a hair outside the border.
    return {std::clamp(crossing.x, region.minX(), region.maxX()), std::clamp(crossing.y, region.minY(), region.maxY())};
}

int cellIndexOf(float p, float origin, float unit)
{
    if (!(unit > 0.f)) return 0;
    const float cells = (p - origin) / unit;
    if (!(cells >= 0.f)) return 0;  // also catches NaN
    // Compared as a float before the cast, because converting a value too large for int is
    // undefined.
    if (cells >= static_cast<float>(kBoardCells)) return kBoardCells - 1;
    return std::min(static_cast<int>(cells), kBoardCells - 1);
}

_PosIdx cellOf(engine::Vec2 p, engine::Vec2 origin, float unit)
{
    return {cellIndexOf(p.x, origin.x, unit), cellIndexOf(p.y, origin.y, unit)};
}

int releaseCount(float d, float unit)
{
    if (!(unit > 0.f) || std::isnan(d)) return 0;
    const float limit = unit * static_cast<float>(kBoardCells);
    d = std::clamp(d, -limit, limit);
    const float threshold = slideThreshold(unit);
    // With a unit of 100, d = 50 gives trunc(1.0) = 1 and d = -160 gives trunc(-2.1) = -2. A d of
    // 30 is past the threshold yet still gives trunc(0.8) = 0.
    const float bias = d > threshold ? 0.5f : (d < -threshold ? -0.5f : 0.f);
    return std::clamp(static_cast<int>(d / unit + bias), -kBoardCells, kBoardCells);
}

_TouchStatus touchStatusAt(engine::Vec2 p, engine::Size win)
{
    const float halfW = win.width * 0.5f;
    const float halfH = win.height * 0.5f;
    // The two quarters share the edge at halfW, so the order of the tests decides that a touch
    // exactly there counts as left.
    if (engine::Rect(0.f, 0.f, halfW, halfH).containsPoint(p)) return TouchStatusLeft;
    if (engine::Rect(halfW, 0.f, halfW, halfH).containsPoint(p)) return TouchStatusRight;
    return TouchStatusNone;
}

} // namespace rules
